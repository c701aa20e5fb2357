#include "editing/symbol_replace.h"

#include "editing/delete_undo.h"
#include "editing/edit_undo.h"
#include "editing/editing_state.h"
#include "editing/selection.h"
#include "editing/transforms.h"
#include "model/document.h"
#include "model/geometry.h"
#include "paint/painter.h"

namespace {

// The middle of a point symbol's head points 1 and 2, where the symbol stands.
WorldPoint headMiddle(const ElementRecord& head) {
    return head.PointCount() >= 2 ? MidPoint(head.Points[1], head.Points[2]) : WorldPoint{};
}

}  // namespace

int ReplaceSymbols(EditorContext& cx, int& first, int& last) {
    const ElementList& buffer = cx.ed.PlaceBuffer;
    if (buffer.Count == 0) return 0;
    // The whole replacement is one Ctrl+Z step: every record from the first replaced symbol
    // on is kept before it goes, so the undo puts the old symbols back where they stood.
    EditStep step(cx);
    int replaced = 0;
    int i = first;
    do {
        const ElementList& page = cx.doc.PageElements;
        if (i < 1 || i > cx.lastPageRecord() || page[i].Kind != ElementKind::PointHead) {
            ++i;
            continue;
        }
        const WorldPoint d = [&] {
            const WorldPoint at = headMiddle(page[i]), from = headMiddle(buffer[1]);
            return WorldPoint{at.X - from.X, at.Y - from.Y};
        }();
        SelectGroupFromHead(cx, i);
        last -= cx.ed.Selection.Count;
        step.keepRest(i);
        DeleteSelection(cx, cx.ts, 1);
        // Each copy is a group of its own: with the page count alone, the copies after a
        // delete would share the number of the one appended before them.
        const int g = GroupNoAfter(cx.doc.PageElements, cx.pageCount(), cx.pageCount());
        for (int k = 1; k <= buffer.Count; ++k) {
            ElementRecord r = buffer[k];
            ShiftElement(r, d);
            r.GroupNo = g;
            r.ObjectCode = 0;
            AppendToPage(cx.doc, std::move(r));
        }
        ++replaced;
    } while (i <= last);
    step.commit();
    ClearSelection(cx.ed);
    RedrawCanvas(cx);
    if (cx.doc.ShowPageStatus) cx.doc.ShowPageStatus();
    return replaced;
}
