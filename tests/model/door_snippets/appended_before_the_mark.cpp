// library: zarn_model
// refused: AppendMark::AppendMark\(int\).*is private within this context
#include "model/document.h"

void RegroupsRecordsItDidNotAppend(DocumentState& doc) {
    AppendedRecords appended(doc, AppendMark(0));
    appended[1].GroupNo = 7;
}
