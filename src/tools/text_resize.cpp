/*
 * Changes the height of the texts that meet a condition, on the whole page or in the selection.
 * BatchResizeTexts parses the two inputs, copies the records into a working list, has ResizeTextIf
 * test and scale each candidate there, and stores the results in one edit step. A parallel list of
 * page indexes leads from a copy back to its record. Composites are handled as a unit, because
 * their boxes must follow their texts.
 */
#include "tools/text_resize.h"

#include "common/string_helpers.h"
#include "common/vb_numeric.h"
#include "editing/editing_state.h"
#include "tools/text_support.h"

namespace {

WorldPoint scaledAbout(WorldPoint p, WorldPoint c, double ratio) {
    return {roundToLong(c.X + ratio * (double(p.X) - c.X)), roundToLong(c.Y + ratio * (double(p.Y) - c.Y))};
}

bool compares(int op, int h, int value) {
    switch (op) {
    case 0: case 4: return h == value;
    case 1: return h <= value;
    case 2: return h >= value;
    case 3: return h < value;
    case 5: return h > value;
    default: return false;
    }
}

bool resizable(const ElementRecord& r) { return r.Kind == ElementKind::Text && !IsModelLabel(r); }

}  // namespace

int ResizeOperatorCode(const QString& condition) {
    // The two-character operators come first, because "<=3" also contains "<" and "=" and would
    // otherwise get the wrong code.
    static constexpr const char16_t* kOperators[] = {u"<=", u">=", u"<", u"=", u">"};
    for (int i = 0; i < 5; ++i)
        if (condition.contains(QString::fromUtf16(kOperators[i]))) return i + 1;
    return 0;
}

void ResizeText(ElementRecord& w, WorldPoint c, int height, int SheetExtent) {
    if (w.PointCount() < 9 || w.Points[8].X == 0) return;   // no height to scale from
    // Points[8].X is the character height. Going from 300 to 600 gives ratio 2, so with the centre
    // at X 1000 a left edge at 900 moves to 800.
    const double ratio = double(height) / w.Points[8].X;
    const WorldPoint lt = scaledAbout({w.Box.Left, w.Box.Top}, c, ratio);
    const WorldPoint rb = scaledAbout({w.Box.Right, w.Box.Bottom}, c, ratio);
    w.Box = {lt.X, lt.Y, rb.X, rb.Y};
    for (int k = 0; k <= 4; ++k) w.Points[std::size_t(k)] = scaledAbout(w.Points[std::size_t(k)], c, ratio);
    // Scaled without the centre, so it is handled as a size and not as a position.
    w.Points[5] = {roundToLong(w.Points[5].X * ratio), roundToLong(w.Points[5].Y * ratio)};
    w.Points[8].X = roundToLong(w.Points[8].X * ratio);
    w.Box = ComputeElementBox(w, SheetExtent);
}

bool ResizeTextIf(EditorContext& cx, ElementRecord& w, int op, int value, int height) {
    if (w.PointCount() < 9 || !compares(op, w.Points[8].X, value)) return false;
    const BoxRect& b = w.Box;
    // The centre is left in the DragStart slot, which therefore changes with each text resized.
    WorldPoint& centre = cx.ed.track(TrackSlot::DragStart);
    centre = {roundToLong((double(b.Right) - b.Left) / 2 + b.Left), roundToLong((double(b.Bottom) - b.Top) / 2 + b.Top)};
    ResizeText(w, centre, height, cx.doc.SheetExtent);
    return true;
}

void BatchResizeTexts(EditorContext& cx, int scope, const QString& Text7_0, const QString& Text7_1) {
    EditingState& ed = cx.ed;
    if (Text7_0.isEmpty() || Text7_1.isEmpty()) return;
    const int op = ResizeOperatorCode(Text7_0);
    // Millimetres become world units: ">=3.5" is compared as 350. A zero value or height ends the
    // call before anything is changed.
    const int value = roundToLong(100 * Val(ExtractFirstNumber(Text7_0)));
    const int height = roundToLong(100 * Val(ExtractFirstNumber(Text7_1)));
    if (value == 0 || height == 0) return;

    ElementList list;
    // The filler at 0 keeps indexes[i] in step with list[i], which counts from 1.
    std::vector<int> indexes{0};
    if (scope == 0) {
        for (int i = 1; i <= LastPageRecord(cx); ++i) {
            list.append(cx.doc.PageElements[i]);
            indexes.push_back(i);
        }
    } else if (ed.Selection.Count > 0 && ed.SelectionPage == cx.doc.CurrentPage) {
        for (int i = 1; i <= ed.Selection.Count && i < int(ed.SelectedIndexes.size()); ++i) {
            list.append(ed.Selection[i]);
            indexes.push_back(ed.SelectedIndexes[std::size_t(i)]);
        }
    }
    EditStep step(cx);
    const auto writeText = [&](int i) {
        if (cx.doc.PageElements[indexes[std::size_t(i)]].Kind == ElementKind::Text)
            StorePageRecord(step, indexes[std::size_t(i)], list[i]);
    };
    for (int i = 1; i <= list.Count; ++i) {
        ElementRecord& r = list[i];
        if (!IsCompositeHead(r)) {
            // A model label is passed over: it keeps its size, and the texts after it are
            // still resized.
            if (resizable(r) && ResizeTextIf(cx, r, op, value, height)) writeText(i);
            continue;
        }
        // The maximum keeps a head with LineStyle 0 from setting i back and looping forever; the
        // minimum stops at the list's end when a composite is only partly there.
        const int last = std::min(i + std::max<int>(r.LineStyle, 1) - 1, list.Count);
        bool changed = false;
        for (int j = i + 1; j <= last; ++j)
            if (resizable(list[j]) && ResizeTextIf(cx, list[j], op, value, height)) changed = true;
        if (changed) {
            UpdateCompositeBoxes(list, i, last, indexes, nullptr, false, cx.doc.SheetExtent);
            // The whole composite is stored, since boxes may have changed as well as texts.
            for (int j = i; j <= last; ++j) StorePageRecord(step, indexes[std::size_t(j)], list[j]);
        }
        i = last;
    }
    step.commit();
    // The selection still holds copies with the old sizes, so it is emptied.
    ed.Selection.Count = 0;
    RedrawCanvas(cx);
}
