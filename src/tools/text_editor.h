// The in-canvas text editor Text2: opening it on a new text or on a text of the page, its
// size while the user types, the keys and clicks that end it, and the commit (TEXT2_END),
// including the commits of quick drawing (number boxes, span entry). The widget shows
// TextState::Text2 and reports its events here; nothing here includes widgets.
#pragma once

#include "editing/editor_context.h"
#include "tools/text_state.h"

#include <optional>

// Key codes and characters the editor's handlers compare with.
namespace TextKey {
enum : int { Backspace = 8, Enter = 13, Shift = 16, Escape = 27 };
}

// Sizes the editor for a text element: the canvas font from its face, size and style bits,
// red on white, as high as the text and as wide as the text and "aa".
void PrepareTextEditor(EditorContext& cx, TextState& ts, const ElementRecord& element);
// The picked text, Selection[1], becomes WorkElement and the editor is sized for it; the text
// is painted out on the canvas, so that only the editor shows it while it is edited.
ElementRecord& TakePickedTextIntoEditor(EditorContext& cx, TextState& ts);

// Opens the editor, empty, on a new text at a world point with the style panel's choices.
void OpenNewText(EditorContext& cx, TextState& ts, WorldPoint at);

// DragPhase 0: opens the editor on the text under the cursor (and, for a template's model
// label, the list of its sibling templates). DragPhase 2 or 3: writes the selected (and
// possibly dragged) text back to the page. Other phases: nothing.
void EditTextAtCursor(EditorContext& cx, TextState& ts);

// Commits the editor.
void TEXT2_END(EditorContext& cx, TextState& ts);

// Enter (with these shift keys) ends the editor's text rather than starting a new line: a
// new text, a text edited in place with the edit tool, quick drawing's number box and its
// span entry. The box then takes no line break from it.
bool EnterEndsText(const EditingState& ed, int Shift);

// The widget's events.
void Text2_Change(EditorContext& cx, TextState& ts);
void Text2_KeyUp(EditorContext& cx, TextState& ts, int KeyCode, int Shift);
// Also the KeyDown of Combo2: Shift widens the model list.
void Text2_KeyDown(TextState& ts, int KeyCode, int Shift);
void Text2_DblClick(EditorContext& cx, TextState& ts);
// The click event that follows a release on the canvas. It empties the message line of what
// an earlier event wrote there; a message the release itself just wrote (it differs from
// Label22BeforeRelease) stays until the next click.
void Pic1_Click(EditorContext& cx, TextState& ts, const std::optional<QString>& Label22BeforeRelease = std::nullopt);
// A character typed on the canvas while the editor is shown; false when it is hidden.
bool Text2_CanvasKeyPress(EditorContext& cx, TextState& ts, int KeyAscii);
// Puts the editor and its model list away without committing: the text typed is dropped.
void HideTextEditor(TextState& ts);

// Ctrl+D on the canvas while the editor is shown empties it; false otherwise.
bool Text2_CanvasCtrlD(TextState& ts);

// The model label of a placed template was opened: fills Combo2 with the templates of its
// library folder and asks for the pick list of its kind (text_model_label.cpp).
void OpenModelLabelChoices(EditorContext& cx, TextState& ts, int labelIndex);

// Quick drawing sub-tool 11: a click on a span text of a route opens the editor on it (the
// first key typed replaces it); Enter writes the length typed and walks on to the next span
// text, until the one picked first comes round again. A click beside the texts keeps what the
// editor holds.
void SpanTextClick(EditorContext& cx, TextState& ts);
