#include "tools/text_group.h"

#include "common/string_helpers.h"
#include "common/vb_numeric.h"
#include "editing/canvas_keys.h"
#include "editing/commit.h"
#include "editing/picking.h"
#include "editing/selection.h"
#include "tools/text_editor.h"
#include "tools/text_find.h"
#include "tools/text_numbering.h"
#include "tools/text_resize.h"
#include "tools/text_tool.h"

#include <algorithm>

namespace {

bool ctrlAlone(const KeyEvent& k) { return k.shift == ShiftCode::Ctrl; }

bool isFindPanelKey(int KeyAscii) {
    if (KeyAscii == KeyCode::Enter) return true;
    const QChar c = QChar(char16_t(KeyAscii)).toLower();
    return c == u'a' || c == u'c' || c == u'd' || c == u's' || c == u'f';
}

// The first number of a box; a box without one counts 0.
double firstNumber(const QString& box) { return Val(ExtractFirstNumber(box)); }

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
                   [t](EditorContext& c, KeyEvent& k) {
                       c.panels.Text11[7].Caption = QString(QChar(char16_t(k.code)));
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
    EditTextAtCursor(cx, ts);
    ts.EditorTextBefore.clear();
}

void TextSizeClick(EditorContext& cx) {
    EditingState& ed = cx.ed;
    std::array<QString*, 2> box{&cx.panels.Text7[0].Caption, &cx.panels.Text7[1].Caption};
    const double condition = firstNumber(*box[0]), size = firstNumber(*box[1]);
    if (condition <= 0 || size <= 0) {
        // The box without a size takes the height of the text clicked.
        const int k = condition <= 0 ? 0 : 1;
        PickAtCursor(cx, PickMode::Text);
        if (ed.Selection.Count >= 1 && ed.Selection[1].Kind == ElementKind::Text && ed.Selection[1].PointCount() >= 8) {
            QString& b = *box[std::size_t(k)];
            const qsizetype keep = b.size() + 1 - numberText(k == 0 ? condition : size).size();
            b = b.left(std::max<qsizetype>(keep, 0)) + numberText(ed.Selection[1].Points[8].X / 100.0);
        }
        ed.DragPhase = 0;
        return;
    }
    if (ed.DragPhase != 0) {
        EndSelectBand(cx);
    } else {
        ed.track(2) = ed.track(0);
        PickAtCursor(cx, PickMode::Ordinary);
    }
    if (ed.Selection.Count > 0) BatchResizeTexts(cx, std::max(int(ed.Work4), 1), *box[0], *box[1]);
}

void LendTextSizeSubTool(ToolGroupHandlers& curves) {
    constexpr int kTextSize = 6;
    curves.click = [own = curves.click](EditorContext& cx) {
        if (cx.ed.SubTool == kTextSize) TextSizeClick(cx);
        else if (own) own(cx);
    };
    curves.move = [own = curves.move](EditorContext& cx) {
        if (cx.ed.SubTool == kTextSize) TrackSelectBand(cx);
        else if (own) own(cx);
    };
}

void LendRenumberSubTool(ToolGroupHandlers& quickDraw, TextState& ts) {
    constexpr int kRenumber = 2;
    quickDraw.click = [own = quickDraw.click, &ts](EditorContext& cx) {
        if (cx.ed.SubTool != kRenumber) {
            if (own) own(cx);
            return;
        }
        PickAtCursor(cx, PickMode::Ordinary);
        if (cx.ed.Selection.Count > 0) RenumberLabel(cx, ts, cx.panels.Text11[7].Caption);
    };
}
