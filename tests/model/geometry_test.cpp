// Invariant: the shared geometry gives the program's own results (its π approximations,
// half-to-even rounding, inverted empty boxes, tolerant and exact crossings, equal divisions)
// and stays sound on degenerate input: no infinities, no NaN turned into coordinates.
#include "model/geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>

// GoogleTest finds these printers by argument-dependent lookup on the point and box types, so they
// stand outside the unnamed namespace below. Without them a failed comparison would not show
// readable coordinates.
static void PrintTo(const WorldPoint& p, std::ostream* os) { *os << "(" << p.X << ", " << p.Y << ")"; }
static void PrintTo(const BoxRect& b, std::ostream* os) {
    *os << "{L " << b.Left << ", T " << b.Top << ", R " << b.Right << ", B " << b.Bottom << "}";
}

namespace {

// The inverted box lies at ten times the sheet extent, 122000 * 10 = 1220000, with Left above
// Right and Top below Bottom, so the first point or box added replaces all four edges. Top is the
// larger Y throughout these tests.
constexpr int kSheet = 122000;
const BoxRect kInverted{1220000, -1220000, -1220000, 1220000};

// Slot 0 of Points is not counted by PointCount(), so a record built from four points reports
// three. Many cases pass {} there because the kind under test starts reading at index 1.
ElementRecord record(int kind, std::vector<WorldPoint> pts) {
    ElementRecord e;
    e.Kind = std::int16_t(kind);
    e.Points = std::move(pts);
    return e;
}

// Circle or arc about (cx, cy): point 0 = centre, points 1 and 2 = corners of the full circle's box.
ElementRecord arc(WorldPoint c, int r, WorldPoint start, WorldPoint end) {
    // Point 3 is the start and point 4 the end. The arc runs counter-clockwise from start to end,
    // so swapping them describes the rest of the circle and not the same arc backwards.
    return record(ElementKind::Arc, {c, {c.X - r, c.Y - r}, {c.X + r, c.Y + r}, start, end});
}

// A circle of radius 1000 about the origin as a closed chain of four cubic segments.
ElementRecord bezierCircle(int kind) {
    // Slot 0 is a filler. The 13 points after it make four segments of four points, each segment
    // starting at the last point of the one before, and 552 is the usual handle length (about
    // 0.5523 of the radius) for a cubic quarter circle.
    return record(kind, {{}, {1000, 0}, {1000, 552}, {552, 1000}, {0, 1000}, {-552, 1000}, {-1000, 552},
                         {-1000, 0}, {-1000, -552}, {-552, -1000}, {0, -1000}, {552, -1000},
                         {1000, -552}, {1000, 0}});
}

// Ties go to the even neighbour, so 2.5 gives 2 but 3.5 gives 4. Values outside 32 bits stop at
// the nearest limit and NaN becomes 0, because a plain cast of such doubles to an integer is
// undefined in C++.
TEST(RoundToLong, HalfToEvenClampedAndNanSafe) {
    EXPECT_EQ(roundToLong(2.5), 2);
    EXPECT_EQ(roundToLong(3.5), 4);
    EXPECT_EQ(roundToLong(-2.5), -2);
    EXPECT_EQ(roundToLong(1e12), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(roundToLong(-1e12), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(roundToLong(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(roundToLong(std::numeric_limits<double>::infinity()), std::numeric_limits<std::int32_t>::max());
}

struct AngleCase {
    WorldPoint b;
    double angle;
};

// Angles run counter-clockwise from east in the range 0 up to a full turn, and two equal points
// give 0. For example (-10, 5) has the same slope as (10, 5), so its angle is kPi - t, and (10,
// -5) becomes kTwoPi - t, not a negative angle.
TEST(DirectionAngle, EveryQuadrantAndAxisUsesTheProgramsPi) {
    const double t = std::atan(0.5);   // |dy| / |dx| for the diagonal cases below
    const AngleCase cases[] = {
        {{0, 0}, 0},           {{5, 0}, 0},          {{10, 5}, t},          {{0, 5}, kHalfPi},
        {{-10, 5}, kPi - t},   {{-5, 0}, kPi},       {{-10, -5}, t + kPi},  {{0, -5}, kThreeHalfPi},
        {{10, -5}, kTwoPi - t}, {{5, -5}, kTwoPi - std::atan(1.0)},
    };
    for (const AngleCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.b));
        EXPECT_DOUBLE_EQ(DirectionAngle({0, 0}, c.b), c.angle);
    }
    // These compare exactly, so replacing the ten-decimal constants with a full-precision π would
    // fail here. The last one also shows that the direction is taken relative to the first point,
    // not to the origin.
    EXPECT_EQ(DirectionAngle({0, 0}, {-5, 0}), 3.1415926535);
    EXPECT_EQ(DirectionAngle({0, 0}, {0, -5}), 4.71238898025);
    EXPECT_EQ(DirectionAngle({100, 100}, {100, 300}), 1.57079632675);
}

TEST(PointHelpers, MidPointRoundsTiesToEvenAndRadiusHalvesTheWidth) {
    EXPECT_EQ(MidPoint({1, 1}, {2, 2}), (WorldPoint{2, 2}));   // 1.5 -> 2
    EXPECT_EQ(MidPoint({2, 2}, {3, 3}), (WorldPoint{2, 2}));   // 2.5 -> 2
    EXPECT_EQ(MidPoint({-3, 10}, {-2, -10}), (WorldPoint{-2, 0}));   // -2.5 -> -2
    // The sum of the two limits is -1, so each coordinate is -0.5 before rounding and ends at the
    // even value 0.
    EXPECT_EQ(MidPoint({INT32_MIN, INT32_MAX}, {INT32_MAX, INT32_MIN}), (WorldPoint{0, 0}));
    // Only the X difference counts: 2000 / 2 = 1000, whatever the heights are. The next case gives
    // the corners right to left and still yields a positive radius.
    EXPECT_EQ(RadiusFromCorners({4000, 4000}, {6000, 9999}), 1000);
    EXPECT_EQ(RadiusFromCorners({6005, 0}, {4000, 0}), 1002);   // 1002.5 -> 1002
    EXPECT_DOUBLE_EQ(PointDistance({0, 0}, {3, -4}), 5.0);
    // The X difference is 4294967295, which does not fit in 32 bits, so the subtraction has to be
    // done in a wider type.
    EXPECT_DOUBLE_EQ(PointDistance({INT32_MIN, 0}, {INT32_MAX, 0}), 4294967295.0);
}

// Each far point is the opposite end plus or minus a thousand times the segment. From (0, 0) to
// (10, 0) that gives 0 + 10000 beyond b, but 10 - 10000 = -9990 beyond a.
TEST(ExtendSegment, FarPointsLieAThousandLengthsBeyondEachEnd) {
    const SegmentExtension e = ExtendSegment({0, 0}, {10, 0});
    EXPECT_EQ(e.angle, 0);
    EXPECT_EQ(e.length, 10);
    EXPECT_EQ(e.farBeyondB, (WorldPoint{10000, 0}));    // measured from a
    EXPECT_EQ(e.farBeyondA, (WorldPoint{-9990, 0}));    // measured from b
    const SegmentExtension up = ExtendSegment({100, 100}, {100, 130});
    EXPECT_EQ(up.farBeyondB, (WorldPoint{100, 30100}));
    EXPECT_EQ(up.farBeyondA, (WorldPoint{100, -29870}));
    // With zero length there is no direction to extend, so both far points stay on the point
    // itself and no division by the length may leak into the result.
    const SegmentExtension none = ExtendSegment({7, 7}, {7, 7});
    EXPECT_EQ(none.farBeyondB, (WorldPoint{7, 7}));
    EXPECT_EQ(none.farBeyondA, (WorldPoint{7, 7}));
}

// The range is inclusive at both ends and a positive angle turns counter-clockwise. Point 1 lies
// 10 east of the centre (100, 10), so a quarter turn puts it 10 north at (100, 20), while points 0
// and 3 stay.
TEST(RotatePoints, TurnsOnlyTheRequestedRangeAboutTheCentre) {
    ElementRecord e = record(ElementKind::Line, {{1, 1}, {110, 10}, {100, 20}, {130, 10}});
    RotatePoints(e, {100, 10}, 1, 2, kHalfPi);
    EXPECT_EQ(e.Points[0], (WorldPoint{1, 1}));
    EXPECT_EQ(e.Points[1], (WorldPoint{100, 20}));
    EXPECT_EQ(e.Points[2], (WorldPoint{90, 10}));
    EXPECT_EQ(e.Points[3], (WorldPoint{130, 10}));
    // The record must not grow to reach index 99 either, which the point count below confirms.
    RotatePoints(e, {0, 0}, -5, 99, kPi);   // indexes outside the record are skipped
    EXPECT_EQ(e.Points[3], (WorldPoint{-130, -10}));
    EXPECT_EQ(e.PointCount(), 3);
}

// A range whose start is past its end and an empty point list both leave the box inverted, which
// is how a caller can tell that nothing was added. An end index beyond the list is cut to what
// exists.
TEST(Boxes, AccumulatorStartsInvertedAndGrowsByEachBox) {
    EXPECT_EQ(InvertedBox(kSheet), kInverted);
    EXPECT_EQ(PointsBox({{1, 2}, {3, 4}}, 1, 0, kSheet), kInverted);
    EXPECT_EQ(PointsBox({}, 0, 5, kSheet), kInverted);
    const std::vector<WorldPoint> pts{{999, 999}, {10, -5}, {-20, 40}, {30, 0}};
    // Point 0 at (999, 999) lies outside the range 1 to 3. Had it been read, both Top and Right
    // would be 999.
    EXPECT_EQ(PointsBox(pts, 1, 3, kSheet), (BoxRect{-20, 40, 30, -5}));
    EXPECT_EQ(PointsBox(pts, 1, 99, kSheet), (BoxRect{-20, 40, 30, -5}));
    BoxRect acc = InvertedBox(kSheet);
    GrowBox(acc, BoxRect{0, 10, 10, 0});
    // The arguments are left, top, right, bottom. Left and Bottom take the smaller value and Top
    // and Right the larger, so this box moves only Left to -5 and Bottom to -1.
    GrowBox(acc, -5, 3, 4, -1);
    EXPECT_EQ(acc, (BoxRect{-5, 10, 10, -1}));
}

struct ElementBoxCase {
    const char* name;
    ElementRecord element;
    BoxRect box;
};

TEST(ComputeElementBox, FollowsEachKindsPointLayout) {
    // For a fill, the Y of point 0 is the index of the first point that counts. Here it is 3, so
    // (5000, 5000) and (7000, 7000) are skipped and the box covers points 3 to 5.
    ElementRecord fill = record(ElementKind::Fill, {{0, 3}, {5000, 5000}, {7000, 7000}, {0, 0},
                                                    {100, 50}, {-40, 10}});
    // Only points 1 to 4 bound a text, so the far point at index 5 must not widen the box.
    ElementRecord text = record(ElementKind::Text, {{}, {0, 100}, {500, 100}, {500, 0}, {0, 0},
                                                    {9000, 9000}, {0, 0}});
    ElementRecord rect = record(ElementKind::Rectangle, {{}, {0, 0}, {10, 10}});
    // The stored box deliberately differs from what the points would give ({0, 10, 10, 0}), so a
    // recomputation would show. The same holds for the template head below.
    rect.Box = {1, 2, 3, 4};
    ElementRecord head = record(ElementKind::TemplateHead, {{}, {0, 0}, {10, 10}});
    head.Box = {5, 6, 7, 8};
    // The curve's Top is 750 and not 1000 because the box follows the drawn curve, which at its
    // middle reaches three quarters of the control points' height. The right half arc starts at
    // 270 degrees and ends at 90, so its sweep has to pass through 0 to find the extreme at X =
    // 1000.
    const ElementBoxCase cases[] = {
        {"line", record(ElementKind::Line, {{9999, 9999}, {0, 0}, {100, -50}, {-30, 20}}), {-30, 20, 100, -50}},
        {"circle", record(ElementKind::Circle, {{50, 50}, {0, 0}, {100, 100}}), {0, 100, 100, 0}},
        {"box", record(ElementKind::Box, {{}, {0, 0}, {10, 0}, {10, 10}, {0, 0}}), {0, 10, 10, 0}},
        {"fill from point 0.Y", fill, {-40, 50, 100, 0}},
        {"text block corners only", text, {0, 100, 500, 0}},
        {"quarter arc", arc({0, 0}, 1000, {1000, 0}, {0, 1000}), {0, 1000, 1000, 0}},
        {"left half arc", arc({0, 0}, 1000, {0, 1000}, {0, -1000}), {-1000, 1000, 0, -1000}},
        {"right half arc across 0", arc({0, 0}, 1000, {0, -1000}, {0, 1000}), {0, 1000, 1000, -1000}},
        {"ellipse", bezierCircle(ElementKind::Ellipse), {-1000, 1000, 1000, -1000}},
        {"curve", record(ElementKind::Curve, {{}, {0, 0}, {0, 1000}, {1000, 1000}, {1000, 0}}), {0, 750, 1000, 0}},
        {"curve without a segment", record(ElementKind::Curve, {{}, {0, 0}, {5, 5}}), kInverted},
        {"rectangle unchanged", rect, {1, 2, 3, 4}},
        {"head unchanged", head, {5, 6, 7, 8}},
    };
    for (const ElementBoxCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ComputeElementBox(c.element, kSheet), c.box);
    }
}

// The arc box takes division slots 2..50 of 52, so an extreme reached only by the last two
// inner points is left out; saved drawings carry boxes computed this way.
TEST(ComputeElementBox, ArcBoxLeavesOutTheLastTwoInnerPoints) {
    // The arc ends just past 90 degrees, so that 49/50 of its sweep lands on the top of the
    // circle. Slots 1 to 3 hold centre, start and end, and inner point k sits in slot k + 3, so
    // inner points 48 and 49 are in slots 51 and 52. Top therefore comes from the end point,
    // 99948.
    const ElementRecord e = arc({0, 0}, 100000, {100000, 0}, {-3211, 99948});
    EXPECT_EQ(ComputeElementBox(e, kSheet), (BoxRect{-3211, 99948, 100000, 0}));
    const DivisionResult d = DivideElement(e, 50);
    EXPECT_EQ(d.DivisionPoints[52].Y, 100000);   // inner point 49 reaches the top, outside the box
}

// Lists count from 1. The head's LineStyle is its member count plus one, so 3 makes records 2 and
// 3 its members. Record 4 has a much larger box, so reading one record too far changes every edge
// of the union.
ElementList pageWithGroup() {
    ElementList page;
    ElementRecord head = record(ElementKind::BlockHead, {});
    head.LineStyle = 3;
    page.append(head);
    ElementRecord a = record(ElementKind::Line, {});
    a.Box = {0, 10, 20, 0};
    ElementRecord b = record(ElementKind::Line, {});
    b.Box = {-5, 3, 4, -8};
    page.append(a);
    page.append(b);
    ElementRecord outside = record(ElementKind::Line, {});
    outside.Box = {-900, 900, 900, -900};
    page.append(outside);
    return page;
}

TEST(CompositeMembersBox, IsTheUnionOfTheHeadsMembersOnlyAndStoresNothing) {
    ElementList page = pageWithGroup();
    page[1].Box = {};
    EXPECT_EQ(CompositeMembersBox(page, 1, kSheet), (BoxRect{-5, 10, 20, -8}));
    EXPECT_EQ(page[1].Box, BoxRect{}) << "the members' box alone stores nothing";

    page[1].LineStyle = 1;   // no members
    EXPECT_EQ(CompositeMembersBox(page, 1, kSheet), kInverted);

    // The count is cut at the last record, so the union now takes in record 4, whose box covers
    // the others. A head index past the page, as in the last check, gives the inverted box.
    page[1].LineStyle = 50;  // members past the page end are not read
    EXPECT_EQ(CompositeMembersBox(page, 1, kSheet), (BoxRect{-900, 900, 900, -900}));
    EXPECT_EQ(CompositeMembersBox(page, 7, kSheet), kInverted);
}

// Hands each head to the page at its index, as a command's kept records take it.
HeadWriteBack into(ElementList& page) {
    // The callback keeps a reference to the page, so the page must outlive it. The head itself is
    // copied.
    return [&page](int at, const ElementRecord& head) { page[at] = head; };
}

TEST(UpdateCompositeBoxes, WritesHeadsBackOnlyWhenAskedAndOnTheCurrentPage) {
    const ElementList source = pageWithGroup();
    // Entry 0 is a filler because list records count from 1. The head, list record 1, belongs at
    // page index 4, a different place on purpose, so a write that used the list index would be
    // caught.
    const std::vector<int> pageIndexes{0, 4, 2, 3, 1};   // list record i sits at page index [i]
    ElementList list = source;
    ElementList page = source;
    page[4].Box = {};

    // The list's own head is updated in any case; the flag controls only the write to the page.
    // The returned box is that of the head handled, which is also what the list now stores.
    BoxRect last = UpdateCompositeBoxes(list, 1, 4, pageIndexes, into(page), false, kSheet);
    EXPECT_EQ(last, (BoxRect{-5, 10, 20, -8}));
    EXPECT_EQ(list[1].Box, last);
    EXPECT_EQ(page[4].Box, BoxRect{});   // selection on another page: no write-back

    // An empty callback is accepted even when writing back is asked for, and the page then stays
    // as it was.
    last = UpdateCompositeBoxes(list, 1, 4, pageIndexes, nullptr, true, kSheet);
    EXPECT_EQ(page[4].Box, BoxRect{});

    UpdateCompositeBoxes(list, 1, 4, pageIndexes, into(page), true, kSheet);
    EXPECT_EQ(page[4], list[1]);
    EXPECT_EQ(page[1], source[1]);   // only heads are copied

    // Starting at record 2 leaves no head in the range, so there is no box to return but the
    // inverted one.
    EXPECT_EQ(UpdateCompositeBoxes(list, 2, 4, pageIndexes, into(page), true, kSheet), kInverted);
}

TEST(UpdateCompositeBoxes, LinksAndDeletedRecordsAreNotHeads) {
    // The same group is used with only the first record's kind changed, so the kind alone decides.
    // The three in LineStyle would otherwise be read as two members and give the record a new box.
    for (std::int16_t kind : {std::int16_t(ElementKind::DrawingNumberLink), std::int16_t(ElementKind::Deleted)}) {
        ElementList list = pageWithGroup();
        list[1].Kind = kind;
        list[1].LineStyle = 3;   // style bits of a link, not a member count
        const BoxRect before = list[1].Box;
        ElementList page = list;
        EXPECT_EQ(UpdateCompositeBoxes(list, 1, 1, {0, 1}, into(page), true, kSheet), kInverted);
        EXPECT_EQ(list[1].Box, before) << kind;
    }
}

// The eight numbers are x and y of the first segment's two ends, then of the second's. An empty
// hit means no crossing is reported.
struct CrossingCase {
    const char* name;
    std::int32_t c[8];
    std::optional<WorldPoint> hit;
};

// The limit is inclusive, so 5 units beyond an end is a hit and 6 is not, and the crossing is
// returned where the extended lines meet, without pulling it back to the end. A zero coordinate is
// accepted; only negative ones are rejected.
TEST(FindSegmentCrossing, ToleratesFiveUnitsAndRejectsNegativeCoordinates) {
    // In the nearly vertical case X comes to about 1000.5 and rounds to 1001. On that steep
    // segment the rounded X would mean Y = 1000, far from the true 500, so Y is taken from the
    // flatter second segment.
    const CrossingCase cases[] = {
        {"plain cross", {0, 0, 200, 200, 0, 200, 200, 0}, WorldPoint{100, 100}},
        {"3 beyond the first segment's end", {100, 100, 200, 100, 203, 50, 203, 150}, WorldPoint{203, 100}},
        {"5 beyond", {100, 100, 200, 100, 205, 50, 205, 150}, WorldPoint{205, 100}},
        {"6 beyond", {100, 100, 200, 100, 206, 50, 206, 150}, std::nullopt},
        {"3 short of the second segment in y", {100, 100, 300, 100, 200, 103, 200, 300}, WorldPoint{200, 100}},
        {"6 short in y", {100, 100, 300, 100, 200, 106, 200, 300}, std::nullopt},
        {"parallel", {0, 0, 100, 0, 0, 10, 100, 10}, std::nullopt},
        {"crossing left of the origin", {-100, 0, -100, 200, -200, 100, 0, 100}, std::nullopt},
        {"crossing below the origin", {0, -100, 200, -100, 100, -200, 100, 0}, std::nullopt},
        {"negative ends, crossing at the origin", {-100, -100, 100, 100, -100, 100, 100, -100}, WorldPoint{0, 0}},
        {"first nearly vertical: y from the second", {1000, 0, 1001, 1000, 0, 0, 2000, 1000}, WorldPoint{1001, 500}},
        {"first nearly vertical, second vertical", {1000, 0, 1001, 1000, 1001, 0, 1001, 1000}, std::nullopt},
    };
    for (const CrossingCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto hit = FindSegmentCrossing(c.c[0], c.c[1], c.c[2], c.c[3], c.c[4], c.c[5], c.c[6], c.c[7]);
        EXPECT_EQ(hit, c.hit);
    }
}

struct IntersectCase {
    const char* name;
    WorldPoint p1, p2, p3, p4;
    int code;
    WorldPoint point;
};

// Unlike FindSegmentCrossing, this has no tolerance: a gap of one unit gives None, while an end
// lying on the other segment counts as a crossing. In the far case the products of differences
// reach 4e9 * 4e9 = 1.6e19, which is more than a signed 64-bit integer holds.
TEST(IntersectSegments, CodesForCrossingTouchingCollinearAndParallel) {
    const IntersectCase cases[] = {
        {"touching counts", {0, 0}, {10, 0}, {5, 0}, {5, 10}, IntersectionCode::Crossing, {5, 0}},
        {"disjoint collinear", {0, 0}, {10, 0}, {20, 0}, {30, 0}, IntersectionCode::Collinear, {}},
        {"cross", {0, 0}, {10, 10}, {0, 10}, {10, 0}, IntersectionCode::Crossing, {5, 5}},
        {"rounds half to even", {0, 0}, {5, 5}, {0, 5}, {5, 0}, IntersectionCode::Crossing, {2, 2}},
        {"apart", {0, 0}, {10, 0}, {5, 1}, {5, 10}, IntersectionCode::None, {}},
        {"parallel", {0, 0}, {10, 0}, {0, 5}, {10, 5}, IntersectionCode::None, {}},
        {"far coordinates", {-2000000000, 0}, {2000000000, 0}, {7, -2000000000}, {7, 2000000000},
         IntersectionCode::Crossing, {7, 0}},
    };
    for (const IntersectCase& c : cases) {
        SCOPED_TRACE(c.name);
        const SegmentIntersection r = IntersectSegments(c.p1, c.p2, c.p3, c.p4);
        EXPECT_EQ(r.code, c.code);
        // The point has a meaning only with the Crossing code, so it is not compared for the
        // others.
        if (c.code == IntersectionCode::Crossing) {
            EXPECT_EQ(r.point, c.point);
        }
    }
}

// A side of 1 shifts each line to the left of its direction. The eastward line rises to Y = 100
// and the northward one moves to X = 900, so they meet at (900, 100). The far points are those
// ExtendSegment would give for the two shifted lines.
TEST(OffsetCorner, CornerOfTwoShiftedLines) {
    const OffsetCornerResult r = OffsetCorner({0, 0}, {1000, 0}, {1000, 0}, {1000, 1000}, 1, 1, 100);
    EXPECT_EQ(r.shiftedP2, (WorldPoint{1000, 100}));
    EXPECT_EQ(r.corner, (WorldPoint{900, 100}));
    EXPECT_EQ(r.farPoints[0], (WorldPoint{1000000, 100}));
    EXPECT_EQ(r.farPoints[1], (WorldPoint{-999000, 100}));
    EXPECT_EQ(r.farPoints[2], (WorldPoint{900, 1000000}));
    EXPECT_EQ(r.farPoints[3], (WorldPoint{900, -999000}));

    // The factor 0.5 halves the distance to 50 and the side -1 shifts to the right, which gives Y
    // = -50 and X = 1050.
    const OffsetCornerResult right = OffsetCorner({0, 0}, {1000, 0}, {1000, 0}, {1000, 1000}, 0.5, -1, 100);
    EXPECT_EQ(right.corner, (WorldPoint{1050, -50}));

    // Lines in the same or opposite direction have no single meeting point. Going straight on
    // gives the shifted start of the first line, and doubling back gives its shifted end, so
    // neither case divides by zero.
    const OffsetCornerResult straight = OffsetCorner({0, 0}, {1000, 0}, {1000, 0}, {2000, 0}, 1, 1, 100);
    EXPECT_EQ(straight.corner, (WorldPoint{0, 100}));   // the shifted p1

    const OffsetCornerResult back = OffsetCorner({0, 0}, {1000, 0}, {1000, 0}, {0, 0}, 1, 1, 100);
    EXPECT_EQ(back.corner, back.shiftedP2);
}

TEST(FlattenBezier, AppendsNPlusOnePointsPerSegment) {
    const ElementRecord arch = record(ElementKind::Curve, {{}, {0, 0}, {0, 1000}, {1000, 1000}, {1000, 0}});
    // The point already in the vector shows that results are appended, not written over. With two
    // steps the middle point is at t = 0.5, where Y = (3 * 1000 + 3 * 1000) / 8 = 750.
    std::vector<WorldPoint> out{{-1, -1}};
    FlattenBezier(arch, out, 2);
    EXPECT_EQ(out, (std::vector<WorldPoint>{{-1, -1}, {0, 0}, {500, 750}, {1000, 0}}));

    const ElementRecord twoSegments = record(ElementKind::Curve, {{}, {0, 0}, {1000, 0}, {2000, 0}, {3000, 0},
                                                                  {3000, 1000}, {3000, 2000}, {3000, 3000}});
    out.clear();
    // The join (3000, 0) appears twice, as the end of one segment and the start of the next, so
    // two segments with three steps give 8 points, not 7.
    FlattenBezier(twoSegments, out, 3);
    EXPECT_EQ(out, (std::vector<WorldPoint>{{0, 0}, {1000, 0}, {2000, 0}, {3000, 0},
                                            {3000, 0}, {3000, 1000}, {3000, 2000}, {3000, 3000}}));

    // No steps, negative steps and a curve with fewer than four points after slot 0 all append
    // nothing.
    out.clear();
    FlattenBezier(twoSegments, out, 0);
    FlattenBezier(twoSegments, out, -4);
    FlattenBezier(record(ElementKind::Curve, {{}, {0, 0}, {1, 1}, {2, 2}}), out, 10);
    EXPECT_TRUE(out.empty());
}

// Slot 0 carries no result. The vector holds DivisionCount + 1 entries even for a count of 0, so
// stepping past the first is valid.
std::vector<WorldPoint> divisionSlots(const DivisionResult& d) {
    return {d.DivisionPoints.begin() + 1, d.DivisionPoints.end()};
}

// The centre takes slot 1, so a division into 4 gives 5 slots, with the points on the circle
// starting at slot 2.
TEST(DivideElement, CircleStartsDueEastCounterClockwise) {
    const ElementRecord c = record(ElementKind::Circle, {{5000, 5000}, {4000, 4000}, {6000, 6000}});
    const DivisionResult d = DivideElement(c, 4);
    EXPECT_EQ(d.DivisionCount, 5);
    EXPECT_EQ(divisionSlots(d), (std::vector<WorldPoint>{{5000, 5000}, {6000, 5000}, {5000, 6000}, {4000, 5000},
                                                 {5000, 4000}}));
}

// An arc has n + 2 slots: centre, both ends and n - 1 inner points. Work4 and Work5 receive the
// start and end angles.
TEST(DivideElement, ArcKeepsCentreStartEndThenInnerPointsAndItsAngles) {
    const DivisionResult quarter = DivideElement(arc({0, 0}, 1000, {1000, 0}, {0, 1000}), 2);
    EXPECT_EQ(quarter.DivisionCount, 4);
    EXPECT_EQ(divisionSlots(quarter), (std::vector<WorldPoint>{{0, 0}, {1000, 0}, {0, 1000}, {707, 707}}));
    EXPECT_EQ(quarter.Work4, 0);
    EXPECT_EQ(quarter.Work5, kHalfPi);

    // From 90 degrees round to 0 is a sweep of 270, so three steps are 90 each and the inner
    // points fall at 180 and 270. Work5 still holds 0, without the full turn added for the sweep.
    const DivisionResult wrap = DivideElement(arc({0, 0}, 1000, {0, 1000}, {1000, 0}), 3);
    EXPECT_EQ(wrap.DivisionCount, 5);
    EXPECT_EQ(divisionSlots(wrap), (std::vector<WorldPoint>{{0, 0}, {0, 1000}, {1000, 0}, {-1000, 0}, {0, -1000}}));
    EXPECT_EQ(wrap.Work4, kHalfPi);
    EXPECT_EQ(wrap.Work5, 0);

    // Equal start and end mean a whole turn, not an empty arc.
    const DivisionResult full = DivideElement(arc({0, 0}, 1000, {1000, 0}, {1000, 0}), 4);
    EXPECT_EQ(divisionSlots(full), (std::vector<WorldPoint>{{0, 0}, {1000, 0}, {1000, 0}, {0, 1000}, {-1000, 0},
                                                    {0, -1000}}));
}

// The bent line is 600 + 400 = 1000 long, so the step is 250. The third point, at 750, is 150 up
// the second segment, and the fourth is the line's end.
TEST(DivideElement, PolylinePointsFillSlotsAndTheLastSlotIsTheStart) {
    const ElementRecord bent = record(ElementKind::Line, {{}, {0, 0}, {600, 0}, {600, 400}});
    const DivisionResult d = DivideElement(bent, 4);
    EXPECT_EQ(d.DivisionCount, 5);
    EXPECT_EQ(divisionSlots(d), (std::vector<WorldPoint>{{250, 0}, {500, 0}, {600, 150}, {600, 400}, {0, 0}}));

    // A segment shorter than the step holds no point; its length carries on to the next one.
    const ElementRecord zigzag = record(ElementKind::Box, {{}, {0, 0}, {300, 0}, {300, 100}, {0, 100}});
    EXPECT_EQ(divisionSlots(DivideElement(zigzag, 2)), (std::vector<WorldPoint>{{300, 50}, {0, 100}, {0, 0}}));
}

// Slot 1 is the curve's start and slot n + 1 its end, both exact on the straight curve. The points
// between are placed by measured length, so they are only held to a few units.
TEST(DivideElement, BezierSlotsFollowArcLengthAndEndAtTheLastPoint) {
    const ElementRecord straight = record(ElementKind::Curve, {{}, {0, 0}, {1000, 0}, {2000, 0}, {3000, 0}});
    const DivisionResult d = DivideElement(straight, 3);
    ASSERT_EQ(d.DivisionCount, 4);
    EXPECT_EQ(d.DivisionPoints[1], (WorldPoint{0, 0}));
    EXPECT_NEAR(d.DivisionPoints[2].X, 1000, 5);
    EXPECT_NEAR(d.DivisionPoints[3].X, 2000, 5);
    EXPECT_EQ(d.DivisionPoints[2].Y, 0);
    EXPECT_EQ(d.DivisionPoints[4], (WorldPoint{3000, 0}));

    const DivisionResult e = DivideElement(bezierCircle(ElementKind::Ellipse), 4);
    // Checked with ASSERT because the loop below indexes five slots and would read past a shorter
    // result.
    ASSERT_EQ(e.DivisionCount, 5);
    const WorldPoint expected[] = {{1000, 0}, {0, 1000}, {-1000, 0}, {0, -1000}, {1000, 0}};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_NEAR(e.DivisionPoints[std::size_t(i) + 1].X, expected[i].X, 10);
        EXPECT_NEAR(e.DivisionPoints[std::size_t(i) + 1].Y, expected[i].Y, 10);
    }
}

struct DegenerateCase {
    const char* name;
    ElementRecord element;
    int n, count;
    WorldPoint every;   // every slot holds this point when count > 0
};

// A count of 0 means there is nothing to divide: no positive n, no usable points, or a kind
// without a path. A shape that has a start but no usable length still gives n + 1 slots, all at
// that start, so callers get the usual number of points.
TEST(DivideElement, DegenerateInputGivesNoSlotsOrAllAtTheStart) {
    const DegenerateCase cases[] = {
        {"n = 0", record(ElementKind::Line, {{}, {0, 0}, {100, 0}}), 0, 0, {}},
        {"n < 0", record(ElementKind::Circle, {{}, {0, 0}, {100, 100}}), -3, 0, {}},
        {"zero-length line", record(ElementKind::Line, {{}, {70, 80}, {70, 80}}), 4, 5, {70, 80}},
        {"one-point line", record(ElementKind::Line, {{}, {70, 80}}), 3, 4, {70, 80}},
        {"line without points", record(ElementKind::Line, {{}}), 3, 0, {}},
        {"zero-length box", record(ElementKind::Box, {{}, {5, 5}, {5, 5}, {5, 5}}), 2, 3, {5, 5}},
        {"tiny curve", record(ElementKind::Curve, {{}, {9, 9}, {9, 10}, {10, 10}, {10, 9}}), 50, 51, {9, 9}},
        {"curve without a segment", record(ElementKind::Curve, {{}, {9, 9}}), 5, 6, {9, 9}},
        {"zero circle", record(ElementKind::Circle, {{3, 3}, {3, 3}, {3, 3}}), 6, 7, {3, 3}},
        {"arc missing its ends", record(ElementKind::Arc, {{}, {0, 0}, {10, 10}}), 5, 0, {}},
        {"text", record(ElementKind::Text, {{}, {0, 0}, {10, 10}}), 5, 0, {}},
    };
    for (const DegenerateCase& c : cases) {
        SCOPED_TRACE(c.name);
        const DivisionResult d = DivideElement(c.element, c.n);
        EXPECT_EQ(d.DivisionCount, c.count);
        // The loop relies on this size, so a mismatch ends the test before any slot is read.
        ASSERT_EQ(d.DivisionPoints.size(), std::size_t(d.DivisionCount) + 1);
        for (int i = 1; i <= d.DivisionCount; ++i) EXPECT_EQ(d.DivisionPoints[std::size_t(i)], c.every);
    }
}

}  // namespace
