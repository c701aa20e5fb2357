/*
 * Writes the selected records to the clipboard file and brings its contents back onto the current
 * page. Both commands put the outcome in Label22, empty the selection on success and leave it as
 * it was when the operation is not done.
 */
#include "editing/clipboard_commands.h"

#include "editing/editing_state.h"
#include "editing/selection.h"
#include "editing/transforms.h"
#include "model/page_store.h"

void CopySelectionToClipboard(EditorContext& cx) {
    EditingState& ed = cx.ed;
    if (ed.SelectionPage != cx.doc.CurrentPage || ed.Selection.Count <= 0) return;
    cx.canvas.DrawMode = DrawModeCode::CopyPen;
    // Records start at slot 1 of SelectedIndexes, so a Count of 3 copies slots 1 to 3; the minimum
    // stops at the list's end.
    std::vector<int> indexes(ed.SelectedIndexes.begin() + 1,
                             ed.SelectedIndexes.begin() + std::min<std::ptrdiff_t>(ed.Selection.Count + 1, ed.SelectedIndexes.size()));
    const ClipboardResult r = CopySelection(cx.doc, ed.SelectionPage, indexes, ed.Boxes[1], ClipboardFile(cx.ts.AppDir));
    if (!r.message.isEmpty()) ed.Label22 = r.message;
    if (r.done) ClearSelection(ed);
}

void PasteFromClipboard(EditorContext& cx) {
    EditingState& ed = cx.ed;
    const auto move = [&cx](ElementList& list, int first, int last, WorldPoint delta) {
        MoveElements(cx, nullptr, list, first, last, {}, WorldPoint{}, delta);
    };
    const PasteResult r = PasteElements(cx.doc, ed.LastMousePoint, ClipboardFile(cx.ts.AppDir), move);
    ed.Label22 = r.message;
    if (!r.done) return;
    // Emptied first, so that the frame computed below belongs to the pasted records only.
    ClearSelection(ed);
    AppendPageRange(cx, r.first, r.last);
    ed.SelectionPage = cx.doc.CurrentPage;
    ComputeSelectionBox(cx, 0);
    cx.FrameStyle() = FrameStyleCode::AllHandles;
    RedrawCanvas(cx);
    if (cx.doc.ShowPageStatus) cx.doc.ShowPageStatus();
    // The frame stays drawn around the pasted group; the selection itself is empty.
    ClearSelection(ed);
}
