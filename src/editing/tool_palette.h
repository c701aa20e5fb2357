// The tool palette srb1 and the sub-tool buttons SRB3: choosing either ends the running
// command, dresses the sub-tool buttons and the coordinate panel, and runs the set-up of
// the chosen sub-tool (bbz_0 .. bbz_11). Set-ups that cannot run fall back to sub-tool 0.
#pragma once

#include "editing/editor_context.h"

#include <QStringList>

void SRb1_Click(EditorContext& cx, int Index);
void SRb3_Click(EditorContext& cx, int Index);
// Selecting a sub-tool button from code: runs SRb3_Click unless the button is already chosen.
void SelectSubToolButton(EditorContext& cx, int Index);
void qingchu_pingmu(EditorContext& cx);

void bbz_0(EditorContext& cx);
void bbz_1(EditorContext& cx);
void bbz_2(EditorContext& cx);
void bbz_3(EditorContext& cx);
void bbz_4(EditorContext& cx);
void bbz_5(EditorContext& cx);
void bbz_7(EditorContext& cx);
void bbz_8(EditorContext& cx);
void bbz_10(EditorContext& cx);
void bbz_11(EditorContext& cx);

// The set-ups whose tools belong to parts of the editor that are not built yet: they run
// their panel and parameter steps, and the canvas does nothing with them until their tool
// group's handlers are installed. "group.sub-tool" entries.
QStringList InertSetUps();
