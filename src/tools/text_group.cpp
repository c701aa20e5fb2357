#include "tools/text_group.h"

#include "editing/canvas_keys.h"
#include "editing/edit_undo.h"
#include "editing/editing_state.h"
#include "editing/picking.h"
#include "editing/text_pick.h"
#include "editing/selection.h"
#include "editing/typed_values.h"
#include "model/geometry.h"
#include "tools/text_editor.h"
#include "tools/text_find.h"
#include "tools/text_numbering.h"
#include "tools/text_tool.h"

#include <vector>

namespace {

bool ctrlAlone(const KeyEvent& k) { return k.shift == ShiftCode::Ctrl; }

bool isFindPanelKey(int KeyAscii) {
    if (KeyAscii == KeyCode::Enter) return true;
    const QChar c = QChar(char16_t(KeyAscii)).toLower();
    return c == u'a' || c == u'c' || c == u'd' || c == u's' || c == u'f';
}

// Typed coordinates: the angle one selected text turns to.
void turnText(TypedValues& o) {
    EditingState& ed = o.ed();
    if (ed.Selection.Count != 1) return;
    ed.DragPhase = 2;
    ed.TurnAngle = o.a[3] * kPi / 180;
    TypedToolClick(o.cx);
}

}  // namespace

ToolGroupHandlers TextToolGroup(TransformState& tr, TextState& ts) {
    ToolGroupHandlers h;
    h.setUp = [&ts](EditorContext& cx) { TextSetUp(cx, ts); };
    h.move = [&tr, &ts](EditorContext& cx) { TextToolMove(cx, tr, ts); };
    h.click = [&tr, &ts](EditorContext& cx) { TextToolClick(cx, tr, ts); };
    h.finish = [&ts](EditorContext& cx) { TextFinish(cx, ts); };
    // Ctrl+click in the edit sub-tool turns a centred model label grey or black.
    h.takesClick = [](const EditorContext& cx, int button, int shift) {
        return button == MouseButtonCode::Left && shift == ShiftCode::Ctrl && cx.ed.SubTool == TextSubTool::Edit;
    };
    h.subTools[4].typed = turnText;
    // A new tool ends what the text group has open: a text being placed is placed, and the
    // selection sub-tool 3 holds is given up with the composite boxes made whole again.
    h.cleared = [&tr, &ts](EditorContext& cx) {
        EditingState& ed = cx.ed;
        if (ed.SubTool == 5 && ed.DragPhase == 2) {
            ed.DragPhase = 3;
            ed.track(TrackSlot::Cursor) = ed.track(TrackSlot::DragStart) = {};
            TextToolClick(cx, tr, ts);
        }
        if (ed.SubTool != 3) return;
        quanxuan(cx);
        // Heads whose boxes come out different are a change of the page like any other: one
        // Ctrl+Z step.
        EditStep step(cx);
        std::vector<int> heads;
        for (int i = 1; i <= ed.Selection.Count && std::size_t(i) < ed.SelectedIndexes.size(); ++i)
            if (ed.Selection[i].Kind >= 10) heads.push_back(ed.SelectedIndexes[std::size_t(i)]);
        KeptRecords kept = step.keepEach(heads);
        UpdateCompositeBoxes(
            ed.Selection, 1, ed.Selection.Count, ed.SelectedIndexes,
            [&kept](int at, const ElementRecord& head) {
                if (kept.holds(at)) kept[at] = head;
            },
            ed.SelectionPage == cx.doc.CurrentPage, cx.doc.SheetExtent);
        step.commit();
        ed.Selection.Count = 0;
    };
    h.defaultSubTool = 5;
    return h;
}

void InstallTextKeys(EditorContext& cx, TextState& ts) {
    TextState* t = &ts;
    InstallKeyBindings(cx, {
        // A character typed on the canvas while the editor is shown belongs to the editor;
        // it is not also a command of a panel.
        KeyBinding{KeyPhase::Press, 200, [t](const EditorContext&, const KeyEvent&) { return t->Text2.Visible; },
                   [t](EditorContext& c, KeyEvent& k) { Text2_CanvasKeyPress(c, *t, k.code); }},
        KeyBinding{KeyPhase::Press, 400,
                   [](const EditorContext& c, const KeyEvent& k) {
                       return c.panels.shzp[PanelId::FindText] && isFindPanelKey(k.code);
                   },
                   [t](EditorContext& c, KeyEvent& k) { FindPanel_KeyPress(c, c.ts, *t, k.code); }},
        // Digits, "." and "/" typed on the canvas while the numbering panel is up start the
        // numbering box afresh.
        KeyBinding{KeyPhase::Press, 800,
                   [](const EditorContext& c, const KeyEvent& k) {
                       return c.panels.shzp[PanelId::NumberNext] && k.code >= 46 && k.code <= 57;
                   },
                   [t](EditorContext&, KeyEvent& k) {
                       t->Numbering.Text11_7.Caption = QString(QChar(char16_t(k.code)));
                       t->NumberBoxFocus = true;
                   }},
        KeyBinding{KeyPhase::Up, 300,
                   [](const EditorContext&, const KeyEvent& k) {
                       return ctrlAlone(k) && (k.code == KeyCode::F || k.code == KeyCode::Keypad6);
                   },
                   [t](EditorContext& c, KeyEvent&) { ToggleFindPanel(c, *t); }},
        KeyBinding{KeyPhase::Up, 800,
                   [t](const EditorContext&, const KeyEvent& k) {
                       return ctrlAlone(k) && k.code == KeyCode::D && t->Text2.Visible;
                   },
                   [t](EditorContext&, KeyEvent&) { Text2_CanvasCtrlD(*t); }},
    });
}

void EditToolTextClick(EditorContext& cx, TextState& ts) {
    // After Enter the changed text stays framed; a click on the next text is meant for that
    // text: the framed one is written back and the clicked one opens, in one click.
    const bool framedAfterEnter = cx.ed.DragPhase == 2;
    EditTextAtCursor(cx, ts);
    if (framedAfterEnter && cx.ed.DragPhase == 0) EditTextAtCursor(cx, ts);
    ts.EditorTextBefore.clear();
}

void LendTextEditor(EditState& edit, TextState& ts) {
    edit.EditTextAtCursor = [&ts](EditorContext& c) { EditToolTextClick(c, ts); };
    edit.CommitOpenText = [&ts](EditorContext& c) {
        // Only a text of the page opened in place: a new text the text tool left open is not
        // the edit tool's to write.
        if (!ts.Text2.Visible || !ts.EditingExistingText) return;
        ts.Models.Combo2.Visible = false;
        TEXT2_END(c, ts);
    };
}

void LendRenumberSubTool(ToolGroupHandlers& quickDraw, TextState& ts) {
    constexpr int kRenumber = 2;
    quickDraw.subTools[kRenumber].click = [&ts](EditorContext& cx) {
        // The number label under the cursor, also where a conductor's label runs over it.
        PickTextAtCursor(cx, IsNumberLabel);
        if (cx.ed.Selection.Count > 0) RenumberLabel(cx, ts, ts.Numbering.Text11_7.Caption);
    };
}
