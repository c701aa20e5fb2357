// library: zarn_editing
// refused: KeptRecords::KeptRecords\(DocumentState&, std::vector<int>\).*is private within this context
#include "editing/edit_undo.h"

void KeepsNothingButWrites(EditorContext& cx, const ElementRecord& r) {
    KeptRecords page(cx.doc, {1, 2, 3});
    page[2] = r;
}
