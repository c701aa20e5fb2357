/*
 * Replaces one group of the span template with the records of a library template, or rewrites only
 * its material list and model texts. SwapSpanTemplateType resolves the type to a file, reads it
 * into a local list, works out which group is meant and passes both lists to one of four swap
 * functions. Groups are found by counting TemplateHead records, so their order in the assembly
 * decides what is swapped. Searches start at 1, which lets 0 mean "not found". The shape swaps
 * take their target position from PlaceBuffer.
 */
#include "tools/quick_type_swap.h"

#include "common/string_helpers.h"
#include "common/template_file.h"
#include "editing/editing_state.h"
#include "editing/transforms.h"
#include "model/geometry.h"

#include <QDir>

#include <functional>

namespace {

using Pred = std::function<bool(const ElementRecord&)>;

bool isHead(const ElementRecord& r) { return r.Kind == ElementKind::TemplateHead; }
bool isWire(const ElementRecord& r) {
    return r.Kind == ElementKind::Line && r.Role == ElementRole::ConnectingLine && r.PointCount() >= 2;
}
Pred textOfRole(int role) {
    return [role](const ElementRecord& r) { return r.Kind == ElementKind::Text && r.Role == role; };
}

int findFrom(const ElementList& l, const Pred& p, int from = 1) {
    for (int i = std::max(from, 1); i <= l.Count; ++i)
        if (p(l[i])) return i;
    return 0;
}
int findLast(const ElementList& l, const Pred& p) {
    for (int i = l.Count; i >= 1; --i)
        if (p(l[i])) return i;
    return 0;
}
int nthHead(const ElementList& l, int n) {
    for (int i = 1, seen = 0; i <= l.Count; ++i)
        if (isHead(l[i]) && ++seen == n) return i;
    return 0;
}

// Y comes from the first point alone, so this is the true middle only of a level wire. The sum is
// taken in double because two large X values could overflow as integers; X 1000 and 6000 give
// 3500.
WorldPoint wireMiddle(const ElementRecord& w) {
    return {roundToLong((double(w.Points[1].X) + w.Points[2].X) / 2), w.Points[1].Y};
}

void appendRange(ElementList& to, const ElementList& from, int first, int last) {
    for (int i = std::max(first, 1); i <= std::min(last, from.Count); ++i) to.append(from[i]);
}

// A new span template: entry 0 (the quick template's head) kept, the records after it new.
ElementList withRecords(const ElementList& assembly) {
    ElementList out;
    out.Items[0] = assembly.Items.empty() ? ElementRecord{} : assembly[0];
    return out;
}

void shiftAll(ElementList& l, WorldPoint d) {
    for (int i = 1; i <= l.Count; ++i) ShiftElement(l[i], d);
}

// Point 3 of the first head is the reference: the loaded records move by its distance to the same
// point in PlaceBuffer, so (0, 0) against (500, 200) shifts them by 500 and 200. If either point
// is missing they stay where the file has them.
void swapPoleShape(EditorContext& cx, ElementList& assembly, const ElementList& loaded) {
    ElementList copy = loaded;
    const int newHead = nthHead(copy, 1), quickHead = nthHead(cx.ed.PlaceBuffer, 1);
    if (newHead > 0 && quickHead > 0 && copy[newHead].PointCount() >= 3 && cx.ed.PlaceBuffer[quickHead].PointCount() >= 3) {
        const WorldPoint to = cx.ed.PlaceBuffer[quickHead].Points[3], from = copy[newHead].Points[3];
        shiftAll(copy, {to.X - from.X, to.Y - from.Y});
    }
    const int second = nthHead(assembly, 2);
    ElementList next = withRecords(assembly);
    appendRange(next, copy, 2, copy.Count);
    // The old pole group ends where the second head begins; with fewer than two heads the whole
    // old assembly follows the new pole.
    appendRange(next, assembly, second > 0 ? second : 1, assembly.Count);
    assembly = std::move(next);
}

void swapPoleTexts(EditorContext& cx, ElementList& assembly, const ElementList& loaded) {
    const int newHead = nthHead(loaded, 1), newModel = findFrom(loaded, textOfRole(ElementRole::MainModel));
    const int head = nthHead(assembly, 1);
    if (head > 0 && newHead > 0) assembly[head].Text = MergedMaterialList(loaded[newHead].Text, assembly[head].Text);
    // A file without a main model text still gives its material list; the old model texts then
    // stay.
    if (newModel == 0) return;
    const int second = nthHead(assembly, 2);
    for (int i = 1; i <= (second > 0 ? second - 1 : assembly.Count); ++i) {
        if (!textOfRole(ElementRole::MainModel)(assembly[i])) continue;
        assembly[i].Text = loaded[newModel].Text;
        cx.services.measureText(assembly[i]);
    }
}

// The copy's record `at` takes the place and style of the span template's record `from`,
// keeping its own text.
void takePlaceOf(EditorContext& cx, ElementList& copy, int at, const ElementRecord& from) {
    ElementRecord r = from;
    r.Text = copy[at].Text;
    cx.services.measureText(r);
    copy[at] = r;
}

// A group head's LineStyle counts the group's records, itself included, so erasing a member must
// lower it or the group would reach one record too far. A head at 4 with LineStyle 5 covers 4 to
// 8; erasing 8 leaves LineStyle 4. The nearest head before `at` decides, and its count stays when
// its group ends earlier.
void removeMember(ElementList& l, int at) {
    for (int h = at - 1; h >= 1; --h)
        if (l[h].isGroupHead()) {
            if (h + l[h].LineStyle - 1 >= at) --l[h].LineStyle;
            break;
        }
    l.Items.erase(l.Items.begin() + at);
    --l.Count;
}

void swapLineShape(EditorContext& cx, ElementList& assembly, const ElementList& loaded, const SwapRequest& req, int g) {
    const ElementList& quick = cx.ed.PlaceBuffer;
    const bool second = req.kind == SwapKind::SecondLine;
    ElementList copy = loaded;
    // The first line follows the first wire of PlaceBuffer, the second line the last. The loaded
    // records move until the wire middles meet, then the loaded wire is overwritten by the quick
    // one and so takes its ends too.
    const int newWire = findFrom(copy, isWire), quickWire = second ? findLast(quick, isWire) : findFrom(quick, isWire);
    if (newWire > 0 && quickWire > 0) {
        const WorldPoint a = wireMiddle(copy[newWire]), b = wireMiddle(quick[quickWire]);
        shiftAll(copy, {b.X - a.X, b.Y - a.Y});
        copy[newWire] = quick[quickWire];
        ElementRecord& w = copy[newWire];
        if (req.dotted) w.LineStyle = LineStyleCode::Dot;
        else if (w.LineStyle == LineStyleCode::Dot) w.LineStyle = LineStyleCode::Solid;
    }
    const int head = nthHead(assembly, g);
    const int label = findFrom(copy, textOfRole(ElementRole::CentredMainModel));
    const int oldLabel = head > 0 ? findFrom(assembly, textOfRole(ElementRole::CentredMainModel), head + 1) : 0;
    // Done after the shift: the old label already has its final place and must not move with the
    // copy.
    if (label > 0 && oldLabel > 0) takePlaceOf(cx, copy, label, assembly[oldLabel]);
    const int span = findFrom(copy, textOfRole(ElementRole::Span));
    if (second && span > 0) {
        // Erasing renumbers the records behind it, so indexes found earlier, such as `label`, must
        // not be used after this.
        removeMember(copy, span);
    } else if (span > 0) {
        const int oldSpan = head > 0 ? findFrom(assembly, textOfRole(ElementRole::Span), head + 1) : 0;
        if (oldSpan > 0) takePlaceOf(cx, copy, span, assembly[oldSpan]);
    }
    ElementList next = withRecords(assembly);
    // Without a group g the whole assembly is kept and the new records go to its end.
    appendRange(next, assembly, 1, head > 0 ? head - 1 : assembly.Count);
    appendRange(next, copy, 2, copy.Count);
    if (head > 0) {
        const int after = nthHead(assembly, g + 1);
        if (after > 0) appendRange(next, assembly, after, assembly.Count);
    }
    assembly = std::move(next);
}

void swapLineTexts(EditorContext& cx, ElementList& assembly, const ElementList& loaded, int g) {
    const int head = nthHead(assembly, g), newHead = nthHead(loaded, 1);
    if (head == 0) return;
    if (newHead > 0) assembly[head].Text = MergedMaterialList(loaded[newHead].Text, assembly[head].Text);
    const int model = findFrom(loaded, textOfRole(ElementRole::CentredMainModel));
    if (model == 0) return;
    // LineStyle keeps the loop inside this group: a head at 4 with LineStyle 5 ends at 8. A count
    // below 1 gives an empty loop, and Count caps a group that would run past the list.
    const int end = std::min(assembly.Count, head + std::max<int>(assembly[head].LineStyle, 1) - 1);
    for (int i = head + 1; i <= end; ++i) {
        if (!textOfRole(ElementRole::CentredMainModel)(assembly[i])) continue;
        assembly[i].Text = loaded[model].Text;
        cx.services.measureText(assembly[i]);
    }
}

}  // namespace

QString TypeFilePath(const QString& appDir, SwapKind kind, const QString& typeText) {
    const QString name = SlashToFullWidth(typeText);
    if (!IsUsableTemplateName(name)) return {};
    const QString folder = QDir(appDir).filePath(LibraryRoot::Elements) + u'/' +
                           (kind == SwapKind::Pole ? ElementFolder::Poles : ElementFolder::Lines);
    const QString path = folder + u'/' + TemplateFileName(typeText);
    return PathIsInside(path, folder) && FileExists(path) ? path : QString();
}

QString MergedMaterialList(const QString& newList, const QString& oldList) {
    QStringList n = newList.split(u',');
    const QStringList o = oldList.split(u',');
    if (n.size() < 5 || o.size() < 5) return newList;
    // New "A,B,C,D,1,F" with old "P,Q,R,S,3" gives "A,B,C,D,3,F".
    n[4] = o[4];
    return n.join(u',');
}

void SetLineGroupDotted(ElementList& assembly, int head, bool dotted) {
    const int h = nthHead(assembly, head);
    if (h == 0) return;
    const int line = findFrom(assembly, [](const ElementRecord& r) { return r.Kind == ElementKind::Line; }, h + 1);
    if (line == 0) return;
    ElementRecord& w = assembly[line];
    if (dotted) w.LineStyle = LineStyleCode::Dot;
    else if (w.LineStyle == LineStyleCode::Dot) w.LineStyle = LineStyleCode::Solid;
}

bool SwapSpanTemplateType(EditorContext& cx, ElementList& assembly, const QString& appDir, const SwapRequest& req, QString& lastApplied) {
    if (req.typeText == lastApplied) return false;
    const QString path = TypeFilePath(appDir, req.kind, req.typeText);
    if (path.isEmpty()) return false;
    ElementList loaded;
    BoxRect frame;
    // A failed read returns before the assembly, Boxes[1] or lastApplied is touched.
    if (cx.library.readTemplateFile(path, loaded, frame) < 1) return false;
    cx.ed.Boxes[1] = frame;
    const int g = req.kind == SwapKind::SecondLine ? 3 : (req.poleTypeEmpty ? 1 : 2);
    if (req.kind == SwapKind::Pole) {
        if (req.keepShape) swapPoleTexts(cx, assembly, loaded);
        else swapPoleShape(cx, assembly, loaded);
    } else if (req.keepShape && req.kind == SwapKind::Line) {
        swapLineTexts(cx, assembly, loaded, g);
    } else {
        // A second line comes here even with keepShape set.
        swapLineShape(cx, assembly, loaded, req, g);
    }
    lastApplied = req.typeText;
    return true;
}
