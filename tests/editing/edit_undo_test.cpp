// Invariant: Ctrl+Z takes back a change of existing records as one step, removing what the
// command appended and restoring what it changed, and never applies a step the page has
// moved on from (that would overwrite the user's later work).
#include "editing/edit_undo.h"
#include "editing/editing_state.h"
#include "editing_fixture.h"
#include "model/page_store.h"
#include "support/page_door.h"

#include <stdexcept>

namespace {

struct EditUndoTest : EditorFixture {
    int a = 0, b = 0;
    EditUndoTest() {
        a = add(line({0, 0}, {1000, 0}));
        b = add(line({0, 500}, {1000, 500}));
    }
    ElementRecord& rec(int i) { return TestPageRecords(doc)[i]; }
    // A command that shortens line a and appends its cut-off piece; `failAt` makes it stop
    // midway: 1 after the change, 2 after the append (returning early), 3 by an exception.
    void trimA(int failAt = 0) {
        EditStep step(cx);
        step.change(a).Points[2] = {600, 0};
        if (failAt == 1) return;
        add(line({700, 0}, {1000, 0}));
        if (failAt == 2) return;
        if (failAt == 3) throw std::runtime_error("midway");
        step.commit();
    }
    // A command that takes record a out of the page (the records after it move up).
    void removeA(bool keep, bool fail = false) {
        EditStep step(cx);
        if (keep) step.keepRest(a);
        TestPageRecords(doc).Items.erase(TestPageRecords(doc).Items.begin() + a);
        TestPageRecords(doc).Count = --doc.PageCounts[0];
        if (!fail) step.commit();
    }
    // The page as SavePage writes it.
    QByteArray pageBytes() { return EncodePage(0, TestPageRecords(doc), cx.pageCount(), doc.RecordIo); }
};

TEST_F(EditUndoTest, UndoRestoresChangedAndRemovesAppendedRecords) {
    const ElementRecord before = rec(a);
    trimA();
    ASSERT_EQ(cx.pageCount(), 3);
    ASSERT_TRUE(UndoLastEdit(cx));
    EXPECT_EQ(cx.pageCount(), 2);
    EXPECT_EQ(rec(a), before);
    EXPECT_FALSE(UndoLastEdit(cx));   // nothing more to take back
}

TEST_F(EditUndoTest, StepsUndoNewestFirst) {
    trimA();
    const ElementRecord afterFirst = rec(b);
    {
        EditStep step(cx);
        step.change(b).LineWidth = 40;
        step.commit();
    }
    ASSERT_TRUE(UndoLastEdit(cx));
    EXPECT_EQ(rec(b), afterFirst);
    EXPECT_EQ(cx.pageCount(), 3);
    ASSERT_TRUE(UndoLastEdit(cx));
    EXPECT_EQ(cx.pageCount(), 2);
}

TEST_F(EditUndoTest, StaleStepIsNeverApplied) {
    trimA();
    rec(a).LineColor = 255;   // the user changed the trimmed line afterwards
    EXPECT_FALSE(UndoLastEdit(cx));
    EXPECT_EQ(rec(a).LineColor, 255u);
    EXPECT_TRUE(ed.EditSteps.empty());
}

TEST_F(EditUndoTest, AppendAfterStepWaitsForItsOwnUndo) {
    trimA();
    add(line({0, 900}, {100, 900}));   // a later drawing step: deleted by the group undo
    EXPECT_FALSE(UndoLastEdit(cx)) << "the newer drawing goes first";
    EXPECT_EQ(ed.EditSteps.size(), std::size_t(1)) << "the step is kept for its turn";
    TestPageRecords(doc).Count = 3;        // the group undo removed it again
    doc.PageCounts[0] = 3;
    EXPECT_TRUE(UndoLastEdit(cx));
    EXPECT_EQ(cx.pageCount(), 2);
    EXPECT_EQ(rec(a).Points[2], (WorldPoint{1000, 0}));
}

TEST_F(EditUndoTest, CommandThatChangedNothingKeepsNoStep) {
    {
        EditStep step(cx);
        step.keep(a);
        step.commit();
        step.keep(b);   // a closed step keeps nothing more
        EXPECT_FALSE(ed.OpenEditStep.has_value());
    }
    EXPECT_TRUE(ed.EditSteps.empty());
}

// A command that stops midway, however it stops, leaves the page as it was, byte for byte,
// and keeps no step: Ctrl+Z afterwards has nothing of it to take back.
TEST_F(EditUndoTest, CommandStoppedMidwayLeavesThePageAsItWas) {
    const QByteArray before = pageBytes();
    for (int failAt : {1, 2, 3}) {
        SCOPED_TRACE(failAt);
        if (failAt == 3)
            EXPECT_THROW(trimA(failAt), std::runtime_error);
        else
            trimA(failAt);
        EXPECT_EQ(pageBytes(), before);
        EXPECT_EQ(cx.pageCount(), 2);
        EXPECT_FALSE(ed.OpenEditStep.has_value());
        EXPECT_TRUE(ed.EditSteps.empty());
        EXPECT_FALSE(UndoLastEdit(cx));
    }
    removeA(true, true);
    EXPECT_EQ(pageBytes(), before) << "records taken out come back in their places";
}

TEST_F(EditUndoTest, CommittedCommandIsOneUndoStep) {
    const QByteArray before = pageBytes();
    trimA();
    ASSERT_EQ(ed.EditSteps.size(), 1u);
    ASSERT_TRUE(UndoLastEdit(cx));
    EXPECT_EQ(pageBytes(), before);
    EXPECT_FALSE(UndoLastEdit(cx));
}

// A command run by another command joins its step: the whole is one Ctrl+Z step, and the
// inner command stopping midway puts back only its own changes.
TEST_F(EditUndoTest, InnerStepJoinsTheOuterOne) {
    const QByteArray before = pageBytes();
    {
        EditStep outer(cx);
        outer.change(b).LineWidth = 40;
        const ElementRecord widened = rec(b);
        trimA(2);   // stops midway: its change of a and its piece are put back
        EXPECT_EQ(cx.pageCount(), 2);
        EXPECT_EQ(rec(b), widened) << "the outer change stays";
        EXPECT_TRUE(ed.OpenEditStep.has_value()) << "the outer step is still open";
        trimA();
        EXPECT_TRUE(ed.EditSteps.empty()) << "the inner commit is part of the outer step";
        outer.commit();
    }
    ASSERT_EQ(ed.EditSteps.size(), 1u);
    ASSERT_EQ(cx.pageCount(), 3);
    ASSERT_TRUE(UndoLastEdit(cx));
    EXPECT_EQ(pageBytes(), before);
}

// The outer command failing after an inner one committed takes the inner change back too.
TEST_F(EditUndoTest, OuterRollBackTakesTheJoinedStepBack) {
    const QByteArray before = pageBytes();
    {
        EditStep outer(cx);
        trimA();
        ASSERT_EQ(cx.pageCount(), 3);
    }
    EXPECT_EQ(pageBytes(), before);
    EXPECT_TRUE(ed.EditSteps.empty());
}

// A command that takes a record out of the page: the records after it move up. Kept first,
// they all come back in their places; taken without keeping them, no step is made.
TEST_F(EditUndoTest, RemovalComesBackOnlyWhenEveryMovedRecordWasKept) {
    const ElementRecord first = rec(a), second = rec(b);
    removeA(false);
    EXPECT_TRUE(ed.EditSteps.empty()) << "a step that cannot put the record back is no step";
    TestPageRecords(doc).Items.insert(TestPageRecords(doc).Items.begin() + a, first);
    TestPageRecords(doc).Count = ++doc.PageCounts[0];

    removeA(true);
    ASSERT_EQ(cx.pageCount(), 1);
    ASSERT_TRUE(UndoLastEdit(cx));
    ASSERT_EQ(cx.pageCount(), 2);
    EXPECT_EQ(rec(a), first);
    EXPECT_EQ(rec(b), second);
}

// A step hands out only what it kept: `keepEach` the records it named, `keepRest` those from
// its first on. Any other index is refused and writes nothing on the page; what was written
// through the views is one Ctrl+Z step.
TEST_F(EditUndoTest, KeptViewsReachOnlyWhatTheStepKept) {
#ifdef QT_NO_DEBUG
    const int c = add(line({0, 900}, {1000, 900}));
    const std::vector<ElementRecord> before{rec(a), rec(b), rec(c)};
    struct Case {
        int index;
        bool each, rest;   // reached by keepEach({a, c}), by keepRest(b)
    };
    const Case cases[] = {{-1, false, false}, {0, false, false}, {a, true, false},
                          {b, false, true},   {c, true, true},   {c + 1, false, false}};
    {
        EditStep step(cx);
        KeptRecords each = step.keepEach({c, a, a, 0, 9});
        std::vector<int> walked;
        for (auto [index, record] : each) walked.push_back(index);
        EXPECT_EQ(walked, (std::vector<int>{a, c})) << "each kept record once, in page order";
        for (const Case& k : cases) {
            EXPECT_EQ(each.holds(k.index), k.each) << k.index;
            each[k.index].LineWidth = std::int16_t(50 + k.index);
        }
        KeptTail rest = step.keepRest(b);
        EXPECT_EQ(rest.first(), b);
        for (const Case& k : cases) {
            EXPECT_EQ(rest.holds(k.index), k.rest) << k.index;
            rest[k.index].LineColor = std::uint32_t(100 + k.index);
        }
        rest.erase(a);                // before the kept ones: refused
        rest.insert(a, {line({5, 5}, {6, 6})});
        EXPECT_EQ(cx.pageCount(), 3);
        each.cutTo(1);                // b would go, and the step did not keep it in `each`
        EXPECT_EQ(cx.pageCount(), 3);
        step.commit();
    }
    EXPECT_EQ(rec(a).LineWidth, 50 + a);
    EXPECT_EQ(rec(a).LineColor, before[0].LineColor) << "keepRest(b) does not reach a";
    EXPECT_EQ(rec(b).LineWidth, before[1].LineWidth) << "keepEach({a, c}) does not reach b";
    EXPECT_EQ(rec(b).LineColor, 100u + std::uint32_t(b));
    EXPECT_EQ(rec(c).LineWidth, 50 + c);
    EXPECT_EQ(rec(c).LineColor, 100u + std::uint32_t(c));
    EXPECT_EQ(doc.PageElements[0], ElementRecord{}) << "the scratch slot is no kept record";
    ASSERT_TRUE(UndoLastEdit(cx));
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(rec(i), before[std::size_t(i - 1)]) << "record " << i;
#else
    GTEST_SKIP() << "a refused index stops a debug build";
#endif
}

// What a tail takes out and puts in moves the records after it, the page's count with them,
// and one Ctrl+Z puts every record back in its place.
TEST_F(EditUndoTest, KeptTailTakesOutAndPutsIn) {
    const int c = add(line({0, 900}, {1000, 900}));
    const std::vector<ElementRecord> before{rec(a), rec(b), rec(c)};
    const ElementRecord piece = line({1, 1}, {2, 2});
    {
        EditStep step(cx);
        KeptTail tail = step.keepRest(b);
        tail.erase(b);
        ASSERT_EQ(tail.count(), 2);
        EXPECT_EQ(tail[b], before[2]);
        tail.insert(b, {piece, piece});
        EXPECT_EQ(tail.count(), 4);
        EXPECT_EQ(doc.PageElements.Count, 4);
        EXPECT_EQ(tail[b + 2], before[2]);
        tail.replaceFrom({before[1]});
        EXPECT_EQ(cx.pageCount(), 2);
        EXPECT_EQ(rec(a), before[0]);
        EXPECT_EQ(rec(b), before[1]);
        tail.insert(b + 1, {piece});
        step.commit();
    }
    EXPECT_EQ(cx.pageCount(), 3);
    EXPECT_EQ(rec(3), piece);
    ASSERT_TRUE(UndoLastEdit(cx));
    EXPECT_EQ(cx.pageCount(), 3);
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(rec(i), before[std::size_t(i - 1)]) << "record " << i;
}

}  // namespace
