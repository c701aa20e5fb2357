// Invariant: on the real main window a multi-line is drawn as its hint says, click by click
// with the band following the mouse between the clicks, and finished by a double-click; one
// press of "标注" on a run that turns a corner sets one label (one material list: the span is
// taken off once) into gaps that lie straight across the bundle, with no text on any line;
// "分叉" after the run moved on from a label starts the branch at the vertex before the label,
// every line at its own corner there. What is checked is what the save button writes.
#include "editing/editing_state.h"
#include "multi_line_window_fixture.h"

namespace {

class FirstHourMultiLineTest : public MultiLineWindowFixture {
protected:
    // A user's click: the mouse comes over with no button held, then clicks.
    void clickAt(QPoint p) {
        send(QEvent::MouseMove, last_ + (p - last_) / 2, Qt::NoButton, Qt::NoButton);
        send(QEvent::MouseMove, p, Qt::NoButton, Qt::NoButton);
        click(p);
        last_ = p;
    }
    void moveTo(QPoint p) {
        send(QEvent::MouseMove, p, Qt::NoButton, Qt::NoButton);
        last_ = p;
    }
    void finishHere() {
        doubleClick(last_);
        send(QEvent::MouseMove, last_ + QPoint(30, 30), Qt::NoButton, Qt::NoButton);
    }
    // The records of the page as they stand (the run goes on; a save would end the tool).
    std::vector<ElementRecord> page() {
        return std::vector<ElementRecord>(doc().PageElements.Items.begin() + 1,
                                          doc().PageElements.Items.begin() + 1 + count());
    }
    static int heads(const std::vector<ElementRecord>& saved) {
        return int(std::count_if(saved.begin(), saved.end(),
                                 [](const ElementRecord& r) { return r.Kind == ElementKind::TemplateHead; }));
    }
    QPoint last_{100, 100};
};

TEST_F(FirstHourMultiLineTest, ClickByClickTheBandFollowsAndADoubleClickFinishes) {
    chooseMultiLine();
    EXPECT_EQ(form_->Label5[2]->text(), QStringLiteral("逐点单击画多线,双击结束"));
    type(form_->Text3[6], QStringLiteral("3"));
    clickAt({250, 450});
    ASSERT_EQ(ed().DragPhase, 1) << "the first click starts the run";
    const QImage before = canvasImage();
    moveTo({600, 450});
    EXPECT_NE(canvasImage(), before) << "the band follows the mouse with no button held";
    clickAt({600, 450});
    clickAt({600, 250});
    finishHere();
    EXPECT_EQ(ed().DragPhase, 0);
    expectNoGhost();

    const std::vector<ElementRecord> saved = page();
    ASSERT_EQ(saved.size(), 3u) << "the main line and two parallel lines";
    for (const ElementRecord& r : saved) {
        EXPECT_EQ(r.Kind, ElementKind::Line);
        EXPECT_EQ(r.PointCount(), 3) << "two segments: the double-click adds no third";
        EXPECT_EQ(r.GroupNo, 1);
    }
    const ElementRecord& main = saved[0];
    EXPECT_EQ(px(main.Points[1]), (QPoint{250, 450}));
    EXPECT_EQ(main.Points[2].Y, main.Points[1].Y) << "level to the corner";
    EXPECT_EQ(main.Points[3].X, main.Points[2].X) << "then straight up";

    // The release that ends the double-click starts no run of its own.
    clickAt({250, 650});
    moveTo({500, 650});
    clickAt({500, 650});
    finishHere();
    EXPECT_EQ(count(), 6) << "a second run of three lines, nothing else";
    EXPECT_EQ(saveAndRead(), page()) << "saved as drawn";
}

TEST_F(FirstHourMultiLineTest, OneLabelAcrossTheBundleOnACornerAndTheBranchStartsAtTheVertex) {
    chooseMultiLine();
    type(form_->Text3[6], QStringLiteral("3"));
    // East, then a corner north; the label goes into the northward segment.
    clickAt({200, 600});
    clickAt({500, 600});
    clickAt({500, 250});
    press(panel().Command9);   // "标注"
    EXPECT_FALSE(panel().Command9->isEnabled());
    std::vector<ElementRecord> saved = page();
    ASSERT_EQ(saved.size(), 6u) << "three lines up to the gap and one label of three records";
    EXPECT_EQ(heads(saved), 1) << "one material list for the span";
    EXPECT_EQ(saved[3].Text, QStringLiteral("JKLYJ-10/70,,,DX010,3*L,0"));
    const WorldPoint gapStart = saved[0].Points[3];
    const WorldPoint corner = saved[0].Points[2];
    ASSERT_EQ(gapStart.X, corner.X) << "the main line stops at its gap on the upright segment";
    EXPECT_GT(gapStart.Y, corner.Y);
    // The parallel lines stop at the same height, one and two spacings to the side.
    EXPECT_EQ(saved[1].Points[3], (WorldPoint{corner.X - 800, gapStart.Y})) << "line 2";
    EXPECT_EQ(saved[2].Points[3], (WorldPoint{corner.X - 400, gapStart.Y})) << "line 1";
    const BoxRect label = saved[3].Box;
    EXPECT_LT(label.Left, corner.X - 400) << "the label stands across the middle line";
    EXPECT_GT(label.Right, corner.X - 400);

    // The run goes on past the gap; "分叉" before another vertex branches at the corner.
    moveTo({500, 200});
    EXPECT_TRUE(panel().Command9->isEnabled());
    press(panel().Command12);   // "分叉"
    saved = page();
    ASSERT_EQ(saved.size(), 6u + 3 + 3) << "the lines after the gap and a node dot at each line's corner";
    EXPECT_EQ(saved[9].Points[0], corner) << "the branch point is the vertex before the label";
    EXPECT_EQ(saved[10].Points[0], saved[2].Points[2]) << "line 1 branches at its own corner";
    EXPECT_EQ(saved[11].Points[0], saved[1].Points[2]) << "line 2 too";
    for (std::size_t i = 6; i < 9; ++i) EXPECT_TRUE(saved[i].Text.isEmpty()) << "no stray text on a line, " << i;

    // The branch from the corner, finished by a double-click: it starts at the branch point
    // and each click, the first too, adds a vertex.
    clickAt({650, 450});
    clickAt({800, 450});
    finishHere();
    expectNoGhost();
    saved = saveAndRead();
    EXPECT_EQ(saved, page()) << "saved as drawn";
    ASSERT_EQ(saved.size(), 12u + 3);
    const ElementRecord& branch = saved[12];
    EXPECT_EQ(branch.Points[1], corner) << "the branch's main line starts at the vertex";
    ASSERT_EQ(branch.PointCount(), 3) << "two segments, to the first click and on to the second";
    EXPECT_LE((px(branch.Points[2]) - QPoint(650, 450)).manhattanLength(), 2) << "a diagonal";
    EXPECT_LE((px(branch.Points[3]) - QPoint(800, 450)).manhattanLength(), 2) << "then level";
    EXPECT_EQ(saved[13].Points[1], saved[1].Points[2]) << "its line 2 at line 2's corner";
    EXPECT_EQ(saved[14].Points[1], saved[2].Points[2]) << "its line 1 at line 1's corner";
    for (const ElementRecord& r : saved) {
        if (r.Kind == ElementKind::Line) {
            EXPECT_TRUE(r.Text.isEmpty());
        }
    }
    EXPECT_EQ(heads(saved), 1);
}

}  // namespace
