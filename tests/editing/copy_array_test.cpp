// Invariant: every array copy and placement appends whole copies after the page's last
// record, one group each, at the positions the panel's values give; the source records and
// the placement buffer are never changed by a copy; bad panel values and counts that leave
// no step between copies add nothing.
#include "editing/copy_array.h"
#include "editing/editing_state.h"
#include "editing/selection.h"
#include "editing_fixture.h"
#include "model/geometry.h"

#include <cmath>

namespace {

// Runs the array copy and the buffer placement through their handlers and checks the records that
// land on the page. In the first fixture one line is both page record 1 and the whole selection;
// panel() picks a mode, fills in the values and confirms, and clickAt() then makes the copies.
// Copies along a path skip the click and are called with a path record. The second fixture fills
// the place buffer instead, then places, turns, scales or drags it. Records count from 1 and new
// ones follow the old, so expected indexes depend on how many records earlier steps added.
struct CopyArrayTest : EditorFixture {
    TransformState ts;

    CopyArrayTest() {
        // A level line makes the later checks simple: its own direction is 0, so the direction of
        // a turned copy is exactly the turn it was given.
        add(line({1000, 1000}, {2000, 1000}));
        ClearSelection(ed);
        ed.Selection.append(doc.PageElements[1]);
        ed.SelectedIndexes.push_back(1);
        ed.SelectionPage = 0;
        ComputeSelectionBox(cx, 0);
        ed.ToolGroup = ToolGroupId::Select;
        ed.SubTool = 4;
        // The base point is the line's own start, so a copy starts exactly where the click falls:
        // 5000 - 1000 + 1000 = 5000.
        base({1000, 1000});
    }
    // The base point travels as text in two captions, so a test that changes it must do so before
    // panel() confirms.
    void base(WorldPoint b) {
        cx.panels.CopyLine.Label3[12].Caption = QString::number(b.X);
        cx.panels.CopyLine.Label3[13].Caption = QString::number(b.Y);
    }
    // The meaning of the texts depends on the mode. Mode 0 takes copies along Y, copies along X, Y
    // step and X step; mode 1 takes count, radius and swept angle; mode 2 uses only the count.
    void panel(int mode, QString t2, QString t3, QString t4, QString t5, bool turn = false) {
        SRB6_Click(cx, ts, mode);
        cx.panels.CopyLine.Text3[2].Caption = t2;
        cx.panels.CopyLine.Text3[3].Caption = t3;
        cx.panels.CopyLine.Text3[4].Caption = t4;
        cx.panels.CopyLine.Text3[5].Caption = t5;
        cx.panels.CopyLine.Check1.Value = turn;
        // Confirming comes last because it checks the texts and may write corrected ones back.
        SCM5_Click(cx, ts, 0);
    }
    void clickAt(WorldPoint p) {
        // The handler takes no point argument; it finds the click in TrackPoints[0], which must be
        // set first.
        ed.TrackPoints[0] = p;
        ArrayCopyClick(cx, ts);
    }
    WorldPoint start(int i) const { return doc.PageElements[i].Points[1]; }
    double directionFrom(WorldPoint c, int i) const { return DirectionAngle(c, start(i)) * 180 / kPi; }
};

TEST_F(CopyArrayTest, RowsAndColumnsMakeOneGroupPerCopy) {
    panel(0, QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("10"), QStringLiteral("0"));
    // A step of 0 is replaced in the box by 2. Steps are stored a hundredfold, so 10 becomes 1000
    // and the replaced 2 becomes 200.
    EXPECT_EQ(cx.panels.CopyLine.Text3[5].Caption, QStringLiteral("2"));
    EXPECT_EQ(ts.ArrayCopyParams[4], 1000);
    EXPECT_EQ(ts.ArrayCopyParams[5], 200);
    EXPECT_FALSE(cx.panels.shzp[2]);
    clickAt({5000, 5000});
    // 1 source + 3 x 2 copies = 7 records.
    ASSERT_EQ(doc.PageCounts[0], 7);
    EXPECT_EQ(start(2), (WorldPoint{5000, 5000})) << "click minus base point";
    // Y runs fastest: records 2 to 4 stand at Y 5000, 6000 and 7000, then records 5 to 7 repeat
    // that at X 5200.
    EXPECT_EQ(start(3), (WorldPoint{5000, 6000}));
    EXPECT_EQ(start(5), (WorldPoint{5200, 5000}));
    EXPECT_EQ(start(7), (WorldPoint{5200, 7000}));
    // The number equals the page count just before each copy, so the six copies get 1 to 6 and no
    // two share a group.
    for (int i = 2; i <= 7; ++i) EXPECT_EQ(doc.PageElements[i].GroupNo, i - 1);
    EXPECT_EQ(ed.Selection[1], doc.PageElements[1]) << "the selection is the source again";
    EXPECT_EQ(ed.DragPhase, 1) << "the next click makes the array again";
}

TEST_F(CopyArrayTest, OkWaitsForAPositiveBasePoint) {
    // One coordinate of 0 is enough to hold the tool back, even though Y is valid.
    base({0, 1000});
    panel(0, QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("0"));
    EXPECT_EQ(ed.DragPhase, 0);
}

TEST_F(CopyArrayTest, PolarValuesOutOfRangeAreRefused) {
    // A radius of 2 is reported and the box is set to 3; below, an angle of 400 is likewise set to
    // 360.
    panel(1, QStringLiteral("4"), QStringLiteral("2"), QStringLiteral("360"), QString());
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].text, QStringLiteral("请重新输入参数，3<半径<500"));
    EXPECT_EQ(prompts.shown[0].title, QStringLiteral("参数错误！"));
    EXPECT_EQ(cx.panels.CopyLine.Text3[3].Caption, QStringLiteral("3"));
    panel(1, QStringLiteral("4"), QStringLiteral("10"), QStringLiteral("400"), QString());
    EXPECT_EQ(prompts.shown.back().text, QStringLiteral("请重新输入参数，环绕角度为0--360"));
    EXPECT_EQ(cx.panels.CopyLine.Text3[4].Caption, QStringLiteral("360"));
}

TEST_F(CopyArrayTest, CopiesAroundACircle) {
    const WorldPoint c{20000, 20000};
    panel(1, QStringLiteral("8"), QStringLiteral("50"), QStringLiteral("360"), QString());
    clickAt(c);
    ASSERT_EQ(doc.PageCounts[0], 9);
    // A full circle is divided by the count, 360 / 8 = 45, so the last copy stops at 315 and does
    // not land on the first.
    for (int k = 0; k < 8; ++k) EXPECT_NEAR(directionFrom(c, k + 2), 45.0 * k, 0.01) << k;

    // A partial sweep is divided by the gaps between copies instead, 180 / (8 - 1), about 25.7
    // degrees, which puts the eighth copy at 180.
    panel(1, QStringLiteral("8"), QStringLiteral("50"), QStringLiteral("180"), QString());
    clickAt(c);
    ASSERT_EQ(doc.PageCounts[0], 17);
    EXPECT_NEAR(directionFrom(c, 10), 0, 0.01);
    EXPECT_NEAR(directionFrom(c, 11), 180.0 / 7, 0.01);
    EXPECT_NEAR(directionFrom(c, 17), 180, 0.01) << "copies at both ends";
}

TEST_F(CopyArrayTest, PolarCountsWithoutAStepAddNothing) {
    // A single copy on a partial sweep has no gap to divide by, 180 / (1 - 1), so it must be
    // stopped before the step is worked out.
    for (const char* count : {"0", "1"}) {
        panel(1, QString::fromLatin1(count), QStringLiteral("50"), QStringLiteral("180"), QString());
        clickAt({20000, 20000});
        EXPECT_EQ(doc.PageCounts[0], 1) << count;
    }
}

TEST_F(CopyArrayTest, CopiesAlongACircleStartAtAngleZeroAndTurn) {
    ElementRecord path;
    path.Kind = ElementKind::Circle;
    path.Points = {{20000, 20000}, {15000, 25000}, {25000, 15000}};
    panel(2, QStringLiteral("6"), QString(), QString(), QString(), false);
    EXPECT_EQ(ArrayCopyAlongPath(cx, ts, path, {1000, 1000}), 6);
    ASSERT_EQ(doc.PageCounts[0], 7);
    // A closed path divides by the count, like the full circle: 360 / 6 = 60.
    for (int k = 0; k < 6; ++k) EXPECT_NEAR(directionFrom({20000, 20000}, k + 2), 60.0 * k, 0.01) << k;
    panel(2, QStringLiteral("6"), QString(), QString(), QString(), true);
    EXPECT_EQ(ArrayCopyAlongPath(cx, ts, path, {1000, 1000}), 6);
    for (int k = 0; k < 6; ++k) {
        // The second run starts at record 8, after the source and the six unturned copies.
        const ElementRecord& r = doc.PageElements[k + 8];
        // The wider tolerance leaves room for rounded ends: one unit across a 1000-unit line is
        // about 0.06 degrees.
        EXPECT_NEAR(DirectionAngle(r.Points[1], r.Points[2]) * 180 / kPi, 60.0 * k, 0.1) << "turned " << k;
    }
    EXPECT_EQ(ed.Selection[1].Points, doc.PageElements[1].Points) << "the selection is the source again";
}

TEST_F(CopyArrayTest, PathCountsBelowTwoAddNothing) {
    // An open path has one gap fewer than copies, so a count of 1 gives no step, while 3 copies
    // stand 10000 / 2 = 5000 apart.
    ElementRecord path = line({0, 0}, {10000, 0});
    for (const char* count : {"0", "1"}) {
        panel(2, QString::fromLatin1(count), QString(), QString(), QString());
        EXPECT_EQ(ArrayCopyAlongPath(cx, ts, path, {1000, 1000}), 0);
    }
    panel(2, QStringLiteral("3"), QString(), QString(), QString());
    EXPECT_EQ(ArrayCopyAlongPath(cx, ts, path, {1000, 1000}), 3);
    EXPECT_EQ(start(2), (WorldPoint{5000, 0}));
    EXPECT_EQ(start(3), (WorldPoint{10000, 0}));
    EXPECT_EQ(start(4), (WorldPoint{0, 0})) << "the line's start comes last";
}

TEST_F(CopyArrayTest, SingleTextCopyAsksForItsText) {
    ElementRecord t;
    t.Kind = ElementKind::Text;
    t.Text = QStringLiteral("10kV");
    t.Points.assign(10, WorldPoint{3000, 3000});
    // Only the selection becomes a text; page record 1 is still the line. Record 2 being a text
    // shows that copies come from the selection.
    ed.Selection[1] = t;
    panel(0, QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("0"));
    // The answer has to be queued before the click, because the question is asked while the copy
    // is being made.
    prompts.inputs.push_back(QString());
    clickAt({4000, 4000});
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].text, QStringLiteral("修改复制字 10kV"));
    EXPECT_EQ(prompts.shown[0].title, QStringLiteral("请确定复制字内容"));
    EXPECT_EQ(doc.PageElements[2].Text, QStringLiteral("10kV"));
}

struct PlacementTest : EditorFixture {
    // Builds a file head, a template head and one line. The file head counts all 3 records and the
    // template head 2, itself and the line.
    void loadBuffer() {
        ElementList& b = ed.PlaceBuffer;
        b.clear();
        ElementRecord fileHead = head(ElementKind::HeaderRecord, 3, QStringLiteral("跌落式熔断器"));
        b.append(fileHead);
        ElementRecord h = head(ElementKind::TemplateHead, 2, QStringLiteral("熔断器"));
        h.Points[3] = {1000, 1000};
        b.append(h);
        b.append(line({1000, 1000}, {1500, 1200}));
        // Placement moves the buffer by click minus this point, so it must match the template
        // head's Points[3].
        ed.TrackPoints[9] = {1000, 1000};
    }
};

TEST_F(PlacementTest, PlacingTwiceAddsTwoGroupsWithoutTheFileHead) {
    add(line({0, 0}, {100, 0}));
    loadBuffer();
    const ElementList before = ed.PlaceBuffer;
    ed.TrackPoints[0] = {5000, 5000};
    PlaceBufferCopy(cx);
    ed.TrackPoints[0] = {9000, 5000};
    PlaceBufferCopy(cx);
    // Each placement adds two of the three buffer records: 1 + 2 + 2 = 5.
    ASSERT_EQ(doc.PageCounts[0], 5);
    EXPECT_EQ(doc.PageElements[2].Kind, ElementKind::TemplateHead);
    EXPECT_EQ(doc.PageElements[2].Points[3], (WorldPoint{5000, 5000}));
    EXPECT_EQ(doc.PageElements[3].GroupNo, 2) << "page count before plus one";
    // The second shift is measured from the unchanged buffer, not from the first placement: (1500,
    // 1200) + (8000, 4000) = (9500, 5200).
    EXPECT_EQ(doc.PageElements[5].Points[2], (WorldPoint{9500, 5200}));
    EXPECT_EQ(doc.PageElements[4].GroupNo, 4);
    EXPECT_EQ(ed.PlaceBuffer.Items, before.Items);
    EXPECT_EQ(ed.TrackPoints[9], (WorldPoint{1000, 1000}));
    EXPECT_EQ(ed.DragPhase, 1);
}

TEST_F(PlacementTest, TurningForthAndBackReturnsWithinOneUnit) {
    loadBuffer();
    const ElementList before = ed.PlaceBuffer;
    Command6_Click(cx, 0, false);
    // Without this check, a turn that did nothing would pass the comparison after turning back.
    EXPECT_NE(ed.PlaceBuffer[3].Points[2], before[3].Points[2]);
    Command6_Click(cx, 1, false);
    for (int k = 0; k <= 2; ++k) {
        EXPECT_NEAR(ed.PlaceBuffer[3].Points[std::size_t(k)].X, before[3].Points[std::size_t(k)].X, 1);
        EXPECT_NEAR(ed.PlaceBuffer[3].Points[std::size_t(k)].Y, before[3].Points[std::size_t(k)].Y, 1);
    }
    EXPECT_EQ(ed.DragPhase, 3);
    EXPECT_EQ(cx.ts.TransformMode, TransformModeCode::AnchorComposites);
    Command6_Click(cx, 2, false);
    // Scaling keeps X 1000 fixed: 1000 + 1.1 x 500 = 1550.
    EXPECT_EQ(ed.PlaceBuffer[3].Points[2].X, 1000 + roundToLong(1.1 * (before[3].Points[2].X - 1000)));
}

TEST_F(PlacementTest, ASecondDrawingFrameInOneSheetCellIsRefused) {
    view.SheetWidth = 20000;
    view.SheetHeight = 20000;
    doc.SheetExtent = 40000;
    // This line lies in the sheet cell with X 0 to 20000 and Y 20000 to 40000. Its text makes it
    // count as a frame, although its kind is a plain line.
    ElementRecord frame = line({1000, 21000}, {19000, 39000});
    frame.Text = QStringLiteral("A3图框");
    add(frame);
    loadBuffer();
    ed.PlaceBuffer[1].Text = QStringLiteral("A3图框");
    // This point is in the occupied cell, so the drag is refused and the page keeps its single
    // record.
    ed.TrackPoints[0] = {5000, 30000};
    DragPlaceBuffer(cx);
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].text, QStringLiteral("不能放多个图框!"));
    EXPECT_EQ(doc.PageCounts[0], 1);
    // The neighbouring cell runs from 20000 to 40000 on both axes, so its centre is (30000,
    // 30000).
    ed.TrackPoints[0] = {30000, 30000};
    DragPlaceBuffer(cx);
    EXPECT_EQ(ed.DragPhase, 3);
    EXPECT_EQ(ed.PlaceBuffer[1].Points[3], (WorldPoint{30000, 30000})) << "centre of the empty cell";
}

}  // namespace
