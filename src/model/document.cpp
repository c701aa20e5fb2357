/*
 * Appends records to the current page and gives out narrow write access to it. An append raises
 * the page's entry in PageCounts, grows the list, stores the record and then sets the list's
 * Count, so both counts agree afterwards. A command that will adjust its new records calls
 * MarkAppends before appending and goes through AppendedRecords after it.
 */
#include "model/document.h"

#include "model/geometry.h"
#include "model/page_store_door.h"

#include <QtGlobal>

#include <algorithm>

int GroupNoAfter(const ElementList& page, int before, int proposed) {
    if (before < 1 || before >= int(page.Items.size())) return proposed;
    // After deletes, a page of 4 records whose last carries group 9 proposes 4 and gets 10.
    return std::max(proposed, page[before].GroupNo + 1);
}

ElementList& PageRecordsToLoad(WholePageKey, DocumentState& doc) { return doc.records_; }

void ReplaceDocument(WholePageKey, DocumentState& doc, DocumentState&& with) { doc = std::move(with); }

int AddElementToPage(DocumentState& doc) {
    doc.WorkElement.Box = ComputeElementBox(doc.WorkElement, doc.SheetExtent);
    int& count = doc.PageCounts[size_t(doc.CurrentPage)];
    // Must run before the count rises, while record `count` is still the old last record.
    doc.NextGroupNo = GroupNoAfter(doc.PageElements, count, count);
    ++count;
    ElementList& page = PageRecordsToLoad(PageStoreDoor::key(), doc);
    page.ensureUpper(count);
    ElementRecord& added = page[count];
    added = doc.WorkElement;
    page.Count = count;
    // Group and object code are set on the page's copy only; WorkElement keeps its own.
    added.GroupNo = doc.NextGroupNo;
    added.ObjectCode = 0;
    doc.Modified = true;
    if (doc.ShowPageStatus) doc.ShowPageStatus();
    return count;
}

int AppendToPage(DocumentState& doc, ElementRecord record) {
    int& count = doc.PageCounts[size_t(doc.CurrentPage % kMaxPages)];
    ++count;
    ElementList& page = PageRecordsToLoad(PageStoreDoor::key(), doc);
    page.ensureUpper(count);
    page[count] = std::move(record);
    page.Count = count;
    doc.Modified = true;
    return count;
}

AppendMark MarkAppends(const DocumentState& doc) { return AppendMark(doc.PageCounts[size_t(doc.CurrentPage % kMaxPages)]); }

AppendedRecords::AppendedRecords(DocumentState& doc, AppendMark mark) : doc_(doc), mark_(mark) {}

// With a mark of 5 and a page count of 8, indexes 6 to 8 are held. The count is read at each call,
// so later appends are included; the mark is a bare number, so the current page must not change in
// between.
bool AppendedRecords::holds(int index) const {
    return index > mark_.before() && index <= doc_.PageCounts[size_t(doc_.CurrentPage % kMaxPages)] &&
           index < int(doc_.PageElements.Items.size());
}

ElementRecord& AppendedRecords::operator[](int index) {
    Q_ASSERT_X(holds(index), "AppendedRecords", "a record the command did not append");
    // The spare record is reset at each refusal, so nothing written to it earlier is read back.
    if (!holds(index)) return refused_ = ElementRecord{};
    // Handing out the reference already counts as a change, even if the caller only reads.
    doc_.Modified = true;
    return PageRecordsToLoad(PageStoreDoor::key(), doc_)[index];
}

ElementRecord& PainterScratch(DocumentState& doc) {
    ElementList& page = PageRecordsToLoad(PageStoreDoor::key(), doc);
    page.ensureUpper(0);
    return page[0];
}

void MatchListCount(DocumentState& doc) {
    // The remainder maps an index of the drawing-file branch to its page, 23 to 3; a negative page
    // is taken as page 0.
    PageRecordsToLoad(PageStoreDoor::key(), doc).Count = doc.PageCounts[size_t(doc.CurrentPage < 0 ? 0 : doc.CurrentPage % kMaxPages)];
}
