// The circles group's completion and finish as the editor's core held them: circles by
// centre and radius, by diameter and by three points, rings, and the ellipse finish.
#include "tools/circles_group_rows.h"

#include "common/vb_numeric.h"
#include "editing/commit.h"
#include "editing/selection.h"
#include "editing/setup_helpers.h"
#include "editing/shape_builders.h"
#include "shell/geometry.h"

#include <algorithm>
#include <cmath>

using namespace palette;

namespace {

// Paints one record at once by way of slot 0 of the page, which is scratch space: page records
// count from 1. Whatever slot 0 held before is overwritten.
void paintScratch(EditorContext& cx, const ElementRecord& r) {
    cx.doc.PageElements[0] = r;
    PaintContext pc = cx.paint();
    DrawElementRange(pc, 0, 0);
    cx.services.canvasChanged();
}

// Returns false when the command stays open (nothing to add, nothing reset).
bool threePointCircle(EditorContext& cx) {
    // Slots 3 to 5 hold the clicked points here, while ring() reads slot 3 as a radius.
    // WorkElement stays untouched when no circle results.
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
    // Appends and paints the outer circle itself, then leaves the inner one in WorkElement for the
    // caller to add. With radius 1000 and width 300 the page gets 1000 here and 700 follows; with
    // radius 250 there is no inner circle.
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

}  // namespace

// Add means WorkElement is ready to be appended, Done that nothing more is to be added. Sub-tools
// 3 and 4 reach Add with WorkElement exactly as they built it.
Completion CirclesComplete(EditorContext& cx) {
    EditingState& ed = cx.ed;
    ElementRecord& w = cx.doc.WorkElement;
    const int s = ed.SubTool;
    if (s == 0 || s == 1 || s == 6) {
        w.Kind = ElementKind::Circle;
        w.setPointCount(2);
        ed.Work6 = 1;
        SetEllipseBox(cx);
        w.Box = {w.Points[1].X, w.Points[1].Y, w.Points[2].X, w.Points[2].Y};
        if (s == 6) w.FillStyle = FillStyleCode::Transparent;
    } else if (s == 2) {
        if (!threePointCircle(cx)) return Completion::KeepOpen;
    } else if (s == 5) {
        return ring(cx) ? Completion::Add : Completion::Done;
    }
    return Completion::Add;
}

void CirclesFinish(EditorContext& cx) {
    EditingState& ed = cx.ed;
    if (ed.SubTool == 3 && ed.DragPhase == 1) CommitElement(cx);
    else if (ed.SubTool == 4 && ed.DragPhase == 3) {
        ed.Work6 = 1;
        CommitElement(cx);
    }
}

// Repeats the question until the width is in range or the user gives up, which leads back to
// sub-tool 0. An answer of 2.5 stores 250 units; 60 is refused, sets the width to 300 and offers
// "3" next.
void bbz_3(EditorContext& cx) {
    EditingState& ed = cx.ed;
    if (ed.SubTool == 2) ed.Work7 = 0;
    if (ed.SubTool != 5) return;
    setEnabled(cx.panels.TEX[std::size_t(5)], false);
    QString initial = ed.RingWidthAnswer;
    for (;;) {
        const auto answer = cx.prompts.inputText(QStringLiteral("圆环环宽在 0.3-50 之间"), QStringLiteral("请确定圆环宽度"), initial);
        if (!answer || answer->trimmed().isEmpty()) {
            backToSubTool0(cx);
            return;
        }
        // Kept before the range test, so a valid answer is offered again at the next set-up.
        ed.RingWidthAnswer = *answer;
        const double w = Val(*answer);
        if (w >= 0.3 && w <= 50) {
            ed.Work11 = int(vbRound(100 * w));
            setCaption(cx.panels.TEX[std::size_t(5)], numberText(w));
            return;
        }
        ed.RingWidthAnswer = QStringLiteral("3");
        ed.Work11 = 300;
        initial = ed.RingWidthAnswer;
    }
}

ToolGroupHandlers CirclesToolGroupRows() {

    ToolGroupHandlers h;
    h.setUp = bbz_3;
    h.complete = CirclesComplete;
    h.finish = CirclesFinish;
    return h;
}
