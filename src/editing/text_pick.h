// Picks of a text where texts overlap: at a small scale a pole's type label runs over the
// span length beside it, and a conductor's label over a pole's number. The pick looks at
// every text under the cursor and takes the one the user pointed at, or the one the command
// wants (a number).
#pragma once

#include "editing/editor_context.h"

#include <functional>

// Picks the text under the cursor, as PickAtCursor in CursorPickMode::Text does (a text
// inside a composite comes with its composite in PlaceBuffer, PickedInComposite and
// PickedCompositePosition). A text is a candidate when its box holds the cursor (between its
// letters too) or its pixels lie in the pick window; of the candidates the one whose box
// centre is nearest the cursor, measured in its own size, is taken; of equals, the one
// painted last (on top). wanted, when given, leaves out the texts it does not accept. False
// when no text was taken.
bool PickTextAtCursor(EditorContext& cx, const std::function<bool(const ElementRecord&)>& wanted = {});

// A text that is a number: a span or number label, or a text that is a decimal number as a
// whole (a pole number's "#" after it allowed). "10kV直线杆Z-15" is not one.
bool IsNumberText(const ElementRecord& r);
