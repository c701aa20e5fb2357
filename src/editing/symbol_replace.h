// The exchange of placed point symbols for the symbol in the copy buffer: the library
// panel's "全替" and the edit group's replace of one picked symbol both run it.
#pragma once

#include "editing/editor_context.h"

// ReplaceSymbols: every point-symbol group whose head lies from first to last becomes a copy
// of PlaceBuffer centred where it was (by the middle of head points 1 and 2); last is
// lowered as groups go. The new groups are appended at the end of the page. Returns how
// many symbols were replaced.
int ReplaceSymbols(EditorContext& cx, int& first, int& last);
