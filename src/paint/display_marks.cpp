/*
 * Keeps coloured marks for each owner and works out, when asked, where the marked records stand
 * now. Laying a set stores copies of the records with the page and its count at that moment;
 * holding compares them with the document as it is. A mark that finds no equal record is left out
 * but stays stored, so it shows again if the record comes back.
 */
#include "paint/display_marks.h"

#include <algorithm>
#include <cstdlib>

namespace {

// How far a marked record is looked for when the page's count has moved: a tool that marks
// takes out or puts in a few records at a time.
constexpr int kLongestMove = 64;

int shownCount(const DocumentState& doc) {
    const int page = std::clamp(doc.CurrentPage, 0, kMaxPages - 1);
    // Records start at index 1, so an empty list gives -1 and no index passes the search.
    return std::min(doc.PageCounts[std::size_t(page)], int(doc.PageElements.Items.size()) - 1);
}

}  // namespace

DisplayMark MarkRecord(const ElementList& page, int i, std::uint32_t lineColor, std::uint32_t fillColor, MarkWay way) {
    return DisplayMark{i, page[i], lineColor, fillColor, way};
}

void MarkMembers(std::vector<DisplayMark>& marks, const ElementList& page, int count, int h, std::uint32_t color) {
    if (h < 1 || h > count) return;
    // LineStyle counts the head too: h = 10 with LineStyle 4 marks 11 to 13.
    const int last = std::min(h + int(page[h].LineStyle) - 1, count);
    for (int j = h + 1; j <= last; ++j) marks.push_back(MarkRecord(page, j, color, color, MarkWay::Highlight));
}

void DisplayMarks::lay(MarkOwner owner, const DocumentState& doc, std::vector<DisplayMark> marks) {
    Set& s = sets_[std::size_t(owner)];
    s.page = doc.CurrentPage;
    s.count = shownCount(doc);
    s.marks = std::move(marks);
}

void DisplayMarks::lift(MarkOwner owner) { sets_[std::size_t(owner)] = Set{}; }

void DisplayMarks::liftAll() {
    for (Set& s : sets_) s = Set{};
}

bool DisplayMarks::empty() const {
    return std::all_of(sets_.begin(), sets_.end(), [](const Set& s) { return s.marks.empty(); });
}

// The pointers reach into sets_ and last only until that owner's marks are laid or lifted again.
std::vector<std::pair<int, const DisplayMark*>> DisplayMarks::holding(const DocumentState& doc) const {
    std::vector<std::pair<int, const DisplayMark*>> out;
    for (const Set& s : sets_) holdingIn(s, doc, out);
    return out;
}

std::vector<std::pair<int, const DisplayMark*>> DisplayMarks::holding(const DocumentState& doc, MarkOwner owner) const {
    std::vector<std::pair<int, const DisplayMark*>> out;
    holdingIn(sets_[std::size_t(owner)], doc, out);
    return out;
}

void DisplayMarks::holdingIn(const Set& s, const DocumentState& doc, std::vector<std::pair<int, const DisplayMark*>>& out) {
    if (s.marks.empty() || s.page != doc.CurrentPage) return;
    const int count = shownCount(doc);
    const ElementList& page = doc.PageElements;
    const int reach = std::min(std::abs(count - s.count), kLongestMove);
    for (const DisplayMark& m : s.marks) {
        auto at = [&](int j) { return j >= 1 && j <= count && page[j] == m.as; };
        // Nearest place first, the lower index before the higher: a count gone from 100 to 98
        // tries 50, 49, 51, 48, 52 for a mark laid at 50.
        for (int d = 0; d <= reach; ++d) {
            if (at(m.index - d)) {
                out.emplace_back(m.index - d, &m);
                break;
            }
            if (d > 0 && at(m.index + d)) {
                out.emplace_back(m.index + d, &m);
                break;
            }
        }
    }
}
