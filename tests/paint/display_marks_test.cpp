// Invariant: display marks lie beside the records. The painter shows a recolouring mark as
// the record painted in the mark's colours where it stands, and a highlight painted over the
// page; the records themselves never change. A mark holds only while its record is as it was
// marked (a record moved by a deletion before it keeps its mark), on the page it was laid on.
#include "painter_test_support.h"

#include "paint/display_marks.h"
#include "support/page_door.h"

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <vector>

using namespace painter_test;

namespace {

constexpr std::uint32_t kMarkRed = 0x0101FD;

struct MarkedPage {
    Canvas c{{320, 240}, 10.0f};
    MarkedPage(int bands) {
        c.state.Bands = bands;
        c.add(line({{300, 300}, {2900, 2100}}));                      // 1
        c.add(circle({1600, 1200}, 500));                               // 2, marked
        c.add(line({{300, 2100}, {2900, 300}}, 0, 3));                  // 3, marked
        c.add(line({{1600, 200}, {1600, 2200}}, 0xFF0000));             // 4
    }
    QImage paint() {
        RedrawPage(c.cx);
        return c.image().copy();
    }
    // The same page with records 2 and 3 written in the mark's colours, as a reference.
    QImage paintRecoloured(const std::vector<int>& indexes) {
        Canvas ref{{320, 240}, 10.0f};
        ref.state.Bands = c.state.Bands;
        for (int i = 1; i <= c.doc.PageCounts[0]; ++i) {
            ElementRecord r = c.doc.PageElements[i];
            if (std::find(indexes.begin(), indexes.end(), i) != indexes.end()) {
                r.LineColor = kMarkRed;
                r.FillColor = 0;
            }
            ref.add(r);
        }
        RedrawPage(ref.cx);
        return ref.image().copy();
    }
    ElementList records() const { return c.doc.PageElements; }
};

class DisplayMarksPaint : public ::testing::TestWithParam<int> {};

TEST_P(DisplayMarksPaint, ARecolouringMarkPaintsTheRecordInItsColoursAndLeavesTheRecordAlone) {
    MarkedPage p(GetParam());
    const QImage plain = p.paint();
    const ElementList before = p.records();
    const ElementList& page = p.c.doc.PageElements;
    p.c.state.Marks.lay(MarkOwner::Status, p.c.doc,
                        {MarkRecord(page, 2, kMarkRed, 0, MarkWay::Recolour), MarkRecord(page, 3, kMarkRed, 0, MarkWay::Recolour)});
    const QImage marked = p.paint();
    EXPECT_TRUE(marked == p.paintRecoloured({2, 3})) << "as if the records were red";
    EXPECT_FALSE(marked == plain);
    for (int i = 1; i <= 4; ++i) EXPECT_TRUE(page[i] == before[i]) << "record " << i;

    p.c.state.Marks.lift(MarkOwner::Status);
    EXPECT_TRUE(p.paint() == plain) << "lifted";
}

INSTANTIATE_TEST_SUITE_P(OneBandAndFour, DisplayMarksPaint, ::testing::Values(1, 4));

TEST(DisplayMarks, AMarkHoldsWhileItsRecordIsAsMarked) {
    MarkedPage p(1);
    DocumentState& doc = p.c.doc;
    p.c.state.Marks.lay(MarkOwner::Status, doc,
                        {MarkRecord(doc.PageElements, 2, kMarkRed, 0, MarkWay::Recolour),
                         MarkRecord(doc.PageElements, 4, kMarkRed, 0, MarkWay::Recolour)});
    const auto indexes = [&] {
        std::vector<int> at;
        for (const auto& [i, m] : p.c.state.Marks.holding(doc)) at.push_back(i);
        return at;
    };
    EXPECT_EQ(indexes(), (std::vector<int>{2, 4}));

    // Record 2 changes: it shows as it is now.
    ElementList changed = doc.PageElements;
    changed[2].LineColor = 0x00FF00;
    TestPageRecords(doc) = changed;
    EXPECT_EQ(indexes(), (std::vector<int>{4}));

    // Record 1 taken out: record 4 moves to 3 and keeps its mark.
    ElementList shorter = changed;
    shorter.Items.erase(shorter.Items.begin() + 1);
    shorter.Count = 3;
    TestPageRecords(doc) = shorter;
    doc.PageCounts[0] = 3;
    EXPECT_EQ(indexes(), (std::vector<int>{3}));

    // Another page shows none of them.
    doc.CurrentPage = 1;
    EXPECT_TRUE(indexes().empty());
}

TEST(DisplayMarks, AHighlightIsPaintedOverThePageInItsColour) {
    MarkedPage p(1);
    p.paint();
    const ElementRecord member = p.c.doc.PageElements[2];
    DrawElementInColor(p.c.cx, member, 0x7DFF00);
    const QImage expected = p.c.image().copy();
    p.c.state.Marks.lay(MarkOwner::Pipelines, p.c.doc, {MarkRecord(p.c.doc.PageElements, 2, 0x7DFF00, 0x7DFF00, MarkWay::Highlight)});
    EXPECT_TRUE(p.paint() == expected);
    EXPECT_TRUE(p.c.doc.PageElements[2] == member);
}

}  // namespace
