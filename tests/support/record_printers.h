// Readable failure output for the drawing's values in GoogleTest; one definition for every
// fixture, as the fixtures meet in one test program.
#pragma once

#include "common/element_record.h"

#include <ostream>

inline void PrintTo(const WorldPoint& p, std::ostream* os) { *os << "(" << p.X << ", " << p.Y << ")"; }
inline void PrintTo(const BoxRect& b, std::ostream* os) {
    *os << "{" << b.Left << ", " << b.Top << ", " << b.Right << ", " << b.Bottom << "}";
}
inline void PrintTo(const ElementRecord& r, std::ostream* os) {
    *os << "{kind " << r.Kind << " role " << r.Role << " group " << r.GroupNo << "/" << r.SubGroupNo << " pen "
        << r.LineWidth << "/" << r.LineStyle << "/" << r.LineColor << " fill " << r.FillStyle << " text \""
        << r.Text.toStdString() << "\" box " << r.Box.Left << "," << r.Box.Top << "," << r.Box.Right << ","
        << r.Box.Bottom << " points";
    for (const WorldPoint& p : r.Points) *os << " (" << p.X << "," << p.Y << ")";
    *os << "}";
}
