#include "editing/commit.h"

#include "common/string_helpers.h"
#include "common/vb_numeric.h"
#include "editing/selection.h"
#include "editing/shape_builders.h"
#include "editing/tool_palette.h"
#include "shell/geometry.h"

#include <algorithm>
#include <cmath>

namespace {

bool in(const EditingState& ed, int g, int s) { return ed.ToolGroup == g && ed.SubTool == s; }
bool linesGroup(int g) { return g == ToolGroupId::Lines || g == ToolGroupId::Roads; }

void paintScratch(EditorContext& cx, const ElementRecord& r) {
    cx.doc.PageElements[0] = r;
    PaintContext pc = cx.paint();
    DrawElementRange(pc, 0, 0);
    if (cx.hooks.canvasChanged) cx.hooks.canvasChanged();
}

void resetWorkElement(ElementRecord& w) {
    w.AuxValue = 0.0;
    w.Text.clear();
    w.setPointCount(0);
    w.LineColor = 0;
    w.FillStyle = FillStyleCode::Transparent;
    w.LineStyle = 0;
}

void regularPolygon(EditorContext& cx) {
    EditingState& ed = cx.ed;
    ElementRecord& w = cx.doc.WorkElement;
    const int n = std::clamp(ed.PolygonSides, 3, 50);
    const auto pts = RegularPolygonPoints(ed.track(1), ed.track(2), n);
    ed.Work4 = DirectionAngle(ed.track(1), ed.track(2));
    w.Points = pts;
    const bool transparent = ed.CurrentFillStyle == FillStyleCode::Transparent;
    w.Kind = transparent ? ElementKind::Line : ElementKind::Box;
    w.AuxValue = transparent ? 0.0 : 1.0;
    cx.ed.WorkElement2 = w;
    cx.ed.WorkElement2.AuxValue = 0.0;
    ed.DivisionPoints.assign(std::size_t(2 * n), WorldPoint{});
    for (int k = 1; k <= n; ++k) ed.DivisionPoints[std::size_t(2 * k - 1)] = pts[std::size_t(k)];
}

// Returns false when the command stays open (nothing to add, nothing reset).
bool threePointCircle(EditorContext& cx) {
    EditingState& ed = cx.ed;
    ElementRecord& w = cx.doc.WorkElement;
    const auto c = CircleThroughThreePoints(ed.track(3), ed.track(4), ed.track(5));
    if (!c) return false;
    w.Kind = ElementKind::Circle;
    w.Points.assign(c->begin(), c->end());
    ed.track(10) = (*c)[0];
    return true;
}

// Returns false when the ring is the outer circle alone.
bool ring(EditorContext& cx) {
    EditingState& ed = cx.ed;
    ElementRecord& w = cx.doc.WorkElement;
    w.Kind = ElementKind::Circle;
    w.setPointCount(2);
    w.FillStyle = FillStyleCode::Transparent;
    ed.Work6 = 1;
    SetEllipseBox(cx);
    AddElementToPage(cx.doc);
    paintScratch(cx, cx.doc.PageElements[cx.pageCount()]);
    const int R = ed.track(3).X, width = ed.Work11;
    if (R <= width) return false;
    ed.track(3).X = R - width;
    ed.Work6 = 1;
    SetEllipseBox(cx);
    return true;
}

void dropRepeatedLastPoint(ElementRecord& w) {
    const int n = w.PointCount();
    if (n > 2 && w.Points[std::size_t(n)] == w.Points[std::size_t(n - 1)]) w.setPointCount(n - 1);
}

WorldPoint& pt(ElementRecord& r, int i) {
    if (i > r.PointCount()) r.setPointCount(i);
    return r.Points[std::size_t(std::max(i, 0))];
}

// The parallel corners at the first and the last vertex of a closed run of n vertices.
std::pair<WorldPoint, WorldPoint> closingCorners(EditorContext& cx, ElementRecord& w, int n) {
    const EditingState& ed = cx.ed;
    const WorldPoint first = OffsetCorner(pt(w, n), pt(w, 1), pt(w, 1), pt(w, 2), 1, ed.ParallelSide, ed.LineSpacing).corner;
    const WorldPoint last = OffsetCorner(pt(w, n - 1), pt(w, n), pt(w, n), pt(w, 1), 1, ed.ParallelSide, ed.LineSpacing).corner;
    return {first, last};
}

void setPolygonFill(ElementRecord& r) {
    r.Kind = ElementKind::Box;
    r.AuxValue = 1.0;
}

// Double-line polygon (sub-tool 3); WorkElement and WorkElement2 hold the two runs.
void finishDoublePolygon(EditorContext& cx, bool transparent) {
    EditingState& ed = cx.ed;
    ElementRecord& w = cx.doc.WorkElement;
    ElementRecord& w2 = ed.WorkElement2;
    if (w.PointCount() >= 2 && pt(w, w.PointCount()) == pt(w, 1)) {
        w.setPointCount(w.PointCount() - 1);
        w2.setPointCount(w.PointCount());
    }
    if (w.PointCount() == 3) {
        // Two clicked points: one closed band of the segment and its parallel.
        const WorldPoint p1 = pt(w, 1), p2 = pt(w, 2), q1 = pt(w2, 1), q2 = pt(w2, 2);
        w.Points = {p1, p1, p2, q2, q1, p1};
        w.AuxValue = 1.0;
        if (!transparent) setPolygonFill(w);
        CommitElement(cx);
        return;
    }
    pt(w, w.PointCount()) = pt(w, 1);
    const int n = w.PointCount() - 1;
    const auto [firstCorner, lastCorner] = closingCorners(cx, w, n);
    ed.track(3) = firstCorner;
    ed.track(15) = lastCorner;
    pt(w2, w2.PointCount()) = pt(w2, 1) = firstCorner;
    pt(w2, n) = lastCorner;
    if (transparent) {
        CommitElement(cx);
        w = w2;
        w.Kind = ElementKind::Line;
        CommitElement(cx);
        return;
    }
    const int rings = w.PointCount();
    w.Kind = ElementKind::Box;
    w.AuxValue = double(rings);
    for (int i = 1; i <= w2.PointCount(); ++i) w.Points.push_back(pt(w2, i));
    CommitElement(cx);
}

void finishDoublePolyline(EditorContext& cx, bool transparent) {
    EditingState& ed = cx.ed;
    ElementRecord& w = cx.doc.WorkElement;
    ElementRecord& w2 = ed.WorkElement2;
    if (transparent) {
        dropRepeatedLastPoint(w);
        w2.setPointCount(w.PointCount());
        const ElementRecord parallel = w2;
        CommitElement(cx);
        w = parallel;
        CommitElement(cx);
        return;
    }
    // One band polygon: the run, then its parallel backwards, closed.
    const int m = w.PointCount();
    for (int i = m; i >= 1; --i) w.Points.push_back(pt(w2, i));
    w.Points.push_back(pt(w, 1));
    setPolygonFill(w);
    CommitElement(cx);
}

void finishLineRun(EditorContext& cx) {
    EditingState& ed = cx.ed;
    ElementRecord& w = cx.doc.WorkElement;
    if (ed.SubTool == 8) {
        // The multi-line run belongs to the multi-line tool, which finishes it itself.
        if (cx.groups[std::size_t(ed.ToolGroup)].finish) cx.groups[std::size_t(ed.ToolGroup)].finish(cx);
        return;
    }
    const bool doubled = ed.DoubleLineCrossMode == -1;
    const bool transparent = ed.CurrentFillStyle == FillStyleCode::Transparent;
    w.Kind = ElementKind::Line;
    if (doubled) {
        ElementRecord& w2 = ed.WorkElement2;
        w2.Kind = ElementKind::Line;
        w2.setPointCount(w.PointCount());
        if (w2.PointCount() >= 0) pt(w2, w2.PointCount()) = ed.track(16);
        if (ed.SubTool == 3) finishDoublePolygon(cx, transparent);
        else finishDoublePolyline(cx, transparent);
    } else if (ed.SubTool == 3) {
        const int n = w.PointCount();
        pt(w, n + 1) = w.Points.size() > 1 ? w.Points[1] : WorldPoint{};
        setPolygonFill(w);
        CommitElement(cx);
    } else {
        dropRepeatedLastPoint(w);
        CommitElement(cx);
    }
    ed.SnappedIndex = 0;
    ed.Work8 = 0;
    ed.DragPhase = 0;
}

void writeBackEdited(EditorContext& cx, std::int16_t fill) {
    EditingState& ed = cx.ed;
    ElementRecord& w = cx.doc.WorkElement;
    w.Box = ComputeElementBox(w, cx.doc.SheetExtent);
    w.FillStyle = fill;
    if (ed.SelectedIndexes.size() > 1 && ed.SelectionPage == cx.doc.CurrentPage && ed.SelectedIndexes[1] >= 1 &&
        ed.SelectedIndexes[1] <= cx.pageCount())
        cx.doc.PageElements[ed.SelectedIndexes[1]] = w;
}

void editFinish(EditorContext& cx) {
    EditingState& ed = cx.ed;
    ElementRecord& w = cx.doc.WorkElement;
    const std::int16_t savedFill = ed.Selection.Items.empty() ? w.FillStyle : ed.Selection[0].FillStyle;
    if (ed.SubTool == 1 || ed.SubTool == 5) {
        writeBackEdited(cx, savedFill);
        ed.Selection.Count = 0;
        ed.DragPhase = 0;
        RedrawCanvas(cx);
    } else if (ed.SubTool >= 2 && ed.SubTool <= 4) {
        if ((w.Kind == ElementKind::Arc || w.Kind == ElementKind::Ellipse) && ed.Selection.Count >= 1) {
            ed.GrabbedVertex = 0;
            ed.DivisionCount = 0;
            ed.DivisionPoints.assign(1, WorldPoint{});
            w = ed.Selection[1];
        }
        ed.DragPhase = 0;
        writeBackEdited(cx, savedFill);
        ed.Selection.Count = 0;
        cx.painter.OverrideDraw = 0;
        RedrawCanvas(cx);
    } else {
        ed.DragPhase = 0;
        int erase = FrameStyleCode::EraseOffset + FrameStyleCode::AllHandles;
        DrawSelectionFrame(cx, erase, DrawModeCode::Mask);
        ed.Selection.Count = 0;
    }
}

void sumText(EditorContext& cx) {
    EditingState& ed = cx.ed;
    ElementRecord& w = cx.doc.WorkElement;
    w.Kind = ElementKind::Text;
    w.Text = numberText(ed.Work5);
    w.AuxValue = QStringLiteral("宋体");
    w.FillStyle = FillStyleCode::Transparent;
    w.LineColor = 0;
    w.LineStyle = 0;
    w.LineWidth = 0;
    w.Points.assign(10, WorldPoint{});
    w.Points[0] = w.Points[1] = ed.track(0);
    w.Points[8].X = 300;
    w.Points[6] = {0, 1};
    if (cx.hooks.measureText) cx.hooks.measureText(w);
    AddElementToPage(cx.doc);
    RedrawCanvas(cx);
    resetWorkElement(w);
    ed.Work3 = 0;
    ed.Work5 = 0;
    cx.panels.captions[QStringLiteral("Label5(1)")] = QStringLiteral("数据项:0数据和:0");
    ed.Work6 = 1000;
}

// Quick drawing's add-element buffer: voltage marks, then one new group.
void placeAddElementBuffer(EditorContext& cx) {
    EditingState& ed = cx.ed;
    ElementList& buf = ed.PlaceBuffer;
    std::optional<int> mark;
    for (int i = 1; i <= buf.Count; ++i) {
        ElementRecord& r = buf[i];
        if (r.Kind == ElementKind::TemplateHead) {
            if (r.Text.startsWith(QStringLiteral("LGJ-"))) {
                bool fourWire = false;
                for (int j = i + 1; j <= buf.Count && buf[j].Kind != ElementKind::TemplateHead; ++j)
                    if (buf[j].Role == ElementRole::ConnectingLine && buf[j].LineWidth < 21) fourWire = true;
                r.Text = fourWire ? ReplaceAll(r.Text, QStringLiteral("3*L"), QStringLiteral("4*L"))
                                  : ReplaceAll(r.Text, QStringLiteral("4*L"), QStringLiteral("3*L"));
                mark = fourWire ? std::optional<int>(1000) : std::nullopt;
            } else if (cx.hooks.is400VMaterial && cx.hooks.is400VMaterial(r.Text)) {
                mark = 1000;
            } else if (cx.hooks.is10kVMaterial && cx.hooks.is10kVMaterial(r.Text)) {
                mark = 0;
            } else {
                mark = std::nullopt;
            }
        }
        if (mark) r.SubGroupNo = std::int16_t(*mark);
    }
    ed.RestartArmed = 0;
    const int g = cx.doc.NextGroupNo;
    for (int i = 2; i <= buf.Count; ++i) {
        cx.doc.WorkElement = buf[i];
        const int at = AddElementToPage(cx.doc);
        cx.doc.PageElements[at].GroupNo = g;
        cx.doc.PageElements[at].SubGroupNo = cx.doc.WorkElement.SubGroupNo;
    }
    cx.doc.NextGroupNo = g;
    RedrawCanvas(cx);
    if (ed.SubTool == 1) cx.panels.checked[QStringLiteral("Check4(1)")] = false;
}

void cancelToIdle(EditorContext& cx) {
    EditingState& ed = cx.ed;
    ed.DragPhase = 0;
    cx.FrameStyle() = 0;
    resetWorkElement(cx.doc.WorkElement);
    RedrawCanvas(cx);
    ed.Selection.Count = 0;
}

void finishLines(EditorContext& cx) {
    EditingState& ed = cx.ed;
    ElementRecord& w = cx.doc.WorkElement;
    const int s = ed.SubTool;
    if ((s == 2 || s == 3 || s == 8) && (ed.DragPhase == 1 || ed.DragPhase == 3)) {
        finishLineRun(cx);
    } else if (s == 5 && ed.DragPhase == 1) {
        ed.DragPhase = 0;
        writeBackEdited(cx, w.FillStyle);
        ed.Selection.Count = 0;
        ed.GrabbedVertex = 0;
        cx.FrameStyle() = 0;
        RedrawCanvas(cx);
    }
    w.setPointCount(0);
}

void finishCurves(EditorContext& cx) {
    EditingState& ed = cx.ed;
    const int s = ed.SubTool;
    if ((s == 0 && ed.DragPhase > 1) || (s == 1 && (ed.DragPhase == 2 || ed.DragPhase == 4))) {
        CommitElement(cx);
    } else if (s == 3 && ed.DragPhase == 1) {
        ed.DragPhase = 0;
        writeBackEdited(cx, ed.Selection.Count >= 1 ? ed.Selection[1].FillStyle : cx.doc.WorkElement.FillStyle);
        RedrawCanvas(cx);
    }
}

void finishByGroup(EditorContext& cx) {
    EditingState& ed = cx.ed;
    const int s = ed.SubTool;
    switch (ed.ToolGroup) {
    case ToolGroupId::Select:
        if (s > 0) SelectSubToolButton(cx, 0);
        if (ed.SubTool == 0) {
            ed.Selection.Count = 0;
            cx.FrameStyle() = 0;
            RedrawCanvas(cx);
        }
        break;
    case ToolGroupId::Points:
        if (s == 7 && ed.DragPhase > 1) CommitElement(cx);
        break;
    case ToolGroupId::Lines:
    case ToolGroupId::Roads: finishLines(cx); break;
    case ToolGroupId::Circles:
        if (s == 3 && ed.DragPhase == 1) CommitElement(cx);
        else if (s == 4 && ed.DragPhase == 3) {
            ed.Work6 = 1;
            CommitElement(cx);
        }
        break;
    case ToolGroupId::Curves: finishCurves(cx); break;
    case ToolGroupId::Edit:
        if (ed.DragPhase != 0 && ed.Selection.Count > 0) editFinish(cx);
        else {
            ed.DragPhase = 0;
            cx.FrameStyle() = 0;
            RedrawCanvas(cx);
            ed.Selection.Count = 0;
        }
        break;
    case ToolGroupId::Dimensions:
        if (s == 2 && cx.panels.shown.value(QStringLiteral("Label5(1)")) && ed.Work5 > 0 && ed.Work3 > 0) sumText(cx);
        break;
    case ToolGroupId::Quantities:
        if (s == 5) {
            PaintContext pc = cx.paint();
            HighlightComposites(pc, 10, 0);
        }
        if (s == 2 || s == 5) {
            ed.Selection.Count = 0;
            ed.OtherDrawing.Count = 0;
            cx.FrameStyle() = 0;
            RedrawCanvas(cx);
        }
        break;
    case ToolGroupId::QuickDraw:
        if ((s == 5 || ((s == 1 || s == 6) && cx.panels.checked.value(QStringLiteral("Check4(1)")))) &&
            ed.RestartArmed != 0)
            placeAddElementBuffer(cx);
        break;
    case ToolGroupId::Trim:
    case ToolGroupId::Text:
    case ToolGroupId::Templates: cancelToIdle(cx); break;
    default: break;
    }
}

}  // namespace

std::vector<WorldPoint> RegularPolygonPoints(WorldPoint p1, WorldPoint p2, int n) {
    n = std::clamp(n, 3, 50);
    std::vector<WorldPoint> pts(std::size_t(n) + 2, p1);
    const double s = PointDistance(p1, p2), theta = DirectionAngle(p1, p2), alpha = kTwoPi / n;
    const double r = double(roundToLong((s / 2) / std::sin(alpha / 2)));
    const double cxp = p1.X + r * std::sin(theta + alpha / 2), cyp = p1.Y - r * std::cos(theta + alpha / 2);
    const double phi = theta + (kHalfPi - alpha / 2);
    for (int k = 2; k <= n; ++k)
        pts[std::size_t(k)] = {roundToLong(r * std::cos(phi + k * alpha) + cxp), roundToLong(r * std::sin(phi + k * alpha) + cyp)};
    return pts;
}

std::optional<std::array<WorldPoint, 3>> CircleThroughThreePoints(WorldPoint p3, WorldPoint p4, WorldPoint p5) {
    const double a = PointDistance(p3, p4), b = PointDistance(p4, p5), c = PointDistance(p5, p3);
    const auto same = [](double x, double y) { return std::fabs(x - y) <= 1e-9 * std::max(1.0, std::fabs(x)); };
    if (a == 0 || b == 0 || c == 0 || same(a, b + c) || same(b, a + c) || same(c, a + b)) return std::nullopt;
    const float cos5 = float((c * c + b * b - a * a) / (2 * c * b));
    const float cos3 = float((c * c + a * a - b * b) / (2 * c * a));
    const float cos4 = float((b * b + a * a - c * c) / (2 * b * a));
    if (!(cos5 <= -1 || cos5 >= 1)) {
        if (cos3 <= -1 || cos3 >= 1) std::swap(p3, p4);
        else if (cos4 <= -1 || cos4 >= 1) std::swap(p3, p5);
    }
    constexpr double k = 1.0101010101010102;
    const auto bisector = [&](WorldPoint from, WorldPoint to) {
        const double hx = (double(to.X) - from.X) / 2, hy = (double(to.Y) - from.Y) / 2;
        const WorldPoint m{roundToLong(from.X + hx), roundToLong(from.Y + hy)};
        const WorldPoint t{roundToLong(m.X - hy), roundToLong(m.Y + hx)};
        const WorldPoint e1{roundToLong((m.X - k * t.X) / (1 - k)), roundToLong((m.Y - k * t.Y) / (1 - k))};
        const WorldPoint e2{roundToLong((t.X - k * m.X) / (1 - k)), roundToLong((t.Y - k * m.Y) / (1 - k))};
        return std::pair{e1, e2};
    };
    const auto [a1, a2] = bisector(p4, p3);
    const auto [b1, b2] = bisector(p5, p3);
    const SegmentIntersection x = IntersectSegments(a1, a2, b1, b2);
    if (x.code != IntersectionCode::Crossing) return std::nullopt;
    const WorldPoint centre = x.point;
    const std::int32_t r = roundToLong(PointDistance(centre, p3));
    if (r <= 49) return std::nullopt;
    return std::array<WorldPoint, 3>{centre, WorldPoint{centre.X - r, centre.Y + r}, WorldPoint{centre.X + r, centre.Y - r}};
}

void ApplyPenToNewElement(EditorContext& cx) {
    const EditingState& ed = cx.ed;
    ElementRecord& w = cx.doc.WorkElement;
    w.LineWidth = std::int16_t(ed.CurrentLineWidth);
    w.LineStyle = std::int16_t(ed.CurrentLineStyle);
    w.FillStyle = std::int16_t(ed.CurrentFillStyle);
    w.LineColor = ed.CurrentLineColor;
    w.FillColor = ed.CurrentFillColor;
}

void CommitElement(EditorContext& cx) {
    EditingState& ed = cx.ed;
    ElementRecord& w = cx.doc.WorkElement;
    if (w.Kind != ElementKind::Text) {
        ApplyPenToNewElement(cx);
        cx.canvas.DrawMode = DrawModeCode::CopyPen;
    }
    const int g = ed.ToolGroup, s = ed.SubTool;
    bool add = true;
    if (linesGroup(g) && s == 0) {
        w.Kind = ElementKind::Line;
        w.FillStyle = FillStyleCode::Transparent;
        w.AuxValue = 0.0;
    } else if (linesGroup(g) && s == 4) {
        regularPolygon(cx);
    } else if (g == ToolGroupId::Circles && (s == 0 || s == 1 || s == 6)) {
        w.Kind = ElementKind::Circle;
        w.setPointCount(2);
        ed.Work6 = 1;
        SetEllipseBox(cx);
        w.Box = {w.Points[1].X, w.Points[1].Y, w.Points[2].X, w.Points[2].Y};
        if (s == 6) w.FillStyle = FillStyleCode::Transparent;
    } else if (g == ToolGroupId::Circles && s == 2) {
        if (!threePointCircle(cx)) return;
    } else if (g == ToolGroupId::Circles && s == 5) {
        add = ring(cx);
    } else if (g == ToolGroupId::Curves && s == 2) {
        w.LineWidth = 10;
        w.LineStyle = 0;
    }
    ed.Work5 = 0;
    ed.SnappedIndex = 0;
    ed.DragPhase = 0;
    if (w.Kind == 0) {
        cx.prompts.showMessage(QStringLiteral("元素类型=0"), QStringLiteral("元素类型错误"));
        return;
    }
    if (add) AddElementToPage(cx.doc);
    RedrawCanvas(cx);
    resetWorkElement(w);
}

void FinishCommand(EditorContext& cx) {
    EditingState& ed = cx.ed;
    if (ed.HandOption) {
        ed.HandOption = false;
        ed.PanMode = 0;
        SRb1_Click(cx, ToolGroupId::Select);
        return;
    }
    if (ed.PressButton == MouseButtonCode::Right) return;
    if (ed.PressButton == MouseButtonCode::Left && ed.MouseButton == MouseButtonCode::Left) return;
    cx.canvas.DrawMode = DrawModeCode::CopyPen;
    if (cx.hooks.textEditorShown && cx.hooks.textEditorShown()) return;
    const BoxRect& f = ed.Boxes[1];
    const WorldPoint p = ed.track(0);
    if (ed.Selection.Count > 0 && in(ed, ToolGroupId::Select, 6) && f.Left <= p.X && p.X <= f.Right &&
        f.Bottom <= p.Y && p.Y <= f.Top) {
        ed.HandleUnderCursor = 5;
        if (cx.hooks.rotateSelection) cx.hooks.rotateSelection(kHalfPi, ed.RotationCentre);
        ComputeSelectionBox(cx, 0);
        cx.FrameStyle() = FrameStyleCode::Sides;
        RedrawCanvas(cx);
        return;
    }
    finishByGroup(cx);
    if (ed.ToolGroup == ToolGroupId::Roads && cx.hooks.splitRoadEdges) cx.hooks.splitRoadEdges();
}
