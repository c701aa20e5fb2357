// Copy and paste through the clipboard file "dell/memo.dbf": the selection is written out
// and emptied; a paste appends the copy centred on the cursor as one new group, framed.
#pragma once

#include "editing/editor_context.h"

void CopySelectionToClipboard(EditorContext& cx);
void PasteFromClipboard(EditorContext& cx);
