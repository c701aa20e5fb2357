// A new Text for one element of the current page. The template forms compute their changes
// as a list of these, so that the window applies them inside one edit step (undone as one)
// and tests see exactly what would change.
#pragma once

#include <QString>
#include <vector>

struct PageTextChange {
    int index = 0;   // page index
    QString text;    // the element's new Text
    bool operator==(const PageTextChange&) const = default;
};

using PageTextChanges = std::vector<PageTextChange>;
