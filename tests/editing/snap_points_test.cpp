// Invariant: the snap list offers each kind's key points in the order the tools count on,
// never holds more than 400 points, keeps the earlier points whenever the new ones fit
// beside them, and says so in the message line whenever points are dropped.
#include "editing/editing_state.h"
#include "editing/snap_points.h"
#include "editing/selection.h"
#include "editing/snap_list.h"
#include "editing_fixture.h"

namespace {

using Points = std::vector<WorldPoint>;

// Builds element records by hand and follows their points from one record's key points to the
// painter's snap list. KeyPointsOf is checked alone, CollectSnapPoints runs on a whole selection
// plus the frame in Boxes[1], and AddToSnapList is fed bare points so that its message can be
// read. The list tests share the editor fixture's selection, painter and message label, so each
// sets up the selection or list it needs first. Points in the snap list count from 1: slot 0 is a
// filler that SnapCount leaves out.
ElementRecord withPoints(int kind, Points pts) {
    ElementRecord r;
    r.Kind = std::int16_t(kind);
    r.Points = std::move(pts);
    return r;
}

struct KeyCase {
    const char* name;
    ElementRecord element;
    Points expected;
};
class KeyPointsTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyPointsTest, OfferedInTheirOrder) { EXPECT_EQ(KeyPointsOf(GetParam().element), GetParam().expected); }

// Slots 1 and 2 hold the same corners as Box (left 500, top 1500, right 1500, bottom 500), so the
// side points follow from either: left 500 at the centre's Y of 1000 gives {500, 1000}.
ElementRecord circle() {
    ElementRecord r = withPoints(ElementKind::Circle, {{1000, 1000}, {500, 1500}, {1500, 500}});
    r.Box = {500, 1500, 1500, 500};
    return r;
}
// Only slot 3 carries a real point, so an answer of {4000, 5000} can come from nowhere else.
// LineStyle 3 is the symbol's record count with the head included, so a selection holding this
// head needs two members after it.
ElementRecord pointHead() {
    ElementRecord r = withPoints(ElementKind::PointHead, {{}, {}, {}, {4000, 5000}});
    r.LineStyle = 3;
    return r;
}

// The expected lists show which slots count for each kind. Polyline, text and box start at slot 1,
// so the polyline's copy of {1, 1} in slot 0 is not offered twice. The arc gives slots 4, 3 and 0
// in that order. Ellipse and curve give slots 1, 4 and 7 and pass over those between; the closed
// ellipse thus offers {-9, 0} twice.
INSTANTIATE_TEST_SUITE_P(Kinds, KeyPointsTest, ::testing::Values(
    KeyCase{"polyline", withPoints(1, {{1, 1}, {1, 1}, {2, 2}, {3, 3}}), {{1, 1}, {2, 2}, {3, 3}}},
    KeyCase{"circle_centre_left_bottom_right_top", circle(),
            {{1000, 1000}, {500, 1000}, {1000, 500}, {1500, 1000}, {1000, 1500}}},
    KeyCase{"arc_end_start_centre", withPoints(3, {{0, 0}, {-9, 9}, {9, -9}, {9, 0}, {0, 9}}), {{0, 9}, {9, 0}, {0, 0}}},
    KeyCase{"ellipse_anchors", withPoints(4, {{0, 0}, {-9, 0}, {-8, 5}, {8, 5}, {9, 0}, {8, -5}, {-8, -5}, {-9, 0}}),
            {{-9, 0}, {9, 0}, {-9, 0}}},
    KeyCase{"curve_anchors", withPoints(6, {{0, 0}, {0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}}),
            {{0, 0}, {3, 3}, {6, 6}}},
    KeyCase{"text_corners", withPoints(5, {{9, 9}, {1, 1}, {2, 1}, {2, 2}, {1, 2}, {7, 7}}), {{1, 1}, {2, 1}, {2, 2}, {1, 2}}},
    KeyCase{"box", withPoints(7, {{0, 0}, {0, 0}, {5, 0}, {5, 5}, {0, 0}}), {{0, 0}, {5, 0}, {5, 5}, {0, 0}}},
    KeyCase{"point_symbol_reference", pointHead(), {{4000, 5000}}},
    KeyCase{"fill_nothing", withPoints(8, {{0, 0}, {1, 1}}), {}},
    KeyCase{"template_head_nothing", withPoints(10, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}), {}}),
    [](const auto& info) { return std::string(info.param.name); });

struct SnapListTest : EditorFixture {
    void select(const std::vector<ElementRecord>& records) {
        ClearSelection(ed);
        for (const auto& r : records) ed.Selection.append(r);
    }
    // {7, 7} lies off the line Y = 200 that polyline() uses, so a test can tell the earlier points
    // from the new ones.
    void fill(int n) {
        painter.SnapPoints.assign(std::size_t(n) + 1, WorldPoint{7, 7});
        painter.SnapCount = n;
    }
    // A polyline whose vertices give n key points.
    static ElementRecord polyline(int n) {
        // The empty first point fills slot 0, which is not a key point; vertex i then sits in slot
        // i at {100 * i, 200}.
        ElementRecord r = withPoints(ElementKind::Line, {{}});
        for (int i = 1; i <= n; ++i) r.Points.push_back({100 * i, 200});
        return r;
    }
};

TEST_F(SnapListTest, CollectedInSelectionOrderWithTheFrameCentreLast) {
    ElementRecord member = withPoints(ElementKind::Line, {{0, 0}, {8, 8}, {9, 9}});
    select({circle(), pointHead(), member, member, withPoints(3, {{0, 0}, {-9, 9}, {9, -9}, {9, 0}, {0, 9}})});
    // The centre of this frame is {1500, 1000}, the same as the circle's right-hand point. Both
    // stay in the list, so the total is 5 + 1 + 3 + 1 = 10.
    ed.Boxes[1] = {0, 2000, 3000, 0};
    CollectSnapPoints(cx);
    const Points expected{{1000, 1000}, {500, 1000}, {1000, 500}, {1500, 1000}, {1000, 1500}, {4000, 5000},
                          {0, 9},       {9, 0},      {0, 0},      {1500, 1000}};
    ASSERT_EQ(painter.SnapCount, int(expected.size())) << "the symbol's two members are skipped";
    EXPECT_EQ(Points(painter.SnapPoints.begin() + 1, painter.SnapPoints.begin() + 1 + painter.SnapCount), expected);
    EXPECT_TRUE(ed.Label22.isEmpty());
    const QPoint px = view.transform().toPixel({1000, 1000});
    EXPECT_EQ(canvas.constImage().pixel(px) & 0xFFFFFF, 0x00FF00u) << "painted in green";
}

struct MergeCase {
    const char* name;
    int before, keyPoints;   // key points of one polyline; the frame centre adds one more
    int after;
    bool earlierKept, reported;
};
class MergeTest : public SnapListTest, public ::testing::WithParamInterface<MergeCase> {};

TEST_P(MergeTest, KeepsTheEarlierPointsWhenTheNewOnesFitAndSaysWhenNot) {
    const MergeCase& c = GetParam();
    fill(c.before);
    select({polyline(c.keyPoints)});
    // The frame centre is {20000, 200}, the last point collected and so the last one kept when
    // nothing is cut.
    ed.Boxes[1] = {0, 400, 40000, 0};
    CollectSnapPoints(cx);
    EXPECT_EQ(painter.SnapCount, c.after);
    EXPECT_LE(painter.SnapCount, kSnapCapacity);
    if (c.before > 0) {
        EXPECT_EQ(painter.SnapPoints[1] == (WorldPoint{7, 7}), c.earlierKept);
    }
    if (!c.earlierKept) {
        EXPECT_EQ(painter.SnapPoints[1], (WorldPoint{100, 200})) << "the new points lead";
    }
    EXPECT_EQ(ed.Label22.startsWith(QStringLiteral("捕捉点已满")), c.reported) << ed.Label22.toStdString();
    // The cut falls on the tail: 449 vertices and the centre make 450, so the centre is lost and
    // vertex 400 at {40000, 200} ends the list.
    const bool truncated = c.keyPoints + 1 > kSnapCapacity;
    const WorldPoint last = truncated ? WorldPoint{100 * kSnapCapacity, 200} : WorldPoint{20000, 200};
    EXPECT_EQ(painter.SnapPoints[std::size_t(c.after)], last) << "the last point kept";
}
// 300 + 100 just fits, but 300 + 101 makes 401, and then all 300 earlier points go rather than one
// of the new. A single earlier point is dropped the same way when 400 new ones arrive.
INSTANTIATE_TEST_SUITE_P(Lists, MergeTest, ::testing::Values(
    MergeCase{"fits_300_plus_100", 300, 99, 400, true, false},
    MergeCase{"overflows_300_plus_101", 300, 100, 101, false, true},
    MergeCase{"empty_takes_exactly_400", 0, 399, 400, true, false},
    MergeCase{"empty_keeps_first_400_of_450", 0, 449, 400, false, true},
    MergeCase{"full_list_replaced_by_400", 1, 399, 400, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SnapListTest, OverflowMessageNamesWhatWasDropped) {
    fill(300);
    AddToSnapList(cx, Points(101, WorldPoint{1, 1}));
    EXPECT_EQ(ed.Label22, QStringLiteral("捕捉点已满400个:原有的300个捕捉点已清除,现为新的101个"));
    // The list now holds 101 points. The 450 new ones do not fit beside them, nor on their own, so
    // the message has to report both losses.
    AddToSnapList(cx, Points(450, WorldPoint{2, 2}));
    EXPECT_EQ(ed.Label22, QStringLiteral("捕捉点已满400个:原有的101个捕捉点已清除,新的450个点只保留前400个"));
    EXPECT_EQ(painter.SnapCount, 400);
    EXPECT_EQ(painter.SnapPoints.size(), std::size_t(401)) << "slot 0 and the 400 points";
}

}  // namespace
