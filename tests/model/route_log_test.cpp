// Invariant: the route log keeps every earlier line and gains exactly one line
// "<route>...<date>[<time>]"; clearing leaves one empty line.
#include "common/gbk.h"
#include "model/route_log.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(RouteLog, AppendsOneLineAfterTheOldOnesAndClears) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ZARN.TXT"));
    const QString line = RouteLogLine(QStringLiteral("R1"), QStringLiteral("2026/12/14"), QStringLiteral("13:05"));
    EXPECT_EQ(line, QStringLiteral("R1...2026/12/14[13:05]"));
    ASSERT_TRUE(AppendRouteLogLine(path, line));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Append));
        f.write(toGbk(QStringLiteral("旧路由\n")));   // a line ended by LF alone
    }
    ASSERT_TRUE(AppendRouteLogLine(path, QStringLiteral("杆1-杆2...d[t]")));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(fromGbk(f.readAll()), QStringLiteral("R1...2026/12/14[13:05]\r\n旧路由\r\n杆1-杆2...d[t]\r\n"));
    f.close();
    ASSERT_TRUE(ClearRouteLog(path));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("\r\n"));
}
