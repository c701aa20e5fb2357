/*
 * Appends WorkElement to the current page. count refers into PageCounts, so raising it updates the
 * table: a third record lands at index 3 with GroupNo 2.
 */
#include "shell/document.h"

#include "shell/geometry.h"

int AddElementToPage(DocumentState& doc) {
    doc.WorkElement.Box = ComputeElementBox(doc.WorkElement, doc.SheetExtent);
    int& count = doc.PageCounts[size_t(doc.CurrentPage)];
    doc.NextGroupNo = count;
    ++count;
    // Growth comes before the reference below, which it could invalidate.
    doc.PageElements.ensureUpper(count);
    ElementRecord& added = doc.PageElements[count];
    added = doc.WorkElement;
    doc.PageElements.Count = count;
    added.GroupNo = doc.NextGroupNo;
    added.ObjectCode = 0;
    if (doc.ShowPageStatus) doc.ShowPageStatus();
    return count;
}
