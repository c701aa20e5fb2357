// library: zarn_editing
// refused: invalid initialization of non-const reference of type .ElementList&. from an rvalue of type .KeptRecords.
#include "editing/edit_undo.h"

void WritesPastTheKeptRecords(EditorContext& cx, const ElementRecord& r) {
    EditStep step(cx);
    ElementList& page = step.keepEach({1});
    page[2] = r;
    step.commit();
}
