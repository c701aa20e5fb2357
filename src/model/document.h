// The open drawing as the editor holds it: the current page in memory, the record count of
// every page, and the record under construction. One DocumentState belongs to one main
// window; tests build their own.
#pragma once

#include "common/element_record.h"
#include "common/element_record_text.h"

#include <QString>

#include <array>
#include <functional>
#include <utility>
#include <vector>

// Page indexes run 0..19; an index of 20 or more names the drawing-file branch of the
// page routines, so a drawing can never hold more pages than this.
constexpr int kMaxPages = 20;

// What the page store knows of a page file it wrote itself, so that a save need not read the
// file to learn it again: the file's identity when written (a file replaced since, by anyone,
// no longer matches) and whether its bytes go into the drawing file as they are.
struct PageFileFacts {
    bool known = false;
    bool appendAsIs = false;   // the page line the page's count gives, and no text macro
    int count = 0;             // the page's record count it was written with
    unsigned long long device = 0, inode = 0;
    long long size = 0, modifiedNs = 0;
};

// The records last written to a page file, with that file as it was then: while the file is
// still that one and the page's records are still these, the file already holds what writing
// them again would give.
struct WrittenPageRecords {
    int page = -1;   // none
    PageFileFacts file;
    std::vector<ElementRecord> records;   // the page's records 1..count
};

// Side of the square sheet in world units at ruler ratio 1.
constexpr int kSheetSide = 122000;

struct DocumentState;

// The key to the page's records as a whole: whoever holds one can replace, restore or mend
// any record without an edit step keeping it. Only the page store (model/page_store_door.h),
// the undo (editing/undo_door.h) and the tests' set-up can make one; a command cannot, so a
// write past its step does not compile.
class WholePageKey {
    constexpr WholePageKey() = default;
    friend struct PageStoreDoor;
    friend struct UndoDoor;
    friend struct TestPageDoor;
};

// The current page's records. Everyone reads them as `PageElements` (items 1..Count; Items[0]
// is the painter's scratch slot); nothing writes them through it. A command writes records
// already on the page only inside the edit step it opened (`EditStep` in the editor), which
// keeps what it replaces and hands out only what it kept; the other writes each have a door
// of their own below, so that a write which could escape the undo cannot be made by accident:
// - appending (`AddElementToPage`, `AppendToPage`): the newest group, which the undo of the
//   last drawn group takes back, and giving the records just appended their group
//   (`AppendedRecords`, which reaches only records appended after its mark);
// - the painter's scratch slot (`PainterScratch`), never saved;
// - keeping `Count` equal to the page's count (`MatchListCount`);
// - the page as a whole (`PageRecordsToLoad`, with a `WholePageKey`): loading, opening,
//   closing, a delete that wrote its backup first, the undos putting records back, the mending
//   of a damaged record, the print preview's moved page, and the set-up of tests. A test lists
//   the files that make the key.
// A document is copied (a saved state to go back to) but never assigned: putting a whole
// document back is the whole-page door too (`ReplaceDocument`).
class PageRecordsHome {
public:
    PageRecordsHome() = default;
    PageRecordsHome(const PageRecordsHome& other) : records_(other.records_) {}
    PageRecordsHome(PageRecordsHome&& other) noexcept : records_(std::move(other.records_)) {}
    ~PageRecordsHome() = default;

    const ElementList& PageElements{records_};

private:
    // Only the document's own assignment, itself behind the whole-page door, assigns records.
    PageRecordsHome& operator=(const PageRecordsHome& other) {
        records_ = other.records_;
        return *this;
    }
    PageRecordsHome& operator=(PageRecordsHome&& other) noexcept {
        records_ = std::move(other.records_);
        return *this;
    }
    friend struct DocumentState;

    ElementList records_;
    friend ElementList& PageRecordsToLoad(WholePageKey, DocumentState& doc);
};

struct DocumentState : PageRecordsHome {
    int CurrentPage = 0;
    int LastPage = 0;
    std::array<int, kMaxPages> PageCounts{};
    ElementRecord WorkElement;
    int NextGroupNo = 0;
    int SheetExtent = kSheetSide;        // kSheetSide times the ruler ratio
    RecordFileState RecordIo;
    std::function<void()> ShowPageStatus;   // the window's page read-outs; empty when headless

    // The page store: every page of the open drawing, the current one included, also lives
    // in its own file "<n>.tmp" in PageFolder (see page_store.h).
    QString PageFolder;
    int IoPage = 0;                      // page of the next LoadPage/SavePage; 20 + n = drawing branch
    std::array<PageFileFacts, kMaxPages> PageFiles{};
    WrittenPageRecords LastWrittenPage;
    int PageRecordCount = 0;
    std::array<BoxRect, kMaxPages> PrintAreas{};
    int UndoDepth = 0;                   // restorable delete backups
    int DeleteBackupNo = 0;
    // The drawing differs from the file it was last opened from or saved to: set by every
    // change of the records (an append, an edit step, a delete, an undo, a new page), cleared
    // by a successful save and by opening or starting a drawing. Only a modified drawing is
    // offered to be saved before another one is opened.
    bool Modified = false;

private:
    // Assigning replaces the page's records whole: only through ReplaceDocument.
    DocumentState& operator=(const DocumentState&) = default;
    DocumentState& operator=(DocumentState&&) = default;
    friend void ReplaceDocument(WholePageKey, DocumentState& doc, DocumentState&& with);

public:
    DocumentState() = default;
    DocumentState(const DocumentState&) = default;
    DocumentState(DocumentState&&) = default;
    ~DocumentState() = default;
};

// The group number of records appended to the current page right after record `before`
// (the page's last record before the append, 0 when the page was empty): the number the
// command proposes (the page count before the append, or one more), but always above the
// number of record `before`. After deletes the page count falls below the numbers already
// given, and the new group would carry the number of the group before it: the undo of the
// last group, which takes back the run of equal numbers at the end of the page, would then
// remove both. The numbers stay plain group numbers, as the material viewer and the pole
// table read them.
int GroupNoAfter(const ElementList& page, int before, int proposed);

// Appends WorkElement to the current page with its box computed, the page's record count
// before the add as its group number (see GroupNoAfter) and ObjectCode 0. Returns the new
// record's index.
int AddElementToPage(DocumentState& doc);
// Appends record as it is (its group and object code untouched) as the page's last record,
// the page's count and `Count` with it. Returns its index.
int AppendToPage(DocumentState& doc, ElementRecord record);
// Where the current page ended when a command began to append: the records after it are
// the command's own. Only MarkAppends makes one, from the page as it is, so no mark reaches
// back over records that were there before.
class AppendMark {
public:
    int before() const { return before_; }

private:
    explicit AppendMark(int before) : before_(before) {}
    int before_;
    friend AppendMark MarkAppends(const DocumentState& doc);
};
AppendMark MarkAppends(const DocumentState& doc);

// The records appended to the current page after `mark`, to be given their group or
// sub-group: an append is undone as the page's newest group, so it needs no step. An index
// at or before the mark, or past the page, is a programming error: it is caught in a debug
// build and refused (nothing on the page is written) otherwise.
class AppendedRecords {
public:
    AppendedRecords(DocumentState& doc, AppendMark mark);
    AppendedRecords(const AppendedRecords&) = delete;
    AppendedRecords& operator=(const AppendedRecords&) = delete;

    bool holds(int index) const;
    ElementRecord& operator[](int index);

private:
    DocumentState& doc_;
    AppendMark mark_;
    ElementRecord refused_;   // what a refused index writes instead of a page record
};

// The painter's scratch slot, Items[0]: what the painter draws by itself (a mark, a rubber
// band), never part of the page.
ElementRecord& PainterScratch(DocumentState& doc);
// `PageElements.Count` follows the current page's count (`PageCounts`).
void MatchListCount(DocumentState& doc);
// The records of the current page as a whole, for those that replace, restore or mend them
// without a step; see PageRecordsHome.
ElementList& PageRecordsToLoad(WholePageKey, DocumentState& doc);
// Puts a whole document in place of `doc` (a kept state going back, a test starting afresh).
void ReplaceDocument(WholePageKey, DocumentState& doc, DocumentState&& with);
