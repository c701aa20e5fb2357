/*
 * Sets up the multi-line tool to draw a road as two parallel lines, and turns the finished run
 * into separate straight edge pairs. RoadsSetUp and Text16_LostFocus both turn the width text into
 * the spacing kept in LineParallels. RoadsFinish then lets the run be committed and passes its
 * last two page records to SplitRoadEdges, which trims one pair after another while the page
 * grows. The whole finish shares one EditStep.
 */
#include "tools/roads.h"

#include "common/vb_numeric.h"
#include "editing/edit_undo.h"
#include "editing/editing_state.h"
#include "editing/selection.h"
#include "tools/road_geometry.h"
#include "tools/road_trim.h"

namespace {

const QString kRoadsErrorTitle = QStringLiteral("参数错误!");

// Reports only whether the trimmed text is a number; zero and negative values also give true, so
// callers check the sign or range themselves.
bool positiveNumber(const QString& text, double& value) {
    bool numeric = false;
    value = text.trimmed().toDouble(&numeric);
    return numeric;
}

// One edge of a road pair: the segment a-b with the road's marks; the pen is the road's.
ElementRecord roadEdge(const ElementRecord& edge, WorldPoint a, WorldPoint b, int subGroup) {
    ElementRecord r = edge;
    r.Kind = ElementKind::Line;
    r.SubGroupNo = std::int16_t(subGroup);
    r.Text = RoadEdgeText();
    r.LineColor = kRoadEdgeColor;
    // Point 0 repeats point 1, as the trimmer expects of a road edge.
    r.Points = {a, a, b};
    SetBoxFromEndPoints(r);
    return r;
}

}  // namespace

void RoadsSetUp(EditorContext& cx, MultiLineState& ms) {
    RoadPanel& road = ms.road;
    EditingState& ed = cx.ed;
    EditorPanels& panels = cx.panels;
    QString& width = road.Text16.Caption;
    double v = 0;
    if (!positiveNumber(width, v) || v <= 0) {
        width = QStringLiteral("4");
        v = 4;
    }
    const auto spacing = vbRound(v * 100);
    // The spacing is the width times 100: "3.5" gives 350. A positive width outside the range,
    // such as "0.3" (30), leaves the earlier spacing in force.
    if (spacing >= 50 && spacing <= 10000) ms.parallel.spacing = int(spacing);
    panels.CopyLine.Text3[0].Caption = width;
    panels.CopyLine.Text3[6].Caption = QStringLiteral("2");
    panels.CopyLine.Option1[3].Value = road.Option3[0].Value;
    panels.CopyLine.Option1[2].Value = road.Option3[1].Value;
    ms.parallel.side = road.Option3[0].Value ? 1 : -1;
    ms.parallel.count = ms.OldParallelCount = 2;
    ed.CurrentLineWidth = 40;
    ed.SubTool = 8;
    // The width box has the focus, so that it is checked when the user turns to the canvas.
    panels.Focus = &road.Text16;
}

void Text16_LostFocus(EditorContext& cx, RoadPanel& road, LineParallels& parallel) {
    QString& width = road.Text16.Caption;
    double v = 0;
    if (!positiveNumber(width, v)) {
        // The spacing is not touched here, so the last accepted one stays in force while the box
        // is empty.
        width.clear();
        cx.prompts.showMessage(QStringLiteral("参数只能是数字!"), kRoadsErrorTitle, Icon::Warning);
        return;
    }
    const auto spacing = vbRound(v * 100);
    if (spacing >= 50 && spacing <= 10000) {
        parallel.spacing = int(spacing);
        return;
    }
    width = QStringLiteral("4");
    cx.prompts.showMessage(QStringLiteral("距离不得小于0.5和大于100"), kRoadsErrorTitle, Icon::Warning);
    parallel.spacing = 400;
}

void SplitRoadEdges(EditStep& step) {
    EditorContext& cx = step.context();
    const ElementList& page = cx.doc.PageElements;
    const int n = cx.pageCount();
    if (n < 2) return;
    // Copies, not references: the records are changed and the page grows below, while the later
    // stretches still need the original points.
    const ElementRecord A = page[n - 1], B = page[n];
    if (A.Kind != ElementKind::Line || B.Kind != ElementKind::Line || A.GroupNo != B.GroupNo ||
        A.PointCount() != B.PointCount() || A.PointCount() < 2)
        return;
    const int m = A.PointCount();
    std::vector<std::pair<ElementRecord, ElementRecord>> pairs;
    // A run of m points has m - 1 stretches, and the first stays in the two existing records. With
    // m = 4, i = 1 takes points 2-3 and i = 2 takes points 3-4, with GroupNo raised by 2 and 4.
    for (int i = 1; i <= m - 2; ++i) {
        ElementRecord side0 = roadEdge(A, A.Points[std::size_t(i + 1)], A.Points[std::size_t(i + 2)], 0);
        ElementRecord side1 = roadEdge(B, B.Points[std::size_t(i + 1)], B.Points[std::size_t(i + 2)], 1);
        side0.GroupNo = side1.GroupNo = B.GroupNo + 2 * i;
        side0.FillStyle = side1.FillStyle = FillStyleCode::Transparent;
        side0.LineWidth = side1.LineWidth = B.LineWidth;
        pairs.emplace_back(std::move(side0), std::move(side1));
    }
    step.change(n - 1) = roadEdge(A, A.Points[1], A.Points[2], 0);
    step.change(n) = roadEdge(B, B.Points[1], B.Points[2], 1);
    // The last start tested is n - 3, whose partner n - 2 lies just before this pair. With n = 2
    // the range is empty.
    TrimRoadCrossings(step, n - 1, 1, n - 3);
    // A pair joins the page only after the previous one is trimmed, so it is also tested against
    // the pieces that trimming appended.
    for (auto& [side0, side1] : pairs) {
        AppendToPage(cx.doc, std::move(side0));
        const int count = AppendToPage(cx.doc, std::move(side1));
        TrimRoadCrossings(step, count - 1, 1, count - 3);
    }
    if (cx.doc.ShowPageStatus) cx.doc.ShowPageStatus();
    RedrawCanvas(cx);
}

void RoadsFinish(EditorContext& cx, const std::function<void(EditorContext&)>& finishRun) {
    // Opened before finishRun, so that the drawn run and its cuts fall into the same step.
    EditStep step(cx);
    const int before = cx.pageCount();
    finishRun(cx);
    // Only a road just drawn is split: a finish with nothing drawn must not cut the last
    // road on the page again.
    if (cx.pageCount() > before) SplitRoadEdges(step);
    step.commit();
}
