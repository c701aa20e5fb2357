// Resizing many texts at once (the text-size panel shzp(PanelId::Resize) of the curves group): every text
// whose height meets a condition ("<=", ">=", "<", "=", ">" and millimetres, Text7(0)) gets
// a new height (Text7(1), millimetres), scaled about the centre of its box. Template model
// labels keep their size; the boxes of the groups whose texts changed follow.
#pragma once

#include "editing/editor_context.h"

// Operator codes of the condition: 0 none (acts as "="), 1 "<=", 2 ">=", 3 "<", 4 "=", 5 ">".
int ResizeOperatorCode(const QString& condition);

// scope 0: every record of the current page; above 0: the selection. Repaints.
void BatchResizeTexts(EditorContext& cx, int scope, const QString& Text7_0, const QString& Text7_1);
// Resizes text to height when its height compares with value by op (world units).
// Returns whether it was resized.
bool ResizeTextIf(EditorContext& cx, ElementRecord& text, int op, int value, int height);
// Scales a text about centre to the new character height; its text is not measured again.
void ResizeText(ElementRecord& text, WorldPoint centre, int height, int SheetExtent);
