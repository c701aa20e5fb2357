// The route log "ZARN.TXT" in the program folder: one line per quick-drawing route typed,
// kept so that a route can be looked up again later.
#pragma once

#include <QString>

// "<route>...<date>[<time>]" with the date and time in the system's short formats.
QString RouteLogLine(const QString& routeLog, const QString& shortDate, const QString& shortTime);

// Rewrites the file as its old lines (each ended by CR LF) plus line. False when the file
// could not be written; the old file is then left whole.
bool AppendRouteLogLine(const QString& path, const QString& line);

// Rewrites the file as one empty line.
bool ClearRouteLog(const QString& path);
