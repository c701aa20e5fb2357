// Automatic line drawing: choosing a pole type ("杆型") or a line type ("线型") on the
// quick-drawing panel swaps that group of the span template (AssemblyBuffer) for the
// library template of that name ("元素\1.杆型\<name>.mx" or "元素\2.线路\<name>.mx"), so
// the next spans are drawn with it. In shape mode the new group's drawing replaces the old
// one at the same place; with "keep shape" (KeepTemplateShape) only the material list and
// the model texts change.
#pragma once

#include "editing/editor_context.h"

#include <QString>

enum class SwapKind { Pole, Line, SecondLine };

struct SwapRequest {
    SwapKind kind = SwapKind::Pole;
    QString typeText;            // the combo's text: a template name, "/" as shown
    bool keepShape = false;      // KeepTemplateShape
    bool poleTypeEmpty = false;  // Combo15 is empty: the first line group is group 1
    bool dotted = false;         // Check4(5) (first line) or Check4(6) (second line)
};

// The template file the type names, inside its library folder; empty when the name could
// leave the folder or the file does not exist.
QString TypeFilePath(const QString& appDir, SwapKind kind, const QString& typeText);

// Swaps the group; lastApplied is the type applied last by this combo (a repeat does
// nothing). False when nothing changed (same type, no such file): the combo keeps its
// text and choosing the type again retries.
bool SwapSpanTemplateType(EditorContext& cx, ElementList& assembly, const QString& appDir, const SwapRequest& req, QString& lastApplied);

// The material list a keep-shape swap gives: the new list with the old main quantity (and
// its status letters). A list of fewer than five fields has no main quantity to keep: the
// new list comes whole.
QString MergedMaterialList(const QString& newList, const QString& oldList);

// Check4(5)/(6): the first line after template head `head` (2 or 3) of the span template
// drawn dotted, or solid again.
void SetLineGroupDotted(ElementList& assembly, int head, bool dotted);
