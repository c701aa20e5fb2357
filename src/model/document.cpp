#include "model/document.h"

#include "model/geometry.h"

#include <algorithm>

int GroupNoAfter(const ElementList& page, int before, int proposed) {
    if (before < 1 || before >= int(page.Items.size())) return proposed;
    return std::max(proposed, page[before].GroupNo + 1);
}

int AddElementToPage(DocumentState& doc) {
    doc.WorkElement.Box = ComputeElementBox(doc.WorkElement, doc.SheetExtent);
    int& count = doc.PageCounts[size_t(doc.CurrentPage)];
    doc.NextGroupNo = GroupNoAfter(doc.PageElements, count, count);
    ++count;
    doc.PageElements.ensureUpper(count);
    ElementRecord& added = doc.PageElements[count];
    added = doc.WorkElement;
    doc.PageElements.Count = count;
    added.GroupNo = doc.NextGroupNo;
    added.ObjectCode = 0;
    if (doc.ShowPageStatus) doc.ShowPageStatus();
    return count;
}
