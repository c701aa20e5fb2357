#include "tools/quick_route.h"

#include "common/vb_numeric.h"
#include "editing/edit_undo.h"
#include "editing/editing_state.h"
#include "editing/transforms.h"
#include "model/geometry.h"
#include "tools/circles_tool.h"
#include "tools/quick_draw_slots.h"
#include "tools/quick_route_spans.h"
#include "editing/undo_door.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace {

// Everything a failed call must put back.
struct RouteSnapshot {
    int pageCount = 0;
    QuickDrawState qs;   // the span template and the pole-number counter with it
    double bandAngle = 0;
    WorldPoint pen, spanEnd;
    int nextGroupNo = 0;
    QString label22;

    RouteSnapshot(EditorContext& cx, const QuickDrawState& q)
        : pageCount(cx.pageCount()), qs(q),
          bandAngle(cx.ed.BandAngle), pen(cx.ed.track(TrackSlot::QuickPen)), spanEnd(cx.ed.track(kSpanEndSlot)),
          nextGroupNo(cx.doc.NextGroupNo), label22(cx.ed.Label22) {}

    void restore(EditorContext& cx, QuickDrawState& q) const {
        cx.doc.PageCounts[std::size_t(cx.doc.CurrentPage % kMaxPages)] = pageCount;
        MatchListCount(cx.doc);
        q = qs;
        cx.ed.BandAngle = bandAngle;
        cx.ed.track(TrackSlot::QuickPen) = pen;
        cx.ed.track(kSpanEndSlot) = spanEnd;
        cx.doc.NextGroupNo = nextGroupNo;
        cx.ed.Label22 = label22;
    }
};

// The circle treatment of the span's circles joins the route's own edit step: the
// treatment only touches records this call appended, which the route's step takes back.
void decorateSpan(EditorContext& cx, QuickDrawState& qs, int first, int last, int treatment) {
    if (treatment <= 0 || first > last) return;
    const WorldPoint pen = cx.ed.track(TrackSlot::QuickPen);
    DecorateCircles(cx, 1, first, last, treatment, [&](int index) {
        qs.History.push_back({qs.StepNumber, index, pen, cx.doc.PageElements[index]});
    });
}

// The records appended for one entry join the history as one step.
void recordStep(EditorContext& cx, QuickDrawState& qs, int from, int to) {
    const WorldPoint pen = cx.ed.track(TrackSlot::QuickPen);
    for (int i = from + 1; i <= to; ++i) qs.History.push_back({qs.StepNumber, i, pen, cx.doc.PageElements[i]});
}

RouteOutcome placeEntries(EditorContext& cx, QuickDrawState& qs, QuickRouteSettings& s, const RouteServices& sv,
                          int mode, const std::vector<RouteEntry>& entries, double scale) {
    EditingState& ed = cx.ed;
    int c = cx.pageCount();
    for (std::size_t k = 0; k < entries.size(); ++k) {
        SpanRequest req;
        req.mode = (mode == 2 && k > 0) ? 0 : mode;
        req.first = k == 0;
        req.entry = entries[k];
        req.length = entries[k].span * 100000.0 / scale;
        req.angle = kRoutePi * entries[k].angle / 180.0;
        if (ed.SubTool == 6) {
            req.angle = ed.BandAngle;
            if (s.NotToScale || scale <= 0) req.length = ed.track(QuickDrawSlot::StepLength).X;
        } else if (ed.SubTool == 1 && req.mode == 1) {
            req.angle = ed.BandAngle;
        }
        PlaceSpan(cx, qs, s, sv, req);
        const int now = cx.pageCount();
        if (now > c) {
            recordStep(cx, qs, c, now);
            decorateSpan(cx, qs, c + 1, now, s.CircleTreatment);
            ++qs.StepNumber;
        }
        c = cx.pageCount();
    }
    return RouteOutcome::Placed;
}

// Ctrl+Z of a route call puts back, with its records, the pole counter and, while the route
// is still as the call left it, the pen, the history and the route's start, as "K)恢复"
// does span by span: the next span starts where the undone ones did and takes their numbers.
// A route finished or started afresh since keeps its pen; only the numbers go back.
void undoneWithRoute(EditStep& step, QuickDrawState& qs, const RouteSnapshot& before, int mode) {
    struct Left {
        int stepNumber;
        std::size_t historySize;
        WorldPoint pen;
        int counterGrowth;
    };
    EditorContext& cx = step.context();
    const Left left{qs.StepNumber, qs.History.size(), cx.ed.track(TrackSlot::QuickPen),
                    qs.QuickDrawSteps - before.qs.QuickDrawSteps};
    QuickDrawState was = before.qs;
    was.placing = {};   // the span template is whatever it is by the time of the undo
    const WorldPoint pen = before.pen, spanEnd = before.spanEnd;
    const double bandAngle = before.bandAngle;
    step.whenUndone([&qs, was, pen, spanEnd, bandAngle, left, mode](EditorContext& c) {
        EditingState& ed = c.ed;
        qs.QuickDrawSteps = std::max(0, qs.QuickDrawSteps - left.counterGrowth);
        if (qs.StepNumber != left.stepNumber || qs.History.size() != left.historySize ||
            ed.track(TrackSlot::QuickPen) != left.pen)
            return;
        // The route log keeps what it has logged; only the entries of this route go back.
        RouteLogState log = qs.Log;
        log.RouteParts = was.Log.RouteParts;
        QuickPlacing placing = std::move(qs.placing);
        const int counter = qs.QuickDrawSteps;
        qs = was;
        qs.placing = std::move(placing);
        qs.QuickDrawSteps = counter;
        qs.Log = log;
        ed.track(TrackSlot::QuickPen) = pen;
        ed.track(kSpanEndSlot) = spanEnd;
        ed.BandAngle = bandAngle;
        if (qs.History.empty()) {
            // The route's first placement undone: the route stands at its start again, and
            // one that left a pole leaves it again without a second pole on it.
            qs.RouteFromPole = mode == 2;
            ed.DragPhase = 1;
            ed.Label22 = QStringLiteral("选定距离,角度,开始放置");
        }
        if (pen.X > 0 && pen.Y > 0) {
            c.view.ViewCentrePoint = pen;
            c.services.scrollToPoint();
        }
    });
}

}  // namespace

RouteOutcome DrawQuickRoute(EditorContext& cx, QuickDrawState& qs, QuickRouteSettings& s, const RouteServices& sv,
                            int mode) {
    EditingState& ed = cx.ed;
    double scale = Val(s.Text6_0.Caption);
    if (scale < 100 && ed.SubTool != 6) {
        s.Text6_0.Caption = QStringLiteral("3000");
        cx.prompts.showMessage(QStringLiteral("比例太小!"), QString());
        return RouteOutcome::ScaleTooSmall;
    }
    if (const QString refusal = SpanTemplateRefusal(qs.placing.AssemblyBuffer); !refusal.isEmpty()) {
        cx.prompts.showMessage(refusal, QStringLiteral("快速绘制"));
        return RouteOutcome::Refused;
    }
    std::vector<RouteEntry> entries = ParseRoute(RouteSource(s.Combo3.Text, qs.RouteText), s.Text6_2.Caption);
    if (int(entries.size()) > kMaxRouteEntries) {
        cx.prompts.showMessage(QStringLiteral("路由最多%1档，请分段放置!").arg(kMaxRouteEntries), QStringLiteral("快速绘制"));
        return RouteOutcome::Refused;
    }
    if (mode == 1) {
        scale = 1;
        entries.resize(std::min<std::size_t>(entries.size(), 1));
    }
    const RouteSnapshot before(cx, qs);
    EditStep step(cx);
    ed.Label22 = QStringLiteral("选定距离,角度,开始放置");
    ++qs.StepNumber;
    if (qs.History.empty()) qs.RouteStart = ed.track(TrackSlot::Press);
    cx.doc.NextGroupNo = cx.pageCount();
    try {
        placeEntries(cx, qs, s, sv, mode, entries, scale);
    } catch (const std::exception&) {
        step.rollBack();
        before.restore(cx, qs);
        RedrawCanvas(cx);
        return RouteOutcome::Failed;
    }
    --qs.StepNumber;
    undoneWithRoute(step, qs, before, mode);
    step.commit();
    if (cx.doc.ShowPageStatus) cx.doc.ShowPageStatus();
    RedrawCanvas(cx);
    const WorldPoint pen = ed.track(TrackSlot::QuickPen);
    if (pen.X > 0 && pen.Y > 0) {
        cx.view.ViewCentrePoint = pen;
        cx.services.scrollToPoint();
    }
    return RouteOutcome::Placed;
}

void ResetQuickRoute(EditorContext& cx, QuickDrawState& qs) {
    cx.ed.track(TrackSlot::QuickPen) = {};
    qs.KeyCommand.clear();
    qs.History.clear();
    qs.StepNumber = 0;
    qs.RouteStart = {};
}

bool UndoQuickDrawStep(EditorContext& cx, QuickDrawState& qs) {
    EditingState& ed = cx.ed;
    if (qs.History.empty() || qs.StepNumber <= 0) return false;
    const int step = qs.History.back().Step;
    std::size_t first = qs.History.size();
    while (first > 0 && qs.History[first - 1].Step == step) --first;
    // Every record of the step must still be as the step placed it: one changed or removed
    // since (Ctrl+Z, a delete) would make the step delete the user's later work.
    const ElementList& page = cx.doc.PageElements;
    const int count = cx.pageCount();
    std::vector<bool> drop(std::size_t(count) + 1, false);
    for (std::size_t i = first; i < qs.History.size(); ++i) {
        const QuickStep& e = qs.History[i];
        if (e.PageIndex < 1 || e.PageIndex > count || !(page[e.PageIndex] == e.Record)) {
            qs.History.clear();
            qs.StepNumber = 0;
            return false;
        }
        drop[std::size_t(e.PageIndex)] = true;
    }
    // The step's own undo: the records it placed, unchanged since, go.
    ElementList& records = PageRecordsToLoad(UndoDoor::key(), cx.doc);
    int kept = 0;
    for (int i = 1; i <= count; ++i) {
        if (drop[std::size_t(i)]) continue;
        if (++kept != i) records[kept] = std::move(records[i]);
    }
    cx.doc.PageCounts[std::size_t(cx.doc.CurrentPage % kMaxPages)] = kept;
    records.Count = kept;
    cx.doc.Modified = true;
    qs.History.resize(first);
    --qs.StepNumber;
    --qs.QuickDrawSteps;
    ClearSelection(ed);
    cx.FrameStyle() = 0;
    RedrawCanvas(cx);
    if (cx.doc.ShowPageStatus) cx.doc.ShowPageStatus();
    if (qs.StepNumber > 0 && !qs.History.empty()) {
        ed.track(TrackSlot::QuickPen) = qs.History.back().Pen;
        cx.view.ViewCentrePoint = ed.track(TrackSlot::QuickPen);
    } else {
        cx.view.ViewCentrePoint = qs.RouteStart;
        ResetQuickRoute(cx, qs);
        ed.DragPhase = 0;
        ed.Label22 = QStringLiteral("选择起点坐标");
    }
    cx.services.scrollToPoint();
    return true;
}
