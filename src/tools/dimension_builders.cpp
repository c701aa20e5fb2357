// What every dimension is built from: arrowheads, leader lines, arcs with arrowheads,
// the linear dimension stretched from its template, and the append of a finished group.
#include "editing/editing_state.h"
#include "tools/dimensions_tool.h"

#include "common/vb_numeric.h"
#include "editing/selection.h"
#include "editing/transforms.h"
#include "model/geometry.h"
#include "editing/text_element.h"

#include <cmath>
#include <cstdlib>

namespace {

constexpr int kArrowLength = 200, kArrowHalfWidth = 50;
constexpr int kMinArrowRadius = 100;   // an arc this small has no room for an arrowhead
constexpr int kShortLength = 500;      // below this a linear dimension takes the "c" template
constexpr int kFootGap = 200;          // the extension lines stop this short of the measured points
const QString kTemplateSuffix = QStringLiteral(".mx");
const QString kShortSuffix = QStringLiteral("c.mx");

ElementRecord arrowHead(double angle, WorldPoint tip) {
    ElementRecord h;
    MakeArrowHead(angle, tip, h);
    return h;
}

void measure(EditorContext& cx, DimensionsState& ds, ElementRecord& text) {
    MeasureTextElement(text, ds.metrics, cx.view.transform());
    text.Box = ComputeElementBox(text, cx.doc.SheetExtent);
}

// Step 3: the points at the nominal line (the extension lines' feet) keep a gap to the
// measured element; everything else of the template stands offset away from it.
void offsetTemplate(ElementList& sel, int offset) {
    if (sel.Count < 1 || sel[1].PointCount() < 3) return;
    const int s = offset >= 0 ? kFootGap : -kFootGap;
    const std::int32_t y0 = sel[1].Points[3].Y;
    const auto footShift = std::abs(std::int64_t(offset) - s), headShift = std::abs(std::int64_t(offset));
    for (int i = 2; i <= sel.Count; ++i) {
        ElementRecord& r = sel[i];
        const CoordinateRange range = CoordinatePoints(r);
        for (int k = std::max(range.first, 1); k <= range.last; ++k) {
            WorldPoint& p = r.Points[std::size_t(k)];
            if (std::abs(std::int64_t(p.Y) - y0) <= 20) p.Y = roundToLong(double(p.Y) - double(footShift));
        }
    }
    ElementRecord& head = sel[1];
    for (int k = 3; k <= head.PointCount(); ++k)
        head.Points[std::size_t(k)].Y = roundToLong(double(head.Points[std::size_t(k)].Y) - double(headShift));
}

// Step 4: both halves of the template move apart (or together) about the middle c until
// the nominal line has the measured length.
void stretchTemplate(ElementList& sel, double c, double g) {
    for (int i = 1; i <= sel.Count; ++i) {
        ElementRecord& r = sel[i];
        const bool text = r.Kind == ElementKind::Text;
        const int last = text ? std::min(0, r.PointCount()) : CoordinatePoints(r).last;
        for (int k = 0; k <= last; ++k) {
            WorldPoint& p = r.Points[std::size_t(k)];
            p.X = roundToLong(p.X > c ? p.X + g : p.X - g);
        }
    }
}

// Step 6: the value text "a" becomes the length, centred on c; suffix texts follow it.
void fillValueTexts(EditorContext& cx, DimensionsState& ds, ElementList& sel, std::int32_t c, int length) {
    std::int32_t e = 0;
    for (int i = 2; i <= sel.Count; ++i) {
        ElementRecord& t = sel[i];
        if (t.Kind != ElementKind::Text || t.PointCount() < 9) continue;
        if (t.Text == QStringLiteral("a")) {
            t.Text = numberText(cx.view.DrawingScale * length / 100);
            measure(cx, ds, t);
            t.Points[1].X = c - RadiusFromCorners(t.Points[1], t.Points[2]);
            measure(cx, ds, t);
            e = t.Points[2].X;
        } else {
            t.Points[1].X = e + 100;
            measure(cx, ds, t);
        }
    }
}

}  // namespace

void MakeArrowHead(double angle, WorldPoint tip, ElementRecord& h) {
    h.Kind = ElementKind::Box;
    h.FillStyle = FillStyleCode::Solid;
    h.FillColor = 0;
    h.LineColor = 0;
    h.LineStyle = 0;
    h.LineWidth = 1;
    h.AuxValue = 1.0;
    h.Points = {tip, tip, {tip.X + kArrowLength, tip.Y + kArrowHalfWidth}, {tip.X + kArrowLength, tip.Y - kArrowHalfWidth}, tip};
    RotatePoints(h, tip, 0, 4, angle);
    h.Box = ComputeElementBox(h, kSheetSide * 10);
}

void MakeLeaderLine(EditorContext& cx, DimensionsState& ds, WorldPoint end, WorldPoint start, int mode) {
    EditingState& ed = cx.ed;
    ElementRecord& w = cx.doc.WorkElement;
    w = ElementRecord{};
    w.Kind = ElementKind::Line;
    w.LineWidth = 10;
    w.FillStyle = FillStyleCode::Transparent;
    w.Points = {start, start, end};
    w.Box = ComputeElementBox(w, cx.doc.SheetExtent);
    // A chained segment of a single-arrow leader carries no arrowhead.
    const bool arrow = !(ds.arrowStyle == 6 && !ds.leaderMode);
    if (ds.arrowStyle == 6 && ds.leaderMode) ds.leaderMode = false;
    ClearSelection(ed);
    ed.Selection.append(w);
    const double a = DirectionAngle(start, end);
    if (arrow) ed.Selection.append(arrowHead(a, start));
    if (mode == 7) ed.Selection.append(arrowHead(a + kPi, ed.track(DimensionSlot::LeaderEnd)));
}

void MakeArcArrows(EditorContext& cx, const ElementRecord& arc, WorldPoint point, int mode) {
    EditingState& ed = cx.ed;
    ClearSelection(ed);
    ElementRecord a = arc;
    a.Box = ComputeElementBox(a, cx.doc.SheetExtent);
    ed.Selection.append(a);
    if ((mode != 76 && mode != 77) || a.PointCount() < 4) return;
    const double r = std::abs(double(a.Points[1].X) - a.Points[0].X);
    if (r <= kMinArrowRadius) return;
    // The arrowhead's base lies on the arc: its body leans in by the chord's angle.
    const double k = std::atan(kMinArrowRadius / std::sqrt(r * r - double(kMinArrowRadius) * kMinArrowRadius)) + kHalfPi;
    const WorldPoint c = a.Points[0], s = a.Points[3], e = a.Points[4];
    const ElementRecord atStart = arrowHead(DirectionAngle(c, s) + k, s);
    const ElementRecord atEnd = arrowHead(DirectionAngle(c, e) - k, e);
    if (mode == 77) {
        ed.Selection.append(atStart);
        ed.Selection.append(atEnd);
        return;
    }
    const double t = 3.0 * cx.view.PickTolerance;
    const bool nearStart = std::abs(double(point.X) - s.X) <= t && std::abs(double(point.Y) - s.Y) <= t;
    ed.Selection.append(nearStart ? atStart : atEnd);
}

QString DimensionTemplateVariant(const QString& headName, int length) {
    // The head names its file, with or without the extension.
    const QString name = headName.endsWith(kTemplateSuffix) ? headName : headName + kTemplateSuffix;
    const bool isShort = name.endsWith(kShortSuffix);
    if (length >= kShortLength && isShort) return name.left(name.size() - kShortSuffix.size()) + kTemplateSuffix;
    if (length < kShortLength && !isShort) return name.left(name.size() - kTemplateSuffix.size()) + kShortSuffix;
    return {};
}

void BuildLinearDimension(EditorContext& cx, DimensionsState& ds, double angle, int offset, int length) {
    EditingState& ed = cx.ed;
    if (ed.PlaceBuffer.Count < 1) return;
    const QString wanted = DimensionTemplateVariant(ed.PlaceBuffer[1].Text, length);
    if (!wanted.isEmpty()) {
        if (ElementList other = cx.library.annotationTemplate(kLengthFolder, wanted); other.Count >= 1) {
            // The other variant names the same dimension: it keeps the word.
            const AuxVariant word = ed.PlaceBuffer[1].AuxValue;
            ed.PlaceBuffer = std::move(other);
            ed.PlaceBuffer[1].AuxValue = word;
        }
    }
    ed.Selection = ed.PlaceBuffer;
    ElementList& sel = ed.Selection;
    sel[1].Kind = ElementKind::AnnotationHead;
    if (sel[1].PointCount() < 4) sel[1].setPointCount(4);
    offsetTemplate(sel, offset);

    ComputeSelectionBox(cx, 1);
    ed.Handles = ComputeHandles(ed.Boxes[1]);
    const std::int32_t c = ed.Handles[8].X;
    const ElementRecord& head = sel[1];
    const double h = double(roundToLong(std::abs(double(head.Points[3].X) - head.Points[4].X) / 2));
    stretchTemplate(sel, c, length / 2.0 - h);
    fillValueTexts(cx, ds, sel, c, length);

    const WorldPoint reference = sel[1].Points[3];
    MoveElements(cx, nullptr, sel, 1, sel.Count, {}, reference, ed.track(DimensionSlot::Anchor));
    WorldPoint centre = ed.track(DimensionSlot::Anchor);
    ed.Handles[8] = centre;
    RotateElements(cx, nullptr, sel, 1, sel.Count, {}, angle, centre);
    for (int i = 2; i <= sel.Count; ++i) sel[i].Box = ComputeElementBox(sel[i], cx.doc.SheetExtent);
    BoxRect box = InvertedBox(cx.doc.SheetExtent);
    for (int i = 2; i <= sel.Count; ++i) GrowBox(box, sel[i].Box);
    if (sel.Count >= 2) sel[1].Box = box;

    ed.TrackPoints.assign(ed.TrackPoints.size(), WorldPoint{});
    AppendDimensionGroup(cx);
    ElementRecord& w = cx.doc.WorkElement;
    w.Text.clear();
    w.AuxValue = AuxVariant{};
    w.setPointCount(0);
}

void AppendDimensionGroup(EditorContext& cx) {
    EditingState& ed = cx.ed;
    DocumentState& doc = cx.doc;
    const int g = GroupNoAfter(doc.PageElements, cx.pageCount(), cx.pageCount());
    AppendedRecords appended(doc, MarkAppends(doc));
    for (int i = 1; i <= ed.Selection.Count; ++i) {
        doc.WorkElement = ed.Selection[i];
        const int at = AddElementToPage(doc);
        appended[at].GroupNo = g;
    }
    doc.NextGroupNo = g;
    ed.DragPhase = 0;
    RedrawCanvas(cx);
    if (doc.ShowPageStatus) doc.ShowPageStatus();
    ed.SnapStartPending = false;
    ClearSelection(ed);
}
