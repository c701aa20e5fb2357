// Invariant: the install root stored by one program is what every program reads back, kept
// in one documented place of registry.ini, and an unset root reads as empty.
#include "common/gbk.h"
#include "common/registry.h"
#include "support/utf16_text.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

// Drives the install-root reader and writer against real files in temporary folders, comparing
// both the value read back and the exact bytes on disk. Two tests pass the config folder
// explicitly; the last goes through an environment variable, which is process-wide state that it
// puts back at the end.
TEST(Registry, InstallRootRoundTripsThroughRegistryIni) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The "nested" folder does not exist yet, so the first read meets no file and must give an
    // empty root, and the first write must still succeed.
    const QString config = dir.filePath("nested/zarn");
    EXPECT_EQ(readInstallRoot(config), QString());

    ASSERT_TRUE(writeInstallRoot(u(u"/home/用户/电网"), config));
    ASSERT_TRUE(writeInstallRoot("/opt/zarn", config));
    EXPECT_EQ(readInstallRoot(config), "/opt/zarn");

    QFile file(registryFilePath(config));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("[Software\\Zarn2008\\QLB20]\r\npath=/opt/zarn\r\n"));
}

TEST(Registry, KeepsOtherContentOfTheFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    {
        QFile file(registryFilePath(dir.path()));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Section and key differ in letter case from what a fresh file gets: they must still
        // match, and rewriting the value must keep their spelling.
        file.write(toGbk(u(u"[software\\zarn2008\\qlb20]\r\nPATH=/old\r\n[其他]\r\n值=1\r\n")));
    }
    EXPECT_EQ(readInstallRoot(dir.path()), "/old");
    ASSERT_TRUE(writeInstallRoot(u(u"/新"), dir.path()));
    EXPECT_EQ(readInstallRoot(dir.path()), u(u"/新"));
    QFile file(registryFilePath(dir.path()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), toGbk(u(u"[software\\zarn2008\\qlb20]\r\nPATH=/新\r\n[其他]\r\n值=1\r\n")));
}

TEST(Registry, ConfigFolderCanBeOverridden) {
    const bool had = qEnvironmentVariableIsSet("ZARN_CONFIG_DIR");
    const QByteArray old = qgetenv("ZARN_CONFIG_DIR");
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    qputenv("ZARN_CONFIG_DIR", dir.path().toUtf8());
    EXPECT_EQ(userConfigDir(), dir.path());
    // EXPECT rather than ASSERT from here on: a fatal failure would return before the variable is
    // restored below.
    EXPECT_TRUE(writeInstallRoot("/x"));
    EXPECT_EQ(readInstallRoot(), "/x");
    EXPECT_TRUE(QFile::exists(dir.filePath("registry.ini")));
    qunsetenv("ZARN_CONFIG_DIR");
    EXPECT_TRUE(userConfigDir().endsWith("/zarn"));
    if (had) qputenv("ZARN_CONFIG_DIR", old);
}

}  // namespace
