/*
 * Exchanges placed template groups for other library templates in two phases. PlanReplacement
 * builds the new records on a private copy, either fitted in size, angle and position to the
 * placed group or, with keepShape, as the old records with new texts. ApplyReplacements then
 * splices the plans into the page as one undo step. The plans carry page indexes from before the
 * change, so they must be in ascending order, must not overlap and must be applied before the page
 * changes otherwise. ReplaceTemplate runs both phases for one group and renews its selection, and
 * ShiftedIndex converts old indexes to new ones.
 */
#include "editing/template_replace.h"

#include "common/material_list.h"
#include "common/string_helpers.h"
#include "common/vb_numeric.h"
#include "editing/edit_undo.h"
#include "editing/editing_state.h"
#include "editing/transforms.h"
#include "model/geometry.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace {

// Indexes into Points. The height and angle points of a model text carry their value in X.
constexpr int kReferencePoint = 3, kHeightPoint = 8, kAnglePoint = 9;
// A connecting line this wide or wider is a 10 kV line, a thinner one 400 V.
constexpr int kFourWireOffset = 1000;

bool isTextOfRole(const ElementRecord& r, int role) { return r.Kind == ElementKind::Text && r.Role == role; }
bool isModelText(const ElementRecord& r) {
    return isTextOfRole(r, ElementRole::MainModel) || isTextOfRole(r, ElementRole::CentredMainModel);
}
bool isConnectingLine(const ElementRecord& r) {
    return r.Kind == ElementKind::Line && r.Role == ElementRole::ConnectingLine;
}
// A missing point reads as 0, which later leads to size factor 1 or to no turn.
int pointX(const ElementRecord& r, int k) { return r.PointCount() >= k ? r.Points[std::size_t(k)].X : 0; }

WorldPoint boxCentre(const BoxRect& b) {
    // The sum is formed in double, so large coordinates cannot overflow an int.
    return {roundToLong((double(b.Left) + b.Right) / 2), roundToLong((double(b.Top) + b.Bottom) / 2)};
}
WorldPoint minus(WorldPoint a, WorldPoint b) { return {roundToLong(double(a.X) - b.X), roundToLong(double(a.Y) - b.Y)}; }
WorldPoint turned(WorldPoint v, double angle) {
    const double c = std::cos(angle), s = std::sin(angle);
    return {roundToLong(c * v.X - s * v.Y), roundToLong(s * v.X + c * v.Y)};
}

// The transforms mark the selection frame, the drag start and WorkElement as they go; a
// replacement works on its own buffer and leaves those as the user had them.
class TransformTraces {
public:
    // The values are saved here and put back by the destructor, so the object must be created
    // before the first transform and outlive the last one.
    explicit TransformTraces(EditorContext& cx)
        : cx_(cx), frame_(cx.ed.Boxes[1]), dragStart_(cx.ed.track(TrackSlot::DragStart)), work_(cx.doc.WorkElement) {}
    ~TransformTraces() {
        cx_.ed.Boxes[1] = frame_;
        cx_.ed.track(TrackSlot::DragStart) = dragStart_;
        cx_.doc.WorkElement = work_;
    }
    // A copy would restore the saved state a second time, at the end of its own life.
    TransformTraces(const TransformTraces&) = delete;
    TransformTraces& operator=(const TransformTraces&) = delete;

private:
    EditorContext& cx_;
    BoxRect frame_;
    WorldPoint dragStart_;
    ElementRecord work_;
};

// Callers set Text first. The box is computed after the measuring, so that it belongs to the new
// text.
void remeasure(EditorContext& cx, ElementRecord& text) {
    cx.services.measureText(text);
    text.Box = ComputeElementBox(text, cx.doc.SheetExtent);
}

// First record in [from, to] of the list for which test holds, or 0.
template <typename Test>
int firstIn(const ElementList& list, int from, int to, Test test) {
    // Both ends are clamped to the stored records, so callers may pass an empty or overlong range.
    // Records count from 1, which leaves 0 free for "not found".
    to = std::min(to, int(list.Items.size()) - 1);
    for (int i = std::max(from, 1); i <= to; ++i)
        if (test(list[i])) return i;
    return 0;
}

// What the placed group shows of itself.
struct PlacedGroup {
    bool hasModel = false;
    int angleCode = 0;       // x of point 9 of the model text
    int factor = 1;          // model text height over the library's, whole
    WorldPoint modelCentre;  // track point 2
    // point holds when the group has no span text, no centred model text and no connecting line.
    // Such a group is placed by its reference point and skips keepLineParts.
    bool span = false, point = true;
    int count = 0;           // m
};

int groupCount(const EditorContext& cx, int h, int n) {
    const ElementList& page = cx.doc.PageElements;
    const int last = cx.lastPageRecord();
    const int g = page[h].GroupNo;
    // The scan may run past the old template's n members by a fixed slack, as a placed group can
    // hold more records than its library original.
    const int scanEnd = std::min(last, h + n + kMemberScanSlack - 1);
    int m = 1;
    for (int i = h + 1; i <= scanEnd && page[i].GroupNo == g && page[i].Kind != ElementKind::TemplateHead; ++i) ++m;
    // A head whose next record is not its own: its LineStyle, the group's record count,
    // is the one measure left (never more records than the page holds).
    if (m == 1) m = std::max(1, int(page[h].LineStyle));
    const ElementList& sel = cx.ed.Selection;
    const bool selectedIsThisGroup = sel.Count > 0 && cx.ed.SelectedIndexes.size() > 1 && cx.ed.SelectedIndexes[1] == h &&
                                     cx.ed.SelectionPage == cx.doc.CurrentPage;
    // A selection that starts at this head on this page may know of more records than the scan
    // found, so the larger count wins.
    if (selectedIsThisGroup && sel.Count > m) m = sel.Count;
    // Keeps the count on the page: with h = 10 and last = 14 it is at most 5.
    return std::min(m, last - h + 1);
}

PlacedGroup readPlacedGroup(EditorContext& cx, int h, const LibraryTemplate& old) {
    const ElementList& page = cx.doc.PageElements;
    const int n = old.memberCount();
    const int scanEnd = std::min(cx.lastPageRecord(), h + n + kMemberScanSlack - 1);
    PlacedGroup p;
    const int libText = firstIn(old.records, 2, n + 1, isModelText);
    const double libHeight = libText ? pointX(old.records[libText], kHeightPoint) : 0;
    for (int i = h + 1; i <= scanEnd && page[i].Kind != ElementKind::TemplateHead; ++i) {
        if (!isModelText(page[i])) continue;
        p.hasModel = true;
        p.angleCode = pointX(page[i], kAnglePoint);
        // A placed height of 620 over a library height of 200 gives 3.1 and so factor 3. The
        // factor is whole, which means sizes in between are not reproduced exactly.
        const double ratio = libHeight != 0 ? pointX(page[i], kHeightPoint) / libHeight : 1;
        // A model text under half the library's height rounds to no size at all: keep size 1.
        p.factor = std::max<std::int64_t>(1, vbRound(ratio));
        p.modelCentre = boxCentre(page[i].Box);
        // The first model text decides angle, size and centre; later ones are ignored.
        break;
    }
    bool centred = false, connecting = false;
    // The group number comes from the first member, not from the head. With no record after the
    // head the loop below does not run.
    const int g = h + 1 <= scanEnd ? page[h + 1].GroupNo : 0;
    for (int i = h + 1; i <= scanEnd && page[i].Kind != ElementKind::TemplateHead && page[i].GroupNo == g; ++i) {
        p.span = p.span || isTextOfRole(page[i], ElementRole::Span);
        centred = centred || isTextOfRole(page[i], ElementRole::CentredMainModel);
        connecting = connecting || isConnectingLine(page[i]);
    }
    p.point = !(p.span || centred || connecting);
    p.count = groupCount(cx, h, n);
    return p;
}

// Offsets of the members between the two ends from the library's connecting line, times
// the size factor; and the library's model text centre (track point 1).
struct LibraryGeometry {
    std::vector<WorldPoint> offsets;
    WorldPoint modelCentre;
};

LibraryGeometry readLibraryGeometry(const ElementList& buf, int factor) {
    LibraryGeometry g;
    WorldPoint ref;
    for (int i = 2; i <= buf.Count; ++i) {
        const ElementRecord& r = buf[i];
        // Offsets are measured from the connecting line met so far, so in the library the line has
        // to stand before the members between its ends.
        if (isConnectingLine(r)) ref = boxCentre(r.Box);
        if (isModelText(r)) g.modelCentre = boxCentre(r.Box);
        if (r.Role != ElementRole::BetweenPoints || r.Kind == ElementKind::TemplateHead) continue;
        const WorldPoint c = boxCentre(r.Box);
        // The offset points from the member to the line, and keepLineParts subtracts it again.
        // Line at 1000, member at 1300 and factor 2 give -600, which puts the member 600 beyond
        // the placed line's centre.
        g.offsets.push_back({roundToLong((double(ref.X) - c.X) * factor), roundToLong((double(ref.Y) - c.Y) * factor)});
        // A block between the points moves whole; its own records are not members here.
        if (r.Kind == ElementKind::BlockHead && r.LineStyle > 1) i += r.LineStyle - 1;
    }
    return g;
}

void shiftRange(ElementList& list, int first, int last, WorldPoint d) {
    for (int i = first; i <= std::min(last, list.Count); ++i) ShiftElement(list[i], d);
}

// Step 12 of the full replacement: what a line template keeps of its placed self.
void keepLineParts(EditorContext& cx, int h, const PlacedGroup& placed, const LibraryGeometry& lib, double theta,
                   ElementList& buf) {
    const ElementList& page = cx.doc.PageElements;
    const int groupEnd = h + placed.count - 1;
    const auto placedFirst = [&](auto test) { return firstIn(page, h + 1, groupEnd, test); };
    const auto bufFirst = [&](auto test) { return firstIn(buf, 2, buf.Count, test); };
    const auto isCentred = [](const ElementRecord& r) { return isTextOfRole(r, ElementRole::CentredMainModel); };
    // The placed text keeps its own size, angle and position and takes just the new wording.
    if (const int p = placedFirst(isCentred), b = bufFirst(isCentred); p && b) {
        ElementRecord t = page[p];
        t.Text = buf[b].Text;
        remeasure(cx, t);
        // Measuring new wording can move the centre of the box; this shift brings it back to where
        // the placed text had it.
        ShiftElement(t, minus(boxCentre(page[p].Box), boxCentre(t.Box)));
        buf[b] = t;
    }
    const auto isSpan = [](const ElementRecord& r) { return isTextOfRole(r, ElementRole::Span); };
    if (const int p = placedFirst(isSpan), b = bufFirst(isSpan); placed.span && p && b) {
        // The span text is taken over whole, wording included, since it belongs to the placed line
        // and not to the template.
        buf[b] = page[p];
        remeasure(cx, buf[b]);
    }
    const int pl = placedFirst(isConnectingLine), bl = bufFirst(isConnectingLine);
    if (!pl || !bl) return;   // no connecting line placed: the members stay where the move put them
    const WorldPoint base = boxCentre(page[pl].Box);
    ElementRecord line = page[pl];
    // The placed line keeps its ends and width; only its LineStyle comes from the new template.
    line.LineStyle = buf[bl].LineStyle;
    line.Box = ComputeElementBox(line, cx.doc.SheetExtent);
    buf[bl] = line;
    std::size_t k = 0;
    for (int i = 2; i <= buf.Count && k < lib.offsets.size(); ++i) {
        ElementRecord& r = buf[i];
        // This must be the same filter, in the same order, as in readLibraryGeometry, because
        // offsets are matched to members by position alone through k.
        if (r.Role != ElementRole::BetweenPoints || r.Kind == ElementKind::TemplateHead) continue;
        // Renewed first, because the distance to move is measured from the centre of this box.
        r.Box = ComputeElementBox(r, cx.doc.SheetExtent);
        // The offsets were taken before the template was turned, so they are turned here by the
        // angle that fitToPlaced used.
        const WorldPoint target = minus(base, turned(lib.offsets[k++], theta));
        const WorldPoint d = minus(target, boxCentre(r.Box));
        if (r.Kind == ElementKind::BlockHead && r.LineStyle > 1) {
            const int blockEnd = i + r.LineStyle - 1;
            shiftRange(buf, i, blockEnd, d);
            // Steps over the block's own records, which have no offsets. A block head at 5 with
            // LineStyle 3 shifts 5 to 7, and the loop goes on at 8.
            i = blockEnd;
        } else {
            ShiftElement(r, d);
        }
    }
}

// Steps 9 to 11: the new template scaled, turned and moved onto the placed one.
double fitToPlaced(EditorContext& cx, const ElementRecord& head, const PlacedGroup& placed, ElementList& buf,
                   const LibraryGeometry& lib) {
    TransformTraces keep(cx);
    // Fixed point for both scaling and turning. If record 1 has no reference point, the origin
    // serves instead.
    WorldPoint centre = buf[1].PointCount() >= kReferencePoint ? buf[1].Points[kReferencePoint] : WorldPoint{};
    WorldPoint trackPoint1 = lib.modelCentre;
    if (placed.factor != 1) {
        double f = placed.factor;
        // The call gets its own copy, so centre keeps its value for the steps below.
        WorldPoint c = centre;
        ScaleElements(cx, nullptr, buf, 1, buf.Count, {}, f, c, ScaleMode::Uniform);
        // trackPoint1 is not part of buf, so it has to be scaled here, and turned below, in step
        // with the records.
        trackPoint1 = {roundToLong(centre.X + f * (double(trackPoint1.X) - centre.X)),
                       roundToLong(centre.Y + f * (double(trackPoint1.Y) - centre.Y))};
    }
    // The angle code counts tenths of a degree and turns the opposite way: 900 gives -pi / 2.
    const double theta = -placed.angleCode * kPi / 1800;
    if (placed.angleCode != 0) {
        WorldPoint c = centre;
        RotateElements(cx, nullptr, buf, 1, buf.Count, {}, theta, c);
        // A record with a single point lets RotatePoints turn trackPoint1 by the same rule as the
        // elements.
        ElementRecord probe;
        probe.Points = {trackPoint1};
        RotatePoints(probe, centre, 0, 0, theta);
        trackPoint1 = probe.Points[0];
    }
    const int newHead = firstIn(buf, 2, buf.Count, [](const ElementRecord& r) { return r.Kind == ElementKind::TemplateHead; });
    // Line templates are aligned by the centres of their model texts. Point templates, and groups
    // without a model text, are aligned by the reference points of the heads.
    const bool byReference = placed.point || !placed.hasModel;
    const WorldPoint from = byReference ? (newHead && buf[newHead].PointCount() >= kReferencePoint
                                               ? buf[newHead].Points[kReferencePoint]
                                               : centre)
                                        : trackPoint1;
    const WorldPoint to = byReference ? (head.PointCount() >= kReferencePoint ? head.Points[kReferencePoint] : WorldPoint{})
                                      : placed.modelCentre;
    MoveElements(cx, nullptr, buf, 1, buf.Count, {}, from, to);
    return theta;
}

QString rewrittenList(const QString& text, const QString& newName, const QString& soil, const QString& elevation) {
    // The seventh field holds everything after the sixth comma, so further material entries pass
    // through unsplit.
    const QStringList f = splitFieldsAtMost(text, 7);
    QStringList out{FullWidthToSlash(newName), soil};
    if (f.size() >= 6) {
        out << f[2] << f[3] << f[4] << elevation;
        if (f.size() >= 7) out << f[6];
    } else {
        // A list with fewer than six fields gets two blank fields and the quantity 1, so that
        // elevation still lands in field 5.
        out << QString() << QString() << QStringLiteral("1") << elevation;
    }
    return out.join(u',');
}

ReplaceOutcome planFull(EditorContext& cx, TemplateLookup& library, const ReplaceRequest& rq, TemplateReplacement& plan) {
    const ElementList& page = cx.doc.PageElements;
    const ElementRecord& head = page[rq.head];
    const bool lgj = rq.newName.startsWith(QStringLiteral("LGJ-"));
    bool fourWires = false;
    if (lgj) {
        // For these names the wire count is read from the page: one connecting line thinner than
        // kTenKvWidth before the next template head means four wires. Other names ask the material
        // library.
        for (int i = rq.head + 1; i <= cx.lastPageRecord() && page[i].Kind != ElementKind::TemplateHead && !fourWires; ++i)
            fourWires = page[i].Role == ElementRole::ConnectingLine && page[i].LineWidth < kTenKvWidth;
    } else {
        fourWires = cx.library.is400VMaterial(FullWidthToSlash(rq.newName));
    }
    const QString placedList = lgj ? WithWireCount(head.Text, fourWires) : head.Text;
    const int sub = head.SubGroupNo;
    const int s = fourWires ? (sub >= kFourWireOffset ? sub : sub + kFourWireOffset)
                            : (sub < kFourWireOffset ? sub : sub - kFourWireOffset);
    const QStringList fields = splitFieldsAtMost(placedList, 6);
    const QString soil = fields.value(1), elevation = fields.value(5).section(u',', 0, 0);

    const LibraryTemplate* old = library.find(rq.oldName);
    if (!old) return ReplaceOutcome::NoOldTemplate;
    // Everything needed from the old template is read before the second lookup, so old is not used
    // after it.
    const PlacedGroup placed = readPlacedGroup(cx, rq.head, *old);
    const LibraryTemplate* fresh = library.find(rq.newName);
    if (!fresh) return ReplaceOutcome::NoNewTemplate;

    // A copy: fitting changes the records, and the library's own must stay as they are.
    ElementList buf = fresh->records;
    // Has to precede fitToPlaced, as the offsets and the model centre are expected in unscaled,
    // unturned library coordinates.
    const LibraryGeometry lib = readLibraryGeometry(buf, placed.factor);
    const double theta = fitToPlaced(cx, head, placed, buf, lib);
    if (!placed.point) keepLineParts(cx, rq.head, placed, lib, theta, buf);
    const auto isNumber = [](const ElementRecord& r) { return isTextOfRole(r, ElementRole::Number); };
    if (const int p = firstIn(page, rq.head + 1, rq.head + placed.count - 1, isNumber), b = firstIn(buf, 2, buf.Count, isNumber);
        p && b) {
        // The placed number text survives unchanged, at its old place and size.
        buf[b] = page[p];
        remeasure(cx, buf[b]);
    }
    if (const int b = firstIn(buf, 2, buf.Count, [](const ElementRecord& r) { return r.Kind == ElementKind::TemplateHead; }))
        buf[b].FillStyle = head.FillStyle;

    plan = TemplateReplacement{};
    plan.head = rq.head;
    plan.oldCount = placed.count;
    // Record 1 supplied the fixed point for the fitting and is not placed, so the group starts
    // with record 2.
    for (int i = 2; i <= buf.Count; ++i) {
        // A group placed without a span text does not gain one from the new template.
        if (!placed.span && isTextOfRole(buf[i], ElementRole::Span)) continue;
        ElementRecord r = buf[i];
        r.GroupNo = head.GroupNo;
        r.SubGroupNo = std::int16_t(s);
        plan.records.push_back(std::move(r));
    }
    if (plan.records.empty()) return ReplaceOutcome::NoNewTemplate;
    // The first record kept is treated as the head: it gets the rewritten list, and its LineStyle
    // becomes the record count, itself included.
    ElementRecord& newHead = plan.records.front();
    if (lgj) newHead.Text = WithWireCount(newHead.Text, fourWires);
    newHead.Text = rewrittenList(newHead.Text, rq.newName, soil, elevation);
    newHead.LineStyle = std::int16_t(plan.records.size());
    plan.fitted = std::move(buf);
    return ReplaceOutcome::Replaced;
}

// Keep shape: the head's list takes the new name, code and entries, keeping the soil,
// field 2, the main quantity and the elevation; the model text takes the new model.
ReplaceOutcome planTextsOnly(EditorContext& cx, TemplateLookup& library, const ReplaceRequest& rq, TemplateReplacement& plan) {
    const ElementList& page = cx.doc.PageElements;
    const int h = rq.head;
    // LineStyle counts the head too: a head at 20 with LineStyle 5 ends at 24. A count below 1 is
    // taken as the head alone, and the page end is the upper limit.
    const int end = std::min(cx.lastPageRecord(), h + std::max(1, int(page[h].LineStyle)) - 1);
    const LibraryTemplate* fresh = library.find(rq.newName);
    if (!fresh) return ReplaceOutcome::NoNewTemplate;
    plan = TemplateReplacement{};
    plan.head = h;
    plan.oldCount = end - h + 1;
    // The plan starts as a copy of the placed records, so the group keeps its length and the
    // records behind it keep their indexes.
    plan.records.assign(page.Items.begin() + h, page.Items.begin() + end + 1);
    const int model = firstIn(page, h + 1, end, isModelText);
    const QStringList old = splitFieldsAtMost(page[h].Text, 6);
    for (int i = 1; i <= fresh->records.Count; ++i) {
        const ElementRecord& r = fresh->records[i];
        if (r.Kind == ElementKind::TemplateHead) {
            const QStringList nu = splitFieldsAtMost(r.Text, 6);
            QString tail = nu.value(5);
            const qsizetype comma = tail.indexOf(u',');
            // The old elevation goes in front of the new entries: old "e1,x" and new "e2,p,q" give
            // "e1,p,q".
            tail = old.value(5).section(u',', 0, 0) + (comma >= 0 ? tail.mid(comma) : QString());
            plan.records.front().Text =
                QStringList{nu.value(0), old.value(1), old.value(2), nu.value(3), old.value(4), tail}.join(u',');
        } else if (isModelText(r) && model) {
            // model is a page index, while the plan's records start with the head at 0.
            ElementRecord& t = plan.records[std::size_t(model - h)];
            t.Text = r.Text;
            remeasure(cx, t);
        }
    }
    plan.fitted = fresh->records;
    return ReplaceOutcome::Replaced;
}

}  // namespace

QString PlacedTemplateName(const QString& headText) {
    // A text without a comma has no name field and gives an empty name.
    const qsizetype comma = headText.indexOf(u',');
    return comma < 0 ? QString() : headText.left(comma);
}

bool SameTemplateName(const QString& a, const QString& b) {
    // Both sides are brought to one kind of slash, so names differing only in slash width or outer
    // blanks count as equal.
    return SlashToFullWidth(a.trimmed()) == SlashToFullWidth(b.trimmed());
}

QString WithWireCount(const QString& materialList, bool fourWires) {
    QStringList f = splitFieldsAtMost(materialList, 6);
    // The quantity sits in field 4; a list too short to have one is returned as it came.
    if (f.size() < 5) return materialList;
    // The look-behind keeps longer numbers whole: "3*L" is changed, "13*L" and "1.3*L" are not.
    static const QRegularExpression three(QStringLiteral("(?<![0-9.])3\\*L"));
    static const QRegularExpression four(QStringLiteral("(?<![0-9.])4\\*L"));
    f[4].replace(fourWires ? three : four, fourWires ? QStringLiteral("4*L") : QStringLiteral("3*L"));
    return f.join(u',');
}

ReplaceOutcome PlanReplacement(EditorContext& cx, TemplateLookup& library, const ReplaceRequest& rq, TemplateReplacement& plan) {
    // Tested before the page is looked at, so equal names give SameName even for an index that is
    // not a template.
    if (SameTemplateName(rq.oldName, rq.newName)) return ReplaceOutcome::SameName;
    if (rq.head < 1 || rq.head > cx.lastPageRecord() || cx.doc.PageElements[rq.head].Kind != ElementKind::TemplateHead)
        return ReplaceOutcome::NotATemplate;
    return rq.keepShape ? planTextsOnly(cx, library, rq, plan) : planFull(cx, library, rq, plan);
}

void ApplyReplacements(EditorContext& cx, std::vector<TemplateReplacement>& plans) {
    if (plans.empty()) return;
    // One undo step for the whole change: every record from the first replaced group on
    // moves or changes. Opened inside a caller's step, it joins that one.
    EditStep step(cx);
    // The first plan must have the lowest head, as just the records from there on are kept for the
    // undo and rebuilt.
    KeptTail tail = step.keepRest(plans.front().head);
    const int count = cx.lastPageRecord();
    int grown = 0;
    for (const TemplateReplacement& p : plans) grown += p.delta();
    std::vector<ElementRecord> items;
    items.reserve(std::size_t(std::max(count + grown - tail.first() + 1, 0)));
    int next = tail.first();
    for (TemplateReplacement& p : plans) {
        // Records between two groups are moved across unchanged, then the old group is skipped by
        // oldCount. A head lower than the previous one would break this single forward walk.
        for (; next < p.head && next <= count; ++next) items.push_back(std::move(tail[next]));
        // Copied, so the plans still hold their records when the caller reads them afterwards.
        for (ElementRecord& r : p.records) items.push_back(r);
        next = p.head + p.oldCount;
    }
    for (; next <= count; ++next) items.push_back(std::move(tail[next]));
    tail.replaceFrom(std::move(items));
    int shift = 0;
    for (const TemplateReplacement& p : plans) {
        // Earlier plans have moved this head: if the first group grows from 4 to 6 records, a
        // second head planned at 20 is found at 22.
        const int h = p.head + shift;
        // The box spans the members, so it can be computed only after the new records are on the
        // page.
        const BoxRect box = CompositeMembersBox(cx.doc.PageElements, h, cx.doc.SheetExtent);
        if (tail.holds(h)) tail[h].Box = box;
        shift += p.delta();
    }
    step.commit();
}

ReplaceOutcome ReplaceTemplate(EditorContext& cx, TemplateLookup& library, const ReplaceRequest& request) {
    std::vector<TemplateReplacement> plans(1);
    const ReplaceOutcome outcome = PlanReplacement(cx, library, request, plans[0]);
    if (outcome != ReplaceOutcome::Replaced) return outcome;
    EditingState& ed = cx.ed;
    // Noted before the page changes, while the selected indexes still refer to the old group.
    const bool selected = ed.SelectedIndexes.size() > 1 && ed.SelectedIndexes[1] == request.head &&
                          ed.SelectionPage == cx.doc.CurrentPage;
    ApplyReplacements(cx, plans);
    if (selected) {
        // The selection held the old group: it holds the new one now, record for record, so
        // that nothing is written back through indexes of records that moved.
        ClearSelection(ed);
        const int h = request.head;
        for (int i = h; i < h + int(plans[0].records.size()); ++i) {
            // Read back from the page, not from the plan, because the head's box was set after the
            // splice.
            ed.Selection.append(cx.doc.PageElements[i]);
            ed.SelectedIndexes.push_back(i);
        }
    }
    return outcome;
}

// Expects the plans in ascending order. With a group at 10 going from 4 to 6 records, 9 stays 9,
// 12 lies inside the group and gives its head 10, and 14 becomes 16.
int ShiftedIndex(int index, const std::vector<TemplateReplacement>& applied) {
    int shift = 0;
    for (const TemplateReplacement& p : applied) {
        if (index < p.head) break;
        if (index < p.head + p.oldCount) return p.head + shift;
        shift += p.delta();
    }
    return index + shift;
}
