/*
 * Cleans the current page in three passes: later duplicates are marked Deleted in place, the
 * survivors are packed down over the gaps, then their boxes are computed again. Marking never
 * moves a record, so indexes and group extents hold until packing begins. The list's Count and the
 * page's entry in PageCounts leave here equal.
 */
#include "model/page_check.h"

#include "model/geometry.h"
#include "model/page_store_door.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int kTolerance = 30;

// Widened to 64 bits so that subtracting two 32-bit coordinates cannot overflow; 100 and 129 are
// near, 100 and 130 are not.
bool near(long long a, long long b) { return std::llabs(a - b) < kTolerance; }

// Records a group head owns after itself; a damaged count owns none.
int memberCount(const ElementRecord& head) { return std::max(head.LineStyle - 1, 0); }

// Points are compared in stored order, so a line drawn from the other end is no duplicate. Without
// points, kind and count decide alone.
bool duplicateRecords(const ElementRecord& a, const ElementRecord& b) {
    if (a.Kind != b.Kind || a.PointCount() != b.PointCount()) return false;
    for (int k = 1; k <= a.PointCount(); ++k) {
        const WorldPoint p = a.Points[size_t(k)], q = b.Points[size_t(k)];
        if (!near(p.X, q.X) || !near(p.Y, q.Y)) return false;
    }
    return true;
}

bool duplicateGroups(const ElementRecord& a, const ElementRecord& b) {
    return a.Kind == b.Kind && a.PointCount() == b.PointCount() && near(a.Box.Left, b.Box.Left) &&
           near(a.Box.Top, b.Box.Top) && near(a.Box.Right, b.Box.Right) && near(a.Box.Bottom, b.Box.Bottom);
}

// Only survivors are compared: with points at x 0, 20 and 40, the first removes the second, and
// the third stays because it is 40 from the first.
void markLaterDuplicates(ElementList& page, int j, int count) {
    const ElementRecord& rj = page[j];
    const bool ordinary = rj.Kind < 10;
    if (!ordinary && !rj.isGroupHead()) return;   // marked deleted, or an unknown kind
    int i = j + 1;
    while (i <= count) {
        ElementRecord& ri = page[i];
        if (ordinary && ri.isGroupHead()) {
            // Steps over the whole group: a head at 4 with LineStyle 3 owns 5 and 6, so the search
            // resumes at 7.
            i += 1 + memberCount(ri);
            continue;
        }
        if (ordinary && ri.Kind < 10 && duplicateRecords(rj, ri)) {
            ri.Kind = ElementKind::Deleted;
        } else if (!ordinary && ri.isGroupHead() && duplicateGroups(rj, ri)) {
            // A count reaching past the page's end is cut there.
            const int last = std::min(i + memberCount(ri), count);
            for (int m = i; m <= last; ++m) page[m].Kind = ElementKind::Deleted;
        }
        ++i;
    }
}

}  // namespace

PageCheckResult PageErrorCheck(DocumentState& doc) {
    PageCheckResult result;
    ElementList& page = PageRecordsToLoad(PageStoreDoor::key(), doc);
    // A reference, so each assignment below changes the document's page count directly.
    int& count = doc.PageCounts[size_t(doc.CurrentPage)];
    // Items may keep spare slots beyond Count, so the list's own count is the one trusted.
    const int upper = int(page.Items.size()) - 1;
    if (count != page.Count) count = page.Count;
    count = std::clamp(count, 0, upper);

    for (int j = 1; j <= count - 1;) {
        markLaterDuplicates(page, j, count);
        j += page[j].isGroupHead() ? 1 + memberCount(page[j]) : 1;
    }

    int kept = 0;
    for (int i = 1; i <= count; ++i) {
        if (page[i].Kind == ElementKind::Deleted) continue;
        ++kept;
        if (kept != i) page[kept] = std::move(page[i]);
    }
    result.removed = count - kept;
    if (result.removed > 0) doc.Modified = true;
    // One slot more than the records kept, because records start at index 1.
    page.Items.resize(size_t(kept) + 1);
    count = kept;
    page.Count = kept;

    for (int i = 1; i <= kept; ++i) {
        doc.WorkElement = page[i];
        doc.WorkElement.Box = ComputeElementBox(doc.WorkElement, doc.SheetExtent);
        page[i] = doc.WorkElement;
    }
    if (doc.ShowPageStatus) doc.ShowPageStatus();
    return result;
}
