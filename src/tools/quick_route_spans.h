// One span of a quick-drawing route: the span template's records copied, fitted to the
// span's length, turned to its direction, marked with the construction status and
// appended to the current page as one group; the pen moves to the span's end.
#pragma once

#include "tools/quick_route.h"

// The program's own π, which the route's angles are turned with.
constexpr double kRoutePi = 3.1415926535;
// The TrackPoints slot that holds the end of the last span placed.
constexpr int kSpanEndSlot = 7;

struct SpanRequest {
    int mode = 0;            // 0 a span with its start pole, 2 without, 1 the pole alone
    bool first = false;      // the route's first entry (the angle text goes there)
    RouteEntry entry;
    double length = 0;       // world units, signed
    double angle = 0;        // radians
};

// Why the span template cannot be placed ("" when it can).
QString SpanTemplateRefusal(const ElementList& assembly);

// Places one span; the page, the span template, the pole counter and the pen change.
void PlaceSpan(EditorContext& cx, QuickDrawState& qs, const QuickRouteSettings& s, const RouteServices& sv,
               const SpanRequest& req);

// The span's records marked with the construction status (a text other than the three
// statuses marks nothing) and appended to the page as one new group.
void AppendMarkedSpan(EditorContext& cx, const QString& status, const RouteServices& sv, ElementList& span);

// The heights of the template's connecting lines (the Y of each one's point 0), in order.
std::vector<int> ConnectingLineHeights(const ElementList& assembly);
