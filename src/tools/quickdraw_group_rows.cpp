#include "tools/quickdraw_group_rows.h"

#include "common/string_helpers.h"
#include "common/vb_numeric.h"
#include "editing/canvas_input.h"
#include "editing/commit.h"
#include "editing/editing_state.h"
#include "editing/picking.h"
#include "editing/setup_helpers.h"
#include "editing/remark.h"
#include "editing/tool_palette.h"
#include "editing/copy_array.h"
#include "editing/edit_undo.h"
#include "paint/display_marks.h"
#include "paint/painter.h"
#include "tools/multi_line.h"
#include "tools/multi_line_labels.h"
#include "editing/quick_placing.h"
#include "tools/quick_route_clicks.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

using namespace palette;

namespace {

void startRoute(EditorContext& cx) {
    EditingState& ed = cx.ed;
    cx.services.enterQuickTemplateMode();
    ed.track(TrackSlot::QuickPen) = {};
    cx.panels.Library.LocatingPointCount = 0;
}

// "状态" shows in red the template members still drawn in plain black: a display mark the
// painter lays over them, never written into the records.
void markTemplatesRed(EditorContext& cx) {
    constexpr std::uint32_t kStatusRed = 0x0101FD;   // RGB(253, 1, 1)
    const ElementList& page = cx.doc.PageElements;
    std::vector<DisplayMark> marks;
    const int n = std::min(cx.pageCount(), int(page.Items.size()) - 1);
    for (int i = 1; i <= n; ++i) {
        if (page[i].Kind != ElementKind::TemplateHead) continue;
        const int last = std::min(i + int(page[i].LineStyle) - 1, n);
        for (int j = i + 1; j <= last; ++j)
            if (page[j].FillStyle == FillStyleCode::Transparent && page[j].LineColor == 0)
                marks.push_back(MarkRecord(page, j, kStatusRed, 0, MarkWay::Recolour));
        i = std::max(i, last);
    }
    cx.painter.Marks.lay(MarkOwner::Status, cx.doc, std::move(marks));
    RedrawCanvas(cx);
}

bool addElementsTicked(const EditorContext& cx) { return cx.panels.QuickDraw.Check4[1].Value; }

// The buffer's reference point, where the preview put it (point 3 of its head).
std::optional<WorldPoint> referencePoint(const ElementList& buf) {
    if (buf.Count < 1 || buf[1].PointCount() < 3) return std::nullopt;
    return buf[1].Points[3];
}

// The span a placed line template carries from the library ("50"), empty when it has none.
QString templateSpan(const ElementList& buf) {
    for (int i = 2; i <= buf.Count; ++i)
        if (buf[i].Kind == ElementKind::Text && buf[i].Role == ElementRole::Span) return buf[i].Text.trimmed();
    return {};
}

// The number label a template carries (a pole's, a manhole's), as the library wrote it.
QString templateNumber(const ElementList& buf) {
    for (int i = 2; i <= buf.Count; ++i)
        if (buf[i].Kind == ElementKind::Text && buf[i].Role == ElementRole::Number) return buf[i].Text.trimmed();
    return {};
}

// Quick drawing's add-element buffer: voltage marks, then one new group.
void placeAddElementBuffer(EditorContext& cx, QuickPlacing& placing) {
    EditingState& ed = cx.ed;
    ElementList& buf = ed.PlaceBuffer;
    // The mark the records from the last head on take; kNoMark: they keep their own.
    constexpr int kNoMark = -1;
    int mark = kNoMark;
    for (int i = 1; i <= buf.Count; ++i) {
        ElementRecord& r = buf[i];
        if (r.Kind == ElementKind::TemplateHead) {
            switch (ConductorMark(cx, buf, i)) {
            case ConductorKind::FourWire:
            case ConductorKind::LowVoltage: mark = kFourWireMark; break;
            case ConductorKind::ThreeWire: mark = kNoMark; break;
            case ConductorKind::Other: mark = cx.library.is10kVMaterial(r.Text) ? 0 : kNoMark; break;
            }
        }
        if (mark != kNoMark) r.SubGroupNo = std::int16_t(mark);
    }
    ed.RestartArmed = 0;
    const int g = GroupNoAfter(cx.doc.PageElements, cx.pageCount(), cx.doc.NextGroupNo);
    AppendedRecords appended(cx.doc, MarkAppends(cx.doc));
    for (int i = 2; i <= buf.Count; ++i) {
        const int at = AppendAsIs(cx, buf[i]);
        ElementRecord& placed = appended[at];
        placed.GroupNo = g;
        placed.SubGroupNo = buf[i].SubGroupNo;
        // A template keeps the codes its file gives its records: a manhole, hand-hole or
        // trench head is known by its category, a fill-in text by its marker.
        placed.ObjectCode = buf[i].ObjectCode;
    }
    cx.doc.NextGroupNo = g;
    // Placed: the buffer waits for the next click, and no finish places it here again.
    ed.DragPhase = 1;
    placing.LastPlacedAt = referencePoint(buf);
    RedrawCanvas(cx);
    // The span of a line template is the library's, whatever the drawn distance: the take-off
    // would count it as it stands, so the hint says to set it.
    if (const QString span = templateSpan(buf); !span.isEmpty())
        cx.panels.Status.Label5[2].Caption = QStringLiteral("档距仍是模板的") + span +
                                      QStringLiteral("米:请用“编”→“修改文字”单击档距文字改为实际值");
    else if (cx.toolHint)
        cx.panels.Status.Label5[2].Caption = cx.toolHint(ed.ToolGroup, ed.SubTool);   // a span warning left is not this one's
    // A placed template is not numbered (only a route numbers its poles): every copy would
    // read the library's number without a word, so the message line says how to number it.
    if (const QString number = templateNumber(buf); !number.isEmpty())
        ed.Label22 = QStringLiteral("编号仍是模板的「") + number +
                     QStringLiteral("」:请用快速绘图的“设定编号”单击编号标签改为实际编号");
    if (ed.SubTool == 1) cx.panels.QuickDraw.Check4[1].Value = false;
}


bool quickDrawPress(EditorContext& cx) {
    EditingState& ed = cx.ed;
    const int s = ed.SubTool;
    const bool placing = ed.DragPhase == 1 && ed.PlaceBuffer.Count > 1;
    if (s == 0) {
        if (placing) StartPlacementDrag(cx);
    } else if (s == 5 || ((s == 1 || s == 6) && addElementsTicked(cx))) {
        if (placing) StartPlacementDrag(cx);
    } else if (s == 6) {
        // The rubber line of a route by mouse starts at the pen (a new route at the press).
        DragRoutePress(cx);
    }
    return true;
}

bool placingAddElement(const EditorContext& cx) {
    const int s = cx.ed.SubTool;
    return s == 5 || ((s == 1 || s == 6) && addElementsTicked(cx));
}

// Only a buffer shown at a new place is placed: after a placement Enter or a double-click
// would put a second copy exactly on the first.
void quickDrawFinish(EditorContext& cx, QuickPlacing& placing) {
    const EditingState& ed = cx.ed;
    const bool whereItWasPlaced = placing.LastPlacedAt && placing.LastPlacedAt == referencePoint(ed.PlaceBuffer);
    if (placingAddElement(cx) && ed.DragPhase == 3 && ed.RestartArmed != 0 && !whereItWasPlaced) placeAddElementBuffer(cx, placing);
}

}  // namespace

void PlaceAddElementAtClick(EditorContext& cx, QuickPlacing& placing) {
    EditingState& ed = cx.ed;
    if (ed.PlaceBuffer.Count < 2) return;
    // The release that ends a double-click, or a second click without moving: one copy here.
    if (ed.RestartArmed == 0) return;
    if (ed.DragPhase == 3) ed.DragPhase = 2;   // a buffer turned or scaled goes to the click too
    DragPlaceBuffer(cx);
    if (ed.DragPhase == 3) placeAddElementBuffer(cx, placing);
}

void bbz_11(EditorContext& cx) {
    EditingState& ed = cx.ed;
    switch (ed.SubTool) {
    case 0:
        setVisible(cx.panels.Library.Label6[3], false);
        setCaption(cx.panels.Library.Label6[4], QStringLiteral("第一步:选择要放置的元素"));
        setCaption(cx.panels.Library.Label6[1], QStringLiteral("类型名称"));
        ed.DragPhase = 1;
        listTemplateFolders(cx, QStringLiteral("自动/"));
        halfHeightTemplatePanel(cx);
        setCaption(cx.panels.Library.Label6[0], QStringLiteral("设置自动放置参数"));
        setVisible(cx.panels.Library.Command2[0], false);
        setVisible(cx.panels.Library.Command2[3], true);
        break;
    case 1:
        setEnabled(cx.panels.QuickDraw.Check4[3], false);
        startRoute(cx);
        break;
    case 3:
        cx.panels.shzp[PanelId::GuyWire] = true;
        break;
    case 4: cx.services.setUpElementTemplatePanel(); break;
    case 5: cx.services.openElementLibrary(); break;
    case 6:
        setVisible(cx.panels.QuickDraw.Check4[3], true);
        setEnabled(cx.panels.QuickDraw.Check4[3], true);
        startRoute(cx);
        break;
    case 7:
        ed.BandAngle = 0;
        break;
    case 9:
        cx.panels.shzp[PanelId::GuyWire] = true;
        markTemplatesRed(cx);
        break;
    default: break;
    }
}

ToolGroupHandlers QuickDrawToolGroupRows(QuickPlacing& placing) {

    ToolGroupHandlers h;
    h.setUp = [&placing](EditorContext& cx) {
        bbz_11(cx);
        placing.LastTemplateSubTool = -1;
    };
    // The span template is made for the sub-tool and the stay in the group it was chosen in.
    h.cleared = [&placing](EditorContext&) { placing.AssemblyBuffer.clear(); };
    h.left.push_back([&placing](EditorContext&) { placing.AssemblyBuffer.clear(); });
    h.press = quickDrawPress;
    h.finish = [&placing](EditorContext& cx) { quickDrawFinish(cx, placing); };
    // The route sub-tools with "F)添加元素" place the library buffer at each click, and
    // sub-tool 5 places the element chosen in the library panel at its click.
    h.click = [&placing](EditorContext& cx) {
        if ((cx.ed.SubTool == 1 || cx.ed.SubTool == 6) && addElementsTicked(cx)) PlaceAddElementAtClick(cx, placing);
    };
    h.subTools[5].click = [&placing](EditorContext& cx) { PlaceAddElementAtClick(cx, placing); };
    // The route of sub-tool 6 is drawn with the right button too.
    h.takesPress = [](const EditorContext& cx, int button, int shift) {
        return shift == ShiftCode::None && button == MouseButtonCode::Right && cx.ed.SubTool == 6;
    };
    h.takesClick = h.takesPress;
    h.takesMove = [](const EditorContext& cx, int button) {
        const int s = cx.ed.SubTool;
        if (button == MouseButtonCode::Right && s == 6) return true;
        if (cx.ed.PanMode == kPanModeOn || button != MouseButtonCode::Left) return false;
        return s == 0 || s == 3 || s == 4 || s == 5 || s == 6 || (s == 1 && addElementsTicked(cx));
    };
    h.subToolButtons = 12;
    h.defaultSubTool = 1;
    // The chosen poles are the group's, not a selection to scale: Ctrl/Shift + right only zoom.
    h.wheelScalesSelection = false;
    h.subTools[2].chosen = [](EditorContext& cx) { cx.panels.shzp[PanelId::NumberNext] = true; };
    h.subTools[7].chosen = [](EditorContext& cx) { cx.services.startPoleTable(); };
    // A repaint paints the chosen poles (pole table, numbering) and the placement plain.
    h.remark = [](EditorContext& cx) {
        const EditingState& ed = cx.ed;
        const int s = ed.SubTool;
        if ((s == 7 || s == 2) && ed.Selection.Count > 0) {
            PaintInRed(cx, ed.Selection, 1, ed.Selection.Count);
            return true;
        }
        if (s != 8 || ed.PlaceBuffer.Count <= 0) return false;
        PaintInRed(cx, ed.PlaceBuffer, 1, ed.PlaceBuffer.Count);
        return true;
    };
    return h;
}
