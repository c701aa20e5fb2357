/*
 * Builds the selection and draws what shows it: the frame with its handles and the ghosts that
 * follow a drag. Selection and SelectedIndexes run side by side from slot 1, and SelectionPage
 * tells which page the indexes belong to. Boxes[1] is the frame, from which DrawSelectionFrame
 * derives Handles each time it draws. Ghosts are inverted, so drawing one again in the same place
 * removes it; the drag functions therefore erase the old one before they change the points it was
 * drawn from.
 */
#include "editing/selection.h"

#include "editing/editing_state.h"
#include "editing/picking.h"
#include "editing/snap_points.h"
#include "model/geometry.h"

#include <algorithm>
#include <cmath>

namespace {

// The default range -1 to -2 is empty, so a look without handles runs its drawing loop zero times.
struct FrameLook {
    int first = -1, last = -2;   // handles drawn as dots
    bool outline = false, centre = false;
};

FrameLook frameLook(int style) {
    switch (style) {
    case FrameStyleCode::AllHandles: return {0, 7, true, false};
    case FrameStyleCode::Corners: return {0, 3, true, false};
    case FrameStyleCode::Sides: return {4, 7, true, false};
    case FrameStyleCode::CornersCentre: return {0, 3, false, true};
    case FrameStyleCode::SidesCentre: return {4, 7, false, true};
    case FrameStyleCode::CornersOnly: return {0, 3, false, false};
    case FrameStyleCode::SidesOnly: return {4, 7, false, false};
    case FrameStyleCode::FrameOnly: return {-1, -2, true, false};
    case FrameStyleCode::Full: return {0, 8, true, true};
    case FrameStyleCode::EraseOffset: return {0, 0, false, false};   // style 10: the dot of handle 0
    default: return {};
    }
}

// Surface methods take world points through the canvas transform of the current view.
void syncTransform(EditorContext& cx) { cx.canvas.transform = cx.view.transform(); }

void notifyCanvas(EditorContext& cx) {
    cx.services.canvasChanged();
}

// Touching edges count as inside. Top is the larger Y, hence the reversed comparison for Top and
// Bottom.
bool boxInside(const BoxRect& b, const BoxRect& w) {
    return b.Left >= w.Left && b.Right <= w.Right && b.Top <= w.Top && b.Bottom >= w.Bottom;
}

}  // namespace

void RedrawCanvas(EditorContext& cx) {
    // Installed once, on the first redraw, so that the page painter can draw the frame itself. The
    // function holds cx by reference, so cx must outlive its use by the painter.
    if (!cx.painter.DrawSelectionFrame)
        cx.painter.DrawSelectionFrame = [&cx](int style) { DrawFrameStyle(cx, style, DrawModeCode::Mask); };
    PaintContext pc = cx.paint();
    RedrawPage(pc);
    notifyCanvas(cx);
}

namespace {

// Draws one band in the invert mode at width 1, so that drawing it again removes it, and
// puts the canvas pen back as it was.
template <class Draw>
void invertBand(EditorContext& cx, Draw draw) {
    syncTransform(cx);
    const int mode = cx.canvas.DrawMode, width = cx.canvas.DrawWidth;
    cx.canvas.DrawMode = DrawModeCode::Invert;
    cx.canvas.DrawWidth = 1;
    draw();
    cx.canvas.DrawMode = mode;
    cx.canvas.DrawWidth = width;
    notifyCanvas(cx);
}

}  // namespace

// Call it twice with the same corners to show and then remove a box; a changed corner in between
// leaves the first outline on the canvas.
void GhostBox(EditorContext& cx, WorldPoint a, WorldPoint b) {
    invertBand(cx, [&] { cx.canvas.boxOutline(a, b, 0); });
}

void GhostLine(EditorContext& cx, WorldPoint a, WorldPoint b) {
    invertBand(cx, [&] { cx.canvas.line(a, b, 0); });
}

void GhostElement(EditorContext& cx, const ElementRecord& element) {
    const int mode = cx.canvas.DrawMode;
    cx.canvas.DrawMode = DrawModeCode::Invert;
    // Works on a copy, as the width and fill are changed below and the caller's record must stay
    // as it is.
    ElementRecord ghost = element;
    // One pixel wide and unfilled: an inverted fill drawn twice restores itself too, but a
    // wide pen overlaps its own joints and would leave dots behind.
    ghost.LineWidth = 0;
    if (ghost.FillStyle != FillStyleCode::Transparent) ghost.FillStyle = FillStyleCode::Transparent;
    PaintContext pc = cx.paint();
    DrawElementInColor(pc, ghost, 0);
    cx.canvas.DrawMode = mode;
    notifyCanvas(cx);
}

// Handles 0 to 3 are the corners clockwise from the top left, 4 to 7 the side middles clockwise
// from the top, and 8 the centre. Widths are taken in double so that far apart edges cannot
// overflow. A box from 0 to 100 across and 0 to 50 up has its centre at 50,25.
std::array<WorldPoint, 9> ComputeHandles(const BoxRect& b) {
    const std::int32_t cxm = roundToLong(b.Left + (double(b.Right) - b.Left) / 2.0);
    const std::int32_t cym = roundToLong(b.Bottom + (double(b.Top) - b.Bottom) / 2.0);
    return {WorldPoint{b.Left, b.Top}, {b.Right, b.Top}, {b.Right, b.Bottom}, {b.Left, b.Bottom}, {cxm, b.Top},
            {b.Right, cym}, {cxm, b.Bottom}, {b.Left, cym}, {cxm, cym}};
}

void ComputeSelectionBox(EditorContext& cx, int noWiden) {
    // Starts from an inverted box so that the first element's box sets all the edges. With nothing
    // selected no element box enters, so callers should check the count first.
    BoxRect box = InvertedBox(cx.doc.SheetExtent);
    for (int i = 1; i <= cx.ed.Selection.Count && i < int(cx.ed.Selection.Items.size()); ++i)
        GrowBox(box, cx.ed.Selection[i].Box);
    if (noWiden == 0) {
        const double ux = cx.view.UnitsPerPixelX, uy = cx.view.UnitsPerPixelY;
        // A selection thinner than 4 pixels gets 2 pixels more on each side, so its frame stays
        // visible. At 10 units per pixel, an upright line at X 500 has width 0, below 40, and gets
        // a frame from 480 to 520.
        if (double(box.Right) - box.Left < 4 * ux) {
            box.Left = roundToLong(box.Left - 2 * ux);
            box.Right = roundToLong(box.Right + 2 * ux);
        }
        if (double(box.Top) - box.Bottom < 4 * uy) {
            box.Top = roundToLong(box.Top + 2 * uy);
            box.Bottom = roundToLong(box.Bottom - 2 * uy);
        }
    }
    cx.ed.Boxes[1] = box;
}

// Draws the frame, or erases it when the style lies above EraseOffset. An erase ignores rasterOp
// and sets the caller's style to 0. Either way Handles are refreshed from Boxes[1], which the
// scale and rotate tools rely on, and FrameStyle records what is now shown.
void DrawSelectionFrame(EditorContext& cx, int& style, int rasterOp) {
    syncTransform(cx);
    Surface& s = cx.canvas;
    const int savedMode = s.DrawMode;
    const BoxRect& b = cx.ed.Boxes[1];
    cx.ed.Handles = ComputeHandles(b);
    // Strictly greater, because style 10 itself draws the dot of handle 0.
    const bool erase = style > FrameStyleCode::EraseOffset;
    const int drawn = erase ? style - FrameStyleCode::EraseOffset : style;
    const int rop = erase ? DrawModeCode::MergeNotPen : rasterOp;
    if (erase) style = 0;
    const FrameLook look = frameLook(drawn);
    PaintSession session(s);
    s.DrawMode = rop;
    if (look.centre) {
        // Erasing clears the centre dot too, or a red dot would stay behind until a repaint.
        s.DrawMode = erase ? rop : DrawModeCode::Mask;
        DrawDot(s, cx.ed.Handles[8], kFrameColor);
    }
    if (look.outline) {
        // The centre dot may have changed the mode, so it is set again for the outline and the
        // handle dots.
        s.DrawMode = rop;
        cx.panels.Status.Label5[0].Caption = DrawRubberBox(s, {b.Left, b.Top}, {b.Right, b.Bottom}, kFrameColor, cx.view.DrawingScale);
    }
    for (int h = look.first; h <= look.last; ++h) DrawDot(s, cx.ed.Handles[std::size_t(h)], kFrameColor);
    s.DrawMode = savedMode;
    cx.FrameStyle() = erase ? 0 : style;
    notifyCanvas(cx);
}

// Takes the style by value, so constants can be passed; the reset to 0 after an erase then reaches
// FrameStyle but not the caller.
void DrawFrameStyle(EditorContext& cx, int style, int rasterOp) { DrawSelectionFrame(cx, style, rasterOp); }

void TrackSelectBand(EditorContext& cx) {
    EditingState& ed = cx.ed;
    if (ed.DragPhase == 0) {
        ed.DragPhase = 1;
        ed.BandFirstMove = kBandFirstMoveFresh;
    }
    // While the mark is fresh no earlier band is on the screen, so only the new one is drawn. This
    // function sets the mark but does not clear it.
    if (ed.BandFirstMove == kBandFirstMoveFresh) {
        ed.track(TrackSlot::End) = ed.track(TrackSlot::Cursor);
        // A cursor at exactly 0,0 cannot be told from an unset point, so no band is drawn for it.
        if (ed.track(TrackSlot::End) == WorldPoint{}) return;
        GhostBox(cx, ed.track(TrackSlot::Press), ed.track(TrackSlot::End));
        return;
    }
    // The old band has to be erased before End is overwritten, as End is the only record of where
    // it was drawn.
    if (ed.track(TrackSlot::End) != WorldPoint{}) GhostBox(cx, ed.track(TrackSlot::Press), ed.track(TrackSlot::End));
    ed.track(TrackSlot::End) = ed.track(TrackSlot::Cursor);
    GhostBox(cx, ed.track(TrackSlot::Press), ed.track(TrackSlot::End));
}

void DragSelectBand(EditorContext& cx) {
    EditingState& ed = cx.ed;
    // On the first step no band has been drawn yet, and inverting one would leave a stray outline.
    if (ed.DragPhase == 2 && ed.BandFirstMove == 0) GhostBox(cx, ed.track(TrackSlot::Press), ed.track(TrackSlot::End));
    const WorldPoint c = ed.track(TrackSlot::Cursor), r = ed.track(TrackSlot::Previous);
    // Both corners move by the cursor's step since the last call, so the band keeps its size. A
    // cursor going from X 100 to X 130 adds 30 to each corner's X.
    const auto shift = [&](WorldPoint& p) {
        p.X = roundToLong(double(p.X) + c.X - r.X);
        p.Y = roundToLong(double(p.Y) + c.Y - r.Y);
    };
    shift(ed.track(TrackSlot::Press));
    shift(ed.track(TrackSlot::End));
    GhostBox(cx, ed.track(TrackSlot::Press), ed.track(TrackSlot::End));
    // The next step is measured from here; without this the whole distance would be added again on
    // each move.
    ed.track(TrackSlot::Previous) = c;
}

void EndSelectBand(EditorContext& cx) {
    EditingState& ed = cx.ed;
    ed.DragPhase = 0;
    // Inverting the band once more restores exactly what was under it.
    if (ed.track(TrackSlot::End) != WorldPoint{}) GhostBox(cx, ed.track(TrackSlot::Press), ed.track(TrackSlot::End));
    // Reads Press and End, so both must still hold the band's corners at this point.
    SelectInsideBox(cx);
}

// Adds page records to the selection and keeps each one's page index in the slot of the same
// number. The range is cut to the page: 3 to 9 on a page of 6 adds 3, 4, 5 and 6. It neither looks
// for duplicates nor sets SelectionPage; that is left to the caller.
void AppendPageRange(EditorContext& cx, int first, int last) {
    EditingState& ed = cx.ed;
    last = std::min(last, std::min(cx.pageCount(), int(cx.doc.PageElements.Items.size()) - 1));
    for (int j = std::max(first, 1); j <= last; ++j) {
        ed.Selection.append(cx.doc.PageElements[j]);
        ed.SelectedIndexes.resize(std::size_t(ed.Selection.Count) + 1);
        ed.SelectedIndexes[std::size_t(ed.Selection.Count)] = j;
    }
}

// A head's LineStyle counts the group's records, the head included. A head at 5 with LineStyle 4
// ends at 8; a count of 0 or less gives the head alone, and a group never ends past the last page
// record.
int GroupEndFromHead(const EditorContext& cx, int h) {
    return std::min(cx.lastPageRecord(), h + std::max(1, int(cx.doc.PageElements[h].LineStyle)) - 1);
}

void SelectGroupFromHead(EditorContext& cx, int h) {
    ClearSelection(cx.ed);
    for (int j = h; j <= GroupEndFromHead(cx, h); ++j) {
        cx.ed.Selection.append(cx.doc.PageElements[j]);
        cx.ed.SelectedIndexes.push_back(j);
    }
    cx.ed.SelectionPage = cx.doc.CurrentPage;
}

void SelectInsideBox(EditorContext& cx) {
    EditingState& ed = cx.ed;
    ed.ProfileCandidate = 0;
    ClearSelection(ed);
    const WorldPoint a = ed.track(TrackSlot::Press), b = ed.track(TrackSlot::End);
    // Puts the corners in order whichever way the band was drawn. From 300,100 to 50,400 gives
    // Left 50, Top 400, Right 300 and Bottom 100.
    const BoxRect band{std::min(a.X, b.X), std::max(a.Y, b.Y), std::max(a.X, b.X), std::min(a.Y, b.Y)};
    ed.Boxes[1] = band;
    const ElementList& page = cx.doc.PageElements;
    const int n = std::min(cx.pageCount(), int(page.Items.size()) - 1);
    for (int i = 1; i <= n; ++i) {
        const ElementRecord& r = page[i];
        // Only kinds from 10 up are heads of groups; in them LineStyle is the record count, so for
        // plain elements it must not be read as one.
        const int size = (r.Kind >= 10 && r.LineStyle > 0) ? r.LineStyle : 1;
        // A group is judged by the box of its head alone and is then taken whole.
        if (boxInside(r.Box, band)) {
            if (r.Kind == ElementKind::TemplateHead) {
                // Integer division leaves the category: codes 700 to 799 all give 7.
                const int cat = r.ObjectCode / 100;
                if (cat == ObjectCategory::Manhole || cat == ObjectCategory::HandHole) ed.ProfileCandidate = -1;
            }
            if (r.Kind < 10) {
                AppendPageRange(cx, i, i);
                continue;
            }
            if (i + size - 1 > n) {
                // A group running past the page end is damage: the page is cut back before it.
                cx.doc.PageCounts[std::size_t(cx.doc.CurrentPage)] = i - 1;
                MatchListCount(cx.doc);
                RedrawCanvas(cx);
                break;
            }
            AppendPageRange(cx, i, i + size - 1);
            // Moves to the group's last record, and the loop's own step then leaves the group. A
            // head at 4 with 3 records sets i to 6, and the loop goes on at 7.
            i += size - 1;
            continue;
        }
        if (r.Kind < 10) continue;
        // A block that is not wholly inside can still give single members: those with the member
        // mark whose own box lies in the band.
        if (r.Kind == ElementKind::BlockHead)
            for (int j = i + 1; j <= std::min(i + size - 1, n); ++j)
                if (page[j].ObjectCode == ObjectMarker::BlockMemberMark && boxInside(page[j].Box, band))
                    AppendPageRange(cx, j, j);
        // Passes over the rest of a group that was not taken, so its members are not tested as
        // elements of their own.
        if (r.LineStyle > 0) i += size - 1;
    }
    if (ed.Selection.Count > 0) ed.SelectionPage = cx.doc.CurrentPage;
}

void quanxuan(EditorContext& cx) {
    EditingState& ed = cx.ed;
    ClearSelection(ed);
    const ElementList& page = cx.doc.PageElements;
    const int n = std::min(cx.pageCount(), int(page.Items.size()) - 1);
    ed.SelectionPage = cx.doc.CurrentPage;
    if (n <= 0) {
        ed.Boxes[1] = BoxRect{};
        return;
    }
    const SubToolSlots* slot = ActiveSubTool(cx);
    // Sheet frames are left out only for a sub-tool with the flag, and even then they are kept
    // when the selection is made for an export.
    const bool leaveFrames = slot && slot->leavesFramesOut && ed.SelectAllForExport == 0;
    for (int i = 1; i <= n; ++i) {
        const ElementRecord& r = page[i];
        if (leaveFrames && r.Kind == ElementKind::BlockHead && r.Text.contains(QStringLiteral("图框"))) {
            // Jumps over the whole frame block; a count below 1 is taken as 1 so that the loop
            // cannot go backwards.
            i += std::max<int>(r.LineStyle, 1) - 1;
            continue;
        }
        if (r.ObjectCode == ObjectMarker::ReserveLengthList) continue;
        AppendPageRange(cx, i, i);
    }
    // Asks for the exact box, without the widening that thin selections otherwise get.
    ComputeSelectionBox(cx, 1);
}

int AddPickToSelection(EditorContext& cx, int mode) {
    EditingState& ed = cx.ed;
    // PickAtCursor writes into the same selection, so the old one is copied and put back on every
    // path.
    const ElementList kept = ed.Selection;
    const std::vector<int> keptIndexes = ed.SelectedIndexes;
    // With the count at 0, a count above 0 after the pick tells that something was found.
    ed.Selection.Count = 0;
    PickAtCursor(cx, mode);
    const auto restore = [&] {
        ed.Selection = kept;
        ed.SelectedIndexes = keptIndexes;
        return ed.Selection.Count;
    };
    if (ed.Selection.Count == 0) return restore();
    // Only the first picked record is compared with the kept ones. If it is already selected, the
    // selection stays as it was, so a second click neither doubles nor removes it.
    const int firstPicked = ed.SelectedIndexes.size() > 1 ? ed.SelectedIndexes[1] : 0;
    for (int k = 1; k <= kept.Count && k < int(keptIndexes.size()); ++k)
        if (keptIndexes[std::size_t(k)] == firstPicked) return restore();
    ElementList picked = ed.Selection;
    std::vector<int> pickedIndexes = ed.SelectedIndexes;
    // With a mode above 0 a pick within a composite is narrowed to the one member that was hit.
    // pickClick passes 0 and so adds all that was picked.
    if (mode > 0 && ed.PickedInComposite && ed.PickedCompositePosition >= 1 &&
        ed.PickedCompositePosition < int(pickedIndexes.size())) {
        const int at = pickedIndexes[std::size_t(ed.PickedCompositePosition)];
        picked.clear();
        picked.append(cx.doc.PageElements[at]);
        // Slot 0 is unused, so the index is given twice to bring it into slot 1.
        pickedIndexes = {at, at};
    }
    if (cx.painter.SnapMode == 1) {
        // The newly picked records offer their key points (the whole selection's follow
        // when the click's frame is drawn).
        ed.Selection = picked;
        CollectSnapPoints(cx);
    }
    ed.Selection = kept;
    ed.SelectedIndexes = keptIndexes;
    // Cut to the count plus slot 0, so that the next push_back meets its record. With 2 kept, the
    // list has 3 slots and the first new index lands in slot 3.
    ed.SelectedIndexes.resize(std::size_t(kept.Count) + 1);
    for (int k = 1; k <= picked.Count; ++k) {
        ed.Selection.append(picked[k]);
        ed.SelectedIndexes.push_back(pickedIndexes[std::size_t(k)]);
    }
    return ed.Selection.Count;
}

void MoveSelectGhost(EditorContext& cx, WorldPoint from, WorldPoint to) {
    EditingState& ed = cx.ed;
    ElementRecord& w = cx.doc.WorkElement;
    double dx = 0, dy = 0;
    // With BandFirstMove not 0 there is no old ghost to erase and the offset stays 0, so the ghost
    // starts on the frame itself.
    if (ed.BandFirstMove == 0) {
        GhostBox(cx, {w.Box.Left, w.Box.Top}, {w.Box.Right, w.Box.Bottom});
        dx = double(from.X) - to.X;
        dy = double(from.Y) - to.Y;
    }
    const BoxRect& f = ed.Boxes[1];
    // Computed from the unmoved frame and not from the last ghost, so rounding does not add up
    // over a long drag.
    w.Box = {roundToLong(f.Left + dx), roundToLong(f.Top + dy), roundToLong(f.Right + dx), roundToLong(f.Bottom + dy)};
    GhostBox(cx, {w.Box.Left, w.Box.Top}, {w.Box.Right, w.Box.Bottom});
}

void DragSelectionGhost(EditorContext& cx) {
    EditingState& ed = cx.ed;
    if (ed.DragPhase == 2) {
        const BoxRect& f = ed.Boxes[1];
        GhostBox(cx, {f.Left, f.Top}, {f.Right, f.Bottom});
        // Phase 2 draws the box once and notes where the drag began; from phase 3 on each call
        // moves the ghost.
        ed.DragPhase = 3;
        ed.track(TrackSlot::Press) = ed.track(TrackSlot::Cursor);
        ed.track(TrackSlot::DragStart) = ed.track(TrackSlot::Cursor);
    } else if (ed.DragPhase == 3) {
        MoveSelectGhost(cx, ed.track(TrackSlot::Cursor), ed.track(TrackSlot::Press));
        // Puts the press back to the drag's start, so the next offset is again measured from
        // there.
        ed.track(TrackSlot::Press) = ed.track(TrackSlot::DragStart);
    }
}
