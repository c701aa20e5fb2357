#include "tools/tool_group_descriptors.h"

#include "editing/editor_panels.h"
#include "tools/quick_draw_tools.h"

#include <memory>
#include <utility>

namespace {

// A group whose 绘图 item is named as its button.
GroupDescriptor namedInMenu(const QString& tip, const QString& icon) { return PaletteGroup(tip, icon, tip); }

}  // namespace

GroupDescriptor LinesGroupDescriptor() { return namedInMenu(QStringLiteral("缆线处理"), QStringLiteral("tg02.png")); }
GroupDescriptor CirclesGroupDescriptor() { return namedInMenu(QStringLiteral("画圆、弧、椭圆"), QStringLiteral("tg03.png")); }
GroupDescriptor CurvesGroupDescriptor() { return namedInMenu(QStringLiteral("画曲线"), QStringLiteral("tg04.png")); }
GroupDescriptor DimensionsGroupDescriptor() { return namedInMenu(QStringLiteral("标注"), QStringLiteral("tg07.png")); }
GroupDescriptor TextGroupDescriptor() { return namedInMenu(QStringLiteral("文本处理"), QStringLiteral("tg08.png")); }
GroupDescriptor QuickDrawGroupDescriptor(QuickDrawToolState& state) {
    GroupDescriptor d = namedInMenu(QStringLiteral("快速绘制"), QStringLiteral("tg11.png"));
    // The guy wires (3) and the construction status (9) share it; the logic opens it by its
    // PanelId. The type, the caption and the strands stand one under the other, as listed.
    PanelDescriptor guyWire;
    guyWire.caption = QStringLiteral("拉线");
    guyWire.unit = [&state] { return std::make_unique<PanelUnitOf<GuyWirePanel>>(state.guyWirePanel); };
    guyWire.id = PanelId::GuyWire;
    guyWire.withWindow = true;
    d.panels.push_back(std::move(guyWire));
    return d;
}

GroupDescriptor RoadsGroupDescriptor() { return PaletteGroup(QStringLiteral("绘制道路"), QStringLiteral("tg12.png")); }
