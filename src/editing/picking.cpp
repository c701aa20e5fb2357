#include "editing/picking.h"
#include "editing/editing_state.h"
#include "editing/text_pick.h"

#include "model/page_store.h"
#include "model/geometry.h"
#include "model/page_store_door.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace {

// The pick image matches the canvas pixel for pixel; only the 7 x 7 window around the
// cursor is cleared and painted, so a pick costs the candidates, not the canvas.
QRect pickWindow(const EditorContext& cx, WorldPoint p) {
    const QPoint c = CursorPixel(cx, p);
    return {c.x() - 3, c.y() - 3, 7, 7};
}

void preparePickImage(EditorContext& cx, const QRect& window) {
    const QSize size(cx.canvas.device().width(), cx.canvas.device().height());
    cx.pickImage.resize(size);
    cx.pickImage.transform = cx.view.transform();
    cx.pickImage.DrawMode = DrawModeCode::CopyPen;
    // The tiny-element shortcut strokes with the surface colour: green, so that it can be hit.
    cx.pickImage.ForeColor = kPickColor;
    cx.pickImage.DrawWidth = 1;
    QPainter& p = cx.pickImage.painter();
    p.setClipRect(window);
    p.save();
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.fillRect(window, Qt::white);
    p.restore();
}

bool windowHasPickColor(const QImage& image, const QRect& window) {
    for (int x = window.left(); x <= window.right(); ++x)
        for (int y = window.bottom(); y >= window.top(); --y)
            if (pixelRef(image, x, y) == std::int64_t(kPickColor)) return true;
    return false;
}

void setOneRecordSelection(EditorContext& cx, int i) {
    EditingState& ed = cx.ed;
    ed.Selection.Count = 0;
    ed.Selection.append(cx.doc.PageElements[i]);
    ed.SelectedIndexes.assign(2, i);
}

void setGroupSelection(EditorContext& cx, int first, int last) {
    EditingState& ed = cx.ed;
    const int index0 = ed.SelectedIndexes.empty() ? 0 : ed.SelectedIndexes[0];
    ed.Selection.Count = 0;
    ed.SelectedIndexes.assign(1, index0);
    for (int j = first; j <= last; ++j) {
        ed.Selection.append(cx.doc.PageElements[j]);
        ed.SelectedIndexes.push_back(j);
    }
}

bool testRecord(EditorContext& cx, int i) {
    ElementList one;
    one.append(cx.doc.PageElements[i]);
    return PickByPixels(cx, one, 1, cx.ed.track(TrackSlot::Cursor));
}

int lastRecord(const EditorContext& cx) {
    return std::min(cx.pageCount(), int(cx.doc.PageElements.Items.size()) - 1);
}

// Mode 0 for record i: returns true when the pick ends; i is left on the last record looked at.
bool ordinaryPick(EditorContext& cx, int& i) {
    EditingState& ed = cx.ed;
    const ElementList& page = cx.doc.PageElements;
    const int n = lastRecord(cx);
    const ElementRecord& r = page[i];
    if (const SubToolSlots* s = ActiveSubTool(cx); s && s->picksOverBlocks && r.Kind == ElementKind::BlockHead) {
        i += std::max<int>(r.LineStyle, 1) - 1;
        return false;
    }
    if (r.Kind < 10) {
        setOneRecordSelection(cx, i);
        ed.SelectedIndexes[0] = i;
    } else {
        // A head without a member count is mended in place to count itself, as the page check
        // would; a group running past the page end is read up to the page end only.
        if (r.LineStyle == 0) PageRecordsToLoad(PageStoreDoor::key(), cx.doc)[i].LineStyle = 1;
        const int last = std::min(i + int(r.LineStyle) - 1, n);
        for (int j = i + 1; j <= last; ++j) {
            if (testRecord(cx, j)) {
                ed.SelectedIndexes[0] = j;
                break;
            }
        }
        setGroupSelection(cx, i, last);
    }
    if (PickByPixels(cx, ed.Selection, ed.Selection.Count, ed.track(TrackSlot::Cursor))) {
        if (ed.PickHitCount == kPickHitSingle) return true;
        ++ed.PickHitCount;
        if (ed.PickHitCount >= 2) return true;
        ed.TrimElement = ed.Selection[1];
        ed.TrimElementIndex = ed.SelectedIndexes[std::size_t(ed.Selection.Count)];
        return false;
    }
    i += ed.Selection.Count - 1;
    ed.Selection.Count = 0;
    return false;
}

// A text under the cursor that a text pick may take, and how near the cursor it lies.
struct TextCandidate {
    int index = 0, head = 0;   // head: the composite it belongs to, 0 for a text of its own
    int rank = 1;              // 0 under the cursor (its box or its pixels), 1 nearby
    // From the cursor to its box centre, in half box diagonals: where a long label runs over
    // a short one, a click in the middle of the short one means the short one.
    double distance = 0;
    bool before(const TextCandidate& o) const { return rank != o.rank ? rank < o.rank : distance < o.distance; }
};

TextCandidate rateText(EditorContext& cx, int index, int head) {
    const ElementRecord& r = cx.doc.PageElements[index];
    const WorldPoint c = cx.ed.track(TrackSlot::Cursor);
    const BoxRect& b = r.Box;
    TextCandidate t{index, head};
    const bool inBox = std::min(b.Left, b.Right) <= c.X && c.X <= std::max(b.Left, b.Right) &&
                       std::min(b.Bottom, b.Top) <= c.Y && c.Y <= std::max(b.Bottom, b.Top);
    t.rank = inBox || HitElementByPixel(cx, r, c) ? 0 : 1;
    const double halfDiagonal = std::max(std::hypot(double(b.Right) - b.Left, double(b.Top) - b.Bottom) / 2, 1.0);
    t.distance = std::hypot((double(b.Left) + b.Right) / 2 - c.X, (double(b.Top) + b.Bottom) / 2 - c.Y) / halfDiagonal;
    return t;
}

void selectText(EditorContext& cx, const TextCandidate& t) {
    EditingState& ed = cx.ed;
    const ElementList& page = cx.doc.PageElements;
    if (t.head == 0) {
        setOneRecordSelection(cx, t.index);
        ed.PickedInComposite = false;
        return;
    }
    const int last = std::min(t.head + std::max<int>(page[t.head].LineStyle, 1) - 1, lastRecord(cx));
    ed.PlaceBuffer.clear();
    ed.SelectedIndexes.assign(1, t.index);
    for (int j = t.head; j <= last; ++j) {
        ed.PlaceBuffer.append(page[j]);
        ed.SelectedIndexes.push_back(j);
    }
    ed.Selection.Count = 0;
    ed.Selection.append(page[t.index]);
    ed.PickedInComposite = true;
    ed.PickedCompositePosition = t.index - t.head + 1;
}

bool kindPick(EditorContext& cx, int i, int kind) {
    EditingState& ed = cx.ed;
    if (cx.doc.PageElements[i].Kind == kind && testRecord(cx, i)) {
        setOneRecordSelection(cx, i);
        ed.PickedInComposite = false;
        return true;
    }
    ed.Selection.Count = 0;
    return false;
}

// The template whose circle (a pole) has the cursor inside it, the nearest centre winning:
// {head, circle}, or {0, 0}. A pole is small on the sheet and the wires meet at its centre,
// so a click on it means the pole, not the wire drawn through it, and not only its outline.
std::pair<int, int> poleUnderCursor(const EditorContext& cx, WorldPoint c) {
    const ElementList& page = cx.doc.PageElements;
    const int n = lastRecord(cx);
    std::pair<int, int> best{0, 0};
    double nearest = 0;
    for (int h = 1; h <= n; ++h) {
        if (page[h].Kind != ElementKind::TemplateHead) continue;
        const int last = std::min(h + std::max<int>(page[h].LineStyle, 1) - 1, n);
        for (int j = h + 1; j <= last; ++j) {
            const ElementRecord& r = page[j];
            if (r.Kind != ElementKind::Circle || r.PointCount() < 0) continue;
            const double radius = (double(r.Box.Right) - r.Box.Left) / 2;
            const double d = PointDistance(r.Points[0], c);
            if (radius <= 0 || d > radius || (best.first != 0 && d >= nearest)) continue;
            best = {h, j};
            nearest = d;
        }
    }
    return best;
}

bool inWidenedBox(const EditorContext& cx, const BoxRect& b, WorldPoint c) {
    const double mx = kPickMarginPixels * double(cx.view.UnitsPerPixelX);
    const double my = kPickMarginPixels * double(cx.view.UnitsPerPixelY);
    return b.Left - mx <= c.X && c.X <= b.Right + mx && b.Bottom - my <= c.Y && c.Y <= b.Top + my;
}

}  // namespace

QPoint CursorPixel(const EditorContext& cx, WorldPoint p) { return cx.view.transform().toPixel(p); }

bool PickByPixels(EditorContext& cx, const ElementList& list, int count, WorldPoint point) {
    const QRect window = pickWindow(cx, point);
    count = std::min(count, int(list.Items.size()) - 1);
    {
        PaintSession session(cx.pickImage);
        preparePickImage(cx, window);
        PaintContext pc{cx.doc, cx.view, cx.pickImage, cx.painter};
        for (int r = 1; r <= count; ++r) {
            ElementRecord& slot = PainterScratch(cx.doc);
            slot = list[r];
            if (slot.FillColor == kPickColor) slot.FillColor = kPickFillStandIn;
            RedrawScratchInColor(pc, kPickColor);
        }
        cx.painter.OverrideDraw = 0;
    }
    const bool hit = windowHasPickColor(cx.pickImage.constImage(), window);
    if (hit && count >= 1) cx.panels.KindName = ShowKindName(list[1]);
    return hit;
}

bool PickTextAtCursor(EditorContext& cx, const std::function<bool(const ElementRecord&)>& wanted) {
    EditingState& ed = cx.ed;
    ClearSelection(ed);
    ed.SelectionPage = cx.doc.CurrentPage;
    ed.PickHitCount = kPickHitSingle;
    const ElementList& page = cx.doc.PageElements;
    const int n = lastRecord(cx);
    const WorldPoint c = ed.track(TrackSlot::Cursor);
    // A text is taken where the cursor is inside its box, also between its letters, or
    // where its own pixels lie in the pick window.
    const auto inOwnBox = [&](const BoxRect& b) {
        return std::min(b.Left, b.Right) <= c.X && c.X <= std::max(b.Left, b.Right) &&
               std::min(b.Bottom, b.Top) <= c.Y && c.Y <= std::max(b.Bottom, b.Top);
    };
    const auto takes = [&](int j) {
        const ElementRecord& r = page[j];
        return r.Kind == ElementKind::Text && (!wanted || wanted(r)) && (inOwnBox(r.Box) || testRecord(cx, j));
    };
    std::optional<TextCandidate> best;
    const auto consider = [&](int j, int head) {
        const TextCandidate t = rateText(cx, j, head);
        // Of equals the later wins: it is painted over the earlier.
        if (!best || !best->before(t)) best = t;
    };
    for (int i = 1; i <= n; ++i) {
        const ElementRecord& r = page[i];
        if (r.Kind < 10) {
            if (inWidenedBox(cx, r.Box, c) && takes(i)) consider(i, 0);
            continue;
        }
        const int last = std::min(i + std::max<int>(r.LineStyle, 1) - 1, n);
        if (inWidenedBox(cx, r.Box, c))
            for (int j = i + 1; j <= last; ++j)
                if (takes(j)) consider(j, i);
        i = last;
    }
    ed.Selection.Count = 0;
    if (!best) {
        ed.PickedInComposite = false;
        return false;
    }
    selectText(cx, *best);
    cx.panels.KindName = ShowKindName(page[best->index]);
    return true;
}

bool IsNumberText(const ElementRecord& r) {
    if (r.Kind != ElementKind::Text) return false;
    if (r.Role == ElementRole::Span || r.Role == ElementRole::Number) return true;
    QString t = r.Text.trimmed();
    if (t.endsWith(u'#')) t.chop(1);
    bool ok = false;
    t.toDouble(&ok);
    return ok && !t.contains(u'e', Qt::CaseInsensitive) && !t.contains(u'n', Qt::CaseInsensitive);
}

void PickAtCursor(EditorContext& cx, int& mode) {
    EditingState& ed = cx.ed;
    if (mode == CursorPickMode::Text) {
        PickTextAtCursor(cx);
        return;
    }
    ClearSelection(ed);
    ed.SelectionPage = cx.doc.CurrentPage;
    if (mode == CursorPickMode::TwoHits) {
        mode = CursorPickMode::Ordinary;
        ed.PickHitCount = 0;
    } else {
        ed.PickHitCount = kPickHitSingle;
    }
    const int n = lastRecord(cx);
    const WorldPoint c = ed.track(TrackSlot::Cursor);
    if (mode == CursorPickMode::Ordinary && ed.PickHitCount == kPickHitSingle) {
        if (const auto [head, circle] = poleUnderCursor(cx, c); head > 0) {
            ed.SelectedIndexes.assign(1, circle);
            setGroupSelection(cx, head, std::min(head + int(cx.doc.PageElements[head].LineStyle) - 1, n));
            cx.panels.KindName = ShowKindName(cx.doc.PageElements[head]);
            return;
        }
    }
    bool done = false;
    for (int i = 1; i <= n && !done; ++i) {
        if (!inWidenedBox(cx, cx.doc.PageElements[i].Box, c)) continue;
        if (mode == CursorPickMode::Ordinary) done = ordinaryPick(cx, i);
        else if (mode > 0) done = kindPick(cx, i, mode);
    }
    if (ed.PickHitCount == 0) {
        ed.Selection.Count = 0;
        cx.painter.OverrideDraw = 0;
    } else if (ed.PickHitCount == 1) {
        ed.Selection.Count = 0;
        ed.Selection.append(ed.TrimElement);
        ed.SelectedIndexes.resize(2);
        ed.SelectedIndexes[1] = ed.TrimElementIndex;
    }
}

namespace {

// Paints one record in the pick colour on the pick image and reads the pixel under the point.
bool recordCoversPixel(EditorContext& cx, const ElementRecord& record, WorldPoint point) {
    const QPoint px = CursorPixel(cx, point);
    {
        PaintSession session(cx.pickImage);
        preparePickImage(cx, QRect(px, QSize(1, 1)));
        PaintContext pc{cx.doc, cx.view, cx.pickImage, cx.painter};
        ElementRecord& slot = PainterScratch(cx.doc);
        slot = record;
        if (slot.FillColor == kPickColor) slot.FillColor = kPickFillStandIn;
        RedrawScratchInColor(pc, kPickColor);
        cx.painter.OverrideDraw = 0;
    }
    return pixelRef(cx.pickImage.constImage(), px.x(), px.y()) == std::int64_t(kPickColor);
}

}  // namespace

bool HitSegmentByPixel(EditorContext& cx, WorldPoint a, WorldPoint b, WorldPoint point) {
    ElementRecord seg;
    seg.Kind = ElementKind::Line;
    seg.FillStyle = FillStyleCode::Transparent;
    seg.Box = cx.view.Window;
    seg.LineWidth = std::int16_t(std::clamp(cx.view.PickTolerance, 1, 32767));
    seg.LineColor = kPickColor;
    seg.Points = {a, a, b};
    const bool hit = recordCoversPixel(cx, seg, point);
    return hit;
}

bool HitElementByPixel(EditorContext& cx, const ElementRecord& element, WorldPoint point) {
    return recordCoversPixel(cx, element, point);
}

void FindHitSegment(EditorContext& cx, const ElementRecord& element, WorldPoint point, int& segment) {
    for (int i = 1; i + 1 <= element.PointCount(); ++i) {
        if (HitSegmentByPixel(cx, element.Points[std::size_t(i)], element.Points[std::size_t(i + 1)], point)) {
            segment = i;
            return;
        }
    }
}

bool PointUnderCursor(const EditorContext& cx, WorldPoint p) {
    const WorldPoint c = cx.ed.TrackPoints[TrackSlot::Cursor];
    const double t = cx.view.PickTolerance;
    return c.X - t <= p.X && p.X <= c.X + t && c.Y - t <= p.Y && p.Y <= c.Y + t;
}

void FindHandleAtCursor(EditorContext& cx) {
    EditingState& ed = cx.ed;
    ed.HandleUnderCursor = kHandleNone;
    // The nearest handle wins: on a thin frame a corner lies within reach of the side handle
    // between its corners, and the first in order would always shadow it.
    double nearest = 0;
    for (int h = 0; h <= 8; ++h) {
        const WorldPoint p = ed.Handles[std::size_t(h)];
        if (!PointUnderCursor(cx, p)) continue;
        const double d = PointDistance(p, ed.track(TrackSlot::Cursor));
        if (ed.HandleUnderCursor != kHandleNone && d >= nearest) continue;
        ed.HandleUnderCursor = h;
        nearest = d;
    }
    const SubToolSlots* slot = ActiveSubTool(cx);
    if (slot && slot->rotatesSelection && ed.HandleUnderCursor >= 4 && ed.HandleUnderCursor <= 7)
        ed.HandleRestAngle = DirectionAngle(ed.RotationCentre, ed.Handles[std::size_t(ed.HandleUnderCursor)]);
}

void FindVertexAtCursor(EditorContext& cx) {
    const ElementRecord& w = cx.doc.WorkElement;
    cx.ed.GrabbedVertex = 0;
    for (int i = 1; i <= w.PointCount(); ++i) {
        if (!PointUnderCursor(cx, w.Points[std::size_t(i)])) continue;
        cx.ed.GrabbedVertex = i;
        return;
    }
}

void FindSnapPointAtCursor(EditorContext& cx) {
    const PainterState& st = cx.painter;
    const int n = std::min(st.SnapCount, int(st.SnapPoints.size()) - 1);
    cx.ed.SnappedIndex = 0;
    for (int i = 1; i <= n; ++i) {
        if (!PointUnderCursor(cx, st.SnapPoints[std::size_t(i)])) continue;
        cx.ed.SnappedIndex = i;
        return;
    }
}

void FindDivisionPointAtCursor(EditorContext& cx) {
    EditingState& ed = cx.ed;
    ed.GrabbedVertex = 0;
    const int n = std::min(ed.DivisionCount, int(ed.DivisionPoints.size()) - 1);
    for (int i = 1; i <= n; ++i) {
        if (!PointUnderCursor(cx, ed.DivisionPoints[std::size_t(i)])) continue;
        ed.GrabbedVertex = i;
        return;
    }
}
