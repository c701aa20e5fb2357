/*
 * Runs the project overview on one page: it makes sure a frame is there, reads and tallies the
 * records, fills the text, writes it into the slots and then rewrites the reserve list. The
 * records to scan are gathered first, so those of an added frame are not among them. Reading or
 * tallying may stop the run with a message, and a frame added by then stays on the page. Records
 * count from 1, and the page's count must follow each append.
 */
#include "quantities/project_overview.h"

#include "editing/transforms.h"
#include "model/geometry.h"

namespace {

bool boxHolds(const BoxRect& b, WorldPoint p) {
    return b.Left <= p.X && p.X <= b.Right && b.Bottom <= p.Y && p.Y <= b.Top;
}

ScanCopy scanCopy(const OverviewPage& t, const OverviewRequest& request) {
    ScanCopy copy;
    // An empty selection is treated like none and means the whole page; indexes outside the page
    // are passed over.
    if (request.scope && !request.scope->empty()) {
        for (int index : *request.scope)
            if (index >= 1 && index <= t.count) copy.append(t.page[index], index);
        return copy;
    }
    for (int i = 1; i <= t.count; ++i) copy.append(t.page[i], i);
    return copy;
}

// Appends the frame template's records 2..m, centred on the sheet under the click.
bool addFrame(OverviewPage& t, const OverviewRequest& request, OverviewEnvironment& env, OverviewResult& out) {
    const std::optional<ElementList> frame = env.loadFrame ? env.loadFrame(request.frameName) : std::nullopt;
    // Record 1 must be there with its third point, because that point is the anchor the frame is
    // centred by.
    if (!frame || frame->Count < 1 || frame->Items[1].PointCount() < 3) {
        out.stopMessage = kNoFrameTemplate;
        return false;
    }
    // The size is written through references, so the default also reaches the caller's sheet and
    // is what placeOverview uses later.
    if (t.SheetHeight == 0) {
        t.SheetWidth = 42000;
        t.SheetHeight = 29700;
    }
    const SheetCell cell = SheetCellAt(request.click, t.SheetWidth, t.SheetHeight, t.SheetExtent);
    // Columns count from the left and rows from the top down. With sheets of 42000 by 29700 and an
    // extent of 59400, a click at (50000,20000) lies in column 1, row 1, whose centre is
    // (63000,14850).
    const WorldPoint centre{t.SheetWidth * cell.column + t.SheetWidth / 2,
                            t.SheetExtent - t.SheetHeight * cell.row - t.SheetHeight / 2};
    const WorldPoint anchor = frame->Items[1].Points[3];
    const WorldPoint delta{centre.X - anchor.X, centre.Y - anchor.Y};
    // Taken before the loop raises the count, so all the frame's records share the index of the
    // first one as their group number.
    const int group = t.count + 1;
    // Record 1 of the template is not copied, hence one less than its count.
    t.page.ensureUpper(t.count + frame->Count - 1);
    for (int i = 2; i <= frame->Count; ++i) {
        ElementRecord r = frame->Items[std::size_t(i)];
        ShiftElement(r, delta);
        r.GroupNo = group;
        t.page[++t.count] = std::move(r);
    }
    t.page.Count = t.count;
    out.frameAdded = true;
    return true;
}

// Writes the text into every overview slot and moves each to its place in the clicked sheet.
std::optional<ElementRecord> placeOverview(OverviewPage& t, const OverviewRequest& request, OverviewEnvironment& env,
                                           OverviewResult& out) {
    std::optional<ElementRecord> last;
    // Without a sheet size there is no cell to place the text in, and the slots stay as they are.
    if (t.SheetWidth == 0 || t.SheetHeight == 0) return last;
    const SheetCell cell = SheetCellAt(request.click, t.SheetWidth, t.SheetHeight, t.SheetExtent);
    for (int i = 1; i <= t.count; ++i) {
        ElementRecord& slot = t.page[i];
        if (slot.ObjectCode != ObjectMarker::OverviewSlot) continue;
        slot.Text = out.text;
        // Measured before the box is read, because the height of the new text enters the target.
        if (env.measure) env.measure(slot);
        const BoxRect b = slot.Box;
        // The target is the text's top left corner. Its bottom always stands 2150 above the
        // sheet's lower edge, so a longer text grows upward.
        const WorldPoint target{t.SheetWidth * cell.column + 3600,
                                t.SheetExtent - t.SheetHeight * (cell.row + 1) + 2150 + (b.Top - b.Bottom)};
        ShiftElement(slot, {target.X - b.Left, target.Y - b.Top});
        ++out.slotsFilled;
        // With several slots the last one filled is returned, and the reserve list is placed by
        // it.
        last = slot;
    }
    return last;
}

}  // namespace

// A size of zero leaves its index at 0 instead of dividing. The cast cuts toward zero, so a point
// less than one sheet outside the left or top edge still counts as cell 0.
SheetCell SheetCellAt(WorldPoint p, int SheetWidth, int SheetHeight, int SheetExtent) {
    SheetCell c;
    if (SheetWidth != 0) c.column = int(double(p.X) / SheetWidth);
    if (SheetHeight != 0) c.row = int((double(SheetExtent) - p.Y) / SheetHeight);
    return c;
}

bool PageHasDrawingFrame(const ElementList& page, int count) {
    for (int i = 1; i <= count; ++i)
        if (page[i].Text.contains(QStringLiteral("图框"))) return true;
    return false;
}

std::optional<int> GroupAtPoint(const ElementList& page, int count, WorldPoint p) {
    for (int i = 1; i <= count; ++i) {
        const ElementRecord& r = page[i];
        if (r.Kind == ElementKind::Deleted || r.Kind == ElementKind::HeaderRecord) continue;
        if (!r.isGroupHead()) {
            if (boxHolds(r.Box, p)) return r.GroupNo;
            continue;
        }
        // The head counts among the LineStyle records: a head at 5 with 4 records has its members
        // at 6 to 8, and the scan goes on at 9. The limit keeps a composite at the end of the page
        // inside it.
        const int last = std::min(count, i + std::max<int>(r.LineStyle, 1) - 1);
        for (int j = i + 1; j <= last; ++j)
            if (boxHolds(page[j].Box, p)) return r.GroupNo;
        i = last;
    }
    return std::nullopt;
}

OverviewResult BuildProjectOverview(OverviewPage& t, const OverviewRequest& request, OverviewEnvironment& env) {
    OverviewResult out;
    ScanCopy copy = scanCopy(t, request);
    // The whole page is asked, not only what a band caught: a page keeps one frame.
    if (!PageHasDrawingFrame(t.page, t.count) && !addFrame(t, request, env, out)) return out;

    // The pick looks at the live page, including a frame just added, while the reading goes
    // through the gathered records.
    OverviewSources sources{env.folders, env.library, env.mainMaterials,
                            [&](WorldPoint p) { return GroupAtPoint(t.page, t.count, p); }};
    const OverviewReading reading = ReadOverviewRecords(copy, sources);
    if (!reading.stopMessage.isEmpty()) {
        out.stopMessage = reading.stopMessage;
        return out;
    }
    const OverviewTally tally = TallyOverview(reading.records, env.library);
    if (!tally.stopMessage.isEmpty()) {
        out.stopMessage = tally.stopMessage;
        return out;
    }
    const QString crossings = CollectCrossings(copy, t.page);
    out.text = FillOverviewTemplate(env.templateText, BuildOverviewParagraphs(tally), crossings, tally.GuyWires);
    // Needs out.text filled, and its result is needed by the reserve list below.
    const std::optional<ElementRecord> placed = placeOverview(t, request, env, out);
    ReserveListPlacement placement{placed, request.click, env.measure};
    out.reserveListIndex = RewriteReserveList(copy, t.page, t.count, env.mainMaterials, placement);
    return out;
}
