#include "tools/multi_line.h"

#include "common/colorref.h"
#include "common/vb_numeric.h"
#include "editing/commit.h"
#include "editing/editing_state.h"
#include "editing/selection.h"
#include "editing/snap_points.h"
#include "editing/transforms.h"
#include "model/geometry.h"
#include "paint/painter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Names for this tool's DragPhase values.
enum RunPhase : int { RunIdle = 0, RunBanding = 1, RunVertexAdded = 3 };
constexpr int kMaxLines = 1000;
constexpr int kMinCornerBand = 80;   // a shorter band leaves the corners where they were
constexpr double kFixedLengthUnits = 100000;   // metres at 1:1 in world units (0.01 mm)

int lineCount(const MultiLineState& ms) { return std::clamp(ms.parallel.count, 1, kMaxLines); }

// A segment of no length is never drawn: its one pixel would outlive the ghost.
void ghostSegment(EditorContext& cx, WorldPoint a, WorldPoint b) {
    if (a != b) GhostLine(cx, a, b);
}

void toggle(EditorContext& cx, MultiLineState& ms, WorldPoint a, WorldPoint b) {
    if (a == b) return;
    GhostLine(cx, a, b);
    ms.ghost.push_back({a, b});
}

template <class T>
void sizeTo(std::vector<T>& v, int n) {
    v.resize(std::size_t(std::max(n, 1)));
}

void sizeRunArrays(MultiLineState& ms, int n) {
    sizeTo(ms.ParallelStarts, n);
    sizeTo(ms.ParallelCorners, n);
    sizeTo(ms.ParallelEnds, n);
}

void redDot(EditorContext& cx, WorldPoint p) {
    const int mode = cx.canvas.DrawMode;
    cx.canvas.DrawMode = DrawModeCode::CopyPen;
    cx.canvas.transform = cx.view.transform();
    DrawDot(cx.canvas, p, NamedColor::Red);
    cx.canvas.DrawMode = mode;
    cx.services.canvasChanged();
}

// The end of a fixed-length segment from a towards b: the length Text3(8) in metres at the
// scale 1:Text12. The click point itself when the scale, the length or the segment is 0.
WorldPoint fixedLengthEnd(const EditorPanels& panels, const MultiLinePanel& panel, WorldPoint a, WorldPoint b) {
    const double scale = Val(panel.Text12.Caption), L = PointDistance(a, b);
    if (scale == 0 || L == 0) return b;
    const double f = Val(panels.CopyLine.Text3[8].Caption) / scale * kFixedLengthUnits;
    return {roundToLong(a.X + (double(b.X) - a.X) * f / L), roundToLong(a.Y + (double(b.Y) - a.Y) * f / L)};
}

// The first move: the run starts at a branch point, on a snap point or at the press point.
void runStart(EditorContext& cx, TransformState& ts, MultiLineState& ms) {
    EditingState& ed = cx.ed;
    ms.GroupStart = MarkAppends(cx.doc);
    cx.doc.NextGroupNo = GroupNoAfter(cx.doc.PageElements, ms.GroupStart->before(), ms.GroupStart->before());
    const bool fromBranch = ms.BranchPending > 0 || ed.SnappedIndex == -1;
    const WorldPoint start = fromBranch ? ts.SavedHandles[8] : Snapped(cx) ? SnappedPoint(cx) : ed.track(TrackSlot::Press);
    if (fromBranch) ms.panel.Command9.Enabled = true;
    // The start is taken: a later run starts from the mouse again.
    if (ed.SnappedIndex < 0) ed.SnappedIndex = 0;
    const int count = lineCount(ms);
    ms.parallel.count = ms.OldParallelCount = count;
    ms.CornerSet = false;
    ms.panel.Command12.Enabled = true;
    if (ed.ToolGroup == ToolGroupId::Lines) redDot(cx, start);
    cx.canvas.DrawMode = DrawModeCode::Invert;
    ed.DragPhase = RunBanding;
    ElementRecord main;
    main.Kind = ElementKind::Line;
    main.Points = {start, start};
    main.Box = {start.X, start.Y, ed.track(TrackSlot::Press).X, ed.track(TrackSlot::Press).Y};
    cx.doc.WorkElement = main;
    ms.ParallelLines.assign(std::size_t(count), main);
    ms.ParallelStarts.assign(std::size_t(count), WorldPoint{});
    ms.ParallelCorners.assign(std::size_t(count), WorldPoint{});
    ms.ParallelEnds.assign(std::size_t(count), WorldPoint{});
    if (ms.BranchPending > 0)
        for (int i = 1; i < count && i < int(ms.BranchStarts.size()); ++i) {
            const WorldPoint b = ms.BranchStarts[std::size_t(i)];
            ms.ParallelLines[std::size_t(i)].Points = {b, b};
            ms.ParallelStarts[std::size_t(i)] = b;
        }
    ed.TrackPoints.assign(std::max<std::size_t>(ed.TrackPoints.size(), 21), WorldPoint{});
    ed.track(TrackSlot::Press) = ed.track(TrackSlot::End) = ed.track(TrackSlot::SnapStart) = start;
    SnapAngleShowLength(cx, ts);
    ms.ghost.clear();
    ms.RunFromGap = false;
}

// The parallel lines' open segments after a vertex: each from its last committed corner
// to its current end. They belong to the ghost: the next segment moves their ends.
void keepOpenSegments(MultiLineState& ms, int count) {
    ms.ghost.clear();
    for (int i = 1; i < count; ++i) {
        const WorldPoint s = ms.ParallelStarts[std::size_t(i)], c = ms.ParallelCorners[std::size_t(i)];
        if (IsSet(s) && IsSet(c) && s != c) ms.ghost.push_back({s, c});
    }
}

void firstVertex(EditorContext& cx, MultiLineState& ms, WorldPoint v, int count) {
    EditingState& ed = cx.ed;
    ElementRecord& main = cx.doc.WorkElement;
    ms.CornerSet = false;
    ed.track(TrackSlot::Press) = main.Points[1];
    ed.track(TrackSlot::End) = v;
    PreviewParallelLines(cx, ms);
    main.Points[2] = v;
    ed.track(MultiLineSlot::SegmentStart) = ed.track(TrackSlot::Press);
    ed.track(MultiLineSlot::SegmentEnd) = v;
    const bool branch = ms.BranchPending > 0;
    ms.BranchPending = 0;
    for (int i = 1; i < count; ++i) {
        ElementRecord& line = ms.ParallelLines[std::size_t(i)];
        if (!branch || !IsSet(line.Points[1])) line.Points[0] = line.Points[1] = ms.ParallelStarts[std::size_t(i)];
        line.Points[2] = ms.ParallelCorners[std::size_t(i)];
        ms.ParallelEnds[std::size_t(i)] = ms.ParallelCorners[std::size_t(i)];
    }
    ed.track(TrackSlot::SnapStart) = ed.track(TrackSlot::Press) = v;
    ed.DragPhase = RunVertexAdded;
    ms.CornerSet = true;
}

void furtherVertex(EditorContext& cx, MultiLineState& ms, WorldPoint v, int n, int count) {
    EditingState& ed = cx.ed;
    ms.OldParallelCount = ms.parallel.count;
    ed.track(TrackSlot::Press) = ed.track(MultiLineSlot::SegmentEnd);
    ed.track(TrackSlot::End) = v;
    PreviewParallelLines(cx, ms);
    ms.LineAngle = DirectionAngle(ed.track(MultiLineSlot::SegmentStart), ed.track(MultiLineSlot::SegmentEnd));
    cx.doc.WorkElement.Points[std::size_t(n)] = v;
    ed.track(MultiLineSlot::SegmentStart) = ed.track(TrackSlot::Press);
    ed.track(MultiLineSlot::SegmentEnd) = v;
    for (int i = 1; i < count; ++i) {
        ElementRecord& line = ms.ParallelLines[std::size_t(i)];
        line.Points[std::size_t(n - 1)] = ms.ParallelCorners[std::size_t(i)];
        line.Points[std::size_t(n)] = ms.ParallelEnds[std::size_t(i)];
        ms.ParallelStarts[std::size_t(i)] = ms.ParallelCorners[std::size_t(i)];
        ms.ParallelCorners[std::size_t(i)] = ms.ParallelEnds[std::size_t(i)];
    }
    ed.track(TrackSlot::SnapStart) = ed.track(TrackSlot::Press) = v;
    ed.DragPhase = RunVertexAdded;
}

// A parallel line is worth keeping once two different points of it are set.
bool hasSegment(const ElementRecord& line) {
    for (std::size_t k = 1; k < line.Points.size(); ++k)
        if (IsSet(line.Points[k]) && IsSet(line.Points[k - 1]) && line.Points[k] != line.Points[k - 1]) return true;
    return false;
}

// Appends the main line and then the parallel lines from the highest down. Returns the
// point count of the committed parallel lines (0 without any), or -1 when nothing was
// committed because the main line has no segment.
int commitRunLines(EditorContext& cx, MultiLineState& ms, bool numberSubGroups) {
    ElementRecord main = cx.doc.WorkElement;
    int n = main.PointCount();
    if (n < 2) return -1;
    main.Kind = ElementKind::Line;
    main.LineWidth = std::int16_t(cx.ed.CurrentLineWidth);
    if (n > 2 && main.Points[std::size_t(n)] == main.Points[std::size_t(n - 1)]) main.setPointCount(--n);
    if (numberSubGroups) main.SubGroupNo = 0;
    const int count = lineCount(ms);
    std::vector<ElementRecord> lines;
    for (int i = 1; i < count && i < int(ms.ParallelLines.size()); ++i) {
        ElementRecord line = FilledParallelLine(ms, i, n);
        if (numberSubGroups) line.SubGroupNo = std::int16_t(i);
        lines.push_back(std::move(line));
    }
    cx.doc.WorkElement = main;
    AppendRunRecord(cx, main);
    int committed = 0;
    for (int i = int(lines.size()); i >= 1; --i) {
        if (!hasSegment(lines[std::size_t(i - 1)])) continue;
        AppendRunRecord(cx, lines[std::size_t(i - 1)]);
        committed = n;
    }
    cx.doc.WorkElement = main;
    return committed;
}

// A double-click repeats the last point, Enter and the coordinate panel do not: a run is
// worth committing when it has a segment once a repeated last point is set aside.
bool hasSegmentToCommit(const ElementRecord& main) {
    int n = main.PointCount();
    if (n > 2 && main.Points[std::size_t(n)] == main.Points[std::size_t(n - 1)]) --n;
    return n > 2 || (n == 2 && main.Points[1] != main.Points[2]);
}

}  // namespace

int AppendAsIs(EditorContext& cx, const ElementRecord& r) {
    const ElementRecord keep = cx.doc.WorkElement;
    cx.doc.WorkElement = r;
    const int at = AddElementToPage(cx.doc);
    cx.doc.WorkElement = keep;
    return at;
}

int AppendRunRecord(EditorContext& cx, const ElementRecord& r) {
    const ElementRecord keep = cx.doc.WorkElement;
    cx.doc.WorkElement = r;
    cx.doc.WorkElement.Kind = ElementKind::Line;
    ApplyPenToNewElement(cx);
    const int at = AddElementToPage(cx.doc);
    cx.doc.WorkElement = keep;
    return at;
}

bool OutermostLineReady(const MultiLineState& ms, int count, int n) {
    if (n < 2) return false;
    if (count <= 1) return true;
    if (int(ms.ParallelLines.size()) < count) return false;
    const ElementRecord& outer = ms.ParallelLines[std::size_t(count - 1)];
    return outer.PointCount() >= n && IsSet(outer.Points[std::size_t(n - 1)]) && IsSet(outer.Points[std::size_t(n - 2)]);
}

ElementRecord FilledParallelLine(const MultiLineState& ms, int i, int n) {
    ElementRecord line = ms.ParallelLines[std::size_t(i)];
    line.Kind = ElementKind::Line;
    line.setPointCount(n);
    std::vector<WorldPoint>& p = line.Points;
    if (!IsSet(p[std::size_t(n)]) && i < int(ms.ParallelEnds.size())) p[std::size_t(n)] = ms.ParallelEnds[std::size_t(i)];
    for (int k = n - 1; k >= 0; --k)
        if (!IsSet(p[std::size_t(k)])) p[std::size_t(k)] = p[std::size_t(k + 1)];
    return line;
}

ElementRecord NodeDot(const EditorContext& cx, WorldPoint c) {
    ElementRecord dot;
    dot.Kind = ElementKind::Circle;
    dot.FillStyle = FillStyleCode::Solid;
    dot.LineWidth = std::int16_t(cx.ed.CurrentLineWidth);
    dot.FillColor = cx.ed.CurrentFillColor;
    dot.Points = {c, {c.X - 50, c.Y + 50}, {c.X + 50, c.Y - 50}};
    dot.Box = {c.X - 50, c.Y + 50, c.X + 50, c.Y - 50};
    return dot;
}

void ResetRun(EditorContext& cx, MultiLineState& ms) {
    EditingState& ed = cx.ed;
    ed.DragPhase = RunIdle;
    ms.CornerSet = false;
    ed.SnapStartPending = false;
    ed.SnappedIndex = 0;
    ms.OldParallelCount = ms.parallel.count;
    ElementRecord& w = cx.doc.WorkElement;
    w = ElementRecord{};
    w.Kind = ElementKind::Line;
    w.FillStyle = FillStyleCode::Transparent;
    w.LineWidth = std::int16_t(ed.CurrentLineWidth);
    w.setPointCount(0);
    ms.ghost.clear();
    ms.RunFromGap = false;
}

void EraseParallelPreview(EditorContext& cx, MultiLineState& ms) {
    for (const auto& [a, b] : ms.ghost) GhostLine(cx, a, b);
    ms.ghost.clear();
}

void PreviewParallelLines(EditorContext& cx, MultiLineState& ms) {
    EditingState& ed = cx.ed;
    EraseParallelPreview(cx, ms);
    const int count = lineCount(ms);
    sizeRunArrays(ms, count);
    const WorldPoint p1 = ed.track(TrackSlot::Press), p2 = ed.track(TrackSlot::End);
    toggle(cx, ms, p1, p2);
    const double side = double(ms.parallel.spacing) * ms.parallel.side;
    if (!ms.CornerSet) {
        const double a = DirectionAngle(p1, p2) + kHalfPi;
        const double vx = side * std::cos(a), vy = side * std::sin(a);
        const bool branch = ms.BranchPending > 0;
        for (int i = 1; i < count; ++i) {
            WorldPoint& s = ms.ParallelStarts[std::size_t(i)];
            const bool fromBranch = branch && i < int(ms.BranchStarts.size()) && IsSet(ms.BranchStarts[std::size_t(i)]);
            s = fromBranch ? ms.BranchStarts[std::size_t(i)] : WorldPoint{roundToLong(p1.X + i * vx), roundToLong(p1.Y + i * vy)};
            ms.ParallelCorners[std::size_t(i)] = {roundToLong(p2.X + i * vx), roundToLong(p2.Y + i * vy)};
            toggle(cx, ms, s, ms.ParallelCorners[std::size_t(i)]);
        }
        return;
    }
    if (std::abs(double(p2.X) - p1.X) >= kMinCornerBand || std::abs(double(p2.Y) - p1.Y) >= kMinCornerBand)
        for (int i = 1; i < count; ++i) {
            const OffsetCornerResult r = OffsetCorner(p1, p2, ed.track(MultiLineSlot::SegmentStart),
                                                      ed.track(MultiLineSlot::SegmentEnd), i, ms.parallel.side, ms.parallel.spacing);
            ms.ParallelCorners[std::size_t(i)] = r.corner;
            ms.ParallelEnds[std::size_t(i)] = r.shiftedP2;
        }
    for (int i = 1; i < count; ++i) {
        const WorldPoint s = ms.ParallelStarts[std::size_t(i)], c = ms.ParallelCorners[std::size_t(i)];
        const WorldPoint e = ms.ParallelEnds[std::size_t(i)];
        if (IsSet(s) && IsSet(c)) toggle(cx, ms, s, c);
        if (IsSet(c) && IsSet(e)) toggle(cx, ms, c, e);
    }
}

void RedrawRunGhost(EditorContext& cx, MultiLineState& ms) {
    ms.ghost.clear();
    const ElementRecord& main = cx.doc.WorkElement;
    const int n = main.PointCount();
    for (int k = 1; k < n; ++k) ghostSegment(cx, main.Points[std::size_t(k)], main.Points[std::size_t(k + 1)]);
    const int count = std::min(lineCount(ms), int(ms.ParallelLines.size()));
    // Every committed segment but the last, which is the open segment the ghost holds.
    for (int i = 1; i < count; ++i) {
        const auto& p = ms.ParallelLines[std::size_t(i)].Points;
        for (int k = 1; k + 1 < n && k + 1 < int(p.size()); ++k)
            if (IsSet(p[std::size_t(k)]) && IsSet(p[std::size_t(k + 1)])) ghostSegment(cx, p[std::size_t(k)], p[std::size_t(k + 1)]);
    }
    sizeRunArrays(ms, lineCount(ms));
    if (n >= 2) {
        keepOpenSegments(ms, count);
        for (const auto& [a, b] : ms.ghost) GhostLine(cx, a, b);
    }
}

void SetParallelLineCount(EditorContext& cx, MultiLineState& ms) {
    const int count = lineCount(ms);
    ms.parallel.count = count;
    const int n = cx.doc.WorkElement.PointCount();
    const int old = std::max(int(ms.ParallelLines.size()), 1);
    if (n <= 0 || count == old) {
        ms.OldParallelCount = count;
        return;
    }
    if (count > old) {
        ElementRecord fresh;
        fresh.Kind = ElementKind::Line;
        fresh.setPointCount(n);
        ms.ParallelLines.resize(std::size_t(count), fresh);
        sizeRunArrays(ms, count);
        ms.OldParallelCount = count;
        return;
    }
    EraseParallelPreview(cx, ms);
    bool appended = false;
    if (n > 1) {
        const int group = cx.doc.NextGroupNo;
        AppendedRecords parallels(cx.doc, MarkAppends(cx.doc));
        for (int i = old - 1; i >= count; --i) {
            const ElementRecord& line = ms.ParallelLines[std::size_t(i)];
            if (line.PointCount() < n || !IsSet(line.Points[std::size_t(n)])) continue;   // nothing committed yet
            ElementRecord kept = FilledParallelLine(ms, i, n);
            if (!hasSegment(kept)) continue;
            const int at = AppendRunRecord(cx, kept);
            parallels[at].GroupNo = group;
            cx.doc.NextGroupNo = group;
            appended = true;
        }
    }
    ms.ParallelLines.resize(std::size_t(count));
    sizeRunArrays(ms, count);
    ms.OldParallelCount = count;
    if (appended) {
        RedrawCanvas(cx);
        RedrawRunGhost(cx, ms);
    }
}

int SyncParallelCount(EditorContext& cx, MultiLineState& ms) {
    if (ms.OldParallelCount != ms.parallel.count || int(ms.ParallelLines.size()) != lineCount(ms))
        SetParallelLineCount(cx, ms);
    return lineCount(ms);
}

void MultiLineMove(EditorContext& cx, TransformState& ts, MultiLineState& ms) {
    EditingState& ed = cx.ed;
    if (ed.DragPhase == RunIdle || (ed.DragPhase == RunBanding && cx.doc.WorkElement.PointCount() < 1))
        return runStart(cx, ts, ms);
    // The view was scrolled and repainted: nothing of the ghost is on the canvas any more.
    if (ed.BandFirstMove == kBandFirstMoveFresh) RedrawRunGhost(cx, ms);
    // A line count changed by the keys or the panel takes effect at the next move.
    SyncParallelCount(cx, ms);
    if (ed.DragPhase == RunVertexAdded) {
        ed.DragPhase = RunBanding;
        ed.track(TrackSlot::Press) = ed.track(TrackSlot::End) = ed.track(TrackSlot::SnapStart);
        PreviewParallelLines(cx, ms);
        return;
    }
    if (ed.DragPhase != RunBanding) return;
    ms.panel.Command9.Enabled = true;
    ed.track(TrackSlot::Press) = ed.track(TrackSlot::SnapStart);
    ed.track(TrackSlot::End) = ed.track(TrackSlot::Cursor);
    SnapAngleShowLength(cx, ts);
    PreviewParallelLines(cx, ms);
}

void MultiLineClick(EditorContext& cx, MultiLineState& ms) {
    EditingState& ed = cx.ed;
    ElementRecord& main = cx.doc.WorkElement;
    if (ed.DragPhase == RunIdle || main.PointCount() < 1) return;
    // A click on the last vertex adds none: it is the first half of the double-click that
    // ends a run drawn click by click (the pointer put back on the vertex lies within a pixel).
    const WorldPoint last = main.Points[std::size_t(main.PointCount())];
    const WorldPoint clicked = Snapped(cx) ? SnappedPoint(cx) : ed.track(TrackSlot::End);
    if (std::abs(double(clicked.X) - last.X) <= cx.view.PickTolerance &&
        std::abs(double(clicked.Y) - last.Y) <= cx.view.PickTolerance)
        return;
    const int count = SyncParallelCount(cx, ms);
    cx.canvas.DrawMode = DrawModeCode::Invert;
    const int n = main.PointCount() + 1;
    ms.ParallelLines.resize(std::size_t(count), main);
    for (auto& line : ms.ParallelLines) line.setPointCount(n);
    main.setPointCount(n);
    // The vertex is what the run commits, so the ghost is drawn to it (a snap point or the
    // end of a fixed-length segment) before the parallel corners are taken from the ghost.
    WorldPoint v = Snapped(cx) ? SnappedPoint(cx) : ed.track(TrackSlot::End);
    const WorldPoint from = n == 2 ? main.Points[1] : ed.track(MultiLineSlot::SegmentEnd);
    if (ms.panel.Check7.Value) v = fixedLengthEnd(cx.panels, ms.panel, from, v);
    if (n == 2) firstVertex(cx, ms, v, count);
    else furtherVertex(cx, ms, v, n, count);
    keepOpenSegments(ms, count);
    // The pointer goes onto the vertex (a fixed length or a snap point may have moved it off
    // the click), where the next band starts and a double-click ends the run.
    cx.view.ViewCentrePoint = v;
}

void MultiLineFinish(EditorContext& cx, MultiLineState& ms) {
    SyncParallelCount(cx, ms);
    if (hasSegmentToCommit(cx.doc.WorkElement)) {
        const AppendMark mark = MarkAppends(cx.doc);
        const int first = mark.before() + 1;
        if (commitRunLines(cx, ms, true) >= 0) {
            const int group = GroupNoAfter(cx.doc.PageElements, first - 1, first);
            AppendedRecords appended(cx.doc, mark);
            for (int i = first; i <= cx.pageCount(); ++i) appended[i].GroupNo = group;
            cx.doc.NextGroupNo = group;
        }
    }
    ResetRun(cx, ms);
    RedrawCanvas(cx);
}

namespace {

// The second-last point of a run that goes on from a label's gap is the gap's end, no
// vertex: a branch from there keeps the vertex before the label, which the label stored.
bool vertexBeforeLabel(const MultiLineState& ms, int secondLast) { return ms.RunFromGap && secondLast <= 1; }

// What "结束" and "分叉" share: the run committed, the branch point kept. Returns the
// parallel point count committed, or -1 when the main line had no segment.
int endRun(EditorContext& cx, TransformState& ts, MultiLineState& ms) {
    const int count = SyncParallelCount(cx, ms);
    ElementRecord& main = cx.doc.WorkElement;
    const int n = main.PointCount();
    if (n < 2) return -1;
    const bool moved = ms.panel.Command9.Enabled;
    if (count == 1 && moved && !vertexBeforeLabel(ms, n - 1)) ts.SavedHandles[8] = main.Points[std::size_t(n - 1)];
    const int k = commitRunLines(cx, ms, false);
    const int m = cx.doc.WorkElement.PointCount();
    if (count > 1 && moved && m >= 1 && !vertexBeforeLabel(ms, m - 1))
        ts.SavedHandles[8] = cx.doc.WorkElement.Points[std::size_t(m - 1)];
    return k;
}

}  // namespace

void Command21_Click(EditorContext& cx, TransformState& ts, MultiLineState& ms) {
    if (cx.doc.WorkElement.PointCount() <= 1) return;
    endRun(cx, ts, ms);
    ResetRun(cx, ms);
    RedrawCanvas(cx);
}

void Command12_Click(EditorContext& cx, TransformState& ts, MultiLineState& ms) {
    EditingState& ed = cx.ed;
    ms.panel.Command12.Enabled = false;
    const int g = cx.doc.NextGroupNo;
    if (cx.doc.WorkElement.PointCount() < 2) return;
    const int count = lineCount(ms);
    const int k = std::max(endRun(cx, ts, ms), 0);
    if (k > 1) {
        ms.BranchStarts.resize(std::size_t(count));
        if (ms.panel.Command9.Enabled && !vertexBeforeLabel(ms, k - 1))
            for (int i = 1; i < count; ++i)
                ms.BranchStarts[std::size_t(i)] = FilledParallelLine(ms, i, k).Points[std::size_t(k - 1)];
    }
    ResetRun(cx, ms);
    ms.BranchPending = k;
    std::vector<WorldPoint> nodes{ts.SavedHandles[8]};
    if (k > 1)
        for (int i = 1; i < count && i < int(ms.BranchStarts.size()); ++i) nodes.push_back(ms.BranchStarts[std::size_t(i)]);
    for (const WorldPoint c : nodes) AppendAsIs(cx, NodeDot(cx, c));
    cx.canvas.DrawMode = DrawModeCode::CopyPen;
    RedrawCanvas(cx);
    for (const WorldPoint c : nodes) redDot(cx, c);
    if (count == 1) ed.SnappedIndex = -1;
    if (ms.GroupStart) {
        AppendedRecords appended(cx.doc, *ms.GroupStart);
        for (int i = ms.GroupStart->before() + 1; i <= cx.pageCount(); ++i) appended[i].GroupNo = g;
    }
    cx.doc.NextGroupNo = g;
}

void StepParallelCount(EditorContext& cx, LineParallels& parallel, int delta) {
    Control& box = cx.panels.CopyLine.Text3[6];
    const int value = std::clamp(int(vbRound(Val(box.Caption))) + delta, 1, kMaxLines);
    box.Caption = QString::number(value);
    parallel.count = value;
}

void MultiLineSpaceKey(MultiLineState& ms, const LinesState& ls) {
    QString& model = ms.panel.Combo9.Text;
    if (!model.isEmpty()) model.clear();
    else model = ls.LastLineType;
}
