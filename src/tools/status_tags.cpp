/*
 * Rewrites the comma-separated fields of a material list, and the line width of a drawn part, so
 * that each tells whether the thing is new, removed or existing. The list functions split at the
 * commas, change only field 4 and what follows the first "[" of an entry, and join the fields
 * again, so names, codes and order survive. TagCodesByStatus can swap one marker for another,
 * while MarkPoleListExisting and MarkPoleListNew only add or take away "Y". KeepLineWidth and
 * RestoreLineWidth work as a pair, with the record's Text as the store between them.
 */
#include "tools/status_tags.h"

#include "common/vb_numeric.h"
#include "library/program_library.h"

#include <cmath>

namespace {

// Clear and StripOnly both drop a leading marker and write none, but StripOnly drops a leading C
// or Y beforehand as well: "CA3" becomes "A3" under Clear and "3" under StripOnly.
enum class Remark { Clear, Mark, StripOnly };

// L does not count as a marker, so a quantity that begins with it keeps it: marking "L5" as
// removed gives "CL5", not "C5".
bool isMarkerLetter(QChar c) { return c.isLetter() && c.toUpper() != u'L' && c.unicode() < 128; }
bool isStatusLetter(QChar c) { return c.toUpper() == u'C' || c.toUpper() == u'Y'; }
// A quota item or a module, with or without the self-maintained "-".
bool isQuotaOrModule(const QString& q) {
    const QString t = q.startsWith(u'-') ? q.mid(1) : q;
    return !t.isEmpty() && (t[0].toUpper() == u'D' || t[0].toUpper() == u'M');
}

QString remark(QString q, Remark how, QChar letter) {
    if (isQuotaOrModule(q)) return q;
    // Behind a "-" the marker is the second character. It has to go before the new one is
    // inserted: "-C2" becomes "-2" and then "-Y2"; without this step it would end as "-YC2".
    if (q.size() >= 2 && q[0] == u'-' && isStatusLetter(q[1])) q.remove(1, 1);
    if (how != Remark::Clear && !q.isEmpty() && isStatusLetter(q[0])) q.remove(0, 1);
    if (how == Remark::Mark) {
        if (!q.isEmpty() && isMarkerLetter(q[0])) q[0] = letter;
        else if (q.startsWith(u'-')) q.insert(1, letter);
        else q.prepend(letter);
    } else if (!q.isEmpty() && isMarkerLetter(q[0])) {
        q.remove(0, 1);
    }
    return q;
}

// The whole code of an entry field: the text before its first "[".
QString entryCode(const QString& field) { return field.left(field.indexOf(u'[')); }

// Field 4 and the fields after it, with the foundation entries' quantities passed to f.
// The list is split at its first five commas: fields[5] is the rest of the list.
QString rebuildFoundations(const QString& list, const QStringList& codes,
                           const std::function<QString(const QString& mainQty)>& mainQty,
                           const std::function<QString(const QString& entryQty)>& entryQty) {
    QStringList f = list.split(u',');
    if (f.size() < 5) return list;
    f[4] = mainQty(f[4]);
    for (qsizetype i = 5; i < f.size(); ++i) {
        const qsizetype at = f[i].indexOf(u'[');
        if (i == 5 || at < 0 || !codes.contains(entryCode(f[i]))) continue;
        f[i] = f[i].left(at + 1) + entryQty(f[i].mid(at + 1));
    }
    return f.join(u',');
}

}  // namespace

std::optional<StatusWord> StatusFromText(const QString& text) {
    if (text == QStringLiteral("新建")) return StatusWord::New;
    if (text == QStringLiteral("拆除")) return StatusWord::Removed;
    if (text == QStringLiteral("原有")) return StatusWord::Existing;
    return std::nullopt;
}

QString StatusText(StatusWord s) {
    switch (s) {
    case StatusWord::New: return QStringLiteral("新建");
    case StatusWord::Removed: return QStringLiteral("拆除");
    case StatusWord::Existing: return QStringLiteral("原有");
    }
    return {};
}

std::int16_t StatusCode(StatusWord s) {
    switch (s) {
    case StatusWord::New: return ConstructionStatus::New;
    case StatusWord::Removed: return ConstructionStatus::Removed;
    case StatusWord::Existing: return ConstructionStatus::Existing;
    }
    return 0;
}

std::int16_t WithStatusCode(std::int16_t objectCode, StatusWord s) {
    // The integer division drops the old status and keeps the hundreds: 315 made new is 300 + 12 =
    // 312.
    return std::int16_t(objectCode / 100 * 100 + StatusCode(s));
}

QString TagCodesByStatus(const QString& status, const QString& list, const ProgramLibrary& library,
                         const StatusTagRules& rules) {
    const std::optional<StatusWord> s = StatusFromText(status);
    if (!s) return {};
    QStringList f = list.split(u',');
    if (f.size() < 5) return list;
    // New falls to "Y" here too, which does no harm because Clear never reads the letter.
    const QChar letter = *s == StatusWord::Removed ? u'C' : u'Y';
    const Remark how = *s == StatusWord::New ? Remark::Clear : Remark::Mark;
    f[4] = remark(f[4], how, letter);
    const bool poleList = *s == StatusWord::Existing && library.isPoleMaterial(list);
    const QStringList foundation = poleList ? rules.foundation() : QStringList();
    for (qsizetype i = 5; i < f.size(); ++i) {
        const qsizetype at = f[i].indexOf(u'[');
        if (at < 0) continue;
        // With "B1" a foundation code, an existing pole's "B1[C2" becomes "B1[Y2", while its
        // fitting "F2[C3" becomes "F2[3".
        const bool fitting = poleList && !foundation.contains(entryCode(f[i]));
        f[i] = f[i].left(at + 1) + remark(f[i].mid(at + 1), fitting ? Remark::StripOnly : how, letter);
    }
    return f.join(u',');
}

QString MarkPoleListExisting(const QString& list, const QStringList& foundationCodes) {
    const QStringList f = list.split(u',');
    // Without the check for "Y", a second click would turn "Y1" into "YY1".
    if (f.size() < 5 || f[4].startsWith(u'Y', Qt::CaseInsensitive)) return list;
    return rebuildFoundations(
        list, foundationCodes, [](const QString& q) { return u'Y' + q; },
        [](const QString& q) {
            if (q.startsWith(QStringLiteral("-Y"), Qt::CaseInsensitive) || q.startsWith(u'Y', Qt::CaseInsensitive))
                return q;
            return q.startsWith(u'-') ? QStringLiteral("-Y") + q.mid(1) : u'Y' + q;
        });
}

QString MarkPoleListNew(const QString& list, const QStringList& foundationCodes) {
    return rebuildFoundations(
        list, foundationCodes,
        [](QString q) {
            // Both tests run, one after the other, because MarkPoleListExisting puts "Y" before a
            // "-" in the main quantity: "-1" became "Y-1" and returns to "-1" here.
            if (q.startsWith(u'Y', Qt::CaseInsensitive)) q.remove(0, 1);
            if (q.startsWith(QStringLiteral("-Y"), Qt::CaseInsensitive)) q.remove(1, 1);
            return q;
        },
        [](QString q) {
            if (q.startsWith(QStringLiteral("-Y"), Qt::CaseInsensitive)) q.remove(1, 1);
            else if (q.startsWith(u'Y', Qt::CaseInsensitive)) q.remove(0, 1);
            return q;
        });
}

bool IsStatusShape(const ElementRecord& r) {
    return r.Kind == ElementKind::Line || r.Kind == ElementKind::Circle || r.Kind == ElementKind::Box;
}

void KeepLineWidth(ElementRecord& r) {
    // A width of 10 is not stored, so a second call cannot overwrite the saved width: 35 goes to
    // Text once and stays there.
    if (r.LineWidth != 10) r.Text = QString::number(r.LineWidth);
    r.LineWidth = 10;
}

void RestoreLineWidth(ElementRecord& r) {
    if (r.Text.isEmpty()) return;
    // A stored number that does not fit 16 bits leaves the width as it is; Text is emptied either
    // way.
    if (const auto w = toInt16Checked(Val(r.Text))) r.LineWidth = *w;
    r.Text.clear();
}

ElementRecord RemovalMark(WorldPoint a) {
    ElementRecord r;
    r.Kind = ElementKind::Line;
    r.Role = ElementRole::StatusMark;
    r.LineColor = kStatusMarkColor;
    r.LineWidth = 15;
    r.FillStyle = FillStyleCode::Transparent;
    const WorldPoint c = a;
    // One stroke draws all four arms by returning to the centre between them. Index 0 only repeats
    // the first point, as points count from 1.
    r.Points = {{a.X - 86, a.Y - 85}, {a.X - 86, a.Y - 85}, c, {a.X - 86, a.Y + 85}, c, {a.X + 86, a.Y + 85}, c,
                {a.X + 86, a.Y - 85}};
    return r;
}
