// Invariant: a route text reads as the chain of spans the user typed (separators, angles,
// repeats, "{...}" poles, a logged route's tag ignored), no count makes the reading run
// without end, and the route log numbers routes by its own counter, once per new route.
#include "tools/quick_route_text.h"

#include <gtest/gtest.h>

namespace {

// One route text and the entries it must give; an empty expected string means no entry at all.
struct RouteCase {
    const char* text;
    const char* expected;   // "span@angle" joined by blanks
};

// The default angle is 7, which none of the table's texts contains, so @7 in a result shows that
// the angle was not typed.
QString entries(const QString& text, const QString& angle = QStringLiteral("7")) {
    QStringList out;
    for (const RouteEntry& e : ParseRoute(RouteSource(text, QString()), angle))
        out << QStringLiteral("%1@%2").arg(e.span).arg(e.angle);
    return out.join(u' ');
}

class RouteTextTest : public ::testing::TestWithParam<RouteCase> {};

TEST_P(RouteTextTest, ReadsTheSpansAndAngles) {
    EXPECT_EQ(entries(QString::fromUtf8(GetParam().text)), QString::fromUtf8(GetParam().expected)) << GetParam().text;
}

// A typed angle carries on to later spans but not back to earlier ones. Braces turn their whole
// item into a span of 0, so 40{x}[90 gives 0@90. Counts drop their fraction: 2.5 gives two spans;
// 0 still gives one, -1 none.
INSTANTIATE_TEST_SUITE_P(
    Table, RouteTextTest,
    ::testing::Values(RouteCase{"50,60;45[90", "50@7 60@7 45@90"}, RouteCase{"50*3<30>", "50@30 50@30 50@30"},
                      RouteCase{"50 {x}", "50@7 0@7"}, RouteCase{"40{x}[90", "0@90"}, RouteCase{"{x}40", "0@7"},
                      RouteCase{"{x}", "0@7"}, RouteCase{"50,,60", "50@7 0@7 60@7"},
                      RouteCase{"50;60 70", "50@7 60@7 70@7"}, RouteCase{"50,60,70", "50@7 60@7 70@7"},
                      RouteCase{"30*3[45", "30@45 30@45 30@45"}, RouteCase{"30*0", "30@7"}, RouteCase{"30*-1", ""},
                      RouteCase{"30*2.5", "30@7 30@7"}, RouteCase{"50[0 60[90 ...(3).name", "50@0 60@90"},
                      RouteCase{"50/45 60\\-30", "50@45 60@-30"}, RouteCase{"60[90 70", "60@90 70@90"},
                      RouteCase{"", "0@7"}, RouteCase{"0", "0@7"}, RouteCase{"50[90 ", "50@90"}));

TEST(RouteText, EmptyBoxFallsBackToTheArrowKeysRoute) {
    // The arrow-key route is used only when the box is empty, and its outer blanks are trimmed. A
    // box with text wins over it.
    EXPECT_EQ(RouteSource(QString(), QStringLiteral(" 80[90 ")), QStringLiteral("80[90"));
    EXPECT_EQ(RouteSource(QStringLiteral("0"), QString()), QStringLiteral("0"));
    EXPECT_EQ(RouteSource(QStringLiteral("35"), QStringLiteral("80")), QStringLiteral("35"));
}

TEST(RouteText, AngleTextIsKeptAsWritten) {
    const auto e = ParseRoute(QStringLiteral("50[22.5"), QStringLiteral("0"));
    ASSERT_EQ(e.size(), 1u);
    // The typed text is kept beside the number, so it need not be rebuilt from a double.
    EXPECT_EQ(e[0].angleText, QStringLiteral("22.5"));
    EXPECT_DOUBLE_EQ(e[0].angle, 22.5);
}

TEST(RouteText, AHugeCountStopsOnePastTheLimit) {
    // The one entry over the limit lets a caller see that the route is too long without a billion
    // entries being built.
    EXPECT_EQ(int(ParseRoute(QStringLiteral("50*1e9"), QStringLiteral("0")).size()), kMaxRouteEntries + 1);
    EXPECT_EQ(int(ParseRoute(QStringLiteral("50*200"), QStringLiteral("0")).size()), 200);
}

TEST(RouteLog, NumbersEachNewRouteOnceByItsOwnCounter) {
    RouteLogState log;
    AddPlacedRoute(log, QStringLiteral("50[0"), QStringLiteral("0"));
    // This route has no angle of its own, so the trimmed 90 is added to it; the first one already
    // had [0 and is left alone.
    AddPlacedRoute(log, QStringLiteral("60"), QStringLiteral(" 90 "));
    EXPECT_EQ(log.RouteParts, QStringLiteral("50[0 60[90 "));
    // Finishing drops the last blank, adds the counter and the template name without its
    // extension, and empties the parts for the next route.
    EXPECT_EQ(FinishTypedRoute(log, QStringLiteral("abc.mx")), QStringLiteral("50[0 60[90...(1).abc"));
    EXPECT_EQ(log.RouteLog, QStringLiteral("50[0 60[90...(1).abc"));
    EXPECT_TRUE(log.RouteParts.isEmpty());

    // The same route again is not logged twice; a different one gets the next number.
    AddPlacedRoute(log, QStringLiteral("50[0 60[90 ...(1).abc"), QStringLiteral("0"));
    // The replayed route still carries its tag and matches the logged line, so the counter stays
    // at 1 and the next new route gets 2.
    EXPECT_TRUE(FinishTypedRoute(log, QStringLiteral("abc.mx")).isEmpty());
    AddPlacedRoute(log, QStringLiteral("30*2"), QStringLiteral("45"));
    // The extension is removed in capitals too.
    EXPECT_EQ(FinishTypedRoute(log, QStringLiteral("def.MX")), QStringLiteral("30*2[45...(2).def"));
    EXPECT_EQ(log.RouteLog, QStringLiteral("50[0 60[90...(1).abc\r\n30*2[45...(2).def"));
    EXPECT_EQ(log.RouteCounter, 2);
}

TEST(RouteLog, NothingPlacedLogsNothing) {
    RouteLogState log;
    // With no parts collected the counter must not rise, or the log would skip a number.
    EXPECT_TRUE(FinishTypedRoute(log, QStringLiteral("abc.mx")).isEmpty());
    EXPECT_EQ(log.RouteCounter, 0);
}

}  // namespace
