/*
 * Formats route log lines and appends them by rebuilding the whole file in memory before one
 * write.
 */
#include "model/route_log.h"

#include "common/gbk.h"
#include "model/shell_settings.h"

#include <QFile>

QString RouteLogLine(const QString& routeLog, const QString& shortDate, const QString& shortTime) {
    return routeLog + QStringLiteral("...") + shortDate + QLatin1Char('[') + shortTime + QLatin1Char(']');
}

bool AppendRouteLogLine(const QString& path, const QString& line) {
    QByteArray out;
    QFile f(path);
    if (f.exists()) {
        // Stopping here keeps an unreadable old log from being replaced by the new line alone.
        if (!f.open(QIODevice::ReadOnly)) return false;
        QByteArray old = f.readAll();
        f.close();
        QList<QByteArray> lines = old.split('\n');
        // The break ending the last line leaves an empty piece, which would otherwise become a
        // blank line before the new one.
        if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
        for (QByteArray l : lines) {
            if (l.endsWith('\r')) l.chop(1);
            out += l + "\r\n";
        }
    }
    out += toGbk(line) + "\r\n";
    return WriteSettingsFile(path, out);
}

bool ClearRouteLog(const QString& path) {
    return WriteSettingsFile(path, QByteArrayLiteral("\r\n"));
}
