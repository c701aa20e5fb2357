// Invariant: replacing point symbols leaves a copy of the buffer centred on each old symbol
// and none of the old ones, as one undo step.
#include "editing/editing_state.h"
#include "placed_templates_fixture.h"

#include "editing/edit_undo.h"
#include "editing/symbol_replace.h"

namespace {

// Places small two-record symbols on a page, fills PlaceBuffer with another symbol and checks what
// ReplaceSymbols makes of the page. A symbol is a head record followed by its members, with the
// head's LineStyle giving the record count, head included. The tests rely on record order:
// surviving records close up at the front and the copies follow them. The buffer has to be filled
// before the call, since an empty one replaces nothing.
struct Symbols : PlacedTemplatesFixture {
    ElementRecord symbolHead(WorldPoint a, WorldPoint b, int count) {
        ElementRecord h = head(ElementKind::PointHead, count);
        // Slots 1 and 2 are the opposite corners, and their midpoint is what the tests take as the
        // symbol's centre; Box must describe the same rectangle.
        h.Points = {a, a, b, a};
        h.Box = {a.X, a.Y, b.X, b.Y};
        return h;
    }
    void symbol(WorldPoint centre) {
        ElementList t;
        // The blank record takes slot 0, as list records count from 1; the head is then record 1
        // and the circle record 2.
        t.append(ElementRecord{});
        t.append(symbolHead({centre.X - 100, centre.Y + 100}, {centre.X + 100, centre.Y - 100}, 2));
        t.append(circle(centre, 100));
        place(t, {0, 0});
    }
};

TEST_F(Symbols, EveryOldSymbolBecomesACopyOfTheBufferWhereItWas) {
    symbol({1000, 1000});
    sentinel(QStringLiteral("字"));
    symbol({5000, 2000});
    symbol({9000, 3000});
    ed.PlaceBuffer.clear();
    // The buffer's centre is {300, 0}, not the origin. For the old symbol at {1000, 1000} the copy
    // must shift by {700, 1000}, which takes the segment start {0, 300} to {700, 1300}.
    ed.PlaceBuffer.append(symbolHead({0, 300}, {600, -300}, 3));
    ed.PlaceBuffer.append(segment({0, 300}, {600, -300}));
    ed.PlaceBuffer.append(segment({0, -300}, {600, 300}));
    int first = 1, last = pageCount();
    EXPECT_EQ(ReplaceSymbols(cx, first, last), 3);
    // Six old records go and nine new ones come; only the sentinel stays, moving from record 3 to
    // record 1. The copies' heads therefore stand at 2, 5 and 8.
    ASSERT_EQ(pageCount(), 1 + 3 * 3);
    EXPECT_EQ(at(1).Text, QStringLiteral("字"));
    const WorldPoint centres[] = {{1000, 1000}, {5000, 2000}, {9000, 3000}};
    for (int k = 0; k < 3; ++k) {
        const ElementRecord& h = at(2 + 3 * k);
        ASSERT_EQ(h.Kind, ElementKind::PointHead);
        EXPECT_EQ(h.LineStyle, 3);
        EXPECT_EQ(MidPoint(h.Points[1], h.Points[2]), centres[k]);
        EXPECT_EQ(at(3 + 3 * k).Points[1], (WorldPoint{centres[k].X - 300, centres[k].Y + 300}));
        EXPECT_EQ(h.ObjectCode, 0);
    }
}

TEST_F(Symbols, ReplacingAllIsOneUndoStepAndEachCopyAGroupOfItsOwn) {
    symbol({1000, 1000});
    symbol({5000, 2000});
    symbol({9000, 3000});
    // This is a full copy of the list, so the comparison after the undo does not depend on the
    // page that was edited.
    const ElementList before = doc.PageElements;
    const int countBefore = pageCount();
    ed.PlaceBuffer.clear();
    ed.PlaceBuffer.append(symbolHead({0, 300}, {600, -300}, 3));
    ed.PlaceBuffer.append(segment({0, 300}, {600, -300}));
    ed.PlaceBuffer.append(segment({0, -300}, {600, 300}));
    int first = 1, last = pageCount();
    ASSERT_EQ(ReplaceSymbols(cx, first, last), 3);
    for (int k = 0; k < 3; ++k) {
        const int h = 1 + 3 * k;
        ASSERT_EQ(at(h).Kind, ElementKind::PointHead);
        EXPECT_EQ(at(h + 1).GroupNo, at(h).GroupNo);
        EXPECT_EQ(at(h + 2).GroupNo, at(h).GroupNo);
        // Record h - 1 is the last member of the copy before, so a larger number here keeps
        // neighbouring copies apart as groups.
        if (k > 0) {
            EXPECT_GT(at(h).GroupNo, at(h - 1).GroupNo) << "copy " << k << " joins the group before it";
        }
    }
    ASSERT_TRUE(UndoLastEdit(cx));
    ASSERT_EQ(pageCount(), countBefore);
    for (int i = 1; i <= countBefore; ++i) EXPECT_TRUE(at(i) == before[i]) << i;
}

TEST_F(Symbols, OnePickedSymbolIsReplacedAlone) {
    symbol({1000, 1000});
    symbol({5000, 2000});
    ed.PlaceBuffer.clear();
    // A head with no members is a complete symbol with a count of 1, so the page shrinks from four
    // records to three.
    ed.PlaceBuffer.append(symbolHead({0, 50}, {100, -50}, 1));
    int first = 3, last = 2;   // the head's index and its record count, as the edit tool passes them
    EXPECT_EQ(ReplaceSymbols(cx, first, last), 1);
    EXPECT_EQ(at(1).Kind, ElementKind::PointHead);
    EXPECT_EQ(at(2).Kind, ElementKind::Circle);
    EXPECT_EQ(MidPoint(at(3).Points[1], at(3).Points[2]), (WorldPoint{5000, 2000}));
    // With the buffer empty the call reports 0 even though the page still has symbols in the given
    // range.
    ed.PlaceBuffer.clear();
    first = 1;
    last = pageCount();
    EXPECT_EQ(ReplaceSymbols(cx, first, last), 0);
}

}  // namespace
