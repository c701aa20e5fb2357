// What the window's own buttons do to the editor: the coordinate panel kept up or put away
// (Command3(0)), snapping to key points on or off (Command3(1)), the drawing-parameter panel
// (SCM3(2)), another page on the canvas (a page turn, the page check, a new or opened
// drawing), and the pick lists Picture3 shown, closed, or revealed by the pointer leaving
// the canvas over the vertical ruler (the next canvas move puts them away).
#pragma once

#include "editing/editor_context.h"

void CoordinatePanelPressed(EditorContext& cx, bool on);
void ParameterPanelPressed(EditorContext& cx);
void SnapModePressed(EditorContext& cx, bool on);
void PageReplaced(EditorContext& cx);
void ShowPickLists(EditorContext& cx, bool on);
void PickListsRevealed(EditorContext& cx);
