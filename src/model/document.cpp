#include "model/document.h"

#include "model/geometry.h"

#include <algorithm>

int GroupNoAfter(const ElementList& page, int before, int proposed) {
    if (before < 1 || before >= int(page.Items.size())) return proposed;
    return std::max(proposed, page[before].GroupNo + 1);
}

ElementList& PageRecordsToLoad(DocumentState& doc) { return doc.records_; }

int AddElementToPage(DocumentState& doc) {
    doc.WorkElement.Box = ComputeElementBox(doc.WorkElement, doc.SheetExtent);
    int& count = doc.PageCounts[size_t(doc.CurrentPage)];
    doc.NextGroupNo = GroupNoAfter(doc.PageElements, count, count);
    ++count;
    ElementList& page = PageRecordsToLoad(doc);
    page.ensureUpper(count);
    ElementRecord& added = page[count];
    added = doc.WorkElement;
    page.Count = count;
    added.GroupNo = doc.NextGroupNo;
    added.ObjectCode = 0;
    doc.Modified = true;
    if (doc.ShowPageStatus) doc.ShowPageStatus();
    return count;
}

int AppendToPage(DocumentState& doc, ElementRecord record) {
    int& count = doc.PageCounts[size_t(doc.CurrentPage % kMaxPages)];
    ++count;
    ElementList& page = PageRecordsToLoad(doc);
    page.ensureUpper(count);
    page[count] = std::move(record);
    page.Count = count;
    doc.Modified = true;
    return count;
}

ElementRecord& AppendedRecord(DocumentState& doc, int index) {
    doc.Modified = true;
    return PageRecordsToLoad(doc)[index];
}

ElementRecord& PainterScratch(DocumentState& doc) {
    ElementList& page = PageRecordsToLoad(doc);
    page.ensureUpper(0);
    return page[0];
}

void MatchListCount(DocumentState& doc) {
    PageRecordsToLoad(doc).Count = doc.PageCounts[size_t(doc.CurrentPage < 0 ? 0 : doc.CurrentPage % kMaxPages)];
}
