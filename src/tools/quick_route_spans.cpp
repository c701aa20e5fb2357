/*
 * Builds one span of a route out of the span template and hands it to AppendMarkedSpan. PlaceSpan
 * runs the steps in a fixed order: marks at the pen, templatePass to copy and stretch the records
 * while they still lie at the template's place, flipBoxes, then fitToPen to shift and turn them
 * and move the pen. Pole numbers, colours and fill styles are written back into the template and
 * so carry over to the next span, whereas the stretching and centring touch only the copies.
 */
#include "tools/quick_route_spans.h"

#include "common/vb_numeric.h"
#include "editing/editing_state.h"
#include "editing/transform_state.h"
#include "editing/transforms.h"
#include "model/geometry.h"
#include "editing/text_element.h"
#include "tools/text_numbering.h"

#include <cmath>

namespace {

// The track slot of the template's start point. Positions along the span are measured from it, and
// fitToPen moves this point onto the pen.
constexpr int kTemplateAnchor = 5;
constexpr int kMaxConnectingLines = 100;
// The three bytes are equal, so the order of red, green and blue in the packed value does not
// matter.
constexpr std::uint32_t kGreyLabel = 128 + 128 * 256 + 128 * 65536;

// Records with these roles are placed even for a zero span or a lone end pole; those that depend
// on the wire need a real span.
bool isPoleRole(int role) {
    return role == ElementRole::Ordinary || role == ElementRole::MainModel || role == ElementRole::Number;
}
bool isLineRole(int role) { return role == ElementRole::BetweenPoints || role == ElementRole::CentredMainModel; }

// Point 5 of a record (the extent of a text), (0, 0) for records without one.
WorldPoint extentOf(const ElementRecord& r) { return r.PointCount() >= 5 ? r.Points[5] : WorldPoint{}; }

WorldPoint offset(WorldPoint to, WorldPoint from) {
    return {roundToLong(double(to.X) - from.X), roundToLong(double(to.Y) - from.Y)};
}

// The records of the span before they are placed, with the pole circle among them.
struct SpanRecords {
    ElementList list;
    // Index in list of the circle added last, 0 when there is none; fitToPen takes its width for a
    // zero span.
    int poleCircle = 0;
};

// Keeps the transforms about the given centre: a span that happens to be one group must
// still turn about the pen, not about its head's reference point.
struct CentreAsGiven {
    TransformState& ts;
    TransformModeCode was;
    explicit CentreAsGiven(TransformState& t) : ts(t), was(t.TransformMode) {
        ts.TransformMode = TransformModeCode::PlacingBuffer;
    }
    ~CentreAsGiven() { ts.TransformMode = was; }
};

// "∠30°" and "▲" at the span's start, each its own group.
void startMarks(EditorContext& cx, const QuickRouteSettings& s, const SpanRequest& req) {
    if (req.mode == 1 || (req.mode == 0 && !s.MarkBranch && !s.MarkAngle)) return;
    const WorldPoint pen = cx.ed.track(TrackSlot::QuickPen);
    auto mark = [&](const QString& text, WorldPoint at) {
        ElementRecord t;
        t.Kind = ElementKind::Text;
        t.Text = text;
        t.AuxValue = QString::fromUtf16(kLabelFace);
        t.FillStyle = FillStyleCode::Transparent;
        // Ten points are allotted first, so that the writes to points 6 and 8 below stay in range.
        t.Points.assign(10, WorldPoint{});
        t.Points[0] = t.Points[1] = at;
        t.Points[8].X = 300;
        t.Points[6] = {0, 1};
        cx.services.measureText(t);
        cx.doc.WorkElement = t;
        AddElementToPage(cx.doc);
    };
    const bool straight = req.angle == 0 || req.angle == kRoutePi;
    if (req.first && s.MarkAngle && !straight) {
        // In sub-tool 6 the direction comes from the mouse, so the radians are turned into whole
        // degrees: 0.5236 gives 30. A typed route shows the angle of its entry, fractions
        // included.
        const double degrees = cx.ed.SubTool == 6 ? double(vbRound(req.angle * 180 / kRoutePi)) : req.entry.angle;
        mark(QStringLiteral("∠") + numberText(degrees) + QStringLiteral("°"), {pen.X + 300, pen.Y + 300});
    }
    if (s.MarkBranch) mark(QStringLiteral("▲"), {pen.X - 300, pen.Y - 300});
}

void addPoleRecord(const QuickDrawState& qs, const QuickRouteSettings& s, const SpanRequest& req, ElementRecord& t,
                   SpanRecords& out) {
    if (req.mode == 2) return;
    if (t.Kind == ElementKind::Circle) {
        // Treatment 1 fills hollow circles, 2 and above empty filled ones, and 0 leaves them
        // alone. The change is made in the template record itself.
        if (s.CircleTreatment == 1 && t.FillStyle == FillStyleCode::Transparent) t.FillStyle = FillStyleCode::Solid;
        else if (s.CircleTreatment >= 2 && t.FillStyle == FillStyleCode::Solid) t.FillStyle = FillStyleCode::Transparent;
    }
    // The head carries the group number of the start pole with its sign reversed: group 12 is
    // stored as -12. For mode 2, where no pole is placed, addLineRecord does the same to the heads
    // of the line groups.
    if (req.mode == 0 && t.Kind == ElementKind::TemplateHead) t.FillStyle = std::int16_t(-qs.StartPoleGroup);
    out.list.append(t);
    if (t.Kind == ElementKind::Circle) out.poleCircle = out.list.Count;
}

// A line label or a record kept between the poles: centred on the span, or kept at its
// offset from the middle of the template's wire.
void addLineRecord(EditorContext& cx, QuickDrawState& qs, const QuickRouteSettings& s, const SpanRequest& req,
                   const std::vector<int>& heights, int& labelNo, ElementRecord& t, SpanRecords& out) {
    const bool head = t.isGroupHead();
    t.LineColor = (t.Role == ElementRole::CentredMainModel && s.Check4_7.Value) ? kGreyLabel : 0;
    ElementRecord c = t;
    if (req.mode == 2 && head) c.FillStyle = std::int16_t(-qs.StartPoleGroup);
    const WorldPoint anchor = cx.ed.track(kTemplateAnchor);
    const WorldPoint p1{c.Box.Left, c.Box.Top};
    double x = p1.X, y = p1.Y;
    const WorldPoint extent = extentOf(c);
    if (c.Role == ElementRole::CentredMainModel || head) {
        // With a length of 5000 and a text 800 wide, the left edge lands 2100 after the anchor. A
        // negative length works too: -5000 gives -2900, and the text is centred on -2500.
        x = anchor.X + (req.length - extent.X) / 2;
        if (s.Check4_4.Value && !head) {
            ++labelNo;
            const double lift = std::abs(extent.Y / 3.0);
            // Label n sits on connecting line n, raised by a third of its text height: with
            // heights 900 and 1200, a second label 300 high goes to 1300. A label beyond the last
            // line, or one whose line has height 0, is set from the anchor's height instead.
            const bool onLine = labelNo <= int(heights.size()) && heights[std::size_t(labelNo - 1)] != 0;
            y = (onLine ? heights[std::size_t(labelNo - 1)] : anchor.Y) + lift;
        }
    } else {
        x = anchor.X + p1.X + req.length / 2 - qs.placing.QuickLineMidX;
    }
    // The template gets the colour and group number back before the copy is shifted; storing it
    // afterwards would make each span start from the displaced position of the one before. Heads
    // are not shifted here and move only with the whole span in fitToPen.
    t = c;
    if (!head) ShiftElement(c, offset({roundToLong(x), roundToLong(y)}, p1));
    out.list.append(c);
}

void addWire(EditorContext& cx, const SpanRequest& req, const ElementRecord& t, SpanRecords& out) {
    // PointCount() is compared as the highest usable index, so 2 guarantees points 0 to 2.
    if (t.Kind != ElementKind::Line || t.PointCount() < 2) return;
    ElementRecord c = t;
    const double ax = cx.ed.track(kTemplateAnchor).X;
    // The gap between anchor and wire is kept at both ends. With the anchor at 1000, the wire
    // starting at 1150 and a length of 5000, the far end goes to 5850; for -5000 the wire runs
    // from 850 to -3850.
    const double d = std::abs(c.Box.Left - ax);
    if (req.length >= 0) {
        c.Points[2].X = roundToLong(ax + req.length - d);
    } else {
        c.Points[0].X = c.Points[1].X = roundToLong(ax - d);
        c.Points[2].X = roundToLong(ax + req.length + d);
    }
    c.Box = ComputeElementBox(c, cx.doc.SheetExtent);
    out.list.append(c);
}

void addSpanLabel(EditorContext& cx, const SpanRequest& req, const ElementRecord& t, SpanRecords& out) {
    ElementRecord c = t;
    // The sign only gives the direction, so a span of -50 is labelled 50. The text is measured
    // again before centring, because its width changes with the number.
    c.Text = numberText(std::abs(req.entry.span));
    cx.services.measureText(c);
    const double left = cx.ed.track(kTemplateAnchor).X + (req.length - extentOf(c).X) / 2;
    ShiftElement(c, {roundToLong(left - c.Box.Left), 0});
    out.list.append(c);
}

SpanRecords templatePass(EditorContext& cx, QuickDrawState& qs, const QuickRouteSettings& s, const SpanRequest& req) {
    ElementList& tpl = qs.placing.AssemblyBuffer;
    const std::vector<int> heights = ConnectingLineHeights(tpl);
    // A zero span or a lone end pole has no wire, so the loop then skips every record that is not
    // part of the pole.
    const bool wired = req.entry.span != 0 && req.mode != 1;
    SpanRecords out;
    int labelNo = 0;
    for (int i = 1; i <= tpl.Count; ++i) {
        ElementRecord& t = tpl[i];
        // A route from an existing pole places no pole at its start: that pole keeps its
        // number and the next pole takes the next one.
        if (t.Kind == ElementKind::Text && t.Role == ElementRole::Number && req.mode != 2) {
            // The counter goes up before it is used, so after pole 3 the label reads 4; a lone end
            // pole takes a number as well.
            ++qs.QuickDrawSteps;
            t.Text = ReplaceLabelNumber(t.Text, qs.QuickDrawSteps);
        }
        if (isPoleRole(t.Role)) addPoleRecord(qs, s, req, t, out);
        else if (!wired) continue;
        else if (isLineRole(t.Role)) addLineRecord(cx, qs, s, req, heights, labelNo, t, out);
        else if (t.Role == ElementRole::ConnectingLine) addWire(cx, req, t, out);
        else if (t.Role == ElementRole::Span && t.Kind == ElementKind::Text) addSpanLabel(cx, req, t, out);
    }
    return out;
}

// Cable boxes and marker stones drawn the other way round ("X").
void flipBoxes(EditorContext& cx, ElementList& list) {
    for (int i = 1; i <= list.Count; ++i) {
        const ElementRecord& h = list[i];
        if (!h.isGroupHead() || h.PointCount() < 3) continue;
        if (!h.Text.contains(QStringLiteral("分线盒")) && !h.Text.contains(QStringLiteral("分线箱")) &&
            !h.Text.contains(QStringLiteral("标石")))
            continue;
        WorldPoint centre = h.Points[3];
        // The head's LineStyle is used as the number of records in its group, itself included: a
        // head at 4 with 6 records turns 4 to 9. A value below 1 counts as 1, and the list's end
        // caps the range.
        const int last = std::min(list.Count, i + std::max<int>(h.LineStyle, 1) - 1);
        RotateElements(cx, nullptr, list, i, last, {}, kRoutePi, centre);
    }
}

// Moves the span from the template's place to the pen, turns it to the span's direction
// and moves the pen to the span's end.
void fitToPen(EditorContext& cx, const SpanRequest& req, SpanRecords& span) {
    EditingState& ed = cx.ed;
    ElementList& list = span.list;
    // A copy, because the QuickPen slot moves on below while the span must still turn about the
    // old pen.
    const WorldPoint pen = ed.track(TrackSlot::QuickPen);
    const WorldPoint d = offset(pen, ed.track(kTemplateAnchor));
    for (int i = 1; i <= list.Count; ++i) ShiftElement(list[i], d);
    const double a = req.angle;
    WorldPoint& end = ed.track(kSpanEndSlot);
    // The end is laid out flat first and then turned about the pen: from (1000, 1000), 5000 units
    // at a quarter turn end at (1000, 6000). In mode 1 the end is the pen itself, which stays put.
    end = req.mode == 1 ? pen : WorldPoint{roundToLong(pen.X + req.length), pen.Y};
    const double dx = double(end.X) - pen.X, dy = double(end.Y) - pen.Y;
    end = {roundToLong(pen.X + dx * std::cos(a) - dy * std::sin(a)), roundToLong(pen.Y + dx * std::sin(a) + dy * std::cos(a))};
    ed.Handles[8] = pen;
    if (req.mode != 1) {
        if (req.entry.span != 0) {
            ed.track(TrackSlot::QuickPen) = end;
        } else {
            // A zero span moves the pen by the width of the pole circle along the direction, so
            // the next pole stands beside this one and not on top of it.
            const BoxRect b = span.poleCircle > 0 ? list[span.poleCircle].Box : BoxRect{};
            const double w = double(b.Right) - b.Left;
            ed.track(TrackSlot::QuickPen) = {roundToLong(pen.X + w * std::cos(a)), roundToLong(pen.Y + w * std::sin(a))};
        }
    }
    ed.BandAngle = a;
    if (list.Count == 0) return;
    CentreAsGiven centreAsGiven(cx.ts);
    WorldPoint centre = pen;
    RotateElements(cx, nullptr, list, 1, list.Count, {}, a, centre);
}

}  // namespace

QString SpanTemplateRefusal(const ElementList& assembly) {
    if (assembly.Count < 1) return QStringLiteral("没有选择快速绘制模板，请先在模板库中选择一个模板!");
    if (int(ConnectingLineHeights(assembly).size()) > kMaxConnectingLines)
        return QStringLiteral("快速绘制模板的连接线超过%1条，不能放置!").arg(kMaxConnectingLines);
    return {};
}

std::vector<int> ConnectingLineHeights(const ElementList& assembly) {
    std::vector<int> h;
    for (int i = 1; i <= assembly.Count; ++i) {
        const ElementRecord& r = assembly[i];
        if (r.Kind == ElementKind::Line && r.Role == ElementRole::ConnectingLine && r.PointCount() >= 0)
            h.push_back(r.Points[0].Y);
    }
    return h;
}

void PlaceSpan(EditorContext& cx, QuickDrawState& qs, const QuickRouteSettings& s, const RouteServices& sv,
               const SpanRequest& req) {
    // The marks are placed relative to the pen, so they must be added before fitToPen moves it.
    startMarks(cx, s, req);
    SpanRecords span = templatePass(cx, qs, s, req);
    if (qs.FlipBoxes) flipBoxes(cx, span.list);
    fitToPen(cx, req, span);
    AppendMarkedSpan(cx, s.Combo8.Text, sv, span.list);
}
