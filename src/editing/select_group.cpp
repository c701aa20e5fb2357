/*
 * Runs the sub-tools that select elements and move, delete, copy, scale, rotate or mirror them.
 * bbz_0 prepares a sub-tool when it is chosen; moves then only draw previews, and the click writes
 * the records inside an EditStep. The handlers share the selection with its 1-based page indexes,
 * the frame in Boxes[1], its Handles and the track points. DragPhase links them: a move sets it to
 * 1, and the click of the move, scale and rotate sub-tools needs it, except for a move onto a snap
 * point.
 */
#include "editing/select_group.h"

#include "editing/commit.h"
#include "editing/copy_array.h"
#include "editing/delete_undo.h"
#include "editing/edit_undo.h"
#include "editing/editing_state.h"
#include "editing/mirror_copy.h"
#include "editing/picking.h"
#include "editing/setup_helpers.h"
#include "editing/selection.h"
#include "editing/snap_points.h"
#include "editing/tool_palette.h"
#include "editing/transforms.h"

#include "common/vb_numeric.h"

using namespace palette;

namespace {

// Doubles as a state flag: while Label22 holds this text, the next release in sub-tool 6 sets the
// rotation centre. bbz_0 writes the text as a literal of its own, so the two must stay identical.
const QString kPickRotationCentre = QStringLiteral("选择旋转中心点坐标");

bool in(const EditingState& ed, int s) { return ed.SubTool == s; }

// A press on or near the frame of a selection moves it.
void selectMouseDown(EditorContext& cx) {
    // Uses the raw press position and widens the frame by kFrameMargin on all four sides. A hit
    // changes to sub-tool 2, whose moveDrag and moveClick then do the moving.
    const EditingState& ed = cx.ed;
    const BoxRect& f = ed.Boxes[1];
    const double X = ed.PressX, Y = ed.PressY;
    if (in(ed, 0) && ed.Selection.Count > 0 && f.Left - kFrameMargin <= X && X <= f.Right + kFrameMargin &&
        f.Bottom - kFrameMargin <= Y && Y <= f.Top + kFrameMargin)
        SelectSubToolButton(cx, 2);
}

bool selectPress(EditorContext& cx) {
    EditingState& ed = cx.ed;
    // While a frame shows, the press only takes it off and reports false. The selection itself
    // stays, so a following click can still add to it.
    if (in(ed, 0) && cx.FrameStyle() > 0) {
        cx.FrameStyle() = 0;
        RedrawCanvas(cx);
        return false;
    }
    if (in(ed, 1) && ed.DragPhase == 0 && cx.painter.SnapMode == 1 && ed.SnappedIndex > 0 &&
        ed.SnappedIndex < int(cx.painter.SnapPoints.size()))
        ed.track(TrackSlot::Press) = cx.painter.SnapPoints[std::size_t(ed.SnappedIndex)];
    if (in(ed, 0)) {
        // A new press starts a new band: nothing of an earlier one is on the screen.
        ed.DragPhase = 0;
        ed.track(TrackSlot::End) = {};
    }
    return true;
}

constexpr int kMoveStartMargin = 500;   // a move drag starts this far outside the frame at most

// Top is the larger Y, and the edges count as near. With a margin of 500 a frame from X 0 to 1000
// accepts X from -500 to 1500.
bool nearFrame(const BoxRect& f, WorldPoint p, int margin) {
    return f.Left - margin <= p.X && p.X <= f.Right + margin && f.Bottom - margin <= p.Y && p.Y <= f.Top + margin;
}

void moveDrag(EditorContext& cx) {
    EditingState& ed = cx.ed;
    if (ed.Selection.Count <= 0) return;
    if (ed.DragPhase != 0) {
        // The cursor goes in as `from` and the press as `to`, because MoveSelectGhost shifts by
        // from minus to. A press at X 100 with the cursor at X 350 shifts the ghost by +250.
        MoveSelectGhost(cx, ed.track(TrackSlot::Cursor), ed.track(TrackSlot::Press));
        return;
    }
    // The drag starts at its press: a quick hand (or a coarse mouse) reports the first move
    // already far from it, and a drag begun inside the frame must still move.
    if (!nearFrame(ed.Boxes[1], ed.track(TrackSlot::Press), kMoveStartMargin) &&
        !nearFrame(ed.Boxes[1], ed.track(TrackSlot::Cursor), kMoveStartMargin))
        return;
    ed.DragPhase = 1;
    // WorkElement.Box remembers the ghost now on the screen, so that MoveSelectGhost can erase it
    // by drawing the same box again.
    ElementRecord& w = cx.doc.WorkElement;
    w.Box = ed.Boxes[1];
    GhostBox(cx, {w.Box.Left, w.Box.Top}, {w.Box.Right, w.Box.Bottom});
}

void scaleDrag(EditorContext& cx) {
    EditingState& ed = cx.ed;
    // Only the corner handles 0 to 3 scale; the side handles 4 to 7 belong to rotateDrag.
    if (ed.HandleUnderCursor < 0 || ed.HandleUnderCursor > 3) return;
    if (ed.DragPhase == 0) {
        ed.DragPhase = 1;
        // The drag resizes Boxes[1] as it goes, so the starting frame is kept in Boxes[3] for
        // scaleClick. This first move changes nothing else.
        ed.Boxes[3] = ed.Boxes[1];
        return;
    }
    // A named variable is needed here: DrawSelectionFrame takes the style by reference and sets it
    // to 0 after erasing. The old frame must go before Boxes[1] changes, or it could not be found
    // again.
    int erase = FrameStyleCode::EraseOffset + FrameStyleCode::Corners;
    DrawSelectionFrame(cx, erase, DrawModeCode::Mask);
    ed.track(TrackSlot::End) = ed.track(TrackSlot::Cursor);
    double factor = 1;
    // The drag scales the frame alone; the release writes the records.
    ScaleByHandleDrag(cx, nullptr, ed.Selection, 1, ed.Selection.Count, ed.SelectedIndexes, factor, ed.Handles[8],
                      ed.track(TrackSlot::End), ScaleMode::FrameOnly);
    DrawFrameStyle(cx, FrameStyleCode::Corners, DrawModeCode::Mask);
}

void rotateDrag(EditorContext& cx) {
    EditingState& ed = cx.ed;
    if (ed.HandleUnderCursor < 4 || ed.HandleUnderCursor > 7) return;
    if (ed.DragPhase == 0) {
        ed.DragPhase = 1;
        int erase = FrameStyleCode::EraseOffset + FrameStyleCode::AllHandles;
        DrawSelectionFrame(cx, erase, DrawModeCode::Mask);
    }
    ed.track(TrackSlot::End) = ed.track(TrackSlot::Cursor);
    ed.RotationCentre = ed.Handles[8];
    // The handles are painted white before TrackRotateAngle runs and red after it, so this order
    // must stay.
    DrawRotateHandles(cx, 0xFFFFFF);
    TrackRotateAngle(cx, cx.ts);
    DrawRotateHandles(cx, 255);
    // The angle is kept in radians and shown in degrees: 1.5708 appears as 90.00.
    cx.panels.Status.Label5[0].Caption = QStringLiteral("夹角:") + QString::number(cx.ts.RotateDirection * 180 / kPi, 'f', 2);
}

// Sub-tools 4 and 7 draw nothing while the mouse moves, and 1 and 3 do their whole work in bbz_0.
void selectMove(EditorContext& cx) {
    switch (cx.ed.SubTool) {
    case 0: TrackSelectBand(cx); break;
    case 2: moveDrag(cx); break;
    case 5: scaleDrag(cx); break;
    case 6: rotateDrag(cx); break;
    default: break;
    }
}

void selectRelease(EditorContext& cx) {
    EditingState& ed = cx.ed;
    if (in(ed, 6) && ed.Label22 == kPickRotationCentre) {
        ed.RotationCentre = ed.track(TrackSlot::Cursor);
        ed.Label22.clear();
    }
}

void pickClick(EditorContext& cx) {
    EditingState& ed = cx.ed;
    const WorldPoint end = ed.track(TrackSlot::End);
    // An end point of 0,0 stands for "not set", and one equal to the press is a click without a
    // drag. Both go to the pick branch, even when DragPhase is 1.
    if (ed.DragPhase == 1 && end != WorldPoint{} && end != ed.track(TrackSlot::Press)) {
        EndSelectBand(cx);
    } else {
        ed.DragPhase = 0;
        ed.track(TrackSlot::End) = ed.track(TrackSlot::Cursor);
        // A click adds what lies under the cursor to what is selected already.
        if (ed.Selection.Count > 0) AddPickToSelection(cx, 0);
        else PickAtCursor(cx, 0);
    }
    // Checked before ComputeSelectionBox, which has no element boxes to join when nothing is
    // selected.
    if (ed.Selection.Count == 0) {
        cx.FrameStyle() = 0;
        RedrawCanvas(cx);
        return;
    }
    ComputeSelectionBox(cx, 0);
    cx.FrameStyle() = FrameStyleCode::AllHandles;
    RedrawCanvas(cx);
    if (cx.painter.SnapMode == 1) CollectSnapPoints(cx);
    // ProfileCandidate stays as the band left it: the profile prompt after this click reads it.
}

void moveClick(EditorContext& cx) {
    EditingState& ed = cx.ed;
    if (ed.Selection.Count <= 0) return;
    // Index 0 means that no snap point is hit, so the points in use start at 1.
    const bool onSnap = ed.SnappedIndex > 0 && ed.SnappedIndex < int(cx.painter.SnapPoints.size());
    // A click on a snap point moves the selection even when no drag has begun; without one a
    // running drag is required.
    if (!onSnap && ed.DragPhase != 1) return;
    ed.DragPhase = 0;
    // The snap point wins over the cursor, so the selection lands exactly on it. The displacement
    // runs from the press to this point.
    ed.track(TrackSlot::End) = onSnap ? cx.painter.SnapPoints[std::size_t(ed.SnappedIndex)] : ed.track(TrackSlot::Cursor);
    EditStep step(cx);
    MoveElements(cx, &step, ed.Selection, 1, ed.Selection.Count, ed.SelectedIndexes, ed.track(TrackSlot::Press),
                 ed.track(TrackSlot::End));
    step.commit();
    cx.FrameStyle() = FrameStyleCode::AllHandles;
    RedrawCanvas(cx);
}

void arrayClick(EditorContext& cx) {
    EditingState& ed = cx.ed;
    if (ed.DragPhase != 0) {
        ArrayCopyClick(cx, cx.ts);
        return;
    }
    // Before OK a click only chooses the base point of the copies.
    cx.panels.CopyLine.Label3[12].Caption = QString::number(ed.track(TrackSlot::Cursor).X);
    cx.panels.CopyLine.Label3[13].Caption = QString::number(ed.track(TrackSlot::Cursor).Y);
}

void scaleClick(EditorContext& cx) {
    EditingState& ed = cx.ed;
    if (ed.DragPhase != 1) return;
    ed.DragPhase = 0;
    // The drag has already resized Boxes[1] while the records kept their size. Putting the
    // starting frame back makes the handle drag count once, from the size the records still have.
    ed.Boxes[1] = ed.Boxes[3];
    double factor = 1;
    EditStep step(cx);
    ScaleByHandleDrag(cx, &step, ed.Selection, 1, ed.Selection.Count, ed.SelectedIndexes, factor, ed.Handles[8],
                      ed.track(TrackSlot::End), ScaleMode::Uniform);
    step.commit();
    cx.FrameStyle() = FrameStyleCode::Corners;
    RedrawCanvas(cx);
}

void rotateClick(EditorContext& cx) {
    EditingState& ed = cx.ed;
    if (ed.DragPhase != 1) return;
    ed.DragPhase = 0;
    // Takes the red preview handles off before the records turn and the frame is computed anew.
    DrawRotateHandles(cx, 0xFFFFFF);
    EditStep step(cx);
    RotateElements(cx, &step, ed.Selection, 1, ed.Selection.Count, ed.SelectedIndexes, ed.TurnAngle, ed.RotationCentre);
    step.commit();
    // Turned records cover a different extent, so the old frame no longer fits. A bar 100 wide and
    // 20 high is 20 wide and 100 high after a quarter turn.
    ComputeSelectionBox(cx, 0);
    cx.FrameStyle() = FrameStyleCode::Sides;
    RedrawCanvas(cx);
}

// Sub-tools 1 and 3 have no click of their own, since their set-up already finishes the work.
void selectClick(EditorContext& cx) {
    switch (cx.ed.SubTool) {
    case 0: pickClick(cx); break;
    case 2: moveClick(cx); break;
    case 4: arrayClick(cx); break;
    case 5: scaleClick(cx); break;
    case 6: rotateClick(cx); break;
    case 7: MirrorSelectionClick(cx); break;
    default: break;
    }
}

void selectFinish(EditorContext& cx) {
    EditingState& ed = cx.ed;
    const BoxRect& f = ed.Boxes[1];
    const WorldPoint p = ed.track(TrackSlot::Cursor);
    // A double-click inside the frame of the rotate sub-tool turns the selection by 90°.
    if (ed.Selection.Count > 0 && in(ed, 6) && f.Left <= p.X && p.X <= f.Right && f.Bottom <= p.Y && p.Y <= f.Top) {
        // Handle 5 is the middle of the right side, one of the side handles 4 to 7 that mean
        // rotation.
        ed.HandleUnderCursor = 5;
        RotateSelection(cx, kHalfPi, ed.RotationCentre);
        ComputeSelectionBox(cx, 0);
        cx.FrameStyle() = FrameStyleCode::Sides;
        RedrawCanvas(cx);
        return;
    }
    if (ed.SubTool > 0) SelectSubToolButton(cx, 0);
    // SubTool is read again after the switch. If the switch has made it 0, one finish both leaves
    // the sub-tool and drops the selection.
    if (ed.SubTool == 0) {
        ed.Selection.Count = 0;
        cx.FrameStyle() = 0;
        RedrawCanvas(cx);
    }
}

void deleteDialogue(EditorContext& cx) {
    EditingState& ed = cx.ed;
    // The selected indexes count records of SelectionPage. On another page the same numbers would
    // name different elements, so the delete is given up.
    if (ed.Selection.Count == 0 || ed.SelectionPage != cx.doc.CurrentPage) {
        backToSubTool0(cx);
        return;
    }
    // Esc or closing the box cancels the delete: with Yes and No only, Esc would answer No
    // and delete everything outside the frame.
    const Answer a = cx.prompts.ask(QStringLiteral("删除框内的元素(Y),删除框外的元素(N)"), QStringLiteral("选择删除的类型"),
                                    AskButtons::YesNoCancel);
    if (a != Answer::Yes && a != Answer::No) {
        backToSubTool0(cx);
        return;
    }
    // Both kinds of delete need this second Yes; any other answer leaves the page as it is.
    const Answer b = cx.prompts.ask(QStringLiteral("确实要删除(Y),放弃删除(N)"), QStringLiteral("确定删除"));
    if (b != Answer::Yes) {
        backToSubTool0(cx);
        return;
    }
    if (a == Answer::Yes) {
        DeleteSelection(cx, cx.ts, 0);
        backToSubTool0(cx);
        return;
    }
    const int n = cx.pageCount();
    // With the whole page selected nothing lies outside the frame, so there is nothing to delete.
    if (ed.Selection.Count >= n) {
        backToSubTool0(cx);
        return;
    }
    // Slot 0 of SelectedIndexes is unused, so the copy starts at slot 1. It is taken before
    // ClearSelection empties the list, and sorted because binary_search needs order.
    std::vector<int> chosen(ed.SelectedIndexes.begin() + 1, ed.SelectedIndexes.begin() + 1 + ed.Selection.Count);
    std::sort(chosen.begin(), chosen.end());
    ClearSelection(ed);
    // Turns the selection round so that the ordinary delete can do the work. On a page of 5
    // records with 2 and 4 chosen, records 1, 3 and 5 become the selection.
    for (int i = 1; i <= n; ++i)
        if (!std::binary_search(chosen.begin(), chosen.end(), i)) AppendPageRange(cx, i, i);
    DeleteSelection(cx, cx.ts, 0);
    ClearSelection(ed);
    backToSubTool0(cx);
    RedrawCanvas(cx);
}

}  // namespace

// Prepares the sub-tool just chosen. Those that work on a selection stop when needsSelection
// reports false; the one-shot sub-tools 1 and 3 finish here and go back to sub-tool 0.
void bbz_0(EditorContext& cx) {
    EditingState& ed = cx.ed;
    switch (ed.SubTool) {
    case 0:
        if (ed.Selection.Count == 0) ed.PlaceBuffer.clear();
        break;
    case 1:
        if (cx.pageCount() <= 0) {
            backToSubTool0(cx);
            break;
        }
        // The old frame is erased first, because quanxuan replaces Boxes[1], from which the frame
        // is drawn.
        eraseFrame(cx);
        // Must run while sub-tool 1 is still active: quanxuan reads leavesFramesOut from the
        // active sub-tool. Changing to sub-tool 0 first would bring the sheet frames into the
        // selection.
        quanxuan(cx);
        SelectSubToolButton(cx, 0);
        drawFrame(cx, FrameStyleCode::AllHandles);
        break;
    case 2:
        if (needsSelection(cx)) cx.FrameStyle() = FrameStyleCode::FrameOnly;
        break;
    case 3: deleteDialogue(cx); break;
    case 4: {
        if (!needsSelection(cx)) break;
        drawFrame(cx, FrameStyleCode::AllHandles);
        cx.panels.shzp[PanelId::ArrayCopy] = true;
        // Phase 0 makes the first clicks choose the base point; arrayClick places copies only once
        // the phase is no longer 0.
        ed.DragPhase = 0;
        SRB6_Click(cx, cx.ts, ArrayCopyMode::RowsColumns);
        setCaption(cx.panels.CopyLine.Text3[2], QStringLiteral("1"));
        setCaption(cx.panels.CopyLine.Text3[3], QStringLiteral("1"));
        setCaption(cx.panels.CopyLine.Text3[4], QStringLiteral("0"));
        setCaption(cx.panels.CopyLine.Text3[5], QStringLiteral("0"));
        const ElementRecord& first = ed.Selection[1];
        // A group head holds its record count in LineStyle. If the head says 6 and 6 records are
        // selected, the selection is taken as that one group and the head's point 3 is the base;
        // otherwise the frame's centre is. PointCount is tested because Points[3] is read.
        const bool oneGroup = ed.Selection.Count == first.LineStyle && first.Kind > 9 && first.PointCount() >= 3;
        const WorldPoint base = oneGroup ? first.Points[3] : ed.Handles[8];
        setCaption(cx.panels.CopyLine.Label3[12], numberText(base.X));
        setCaption(cx.panels.CopyLine.Label3[13], numberText(base.Y));
        break;
    }
    case 5:
        if (!needsSelection(cx)) break;
        eraseFrame(cx);
        drawFrame(cx, FrameStyleCode::Corners);
        break;
    case 6:
        if (!needsSelection(cx)) break;
        eraseFrame(cx);
        drawFrame(cx, FrameStyleCode::Sides);
        // The frame's middle serves as the centre until a release picks another point.
        ed.RotationCentre = ed.Handles[8];
        ed.Label22 = QStringLiteral("选择旋转中心点坐标");
        break;
    case 7:
        if (!needsSelection(cx)) break;
        eraseFrame(cx);
        DrawFrameStyle(cx, FrameStyleCode::FrameOnly, DrawModeCode::CopyPen);
        // An answer other than Yes, closing the box included, chooses mirroring by a line.
        cx.ts.MirrorByFrameEdge = cx.prompts.ask(QStringLiteral("按边翻转(Y),按X线翻转(N)"),
                                                 QStringLiteral("选择按边翻转还是按选择直线翻转!")) == Answer::Yes;
        break;
    default: break;
    }
}

ToolGroupHandlers SelectToolGroup() {
    ToolGroupHandlers h;
    h.setUp = bbz_0;
    h.mouseDown = selectMouseDown;
    h.press = selectPress;
    h.move = selectMove;
    h.release = selectRelease;
    h.click = selectClick;
    h.finish = selectFinish;
    AddSelectTypedSlots(h);
    // quanxuan looks at this flag to pass over the sheet frames.
    h.subTools[1].leavesFramesOut = true;
    h.subTools[6].rotatesSelection = true;
    h.deleteSubTool = 3;   // Delete with a selection erases it
    // Choosing the group sets sub-tool 0 up again even when its button is already chosen.
    h.chooseDefault = [](EditorContext& cx) { SRb3_Click(cx, 0); };
    return h;
}
