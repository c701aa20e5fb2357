#include "companions/viewer/material_build.h"

#include "common/database.h"
#include "common/material_units.h"
#include "common/prompts.h"
#include "common/quantity_expression.h"
#include "companions/companion_base.h"
#include "common/drawing_reader.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSet>

#include <algorithm>
#include <charconv>

namespace {

// text without the letters, in either case: compared case-folded, as QString::remove does
// with Qt::CaseInsensitive, but all letters in one pass, and the text copied only when one is
// there and it is shared.
QString removeLetters(QString text, const QString& letters) {
    const auto removed = [&letters](QChar c) {
        const QChar folded = c.toCaseFolded();
        for (const QChar l : letters)
            if (folded == l.toCaseFolded()) return true;
        return false;
    };
    const QChar* from = text.constData();
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n && !removed(from[i])) ++i;
    if (i == n) return text;
    QChar* to = text.data();
    qsizetype kept = i;
    for (++i; i < n; ++i)
        if (!removed(to[i])) to[kept++] = to[i];
    text.truncate(kept);
    return text;
}

// Which of the letters D, Y and C follow a "[" of an upper-case entry, directly or after a
// "-" ("[C", "[-D"): the entry's marks for quota items, existing and removed material.
struct EntryMarks {
    bool D = false, Y = false, C = false;
};

EntryMarks entryMarks(QStringView e) {
    EntryMarks m;
    for (qsizetype b = e.indexOf(u'['); b >= 0; b = e.indexOf(u'[', b + 1)) {
        qsizetype k = b + 1;
        if (k < e.size() && e[k] == u'-') ++k;
        if (k >= e.size()) continue;
        m.D = m.D || e[k] == u'D';
        m.Y = m.Y || e[k] == u'Y';
        m.C = m.C || e[k] == u'C';
    }
    return m;
}

QString dropLeadingDash(QString text) {
    if (text.startsWith(u'-')) text.remove(0, 1);
    return text;
}

// The prefix and n in at least five digits, zeros in front. Every row takes one or two: the
// digits are put in place rather than formatted through QString::arg.
QString numberedId(const QString& prefix, int n) {
    if (n < 0) return prefix + QStringLiteral("%1").arg(n, 5, 10, QLatin1Char('0'));
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
    const qsizetype count = end - digits, zeros = std::max<qsizetype>(0, 5 - count);
    QString out(prefix.size() + zeros + count, u'0');
    std::copy(prefix.cbegin(), prefix.cend(), out.begin());
    std::copy(digits, end, out.begin() + prefix.size() + zeros);
    return out;
}

// A material list ends where the civil parameter text of manhole and trench heads begins.
// The fields are views into text, cut down to the list: the few a row keeps are copied, the
// others never are.
QList<QStringView> materialFields(QString& text) {
    const qsizetype q = text.indexOf(u'?');
    if (q >= 0) text.truncate(q);
    text.remove(u' ');
    return QStringView(text).split(u',');
}

// A field a row keeps, shared with every other row of that text; an empty field stays empty
// (not NULL).
QString sharedField(MaterialTakeOff& t, QStringView field) {
    return field.isEmpty() ? field.toString() : t.Texts.of(field);
}

MaterialRowFailure failureOf(const TakeoffRow& row, const QString& quantity, const QString& reason) {
    const int group = row.ZH.value_or(0);
    return {row.GTXH, group / kPageGroupStride, group % kPageGroupStride, row.DH, quantity, reason};
}

// A text as long as a message line can show.
QString excerpt(const QString& text, qsizetype length = 40) {
    if (text.size() <= length) return text;
    return text.left(length) + QStringLiteral("…（共%1字）").arg(text.size());
}

void storeRow(MaterialTakeOff& t, TakeoffRow row, const QString& quantity, double L) {
    const QuantityResult r = EvaluateQuantity(quantity, L);
    if (!r.ok) {
        t.Failures.push_back(failureOf(row, quantity, quantityErrorText(r.error)));
        return;
    }
    row.SL = r.value;
    std::size_t earlier = MaterialTakeOff::kNoRow;
    if (row.ZH) {
        if (auto last = t.LastRowOfGroup.find(*row.ZH); last != t.LastRowOfGroup.end()) {
            earlier = *last;
            *last = t.Rows.size();
        } else {
            t.LastRowOfGroup.insert(*row.ZH, t.Rows.size());
        }
    }
    t.EarlierRowOfGroup.push_back(earlier);
    t.Rows.push_back(std::move(row));
}

void storePending(MaterialTakeOff& t, MaterialTakeOff::Pending p, const QString& spanText) {
    const auto span = EvalQuantity(spanText, 0);
    if (!span && p.quantity.contains(u'L', Qt::CaseInsensitive)) {
        t.Failures.push_back(failureOf(p.row, p.quantity, QStringLiteral("档距“%1”不是数字").arg(excerpt(spanText))));
        return;
    }
    const double L = span.value_or(0) * (p.kilometres ? 0.001 : 1.0);
    storeRow(t, std::move(p.row), p.quantity, L);
}

// Stores every waiting row for which spanOf gives a span, in the order they were met; the
// others keep waiting.
template <class SpanOf>
void storeWaiting(MaterialTakeOff& t, SpanOf spanOf) {
    // The rows that keep waiting close up in place: the list keeps its room for the next
    // head's rows instead of being made anew at every span label.
    std::vector<MaterialTakeOff::Pending>& list = t.PendingList;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (const std::optional<QString> span = spanOf(list[i])) {
            storePending(t, std::move(list[i]), *span);
        } else {
            if (kept != i) list[kept] = std::move(list[i]);
            ++kept;
        }
    }
    list.erase(list.begin() + std::ptrdiff_t(kept), list.end());
}

std::optional<QString> ownSpan(const MaterialTakeOff& t, const MaterialTakeOff::Pending& p) {
    if (!p.row.ZH) return std::nullopt;
    const auto it = t.SpanByGroup.constFind(*p.row.ZH);
    if (it == t.SpanByGroup.constEnd()) return std::nullopt;
    return *it;
}

bool isTransformerTemplate(const QString& name) {
    return name.contains(QStringLiteral("S11-M")) || name.contains(QStringLiteral("SH15-")) ||
           name.contains(QStringLiteral("SBH15-"));
}

// The id of a head's n-th entry. The numbering starts again at every head, so the first ids
// are made once and every row shares one of them instead of a text of its own.
QString entryId(int n) {
    static const std::vector<QString> made = [] {
        std::vector<QString> ids;
        for (int i = 0; i < 64; ++i) ids.push_back(numberedId(QStringLiteral("ZL"), i));
        return ids;
    }();
    return n >= 0 && n < int(made.size()) ? made[std::size_t(n)] : numberedId(QStringLiteral("ZL"), n);
}

// The code of an entry, as SplitItemCode gives it, shared with every other row of that code.
QString entryCode(MaterialTakeOff& t, const QString& entry) {
    const qsizetype b = entry.indexOf(u'[');
    if (b <= 0) return SplitItemCode(entry, 0);   // none (null) or empty
    return t.Texts.of(QStringView(entry).first(b));
}

// fl is the head's id (numberedId "FL" of its counter), shared by all its rows.
void takeOffEntries(MaterialTakeOff& t, const QList<QStringView>& fields, const QString& fl, int group,
                    const LengthLookup& lengths) {
    t.ZlCounter = 0;
    for (qsizetype i = 6; i < fields.size(); ++i) {
        if (fields[i].isEmpty()) continue;  // a list that ends with "," names no item
        const QString e = fields[i].toString().toUpper();
        const EntryMarks marks = entryMarks(e);
        if (marks.D || marks.Y) continue;
        TakeoffRow row;
        row.ZLID = entryId(++t.ZlCounter);
        row.FLID = fl;
        row.GTXH = t.CurrentTemplateName;
        row.ZT = marks.C ? QStringLiteral("拆除") : QStringLiteral("新建");
        QString qty = dropLeadingDash(removeLetters(SplitItemCode(e, 1), QStringLiteral("DCY")));
        row.GCLX = qty.contains(u'K') ? 1 : qty.contains(u'V') ? 2 : qty.contains(u'T') ? 3 : t.TemplateClass;
        qty = removeLetters(std::move(qty), QStringLiteral("KVT"));
        row.DH = entryCode(t, e);
        row.ZH = group;
        if (!e.contains(u'L')) {
            row.CLLX = qty.contains(u'G') ? 2 : 1;
            storeRow(t, std::move(row), NumericPrefix(std::move(qty)), 0);
            continue;
        }
        if (qty.contains(u'G')) {
            row.CLLX = 2;
            qty.remove(u'G');
        } else {
            row.CLLX = 1;
            qty.remove(u'M');
        }
        const bool km = lengths.codeInKilometres(row.DH);
        t.PendingList.push_back({std::move(row), qty, km});
    }
}

void takeOffHead(MaterialTakeOff& t, const ElementRecord& head, int group, const LengthLookup& lengths) {
    QString text = head.Text;
    const QList<QStringView> fields = materialFields(text);
    if (fields.size() <= 5) return;
    QString main = fields[4].toString().toUpper();
    if (main.contains(u'D') || main.startsWith(u'M')) return;  // quota items and modules

    t.TemplateStatus = statusText(head.ObjectCode);
    ++t.FlCounter;
    t.TemplateClass = main.contains(u'K') ? 1 : main.contains(u'V') ? 2 : main.contains(u'T') ? 3
                      : head.SubGroupNo >= 1000 ? 2 : 1;
    t.CurrentTemplateName = sharedField(t, fields[0]);
    const QString fl = numberedId(QStringLiteral("FL"), t.FlCounter);

    if (main.contains(u'Y')) {  // existing: nothing to buy for the main material
        flushPending(t);
        takeOffEntries(t, fields, fl, group, lengths);
        return;
    }
    QString clean = removeLetters(dropLeadingDash(removeLetters(std::move(main), QStringLiteral("CD"))), QStringLiteral("KVT"));
    TakeoffRow row;
    row.ZLID = fl;
    row.FLID = fl;
    row.GTXH = t.CurrentTemplateName;
    row.ZT = t.TemplateStatus;
    row.DH = sharedField(t, fields[3]);
    row.ZH = group;
    const bool labour = clean.contains(u'G');
    if (labour) {
        row.CLLX = 2;
        clean.remove(u'G');
    } else {
        row.CLLX = 1;
        clean.remove(u'M');
    }
    row.GCLX = t.TemplateClass;
    if (!clean.contains(u'L')) {
        if (isTransformerTemplate(t.CurrentTemplateName)) {
            t.TemplateClass = 3;
            row.GCLX = 3;
            storeRow(t, std::move(row), NumericPrefix(std::move(clean)), 0);
        } else {
            storeRow(t, std::move(row), clean, 0);
            flushPending(t);
        }
    } else {
        // Every line template waits for its own span; none replaces another.
        const bool km = lengths.codeInKilometres(row.DH);
        t.PendingList.push_back({std::move(row), clean, km});
    }
    takeOffEntries(t, fields, fl, group, lengths);
}

void takeOffText(MaterialTakeOff& t, const ElementRecord& text, int group, const LengthLookup& lengths) {
    if (text.Role == ElementRole::Number) {
        auto it = t.LastRowOfGroup.constFind(group);
        if (it == t.LastRowOfGroup.constEnd()) return;
        for (std::size_t i = *it; i != MaterialTakeOff::kNoRow; i = t.EarlierRowOfGroup[i])
            if (t.Rows[i].GTXH == t.CurrentTemplateName) t.Rows[i].GH = text.Text;
    } else if (text.Role == ElementRole::Span) {
        t.Span = NumericPrefix(text.Text);
        t.SpanByGroup.insert(group, *t.Span);
        flushPending(t);
    } else if (text.ObjectCode == ObjectMarker::ReserveLengthList) {
        AddReservedLengths(t, text.Text, lengths);
    }
}

}  // namespace

QString materialFailuresMessage(const std::vector<MaterialRowFailure>& failures, int shown) {
    if (failures.empty()) return {};
    QStringList lines{QStringLiteral("以下数量无法计算，没有计入材料表：")};
    for (std::size_t i = 0; i < failures.size() && int(i) < shown; ++i) {
        const MaterialRowFailure& f = failures[i];
        lines << QStringLiteral("第%1页 组号%2 模板“%3” %4 数量“%5”：%6")
                     .arg(f.Page + 1)
                     .arg(f.GroupNo)
                     .arg(excerpt(f.Template), excerpt(f.Code), excerpt(f.Quantity), f.Reason);
    }
    if (int(failures.size()) > shown) lines << QStringLiteral("……另有%1处").arg(failures.size() - std::size_t(shown));
    return lines.join(u'\n');
}

void LengthLookup::add(const QString& bm, const QString& gg, const QString& dw) {
    const Entry e{bm, gg, dw};
    if (!ByCode.contains(bm)) ByCode.insert(bm, e);
    const QString size = gg.toUpper();
    if (!BySize.contains(size)) BySize.insert(size, e);
}

bool LengthLookup::codeInKilometres(const QString& code) const {
    auto it = ByCode.constFind(code);
    return it != ByCode.constEnd() && isKilometreUnit(it->DW);
}

const QString& SharedTexts::of(QStringView text) {
    const std::u16string_view key(text.utf16(), std::size_t(text.size()));
    if (auto it = texts_.find(key); it != texts_.end()) return it->second;
    QString kept = text.toString();
    const std::u16string_view own(QStringView(kept).utf16(), std::size_t(kept.size()));
    return texts_.emplace(own, std::move(kept)).first->second;
}

QString SplitItemCode(const QString& entry, int which) {
    const qsizetype b = entry.indexOf(u'[');
    if (which == 0) return b < 0 ? QString() : entry.left(b);
    return removeLetters(b < 0 ? entry : entry.mid(b + 1), QStringLiteral("C"));
}

QString NumericPrefix(QString text) {
    // A text of the caller's own is cut down where it is, without a copy. (trimmed() hands back
    // a second share of a text with nothing to trim, which the removal would have to copy.)
    text = text.trimmed();
    QString t = removeLetters(std::move(text), QStringLiteral("MTKVG"));
    qsizetype n = 0;
    while (n < t.size() && (t[n] == u'-' || t[n] == u'.' || (t[n] >= u'0' && t[n] <= u'9'))) ++n;
    if (n == 0) return QStringLiteral("0");
    t.truncate(n);
    return t;
}

void flushPending(MaterialTakeOff& t) {
    if (t.PendingList.empty()) return;
    storeWaiting(t, [&t](const MaterialTakeOff::Pending& p) {
        std::optional<QString> span = ownSpan(t, p);
        return span ? span : t.Span;
    });
}

void finishTakeOffPage(MaterialTakeOff& t, int pageIndex) {
    QSet<int> noted;
    storeWaiting(t, [&t, &noted, pageIndex](const MaterialTakeOff::Pending& p) {
        if (std::optional<QString> span = ownSpan(t, p)) return span;
        const int group = p.row.ZH.value_or(0) - pageIndex * kPageGroupStride;
        if (!noted.contains(group)) {
            noted.insert(group);
            t.GroupsWithoutSpan.push_back({pageIndex, group, p.row.GTXH});
        }
        return std::optional<QString>(QStringLiteral("0"));
    });
    t.Span.reset();   // a span label never reaches over to the next page
}

QString unspannedGroupsMessage(const std::vector<UnspannedGroup>& groups) {
    if (groups.empty()) return {};
    return QStringLiteral("以下各组没有档距标注，其中按档距(L)计算的数量按0计：\n") + unspannedGroupLines(groups).join(u'\n');
}

void AddReservedLengths(MaterialTakeOff& t, const QString& text, const LengthLookup& lengths) {
    QString list = text.trimmed();
    list.remove(QStringLiteral("预留："));
    list.remove(QStringLiteral("预留:"));
    list = list.toUpper() + u',';
    for (QString item : list.split(u',')) {
        int gclx = 0;
        if (item.contains(QStringLiteral("[10KV]"))) gclx = 1;
        else if (item.contains(QStringLiteral("[400V]"))) gclx = 2;
        if (!gclx) continue;
        item.remove(QStringLiteral("[10KV]"));
        item.remove(QStringLiteral("[400V]"));
        const qsizetype blank = item.lastIndexOf(u' ');
        if (blank < 0) continue;
        const QString size = item.left(blank).trimmed();
        const QString length = item.mid(blank + 1).remove(u'M');
        auto it = lengths.BySize.constFind(size);
        if (it == lengths.BySize.constEnd()) continue;
        const double factor = isKilometreUnit(it->DW) ? 0.001 : 1.0;
        TakeoffRow row;
        row.ZLID = row.FLID = numberedId(QStringLiteral("FL"), ++t.FlCounter);
        row.GTXH = QStringLiteral("预留");
        row.ZT = QStringLiteral("新建");
        row.DH = it->BM;
        row.GCLX = gclx;
        row.CLLX = 1;
        // The length may be an expression such as "30*3" (30 m on each of three conductors).
        storeRow(t, std::move(row), QStringLiteral("(%1)*%2").arg(length).arg(factor, 0, 'g', 17), 0);
    }
}

bool takeOffPage(MaterialTakeOff& t, const ElementList& page, int groupOffset, const LengthLookup& lengths,
                 const TakeOffSteps& steps) {
    for (int i = 1; i <= page.Count; ++i) {
        if (steps && i % kTakeOffStepRecords == 0 && !steps(i)) return false;
        const ElementRecord& r = page[i];
        const int group = r.GroupNo + groupOffset;
        if (r.Kind == ElementKind::TemplateHead) takeOffHead(t, r, group, lengths);
        else if (r.Kind == ElementKind::Text) takeOffText(t, r, group, lengths);
    }
    return true;
}
