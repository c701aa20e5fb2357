// library: zarn_model
// refused: DocumentState::operator=.*is private within this context
#include "model/document.h"

void PutsADocumentInPlace(DocumentState& doc, const DocumentState& other) { doc = other; }
