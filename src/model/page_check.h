// The error check of a page (the side button "检查修改错误"): removes duplicate records and
// duplicate groups left by repeated pastes or placements, drops records marked broken, and
// recomputes every box. Opening a drawing with a cut-off last page runs it on that page.
#pragma once

#include "model/document.h"

struct PageCheckResult {
    int removed = 0;   // records taken off the page
};

// Two records are duplicates when they are ordinary records (kind below 10) of the same kind
// and point count whose points 1..PointCount all lie less than 30 world units apart in x and
// in y, or group heads of the same kind and point count whose boxes differ by less than 30
// in every coordinate; the later one goes (a group with all its members). Members of groups
// are never compared. The caller empties its selection and repaints.
PageCheckResult PageErrorCheck(DocumentState& doc);
