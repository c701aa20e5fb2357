// Invariant: moves, turns and scales change exactly the coordinate points of each record
// (texts keep their size values, circles keep an axis-parallel box, fills keep their
// leading values), a lone composite turns about its reference point, factors and angles
// are rounded as the editor promises, changed records reach the page only with write-back
// on the selection's own page, and a collapsed frame never divides by zero.
#include "editing/edit_undo.h"
#include "editing/editing_state.h"
#include "editing/selection.h"
#include "editing/transforms.h"
#include "editing_fixture.h"
#include "model/geometry.h"
#include "support/page_door.h"

#include <cmath>

namespace {

// Checks moves, turns, scales and stretches by their exact integer results. Tests of pure geometry
// pass a free ElementList with a null step and the index list {0}; tests of write-back copy page
// records with select, run the call inside an EditStep and then read the page again. Record lists,
// Boxes and page records count from 1, and a BoxRect reads left, top, right, bottom with y growing
// upwards. Factor and centre are passed as variables because the calls may change them.
struct TransformsTest : EditorFixture {
    TransformState ts;

    // All ten slots start at the anchor, then slots 5 to 9 get values that are not positions. Only
    // slots 0 to 4 may follow a move.
    static ElementRecord text(WorldPoint at) {
        ElementRecord t;
        t.Kind = ElementKind::Text;
        t.Text = QStringLiteral("杆1");
        t.Points.assign(10, at);
        t.Points[5] = {300, 300};
        t.Points[6] = {0, 1};
        t.Points[7] = {};
        t.Points[8] = {300, 0};
        t.Points[9] = {0, 0};
        return t;
    }
    // Slot 1 is the top left corner of the enclosing square and slot 2 the bottom right one.
    static ElementRecord circle(WorldPoint c, int r) {
        ElementRecord e;
        e.Kind = ElementKind::Circle;
        e.Points = {c, {c.X - r, c.Y + r}, {c.X + r, c.Y - r}};
        return e;
    }
    // Selection = page records first..last with their indexes, on the current page.
    void select(int first, int last) {
        ClearSelection(ed);
        for (int i = first; i <= last; ++i) {
            ed.Selection.append(doc.PageElements[i]);
            // An index must sit at the same place as its record in Selection, which counts from 1,
            // so push_back relies on ClearSelection leaving one entry in front.
            ed.SelectedIndexes.push_back(i);
        }
        ed.SelectionPage = doc.CurrentPage;
    }
};

TEST(ScaleFactor, RoundsToHundredthsHalfToEven) {
    // 0.995 is the half case: 99.5 hundredths go to the even neighbour 100.
    const struct { double in, out; } cases[] = {{1.004, 1.00}, {1.006, 1.01}, {0.995, 1.00}, {1.1, 1.1}, {0.9, 0.9}};
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(RoundedScaleFactor(c.in), c.out) << c.in;
}

TEST_F(TransformsTest, ScaleAppliesTheRoundedFactorAndWritesItBack) {
    const struct { double in, applied; int x; } cases[] = {{1.004, 1.00, 1000}, {1.006, 1.01, 1010}, {0.995, 1.00, 1000}};
    for (const auto& c : cases) {
        // A new list for each case keeps the factors from multiplying up. With 1.006 the end lands
        // on 1010, not 1006, so the points use the same rounded factor that f brings back.
        ElementList list;
        list.append(line({0, 0}, {1000, 0}));
        double f = c.in;
        WorldPoint centre{0, 0};
        ScaleElements(cx, nullptr, list, 1, 1, {0}, f, centre, ScaleMode::Uniform);
        EXPECT_DOUBLE_EQ(f, c.applied);
        EXPECT_EQ(list[1].Points[2].X, c.x) << c.in;
    }
}

TEST_F(TransformsTest, ScaleModePppMovesOnlyTheFrame) {
    ElementList list;
    list.append(line({0, 0}, {1000, 0}));
    ed.Boxes[1] = {0, 100, 1000, 0};
    double f = 2;
    WorldPoint centre{0, 0};
    ScaleElements(cx, nullptr, list, 1, 1, {0}, f, centre, ScaleMode::FrameOnly);
    EXPECT_EQ(ed.Boxes[1], (BoxRect{0, 200, 2000, 0}));
    EXPECT_EQ(list[1].Points[2].X, 1000);
}

TEST_F(TransformsTest, TextTurnedTwiceBy200DegreesIsStoredAt40) {
    ElementList list;
    list.append(text({1000, 1000}));
    WorldPoint centre{1000, 1000};
    // Two turns make 400 degrees, stored as 40. Slot 6 then holds radians times 100000 (0.69813
    // gives 69813) and slot 9 tenths of a degree with the sign reversed (-400). Turning about the
    // anchor leaves the position alone.
    const double a = 200 * kPi / 180;
    RotateElements(cx, nullptr, list, 1, 1, {0}, a, centre);
    RotateElements(cx, nullptr, list, 1, 1, {0}, a, centre);
    EXPECT_EQ(list[1].Points[6].X, 69813);
    EXPECT_EQ(list[1].Points[9].X, -400);
    EXPECT_EQ(list[1].Points[5], (WorldPoint{300, 300})) << "sizes are not coordinates";
}

TEST_F(TransformsTest, CircleTurnedAQuarterAboutTheOriginKeepsItsSquareBox) {
    ElementList list;
    list.append(circle({1000, 0}, 100));
    WorldPoint centre{0, 0};
    RotateElements(cx, nullptr, list, 1, 1, {0}, kHalfPi, centre);
    const ElementRecord& c = list[1];
    EXPECT_EQ(c.Points[0], (WorldPoint{0, 1000}));
    // Turning the stored corners themselves would give (-100, 900) and (100, 1100), the wrong pair
    // of corners. The expected box is built anew around the turned centre, top left corner first.
    EXPECT_EQ(c.Points[1], (WorldPoint{-100, 1100}));
    EXPECT_EQ(c.Points[2], (WorldPoint{100, 900}));
    EXPECT_EQ(c.Box, (BoxRect{-100, 1100, 100, 900}));
}

TEST_F(TransformsTest, LoneTemplateTurnsAboutItsPointThreeButNotInsideALargerSelection) {
    ElementRecord h = head(ElementKind::TemplateHead, 2, QStringLiteral("杆"));
    // The reference point differs from the centre passed in, (0, 0), so the result shows which of
    // the two was used.
    h.Points[3] = {5000, 5000};
    add(h);
    add(line({5000, 5000}, {6000, 5000}));
    closeGroup(1);
    add(line({0, 0}, {100, 0}));

    select(1, 2);
    WorldPoint centre{0, 0};
    {
        EditStep step(cx);
        RotateElements(cx, &step, ed.Selection, 1, 2, ed.SelectedIndexes, kHalfPi, centre);
        step.commit();
    }
    EXPECT_EQ(centre, (WorldPoint{5000, 5000})) << "the chosen centre goes back to the caller";
    EXPECT_EQ(doc.PageElements[2].Points[2], (WorldPoint{5000, 6000}));
    EXPECT_EQ(doc.PageElements[1].Box, (BoxRect{5000, 6000, 5000, 5000})) << "head box follows its members";

    // Selecting again copies the page as the first turn left it. The member's end (5000, 6000) now
    // turns about the origin to (-6000, 5000), because the loose line makes the selection more
    // than one composite.
    select(1, 3);
    centre = {0, 0};
    {
        EditStep step(cx);
        RotateElements(cx, &step, ed.Selection, 1, 3, ed.SelectedIndexes, kHalfPi, centre);
        step.commit();
    }
    EXPECT_EQ(centre, (WorldPoint{0, 0}));
    EXPECT_EQ(doc.PageElements[2].Points[2], (WorldPoint{-6000, 5000}));

    select(1, 2);
    cx.ts.TransformMode = TransformModeCode::PlacingBuffer;
    centre = {0, 0};
    double f = 2;
    ScaleElements(cx, nullptr, ed.Selection, 1, 2, {}, f, centre, ScaleMode::Uniform);
    EXPECT_EQ(centre, (WorldPoint{0, 0})) << "the buffer being placed uses the given centre";
}

TEST_F(TransformsTest, MovingATextShiftsPointsZeroToFourAndItsBoxOnly) {
    ElementRecord t = text({1000, 1000});
    t.Box = {1000, 1300, 2000, 1000};
    const int at = add(t);
    // The box is set again on the page record itself, so the test starts from known numbers
    // whatever add did with it.
    TestPageRecords(doc)[at].Box = t.Box;
    select(1, 1);
    {
        EditStep step(cx);
        MoveElements(cx, &step, ed.Selection, 1, 1, ed.SelectedIndexes, {0, 0}, {100, -50});
        step.commit();
    }
    const ElementRecord& r = doc.PageElements[1];
    for (int k = 0; k <= 4; ++k) EXPECT_EQ(r.Points[std::size_t(k)], (WorldPoint{1100, 950})) << k;
    EXPECT_EQ(r.Points[5], (WorldPoint{300, 300}));
    EXPECT_EQ(r.Points[8], (WorldPoint{300, 0}));
    EXPECT_EQ(r.Box, (BoxRect{1100, 1250, 2100, 950}));
}

TEST_F(TransformsTest, WriteBackOnlyReachesThePageOfTheSelection) {
    add(line({0, 0}, {1000, 0}));
    select(1, 1);
    // Any page other than the current one will do: the selection's copy moves to 1500 while the
    // page record stays at 1000.
    ed.SelectionPage = 3;
    {
        EditStep step(cx);
        MoveElements(cx, &step, ed.Selection, 1, 1, ed.SelectedIndexes, {0, 0}, {500, 0});
        step.commit();
    }
    EXPECT_EQ(doc.PageElements[1].Points[2].X, 1000);
    EXPECT_EQ(ed.Selection[1].Points[2].X, 1500);
}

TEST_F(TransformsTest, FillKeepsThePointsBeforeItsOutline) {
    ElementRecord f;
    f.Kind = ElementKind::Fill;
    f.Points = {{7, 2}, {99, 99}, {0, 0}, {1000, 0}};
    ElementList list;
    list.append(f);
    MoveElements(cx, nullptr, list, 1, 1, {0}, {0, 0}, {10, 10});
    EXPECT_EQ(list[1].Points[0], (WorldPoint{7, 2}));
    EXPECT_EQ(list[1].Points[1], (WorldPoint{99, 99}));
    EXPECT_EQ(list[1].Points[3], (WorldPoint{1010, 10}));
}

TEST_F(TransformsTest, AngleSnappingAndReadOut) {
    const struct { double deg; WorldPoint end; const char* label; } cases[] = {
        {44, {707, 707}, "角:45 线长:10"}, {359, {1000, 0}, "角:0 线长:10"}, {91, {0, 1000}, "角:90 线长:10"}};
    // The step is 15 degrees in radians. 44 degrees goes to 45, and 359 goes to 360, which reads
    // as 0. The caption shows 1000 world units as 10, while BandLength keeps the 1000.
    ed.AngleStep = 0.2617994;
    for (const auto& c : cases) {
        ed.TrackPoints[1] = {0, 0};
        const double a = c.deg * kPi / 180;
        ed.TrackPoints[2] = {roundToLong(1000 * std::cos(a)), roundToLong(1000 * std::sin(a))};
        SnapAngleShowLength(cx, ts);
        EXPECT_EQ(ed.TrackPoints[2], c.end) << c.deg;
        EXPECT_EQ(cx.panels.Status.Label5[0].Caption, QString::fromUtf8(c.label));
        EXPECT_EQ(ts.BandLength, 1000);
    }
    ed.AngleStep = 0;
    ed.TrackPoints[2] = {500, 10};
    SnapAngleShowLength(cx, ts);
    EXPECT_EQ(ed.TrackPoints[2], (WorldPoint{500, 10})) << "no step, no snapping";
}

TEST_F(TransformsTest, RotationDragReadsTheCursorDirection) {
    ed.Handles = ComputeHandles({0, 1000, 1000, 0});
    ed.HandleUnderCursor = 4;
    // The cursor is straight above the frame's centre (500, 500), at 90 degrees. The turn is that
    // direction less the handle's own: 0 for handle 4, which rests at 90, and 90 for handle 5,
    // which rests at 0.
    ed.TrackPoints[2] = {500, 1500};
    ed.ToolGroup = ToolGroupId::Edit;
    TrackRotateAngle(cx, ts);
    EXPECT_EQ(cx.panels.Status.Label5[0].Caption, QStringLiteral("角:90"));
    EXPECT_NEAR(ed.TurnAngle, 0, 1e-9) << "top handle at rest";
    ed.HandleUnderCursor = 5;
    TrackRotateAngle(cx, ts);
    EXPECT_NEAR(ed.TurnAngle, kHalfPi, 1e-9);
}

TEST_F(TransformsTest, HandleScaleAndStretchOnACollapsedFrameDoNothing) {
    ElementList list;
    list.append(line({0, 0}, {0, 1000}));
    ed.Boxes[1] = {0, 1000, 0, 0};
    // Starting at 0 proves that the call writes the neutral factor 1 itself. The frame has no
    // width to divide the drag by.
    double f = 0;
    ScaleByHandleDrag(cx, nullptr, list, 1, 1, {0}, f, {0, 500}, {3000, 4000}, ScaleMode::Uniform);
    EXPECT_EQ(f, 1);
    EXPECT_EQ(list[1].Points[2], (WorldPoint{0, 1000}));

    // Now the height is 0 and the top handle is pulled, so there is no old height to form a ratio
    // with.
    ed.Boxes[1] = {0, 0, 1000, 0};
    doc.WorkElement = line({0, 0}, {1000, 0});
    ts.SavedHandles = ComputeHandles(ed.Boxes[1]);
    ed.HandleUnderCursor = 4;
    ed.TrackPoints[2] = {500, 5000};
    StretchShape(cx, ts);
    EXPECT_EQ(doc.WorkElement.Points[2], (WorldPoint{1000, 0}));
    EXPECT_EQ(ed.Boxes[1], (BoxRect{0, 0, 1000, 0}));
}

TEST_F(TransformsTest, HandleScaleNearTheCentreKeepsTheSelection) {
    ElementList list;
    list.append(line({0, 0}, {1000, 1000}));
    ed.Boxes[1] = {0, 1000, 1000, 0};
    double f = 0;
    // The cursor is 100 and 200 away from the centre, and half the frame is 500, giving ratios 0.2
    // and 0.4; the larger one is reported even though the line is not scaled.
    ScaleByHandleDrag(cx, nullptr, list, 1, 1, {0}, f, {500, 500}, {600, 700}, ScaleMode::Uniform);
    EXPECT_DOUBLE_EQ(f, 0.4);
    EXPECT_EQ(list[1].Points[2], (WorldPoint{1000, 1000})) << "within 3 pick tolerances of the centre";
    ScaleByHandleDrag(cx, nullptr, list, 1, 1, {0}, f, {500, 500}, {1500, 1500}, ScaleMode::Uniform);
    EXPECT_DOUBLE_EQ(f, 2);
    EXPECT_EQ(list[1].Points[2], (WorldPoint{1500, 1500}));
}

TEST_F(TransformsTest, StretchFollowsTheDraggedSideAndRefusesToCross) {
    ed.Boxes[1] = {0, 1000, 2000, 0};
    doc.WorkElement = line({0, 0}, {2000, 1000});
    // The saved handles must describe the frame before the drag, so they are taken before
    // StretchShape first runs.
    ts.SavedHandles = ComputeHandles(ed.Boxes[1]);
    ed.HandleUnderCursor = 4;
    ed.TrackPoints[2] = {1000, 200};   // below bottom + tolerance: refused
    StretchShape(cx, ts);
    EXPECT_EQ(ed.Boxes[1], (BoxRect{0, 1000, 2000, 0}));
    // The height grows from 1000 to 1500 over a fixed bottom, so the line's end rises by the same
    // ratio. TrackPoints[5] then holds the middle of the bottom side, opposite the dragged handle.
    ed.TrackPoints[2] = {1000, 1500};
    StretchShape(cx, ts);
    EXPECT_EQ(ed.Boxes[1], (BoxRect{0, 1500, 2000, 0}));
    EXPECT_EQ(doc.WorkElement.Points[2], (WorldPoint{2000, 1500}));
    EXPECT_EQ(ed.TrackPoints[5], (WorldPoint{1000, 0}));
}

}  // namespace
