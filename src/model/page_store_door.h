// The page store's key to the current page's records as a whole (see WholePageKey in
// document.h): loading, saving, opening, closing and mending a page, and documents of their
// own (a picture, a preview). Every file that includes this is listed by a test.
#pragma once

#include "model/document.h"

struct PageStoreDoor {
    static constexpr WholePageKey key() { return WholePageKey{}; }
};
