// The undo's key to the current page's records as a whole (see WholePageKey in
// model/document.h): the steps and the delete backups put back what they kept. Every file
// that includes this is listed by a test.
#pragma once

#include "model/document.h"

struct UndoDoor {
    static constexpr WholePageKey key() { return WholePageKey{}; }
};
