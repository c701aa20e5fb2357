// library: zarn_model
// refused: PageRecordsHome::operator=.*is private within this context
#include "model/document.h"

void OverwritesThePageRecords(DocumentState& doc, const DocumentState& other) {
    static_cast<PageRecordsHome&>(doc) = other;
}
