// library: zarn_editing
// refused: invalid initialization of non-const reference of type .ElementList&. from an rvalue of type .KeptTail.
#include "editing/edit_undo.h"

void WritesBeforeTheKeptTail(EditorContext& cx, const ElementRecord& r) {
    EditStep step(cx);
    ElementList& page = step.keepRest(5);
    page[1] = r;
    step.commit();
}
