/*
 * Clicks and left-drag moves of the text group are handled here, branching on ed.SubTool. A pick
 * leaves the text in ed.Selection[1] and notes in TextState whether it sits inside a composite;
 * finishRotation reads that note to choose between writing one record and writing the whole group.
 * ed.DragPhase carries the state from one event to the next, and the same number means different
 * things to different sub-tools: 1 is an open edit for the texts but a picked text for the
 * rotation. The rotation and the grey toggle change the page through an EditStep, which is
 * committed before the canvas is redrawn.
 */
#include "tools/text_tool.h"

#include "common/colorref.h"
#include "editing/commit.h"
#include "editing/editing_state.h"
#include "editing/picking.h"
#include "editing/selection.h"
#include "editing/tool_palette.h"
#include "editing/transforms.h"
#include "tools/text_editor.h"
#include "tools/text_find.h"
#include "tools/text_substitution.h"
#include "tools/text_support.h"

namespace {

// Names for DragPhase in this group.
enum TextPhase : int { TextIdle = 0, TextEditing = 1, Selected = 2, Dragged = 3 };
// The rotation: a text picked with its side grips shown, then a grip dragged.
enum RotatePhase : int { RotateIdle = 0, RotatePicked = 1, RotateDragging = 2 };

// Picks the text under the cursor and keeps where it goes back to.
bool pickText(EditorContext& cx, TextState& ts) {
    EditingState& ed = cx.ed;
    PickAtCursor(cx, CursorPickMode::Text);
    // Selection counts from 1. On a miss the two composite fields keep their earlier values, so a
    // caller must stop when this returns false.
    if (ed.Selection.Count < 1 || ed.Selection[1].Kind != ElementKind::Text) return false;
    ts.EditInComposite = ed.PickedInComposite;
    // Position 0 stands for a text outside any composite; finishRotation takes only 1 to
    // PlaceBuffer.Count as a member's place.
    ts.CompositePosition = ts.EditInComposite ? ed.PickedCompositePosition : 0;
    return true;
}

// While the box Text2 is visible a click does nothing. Otherwise any phase but idle sends the
// click to the editor, and an idle click opens a new text at the cursor.
void newTextClick(EditorContext& cx, TextState& ts) {
    EditingState& ed = cx.ed;
    if (ts.Text2.Visible) return;
    if (ed.DragPhase != TextIdle) {
        EditTextAtCursor(cx, ts);
        ts.EditorTextBefore.clear();
        return;
    }
    OpenNewText(cx, ts, ed.track(TrackSlot::Cursor));
}

// Sub-tool 3: a click fills the empty find or replacement box from the text under it, or
// with "点选替换" ticked puts the replacement into the text clicked.
void findClick(EditorContext& cx, TextState& ts) {
    EditingState& ed = cx.ed;
    QString& find = ts.Find.Text4[0].Caption;
    QString& replacement = ts.Find.Text4[1].Caption;
    const bool pointReplace = ts.Find.Check3[1].Value;
    // With both boxes filled and no tick there is nothing left to fill, so the click only resets
    // the phase. With the tick set and the replacement empty nothing is picked either.
    if ((!find.isEmpty() && !replacement.isEmpty()) || pointReplace) {
        if (!replacement.isEmpty() && pointReplace && pickText(cx, ts)) {
            ed.Selection[1].Text = replacement;
            // The phase is Selected just for the call of EditTextAtCursor; it goes back to idle
            // below whether or not a text was hit.
            ed.DragPhase = Selected;
            EditTextAtCursor(cx, ts);
        }
        ed.DragPhase = TextIdle;
        return;
    }
    ed.track(TrackSlot::Press) = ed.track(TrackSlot::Cursor);
    if (!pickText(cx, ts)) return;
    // One click fills one box, the find box first, so filling both takes two clicks.
    if (find.isEmpty()) find = ed.Selection[1].Text;
    else if (replacement.isEmpty()) replacement = ed.Selection[1].Text;
}

// Sub-tool 4, the release after a grip was dragged: the text turns by TurnAngle about the
// frame's centre; a composite member's group gets its boxes again.
void finishRotation(EditorContext& cx, TextState& ts) {
    EditingState& ed = cx.ed;
    ed.DragPhase = RotateIdle;
    WorldPoint centre = ed.Handles[8];
    RotateElements(cx, nullptr, ed.Selection, 1, ed.Selection.Count, ed.SelectedIndexes, ed.TurnAngle, centre);
    // w refers to the document's work element, not to a copy, which is why its text and extra
    // value are cleared at the end. The box is computed again because the turn has changed the
    // record.
    ElementRecord& w = cx.doc.WorkElement;
    w = ed.Selection[1];
    w.Box = ComputeElementBox(w, cx.doc.SheetExtent);
    cx.FrameStyle() = 0;
    EditStep step(cx);
    if (!ts.EditInComposite) {
        // A list too short to have a slot 1 gives 0, which IsPageIndex rejects since page records
        // start at 1. The kind is checked as well, so a record that is not a text is never
        // overwritten.
        const int at = ed.SelectedIndexes.size() > 1 ? ed.SelectedIndexes[1] : 0;
        if (IsPageIndex(cx, at) && cx.doc.PageElements[at].Kind == ElementKind::Text) StorePageRecord(step, at, w);
    } else if (ts.CompositePosition >= 1 && ts.CompositePosition <= ed.PlaceBuffer.Count) {
        ElementList& group = ed.PlaceBuffer;
        group[ts.CompositePosition] = w;
        // Slots 1 to Count are used and slot 0 is not, so a group of 3 needs a list of at least 4.
        // With a shorter list no member is written, but the clean-up below still runs.
        const bool indexesFit = int(ed.SelectedIndexes.size()) > group.Count;
        if (indexesFit) {
            std::vector<int> kept(ed.SelectedIndexes.begin() + 1, ed.SelectedIndexes.begin() + 1 + group.Count);
            // The members are kept in the step before the callback below writes heads into them,
            // and the callback skips an index that is not held.
            KeptRecords members = step.keepEach(kept);
            MatchListCount(cx.doc);
            UpdateCompositeBoxes(
                group, 1, group.Count, ed.SelectedIndexes,
                [&members](int at, const ElementRecord& head) {
                    if (members.holds(at)) members[at] = head;
                },
                ed.SelectionPage == cx.doc.CurrentPage, cx.doc.SheetExtent);
            // The whole group goes back, not just the turned text; StorePageRecord leaves a member
            // alone when the page already holds the same record.
            for (int k = 1; k <= group.Count; ++k) StorePageRecord(step, ed.SelectedIndexes[std::size_t(k)], group[k]);
        }
    }
    step.commit();
    ts.EditInComposite = false;
    ts.CompositePosition = 0;
    ed.Selection.Count = 0;
    w.Text.clear();
    w.AuxValue = std::monostate{};
    RedrawCanvas(cx);
}

// The first click picks a text and shows its side grips, rotateMove takes the phase on to
// dragging, and the next call finishes the turn. A call while the phase is still RotatePicked
// changes nothing.
void rotateClick(EditorContext& cx, TextState& ts) {
    EditingState& ed = cx.ed;
    if (ed.DragPhase == RotateIdle) {
        ed.track(TrackSlot::Press) = ed.track(TrackSlot::Cursor);
        if (!pickText(cx, ts)) return;
        ed.DragPhase = RotatePicked;
        ed.TurnAngle = 0;
        ComputeSelectionBox(cx, 0);
        cx.FrameStyle() = FrameStyleCode::Sides;
        DrawFrameStyle(cx, FrameStyleCode::Sides, DrawModeCode::CopyPen);
    } else if (ed.DragPhase == RotateDragging) {
        finishRotation(cx, ts);
    }
}

void rotateMove(EditorContext& cx, TransformState& tr) {
    EditingState& ed = cx.ed;
    // Only handles 4 to 7 turn the text; a move over another handle leaves the phase as it is.
    if (ed.DragPhase == RotateIdle || ed.HandleUnderCursor < 4 || ed.HandleUnderCursor > 7) return;
    if (ed.DragPhase == RotatePicked) {
        ed.DragPhase = RotateDragging;
        // The frame is erased once, on the first move of the drag; after that only the handles are
        // redrawn.
        DrawFrameStyle(cx, FrameStyleCode::EraseOffset + FrameStyleCode::Sides, DrawModeCode::Mask);
    }
    ed.track(TrackSlot::End) = ed.track(TrackSlot::Cursor);
    // White takes the handles away at the old angle, so it must come before TrackRotateAngle; the
    // red ones then show the new angle.
    DrawRotateHandles(cx, NamedColor::White);
    TrackRotateAngle(cx, tr);
    DrawRotateHandles(cx, NamedColor::Red);
}

// Sub-tool 5 with Ctrl: a centred model label turns grey, or back to black from grey.
void toggleLabelGrey(EditorContext& cx) {
    EditingState& ed = cx.ed;
    PickAtCursor(cx, CursorPickMode::Text);
    if (ed.Selection.Count < 1) return;
    const int at = ed.SelectedIndexes.empty() ? 0 : ed.SelectedIndexes[0];
    if (!IsPageIndex(cx, at) || cx.doc.PageElements[at].Role != ElementRole::CentredMainModel) return;
    // The change is made on a copy, so that StorePageRecord can compare it with the page and keep
    // the old form.
    ElementRecord label = cx.doc.PageElements[at];
    // Any colour other than grey turns grey, so a red label goes grey and then black, not back to
    // red.
    label.LineColor = label.LineColor == NamedColor::Grey ? 0 : NamedColor::Grey;
    EditStep step(cx);
    StorePageRecord(step, at, label);
    step.commit();
    ed.Selection.Count = 0;
    RedrawCanvas(cx);
}

void textEditClick(EditorContext& cx, TextState& ts) {
    if (cx.ed.ShiftState == ShiftCode::Ctrl) {
        toggleLabelGrey(cx);
        return;
    }
    EditTextAtCursor(cx, ts);
    ts.EditorTextBefore.clear();
}

// An idle click edits the text it hits or opens a new one. With a text selected or dragged it goes
// to the editor, and during TextEditing it only clears EditorTextBefore.
void fromFileClick(EditorContext& cx, TextState& ts) {
    EditingState& ed = cx.ed;
    if (ed.DragPhase == TextIdle) {
        PickAtCursor(cx, CursorPickMode::Text);
        if (ed.Selection.Count >= 1 && ed.Selection[1].Kind == ElementKind::Text) {
            EditTextAtCursor(cx, ts);
            ed.DragPhase = TextEditing;
        } else {
            OpenNewText(cx, ts, ed.track(TrackSlot::Cursor));
        }
    } else if (ed.DragPhase == Selected || ed.DragPhase == Dragged) {
        EditTextAtCursor(cx, ts);
    }
    ts.EditorTextBefore.clear();
}

}  // namespace

void TextSetUp(EditorContext& cx, TextState& ts) {
    EditingState& ed = cx.ed;
    EditorPanels& p = cx.panels;
    switch (ed.SubTool) {
    case TextSubTool::Single: case TextSubTool::Vertical: case TextSubTool::MultiLine: case TextSubTool::Edit:
        p.shzp[PanelId::TextSettings] = true;
        ts.Text2.Visible = false;
        ts.Text2.HasFocus = false;
        break;
    case TextSubTool::FindReplace:
        p.shzp[PanelId::FindText] = true;
        ResetTextSearch(ts);
        ShowFindPanelTitle(ts);
        break;
    case TextSubTool::FromFile: p.shzp[PanelId::TextFile] = true; break;
    case TextSubTool::Substitute:
        // The substitution does its whole work in the set-up and needs no click, so the palette
        // button then goes to the single-line text.
        SubstituteTexts(cx, ts);
        SelectSubToolButton(cx, TextSubTool::Single);
        break;
    default: break;
    }
    // Whatever sub-tool is chosen, no composite position from an earlier pick may reach it.
    ts.EditInComposite = false;
    ts.CompositePosition = 0;
}

void TextToolMove(EditorContext& cx, TransformState& tr, TextState&) {
    switch (cx.ed.SubTool) {
    case TextSubTool::Rotate: rotateMove(cx, tr); break;
    case TextSubTool::FindReplace: case TextSubTool::Substitute: break;
    default: DragSelectionGhost(cx); break;
    }
}

void TextToolClick(EditorContext& cx, TransformState&, TextState& ts) {
    switch (cx.ed.SubTool) {
    case TextSubTool::Single: case TextSubTool::Vertical: case TextSubTool::MultiLine: newTextClick(cx, ts); break;
    case TextSubTool::FindReplace: findClick(cx, ts); break;
    case TextSubTool::Rotate: rotateClick(cx, ts); break;
    case TextSubTool::Edit: textEditClick(cx, ts); break;
    case TextSubTool::FromFile: fromFileClick(cx, ts); break;
    default: break;
    }
}

void TextFinish(EditorContext& cx, TextState& ts) {
    // A rotation given up halfway must not leave its composite position to a later command.
    ts.EditInComposite = false;
    ts.CompositePosition = 0;
    CancelToIdle(cx);
}
