// Find and replace over the ordinary texts (role 0) of the current page: the buttons of the
// find panel shzp(PanelId::FindText), its keys on the canvas, Ctrl+F, and RefreshComposites, which brings
// the boxes of the page's composites up to date after texts changed. Other roles (pole
// numbers, model labels, span labels) are never found, replaced or deleted here.
#pragma once

#include "editing/editor_context.h"

class EditStep;
#include "editing/transform_state.h"
#include "tools/text_state.h"

inline const QString kFindPanelTitle = QStringLiteral("查找、替换当前页的文字");

// The find buttons Command1(0..4).
namespace FindButton {
enum : int { FindNext = 0, Replace = 1, ReplaceAll = 2, DeleteAll = 3, StartOver = 4 };
}

void ResetTextSearch(TextState& ts);

// Finds the next matching text from FindFrom, scrolls to it and marks it red.
void danbuchazhao(EditorContext& cx, TextState& ts);
// Replaces in the current hit. caller 1 is a single replacement (composites refreshed).
void danbutihuan(EditorContext& cx, TextState& ts, const QString& find, const QString& replacement, int caller);
// Replaces in every ordinary text and tells how many changed.
void quanbutihuan(EditorContext& cx, TextState& ts, const QString& find, const QString& replacement, int caller);
// Deletes every loose ordinary text equal to find, with a delete backup that can be restored.
void qubushachu(EditorContext& cx, TransformState& tr, TextState& ts, const QString& find);
// The box of every composite head of the current page from its members.
void RefreshComposites(EditStep& step);

// The Click handler of Command1 for indexes 0..4, while the text find panel is in use.
void Command1_Click(EditorContext& cx, TransformState& tr, TextState& ts, int Index);

// A character typed on the canvas while the find panel is shown: Enter replaces, a/c/d/s
// press "全部替换(A", "查    找(C", "全部删除(D", "从头开始(S", f toggles "全字匹配(F".
// False when the key is not one of these.
bool FindPanel_KeyPress(EditorContext& cx, TransformState& tr, TextState& ts, int KeyAscii);

// The find panel's title "查找、替换当前页的文字"; when the panel showed another title its
// boxes are emptied.
void ShowFindPanelTitle(TextState& ts);

// Ctrl+F on the canvas: shows the find panel and switches to text find without a set-up,
// or hides it and goes back to the tool in use before.
void ToggleFindPanel(EditorContext& cx, TextState& ts);
