/*
 * Routes press, move, click and finish of one tool group to the code for the current sub-tool, and
 * writes the reshaped element back to its page record. A pick click copies the record into
 * WorkElement, which the moves change, and into Selection[0], which stays unedited for comparison
 * and for dropping the edit. DragPhase tells each handler what the next click means, and EditState
 * remembers the marks on the canvas. EditFinish closes the edit: it writes the result through an
 * EditStep, forgets the marks and then repaints, in that order, so that the repaint shows the new
 * record.
 */
#include "editing/edit_tool.h"

#include "common/vb_numeric.h"
#include "editing/edit_undo.h"
#include "editing/editing_state.h"
#include "editing/offered_sub_tools.h"
#include "editing/picking.h"
#include "editing/selection.h"
#include "editing/setup_helpers.h"
#include "editing/snap_points.h"
#include "editing/tool_palette.h"
#include "model/geometry.h"

namespace {

// The sub-tools share these numbers: gripClick and curvePointsClick pick in EditIdle,
// newSymbolClick closes its window only in EditDragging, and replaceClick acts only in EditArmed.
enum EditPhase : int { EditIdle = 0, EditDragging = 1, EditArmed = 2 };
// The values are the SubTool numbers themselves, and range tests such as Vertices to CurvePoints
// rely on their order.
enum EditSubTool : int {
    ReplacePoints = 0, Vertices = 1, CircleGrips = 2, ArcGrips = 3, EllipseGrips = 4, CurvePoints = 5,
    Texts = 6, NewPointSymbol = 7,
};

// CurvePoints is left out because its clicks take their own path through curvePointsClick.
bool gripSubTool(int s) { return s >= Vertices && s <= EllipseGrips; }

// Clicks of sub-tools 1 to 5 land on the snap point under the cursor.
void takeSnapPoint(EditorContext& cx) {
    WorldPoint p;
    if (SnapPointUnderCursor(cx, p)) cx.ed.track(TrackSlot::Cursor) = p;
}

// Starts an edit only when the kind of the picked element fits the sub-tool: a circle clicked in
// sub-tool 3 matches no branch below, so no Start function runs.
void pickToEdit(EditorContext& cx, EditState& es) {
    EditingState& ed = cx.ed;
    ed.track(TrackSlot::End) = ed.track(TrackSlot::Cursor);
    int mode = CursorPickMode::Ordinary;
    PickAtCursor(cx, mode);
    if (ed.Selection.Count == 0) return;
    // A composite's head is not an edge: editing it would break its group.
    if (ed.Selection[1].Kind > 9) {
        ed.DragPhase = EditIdle;
        return;
    }
    // This copy must stay as the page holds it: writeBack compares the page record with it, and
    // EditDropOpenChange restores WorkElement from it.
    ed.Selection[0] = ed.Selection[1];
    cx.doc.WorkElement = ed.Selection[1];
    const int kind = ed.Selection[1].Kind;
    const int s = ed.SubTool;
    if ((kind == ElementKind::Line || kind == ElementKind::Box) && s == Vertices) StartVertexEdit(cx, es);
    else if (kind == ElementKind::Circle && s == CircleGrips) StartCircleEdit(cx, es);
    else if (kind == ElementKind::Arc && s == ArcGrips) StartArcEdit(cx, es);
    else if (kind == ElementKind::Ellipse && s == EllipseGrips) StartEllipseEdit(cx, es);
}

// Chooses by the kind of the picked element, not by the sub-tool; the count is tested first
// because Selection[1] holds a pick only when there is one.
void gripMove(EditorContext& cx, EditState& es) {
    if (cx.ed.Selection.Count < 1) return;
    switch (cx.ed.Selection[1].Kind) {
    case ElementKind::Circle: CircleGripMove(cx, es); break;
    case ElementKind::Arc: ArcGripMove(cx, es); break;
    case ElementKind::Ellipse: EllipseGripMove(cx, es); break;
    default: break;
    }
}

// In EditIdle the click picks, in EditDragging it is the release of a drag, and in EditArmed it
// does nothing. EditClick has already moved the cursor to the snap point, so the release runs
// EditMove once more to carry the vertex or grip there.
void gripClick(EditorContext& cx, EditState& es) {
    EditingState& ed = cx.ed;
    if (ed.DragPhase == EditIdle) {
        pickToEdit(cx, es);
        return;
    }
    if (ed.DragPhase != EditDragging) return;
    if (ed.SubTool == Vertices && ed.GrabbedVertex == 0) {
        // A click beside the element's vertices ends its edit: what was dragged is kept, and
        // the click picks the next element to edit.
        EditFinish(cx, es);
        // EditFinish has left the phase idle and the selection empty, so this pick starts a new
        // edit.
        pickToEdit(cx, es);
        return;
    }
    // The release after a drag: the dragged vertex or grip lands on the snap point.
    if (ed.SnappedIndex > 0) EditMove(cx, es);
    const int kind = ed.Selection.Count >= 1 ? int(ed.Selection[1].Kind) : 0;
    // Circles, lines and boxes stay in EditDragging, so their next click counts as a release
    // again.
    if (kind == ElementKind::Arc || kind == ElementKind::Ellipse) ed.DragPhase = EditArmed;
}

// The first click picks the curve. A later one carries the grabbed vertex to the snapped cursor
// and draws the grips anew from WorkElement. The phase then goes back from 2 to 1, so that the
// next move counts as the first of a new drag and erases the element again.
void curvePointsClick(EditorContext& cx, EditState& es) {
    EditingState& ed = cx.ed;
    if (ed.DragPhase == EditIdle) {
        PickCurveToEdit(cx, es.marks);
        return;
    }
    BeginVertexDrag(cx, es.marks);
    ShowGrips(cx, es.marks, VertexGrips(cx.doc.WorkElement));
    ed.DragPhase = EditDragging;
}

void replaceClick(EditorContext& cx, EditState& es) {
    EditingState& ed = cx.ed;
    if (ed.DragPhase != EditArmed) return;
    int mode = CursorPickMode::Ordinary;
    PickAtCursor(cx, mode);
    if (ed.Selection.Count == 0 || ed.Selection[1].Kind != ElementKind::PointHead || ed.SelectedIndexes.size() < 2) return;
    // The head's LineStyle is passed as the last page index of its symbol, and its own index as
    // the first.
    if (es.ReplaceSymbols) es.ReplaceSymbols(cx, ed.SelectedIndexes[1], ed.Selection[1].LineStyle);
}

// The click that closes the selection window. With something selected, handle 8 of its frame
// becomes the symbol's locating point; an empty window leaves the earlier point and caption as
// they were.
void newSymbolClick(EditorContext& cx) {
    EditingState& ed = cx.ed;
    if (ed.DragPhase != EditDragging) {
        ed.DragPhase = EditIdle;
        return;
    }
    ed.DragPhase = EditIdle;
    EndSelectBand(cx);
    if (ed.Selection.Count == 0) return;
    ComputeSelectionBox(cx, 0);
    int style = FrameStyleCode::FrameOnly;
    DrawSelectionFrame(cx, style, DrawModeCode::Mask);
    const WorldPoint p = ed.Handles[8];
    ed.track(TrackSlot::DragStart) = ed.track(TrackSlot::SnapStart) = p;
    cx.panels.Library.LocatingPointCount = 1;
    // Coordinates are shown multiplied by the drawing scale and divided by 100: at scale 50, an X
    // of 200 is shown as 100.
    const double scale = cx.view.DrawingScale;
    cx.panels.Library.Label6[4].Caption = QStringLiteral("x:") + numberText(scale * p.X / 100) + QStringLiteral(" y:") + numberText(scale * p.Y / 100);
}

// The edited element replaces its page record, as one undo step. Nothing is written when
// the record is no longer the one that was picked (the page changed under the edit) or is
// a composite's head.
void writeBack(EditorContext& cx, std::int16_t fill) {
    EditingState& ed = cx.ed;
    ElementRecord& w = cx.doc.WorkElement;
    w.Box = ComputeElementBox(w, cx.doc.SheetExtent);
    // The caller passes the fill of the unedited record, so an edit leaves the fill of the page
    // record unchanged.
    w.FillStyle = fill;
    if (ed.SelectedIndexes.size() < 2 || ed.SelectionPage != cx.doc.CurrentPage) return;
    const int i = ed.SelectedIndexes[1];
    // The page's count and the length of the list are separate, so the index must lie within both;
    // slot 0 holds no record.
    if (i < 1 || i > cx.pageCount() || i >= int(cx.doc.PageElements.Items.size())) return;
    const ElementRecord& target = cx.doc.PageElements[i];
    if (target.Kind > 9 || !(target == ed.Selection[0])) return;
    EditStep step(cx);
    // change keeps the old form before the assignment overwrites it, and commit makes no undo step
    // when the two are equal.
    step.change(i) = w;
    step.commit();
}

// Draws nothing itself: EditFinish for sub-tools 1 to 5 and EditDropOpenChange repaint right after
// it. The zero count is also what tells EditDropOpenChange and EditKeepOpenChange that no edit is
// open.
void endEdit(EditorContext& cx, EditState& es) {
    ForgetMarks(es.marks);
    es.erased = false;
    cx.ed.Selection.Count = 0;
}

}  // namespace

void bbz_5(EditorContext& cx) {
    using namespace palette;
    cx.panels.shzp[PanelId::TemplateParameters] = false;
    switch (cx.ed.SubTool) {
    case ReplacePoints: libraryPanelForPoints(cx, true); break;
    case Texts: cx.panels.shzp[PanelId::TextSettings] = true; break;
    case NewPointSymbol:
        halfHeightTemplatePanel(cx);
        setCaption(cx.panels.Library.Label6[0], QStringLiteral("点参数"));
        setCaption(cx.panels.Library.Label6[1], QStringLiteral("点名称"));
        listTemplateFolders(cx, QStringLiteral("点/"));
        break;
    default: break;
    }
}

void EditSetUp(EditorContext& cx, EditState& es) {
    // The marks are tested before they are forgotten; an element painted white needs the repaint
    // even when no ghost or grip is left.
    if (es.marks.any() || es.erased) RedrawCanvas(cx);
    ForgetMarks(es.marks);
    es.erased = false;
    bbz_5(cx);
}

// The vertex looked up at the press decides what the click means: with GrabbedVertex 0 in sub-tool
// 1, gripClick ends the edit and picks again.
void EditPress(EditorContext& cx, EditState&) {
    const int s = cx.ed.SubTool;
    if (s == Vertices || s == CurvePoints) FindVertexAtCursor(cx);
}

// Also called by gripClick on a release, so it works from the cursor slot as it stands and not
// only from mouse moves.
void EditMove(EditorContext& cx, EditState& es) {
    EditingState& ed = cx.ed;
    switch (ed.SubTool) {
    case Vertices: VertexMove(cx, es); break;
    case CircleGrips:
    case ArcGrips:
    case EllipseGrips: gripMove(cx, es); break;
    case CurvePoints: BeginVertexDrag(cx, es.marks); break;
    case Texts: DragSelectionGhost(cx); break;
    case NewPointSymbol:
        if (ed.DragPhase < 2) TrackSelectBand(cx);
        break;
    default: break;
    }
}

void EditClick(EditorContext& cx, EditState& es) {
    const int s = cx.ed.SubTool;
    // The snap comes before the dispatch, so that both a pick and the end of a drag use the
    // snapped position.
    if (s >= Vertices && s <= CurvePoints) takeSnapPoint(cx);
    if (gripSubTool(s)) gripClick(cx, es);
    else if (s == CurvePoints) curvePointsClick(cx, es);
    else if (s == ReplacePoints) replaceClick(cx, es);
    else if (s == Texts) {
        // The service may be empty, and calling an empty std::function throws.
        if (es.EditTextAtCursor) es.EditTextAtCursor(cx);
    } else if (s == NewPointSymbol) {
        newSymbolClick(cx);
    }
}

// Changes nothing and returns false when no grip or vertex edit is open. The page record was never
// touched during the edit, so resetting the working state and repainting is enough and no undo
// step is involved.
bool EditDropOpenChange(EditorContext& cx, EditState& es) {
    EditingState& ed = cx.ed;
    const int s = ed.SubTool;
    if (s < Vertices || s > CurvePoints || ed.DragPhase == EditIdle || ed.Selection.Count == 0) return false;
    ed.DragPhase = EditIdle;
    ed.GrabbedVertex = 0;
    ed.DivisionCount = 0;
    // One blank point remains because slot 0 of the list is unused and grips count from 1.
    ed.DivisionPoints.assign(1, WorldPoint{});
    cx.doc.WorkElement = ed.Selection[0];   // the element as it is on the page
    cx.painter.OverrideDraw = 0;
    cx.FrameStyle() = 0;
    endEdit(cx, es);
    RedrawCanvas(cx);
    ed.Label22 = QStringLiteral("未完成的编辑已撤消");
    return true;
}

void EditKeepOpenChange(EditorContext& cx, EditState& es) {
    EditingState& ed = cx.ed;
    const int s = ed.SubTool;
    // Texts are handled before the phase test, since an open text editor does not depend on
    // DragPhase.
    if (s == Texts) {
        if (es.CommitOpenText) es.CommitOpenText(cx);
        return;
    }
    // Without this test EditFinish would take its idle branch, which clears the selection and
    // repaints although there is nothing to write.
    if (s < Vertices || s > CurvePoints || ed.DragPhase == EditIdle || ed.Selection.Count == 0) return;
    EditFinish(cx, es);
}

void EditFinish(EditorContext& cx, EditState& es) {
    EditingState& ed = cx.ed;
    ElementRecord& w = cx.doc.WorkElement;
    const int s = ed.SubTool;
    // Nothing is being edited: only the leftovers of a pick or frame are cleared, and no record is
    // written.
    if (ed.DragPhase == EditIdle || ed.Selection.Count == 0) {
        ed.DragPhase = EditIdle;
        cx.FrameStyle() = 0;
        endEdit(cx, es);
        RedrawCanvas(cx);
        return;
    }
    const std::int16_t fill = ed.Selection[0].FillStyle;
    if (s == Vertices || s == CurvePoints) {
        // Writes before endEdit and the repaint; in the other order the canvas would show the old
        // record.
        writeBack(cx, fill);
        ed.DragPhase = EditIdle;
        endEdit(cx, es);
        RedrawCanvas(cx);
    } else if (s >= CircleGrips && s <= EllipseGrips) {
        if (w.Kind == ElementKind::Arc || w.Kind == ElementKind::Ellipse) {
            ed.GrabbedVertex = 0;
            ed.DivisionCount = 0;
            ed.DivisionPoints.assign(1, WorldPoint{});
            // For arcs and ellipses the finished shape is in Selection[1]: an ellipse in
            // WorkElement lies with its axis along x, and only Selection[1] is turned by
            // AxisAngle. A circle is written from WorkElement directly.
            w = ed.Selection[1];
        }
        ed.DragPhase = EditIdle;
        writeBack(cx, fill);
        cx.painter.OverrideDraw = 0;
        // The circle's side grips go with the edit.
        cx.FrameStyle() = 0;
        endEdit(cx, es);
        RedrawCanvas(cx);
    } else {
        // Sub-tools 0, 6 and 7 have no reshaped element, so only their selection frame is taken
        // off the canvas.
        ed.DragPhase = EditIdle;
        int erase = FrameStyleCode::EraseOffset + FrameStyleCode::AllHandles;
        DrawSelectionFrame(cx, erase, DrawModeCode::Mask);
        endEdit(cx, es);
    }
}

// The handlers hold es by reference, so each call sees the same marks and angles.
ToolGroupHandlers EditToolGroup(EditState& es) {
    ToolGroupHandlers h;
    h.setUp = [&es](EditorContext& cx) { EditSetUp(cx, es); };
    h.press = [&es](EditorContext& cx) {
        EditPress(cx, es);
        return true;
    };
    h.move = [&es](EditorContext& cx) { EditMove(cx, es); };
    h.click = [&es](EditorContext& cx) { EditClick(cx, es); };
    h.finish = [&es](EditorContext& cx) { EditFinish(cx, es); };
    h.dropOpenChange = [&es](EditorContext& cx) { return EditDropOpenChange(cx, es); };
    h.keepOpenChange = [&es](EditorContext& cx) { EditKeepOpenChange(cx, es); };
    // The group starts on sub-tool 1, with sub-tool 1 as the one it left.
    h.chooseDefault = [](EditorContext& cx) {
        // When sub-tool 1 is not offered, the current SubTool stays as it is.
        if (!SubToolOffered(cx, 1)) return;
        cx.ed.SubTool = 1;
        SelectSubToolButton(cx, 1);
    };
    return h;
}
