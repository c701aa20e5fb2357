#include "editing/canvas_keys.h"

#include "editing/canvas_input.h"
#include "editing/clipboard_commands.h"
#include "editing/commit.h"
#include "editing/delete_undo.h"
#include "editing/edit_undo.h"
#include "editing/editing_state.h"
#include "editing/tool_palette.h"
#include "model/geometry.h"

#include <algorithm>
#include <utility>

namespace {

bool ctrlAlone(const KeyEvent& k) { return k.shift == ShiftCode::Ctrl; }

bool pointerOnCanvas(EditorContext& cx, QPoint px) {
    const QSize size = cx.view.CanvasPixels;
    return px.x() >= 0 && px.y() >= 0 && px.x() < size.width() && px.y() < size.height();
}

// A key other than Ctrl and the arrows going down while Ctrl waits: Ctrl was the first key
// of a chord, not the left button.
void endPendingPress(EditorContext& cx, int code) {
    const bool arrow = code >= KeyCode::Left && code <= KeyCode::Down;
    if (code != KeyCode::Ctrl && !arrow && cx.ed.KeyboardMouse == KeyboardMouseCode::Pending)
        cx.ed.KeyboardMouse = KeyboardMouseCode::Idle;
}

void keyboardMouseButton(EditorContext& cx, bool down) {
    const QPoint px = cx.services.pointerPixel();
    if (!pointerOnCanvas(cx, px)) return;
    const QPointF w = PixelToWorld(cx.view, px);
    if (down) Pic1_MouseDown(cx, MouseButtonCode::Left, ShiftCode::None, w.x(), w.y());
    else Pic1_MouseUp(cx, MouseButtonCode::Left, ShiftCode::None, w.x(), w.y());
}

// The keyboard mouse: Ctrl is the left button at the pointer and an arrow moves the pointer
// by one pixel, reporting the move with the button held while Ctrl is down. Ctrl is also
// the first key of Ctrl+C, Ctrl+V, Ctrl+Z and the other chords, and pressing the button at
// once would click wherever the pointer is (clearing the selection about to be copied, or
// starting a line): so its press waits. Ctrl let go alone clicks; an arrow while it is held
// presses and drags; any other key or a real mouse press makes it a chord and nothing is
// clicked. Shift 0 is the Ctrl key going down, 2 it coming up.
void yidong_key(EditorContext& cx, int keyCode, int shift) {
    int& state = cx.ed.KeyboardMouse;
    if (keyCode == KeyCode::Ctrl) {
        if (shift == 0) {
            state = KeyboardMouseCode::Pending;
            return;
        }
        const int was = std::exchange(state, KeyboardMouseCode::Idle);
        if (was == KeyboardMouseCode::Pending) keyboardMouseButton(cx, true);
        if (was != KeyboardMouseCode::Idle) keyboardMouseButton(cx, false);
        return;
    }
    QPoint px = cx.services.pointerPixel();
    if (!pointerOnCanvas(cx, px)) return;
    const bool held = shift == ShiftCode::Ctrl;
    if (held && state == KeyboardMouseCode::Pending) {
        state = KeyboardMouseCode::Held;
        keyboardMouseButton(cx, true);
    }
    switch (keyCode) {   // yidong_keyaa
    case KeyCode::Left: px.rx() -= 1; break;
    case KeyCode::Up: px.ry() -= 1; break;
    case KeyCode::Right: px.rx() += 1; break;
    case KeyCode::Down: px.ry() += 1; break;
    default: return;
    }
    cx.services.putPointer(px, false);
    const QPointF w = PixelToWorld(cx.view, px);
    Pic1_MouseMove(cx, held ? MouseButtonCode::Left : MouseButtonCode::None, ShiftCode::None,
                   double(roundToLong(w.x())), double(roundToLong(w.y())));
}

// Ctrl+A and Ctrl+Z: the newest change of existing records goes back first; otherwise the
// last drawn group (Ctrl+A) or sub-group (Ctrl+Z) is deleted.
void undoKey(EditorContext& cx, bool subGroup) {
    // A grip edit not yet finished has changed nothing on the page: the undo takes back what
    // the user sees changed, not the last group drawn.
    if (ToolGroupHandlers* g = cx.activeGroup(); g && g->dropOpenChange && g->dropOpenChange(cx)) return;
    if (UndoLastEdit(cx)) return;
    if (subGroup) UndoLastSubGroup(cx, cx.ts);
    else UndoLastGroup(cx, cx.ts);
}

void linkBlockKey(EditorContext& cx) {
    EditingState& ed = cx.ed;
    if (ed.Selection.Count != 1 || ed.SelectedIndexes.size() < 2 || ed.SelectionPage != cx.doc.CurrentPage) return;
    const int at = ed.SelectedIndexes[1];
    if (at < 1 || at > cx.pageCount()) return;
    const ElementRecord& r = cx.doc.PageElements[at];
    if (r.Kind != ElementKind::Text && r.Kind != ElementKind::DrawingNumberLink) return;
    EditStep step(cx);
    step.change(at).Kind = ElementKind::DrawingNumberLink;
    step.commit();
    cx.prompts.showMessage(QStringLiteral("已收集为图号链接块！"), QString());
}

KeyBinding down(int order, std::function<bool(const EditorContext&, const KeyEvent&)> when,
                std::function<void(EditorContext&, KeyEvent&)> run, bool ends = true) {
    return {KeyPhase::Down, order, std::move(when), std::move(run), ends};
}
KeyBinding press(int order, std::function<bool(const EditorContext&, const KeyEvent&)> when,
                 std::function<void(EditorContext&, KeyEvent&)> run, bool ends = true) {
    return {KeyPhase::Press, order, std::move(when), std::move(run), ends};
}
KeyBinding up(int order, std::function<bool(const EditorContext&, const KeyEvent&)> when,
              std::function<void(EditorContext&, KeyEvent&)> run, bool ends = true) {
    return {KeyPhase::Up, order, std::move(when), std::move(run), ends};
}
auto key(int code) {
    return [code](const EditorContext&, const KeyEvent& k) { return k.code == code; };
}
auto ctrlKey(int code) {
    return [code](const EditorContext&, const KeyEvent& k) { return k.code == code && ctrlAlone(k); };
}

bool walk(EditorContext& cx, KeyEvent& k) {
    bool taken = false;
    for (const KeyBinding& b : cx.keys) {
        if (b.phase != k.phase || !b.matches || !b.matches(cx, k)) continue;
        taken = true;
        if (b.run) b.run(cx, k);
        if (b.endsHandler) break;
    }
    return taken;
}

}  // namespace

void InstallKeyBindings(EditorContext& cx, std::vector<KeyBinding> rows) {
    for (KeyBinding& r : rows) cx.keys.push_back(std::move(r));
    std::stable_sort(cx.keys.begin(), cx.keys.end(),
                     [](const KeyBinding& a, const KeyBinding& b) { return std::pair(a.phase, a.order) < std::pair(b.phase, b.order); });
}

void InstallCoreKeys(EditorContext& cx) {
    const auto noFlag = [](const EditorContext&, const KeyEvent&) { return true; };
    InstallKeyBindings(cx, {
        // Key down, by key code.
        down(300, key(KeyCode::Ctrl), [](EditorContext& c, KeyEvent&) { yidong_key(c, KeyCode::Ctrl, 0); }),
        down(300, key(KeyCode::PageUp), [](EditorContext& c, KeyEvent&) { c.services.turnPage(1); }),
        down(300, [](const EditorContext& c, const KeyEvent& k) { return k.code == KeyCode::PageDown && c.doc.CurrentPage > 0; },
             [](EditorContext& c, KeyEvent&) { c.services.turnPage(0); }),
        down(300, key(KeyCode::End), [](EditorContext& c, KeyEvent&) { c.services.setScrollValues(kScrollSteps, kScrollSteps); }),
        down(300, key(KeyCode::Home), [](EditorContext& c, KeyEvent&) { c.services.setScrollValues(0, 0); }),
        down(300, [](const EditorContext&, const KeyEvent& k) { return k.code >= KeyCode::Left && k.code <= KeyCode::Down; },
             [](EditorContext& c, KeyEvent& k) { yidong_key(c, k.code, k.shift); }),
        down(300, [](const EditorContext& c, const KeyEvent& k) {
                 const std::size_t g = std::size_t(c.ed.ToolGroup);
                 return k.code == KeyCode::Delete && g < c.groups.size() && c.groups[g].deleteSubTool >= 0 &&
                        c.ed.Selection.Count > 0;
             },
             [](EditorContext& c, KeyEvent&) { SelectSubToolButton(c, c.groups[std::size_t(c.ed.ToolGroup)].deleteSubTool); }),
        down(300, ctrlKey(KeyCode::A), [](EditorContext& c, KeyEvent& k) {
            k.swallowed = true;
            undoKey(c, false);
        }),
        down(300, ctrlKey(KeyCode::P), [](EditorContext& c, KeyEvent&) { c.services.printPage(); }),
        down(300, ctrlKey(KeyCode::Z), [](EditorContext& c, KeyEvent& k) {
            k.swallowed = true;
            undoKey(c, true);
        }),
        // The character of a key.
        press(100, key(KeyCode::Esc), [](EditorContext& c, KeyEvent&) { EscapeToSelectTool(c); }),
        // Key up.
        up(100, noFlag, [](EditorContext& c, KeyEvent& k) { c.ed.LastKeyCode = k.code; }, false),
        up(200, [](const EditorContext&, const KeyEvent& k) {
               return (k.code == KeyCode::F4 && k.shift == 0) || (k.code == KeyCode::C && ctrlAlone(k));
           },
           [](EditorContext& c, KeyEvent&) { CopySelectionToClipboard(c); }, false),
        up(200, [](const EditorContext&, const KeyEvent& k) {
               return (k.code == KeyCode::F5 && k.shift == 0) || (k.code == KeyCode::V && ctrlAlone(k));
           },
           [](EditorContext& c, KeyEvent&) { PasteFromClipboard(c); }, false),
        up(400, ctrlKey(KeyCode::K), [](EditorContext& c, KeyEvent&) { linkBlockKey(c); }, false),
        up(900, key(KeyCode::Ctrl), [](EditorContext& c, KeyEvent&) { yidong_key(c, KeyCode::Ctrl, 2); }),
        up(900, [](const EditorContext& c, const KeyEvent& k) {
               const SubToolSlots* s = ActiveSubTool(c);
               return k.code == KeyCode::Enter && c.ed.DragPhase > 0 && !(s && !s->enterFinishes);
           },
           [](EditorContext& c, KeyEvent&) { FinishCommand(c); }),
    });
}

QChar KeyCharacter(int k) {
    if (k == KeyCode::KeypadMinus || k == KeyCode::Minus) return QLatin1Char('-');
    if (k == KeyCode::KeypadPoint || k == KeyCode::Point) return QLatin1Char('.');
    if (k >= KeyCode::Keypad0 && k <= KeyCode::Keypad9) return QChar(u'0' + (k - KeyCode::Keypad0));
    return QChar(k);
}

bool Pic1_KeyDown(EditorContext& cx, int KeyCode, int Shift) {
    endPendingPress(cx, KeyCode);
    KeyEvent k{KeyPhase::Down, KeyCode, Shift, {}, false};
    return walk(cx, k);
}

bool Pic1_KeyPress(EditorContext& cx, int KeyAscii) {
    KeyEvent k{KeyPhase::Press, KeyAscii, 0, QChar(KeyAscii), false};
    return walk(cx, k);
}

bool Pic1_KeyUp(EditorContext& cx, int KeyCode, int Shift) {
    KeyEvent k{KeyPhase::Up, KeyCode, Shift, KeyCharacter(KeyCode), false};
    return walk(cx, k);
}
