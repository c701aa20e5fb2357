// Invariant: the batch commands carry exactly the reference's soil, items, main quantity or
// circuit count into the heads a band caught, read from the page as it is when they run, and
// a head that moved since the band is still the one changed; a command stopped part-way
// gives no change.
#include "quantities/batch_commands.h"

#include "quantities_fixture.h"

#include <gtest/gtest.h>

namespace {

using qfix::PageBuilder;

// Runs batch commands over a page of template heads and compares the list texts afterwards. Each
// test builds heads with PageBuilder, then run passes the reference, the targets and two callbacks
// to RunBatchCommand and writes the returned changes back into the page. The callbacks record
// questions in asked and target positions in turns, while answers and stopAt steer them. A list
// text holds the template name first, the soil second, the main quantity fifth and the items from
// the seventh field on. The constructor puts poles and lines in separate library folders, which
// the commands use to tell them apart.
struct BatchTest : ::testing::Test {
    qfix::LibraryDir lib;
    PageBuilder p;
    std::vector<QString> asked;
    std::vector<bool> answers;

    BatchTest() {
        lib.add(QStringLiteral("1.杆型"), QStringLiteral("Z-12"));
        lib.add(QStringLiteral("1.杆型"), QStringLiteral("Z-15"));
        lib.add(QStringLiteral("2.线路"), QStringLiteral("JKLYJ-10/70"));
        lib.add(QStringLiteral("2.线路"), QStringLiteral("JKLYJ-10/120"));
    }

    // Positions count from 0 within targets, not within the page, so -1 matches no turn.
    int stopAt = -1;   // the target whose turn finds the command stopped (-1: never)
    std::vector<int> turns;

    // Changes are applied only after RunBatchCommand returns, so an empty result leaves the page
    // as it was. asked and turns are not cleared here; a test that calls run repeatedly must reset
    // them itself.
    std::vector<ListChange> run(int reference, const std::vector<int>& targets, BatchCommand c) {
        TemplateFolders folders(lib.path());
        BatchRun r{p.page, p.count, reference, targets, folders, [&](const QString& q) {
                       asked.push_back(q);
                       // With no scripted answer left, a question counts as agreed, so a test that
                       // expects a refusal must queue false.
                       if (answers.empty()) return true;
                       const bool a = answers.front();
                       answers.erase(answers.begin());
                       return a;
                   },
                   [&](int k) {
                       turns.push_back(k);
                       return k != stopAt;
                   }};
        const std::vector<ListChange> changes = RunBatchCommand(r, c);
        for (const ListChange& ch : changes) p.page[ch.index].Text = ch.text;
        return changes;
    }
};

TEST_F(BatchTest, SoilGoesToPolesBelowTheFourWireGroupsOnly) {
    const int ref = p.head(QStringLiteral("Z-12,坚土,,GT007,1G,0"), 1, 1);
    const int a = p.head(QStringLiteral("Z-15,普通土,,GT008,1G,0,TJ001[1G"), 2, 1);
    // Apart from its soil this head has the same list as the reference, so only the extra
    // arguments 12 and 1000 can account for its being left alone.
    const int fourWire = p.head(QStringLiteral("Z-12,普通土,,GT007,1G,0"), 3, 1, 12, 1000);
    const int line = p.head(QStringLiteral("JKLYJ-10/70,普通土,,DX010,3*L,0"), 4, 1);
    run(ref, {ref, a, fourWire, line}, BatchCommand::UnifySoil);
    // One question covers the whole band, however many heads it would change.
    EXPECT_EQ(asked, std::vector<QString>{QStringLiteral("确认将框选杆塔土质统一设置为「坚土」吗?")});
    EXPECT_EQ(p.page[a].Text, QStringLiteral("Z-15,坚土,,GT008,1G,0,TJ001[1G"));
    EXPECT_EQ(p.page[fourWire].Text, QStringLiteral("Z-12,普通土,,GT007,1G,0"));
    EXPECT_EQ(p.page[line].Text, QStringLiteral("JKLYJ-10/70,普通土,,DX010,3*L,0"));
}

TEST_F(BatchTest, NoToTheSoilQuestionChangesNothing) {
    const int ref = p.head(QStringLiteral("Z-12,坚土,,GT007,1G,0"), 1, 1);
    const int a = p.head(QStringLiteral("Z-15,普通土,,GT008,1G,0"), 2, 1);
    answers = {false};
    EXPECT_TRUE(run(ref, {a}, BatchCommand::UnifySoil).empty());
}

// Stopped at the third target, a command gives nothing although the first two would change;
// the Z-15 last in the band, which "所有模板" would ask about, is never asked about.
TEST_F(BatchTest, AStoppedCommandGivesNoChange) {
    for (const BatchCommand c : {BatchCommand::UnifySoil, BatchCommand::SameItems, BatchCommand::AllMain}) {
        for (const int stop : {-1, 2}) {
            // A fresh page for each pass, since the pass before has already written its changes
            // into the heads.
            p = PageBuilder{};
            const int ref = p.head(QStringLiteral("Z-12,坚土,,GT007,2G,0,TJ001[2G"), 1, 1);
            std::vector<int> targets;
            for (int g = 2; g <= 5; ++g) targets.push_back(p.head(QStringLiteral("Z-12,普通土,,GT007,1G,0,TJ001[1G"), g, 1));
            targets.push_back(p.head(QStringLiteral("Z-15,普通土,,GT008,1G,0,TJ001[1G"), 6, 1));
            const ElementList before = p.page;
            asked.clear();
            turns.clear();
            stopAt = stop;
            const std::size_t changed = run(ref, targets, c).size();
            // The unstopped pass proves that the command has something to change, so the 0 in the
            // stopped pass means something. SameItems changes 4 because the Z-15 has another name;
            // the others change all 5, the Z-15 by the default yes.
            if (stop < 0) {
                EXPECT_EQ(changed, c == BatchCommand::SameItems ? 4u : 5u) << int(c);
                // The callback runs for each target, even the Z-15 that SameItems then passes
                // over.
                EXPECT_EQ(turns, (std::vector<int>{0, 1, 2, 3, 4}));
                continue;
            }
            EXPECT_EQ(changed, 0u) << int(c);
            // Turn 2 is asked about and refused, and no later turn follows. The changes already
            // worked out for targets 0 and 1 must be dropped, not returned.
            EXPECT_EQ(turns, (std::vector<int>{0, 1, 2}));
            // UnifySoil asks before its first turn, so its question is there even when stopped.
            // AllMain would ask on reaching the Z-15 at position 4, which a stop at 2 prevents.
            EXPECT_EQ(asked.size(), c == BatchCommand::UnifySoil ? 1u : 0u) << int(c);
            for (int t : targets) EXPECT_EQ(p.page[t].Text, before[t].Text);
        }
    }
}

TEST_F(BatchTest, SameTemplateItemsSkipALineDrawnInAnotherWidth) {
    const int ref = p.span(QStringLiteral("JKLYJ-10/70,普通土,,DX010,3*L,0,YX5-1[D1"), 1, {0, 0}, {10, 0}, QStringLiteral("5"), 35);
    const int same = p.span(QStringLiteral("JKLYJ-10/70,松砂石,,DX010,3*L,0"), 2, {0, 0}, {10, 0}, QStringLiteral("5"), 35);
    // Name and quantity match the reference; only the width differs, 20 against 35, and that alone
    // must keep the items out.
    const int thin = p.span(QStringLiteral("JKLYJ-10/70,普通土,,DX010,3*L,0"), 3, {0, 0}, {10, 0}, QStringLiteral("5"), 20);
    run(ref, {same, thin}, BatchCommand::SameItems);
    // The items arrive while the head's own soil, 松砂石, stays.
    EXPECT_EQ(p.page[same].Text, QStringLiteral("JKLYJ-10/70,松砂石,,DX010,3*L,0,YX5-1[D1"));
    EXPECT_EQ(p.page[thin].Text, QStringLiteral("JKLYJ-10/70,普通土,,DX010,3*L,0"));
    EXPECT_TRUE(asked.empty());
}

TEST_F(BatchTest, AllTemplatesAskForEachOtherNameAndNoSkipsOnlyThatOne) {
    const int ref = p.head(QStringLiteral("Z-12,普通土,,GT007,2G,0"), 1, 1);
    const int z15a = p.head(QStringLiteral("Z-15,普通土,,GT008,1G,0"), 2, 1);
    const int z12 = p.head(QStringLiteral("Z-12,普通土,,GT007,1G,0"), 3, 1);
    const int z15b = p.head(QStringLiteral("Z-15,普通土,,GT008,1G,0"), 4, 1);
    // The answers are used in target order: no for the first Z-15, yes for the second. The Z-12
    // between them shares the reference's name and uses up no answer, and a no for one Z-15 does
    // not settle the next.
    answers = {false, true};
    run(ref, {z15a, z12, z15b}, BatchCommand::AllMain);
    EXPECT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0], QStringLiteral("确认将模板「Z-15」与「Z-12」的主材数量统一吗?"));
    EXPECT_EQ(p.page[z15a].Text, QStringLiteral("Z-15,普通土,,GT008,1G,0"));
    EXPECT_EQ(p.page[z12].Text, QStringLiteral("Z-12,普通土,,GT007,2G,0"));
    // Only the quantity crosses over: 1G becomes 2G while the head keeps its own name and GT008.
    EXPECT_EQ(p.page[z15b].Text, QStringLiteral("Z-15,普通土,,GT008,2G,0"));
}

TEST_F(BatchTest, AllTemplatesStayInTheReferencesFolder) {
    const int ref = p.head(QStringLiteral("Z-12,普通土,,GT007,2G,0,A[1"), 1, 1);
    const int line = p.head(QStringLiteral("JKLYJ-10/70,普通土,,DX010,3*L,0"), 2, 1);
    // No answer is queued, so a question would get a yes; the line is spared by its folder, not by
    // a refusal.
    run(ref, {line}, BatchCommand::AllItems);
    EXPECT_EQ(p.page[line].Text, QStringLiteral("JKLYJ-10/70,普通土,,DX010,3*L,0"));
}

struct CircuitCase {
    const char* quantity;
    int n;
    const char* expected;
};
class CircuitTest : public ::testing::TestWithParam<CircuitCase> {};

// The whole number before the star is replaced, so 12*L with 6 gives 6*L, not 62*L. Letters before
// it stay, as in Y12*L to Y6*L, and lower case after it comes back as upper case. 3G is returned
// unchanged.
TEST_P(CircuitTest, SetsTheConductorCount) {
    const CircuitCase& c = GetParam();
    EXPECT_EQ(WithConductorCount(QString::fromUtf8(c.quantity), c.n), QString::fromUtf8(c.expected));
}

INSTANTIATE_TEST_SUITE_P(BatchCommands, CircuitTest,
                         ::testing::Values(CircuitCase{"3*L", 6, "6*L"}, CircuitCase{"3*L", 9, "9*L"},
                                           CircuitCase{"3*L", 12, "12*L"}, CircuitCase{"3*lk", 6, "6*LK"},
                                           CircuitCase{"12*L", 6, "6*L"}, CircuitCase{"Y12*L", 6, "Y6*L"},
                                           CircuitCase{"C3*LV", 9, "C9*LV"}, CircuitCase{"3G", 6, "3G"}));

TEST_F(BatchTest, CircuitsChangeLineTemplatesOfTheTenKvGroupsOnly) {
    const int ref = p.head(QStringLiteral("JKLYJ-10/70,普通土,,DX010,3*L,0"), 1, 1);
    const int fourWire = p.head(QStringLiteral("JKLYJ-10/120,普通土,,DX011,4*L,0"), 2, 1, 12, 1000);
    const int pole = p.head(QStringLiteral("Z-12,普通土,,GT007,1G,0"), 3, 1);
    const int other = p.head(QStringLiteral("JKLYJ-10/120,普通土,,DX011,3*LK,0"), 4, 1);
    run(ref, {ref, fourWire, pole, other}, BatchCommand::DoubleCircuit);
    // The count comes from the command, not from the reference: the reference itself goes from 3*L
    // to 6*L because it is among the targets.
    EXPECT_EQ(p.page[ref].Text, QStringLiteral("JKLYJ-10/70,普通土,,DX010,6*L,0"));
    EXPECT_EQ(p.page[fourWire].Text, QStringLiteral("JKLYJ-10/120,普通土,,DX011,4*L,0"));
    EXPECT_EQ(p.page[pole].Text, QStringLiteral("Z-12,普通土,,GT007,1G,0"));
    EXPECT_EQ(p.page[other].Text, QStringLiteral("JKLYJ-10/120,普通土,,DX011,6*LK,0"));
}

TEST_F(BatchTest, EditsSinceTheBandAreKeptAndMovedHeadsAreFoundByTheirGroup) {
    const int ref = p.head(QStringLiteral("Z-12,坚土,,GT007,1G,0"), 1, 1);
    p.circle(5, {0, 0});
    const int target = p.head(QStringLiteral("Z-15,普通土,,GT008,1G,0"), 7, 1);
    std::vector<int> band{target};
    // The head is remembered before the page changes; the plain index in band would point at the
    // wrong record afterwards.
    const std::vector<FoundHead> found = CollectFoundHeads(p.page, p.count, band);
    ASSERT_EQ(found.size(), 1u);
    // After the band: the target's list is edited and a record before it is deleted.
    p.page[target].Text = QStringLiteral("Z-15,普通土,,GT008,1G,0,TJ001[2G");
    // Slot 0 of Items is not a drawn record, so begin() + 2 is the circle at page index 2. Erasing
    // straight from Items bypasses the counters, so both are lowered by hand.
    p.page.Items.erase(p.page.Items.begin() + 2);
    --p.count;
    --p.page.Count;
    const int now = HeadOrdinals(p.page, p.count).resolve(found[0]);
    ASSERT_EQ(now, target - 1);
    run(ref, {now}, BatchCommand::UnifySoil);
    // The 2G edited in after the band survives beside the new soil, which shows that the command
    // reads the current text and not a copy taken with the band.
    EXPECT_EQ(p.page[now].Text, QStringLiteral("Z-15,坚土,,GT008,1G,0,TJ001[2G"));
}

TEST_F(BatchTest, HeadsOfOneGroupAreToldApartByTheirOrderWhenFoundAgain) {
    p.head(QStringLiteral("Z-12,坚土,,GT007,1G,0"), 1, 1);
    p.circle(5, {0, 0});
    const int first = p.head(QStringLiteral("Z-15,普通土,,GT008,1G,0"), 7, 1);
    const int second = p.head(QStringLiteral("Z-15,普通土,,GT008,2G,0"), 7, 1);
    // Index 2 is the circle, which is dropped because it is no head. The other two keep the band's
    // order, second before first, while their ordinals follow page order within group 7.
    const std::vector<FoundHead> found = CollectFoundHeads(p.page, p.count, {second, first, 2});
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].ordinal, 1);
    EXPECT_EQ(found[1].ordinal, 0);
    p.page.Items.erase(p.page.Items.begin() + 2);
    --p.count;
    --p.page.Count;
    const HeadOrdinals heads(p.page, p.count);
    EXPECT_EQ(heads.resolve(found[0]), second - 1);
    EXPECT_EQ(heads.resolve(found[1]), first - 1);
}

TEST_F(BatchTest, AHeadWhoseGroupIsGoneResolvesToNothing) {
    p.head(QStringLiteral("Z-12,坚土,,GT007,1G,0"), 1, 1);
    const int target = p.head(QStringLiteral("Z-15,普通土,,GT008,1G,0"), 7, 1);
    const std::vector<FoundHead> found = CollectFoundHeads(p.page, p.count, {target});
    // The record stays in place but is no longer a head, so group 7 has none left. The answer is
    // 0, which callers must check before using it as an index.
    p.page[target].Kind = ElementKind::Circle;
    EXPECT_EQ(HeadOrdinals(p.page, p.count).resolve(found[0]), 0);
}

TEST(BatchMenu, ListsTheEightCommandsInMenuOrder) {
    // ASSERT rather than EXPECT, because front() and back() on an empty list are undefined.
    ASSERT_EQ(BatchMenuItems().size(), 8u);
    EXPECT_STREQ(BatchMenuItems().front().caption, "框选-统一土质");
    EXPECT_STREQ(BatchMenuItems().back().control, "cd_zcsih");
}

}  // namespace
