/*
 * Moves, turns, scales and stretches element records, and feeds the read-outs shown during a drag.
 * RotateSelection and ScaleSelection open an EditStep and hand the selection to RotateElements or
 * ScaleElements, which change the list's own records, copy them into the page through the step and
 * then refresh the boxes of composites; the step is committed last. The drag side shares
 * EditingState: Boxes[1] is the frame, the track slots hold the drag points, and TrackRotateAngle
 * sets the TurnAngle that DrawRotateHandles draws with. Lists count from 1, and selection indexes
 * run parallel to the records.
 */
#include "editing/transforms.h"

#include "common/vb_numeric.h"
#include "editing/edit_undo.h"
#include "editing/editing_state.h"
#include "editing/transform_state.h"
#include "model/geometry.h"
#include "paint/painter.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// A text record keeps measures among its points: entry 6 the angle times 100000, entry 9 the angle
// in negative tenths of a degree, 5 and 8 its sizes. Turning and scaling treat these separately
// from coordinates.
constexpr int kTextAnglePoint = 6, kTextEscapementPoint = 9, kTextSizePoint = 5, kTextHeightPoint = 8;
constexpr int kReferencePoint = 3;

bool selectionOnCurrentPage(const EditorContext& cx) { return cx.ed.SelectionPage == cx.doc.CurrentPage; }

// A null step means that just the list is transformed. Record i belongs to page index indexes[i],
// and an index outside the page or a selection from another page is passed over silently.
void storeBack(EditorContext& cx, EditStep* writeBack, const ElementList& list, int i, const std::vector<int>& indexes) {
    if (!writeBack || !selectionOnCurrentPage(cx) || std::size_t(i) >= indexes.size()) return;
    const int at = indexes[std::size_t(i)];
    if (at >= 1 && at <= cx.pageCount() && at < int(cx.doc.PageElements.Items.size())) writeBack->change(at) = list[i];
}

void refreshCompositeBoxes(EditorContext& cx, EditStep* writeBack, ElementList& list, int first, int last,
                           const std::vector<int>& indexes) {
    // The geometry helper writes heads back at their page indexes: the step keeps them first.
    std::optional<KeptRecords> kept;
    // Each index in the range is registered with the step before the helper runs, since the
    // callback below writes to records the step has kept and ignores the rest. Without a step, or
    // on another page, toPage stays empty.
    if (writeBack && selectionOnCurrentPage(cx)) {
        std::vector<int> heads;
        for (int i = first; i <= last && std::size_t(i) < indexes.size(); ++i) heads.push_back(indexes[std::size_t(i)]);
        kept.emplace(writeBack->keepEach(heads));
    }
    MatchListCount(cx.doc);
    HeadWriteBack toPage;
    if (kept)
        toPage = [&kept](int at, const ElementRecord& head) {
            if (kept->holds(at)) (*kept)[at] = head;
        };
    UpdateCompositeBoxes(list, first, last, indexes, toPage, selectionOnCurrentPage(cx), cx.doc.SheetExtent);
}

// The list range actually present: first at least 1, last at most the list's upper index.
std::pair<int, int> clampRange(const ElementList& list, int first, int last) {
    return {std::max(first, 1), std::min(last, int(list.Items.size()) - 1)};
}

WorldPoint shifted(WorldPoint p, WorldPoint d) { return {roundToLong(double(p.X) + d.X), roundToLong(double(p.Y) + d.Y)}; }

WorldPoint scaled(WorldPoint p, WorldPoint c, double fx, double fy) {
    return {roundToLong(c.X + fx * (double(p.X) - c.X)), roundToLong(c.Y + fy * (double(p.Y) - c.Y))};
}

// The lone-composite rule: the centre a range turns and scales about.
void chooseCentre(EditorContext& cx, const ElementList& list, int first, int last, WorldPoint& centre) {
    // The caller's centre is kept while a buffer is being placed and for ranges that are not
    // exactly one composite; otherwise it is overwritten, so the caller gets back the point really
    // used. When the head's reference point is wanted but the head has fewer than 3 points, the
    // centre also stays.
    if (cx.ts.TransformMode == TransformModeCode::PlacingBuffer || !IsLoneComposite(list, first, last)) return;
    if (cx.ts.TransformMode == TransformModeCode::AboutTrackPoint3) {
        centre = cx.ed.track(TrackSlot::Previous);
        return;
    }
    const ElementRecord& head = list[first];
    if (head.PointCount() >= kReferencePoint) centre = head.Points[kReferencePoint];
}

// Circles keep an axis-parallel box of the same size around their turned centre.
void rebuildCircleBox(ElementRecord& r, WorldPoint oldP1, WorldPoint oldP2) {
    // Turning the corners would tilt the box, so the old half-sizes are laid around the new
    // centre. Corners (0,40) and (60,0) give 30 and 20; with the centre now at (100,100) they
    // become (70,120) and (130,80).
    const double hx = std::abs(double(oldP2.X) - oldP1.X) / 2, hy = std::abs(double(oldP2.Y) - oldP1.Y) / 2;
    const WorldPoint c = r.Points[0];
    r.Points[1] = {roundToLong(c.X - hx), roundToLong(c.Y + hy)};
    r.Points[2] = {roundToLong(c.X + hx), roundToLong(c.Y - hy)};
}

void rotateRecord(ElementRecord& r, WorldPoint centre, double angle) {
    if ((r.Kind == ElementKind::Circle || r.Kind == ElementKind::Arc) && r.PointCount() >= 2) {
        const WorldPoint p1 = r.Points[1], p2 = r.Points[2];
        RotatePoints(r, centre, 0, 0, angle);
        rebuildCircleBox(r, p1, p2);
        if (r.Kind == ElementKind::Arc) RotatePoints(r, centre, 3, r.PointCount(), angle);
        return;
    }
    const CoordinateRange range = CoordinatePoints(r);
    RotatePoints(r, centre, range.first, range.last, angle);
    if (r.Kind == ElementKind::Text && r.PointCount() >= kTextEscapementPoint) {
        // The new angle is worked out before entry 6 is overwritten, since TurnedTextAngle reads
        // it. Turning a text at angle 0 by a quarter turn stores 157080 and -900.
        const double a = TurnedTextAngle(angle, r);
        r.Points[kTextAnglePoint].X = roundToLong(a * 100000);
        r.Points[kTextEscapementPoint].X = roundToLong(-10 * (a * 180 / kPi));
    }
}

}  // namespace

double TurnedTextAngle(double angle, const ElementRecord& text) {
    double a = angle + (text.PointCount() >= kTextAnglePoint ? text.Points[kTextAnglePoint].X : 0) / 100000.0;
    // One full turn at most is taken off and the direction is kept: 6 plus 1 radians is 7 and
    // becomes about 0.717.
    if (std::abs(a) >= kTwoPi) a -= (a > 0 ? 1 : -1) * kTwoPi;
    return a;
}

bool IsLoneComposite(const ElementList& list, int first, int last) {
    if (first < 1 || first >= int(list.Items.size())) return false;
    const ElementRecord& head = list[first];
    // The head counts itself in LineStyle, so a range 1 to 5 matches a head with LineStyle 5, and
    // an extra or missing element makes the test fail.
    return head.Kind >= 10 && last - first + 1 == head.LineStyle;
}

BoxRect ScaledBox(const BoxRect& b, WorldPoint c, double fx, double fy) {
    const WorldPoint lt = scaled({b.Left, b.Top}, c, fx, fy), rb = scaled({b.Right, b.Bottom}, c, fx, fy);
    return {lt.X, lt.Y, rb.X, rb.Y};
}

void ShiftElement(ElementRecord& r, WorldPoint d) {
    const WorldPoint lt = shifted({r.Box.Left, r.Box.Top}, d), rb = shifted({r.Box.Right, r.Box.Bottom}, d);
    r.Box = {lt.X, lt.Y, rb.X, rb.Y};
    const CoordinateRange range = CoordinatePoints(r);
    for (int k = range.first; k <= range.last; ++k) r.Points[std::size_t(k)] = shifted(r.Points[std::size_t(k)], d);
}

void MoveElements(EditorContext& cx, EditStep* writeBack, ElementList& list, int first, int last,
                  const std::vector<int>& indexes, WorldPoint from, WorldPoint to) {
    const WorldPoint d{roundToLong(double(to.X) - from.X), roundToLong(double(to.Y) - from.Y)};
    BoxRect& f = cx.ed.Boxes[1];
    f = {shifted({f.Left, f.Top}, d).X, shifted({f.Left, f.Top}, d).Y, shifted({f.Right, f.Bottom}, d).X,
         shifted({f.Right, f.Bottom}, d).Y};
    const auto [lo, hi] = clampRange(list, first, last);
    for (int i = lo; i <= hi; ++i) {
        ShiftElement(list[i], d);
        storeBack(cx, writeBack, list, i, indexes);
    }
    refreshCompositeBoxes(cx, writeBack, list, lo, hi, indexes);
    WorldPoint& ref = cx.ed.track(TrackSlot::DragStart);
    ref = shifted(ref, d);
}

void RotateElements(EditorContext& cx, EditStep* writeBack, ElementList& list, int first, int last,
                    const std::vector<int>& indexes, double angle, WorldPoint& centre) {
    chooseCentre(cx, list, first, last, centre);
    const auto [lo, hi] = clampRange(list, first, last);
    for (int i = lo; i <= hi; ++i) {
        ElementRecord& r = list[i];
        rotateRecord(r, centre, angle);
        cx.doc.WorkElement = r;
        // The upright box of a turned shape is not its old box turned, so it is computed anew from
        // the turned points, before storeBack copies the record to the page.
        r.Box = ComputeElementBox(r, cx.doc.SheetExtent);
        cx.doc.WorkElement.Box = r.Box;
        storeBack(cx, writeBack, list, i, indexes);
    }
    refreshCompositeBoxes(cx, writeBack, list, lo, hi, indexes);
}

void ScaleElements(EditorContext& cx, EditStep* writeBack, ElementList& list, int first, int last,
                   const std::vector<int>& indexes, double& factor, WorldPoint& centre, ScaleMode mode) {
    chooseCentre(cx, list, first, last, centre);
    factor = RoundedScaleFactor(factor);
    const double f = factor;
    cx.ed.Boxes[1] = ScaledBox(cx.ed.Boxes[1], centre, f, f);
    // The frame is already scaled at this point, so a preview changes the frame while records,
    // page and composite boxes stay untouched.
    if (mode == ScaleMode::FrameOnly) return;
    const auto [lo, hi] = clampRange(list, first, last);
    for (int i = lo; i <= hi; ++i) {
        ElementRecord& r = list[i];
        r.Box = ScaledBox(r.Box, centre, f, f);
        const CoordinateRange range = CoordinatePoints(r);
        for (int k = range.first; k <= range.last; ++k)
            r.Points[std::size_t(k)] = scaled(r.Points[std::size_t(k)], centre, f, f);
        if (r.Kind == ElementKind::Text && r.PointCount() >= kTextHeightPoint) {
            WorldPoint& size = r.Points[kTextSizePoint];
            // Sizes are lengths, not places, so they are multiplied without regard to the centre:
            // 400 at factor 1.5 becomes 600.
            size = {roundToLong(size.X * f), roundToLong(size.Y * f)};
            r.Points[kTextHeightPoint].X = roundToLong(r.Points[kTextHeightPoint].X * f);
        }
        storeBack(cx, writeBack, list, i, indexes);
    }
    refreshCompositeBoxes(cx, writeBack, list, lo, hi, indexes);
}

void ScaleByHandleDrag(EditorContext& cx, EditStep* writeBack, ElementList& list, int first, int last, const std::vector<int>& indexes,
                       double& outFactor, WorldPoint F, WorldPoint C, ScaleMode mode) {
    const BoxRect& b = cx.ed.Boxes[1];
    const double wx = std::abs(double(F.X) - b.Left), wy = std::abs(double(F.Y) - b.Top);
    const bool needX = mode != ScaleMode::YOnly, needY = mode != ScaleMode::XOnly;
    // A frame collapsed onto its centre has no scale to measure against.
    if ((needX && wx == 0) || (needY && wy == 0)) {
        outFactor = 1;
        return;
    }
    // The factor is the cursor's distance from F over the distance from F to the frame's left or
    // top edge, to three decimals: 260 over 200 gives 1.3. An axis the mode ignores counts as 0,
    // and a mode using both takes the larger.
    const double sx = needX ? double(vbRound(std::abs(double(F.X) - C.X) / wx * 1000)) / 1000 : 0;
    const double sy = needY ? double(vbRound(std::abs(double(F.Y) - C.Y) / wy * 1000)) / 1000 : 0;
    outFactor = mode == ScaleMode::XOnly ? sx : mode == ScaleMode::YOnly ? sy : (sy > sx ? sy : sx);
    const double near = 3.0 * cx.view.PickTolerance;
    // Shrinking stops when the cursor comes within three pick tolerances of F on either axis,
    // which keeps the elements from collapsing to a point. outFactor still reports the measured
    // value.
    if (outFactor <= 1 && (std::abs(double(C.X) - F.X) <= near || std::abs(double(C.Y) - F.Y) <= near)) return;
    WorldPoint centre = F;
    ScaleElements(cx, writeBack, list, first, last, indexes, outFactor, centre, mode);
}

void StretchShape(EditorContext& cx, TransformState& ts) {
    EditingState& ed = cx.ed;
    const int h = ed.HandleUnderCursor;
    if (h < 4 || h > 7) return;
    static constexpr int kOpposite[4] = {6, 7, 4, 5};
    const WorldPoint anchor = ts.SavedHandles[std::size_t(kOpposite[h - 4])];
    const WorldPoint cur = ed.track(TrackSlot::End);
    const double tol = cx.view.PickTolerance;
    // The cursor must stay beyond the fixed side by more than the tolerance, or the shape would
    // collapse or turn inside out.
    if ((h == 4 && cur.Y <= anchor.Y + tol) || (h == 5 && cur.X <= anchor.X + tol) ||
        (h == 6 && cur.Y >= anchor.Y - tol) || (h == 7 && cur.X >= anchor.X - tol))
        return;
    BoxRect& frame = ed.Boxes[1];
    const bool horizontalSide = h == 4 || h == 6;
    const double extent = horizontalSide ? std::abs(double(frame.Top) - frame.Bottom)
                                         : std::abs(double(frame.Right) - frame.Left);
    if (extent == 0) return;
    const double along = horizontalSide ? std::abs(double(cur.Y) - anchor.Y) : std::abs(double(cur.X) - anchor.X);
    // Measured against the frame as it is now, not as saved, because earlier steps of the drag
    // have already stretched frame and points. A height of 200 with the cursor 300 away gives 1.5;
    // at 330 the next step gives 1.1.
    const double f = double(vbRound(along / extent * 1000)) / 1000;
    const double fx = horizontalSide ? 1 : f, fy = horizontalSide ? f : 1;
    ed.track(TransformSlot::StretchAnchor) = anchor;
    frame = ScaledBox(frame, anchor, fx, fy);
    ElementRecord& w = cx.doc.WorkElement;
    for (WorldPoint& p : w.Points) p = scaled(p, anchor, fx, fy);
}

QString AngleReadout(double radians) {
    return QStringLiteral("角:") + numberText(double(vbRound(radians * 180 / kPi * 100)) / 100);
}

void TrackRotateAngle(EditorContext& cx, TransformState& ts) {
    EditingState& ed = cx.ed;
    const int h = ed.HandleUnderCursor;
    if (h > 8 || h < 0) return;
    ts.RotateDirection = DirectionAngle(ed.Handles[8], ed.track(TrackSlot::End));
    cx.panels.Status.Label5[0].Caption = AngleReadout(ts.RotateDirection);
    // A sub-tool that turns the selection measures from HandleRestAngle. Otherwise side handles 4
    // to 7 measure from their unturned direction: handle 4 rests at 90 degrees, so a cursor at 120
    // gives 30. Other handles then leave TurnAngle unchanged.
    if (const SubToolSlots* s = ActiveSubTool(cx); s && s->rotatesSelection) {
        ed.TurnAngle = ts.RotateDirection - ed.HandleRestAngle;
        return;
    }
    static constexpr double kRest[4] = {kHalfPi, 0, kThreeHalfPi, kPi};   // handles 4..7
    if (h >= 4 && h <= 7) ed.TurnAngle = ts.RotateDirection - kRest[h - 4];
}

void DrawRotateHandles(EditorContext& cx, std::uint32_t colour) {
    EditingState& ed = cx.ed;
    if (ed.HandleUnderCursor == kHandleNone) return;
    Surface& s = cx.canvas;
    s.transform = cx.view.transform();
    const int savedMode = s.DrawMode;
    s.DrawMode = DrawModeCode::CopyPen;
    {
        // The session sits in its own block so that it ends before the draw mode is restored and
        // the canvas is reported as changed.
        PaintSession session(s);
        const double c = std::cos(ed.TurnAngle), sn = std::sin(ed.TurnAngle);
        const WorldPoint o = ed.Handles[8];
        for (int h = 4; h <= 7; ++h) {
            const WorldPoint p = ed.Handles[std::size_t(h)];
            const double dx = double(p.X) - o.X, dy = double(p.Y) - o.Y;
            ed.track(TransformSlot::TurnedHandle) = {roundToLong(o.X + c * dx - sn * dy),
                                                     roundToLong(o.Y + sn * dx + c * dy)};
            DrawDot(s, ed.track(TransformSlot::TurnedHandle), colour);
            if (h == ed.HandleUnderCursor) DrawSegment(s, o, ed.track(TransformSlot::TurnedHandle), colour);
        }
    }
    s.DrawMode = savedMode;
    cx.services.canvasChanged();
}

void SnapAngleShowLength(EditorContext& cx, TransformState& ts) {
    EditingState& ed = cx.ed;
    const WorldPoint p1 = ed.track(TrackSlot::Press);
    WorldPoint& p2 = ed.track(TrackSlot::End);
    const double L = double(vbRound(PointDistance(p1, p2)));
    ts.BandLength = int(L);
    ed.BandAngle = DirectionAngle(p1, p2);
    // A step of 0 leaves the cursor free. With a step of 15 degrees, 355 rounds to 24 steps, a
    // full turn, which is then folded to 0. p2 refers to the track slot, so the drag's end point
    // itself moves onto the snapped direction, at the rounded length.
    if (ed.AngleStep > 0) {
        ed.BandAngle = ed.AngleStep * double(vbRound(ed.BandAngle / ed.AngleStep));
        if (std::abs(ed.BandAngle - kTwoPi) < 0.0001) ed.BandAngle = 0;
        p2 = {roundToLong(p1.X + L * std::cos(ed.BandAngle)), roundToLong(p1.Y + L * std::sin(ed.BandAngle))};
    }
    cx.panels.Status.Label5[0].Caption = AngleReadout(ed.BandAngle) + QStringLiteral(" 线长:") + numberText(cx.view.DrawingScale * L / 100);
}

void RotateSelection(EditorContext& cx, double angle, WorldPoint& centre) {
    EditingState& ed = cx.ed;
    if (ed.Selection.Count <= 0) return;
    EditStep step(cx);
    RotateElements(cx, &step, ed.Selection, 1, ed.Selection.Count, ed.SelectedIndexes, angle, centre);
    step.commit();
}

void ScaleSelection(EditorContext& cx, double factor, WorldPoint& centre) {
    EditingState& ed = cx.ed;
    if (ed.Selection.Count <= 0) return;
    EditStep step(cx);
    // factor is this function's own copy, so the rounding stays here, but centre is the caller's
    // and may be replaced for a lone composite.
    ScaleElements(cx, &step, ed.Selection, 1, ed.Selection.Count, ed.SelectedIndexes, factor, centre, ScaleMode::Uniform);
    step.commit();
}
