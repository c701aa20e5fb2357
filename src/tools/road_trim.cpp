#include "tools/road_trim.h"

#include "editing/canvas_input.h"
#include "editing/edit_undo.h"
#include "editing/editing_state.h"
#include "model/geometry.h"
#include "tools/road_geometry.h"

#include <cmath>
#include <optional>

namespace {

using Crossing = std::optional<WorldPoint>;

// A pair whose trim leaves its crossings as they were would be examined for ever; after
// this many looks at one pair the trimmer moves on.
constexpr int kMaxRepeats = 4;

WorldPoint p1(const ElementRecord& r) { return r.Points[1]; }
WorldPoint p2(const ElementRecord& r) { return r.Points[2]; }

bool isRoadEdge(const ElementRecord& r) {
    return r.Kind == ElementKind::Line && r.Text == RoadEdgeText() && r.PointCount() >= 2;
}

double squared(WorldPoint a, WorldPoint b) {
    const double dx = double(a.X) - b.X, dy = double(a.Y) - b.Y;
    return dx * dx + dy * dy;
}

WorldPoint midpoint(const ElementRecord& e) {
    return {roundToLong((double(p1(e).X) + p2(e).X) / 2), roundToLong((double(p1(e).Y) + p2(e).Y) / 2)};
}

// The point of edge e opposite the middle of the gap X..Y, or its midpoint when that
// point is undefined or does not lie on the edge.
WorldPoint oppositeOfGap(const ElementRecord& e, WorldPoint X, WorldPoint Y) {
    const WorldPoint a = p1(e), b = p2(e);
    WorldPoint s;
    if (X.X != Y.X) {
        s.X = roundToLong((double(X.X) + Y.X) / 2);
        s.Y = LineYAtX(a.X, a.Y, b.X, b.Y, s.X);
    } else if (X.Y != Y.Y) {
        s.Y = roundToLong((double(X.Y) + Y.Y) / 2);
        s.X = LineXAtY(a.X, a.Y, b.X, b.Y, s.Y);
    } else {
        return midpoint(e);
    }
    return PointNearSegment(s, a, b) ? s : midpoint(e);
}

// Of two crossings, the one whose x is nearer to x.
WorldPoint nearerInX(WorldPoint X, WorldPoint Y, std::int32_t x, bool tieToY) {
    const double dx = std::fabs(double(X.X) - x), dy = std::fabs(double(Y.X) - x);
    if (dx != dy) return dx < dy ? X : Y;
    return tieToY ? Y : X;
}

struct Band {
    WorldPoint a1, a2, b1, b2;
    bool contains(WorldPoint p) const { return PointInQuad(a1, a2, b1, b2, p); }
};

class Trimmer {
public:
    explicit Trimmer(EditStep& step) : step_(step), cx_(step.context()), limit_(cx_.doc.SheetExtent - 8) {}

    void run(int p, int first, int last) {
        int repeats = 0;
        for (int i = first; i <= last;) {
            const Step s = examine(p, i, last);
            if (s == Step::Again && repeats < kMaxRepeats) {
                ++repeats;
                continue;
            }
            repeats = 0;
            i += s == Step::Next ? 1 : 2;
        }
    }

private:
    enum class Step { Next, SkipTwin, Again };

    const ElementList& page() const { return cx_.doc.PageElements; }
    int count() const { return cx_.pageCount(); }
    const ElementRecord& rec(int i) { return page()[i]; }
    WorldPoint end(int i, int k) { return page()[i].Points[std::size_t(k)]; }

    // Every change of a record goes through here: kept for undo, point 0 and box follow.
    void setEnd(int i, int k, WorldPoint v) {
        ElementRecord& r = step_.change(i);
        r.Points[std::size_t(k)] = v;
        r.Points[0] = r.Points[1];
        SetBoxFromEndPoints(r);
    }

    Crossing cross(int b, int a) {
        const ElementRecord &B = rec(b), &A = rec(a);
        return FindSegmentCrossing(p1(B).X, p1(B).Y, p2(B).X, p2(B).Y, p1(A).X, p1(A).Y, p2(A).X, p2(A).Y);
    }

    Band band(int e0, int e1) { return {end(e0, 1), end(e0, 2), end(e1, 1), end(e1, 2)}; }
    Band extendedBand(int e0, int e1) {
        const ExtendedSegment s = ExtendSegmentOnSheet(end(e0, 1), end(e0, 2), limit_);
        const ExtendedSegment t = ExtendSegmentOnSheet(end(e1, 1), end(e1, 2), limit_);
        return {s.a, s.b, t.a, t.b};
    }
    bool sameSide(int line, WorldPoint a, WorldPoint b) { return SameSideOfLine(end(line, 1), end(line, 2), a, b); }

    int append(const ElementRecord& r) { return AppendToPage(cx_.doc, r); }
    // A new pair, GroupNo 2 above the page's last record; returns the index of its side 0.
    int appendPair(ElementRecord side0, ElementRecord side1) {
        const int g = rec(count()).GroupNo + 2;
        side0.GroupNo = side1.GroupNo = g;
        side0.SubGroupNo = 0;
        side1.SubGroupNo = 1;
        const int at = append(side0);
        append(side1);
        return at;
    }

    // Opens edge i between X and Y: the returned copy keeps point 1 and ends at the crossing
    // nearer to it (the second on a tie); the edge itself starts at the other one.
    ElementRecord openEdge(int i, WorldPoint X, WorldPoint Y) {
        const bool xNearer = squared(X, end(i, 1)) < squared(Y, end(i, 1));
        ElementRecord copy = rec(i);
        copy.Points[2] = xNearer ? X : Y;
        copy.Points[0] = copy.Points[1];
        SetBoxFromEndPoints(copy);
        setEnd(i, 1, xNearer ? Y : X);
        return copy;
    }
    // Splits edge i at s: the copy runs from point 1 to s, the edge from s on.
    ElementRecord splitAt(int i, WorldPoint s) {
        ElementRecord copy = rec(i);
        copy.Points[2] = s;
        copy.Points[0] = copy.Points[1];
        SetBoxFromEndPoints(copy);
        setEnd(i, 1, s);
        return copy;
    }

    Step examine(int p, int i, int last);
    void through(int p, int i, int last, WorldPoint C1, WorldPoint C2, WorldPoint C3, WorldPoint C4);
    Step aEndsAtB(int p, int i, bool hitIsSide0, WorldPoint X, WorldPoint Y, Crossing otherX, Crossing otherY);
    Step bEndsAtA(int p, int i, int last, bool hitIsSide0, WorldPoint X, WorldPoint Y);
    void corner(int p, int i, bool a0First, WorldPoint atA0, WorldPoint atA1, WorldPoint atB0, WorldPoint atB1);
    void single(int a, int b, WorldPoint X, int p, int i);

    EditStep& step_;
    EditorContext& cx_;
    const int limit_;
};

Trimmer::Step Trimmer::examine(int p, int i, int last) {
    if (i == p || i == p + 1 || i + 1 == p || !IsRoadPair(page(), count(), i)) return Step::Next;
    if (p < 1 || p + 1 > count() || !isRoadEdge(rec(p)) || !isRoadEdge(rec(p + 1))) return Step::Next;
    const int a0 = p, a1 = p + 1, b0 = i, b1 = i + 1;
    const Crossing C1 = cross(b0, a0), C2 = cross(b1, a0), C3 = cross(b1, a1), C4 = cross(b0, a1);
    const int found = int(C1.has_value()) + int(C2.has_value()) + int(C3.has_value()) + int(C4.has_value());
    if (found == 0) return Step::SkipTwin;
    if (found == 4) {
        through(p, i, last, *C1, *C2, *C3, *C4);
        return Step::Next;
    }
    if (C1 && C4) return aEndsAtB(p, i, true, *C1, *C4, C2, C3);
    if (C2 && C3) return aEndsAtB(p, i, false, *C2, *C3, C1, C4);
    if (C1 && C2) return bEndsAtA(p, i, last, true, *C1, *C2);
    if (C3 && C4) return bEndsAtA(p, i, last, false, *C4, *C3);
    if (C1 && C3) corner(p, i, false, *C1, *C3, *C1, *C3);
    else if (C2 && C4) corner(p, i, true, *C2, *C4, *C4, *C2);
    else if (C1) single(a0, b0, *C1, p, i);
    else if (C2) single(a0, b1, *C2, p, i);
    else if (C3) single(a1, b1, *C3, p, i);
    else single(a1, b0, *C4, p, i);
    return Step::SkipTwin;
}

// A through crossing: all four edges are opened; A's near parts and B's near parts become
// two new pairs, and both parts of A go on against the pairs that follow.
void Trimmer::through(int p, int i, int last, WorldPoint C1, WorldPoint C2, WorldPoint C3, WorldPoint C4) {
    ElementRecord a0 = openEdge(p, C1, C2), a1 = openEdge(p + 1, C3, C4);
    ElementRecord b0 = openEdge(i, C1, C4), b1 = openEdge(i + 1, C2, C3);
    for (ElementRecord* r : {&a0, &a1, &b0, &b1}) r->LineColor = kRoadEdgeColor;
    const int nearA = appendPair(a0, a1);
    appendPair(b0, b1);
    run(nearA, i + 2, last);
    run(p, i + 2, last);
}

// One edge of B crosses both edges of A (X with A0, Y with A1). When an end of A lies in
// B's band, A stops at that edge (a T): the edge gets a gap as wide as A and the other edge
// of B is split so that both sides of the gap stay pairs. Otherwise B is cut back.
Trimmer::Step Trimmer::aEndsAtB(int p, int i, bool hitIsSide0, WorldPoint X, WorldPoint Y, Crossing otherX,
                                Crossing otherY) {
    const int a0 = p, a1 = p + 1, b0 = i, b1 = i + 1;
    const int hit = hitIsSide0 ? b0 : b1, other = hitIsSide0 ? b1 : b0;
    const Band extB = extendedBand(b0, b1);
    int trimmedEnd = 0;
    if (extB.contains(end(a0, 2)) || extB.contains(end(a1, 2))) trimmedEnd = 2;
    else if (extB.contains(end(a0, 1)) || extB.contains(end(a1, 1))) trimmedEnd = 1;
    if (trimmedEnd != 0) {
        setEnd(a0, trimmedEnd, X);
        setEnd(a1, trimmedEnd, Y);
        const ElementRecord opened = openEdge(hit, X, Y);
        const WorldPoint s = hitIsSide0 ? midpoint(rec(other)) : oppositeOfGap(rec(other), X, Y);
        const ElementRecord split = splitAt(other, s);
        if (hitIsSide0) appendPair(opened, split);
        else appendPair(split, opened);
        return Step::SkipTwin;
    }
    if (!otherX && !otherY) {
        // B ends inside A: the edge that reaches through is pulled back to A's near edge.
        if (sameSide(a0, end(b0, 1), end(b1, 1)) && sameSide(a1, end(b0, 1), end(b1, 1)))
            setEnd(hit, 2, nearerInX(X, Y, end(hit, 1).X, true));
        else if (sameSide(a0, end(b0, 2), end(b1, 2)) && sameSide(a1, end(b0, 2), end(b1, 2)))
            setEnd(hit, 1, nearerInX(X, Y, end(hit, 2).X, true));
        return Step::SkipTwin;
    }
    const WorldPoint c = otherX ? X : Y;
    setEnd(hit, extendedBand(a0, a1).contains(end(other, 2)) ? 2 : 1, c);
    return hitIsSide0 ? Step::Again : Step::SkipTwin;
}

// One edge of A crosses both edges of B (X with B0, Y with B1): B ends at road A.
Trimmer::Step Trimmer::bEndsAtA(int p, int i, int last, bool hitIsSide0, WorldPoint X, WorldPoint Y) {
    const int a0 = p, a1 = p + 1, b0 = i, b1 = i + 1;
    const int hit = hitIsSide0 ? a0 : a1, other = hitIsSide0 ? a1 : a0;
    const Band bandA = hitIsSide0 ? extendedBand(a0, a1) : band(a0, a1);
    int trimmedEnd = 0;
    if (bandA.contains(end(b0, 2)) || bandA.contains(end(b1, 2))) trimmedEnd = 2;
    else if (bandA.contains(end(b0, 1)) || bandA.contains(end(b1, 1))) trimmedEnd = 1;
    if (trimmedEnd == 0) {
        if (sameSide(b0, end(a0, 1), end(a1, 1)) && sameSide(b1, end(a0, 1), end(a1, 1)))
            setEnd(hit, 2, nearerInX(X, Y, end(hit, 1).X, hitIsSide0));
        else if (sameSide(b0, end(a0, 2), end(a1, 2)) && sameSide(b1, end(a0, 2), end(a1, 2)))
            setEnd(hit, 1, nearerInX(X, Y, end(hit, 2).X, hitIsSide0));
        return Step::SkipTwin;
    }
    setEnd(b0, trimmedEnd, X);
    setEnd(b1, trimmedEnd, Y);
    const ElementRecord opened = openEdge(hit, X, Y);
    const WorldPoint s = hitIsSide0 ? oppositeOfGap(rec(other), X, Y) : midpoint(rec(other));
    const ElementRecord split = splitAt(other, s);
    const int nearA = hitIsSide0 ? appendPair(opened, split) : appendPair(split, opened);
    run(nearA, i + 2, last);
    run(p, i + 2, last);
    return Step::Next;
}

// Two roads meeting at a corner: every edge ends at its crossing with the other road's
// edge on the same side. The first A edge is cut before B's ends are judged against A.
void Trimmer::corner(int p, int i, bool a0First, WorldPoint atA0, WorldPoint atA1, WorldPoint atB0, WorldPoint atB1) {
    const int a0 = p, a1 = p + 1, b0 = i, b1 = i + 1;
    const Band bandB = band(b0, b1);
    const int endA = bandB.contains(end(a0, 2)) || bandB.contains(end(a1, 2)) ? 2 : 1;
    if (a0First) setEnd(a0, endA, atA0);
    else setEnd(a1, endA, atA1);
    const Band bandA = band(a0, a1);
    const int endB = bandA.contains(end(b0, 2)) || bandA.contains(end(b1, 2)) ? 2 : 1;
    setEnd(b0, endB, atB0);
    setEnd(b1, endB, atB1);
    if (a0First) setEnd(a1, endA, atA1);
    else setEnd(a0, endA, atA0);
}

// One crossing, of edge a of A and edge b of B: ends that overshoot into the other road are
// pulled back to it.
void Trimmer::single(int a, int b, WorldPoint X, int p, int i) {
    const Band extA = extendedBand(p, p + 1), extB = extendedBand(i, i + 1);
    if (extB.contains(end(a, 1))) setEnd(a, 1, X);
    else if (extB.contains(end(a, 2))) setEnd(a, 2, X);
    if (extA.contains(end(b, 1))) setEnd(b, 1, X);
    else if (extA.contains(end(b, 2))) setEnd(b, 2, X);
}

}  // namespace

bool IsRoadPair(const ElementList& page, int count, int i) {
    if (i < 1 || i + 1 > count || i + 1 >= int(page.Items.size())) return false;
    const ElementRecord &e = page[i], &f = page[i + 1];
    return isRoadEdge(e) && isRoadEdge(f) && e.GroupNo == f.GroupNo && e.SubGroupNo != f.SubGroupNo;
}

void TrimRoadCrossings(EditStep& step, int p, int first, int last) {
    EditorContext& cx = step.context();
    try {
        Trimmer(step).run(p, first, last);
    } catch (const std::exception& e) {
        EditingState& ed = cx.ed;
        RedrawCanvas(cx);
        cx.prompts.showMessage(ErrorTrapText(ed.ToolGroup, ed.SubTool, ed.DragPhase, CanvasEvent::Release, ErrorNumberOf(e)),
                               QString());
        ed.DragPhase = 0;
    }
}
