// library: zarn_editing
// A command's writes through its open step compile: this proves the harness with the editor's
// flags, so a step snippet that fails for a reason of its own is not mistaken for a closed door.
#include "editing/edit_undo.h"

void WritesThroughItsStep(EditorContext& cx, const ElementRecord& r) {
    EditStep step(cx);
    step.change(1).LineWidth = 3;
    KeptRecords kept = step.keepEach({1, 2});
    for (auto [index, record] : kept) record.GroupNo = std::int16_t(index);
    kept[2] = r;
    KeptTail tail = step.keepRest(2);
    tail[tail.count()] = r;
    tail.insert(2, {r});
    tail.erase(2);
    step.commit();
}
