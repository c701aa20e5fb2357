#include "quantities/crossing_marks.h"

#include "common/material_list.h"
#include "common/string_helpers.h"
#include "common/vb_numeric.h"
#include "model/geometry.h"

#include <QSet>

namespace {

bool isConductorLabel(const ElementRecord& r) {
    return r.Kind == ElementKind::Text && r.Role == ElementRole::CentredMainModel;
}

bool segmentsCross(WorldPoint a, WorldPoint b, WorldPoint c, WorldPoint d) {
    return FindSegmentCrossing(a.X, a.Y, b.X, b.Y, c.X, c.Y, d.X, d.Y).has_value();
}

// A conductor crosses a crossing template when one of its segments crosses a diagonal of the
// template's box: a line running up to the right is found as surely as one running down.
bool lineCrossesBox(const ElementRecord& line, const BoxRect& box) {
    const WorldPoint tl{box.Left, box.Top}, br{box.Right, box.Bottom};
    const WorldPoint bl{box.Left, box.Bottom}, tr{box.Right, box.Top};
    for (int p = 1; p < line.PointCount(); ++p) {
        const WorldPoint a = line.Points[std::size_t(p)], b = line.Points[std::size_t(p) + 1];
        if (segmentsCross(a, b, tl, br) || segmentsCross(a, b, bl, tr)) return true;
    }
    return false;
}

// The number label of group g: the pole a span of a branch starts from. Empty when none.
QString groupNumber(const ElementList& l, int n, int g) {
    for (int e = 1; e <= n; ++e)
        if (l[e].GroupNo == g && IsNumberLabel(l[e])) return l[e].Text;
    return {};
}

// The pole numbers at the two ends of the span that line k of the copy belongs to. A span is
// placed as one group with the pole it starts from, so the from-pole is the number label of
// k's run; a span that starts at an existing pole (a branch) has no pole of its own and names
// that pole's group in its head (a fill style of minus the group), else the last label before
// the run stands for it. The to-pole is the first number label after the run. A span with no
// pole after it keeps an empty to-number.
std::pair<QString, QString> spanNumbers(const ElementList& l, int n, int k) {
    const int g = l[k].GroupNo;
    int start = k, end = k;
    while (start > 1 && l[start - 1].GroupNo == g) --start;
    while (end < n && l[end + 1].GroupNo == g) ++end;
    QString from, to;
    int branchGroup = 0;
    for (int e = start; e <= end; ++e) {
        if (IsNumberLabel(l[e]) && from.isEmpty()) from = l[e].Text;
        if (l[e].Kind == ElementKind::TemplateHead && l[e].FillStyle < -1 && branchGroup == 0) branchGroup = -l[e].FillStyle;
    }
    if (from.isEmpty() && branchGroup != 0) from = groupNumber(l, n, branchGroup);
    for (int e = start - 1; from.isEmpty() && e >= 1; --e)
        if (IsNumberLabel(l[e])) from = l[e].Text;
    for (int e = end + 1; e <= n; ++e)
        if (IsNumberLabel(l[e])) {
            to = l[e].Text;
            break;
        }
    return {from, to};
}

void markCrossing(ScanCopy& copy, ElementList& page, int i, int k) {
    ElementList& l = copy.list;
    const auto [from, to] = spanNumbers(l, copy.count(), k);
    const QStringList parts = splitFieldsAtMost(l[i].Text, 4);
    const QString text = parts[0] + u',' + parts[1] + u',' + CrossingSpanField(from, to) + u',' + parts[3];
    l[i].Text = text;
    ElementRecord& onPage = page[copy.pageIndex[std::size_t(i)]];
    onPage.Text = text;
    const std::int16_t oldSub = onPage.SubGroupNo, newSub = l[k].SubGroupNo;
    for (int j = 1; j <= copy.count(); ++j)
        if (l[j].GroupNo == l[i].GroupNo && l[j].SubGroupNo == oldSub) page[copy.pageIndex[std::size_t(j)]].SubGroupNo = newSub;
}

struct Piece {
    QString name, value;
};

std::vector<Piece> oldPieces(const QString& listText) {
    std::vector<Piece> out;
    if (listText.isEmpty()) return out;
    for (const QString& piece : ReplaceAll(listText, kReservePrefix, QString()).split(u',')) {
        const qsizetype blank = piece.lastIndexOf(u' ');
        if (blank < 0) continue;
        out.push_back({piece.left(blank), piece.mid(blank + 1)});
    }
    return out;
}

int nextHead(const ElementList& l, int n, int i) {
    int j = i;
    while (j <= n && l[j].Kind != ElementKind::TemplateHead) ++j;
    return j;
}

// The template head a conductor label belongs to: the head its group's records lead back
// to, whether the label stands before the template's line or after it. 0 when none does.
int ownerHead(const ElementList& l, int i) {
    for (int j = i - 1; j >= 1 && l[j].GroupNo == l[i].GroupNo; --j)
        if (l[j].Kind == ElementKind::TemplateHead) return j;
    return 0;
}

// The number of conductors a label stands for: "*1" for a multi-core cable, "*4" at 400 V
// and "*3" at 10 kV, unless the main quantity of its template says 1, 3 or 4.
QString conductorCount(const ElementList& l, int i, int owner, bool is400V) {
    const QString& text = l[i].Text;
    QString count = is400V ? QStringLiteral("*4") : QStringLiteral("*3");
    for (const char* cable : {"-4×", "-3×", "-2×"})
        if (text.contains(QString::fromUtf8(cable))) count = QStringLiteral("*1");
    const int source = owner != 0 ? owner : i - 1;
    if (source < 1) return count;
    const QStringList fields = l[source].Text.split(u',');
    if (fields.size() < 5) return count;
    const qsizetype at = fields[4].indexOf(u'L');
    if (at < 2) return count;
    const double n = LeadingNumber(fields[4].left(at - 1));
    if (n == 1 || n == 3 || n == 4) count = u'*' + numberText(n);
    return count;
}

}  // namespace

bool IsCrossingTemplate(const ElementRecord& r) {
    const QStringList fields = r.Text.split(u',');
    return fields.size() >= 6 && fields[4].toUpper().startsWith(u'D') && fields[3].contains(QStringLiteral("跨越"));
}

QString CollectCrossings(ScanCopy& copy, ElementList& page) {
    ElementList& l = copy.list;
    const int n = copy.count();
    std::vector<std::pair<QString, int>> table;
    for (int i = 1; i <= n; ++i) {
        if (!IsCrossingTemplate(l[i])) continue;
        const QString code = l[i].Text.split(u',')[3];
        auto it = std::find_if(table.begin(), table.end(), [&](const auto& e) { return e.first == code; });
        if (it == table.end()) table.push_back({code, 1});
        else ++it->second;
        for (int k = 1; k <= n; ++k)
            if (IsConnectingLine(l[k]) && lineCrossesBox(l[k], l[i].Box)) markCrossing(copy, page, i, k);
    }
    QStringList parts;
    for (const auto& [code, count] : table) parts << code + QString::number(count) + QStringLiteral("处");
    QString text = parts.join(u',').remove(QStringLiteral("导线")).remove(QStringLiteral("跨越"));
    if (!text.isEmpty()) text.prepend(QStringLiteral("导线跨越"));
    return text;
}

QString ReserveListText(const ScanCopy& copy, const MainMaterialLines& mainMaterials) {
    const ElementList& l = copy.list;
    const int n = copy.count();
    QString oldText;
    for (int i = 1; i <= n; ++i)
        if (l[i].ObjectCode == ObjectMarker::ReserveLengthList) {
            oldText = l[i].Text;
            break;
        }
    const std::vector<Piece> old = oldPieces(oldText);
    QStringList items;
    QSet<QString> keys;
    for (int i = 1; i <= n; ++i) {
        if (!isConductorLabel(l[i])) continue;
        const int owner = ownerHead(l, i);
        const int end = nextHead(l, n, i);
        bool onLine = false, thin = false;
        for (int j = owner != 0 ? owner + 1 : i; j < end; ++j) {
            if (l[j].Role != ElementRole::ConnectingLine) continue;
            onLine = true;
            thin = thin || (j != i && l[j].LineWidth < 21);
        }
        if (!onLine) continue;
        const QString& text = l[i].Text;
        const bool is400V = text.startsWith(QStringLiteral("LGJ-")) ? thin : mainMaterials.is400V(text);
        const QString key = text + (is400V ? QStringLiteral("[400V]") : QStringLiteral("[10kV]"));
        if (keys.contains(key)) continue;
        keys.insert(key);
        QString value = QStringLiteral("0m") + conductorCount(l, i, owner, is400V);
        for (const Piece& p : old)
            if (p.name == key) {
                value = p.value;
                break;
            }
        items << key + u' ' + value;
    }
    return kReservePrefix + items.join(u',');
}

int RewriteReserveList(const ScanCopy& copy, ElementList& page, int& count, const MainMaterialLines& mainMaterials,
                       const ReserveListPlacement& placement) {
    const QString text = ReserveListText(copy, mainMaterials);
    for (int i = 1; i <= copy.count(); ++i)
        if (copy.list[i].ObjectCode == ObjectMarker::ReserveLengthList) {
            const int index = copy.pageIndex[std::size_t(i)];
            page[index].Text = text;
            return index;
        }
    // A band that left the page's list outside still updates that list: a page has one.
    for (int i = 1; i <= count; ++i)
        if (page[i].ObjectCode == ObjectMarker::ReserveLengthList) {
            page[i].Text = text;
            return i;
        }
    ElementRecord r = placement.overviewText ? *placement.overviewText : ElementRecord{};
    const bool fromOverview = placement.overviewText.has_value();
    if (!fromOverview) r = LabelTextRecord(QString(), placement.fallbackAnchor);
    r.Text = text;
    r.Kind = ElementKind::Text;
    r.LineColor = kGreyColor;
    r.ObjectCode = ObjectMarker::ReserveLengthList;
    if (placement.measure) placement.measure(r);
    if (fromOverview) {
        r.Box.Top += 500;
        r.Box.Bottom += 500;
        for (int p = 0; p <= std::min(4, r.PointCount()); ++p) r.Points[std::size_t(p)].Y += 500;
    }
    page.ensureUpper(count + 1);
    r.GroupNo = count + 1;
    page[++count] = r;
    page.Count = std::max(page.Count, count);
    return count;
}

ElementRecord LabelTextRecord(const QString& text, WorldPoint anchor) {
    ElementRecord w;
    w.Kind = ElementKind::Text;
    w.Text = text;
    w.AuxValue = QStringLiteral("宋体");
    w.FillStyle = FillStyleCode::Transparent;
    w.Points.assign(10, WorldPoint{});
    w.Points[0] = anchor;
    w.Points[1] = anchor;
    w.Points[8].X = 300;
    w.Points[6] = {0, 1};
    w.LineWidth = 1;
    return w;
}
