// library: zarn_model
// refused: WholePageKey::WholePageKey\(\).*is private within this context
#include "model/document.h"

void MakesItsOwnKey(DocumentState& doc, const ElementRecord& r) { PageRecordsToLoad(WholePageKey{}, doc)[1] = r; }
