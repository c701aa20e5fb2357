// Invariant: the page error check removes only true duplicates (the later of two ordinary
// records whose points lie less than 30 units apart, or the later of two matching groups with
// all its members) and broken records; members of groups are never compared, and every box
// is recomputed.
#include "model/page_check.h"

#include "model/geometry.h"
#include "support/page_door.h"

#include <gtest/gtest.h>

namespace {

// Point 0 repeats the start; the line proper is points 1 and 2.
ElementRecord line(int x0, int y0, int x1, int y1) {
    ElementRecord r;
    r.Kind = ElementKind::Line;
    r.Points = {{x0, y0}, {x0, y0}, {x1, y1}};
    return r;
}

// LineStyle holds the member count plus one, and the members must follow the head directly in the
// page. A negative count is passed on as it is, to imitate a damaged head.
ElementRecord head(int members, BoxRect box) {
    ElementRecord r;
    r.Kind = ElementKind::TemplateHead;
    r.LineStyle = std::int16_t(members + 1);
    r.Box = box;
    r.setPointCount(0);
    return r;
}

// The page's count is set from the list, so both agree at the start; tests of a mismatch change it
// afterwards.
DocumentState pageOf(const std::vector<ElementRecord>& records) {
    DocumentState doc;
    for (const ElementRecord& r : records) TestPageRecords(doc).append(r);
    doc.PageCounts[0] = doc.PageElements.Count;
    return doc;
}

// Copies slots 1 to Count only, so spare slots behind the last record do not take part in
// comparisons.
std::vector<ElementRecord> kept(const DocumentState& doc) {
    return {doc.PageElements.Items.begin() + 1, doc.PageElements.Items.begin() + 1 + doc.PageElements.Count};
}

struct CheckCase {
    const char* name;
    std::vector<ElementRecord> page;
    std::vector<int> keptIndexes;   // 1-based indexes of page that stay, in order
};

class PageErrorCheckTest : public ::testing::TestWithParam<CheckCase> {};

TEST_P(PageErrorCheckTest, KeepsExactlyTheExpectedRecords) {
    const CheckCase& c = GetParam();
    DocumentState doc = pageOf(c.page);
    const PageCheckResult r = PageErrorCheck(doc);
    std::vector<ElementRecord> expected;
    for (int i : c.keptIndexes) {
        ElementRecord e = c.page[size_t(i - 1)];
        // The input records have no computed box, so it has to be worked out here before whole
        // records can be compared. Template heads keep the box they were given.
        e.Box = ComputeElementBox(e, doc.SheetExtent);
        expected.push_back(e);
    }
    EXPECT_EQ(kept(doc), expected);
    EXPECT_EQ(doc.PageCounts[0], int(expected.size()));
    EXPECT_EQ(doc.PageElements.Count, int(expected.size()));
    // Members count as removed too: dropping a duplicate template with two members adds 3.
    EXPECT_EQ(r.removed, int(c.page.size() - expected.size()));
}

const BoxRect kBox{0, 500, 500, 0};
// Each edge differs from kBox by 29, one less than the distance at which groups count as
// different.
const BoxRect kNearBox{29, 529, 471, -29};

// Closeness is judged per coordinate: in within_29 the starts differ by 29 in both X and Y, about
// 41 in a straight line, and still match. A head with a damaged count owns no members, so the two
// lines after it are ordinary records and the second goes. With a proper count of 1, the same two
// lines both stay.
INSTANTIATE_TEST_SUITE_P(Cases, PageErrorCheckTest, ::testing::Values(
    CheckCase{"identical_lines", {line(0, 0, 100, 0), line(0, 0, 100, 0)}, {1}},
    CheckCase{"within_29", {line(0, 0, 100, 0), line(29, -29, 71, 29)}, {1}},
    CheckCase{"exactly_30_apart", {line(0, 0, 100, 0), line(30, 0, 100, 0)}, {1, 2}},
    CheckCase{"point_zero_ignored", {line(0, 0, 100, 0), [] { auto l = line(0, 0, 100, 0); l.Points[0] = {5000, 5000}; return l; }()}, {1}},
    CheckCase{"three_copies", {line(0, 0, 100, 0), line(0, 0, 100, 0), line(0, 0, 100, 0)}, {1}},
    CheckCase{"other_kind", {line(0, 0, 100, 0), [] { auto l = line(0, 0, 100, 0); l.Kind = ElementKind::Box; return l; }()}, {1, 2}},
    CheckCase{"broken_record_removed", {line(0, 0, 100, 0), [] { auto l = line(7, 7, 9, 9); l.Kind = ElementKind::Deleted; return l; }()}, {1}},
    CheckCase{"identical_templates", {head(2, kBox), line(0, 0, 500, 0), line(0, 0, 0, 500),
                                      head(2, kNearBox), line(0, 0, 500, 0), line(0, 0, 0, 500)}, {1, 2, 3}},
    CheckCase{"templates_30_apart", {head(1, kBox), line(0, 0, 500, 0), head(1, {30, 500, 500, 0}), line(0, 0, 500, 0)}, {1, 2, 3, 4}},
    CheckCase{"line_on_member_stays", {line(0, 0, 500, 0), head(1, kBox), line(0, 0, 500, 0)}, {1, 2, 3}},
    CheckCase{"member_then_line_stays", {head(1, kBox), line(0, 0, 500, 0), line(0, 0, 500, 0)}, {1, 2, 3}},
    CheckCase{"damaged_member_count", {head(-5, kBox), line(0, 0, 500, 0), line(0, 0, 500, 0)}, {1, 2}}),
    [](const auto& info) { return std::string(info.param.name); });

// The page count of 5 and the spare slot both contradict the list's Count of 1. The check follows
// Count, corrects the page count and trims the storage to slot 0 plus one record.
TEST(PageErrorCheck, TrustsTheListCountAndRecomputesBoxes) {
    DocumentState doc = pageOf({line(0, 0, 100, 50)});
    TestPageRecords(doc).Items.push_back(line(1, 1, 2, 2));   // a spare slot past Count
    doc.PageCounts[0] = 5;
    TestPageRecords(doc)[1].Box = {};
    PageErrorCheck(doc);
    EXPECT_EQ(doc.PageCounts[0], 1);
    EXPECT_EQ(doc.PageElements.Items.size(), 2u);
    EXPECT_EQ(doc.PageElements[1].Box, (BoxRect{0, 50, 100, 0}));
    // The check also leaves the remaining record in the document's WorkElement, with its new box.
    EXPECT_EQ(doc.WorkElement, doc.PageElements[1]);
}

TEST(PageErrorCheck, EmptyPageStaysEmpty) {
    DocumentState doc;
    EXPECT_EQ(PageErrorCheck(doc).removed, 0);
    EXPECT_EQ(doc.PageCounts[0], 0);
}

}  // namespace
