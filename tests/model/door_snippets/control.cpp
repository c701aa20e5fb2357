// library: zarn_model
// A command's reads and the doors it may use compile: this proves the harness itself, so a
// snippet that fails for a reason of its own (a missing include, a typo) is not mistaken for
// a closed door.
#include "model/document.h"

int ReadsAndAppends(DocumentState& doc) {
    ElementRecord r;
    r.Kind = ElementKind::Text;
    const AppendMark mark = MarkAppends(doc);
    const int at = AppendToPage(doc, r);
    AppendedRecords(doc, mark)[at].GroupNo = 3;
    PainterScratch(doc) = r;
    MatchListCount(doc);
    DocumentState kept = doc;   // a copy to go back to is no assignment
    return at + doc.PageElements.Count + kept.PageElements[1].GroupNo;
}
