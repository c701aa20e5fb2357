/*
 * Finds the pole under a press and places a guy wire template on it. The press fills a GuyWirePole
 * with the pole's key, groups and scale, which reach the placing step through the request. Placing
 * straightens the drag, chooses the template file, works out the material texts if only the
 * generic template exists, fits the template to the pole circle's rim and then appends its records
 * as one group. Each check that can refuse comes before the first append, so a refusal leaves the
 * page's records as they were.
 */
#include "tools/guy_wire.h"

#include "common/app_paths.h"
#include "common/main_material_list.h"
#include "common/string_helpers.h"
#include "common/template_file.h"
#include "common/vb_numeric.h"
#include "editing/editing_state.h"
#include "library/program_library.h"
#include "editing/picking.h"
#include "editing/selection.h"
#include "editing/transforms.h"
#include "model/geometry.h"

#include <QDir>

#include <cmath>

namespace {

const QString kGuyTable = QStringLiteral("图标\\拉线.txt");
const QString kStrandTable = QStringLiteral("图标\\钢绞线.txt");
// In radians: the angle on the rim between the drag direction and each leg of a V-type guy.
constexpr double kThirtyDegrees = 0.5235987755833333;
constexpr int kMinDrag = 50;

struct QuotaRow {
    QString type, upTo70, above70;
};
const QuotaRow kQuota[] = {
    {QStringLiteral("普通拉线"), QStringLiteral("PX4-53,,根,普通拉线 截面70mm2以内,D1,0"),
     QStringLiteral("PX4-54,,根,普通拉线 截面120mm2以内,D1,0")},
    {QStringLiteral("V型拉线"), QStringLiteral("PX4-53,,根,V型拉线 截面70mm2以内,D1,0"),
     QStringLiteral("PX4-54,,根,V型拉线 截面120mm2以内,D1,0")},
    {QStringLiteral("弓型拉线"), QStringLiteral("PX4-56,,根,弓型拉线 截面70mm2以内,D1,0"),
     QStringLiteral("PX4-57,,根,弓型拉线 截面120mm2以内,D1,0")},
    {QStringLiteral("水平拉线"), QStringLiteral("PX4-56,,根,水平拉线 截面70mm2以内,D1,0"),
     QStringLiteral("PX4-57,,根,水平拉线 截面120mm2以内,D1,0")},
};

QString guyFolder(const QString& appDir) {
    return QDir(appDir).filePath(LibraryRoot::Elements) + u'/' + ElementFolder::GuyWires + u'/';
}

bool templateExists(const QString& appDir, const QString& name) {
    return IsUsableTemplateName(name) && FileExists(guyFolder(appDir) + name + kTemplateExtension);
}

// The legs of a V-type guy: the first record from 3 on with four points, else record 4.
int vLegs(const ElementList& t) {
    for (int i = 3; i <= t.Count; ++i)
        if (t[i].PointCount() == 3) return i;
    return t.Count >= 4 ? 4 : 0;
}

// The drag after straightening, with the pole circle's centre and radius; attach is the rim point
// in the direction of the drag.
struct Geometry {
    WorldPoint start, end, attach, centre;
    double angle = 0, radius = 0;
};

std::optional<Geometry> dragGeometry(const GuyWireRequest& req) {
    Geometry g;
    g.start = req.press;
    g.end = req.release;
    const double dx = std::abs(double(g.end.X) - g.start.X), dy = std::abs(double(g.end.Y) - g.start.Y);
    // A nearly vertical or horizontal drag is straightened: 10 across and 100 up counts as
    // vertical, since 10 < 13. The second test reads the corrected end, so a drag made vertical is
    // not flattened as well.
    if (dx < 0.13 * dy) g.end.X = g.start.X;
    if (std::abs(double(g.end.Y) - g.start.Y) < 0.13 * std::abs(double(g.end.X) - g.start.X)) g.end.Y = g.start.Y;
    // Too short means under kMinDrag in both directions: 49 by 49 fails, 60 by 5 passes. A press
    // at the origin counts as no press.
    if ((std::abs(double(g.end.X) - g.start.X) < kMinDrag && std::abs(double(g.end.Y) - g.start.Y) < kMinDrag) ||
        g.start == WorldPoint{})
        return std::nullopt;
    g.angle = DirectionAngle(g.start, g.end);
    const ElementRecord& c = req.poleCircle;
    // Half the box width, rounded and held to the 16-bit range before the cast, which could not
    // represent a larger value.
    g.radius = double(std::int16_t(std::clamp<std::int64_t>(vbRound((double(c.Box.Right) - c.Box.Left) / 2), -32768, 32767)));
    g.centre = c.PointCount() >= 0 ? c.Points[0] : WorldPoint{};
    g.attach = polarPoint(g.centre, g.radius, g.angle);
    return g;
}

// Scales, turns and moves the template onto the pole (records 1..Count, the file head
// included: its point 3 is the insertion point).
void fitTemplate(EditorContext& cx, ElementList& t, const Geometry& g, double scale, bool vType) {
    WorldPoint insertion = t[1].PointCount() >= 3 ? t[1].Points[3] : WorldPoint{};
    WorldPoint attach = g.attach;
    // A V-type guy hangs by the middle of its two leg ends. The rim points 30 degrees either side
    // of the drag have their midpoint at radius * cos 30 from the centre, so 86.6 for a radius of
    // 100.
    if (vType) {
        if (const int legs = vLegs(t); legs > 0 && t[legs].PointCount() >= 3) {
            const ElementRecord& l = t[legs];
            insertion = {l.Points[1].X, roundToLong((double(l.Points[1].Y) + l.Points[3].Y) / 2)};
            attach = polarPoint(g.centre, g.radius * std::cos(kThirtyDegrees), g.angle);
        }
    }
    const BoxRect frame = cx.ed.Boxes[1];
    // A scale of 0, as when no pole scale was found, leaves the template at its own size.
    if (scale != 1 && scale > 0) {
        WorldPoint c = insertion;
        ScaleElements(cx, nullptr, t, 1, t.Count, {}, scale, c, ScaleMode::Uniform);
    }
    WorldPoint c = insertion;
    RotateElements(cx, nullptr, t, 1, t.Count, {}, g.angle, c);
    // Scaling and turning are both about the insertion point, so it has not moved and this one
    // shift brings it onto the attachment point.
    const WorldPoint d{roundToLong(double(attach.X) - insertion.X), roundToLong(double(attach.Y) - insertion.Y)};
    for (int i = 1; i <= t.Count; ++i) ShiftElement(t[i], d);
    // Boxes[1] is shared editing state; the caller gets it back as it was before the transforms.
    cx.ed.Boxes[1] = frame;
    if (!vType) return;
    // The leg ends are then set on the rim itself, because scaling alone need not give them the
    // pole's radius. The box must be recomputed after the points change.
    if (const int legs = vLegs(t); legs > 0 && t[legs].PointCount() >= 3) {
        ElementRecord& l = t[legs];
        l.Points[0] = l.Points[1] = polarPoint(g.centre, g.radius, g.angle + kThirtyDegrees);
        l.Points[3] = polarPoint(g.centre, g.radius, g.angle - kThirtyDegrees);
        l.Box = ComputeElementBox(l, cx.doc.SheetExtent);
    }
}

// The number after the first "-" of a name (the whole name without one), 0 when none.
int guyWireNumber(const QString& name) {
    // "X-12," gives 12, as Val stops reading at the comma.
    const int dash = name.indexOf(QLatin1Char('-'));
    const QString tail = dash < 0 ? name : name.mid(dash + 1);
    return int(vbRound(Val(tail)));
}

}  // namespace

bool UsesSecondStrand(const QString& type) {
    // Tested by exclusion, so a text that is no guy wire type at all also gives true.
    return type != QStringLiteral("普通拉线") && type != QStringLiteral("弓型拉线") && type != QStringLiteral("水平拉线");
}

QString ShortStrandSpec(const QString& strand) {
    const qsizetype at = strand.indexOf(QStringLiteral("GJ-"));
    QString s = at < 0 ? strand : strand.mid(at);
    // The full-width bracket goes first, so a text ending in both, ")）", loses both.
    if (s.endsWith(u'）')) s.chop(1);
    if (s.endsWith(u')')) s.chop(1);
    return s;
}

QString GuyWireQuotaItem(const QString& type, const QString& shortSpec) {
    // "GJ-50" reads as 50 and takes the first item, "GJ-95" the second.
    const double section = shortSpec.startsWith(QStringLiteral("GJ-")) ? Val(shortSpec.mid(3)) : 0;
    for (const QuotaRow& row : kQuota)
        if (row.type == type) return section > 0 && section <= 70 ? row.upTo70 : row.above70;
    return {};
}

std::optional<GuyWireTables> ReadGuyWireTables(const QString& appDir, QString& message) {
    GuyWireTables t;
    // The first table that cannot be read ends the loop, so the message names just that one.
    for (const auto& [name, rows] : {std::pair{kGuyTable, &t.guyRows}, std::pair{kStrandTable, &t.strandRows}}) {
        const QString path = resolveShippedPath(appDir, name);
        const std::optional<QStringList> lines = readGbkLines(path);
        if (!lines) {
            message = QStringLiteral("没有找到拉线数据文件“%1”!").arg(name);
            return std::nullopt;
        }
        *rows = *lines;
    }
    return t;
}

std::optional<QStringList> TableRow(const QStringList& rows, const QString& key) {
    for (const QString& line : rows) {
        const QStringList f = line.split(u',');
        // The whole field must match, so key 1 does not find row 10; of duplicate rows the first
        // wins.
        if (f.value(0).trimmed() == key) return f;
    }
    return std::nullopt;
}

std::optional<GuyWireMaterials> GenericGuyWireMaterials(const QString& headList, const QString& type, int poleKey,
                                                        const QString& strand, const QString& strandCode,
                                                        const GuyWireTables& tables, QString& message) {
    // The order of kGuyWireTypes fixes the column of the guy table: index 0 reads field 1, index 3
    // field 4. A type beyond these, or an unknown one, keeps the template's list and gets no quota
    // item.
    const int column = int(kGuyWireTypes.indexOf(type)) + 1;
    if (column < 1 || column > 4) return GuyWireMaterials{headList, {}};
    const std::optional<QStringList> guy = TableRow(tables.guyRows, QString::number(poleKey));
    if (!guy) {
        message = QStringLiteral("“%1”中没有杆型编号 %2 的拉线长度，请补上这一行!").arg(kGuyTable).arg(poleKey);
        return std::nullopt;
    }
    const QString spec = ShortStrandSpec(strand);
    const std::optional<QStringList> factor = TableRow(tables.strandRows, spec);
    if (!factor || factor->size() < 2) {
        message = QStringLiteral("“%1”中没有钢绞线“%2”的系数，请补上这一行!").arg(kStrandTable, spec);
        return std::nullopt;
    }
    QStringList f = headList.split(u',');
    // Fields 3 and 4 are overwritten below, and a shorter list would not have the full layout.
    if (f.size() < 6) {
        message = QStringLiteral("拉线模板“%1”的材料表不完整，不能放置!").arg(f.value(0));
        return std::nullopt;
    }
    f[3] = strandCode;
    // The product is written out, not calculated: length 9.5 and factor 0.4 give "9.5*0.4".
    f[4] = numberText(Val(guy->value(column))) + u'*' + factor->value(1).trimmed();
    return GuyWireMaterials{f.join(u','), GuyWireQuotaItem(type, spec)};
}

QString GuyWireTemplateName(const QString& appDir, const GuyWireRequest& req) {
    // Slashes become full-width because the name is used as a file name. The search runs from the
    // most specific name to the least: type with both strands, type with the first strand, then
    // the bare type.
    const QString base = SlashToFullWidth(req.type + req.strand);
    QString name = base;
    if (req.strand2Enabled) {
        const QString two = base + u'+' + SlashToFullWidth(req.strand2.trimmed());
        if (templateExists(appDir, two)) name = two;
    }
    if (!templateExists(appDir, name)) name = req.type;
    // This type shares the other's template. The name then differs from req.type, so PlaceGuyWire
    // leaves the template's own texts in place.
    if (name == QStringLiteral("水平拉线Ⅱ")) name = QStringLiteral("水平拉线");
    return name;
}

GuyWireOutcome PlaceGuyWire(EditorContext& cx, const GuyWireRequest& req, const GuyWireServices& sv) {
    const std::optional<Geometry> g = dragGeometry(req);
    if (!g) return GuyWireOutcome::TooShort;
    const QString name = GuyWireTemplateName(sv.appDir, req);
    ElementList t;
    BoxRect frame;
    if (!IsUsableTemplateName(name) ||
        cx.library.readTemplateFile(guyFolder(sv.appDir) + name + kTemplateExtension, t, frame) < 2) {
        cx.prompts.showMessage(QStringLiteral("没有拉线模板“%1”!").arg(name), QStringLiteral("拉线"));
        return GuyWireOutcome::Refused;
    }
    std::optional<GuyWireMaterials> materials;
    // The bare type name means that no template for the strand was found, so its material must be
    // worked out. The strand code is asked for only once the tables are read, and a message
    // already set is kept.
    if (name == req.type) {
        QString message;
        const std::optional<GuyWireTables> tables = ReadGuyWireTables(sv.appDir, message);
        std::optional<QString> code;
        if (tables) code = sv.strandCode(req.strand, message);
        if (tables && !code && message.isEmpty()) message = QStringLiteral("钢绞线：") + req.strand + QStringLiteral("--不存在！");
        if (code) materials = GenericGuyWireMaterials(t[2].Text, req.type, req.poleKey, req.strand, *code, *tables, message);
        if (!materials) {
            cx.prompts.showMessage(message, QStringLiteral("拉线"));
            return GuyWireOutcome::Refused;
        }
    }
    fitTemplate(cx, t, *g, req.poleScale, req.type == QStringLiteral("V型拉线"));
    if (materials) {
        // Record 2 is the main head: it takes the material list and, in FillStyle, the pole's
        // group number. Heads from record 3 on take the quota item.
        t[2].Text = materials->headList;
        t[2].FillStyle = std::int16_t(req.poleGroup);
        t[2].SubGroupNo = std::int16_t(req.poleSubGroup);
        for (int i = 3; i <= t.Count; ++i)
            if (t[i].Kind == ElementKind::TemplateHead) t[i].Text = materials->quotaList;
    }
    // Taken before the loop, as the page count grows with each append and the records must share
    // one number.
    const int group = cx.pageCount();
    AppendedRecords appended(cx.doc, MarkAppends(cx.doc));
    // Record 1 is the file head, needed for fitting but not put on the page.
    for (int i = 2; i <= t.Count; ++i) {
        cx.doc.WorkElement = t[i];
        const int at = AddElementToPage(cx.doc);
        ElementRecord& r = appended[at];
        r.ObjectCode = t[i].ObjectCode;
        r.Box = t[i].Box;
        r.GroupNo = group;
        r.SubGroupNo = std::int16_t(req.poleSubGroup);
    }
    cx.doc.NextGroupNo = group;
    return GuyWireOutcome::Placed;
}

void PickGuyWirePole(EditorContext& cx, GuyWirePole& pole) {
    EditingState& ed = cx.ed;
    PickAtCursor(cx, CursorPickMode::Ordinary);
    // Cleared first, so that each early return below reads as no pole.
    pole.key = 0;
    // Press and end start at the same point, giving a drag of no length.
    ed.track(GuyWireSlot::Press) = ed.track(TrackSlot::End) = ed.track(TrackSlot::Cursor);
    if (ed.Selection.Count == 0) return;
    const ElementRecord first = ed.Selection[1];
    if (first.Kind != ElementKind::Circle && first.Kind != ElementKind::TemplateHead) return;
    const ElementList& page = cx.doc.PageElements;
    // Bounded by the stored items as well as the page count, so the scans stay inside the list.
    const int n = std::min(cx.pageCount(), int(page.Items.size()) - 1);
    pole.group = first.GroupNo;
    pole.subGroup = first.SubGroupNo;
    int h = 0;
    bool found = false;
    if (first.Kind == ElementKind::Circle) {
        // From a circle the head is searched backwards within the group. From a head the circle is
        // searched forwards, up to the next head, and replaces it in Selection[1], which then
        // holds the circle in both cases.
        for (int k = ed.SelectedIndexes[1]; k >= 1 && page[k].GroupNo == first.GroupNo; --k)
            if (page[k].Kind == ElementKind::TemplateHead) {
                h = k;
                found = true;
                break;
            }
    } else {
        h = ed.SelectedIndexes[1];
        for (int k = h + 1; k <= n && page[k].GroupNo == first.GroupNo && page[k].Kind != ElementKind::TemplateHead; ++k)
            if (page[k].Kind == ElementKind::Circle) {
                ed.Selection[1] = page[k];
                found = true;
                break;
            }
    }
    QString name = QStringLiteral("0");
    if (found && h > 0) {
        pole.key = -1;
        const QString& t = page[h].Text;
        const int comma = t.indexOf(QLatin1Char(','));
        // The comma stays on the name here and is cut off again before the template is loaded:
        // "X-12,..." becomes "X-12,", then "X-12".
        name = comma < 0 ? t : t.left(comma + 1);
    }
    pole.key = guyWireNumber(name);
    // A head name without a number falls back to the text of the record after it.
    if (pole.key == 0 && h > 0 && h + 1 <= n) pole.key = guyWireNumber(page[h + 1].Text);
    if (pole.key <= 0 || h <= 0) return;
    const QString templateName = name.left(std::max<int>(name.size() - 1, 0));
    LoadNamedTemplate(cx.library, cx.prompts, templateName, 0, pole.libraryTemplate);
    const ElementList& tb = pole.libraryTemplate;
    // LineStyle of record 1 sets how far the search goes: records 2 to LineStyle, at most Count.
    const int m = tb.Count >= 1 ? tb[1].LineStyle - 1 : 0;
    for (int j = 2; j <= std::min(m + 1, tb.Count); ++j)
        if (tb[j].Kind == ElementKind::Text && (tb[j].Role == 4 || tb[j].Role == 5) && tb[j].PointCount() >= 8) {
            // For now this holds the library's measure; the page's measure is divided by it below.
            pole.scale = tb[j].Points[8].X;
            break;
        }
    constexpr int kMemberScanSlack = 3;
    for (int j = 2; j <= kMemberScanSlack + m; ++j) {
        // The search covers h + 1 to h + m + 2 and ends early at the page's end or the next head.
        const int k = h + j - 1;
        if (k > n) break;
        const ElementRecord& r = page[k];
        if (r.Kind == ElementKind::Text && r.Role == 4 && r.PointCount() >= 8) {
            // A page value of 300 against 200 in the library gives 1.5. The test avoids a division
            // by zero.
            if (pole.scale != 0) pole.scale = r.Points[8].X / pole.scale;
            break;
        }
        if (r.Kind == ElementKind::TemplateHead) break;
    }
}
