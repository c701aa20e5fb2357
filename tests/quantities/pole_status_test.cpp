// Invariant: the pole status commands set the circle's fill and put or take the "Y" marks of
// exactly the pole's main material and foundation parts, whole codes only, and doing the
// same command twice changes nothing more.
#include "quantities/pole_status.h"

#include "editing/edit_undo.h"
#include "editing_fixture.h"
#include "quantities_fixture.h"

#include <gtest/gtest.h>

namespace {

// Only DP01 occurs in the lists of this file. B005 and the near matches XDP01 and DP01X are there
// to show that a code outside this list keeps its amount as it was.
const QStringList kFoundation{QStringLiteral("DP01"), QStringLiteral("KP01")};

struct MarkCase {
    const char* name;
    const char* list;
    const char* existing;   // after 原有
    const char* fresh;      // after 新建 from the existing form
};
class PoleMarkTest : public ::testing::TestWithParam<MarkCase> {};

// The fresh form is made from the marked text and not from the list, so each case is a round trip:
// put the marks, put them again, take them away.
TEST_P(PoleMarkTest, PutsAndTakesTheMarks) {
    const MarkCase& c = GetParam();
    const QString marked = WithExistingMarks(QString::fromUtf8(c.list), kFoundation);
    EXPECT_EQ(marked, QString::fromUtf8(c.existing));
    EXPECT_EQ(WithExistingMarks(marked, kFoundation), marked);   // 原有 twice changes nothing
    EXPECT_EQ(WithoutExistingMarks(marked, kFoundation), QString::fromUtf8(c.fresh));
}

// The mark goes to the fifth comma field and to the amount after a foundation code's bracket: 1G
// becomes Y1G, and DP01[1M becomes DP01[Y1M. A minus is handled differently in the two places: -1G
// becomes Y-1G, but -1M becomes -Y1M. Where DP01 stands twice, the first alone is marked, and a
// list that ends at its fifth field stays whole.
INSTANTIATE_TEST_SUITE_P(
    PoleStatus, PoleMarkTest,
    ::testing::Values(
        MarkCase{"foundation_only", "Z-12,普通土,,B001,1G,0,DP01[1M,B005[2M", "Z-12,普通土,,B001,Y1G,0,DP01[Y1M,B005[2M",
                 "Z-12,普通土,,B001,1G,0,DP01[1M,B005[2M"},
        MarkCase{"negative_main", "Z-12,普通土,,B001,-1G,0", "Z-12,普通土,,B001,Y-1G,0", "Z-12,普通土,,B001,-1G,0"},
        MarkCase{"own_item_marked_alone", "Z-12,普通土,,B001,1G,0,DP01[-1M,DP01[1M",
                 "Z-12,普通土,,B001,Y1G,0,DP01[-Y1M,DP01[1M", "Z-12,普通土,,B001,1G,0,DP01[-1M,DP01[1M"},
        MarkCase{"whole_codes_only", "Z-12,普通土,,B001,1G,0,XDP01[1M,DP01X[1M,DP01[1M",
                 "Z-12,普通土,,B001,Y1G,0,XDP01[1M,DP01X[1M,DP01[Y1M", "Z-12,普通土,,B001,1G,0,XDP01[1M,DP01X[1M,DP01[1M"},
        MarkCase{"short_list_untouched", "Z-12,普通土,,B001,1G", "Z-12,普通土,,B001,1G", "Z-12,普通土,,B001,1G"}),
    [](const auto& info) { return std::string(info.param.name); });

// Here the minus stands before the Y, whereas putting the mark on -1G gives Y-1G. Both spellings
// must come back as -1G.
TEST(PoleStatus, QuickDrawingsDashBeforeTheMarkerIsTakenToo) {
    EXPECT_EQ(WithoutExistingMarks(QStringLiteral("Z-12,普通土,,B001,-Y1G,0,DP01[Y1M"), kFoundation),
              QStringLiteral("Z-12,普通土,,B001,-1G,0,DP01[1M"));
}

struct CommandCase {
    const char* name;
    PoleStatusCommand command;
    std::int16_t fill;
    bool marked;
};
class PoleCommandTest : public EditorFixture, public ::testing::WithParamInterface<CommandCase> {};

TEST_P(PoleCommandTest, ChangesTheCircleAndThePolesHeadsOnly) {
    const CommandCase& c = GetParam();
    qfix::PageBuilder p;
    const QString list = QStringLiteral("Z-12,普通土,,B001,1G,0,DP01[1M");
    const QString other = QStringLiteral("JKLYJ-10/70,普通土,,DX010,3*L,0,DP01[1M");
    // This pole has the same DP01[1M part but number 11, while the circle and the first head share
    // 10. A command that matched by code alone would mark it too.
    const int h = p.head(list, 10, 2);
    const int circle = p.circle(10, {1000, 1000});
    const int otherHead = p.head(other, 11, 1);
    const auto change = PlanPoleStatus(p.page, p.count, circle, c.command, kFoundation);
    ASSERT_TRUE(change);
    // The planned page is copied whole into the document, so the positions h, circle and otherHead
    // hold there as well.
    TestPageRecords(doc) = p.page;
    doc.PageCounts[0] = p.count;
    EditStep step(cx);
    // keepEach gets the records named by the change as an argument of the apply call, so the step
    // has them before anything is altered.
    ApplyPoleStatus(step.keepEach(PoleStatusRecords(*change)), *change);
    step.commit();
    const ElementList& page = doc.PageElements;
    EXPECT_EQ(page[circle].FillStyle, c.fill);
    EXPECT_EQ(page[h].Text, c.marked ? QStringLiteral("Z-12,普通土,,B001,Y1G,0,DP01[Y1M") : list);
    EXPECT_EQ(page[otherHead].Text, other);
}

// Relocated and New expect the list as it began; they differ in the fill alone.
INSTANTIATE_TEST_SUITE_P(PoleStatus, PoleCommandTest,
                         ::testing::Values(CommandCase{"new", PoleStatusCommand::New, FillStyleCode::Transparent, false},
                                           CommandCase{"relocated", PoleStatusCommand::Relocated,
                                                       FillStyleCode::DiagonalCross, false},
                                           CommandCase{"existing", PoleStatusCommand::Existing, FillStyleCode::Solid, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PoleStatus, NothingButACircleTakesTheCommand) {
    qfix::PageBuilder p;
    const int h = p.head(QStringLiteral("Z-12,普通土,,B001,1G,0"), 10, 1);
    EXPECT_FALSE(PlanPoleStatus(p.page, p.count, h, PoleStatusCommand::Existing, kFoundation));
}

}  // namespace
