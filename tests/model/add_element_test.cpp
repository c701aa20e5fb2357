// Invariant: AddElementToPage appends the work element with its box computed, the page's
// record count before the add as GroupNo and ObjectCode 0, and leaves the work element and
// the scratch slot as they were.
#include "model/document.h"
#include "support/page_door.h"

#include <gtest/gtest.h>

namespace {

// The group number of records appended after record `before`: the proposed one, but always
// above the group number that record carries.
TEST(GroupNoAfter, StaysAboveTheGroupBeforeIt) {
    ElementList page;
    EXPECT_EQ(GroupNoAfter(page, 0, 0), 0) << "an empty page";
    struct Case { int groupBefore, proposed, expected; };
    const Case cases[] = {{1, 2, 2}, {2, 2, 3}, {7, 2, 8}, {2, 3, 3}};
    for (const Case& c : cases) {
        ElementList p;
        ElementRecord r;
        r.GroupNo = c.groupBefore;
        p.append(r);
        EXPECT_EQ(GroupNoAfter(p, 1, c.proposed), c.expected) << c.groupBefore << " " << c.proposed;
    }
}

ElementRecord lineThrough(std::vector<WorldPoint> pts) {
    ElementRecord r;
    r.Kind = ElementKind::Line;
    r.Points.push_back({});
    for (auto p : pts) r.Points.push_back(p);
    return r;
}

TEST(AddElementToPage, AppendsWithGroupNoObjectCodeAndBox) {
    DocumentState doc;
    int statusCalls = 0;
    doc.ShowPageStatus = [&] { ++statusCalls; };
    struct Step { std::vector<WorldPoint> pts; BoxRect box; };
    const Step steps[] = {
        {{{0, 0}, {100, 50}}, {0, 50, 100, 0}},
        {{{-20, 10}, {5, -40}}, {-20, 10, 5, -40}},
        {{{100, 50}, {0, 0}, {30, 90}}, {0, 90, 100, 0}},
    };
    int expected = 0;
    for (const Step& s : steps) {
        doc.WorkElement = lineThrough(s.pts);
        doc.WorkElement.ObjectCode = 7;
        doc.WorkElement.GroupNo = 99;
        const int at = AddElementToPage(doc);
        ++expected;
        ASSERT_EQ(at, expected);
        const ElementRecord& r = doc.PageElements[at];
        EXPECT_EQ(r.GroupNo, expected - 1);
        EXPECT_EQ(r.ObjectCode, 0);
        EXPECT_EQ(r.Box, s.box);
        EXPECT_EQ(doc.WorkElement.ObjectCode, 7);   // only the copy is changed
        EXPECT_EQ(doc.WorkElement.Box, s.box);
        EXPECT_EQ(doc.NextGroupNo, expected - 1);
    }
    EXPECT_EQ(doc.PageElements.Count, 3);
    EXPECT_EQ(doc.PageCounts[0], 3);
    EXPECT_EQ(doc.PageElements[0], ElementRecord{});
    EXPECT_EQ(statusCalls, 3);
}

TEST(AddElementToPage, CountsOnTheCurrentPage) {
    DocumentState doc;
    doc.CurrentPage = 2;
    doc.LastPage = 2;
    doc.PageCounts[2] = 40000;   // beyond 16 bits: group numbers must not wrap
    TestPageRecords(doc).ensureUpper(40000);
    TestPageRecords(doc).Count = 40000;
    doc.WorkElement = lineThrough({{1, 1}, {2, 2}});
    EXPECT_EQ(AddElementToPage(doc), 40001);
    EXPECT_EQ(doc.PageElements[40001].GroupNo, 40000);
    EXPECT_EQ(doc.PageCounts[0], 0);
}

}  // namespace
