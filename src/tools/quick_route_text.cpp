/*
 * Reads route text into spans and angles and keeps the log of routes placed. RouteSource picks the
 * text, and ParseRoute unifies the separators, expands repeats and returns one RouteEntry per
 * span. AddPlacedRoute collects placed texts until FinishTypedRoute joins them into a log line,
 * whose "..." tail RouteSource cuts off again when the line is reused.
 */
#include "tools/quick_route_text.h"

#include "common/vb_numeric.h"

#include <cmath>

namespace {

const QString kEllipsis = QStringLiteral("...");

QString beforeEllipsis(const QString& text) {
    const qsizetype at = text.indexOf(kEllipsis);
    return (at < 0 ? text : text.left(at)).trimmed();
}

// One field of the route: a "{...}" group moves to the front, so the span reads 0.
QString groupToFront(QString field) {
    // "50{A}[30" becomes "{A}50[30": Val stops at the brace, so the span is 0 while the angle
    // stays 30. A group without a closing brace is left as it is.
    const qsizetype open = field.indexOf(u'{');
    if (open < 0) return field;
    const qsizetype close = field.indexOf(u'}', open);
    if (close < 0) return field;
    const QString group = field.mid(open, close - open + 1);
    field.remove(open, close - open + 1);
    return group + field;
}

// The entries one field stands for: "a*n[b" is "a[b" n times (a count of 0 means 1, a
// negative one none, 2.5 two).
void expandField(const QString& field, QStringList& out) {
    if (out.size() > kMaxRouteEntries) return;
    const qsizetype star = field.indexOf(u'*');
    if (star < 0) {
        out << field;
        return;
    }
    // Val stops at the bracket, so "50*3[30" gives "50[30" three times.
    double n = Val(field.mid(star + 1));
    if (n == 0) n = 1;
    const qsizetype bracket = field.indexOf(u'[', star);
    const QString entry = field.left(star) + (bracket < 0 ? QString() : field.mid(bracket));
    // Filling stops one entry above kMaxRouteEntries, so the size of the result still shows that
    // the limit was passed, and a huge count cannot run on.
    for (int i = 1; i <= n && out.size() <= kMaxRouteEntries; ++i) out << entry;
}

}  // namespace

QString RouteSource(const QString& spanBox, const QString& routeText) {
    QString text = beforeEllipsis(spanBox.trimmed());
    if (text.isEmpty() || text == QStringLiteral("0")) text = routeText.trimmed();
    if (text.isEmpty()) text = QStringLiteral("0");
    return text;
}

std::vector<RouteEntry> ParseRoute(const QString& source, const QString& defaultAngle) {
    QString text = source;
    // The added separator makes the last field empty, so removeLast below drops no entry. Empty
    // fields between two separators stay and read as span 0.
    if (!text.endsWith(u',') && !text.endsWith(u';')) text += u',';
    text.replace(u';', u',').replace(u' ', u',').replace(u'<', u'[').replace(u'/', u'[').replace(u'\\', u'[');
    text.remove(u']').remove(u'>');
    QStringList fields = text.split(u',');
    fields.removeLast();   // the text after the last separator, empty by construction
    QStringList entries;
    for (const QString& f : std::as_const(fields)) expandField(groupToFront(f), entries);

    std::vector<RouteEntry> out;
    out.reserve(std::size_t(entries.size()));
    QString angleText = defaultAngle.trimmed();
    double angle = Val(angleText);
    for (const QString& e : std::as_const(entries)) {
        RouteEntry r;
        const qsizetype bracket = e.indexOf(u'[');
        // An angle holds until the next bracket: "50,60[45,70" with default 0 gives the angles 0,
        // 45 and 45.
        if (bracket >= 0) {
            angleText = e.mid(bracket + 1);
            angle = Val(angleText);
            r.spanText = e.left(bracket);
        } else {
            r.spanText = e;
        }
        r.angleText = angleText;
        r.angle = angle;
        r.span = Val(r.spanText);
        out.push_back(std::move(r));
    }
    return out;
}

void AddPlacedRoute(RouteLogState& log, const QString& spanBox, const QString& angleBox) {
    const qsizetype at = spanBox.indexOf(kEllipsis);
    const QString entry = at < 0 ? spanBox : spanBox.left(at);
    // The box's angle is added only when the text has no bracket: "50" at 30 is kept as "50[30 ".
    // The closing space separates the parts, and ParseRoute reads it as a comma.
    log.RouteParts += (entry.contains(u'[') ? entry : entry + u'[' + angleBox.trimmed()) + u' ';
}

QString FinishTypedRoute(RouteLogState& log, const QString& templateFile) {
    const QString route = log.RouteParts.trimmed();
    log.RouteParts.clear();
    // A route equal to the one logged last is not logged twice and uses up no number; the
    // collected parts are cleared in either case.
    if (route.isEmpty() || route == log.LastLoggedRoute) return {};
    ++log.RouteCounter;
    log.LastLoggedRoute = route;
    QString name = templateFile;
    if (name.endsWith(QStringLiteral(".mx"), Qt::CaseInsensitive)) name.chop(3);
    const QString line = route + kEllipsis + u'(' + QString::number(log.RouteCounter) + QStringLiteral(").") + name;
    if (!log.RouteLog.isEmpty() && !log.RouteLog.endsWith(QStringLiteral("\r\n"))) log.RouteLog += QStringLiteral("\r\n");
    log.RouteLog += line;
    return line;
}
