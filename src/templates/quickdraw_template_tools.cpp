#include "templates/quickdraw_template_tools.h"

#include "common/colorref.h"
#include "common/vb_numeric.h"
#include "editing/copy_array.h"
#include "editing/editing_state.h"
#include "editing/picking.h"
#include "editing/selection.h"

namespace {

constexpr int kLinesOnly = 1;               // pick mode: line elements only

// Sub-tool 0: the picks of the quick-template steps (the step is DragPhase, moved on by
// the template panel's next button).
void wizardClick(EditorContext& cx, TemplatesState& ts) {
    EditingState& ed = cx.ed;
    cx.FrameStyle() = 0;
    RedrawCanvas(cx);
    const ElementList kept = ed.PlaceBuffer;   // the picks may use it as scratch
    const int phase = ed.DragPhase;
    if (phase == 1 || (phase >= 3 && phase <= 6)) {
        const int mode = phase == 4 ? kLinesOnly : (phase >= 5 ? int(CursorPickMode::Text) : int(CursorPickMode::Ordinary));
        if (ts.wizardBandShown) {
            EndSelectBand(cx);
            ed.DragPhase = phase;
        } else {
            ed.track(TrackSlot::End) = ed.track(TrackSlot::Cursor);
            AddPickToSelection(cx, mode);
        }
    } else if (phase == 2) {
        AddPickToSelection(cx, CursorPickMode::Ordinary);
        const bool circle = ed.Selection.Count >= 1 && ed.Selection[1].Kind == ElementKind::Circle &&
                            !ed.Selection[1].Points.empty();
        ed.track(TrackSlot::DragStart) = circle ? ed.Selection[1].Points[0] : ed.track(TrackSlot::Cursor);
        cx.canvas.DrawMode = DrawModeCode::CopyPen;
        cx.canvas.transform = cx.view.transform();
        DrawDot(cx.canvas, ed.track(TrackSlot::DragStart), NamedColor::Red);
    }
    ed.PlaceBuffer = kept;
    if (ed.Selection.Count > 0) {
        ComputeSelectionBox(cx, 0);
        DrawFrameStyle(cx, FrameStyleCode::FrameOnly, DrawModeCode::CopyPen);
    }
    ts.wizardBandShown = false;
}

// The material lists of the placed templates inside the selection, one per line, each once.
QString joinedMaterialLists(const EditingState& ed) {
    QString out;
    for (int i = 1; i <= ed.Selection.Count; ++i) {
        const ElementRecord& r = ed.Selection[i];
        if (r.Kind < ElementKind::TemplateHead || r.Text == QStringLiteral(".mb0") || out.contains(r.Text)) continue;
        out += r.Text + QStringLiteral("\r\n");
    }
    return out;
}

// Sub-tool 4: the elements of a new library element, then its locating point.
void newElementClick(EditorContext& cx, TemplatesState& ts) {
    EditingState& ed = cx.ed;
    if (ed.DragPhase == 0 || ed.DragPhase == 1) {
        if (int& style = cx.FrameStyle(); style >= 1 && style <= 9) {
            style += FrameStyleCode::EraseOffset;
            DrawSelectionFrame(cx, style, DrawModeCode::Mask);
        }
        if (ed.DragPhase == 1) {
            EndSelectBand(cx);
        } else {
            ed.track(TrackSlot::End) = ed.track(TrackSlot::Cursor);
            PickAtCursor(cx, CursorPickMode::Ordinary);
        }
        if (ed.Selection.Count > 0) {
            ed.DragPhase = 2;
            ComputeSelectionBox(cx, 0);
            DrawFrameStyle(cx, FrameStyleCode::Full, DrawModeCode::Mask);
        } else {
            ed.DragPhase = 0;
        }
        return;
    }
    if (ed.DragPhase != 2) return;
    WorldPoint& at = ed.track(TrackSlot::DragStart);
    at = ed.track(TrackSlot::Cursor);
    ed.DragPhase = 0;
    const double scale = cx.view.DrawingScale;
    cx.panels.Library.Label6[4].Caption = QStringLiteral("x:") + numberText(at.X / 100.0 * scale) + QStringLiteral(" y:") +
                                  numberText(at.Y / 100.0 * scale);
    cx.panels.Library.LocatingPointCount = 1;
    ed.track(TrackSlot::SnapStart) = at;
    // Elements and quota models say which lists they join; graphic symbols carry none.
    if (!cx.panels.Library.TemplatePanelHalfHeight) ts.templatePanel.Text21 = joinedMaterialLists(ed);
}

}  // namespace

void QuickTemplateClick(EditorContext& cx, TemplatesState& ts) {
    switch (cx.ed.SubTool) {
    case 0: wizardClick(cx, ts); break;
    case 4: newElementClick(cx, ts); break;
    default: break;
    }
}

void QuickTemplateMove(EditorContext& cx, TemplatesState& ts) {
    EditingState& ed = cx.ed;
    switch (ed.SubTool) {
    case 0:
        if (ts.wizardBandShown) GhostBox(cx, ed.track(TrackSlot::Press), ed.track(TrackSlot::End));
        ts.wizardBandShown = true;
        ed.track(TrackSlot::End) = ed.track(TrackSlot::Cursor);
        GhostBox(cx, ed.track(TrackSlot::Press), ed.track(TrackSlot::End));
        break;
    case 4:
        if (ed.DragPhase < 2) TrackSelectBand(cx);
        break;
    case 5:
        if (ed.DragPhase == 3) {
            // Placed at a click: the next move takes the element up again.
            const BoxRect& f = ed.Boxes[1];
            ed.track(TrackSlot::Press) = {f.Left, f.Top};
            ed.track(TrackSlot::End) = {f.Right, f.Bottom};
            ed.track(TrackSlot::Previous) = ed.track(TrackSlot::DragStart);
            ed.DragPhase = 2;
            ed.BandFirstMove = kBandFirstMoveFresh;
        }
        if (ed.DragPhase == 2) DragSelectBand(cx);
        break;
    default: break;
    }
}

void AddTemplateSubTools(ToolGroupHandlers& quickDraw, TemplatesState& ts) {
    for (const int s : {0, 4}) quickDraw.subTools[std::size_t(s)].click = [&ts](EditorContext& cx) { QuickTemplateClick(cx, ts); };
    // Sub-tool 5's click is quick drawing's own placing; its moves take the element up again.
    for (const int s : {0, 4, 5}) quickDraw.subTools[std::size_t(s)].move = [&ts](EditorContext& cx) { QuickTemplateMove(cx, ts); };
    // The template remembered for quick template mode is for this stay in quick drawing.
    quickDraw.left.push_back([&ts](EditorContext&) { ts.placing.LastTemplateToolGroup = -1; });
}
