// Invariant: the scripted session of the multi-line tool and the roads on the real main
// window — a three-conductor run with labels and a branch, then two crossing roads — leaves
// on the page and in the saved file the same records: the runs with their groups, the node
// dots, the labels in their gaps and the road pairs opened at the crossing, with nothing of
// a band on the canvas after any step. Each step is shot to $ZARN_SCREENSHOT_DIR when set.
#include "multi_line_window_fixture.h"

namespace {

class MultiLineScriptTest : public MultiLineWindowFixture {
protected:
    std::vector<ElementRecord> page() {
        return std::vector<ElementRecord>(doc().PageElements.Items.begin() + 1,
                                          doc().PageElements.Items.begin() + 1 + count());
    }
};

TEST_F(MultiLineScriptTest, ThreeConductorRunWithLabelsAndABranchThenTwoCrossingRoads) {
    chooseMultiLine();
    type(form_->Text3[6], QStringLiteral("3"));
    type(form_->Text3[0], QStringLiteral("10"));   // 10 mm between the conductors
    shoot("ml-01-panel.png");

    // The run: east, a label in the first span, north, then a branch at the corner.
    stroke({150, 600}, {500, 600});
    shoot("ml-02-first-span.png");
    press(panel().Command9);   // "标注"
    shoot("ml-03-labelled.png");
    send(QEvent::MouseMove, {520, 580}, Qt::NoButton, Qt::NoButton);
    stroke({500, 600}, {500, 300});
    press(panel().Command12);   // "分叉"
    const int run = count();
    ASSERT_EQ(run, 3 + 3 + 3 + 3) << "three lines to the gap, one label, three lines on, three node dots";
    shoot("ml-04-branched.png");

    // The branch goes east from the corner, with a label of its own, and is finished.
    stroke({520, 600}, {850, 600});
    press(panel().Command9);
    send(QEvent::MouseMove, {860, 600}, Qt::NoButton, Qt::NoButton);
    stroke({850, 600}, {900, 600});
    finishAt({900, 600});
    expectNoGhost();
    shoot("ml-05-branch-finished.png");
    const int lines = count();

    // Two crossing roads, six metres wide.
    chooseRoads();
    type(panel().Text16, QStringLiteral("6"));
    stroke({650, 250}, {1050, 250});
    finishAt({1050, 250});
    stroke({850, 150}, {850, 420});
    pic_->setFocus();
    key(Qt::Key_Return);   // a straight road, finished with Enter
    expectNoGhost();
    shoot("ml-06-roads.png");
    ASSERT_EQ(count(), lines + 2 + 2 + 4) << "two roads and the two pairs the crossing opened";

    const std::vector<ElementRecord> onPage = page();
    const std::vector<ElementRecord> saved = saveAndRead();
    ASSERT_EQ(saved.size(), onPage.size());
    for (std::size_t i = 0; i < saved.size(); ++i) EXPECT_EQ(saved[i], onPage[i]) << "record " << i + 1;

    // The first run up to its label and the label: one group.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(saved[std::size_t(i)].GroupNo, 1) << i;
    EXPECT_EQ(saved[3].Kind, ElementKind::TemplateHead);
    EXPECT_EQ(saved[4].Text, QStringLiteral("JKLYJ-10/70"));
    EXPECT_EQ(saved[5].Text, QStringLiteral("50"));
    // "分叉": the lines after the label and the node dots take the run's group at the click.
    for (int i = 6; i < run; ++i) EXPECT_EQ(saved[std::size_t(i)].GroupNo, 1) << i;
    for (int i = 9; i < run; ++i) EXPECT_EQ(saved[std::size_t(i)].Kind, ElementKind::Circle) << i;
    // The branch starts at the branch point with its own group.
    const WorldPoint corner = saved[6].Points[2];
    EXPECT_EQ(saved[std::size_t(run)].Points[1], corner);
    EXPECT_EQ(saved[std::size_t(run)].GroupNo, run + 1);
    // The roads: pairs of edges, the crossing's pairs 2 and 4 above the last record.
    for (std::size_t i = std::size_t(lines); i < saved.size(); ++i) {
        EXPECT_EQ(saved[i].Text, QStringLiteral("道路")) << i;
        EXPECT_EQ(saved[i].SubGroupNo, int((i - std::size_t(lines)) % 2)) << i;
    }
    const int roadGroup = saved[std::size_t(lines) + 3].GroupNo;
    EXPECT_EQ(saved[std::size_t(lines) + 4].GroupNo, roadGroup + 2);
    EXPECT_EQ(saved[std::size_t(lines) + 6].GroupNo, roadGroup + 4);
}

}  // namespace
