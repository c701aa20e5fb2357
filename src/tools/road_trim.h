// Where a new road segment meets the roads already on the page, the edges are cut the way
// roads meet on a plan: at a through crossing all four edges are opened, at a T the
// ending road stops at the near edge of the other and that edge is opened, at a corner the
// edges end at their common corners, and an edge that only overshoots is pulled back.
//
// A road-edge pair is two neighbouring page records (i, i + 1), both lines with the text
// "道路", the same GroupNo and different SubGroupNo; points 1 and 2 are the ends, point 0
// equals point 1. Pieces a cut produces are appended as new pairs with GroupNo 2 above the
// page's last record; the remaining parts of the new road are tested again, by recursion,
// against the pairs after the one just handled.
#pragma once

#include "editing/editor_context.h"

class EditStep;

// Trims the pair at page index p (and p + 1) against the pairs starting at first..last.
// Changes of records that were on the page before the step opened are kept in it.
// A fault repaints the page and reports group, sub-tool and phase with ",弹起,".
void TrimRoadCrossings(EditStep& step, int p, int first, int last);

// True when page records i and i + 1 form a road-edge pair.
bool IsRoadPair(const ElementList& page, int count, int i);
