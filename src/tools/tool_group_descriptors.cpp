#include "tools/tool_group_descriptors.h"

#include "editing/editor_panels.h"
#include "tools/curves_state.h"
#include "tools/quick_draw_tools.h"
#include "tools/text_state.h"

#include <memory>
#include <utility>

namespace {

// A group whose 绘图 item is named as its button.
GroupDescriptor namedInMenu(const QString& tip, const QString& icon) { return PaletteGroup(tip, icon, tip); }

}  // namespace

GroupDescriptor LinesGroupDescriptor() { return namedInMenu(QStringLiteral("缆线处理"), QStringLiteral("tg02.png")); }
GroupDescriptor CirclesGroupDescriptor() { return namedInMenu(QStringLiteral("画圆、弧、椭圆"), QStringLiteral("tg03.png")); }
GroupDescriptor CurvesGroupDescriptor(CurvesState& state) {
    GroupDescriptor d = namedInMenu(QStringLiteral("画曲线"), QStringLiteral("tg04.png"));
    // Sub-tools 6 (text sizes) and 7 (line widths) open it by its PanelId; the window's resize
    // group builds it. The title, the two boxes each set into its caption as the commands word
    // it, then "全部修改"; it stands over the canvas's top left corner, clear of the zoom
    // controls and the rulers, until it first opens.
    PanelDescriptor resize = PanelOn(QStringLiteral("字、线放缩"), state.resize);
    ControlDress from;
    from.name = ControlName("Text7", 0);
    from.label = QStringLiteral("将         mm的");
    from.intoWords = 1;
    from.intoBlanks = 9;
    ControlDress to;
    to.name = ControlName("Text7", 1);
    to.intoCaptionOf = QStringLiteral("Label6_6");
    to.intoWords = 4;
    to.intoBlanks = 5;
    resize.rows = {{QStringLiteral("Label6_5")}, {from.name}, {to.name}, {QStringLiteral("Command7_0")}};
    resize.dress = {from, to};
    resize.id = PanelId::Resize;
    resize.placedAt = QPoint(60, 64);
    d.panels.push_back(std::move(resize));
    return d;
}
GroupDescriptor DimensionsGroupDescriptor() { return namedInMenu(QStringLiteral("标注"), QStringLiteral("tg07.png")); }
GroupDescriptor TextGroupDescriptor(TextState& state) {
    GroupDescriptor d = namedInMenu(QStringLiteral("文本处理"), QStringLiteral("tg08.png"));
    // Sub-tool 6 opens it by its PanelId; built with the find panel, it follows it in the Tab
    // order. Its buttons stand in one row, right of the zoom and scale controls until the
    // column places it.
    PanelDescriptor files = PanelOn(QStringLiteral("文本文件"), state.Files);
    QStringList buttons;
    const QStringList tips{QStringLiteral("存盘*.TXT文件"), QStringLiteral("打开*.TXT文件"), QStringLiteral("关闭*.TXT文件"),
                           QStringLiteral("放置*.TXT文件")};
    for (int i = 0; i < 4; ++i) {
        buttons << ControlName("SCM4", i);
        ControlDress& button = files.dress.emplace_back();
        button.name = buttons.back();
        button.tip = tips[i];
    }
    files.rows = {buttons};
    files.id = PanelId::TextFile;
    files.builtWith = PanelId::FindText;
    files.placedAt = QPoint(560, 0);
    d.panels.push_back(std::move(files));
    // Sub-tool 3 opens it by its PanelId; the window's group of the text panels builds it and
    // keeps its place in the Tab order. The title, the boxes beside their captions, the ticks
    // in one row, the buttons three a row.
    PanelDescriptor find = PanelOn(QStringLiteral("查找替换"), state.Find);
    const QStringList boxLabels{QStringLiteral("查找内容："), QStringLiteral("替换内容：")};
    // The key letters stand in closed brackets: an open one reads as a caption cut short.
    const QStringList tickCaptions{QStringLiteral("全字匹配(F)"), QStringLiteral("点选替换")};
    QStringList findBoxes, findTicks, findButtons;
    for (int i = 0; i < 2; ++i) {
        ControlDress& box = find.dress.emplace_back();
        box.name = ControlName("Text4", i);
        box.label = boxLabels[i];
        box.minWidth = 140;
        findBoxes << box.name;
        ControlDress& tick = find.dress.emplace_back();
        tick.name = ControlName("Check3", i);
        tick.caption = tickCaptions[i];
        findTicks << tick.name;
    }
    for (int i = 0; i < 5; ++i) findButtons << ControlName("Command1", i);
    find.rows = {{QStringLiteral("Label7_0")}, PanelRows(findBoxes, 2), PanelRows(findTicks), PanelRows(findButtons, 3)};
    find.id = PanelId::FindText;
    d.panels.push_back(std::move(find));
    // Its sub-tools open it by its PanelId. Built with the find panel, it goes before it in the
    // Tab order: the lists one a row, each with its tip, then the four ticks in one row.
    PanelDescriptor style = PanelOn(QStringLiteral("文字设置"), state.Style);
    const QStringList listTips{QStringLiteral("选择字体"), QStringLiteral("选择字大小（MM）"), QStringLiteral("选择字体颜色"),
                               QStringLiteral("选择字宽")};
    const QStringList letters{QStringLiteral("B"), QStringLiteral("I"), QStringLiteral("U"), QStringLiteral("S")};
    QStringList ticks;
    for (int i = 0; i < 4; ++i) {
        ControlDress& list = style.dress.emplace_back();
        list.name = ControlName("Com2", i);
        list.tip = listTips[i];
        list.minWidth = i == 0 ? 120 : 80;   // the face names are the longest
        style.rows.emplace_back(QStringList{list.name});
        ControlDress& tick = style.dress.emplace_back();
        tick.name = ControlName("SSR1", i);
        tick.caption = letters[i];
        ticks << tick.name;
    }
    style.rows.emplace_back(ticks);
    style.id = PanelId::TextSettings;
    style.builtWith = PanelId::FindText;
    style.beforeBuiltWith = true;
    // Where it opens: (150, 150) twips.
    style.placedAt = QPoint(10, 10);
    d.panels.push_back(std::move(style));
    // Quick drawing's renumber sub-tool opens it by its PanelId. Built with the window after
    // the place panel, it follows that panel in the Tab order: the caption, the narrowed box
    // and 复位 in one row.
    PanelDescriptor numbering = PanelOn(QStringLiteral("设定编号"), state.Numbering);
    numbering.rows = {{QStringLiteral("Label23_7"), QStringLiteral("Text11_7"), QStringLiteral("Command22")}};
    ControlDress& box = numbering.dress.emplace_back();
    box.name = QStringLiteral("Text11_7");
    box.maxWidth = 90;
    numbering.id = PanelId::NumberNext;
    numbering.withWindow = true;
    numbering.builtWith = PanelId::TurnAndScale;
    d.panels.push_back(std::move(numbering));
    return d;
}

GroupDescriptor QuickDrawGroupDescriptor(QuickDrawToolState& state) {
    GroupDescriptor d = namedInMenu(QStringLiteral("快速绘制"), QStringLiteral("tg11.png"));
    // The guy wires (3) and the construction status (9) share it; the logic opens it by its
    // PanelId. The type, the caption and the strands stand one under the other, as listed.
    PanelDescriptor guyWire = PanelOn(QStringLiteral("拉线"), state.guyWirePanel);
    guyWire.id = PanelId::GuyWire;
    guyWire.withWindow = true;
    d.panels.push_back(std::move(guyWire));
    // "高级" of the quick drawing panel opens it by its PanelId; built with that panel, it
    // follows it in the Tab order. The options stand one under the other, 返回 under them.
    PanelDescriptor circle = PanelOn(QStringLiteral("圆处理"), state.circle);
    const QStringList options{QStringLiteral("不对圆进行处理"), QStringLiteral("直接对圆进行填充"),
                              QStringLiteral("圆内添加同心圆"), QStringLiteral("圆内添加同心圆并填充"),
                              QStringLiteral("圆内添加矩形"), QStringLiteral("圆内添加矩形并填充"),
                              QStringLiteral("撤消填充")};
    for (int i = 0; i < CircleTreatmentPanel::kOptions; ++i) {
        ControlDress& option = circle.dress.emplace_back();
        option.name = ControlName("mbycl", i);
        option.caption = options[i];
    }
    circle.id = PanelId::CircleTreatment;
    circle.builtWith = PanelId::QuickDraw;
    d.panels.push_back(std::move(circle));
    // "绘制梅花管道" opens it by its PanelId; the window's quick drawing group builds it after
    // the quick drawing panel. Each value right of its caption, the ticks side by side, then
    // 确定 and 关闭.
    PanelDescriptor duct = PanelOn(QStringLiteral("梅花管道参数设置"), state.duct);
    ControlDress outer;
    outer.name = QStringLiteral("wkgs");
    outer.label = QStringLiteral("外围孔的个数");
    outer.entries = {QStringLiteral("5"), QStringLiteral("6")};
    ControlDress diameter;
    diameter.name = QStringLiteral("Text19_0");
    diameter.label = QStringLiteral("中心圆直径(3-500)");
    diameter.maxWidth = 60;
    duct.dress = {outer, diameter};
    const QStringList tickCaptions{QStringLiteral("含中间小孔"), QStringLiteral("含外围保护管道")};
    QStringList cells{outer.name, diameter.name};
    for (int i = 0; i < 2; ++i) {
        ControlDress& tick = duct.dress.emplace_back();
        tick.name = ControlName("kzt", i);
        tick.caption = tickCaptions[i];
        cells << tick.name;
    }
    for (int i = 0; i < 2; ++i) cells << ControlName("mhok", i);
    duct.rows = {PanelRows(cells, 2)};
    duct.id = PanelId::Duct;
    d.panels.push_back(std::move(duct));
    return d;
}

GroupDescriptor RoadsGroupDescriptor() { return PaletteGroup(QStringLiteral("绘制道路"), QStringLiteral("tg12.png")); }
