// The editor's panels on the main window: every field of EditorPanels has its control on
// Form1, and this file is the one place that links them. Changes are shown as they happen;
// what the user types into a box goes back into the panel state at once, so the editor
// always reads what the window shows.
#pragma once

#include "editing/editor_context.h"

class Form1;

// The panels as the window shows them (at the start, before the editor changed anything).
EditorPanels ReadPanels(Form1& window);
// Shows what changed since `shown`, which then holds what the window shows.
void ShowPanels(Form1& window, EditorContext& cx, EditorPanels& shown);
// Typing and ticking on the window go into cx.panels (and `shown`, which they already are).
void ConnectPanelEdits(Form1& window, EditorContext& cx, EditorPanels& shown);
