// library: zarn_model
// refused: could not convert .doc. from .DocumentState. to .WholePageKey.
#include "model/document.h"

void WritesARecordPastTheStep(DocumentState& doc, const ElementRecord& r) { PageRecordsToLoad(doc)[1] = r; }
