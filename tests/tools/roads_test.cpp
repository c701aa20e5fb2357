// Invariant: a road drawn with the roads tool ends up as one pair of two-point edges per
// stretch ("道路", RGB(0, 0, 100), GroupNo = the finish's group + 2 per further pair, the pen
// of the road), its width box refuses widths outside 0.5..100, and where two roads meet no
// edge of one crosses the other road. The junctions are rendered to PNG for a look.
#include "editing/editing_state.h"
#include "tools/multi_line_fixture.h"

#include "editing/edit_undo.h"
#include "model/geometry.h"
#include "tools/road_geometry.h"
#include "tools/road_width_cases.h"
#include "tools/road_trim.h"

#include <QDir>

namespace {

// The option and the width are filled in before the set-up because the set-up reads the box. A
// width of 10 puts the two edges of a road 1000 units apart, which the expected coordinates below
// rely on.
struct RoadsTest : MultiLineFixture {
    RoadsTest() : MultiLineFixture(ToolGroupId::Roads) {
        ms.road.Option3[0].Value = true;
        ms.road.Text16.Caption = QStringLiteral("10");
        RoadsSetUp(cx, ms);
    }
    QString& width() { return ms.road.Text16.Caption; }
    // The double click on the last vertex ends the road, so the list must hold at least one point.
    void road(std::initializer_list<WorldPoint> points) {
        run(points);
        doubleClick(*(points.end() - 1));
    }
    // Renders the page through the painter, larger than the canvas, and saves it.
    QString render(const QString& name) {
        // 800 pixels at 50 units each show a square of 40000 units, enough for the roads drawn
        // here. The zoom is set on a copy of the view, so the fixture's own view keeps its scale
        // for later clicks.
        ImageSurface image(QSize(800, 800));
        ViewState v = view;
        v.UnitsPerPixelX = v.UnitsPerPixelY = 50;
        PaintContext pc{doc, v, image, painter};
        RedrawPage(pc);
        const QString path = QDir::temp().filePath(name);
        image.constImage().save(path);
        return path;
    }
};

// Whether two segments cross at a point inside both (touching at an end is meeting).
bool crossInside(WorldPoint a, WorldPoint b, WorldPoint c, WorldPoint d) {
    // The sign of the cross product tells on which side of p-q the point r lies, with 0 for on the
    // line. It is worked out in double because products of sheet-sized differences, such as 100000
    // * 100000, don't fit in 32 bits.
    const auto side = [](WorldPoint p, WorldPoint q, WorldPoint r) {
        const double v = (double(q.X) - p.X) * (double(r.Y) - p.Y) - (double(q.Y) - p.Y) * (double(r.X) - p.X);
        return v > 0 ? 1 : v < 0 ? -1 : 0;
    };
    // Each segment must have the other's ends strictly on opposite sides. An end that lies on the
    // other segment gives 0, so the product is not negative and a junction that merely touches
    // passes.
    return side(a, b, c) * side(a, b, d) < 0 && side(c, d, a) * side(c, d, b) < 0;
}

TEST_F(RoadsTest, WidthBoxKeepsWidthsWithinHalfToAHundred) {
    // The cases depend on their order: "abc" empties the box but keeps the 600 that "6" set just
    // before it.
    for (const RoadWidthCase& c : kRoadWidthCases) {
        prompts.shown.clear();
        width() = QString::fromUtf8(c.typed);
        Text16_LostFocus(cx, ms.road, ls.parallel);
        ExpectRoadWidthAnswer(c, width(), ls.parallel.spacing, prompts);
    }
    // The set-up checks the box as well: -3 is replaced by 4 before the value is passed on, so the
    // spacing becomes 400 and not a negative number.
    width() = QStringLiteral("-3");
    RoadsSetUp(cx, ms);
    EXPECT_EQ(width(), QStringLiteral("4"));
    EXPECT_EQ(panels().CopyLine.Text3[0].Caption, QStringLiteral("4")) << "the multi-line spacing box follows";
    EXPECT_EQ(panels().CopyLine.Text3[6].Caption, QStringLiteral("2"));
    EXPECT_EQ(panels().Focus, &ms.road.Text16) << "the width box is checked when the user turns to the canvas";
    EXPECT_EQ(ls.parallel.spacing, 400);
    EXPECT_EQ(ls.parallel.count, 2);
    EXPECT_EQ(ed.SubTool, 8);
}

TEST_F(RoadsTest, RoadOfFourVerticesBecomesThreePairsWithThePenOfTheRoad) {
    ed.CurrentLineStyle = LineStyleCode::Dash;
    // An unrelated line takes record 1, so the road starts at record 2 and a mix-up of record
    // numbers with positions within the road would show.
    add(line({1000, 1000}, {2000, 1000}));
    road({{5000, 5000}, {15000, 5000}, {15000, 15000}, {25000, 15000}});
    ASSERT_EQ(count(), 7);
    const WorldPoint side0[][2] = {{{5000, 5000}, {15000, 5000}}, {{15000, 5000}, {15000, 15000}}, {{15000, 15000}, {25000, 15000}}};
    for (int j = 0; j < 3; ++j) {
        // Pair j takes records 2 + 2j and 3 + 2j: for j = 1 these are records 4 and 5, in group 4.
        const ElementRecord& a = rec(2 + 2 * j);
        const ElementRecord& b = rec(3 + 2 * j);
        EXPECT_EQ(a.GroupNo, 2 + 2 * j) << "the finish's group, then 2 more per pair";
        EXPECT_EQ(b.GroupNo, a.GroupNo);
        EXPECT_EQ(a.SubGroupNo, 0);
        EXPECT_EQ(b.SubGroupNo, 1);
        EXPECT_EQ(a.Points[1], side0[j][0]);
        EXPECT_EQ(a.Points[2], side0[j][1]);
        for (const ElementRecord* r : {&a, &b}) {
            EXPECT_EQ(r->Kind, ElementKind::Line);
            EXPECT_EQ(r->Text, QStringLiteral("道路"));
            EXPECT_EQ(r->LineColor, 6553600u);
            EXPECT_EQ(r->PointCount(), 2);
            // The two real ends are Points[1] and Points[2]; Points[0] repeats the first, which
            // PointCount leaves out.
            EXPECT_EQ(r->Points[0], r->Points[1]);
            EXPECT_EQ(r->LineWidth, 40);
            EXPECT_EQ(r->LineStyle, LineStyleCode::Dash) << "the road's own pen";
        }
        EXPECT_TRUE(IsRoadPair(doc.PageElements, count(), 2 + 2 * j));
    }
    // The second edge runs 1000 units to the left of the drawn one: y = 6000 on the first stretch
    // and x = 14000 on the second, meeting at (14000, 6000). Both records must hold this same
    // point or the edge would show a gap.
    EXPECT_EQ(rec(3).Points[2], (WorldPoint{14000, 6000})) << "the parallel edge's mitred corner";
    EXPECT_EQ(rec(5).Points[1], (WorldPoint{14000, 6000}));
}

TEST_F(RoadsTest, StraightRoadStaysOnePairAndAnEmptyFinishCutsNothing) {
    road({{5000, 5000}, {25000, 5000}});
    ASSERT_EQ(count(), 2);
    EXPECT_EQ(rec(1).Text, QStringLiteral("道路"));
    // The copy lets the checks below catch an empty finish that trims the road again, even if the
    // record count stays at 2.
    const ElementList before = doc.PageElements;
    finish();   // nothing drawn: the road already on the page stays as it is
    EXPECT_EQ(count(), 2);
    EXPECT_EQ(rec(1), before[1]);
    EXPECT_EQ(rec(2), before[2]);
}

TEST_F(RoadsTest, CrossingRoadsAreOpenedAndCtrlZTakesTheSecondBack) {
    road({{5000, 20000}, {35000, 20000}});
    const ElementList first = doc.PageElements;
    road({{20000, 5000}, {20000, 35000}});
    ASSERT_EQ(count(), 8) << "two pairs, opened into four";
    for (int i = 1; i <= count(); ++i)
        for (int j = 1; j <= count(); ++j) {
            const ElementRecord &e = rec(i), &f = rec(j);
            const bool eAcross = e.Points[1].Y == e.Points[2].Y, fAcross = f.Points[1].Y == f.Points[2].Y;
            // Edges with the same direction can't cross; this also skips a record compared with
            // itself.
            if (eAcross == fAcross) continue;
            EXPECT_FALSE(crossInside(e.Points[1], e.Points[2], f.Points[1], f.Points[2])) << i << " crosses " << j;
        }
    const QImage image(render(QStringLiteral("zarn_roads_cross.png")));
    // The second edges lie at x = 19000 and y = 21000, so the opening spans 19000..20000 by
    // 20000..21000 and this is its middle. The transform must match the scale used in render,
    // where 40000 is the height shown.
    const QPoint centre = ViewTransform{0, 40000, 50, 50}.toPixel(WorldPoint{19500, 20500});
    EXPECT_EQ(image.pixel(centre) & 0xFFFFFF, 0xFFFFFFu) << "the junction is open";
    // One undo has to take back both the new road and the cuts it made in the first one, so the
    // trim must belong to the same step as the drawing.
    ASSERT_TRUE(UndoLastEdit(cx));
    ASSERT_EQ(count(), 2);
    EXPECT_EQ(rec(1), first[1]) << "the first road is whole again";
    EXPECT_EQ(rec(2), first[2]);
}

TEST_F(RoadsTest, TeeJunctionEndsAtTheNearEdge) {
    road({{5000, 20000}, {35000, 20000}});
    road({{12000, 5000}, {12000, 20500}});   // ends inside the first road
    // The new road stays one pair while the first is split into two, which makes three pairs.
    ASSERT_EQ(count(), 6);
    for (int i = 1; i <= count(); ++i)
        for (int j = 1; j <= count(); ++j) {
            const ElementRecord &e = rec(i), &f = rec(j);
            if ((e.Points[1].Y == e.Points[2].Y) == (f.Points[1].Y == f.Points[2].Y)) continue;
            EXPECT_FALSE(crossInside(e.Points[1], e.Points[2], f.Points[1], f.Points[2])) << i << " crosses " << j;
        }
    // Both edges were drawn up to y = 20500, between the first road's edges at 20000 and 21000,
    // and are cut back by 500.
    EXPECT_EQ(rec(3).Points[2], (WorldPoint{12000, 20000})) << "the new road stops at the near edge";
    EXPECT_EQ(rec(4).Points[2], (WorldPoint{11000, 20000}));
    render(QStringLiteral("zarn_roads_tee.png"));
}

}  // namespace
