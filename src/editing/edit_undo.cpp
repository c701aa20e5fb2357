/*
 * Keeps the earlier forms of page records while a command changes them, and puts them back on a
 * roll-back or on Ctrl+Z. The outermost EditStep opens OpenEditStep in the editing state, the keep
 * functions copy records into it, and commit turns it into an entry of EditSteps, which
 * UndoLastEdit takes from the back. A step opened inside another also keeps its own copies, so
 * that it can roll back alone. Record indexes start at 1, and the page's count is stored both in
 * the record list and in PageCounts, so the two are written together.
 */
#include "editing/edit_undo.h"
#include "editing/editing_state.h"
#include "editing/undo_door.h"

#include <QtGlobal>

#include <algorithm>
#include <iterator>
#include <functional>
#include <vector>

namespace {

// With a 51st step the oldest one is dropped.
constexpr std::size_t kMaxEditSteps = 50;

// The step's records are still as the step left them; records drawn after it do not count.
bool recordsAsLeft(const KeptEditStep& s, const EditorContext& cx) {
    // More records than the step left are accepted here; fewer mean that some of its page is gone.
    if (s.Page != cx.doc.CurrentPage || cx.pageCount() < s.CountAfter) return false;
    const ElementList& page = cx.doc.PageElements;
    for (const auto& [index, after] : s.After)
        if (index < 1 || index > cx.pageCount() || !(page[index] == after)) return false;
    return true;
}

// Also asks for the exact count. If a step left 10 records and two were drawn since, recordsAsLeft
// still holds but this does not.
bool stepMatchesPage(const KeptEditStep& s, const EditorContext& cx) {
    return s.CountAfter == cx.pageCount() && recordsAsLeft(s, cx);
}

// Puts the kept records back and the page count to `count`.
void putBack(EditorContext& cx, const std::vector<std::pair<int, ElementRecord>>& before, int count) {
    // The list to write to comes from PageRecordsToLoad with the undo key; code here that only
    // reads uses PageElements directly.
    ElementList& page = PageRecordsToLoad(UndoDoor::key(), cx.doc);
    page.ensureUpper(count);
    for (const auto& [index, record] : before) {
        page.ensureUpper(index);
        page[index] = record;
    }
    // Records appended since leave the page by this lower count.
    page.Count = count;
    cx.doc.PageCounts[std::size_t(cx.doc.CurrentPage % kMaxPages)] = count;
}

// Marks index as kept in kept (sized for a page of count records); false when it was already.
bool keepOnce(std::vector<bool>& kept, int index, int count) {
    // Slots are addressed by record index, so a page of 10 records needs 11 of them. The inner max
    // keeps a negative count from turning into a huge unsigned size. Callers pass only indexes
    // from 1 up.
    if (kept.size() <= std::size_t(index)) kept.resize(std::max(std::size_t(index), std::size_t(std::max(count, 0))) + 1, false);
    if (kept[std::size_t(index)]) return false;
    kept[std::size_t(index)] = true;
    return true;
}

// The open step kept in the editing state; only EditStep reaches these.
void BeginEditStep(EditorContext& cx) {
    EditingState& ed = cx.ed;
    ed.OpenEditStep = KeptEditStep{};
    ed.OpenEditStep->Page = cx.doc.CurrentPage;
    // This count separates the records that existed before the step, which are kept, from the
    // appended ones, which a roll-back removes by restoring the count.
    ed.OpenEditStep->CountBefore = cx.pageCount();
}

void KeepForUndo(EditorContext& cx, int index) {
    auto& step = cx.ed.OpenEditStep;
    if (!step || index < 1 || index > step->CountBefore || index > cx.pageCount()) return;
    // Only the first form counts: keeping a record again after a change would overwrite what the
    // undo must restore.
    if (!keepOnce(step->Kept, index, step->CountBefore)) return;
    step->Before.emplace_back(index, cx.doc.PageElements[index]);
}

void KeepRestForUndo(EditorContext& cx, int first) {
    auto& step = cx.ed.OpenEditStep;
    if (!step) return;
    // Records above the smaller count were either appended by the step or are already off the
    // page.
    const int last = std::min(step->CountBefore, cx.pageCount());
    for (int i = std::max(first, 1); i <= last; ++i)
        if (keepOnce(step->Kept, i, step->CountBefore)) step->Before.emplace_back(i, cx.doc.PageElements[i]);
}

// Turns the open step into an undo entry holding the old forms in Before and the new ones in
// After. Example: on a page of 5, record 2 is changed and one is appended; Before then holds 2,
// After holds 2 and 6, and the counts are 5 and 6.
void CommitEditStep(EditorContext& cx) {
    EditingState& ed = cx.ed;
    if (!ed.OpenEditStep) return;
    KeptEditStep step = std::move(*ed.OpenEditStep);
    // Closed before any of the early returns below, so that a step which is dropped does not stay
    // open for the next command to join.
    ed.OpenEditStep.reset();
    step.Kept = {};
    step.CountAfter = cx.pageCount();
    const ElementList& page = cx.doc.PageElements;
    // Only records that really changed take part; a step with no change is no step. Kept
    // records past the new end are the ones the step took away.
    std::erase_if(step.Before, [&](const auto& p) { return p.first <= step.CountAfter && page[p.first] == p.second; });
    for (const auto& [index, before] : step.Before)
        if (index <= step.CountAfter) step.After.emplace_back(index, page[index]);
    // Appended records go into After too, so that a later change to one of them makes the step
    // stale.
    for (int i = step.CountBefore + 1; i <= step.CountAfter; ++i) step.After.emplace_back(i, page[i]);
    if (step.Before.empty() && step.CountAfter == step.CountBefore) return;
    // A step that took records away is put back only when every record it took was kept;
    // other such commands go through the delete backups instead.
    if (step.CountAfter < step.CountBefore) {
        // Example: a page cut from 5 records to 3 needs both 4 and 5 among the kept ones, or the
        // undo could not fill the page again.
        std::vector<bool> kept(std::size_t(step.CountBefore + 1), false);
        for (const auto& p : step.Before) kept[std::size_t(p.first)] = true;
        for (int i = step.CountAfter + 1; i <= step.CountBefore; ++i)
            if (!kept[std::size_t(i)]) return;
    }
    ed.EditSteps.push_back(std::move(step));
    if (ed.EditSteps.size() > kMaxEditSteps) ed.EditSteps.erase(ed.EditSteps.begin());
}

// Forgets the kept forms and leaves the page as it is now.
void CancelEditStep(EditorContext& cx) { cx.ed.OpenEditStep.reset(); }

void RollBackEditStep(EditorContext& cx) {
    auto& open = cx.ed.OpenEditStep;
    if (!open) return;
    const KeptEditStep step = std::move(*open);
    open.reset();
    putBack(cx, step.Before, step.CountBefore);
}

// Returned by reference, so callers also set the count through it. A negative page number uses
// slot 0, because its remainder would be a negative index.
int& currentCount(DocumentState& doc) {
    return doc.PageCounts[std::size_t(doc.CurrentPage < 0 ? 0 : doc.CurrentPage % kMaxPages)];
}

}  // namespace

// The indexes must come in ascending and without repeats, as keepEach prepares them: holds
// searches them by halves and cutTo counts them.
KeptRecords::KeptRecords(DocumentState& doc, std::vector<int> indexes) : doc_(doc), indexes_(std::move(indexes)) {}

// Being kept is not enough: the page may have become shorter since, for instance through cutTo.
bool KeptRecords::holds(int index) const {
    return index >= 1 && index <= currentCount(doc_) && index < int(doc_.PageElements.Items.size()) &&
           std::binary_search(indexes_.begin(), indexes_.end(), index);
}

ElementRecord& KeptRecords::operator[](int index) {
    Q_ASSERT_X(holds(index), "KeptRecords", "a record the step did not keep");
    // The spare record is blanked at each refusal, so nothing written to it earlier is read back.
    if (!holds(index)) return refused_ = ElementRecord{};
    return PageRecordsToLoad(UndoDoor::key(), doc_)[index];
}

// Compares how many kept indexes lie after the cut with how many records go. Cutting 10 to 7 needs
// 8, 9 and 10, three of three; with 9 not kept there are two, and nothing is cut. Only the counts
// change, and a count at or above the present one does nothing.
void KeptRecords::cutTo(int count) {
    const int now = currentCount(doc_);
    if (count >= now) return;
    const auto kept = std::upper_bound(indexes_.begin(), indexes_.end(), now) -
                      std::lower_bound(indexes_.begin(), indexes_.end(), count + 1);
    const bool allKept = count >= 0 && kept == now - count;
    Q_ASSERT_X(allKept, "KeptRecords", "takes out records the step did not keep");
    if (!allKept) return;
    currentCount(doc_) = count;
    PageRecordsToLoad(UndoDoor::key(), doc_).Count = count;
}

int KeptTail::count() const { return currentCount(doc_); }

bool KeptTail::holds(int index) const {
    return index >= first_ && index <= count() && index < int(doc_.PageElements.Items.size());
}

ElementRecord& KeptTail::operator[](int index) {
    Q_ASSERT_X(holds(index), "KeptTail", "a record before the kept ones or past the page");
    if (!holds(index)) return refused_ = ElementRecord{};
    return PageRecordsToLoad(UndoDoor::key(), doc_)[index];
}

void KeptTail::setCount(int count) {
    currentCount(doc_) = count;
    PageRecordsToLoad(UndoDoor::key(), doc_).Count = count;
}

// Position count + 1 appends. On a page of 5, two records put in at 3 move the old 3 to 5 to
// places 5 to 7, and the count becomes 7.
void KeptTail::insert(int at, std::vector<ElementRecord> records) {
    const int n = count();
    const bool inside = at >= first_ && at <= n + 1;
    Q_ASSERT_X(inside, "KeptTail", "puts records in before the kept ones or past the page");
    if (!inside || records.empty()) return;
    ElementList& page = PageRecordsToLoad(UndoDoor::key(), doc_);
    // The list must reach index n before an iterator to position at is formed.
    page.ensureUpper(n);
    page.Items.insert(page.Items.begin() + at, std::make_move_iterator(records.begin()),
                      std::make_move_iterator(records.end()));
    setCount(n + int(records.size()));
}

void KeptTail::erase(int at) {
    Q_ASSERT_X(holds(at), "KeptTail", "takes out a record before the kept ones or past the page");
    if (!holds(at)) return;
    // Read before the count is changed; the list is then one shorter and is made to reach the new
    // last index again.
    const int n = count();
    ElementList& page = PageRecordsToLoad(UndoDoor::key(), doc_);
    page.Items.erase(page.Items.begin() + at);
    setCount(n - 1);
    page.ensureUpper(n - 1);
}

// Slots 0 to first - 1 stay and the rest is replaced. With first 4 and two new records the list
// ends at index 5, which becomes the count; with no new records the count is first - 1.
void KeptTail::replaceFrom(std::vector<ElementRecord> records) {
    ElementList& page = PageRecordsToLoad(UndoDoor::key(), doc_);
    page.ensureUpper(first_ - 1);
    page.Items.resize(std::size_t(first_));
    page.Items.insert(page.Items.end(), std::make_move_iterator(records.begin()), std::make_move_iterator(records.end()));
    setCount(int(page.Items.size()) - 1);
}

// Whether a step is already open is read before BeginEditStep opens one; afterwards each step
// would look like a joined one.
EditStep::EditStep(EditorContext& cx)
    : cx_(cx), outermost_(!cx.ed.OpenEditStep), page_(cx.doc.CurrentPage), countBefore_(cx.pageCount()) {
    if (outermost_) BeginEditStep(cx_);
}

EditStep::~EditStep() {
    // Still open here means that the command left without commit, closeAppendOnly or an explicit
    // roll-back.
    if (open_) rollBack();
}

// A joined step keeps a record twice, for the outer step and for itself. If the outer step changed
// record 4 from A to B before the inner one keeps it, the inner roll-back returns to B and the
// outer one to A.
void EditStep::keep(int index) {
    if (!open_) return;
    KeepForUndo(cx_, index);
    if (outermost_ || index < 1 || index > countBefore_ || index > cx_.pageCount()) return;
    if (keepOnce(keptHere_, index, countBefore_)) before_.emplace_back(index, cx_.doc.PageElements[index]);
}

KeptTail EditStep::keepRest(int first) {
    if (!open_) return KeptTail(cx_.doc, first);
    KeepRestForUndo(cx_, first);
    if (outermost_) return KeptTail(cx_.doc, first);
    // A joined step's own copies stop at the count it found when it was opened.
    const int last = std::min(countBefore_, cx_.pageCount());
    for (int i = std::max(first, 1); i <= last; ++i)
        if (keepOnce(keptHere_, i, countBefore_)) before_.emplace_back(i, cx_.doc.PageElements[i]);
    return KeptTail(cx_.doc, first);
}

// The index must be on the page, as only the keeping checks it. The reference points into the
// page's list, so it should be used before anything inserts into or resizes that list.
ElementRecord& EditStep::change(int index) {
    keep(index);
    return PageRecordsToLoad(UndoDoor::key(), cx_.doc)[index];
}

KeptRecords EditStep::keepEach(const std::vector<int>& indexes) {
    std::vector<int> held;
    held.reserve(indexes.size());
    for (const int index : indexes) {
        keep(index);
        if (index >= 1 && index <= cx_.pageCount()) held.push_back(index);
    }
    // Sorted and freed of repeats for KeptRecords: on a page of 10, the list 7, 0, 3, 7 becomes 3,
    // 7.
    std::sort(held.begin(), held.end());
    held.erase(std::unique(held.begin(), held.end()), held.end());
    return KeptRecords(cx_.doc, std::move(held));
}

void EditStep::whenUndone(std::function<void(EditorContext&)> undone) {
    auto& step = cx_.ed.OpenEditStep;
    if (!open_ || !step || !undone) return;
    // A callback set later runs before the earlier ones, so that tool state is taken back in
    // reverse order.
    if (step->Undone)
        step->Undone = [first = std::move(undone), then = std::move(step->Undone)](EditorContext& cx) {
            first(cx);
            then(cx);
        };
    else
        step->Undone = std::move(undone);
}

void EditStep::commit() {
    if (!open_) return;
    open_ = false;
    cx_.doc.Modified = true;
    // A joined step makes no entry of its own: its changes are already kept in the outer step,
    // which can still roll them back.
    if (outermost_) CommitEditStep(cx_);
}

void EditStep::closeAppendOnly() {
    if (!open_) return;
    open_ = false;
    // For a joined step the outer one stays open and still answers for the appended records.
    if (outermost_) CancelEditStep(cx_);
}

// Marks the step closed first, so that the destructor does not repeat the work. It is noexcept
// because the destructor calls it, possibly while an exception is passing through.
void EditStep::rollBack() noexcept {
    if (!open_) return;
    open_ = false;
    // A page turned under the step is not this step's page any more: nothing to put back.
    if (cx_.doc.CurrentPage != page_) {
        if (outermost_) CancelEditStep(cx_);
        return;
    }
    if (outermost_) {
        RollBackEditStep(cx_);
        return;
    }
    // Uses the joined step's own copies and starting count, and leaves the outer step open with
    // what it has kept.
    putBack(cx_, before_, countBefore_);
}



// Looks from the newest step back: stale ones are dropped, and the first that matches the page
// exactly is applied.
bool UndoLastEdit(EditorContext& cx) {
    EditingState& ed = cx.ed;
    while (!ed.EditSteps.empty()) {
        const KeptEditStep& s = ed.EditSteps.back();
        // A step made on another page is not dropped; it stops the search and stays in the list.
        if (s.Page != cx.doc.CurrentPage) return false;
        if (!recordsAsLeft(s, cx)) {
            ed.EditSteps.pop_back();   // its records changed since: this step would undo later work
            continue;
        }
        // Records drawn after the step are newer: their group undo goes first, and the step
        // waits for its turn.
        if (!stepMatchesPage(s, cx)) return false;
        ElementList& page = PageRecordsToLoad(UndoDoor::key(), cx.doc);
        page.ensureUpper(s.CountBefore);
        for (const auto& [index, before] : s.Before) page[index] = before;
        page.Count = s.CountBefore;
        cx.doc.PageCounts[std::size_t(cx.doc.CurrentPage % kMaxPages)] = s.CountBefore;
        cx.doc.Modified = true;
        // Copied before pop_back, which destroys the entry that s refers to.
        const std::function<void(EditorContext&)> undone = s.Undone;
        ed.EditSteps.pop_back();
        // The selection may describe records that have just been replaced or removed.
        ClearSelection(ed);
        cx.FrameStyle() = 0;
        // Runs after the records and count are back and before the repaint, so that what the
        // callback changes is shown as well.
        if (undone) undone(cx);
        RedrawCanvas(cx);
        if (cx.doc.ShowPageStatus) cx.doc.ShowPageStatus();
        return true;
    }
    return false;
}
