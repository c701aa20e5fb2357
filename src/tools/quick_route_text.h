// The route text of quick drawing: what the user types into the span box "S)档距" (or picks
// from its list of logged routes) read as a chain of spans, and the route log that keeps
// every typed route so it can be replayed later.
//
// A route is entries separated by "," ";" or blanks; each entry is a span in metres with an
// optional angle after "[" (also "<", "/", "\"; "]" and ">" are ignored). "50*3[30" repeats
// an entry, "{x}" makes its span 0 (a pole beside the previous one), and "..." ends the
// route (a logged route carries its number and template name behind it).
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

struct RouteEntry {
    QString spanText;    // the entry before its "[" (what the span value is read from)
    QString angleText;   // the angle as written: after "[", or inherited
    double span = 0;     // metres; 0 for a pole placed beside the previous one
    double angle = 0;    // degrees, counter-clockwise, 0 = to the right
};

// The text the entries are read from: the span box's text before any "...", or, when that
// is empty or "0", the text the arrow keys saved (RouteText), or "0".
QString RouteSource(const QString& spanBox, const QString& routeText);

// More entries than this are refused: a count such as "50*1e9" would otherwise run
// without end. The parser stops one past it so that callers can tell.
constexpr int kMaxRouteEntries = 5000;

// The entries of a route text (at most kMaxRouteEntries + 1). defaultAngle (the angle box "C)角度") is the angle of a
// first entry that has none; later entries without one keep the previous entry's angle.
std::vector<RouteEntry> ParseRoute(const QString& source, const QString& defaultAngle);

// The routes typed into the span box, kept for the route log "ZARN.TXT". The route counter
// is its own value: nothing else (the pick lists' mouse tracking included) ever moves it.
struct RouteLogState {
    QString RouteParts;        // the entries placed since the route started, each + " "
    QString RouteLog;          // route lines not yet written to the file
    QString LastLoggedRoute;
    QStringList Logged;        // the span box's list: the lines logged, the latest first
    int RouteCounter = 0;
};

// "放置": the placed entry joins RouteParts: the span box's text (before any "...") when
// it holds an angle, else that text + "[" + the angle box.
void AddPlacedRoute(RouteLogState& log, const QString& spanBox, const QString& angleBox);

// A typed route finished: when RouteParts holds a route other than the last one logged,
// the line "<route>...(<n>).<template name>" is added to RouteLog and returned (for the
// span box's list); RouteParts is emptied either way. templateFile is the quick template's
// file name, ".mx" dropped from it.
QString FinishTypedRoute(RouteLogState& log, const QString& templateFile);
