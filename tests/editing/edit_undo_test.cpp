// Invariant: Ctrl+Z takes back a change of existing records as one step, removing what the
// command appended and restoring what it changed, and never applies a step the page has
// moved on from (that would overwrite the user's later work).
#include "editing/edit_undo.h"
#include "editing_fixture.h"

namespace {

struct EditUndoTest : EditorFixture {
    int a = 0, b = 0;
    EditUndoTest() {
        a = add(line({0, 0}, {1000, 0}));
        b = add(line({0, 500}, {1000, 500}));
    }
    ElementRecord& rec(int i) { return doc.PageElements[i]; }
    // A command that shortens line a and appends its cut-off piece.
    void trimA() {
        BeginEditStep(cx);
        KeepForUndo(cx, a);
        rec(a).Points[2] = {600, 0};
        add(line({700, 0}, {1000, 0}));
        CommitEditStep(cx);
    }
};

TEST_F(EditUndoTest, UndoRestoresChangedAndRemovesAppendedRecords) {
    const ElementRecord before = rec(a);
    trimA();
    ASSERT_EQ(cx.pageCount(), 3);
    ASSERT_TRUE(EditStepApplies(cx));
    ASSERT_TRUE(UndoLastEdit(cx));
    EXPECT_EQ(cx.pageCount(), 2);
    EXPECT_EQ(rec(a), before);
    EXPECT_FALSE(UndoLastEdit(cx));   // nothing more to take back
}

TEST_F(EditUndoTest, StepsUndoNewestFirst) {
    trimA();
    const ElementRecord afterFirst = rec(b);
    BeginEditStep(cx);
    KeepForUndo(cx, b);
    rec(b).LineWidth = 40;
    CommitEditStep(cx);
    ASSERT_TRUE(UndoLastEdit(cx));
    EXPECT_EQ(rec(b), afterFirst);
    EXPECT_EQ(cx.pageCount(), 3);
    ASSERT_TRUE(UndoLastEdit(cx));
    EXPECT_EQ(cx.pageCount(), 2);
}

TEST_F(EditUndoTest, StaleStepIsNeverApplied) {
    trimA();
    rec(a).LineColor = 255;   // the user changed the trimmed line afterwards
    EXPECT_FALSE(EditStepApplies(cx));
    EXPECT_FALSE(UndoLastEdit(cx));
    EXPECT_EQ(rec(a).LineColor, 255u);
    EXPECT_TRUE(ed.EditSteps.empty());
}

TEST_F(EditUndoTest, AppendAfterStepWaitsForItsOwnUndo) {
    trimA();
    add(line({0, 900}, {100, 900}));   // a later drawing step: deleted by the group undo
    EXPECT_FALSE(EditStepApplies(cx));
    EXPECT_FALSE(UndoLastEdit(cx)) << "the newer drawing goes first";
    EXPECT_EQ(ed.EditSteps.size(), std::size_t(1)) << "the step is kept for its turn";
    doc.PageElements.Count = 3;        // the group undo removed it again
    doc.PageCounts[0] = 3;
    EXPECT_TRUE(EditStepApplies(cx));
    EXPECT_TRUE(UndoLastEdit(cx));
    EXPECT_EQ(cx.pageCount(), 2);
    EXPECT_EQ(rec(a).Points[2], (WorldPoint{1000, 0}));
}

TEST_F(EditUndoTest, CommandThatChangedNothingKeepsNoStep) {
    BeginEditStep(cx);
    KeepForUndo(cx, a);
    CommitEditStep(cx);
    EXPECT_TRUE(ed.EditSteps.empty());
    KeepForUndo(cx, a);   // no open step: nothing happens
    EXPECT_FALSE(ed.OpenEditStep.has_value());
}

// A command that takes a record out of the page: the records after it move up. Kept first,
// they all come back in their places; taken without keeping them, no step is made.
TEST_F(EditUndoTest, RemovalComesBackOnlyWhenEveryMovedRecordWasKept) {
    const ElementRecord first = rec(a), second = rec(b);
    const auto removeA = [&](bool keep) {
        BeginEditStep(cx);
        if (keep)
            for (int i = a; i <= cx.pageCount(); ++i) KeepForUndo(cx, i);
        doc.PageElements.Items.erase(doc.PageElements.Items.begin() + a);
        doc.PageElements.Count = --doc.PageCounts[0];
        CommitEditStep(cx);
    };
    removeA(false);
    EXPECT_TRUE(ed.EditSteps.empty()) << "a step that cannot put the record back is no step";
    doc.PageElements.Items.insert(doc.PageElements.Items.begin() + a, first);
    doc.PageElements.Count = ++doc.PageCounts[0];

    removeA(true);
    ASSERT_EQ(cx.pageCount(), 1);
    ASSERT_TRUE(UndoLastEdit(cx));
    ASSERT_EQ(cx.pageCount(), 2);
    EXPECT_EQ(rec(a), first);
    EXPECT_EQ(rec(b), second);
}

}  // namespace
