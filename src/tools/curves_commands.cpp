// The one-click commands of the curves group: the region fill, the polyline turned into a
// curve, and the text-size and line-width commands of the resize panel. Each change of a
// record already on the page is one undo step.
#include "editing/editing_state.h"
#include "tools/curves_tool.h"

#include "common/colorref.h"
#include "common/string_helpers.h"
#include "common/vb_numeric.h"
#include "editing/edit_undo.h"
#include "editing/picking.h"
#include "editing/selection.h"
#include "model/geometry.h"
#include "paint/painter.h"
#include "paint/region_fill.h"
#include "tools/tool_marks.h"

#include <cmath>

namespace {

// Paints every record of the page as a boundary for the flood: red outlines one pixel wide
// and, with withFills, filled shapes solid black so that a click inside one is refused.
void paintBoundaries(EditorContext& cx, bool withFills) {
    PaintContext pc = cx.paint();
    Surface& s = cx.canvas;
    s.transform = cx.view.transform();
    s.DrawMode = DrawModeCode::CopyPen;
    s.BackColor = NamedColor::White;
    // The background picture would stop the flood: the boundary lies on plain white.
    s.clear(false);
    const int count = std::min(cx.pageCount(), int(cx.doc.PageElements.Items.size()) - 1);
    PaintSession session(s);
    for (int i = 1; i <= count; ++i) {
        ElementRecord r = cx.doc.PageElements[i];
        r.LineColor = NamedColor::Red;
        if (r.Kind != ElementKind::Text) {
            r.LineWidth = 1;
            r.LineStyle = 0;
        }
        if (withFills && r.FillStyle != FillStyleCode::Transparent) {
            r.FillStyle = FillStyleCode::Solid;
            r.FillColor = NamedColor::Black;
        } else {
            r.FillStyle = FillStyleCode::Transparent;
        }
        PainterScratch(cx.doc) = r;
        cx.painter.OverrideDraw = kOverrideDrawGhost;
        s.DrawMode = DrawModeCode::CopyPen;
        DrawElementRange(pc, 0, 0);
    }
    cx.painter.OverrideDraw = 0;
}

double firstNumber(const QString& box) { return Val(ExtractFirstNumber(box)); }

}  // namespace

bool FillRegionAtCursor(EditorContext& cx) {
    EditingState& ed = cx.ed;
    const WorldPoint P = ed.track(TrackSlot::Cursor);
    PaintContext pc = cx.paint();
    RegionFillContext rf(pc, cx.prompts, ed.Selection, ed.SelectedIndexes, ed.PlaceBuffer);
    rf.CurrentFillStyle = ed.CurrentFillStyle;
    rf.CurrentFillColor = ed.CurrentFillColor;

    paintBoundaries(cx, true);
    if (!FloodFillAt(rf, P, NamedColor::Black, NamedColor::White, FloodType::Surface)) {
        cx.prompts.showMessage(QStringLiteral("已经填充!"), QStringLiteral("填充错误!"), Icon::Warning);
        RedrawCanvas(cx);
        return false;
    }
    paintBoundaries(cx, false);
    EditStep step(cx);
    const bool added = FillRegion(rf, P);
    step.commit();
    RedrawCanvas(cx);
    return added;
}

void PolylineToCurve(EditorContext& cx) {
    EditingState& ed = cx.ed;
    ed.track(TrackSlot::Press) = ed.track(TrackSlot::Cursor);
    PickAtCursor(cx, CursorPickMode::Ordinary);
    if (ed.Selection.Count < 1) return;
    const ElementRecord picked = ed.Selection[1];
    const int n = picked.PointCount();
    if ((picked.Kind != ElementKind::Line && picked.Kind != ElementKind::Box) || n < 2) return;
    MarkDot(cx, picked.Points[0], 255);

    ElementRecord& w = cx.doc.WorkElement;
    w = picked;
    w.Points.assign(std::size_t(3 * (n - 1) + 2), WorldPoint{});
    for (int i = 1; i <= n - 1; ++i) {
        const int b = 3 * (i - 1);
        const WorldPoint v = picked.Points[std::size_t(i)], next = picked.Points[std::size_t(i + 1)];
        const WorldPoint mid{v.X + (next.X - v.X) / 2, v.Y + (next.Y - v.Y) / 2};
        w.Points[std::size_t(b + 1)] = v;
        w.Points[std::size_t(b + 2)] = w.Points[std::size_t(b + 3)] = mid;
    }
    w.Points[std::size_t(3 * (n - 1) + 1)] = picked.Points[std::size_t(n)];
    w.Kind = ElementKind::Curve;
    w.FillStyle = FillStyleCode::Transparent;
    // Culling and picking read the box: it must be the curve's own.
    w.Box = ComputeElementBox(w, cx.doc.SheetExtent);
    ed.Selection[1] = w;
    const int at = ed.SelectedIndexes.size() > 1 ? ed.SelectedIndexes[1] : 0;
    if (at < 1 || at > cx.pageCount()) return;
    EditStep step(cx);
    step.change(at) = w;
    step.commit();
}

void ResizeTextsClick(EditorContext& cx, CurvesState& cs) {
    EditingState& ed = cx.ed;
    QString* box[2] = {&cs.resize.Text7[0].Caption, &cs.resize.Text7[1].Caption};
    const double c = firstNumber(*box[0]), s = firstNumber(*box[1]);
    if (c <= 0 || s <= 0) {
        // The empty box is filled from the height of the text under the cursor.
        const int k = c <= 0 ? 0 : 1;
        const double number = k == 0 ? c : s;
        PickAtCursor(cx, CursorPickMode::Text);
        if (ed.Selection.Count >= 1 && ed.Selection[1].Kind == ElementKind::Text && ed.Selection[1].PointCount() >= 8) {
            QString& b = *box[k];
            const qsizetype keep = b.size() + 1 - numberText(number).size();
            b = b.left(std::max<qsizetype>(keep, 0)) + numberText(ed.Selection[1].Points[8].X / 100.0);
        }
        ed.DragPhase = 0;
        return;
    }
    if (ed.DragPhase != 0) {
        EndSelectBand(cx);
    } else {
        ed.track(TrackSlot::End) = ed.track(TrackSlot::Cursor);
        PickAtCursor(cx, CursorPickMode::Ordinary);
    }
    if (ed.Selection.Count > 0 && cs.BatchResizeTexts) cs.BatchResizeTexts(cx, kResizeSelection, *box[0], *box[1]);
}

void LineWidthClick(EditorContext& cx, CurvesState& cs) {
    EditingState& ed = cx.ed;
    QString* box[2] = {&cs.resize.Text7[0].Caption, &cs.resize.Text7[1].Caption};
    PickAtCursor(cx, CursorPickMode::Ordinary);
    if (ed.Selection.Count < 1) return;
    const ElementRecord& r = ed.Selection[1];
    if (r.Kind >= 10 || r.Kind == ElementKind::Text || r.Kind == ElementKind::Fill) return;
    if (box[0]->isEmpty() || box[1]->isEmpty()) {
        *box[0] = numberText(r.LineWidth / 100.0);
        return;
    }
    double w = std::abs(Val(*box[1]));
    if (w == 0) {
        w = 10;
        *box[0] = QStringLiteral("0.1");
    } else {
        w = 100 * w;
    }
    // A width the record cannot hold changes nothing.
    const std::optional<std::int16_t> width = toInt16Checked(w);
    const int at = ed.SelectedIndexes.size() > 1 ? ed.SelectedIndexes[1] : 0;
    if (!width || at < 1 || at > cx.pageCount()) return;
    EditStep step(cx);
    step.change(at).LineWidth = *width;
    step.commit();
    RedrawCanvas(cx);
}

void AllLineWidthsClick(EditorContext& cx, CurvesState& cs) {
    QString* box[2] = {&cs.resize.Text7[0].Caption, &cs.resize.Text7[1].Caption};
    std::array<double, 2> width{};
    for (int i = 0; i < 2; ++i) {
        const double mm = std::abs(Val(ExtractFirstNumber(*box[i])));
        if (mm == 0) *box[i] = QStringLiteral("0.1");
        width[std::size_t(i)] = mm == 0 ? 10 : 100 * mm;
    }
    // A width the records cannot hold changes nothing.
    const std::optional<std::int16_t> from = toInt16Checked(width[0]), to = toInt16Checked(width[1]);
    if (!from || !to) return;
    const ElementList& page = cx.doc.PageElements;
    const int last = std::min(cx.pageCount(), int(page.Items.size()) - 1);
    EditStep step(cx);
    for (int i = 1; i <= last; ++i) {
        const ElementRecord& r = page[i];
        const bool hasLine = r.Kind < 11 && r.Kind != ElementKind::Text && r.Kind != ElementKind::Fill;
        if (hasLine && r.LineWidth == *from) {
            step.change(i).LineWidth = *to;
        }
        // A group's members keep their widths: the walk goes on after them.
        if (r.Kind > 9) i += std::max<int>(r.LineStyle, 1) - 1;
    }
    step.commit();
    RedrawCanvas(cx);
}
