// Invariant: the programs find their folders from the environment as documented, shipped
// names in Windows spelling find the files whatever their letter case, and seeding the
// user's folder fills what is missing but never overwrites a file the user has, also when
// several copies seed the same new folder at once (a file another copy put there first is no
// problem); the start-up problems fit one message.
#include "common/app_paths.h"
#include "support/utf16_text.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <thread>
#include <vector>

namespace {

void writeFile(const QString& path, const QByteArray& bytes) {
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Sets an environment variable for one test and restores it afterwards.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const QByteArray& value) : name_(name), had_(qEnvironmentVariableIsSet(name)) {
        if (had_) old_ = qgetenv(name);
        qputenv(name, value);
    }
    ~ScopedEnv() { had_ ? qputenv(name_, old_) : qunsetenv(name_); }

private:
    const char* name_;
    bool had_;
    QByteArray old_;
};

TEST(AppDir, ComesFromZarnHomeElseTheUserDataFolder) {
    EXPECT_EQ(chooseAppDir("/srv/zarn/", "/home/u/.local/share"), "/srv/zarn");
    EXPECT_EQ(chooseAppDir("", "/home/u/.local/share"), "/home/u/.local/share/zarn");
    {
        ScopedEnv home("ZARN_HOME", "/tmp/zarn-home-test");
        EXPECT_EQ(resolveAppDir(), "/tmp/zarn-home-test");
    }
    ScopedEnv empty("ZARN_HOME", "");
    EXPECT_TRUE(resolveAppDir().endsWith("/zarn"));
    EXPECT_NE(resolveAppDir(), "/zarn");
}

TEST(InstalledDataDir, PrefersTheEnvironmentThenTheInstallTreeThenTheBuildDefault) {
    QTemporaryDir prefix;
    ASSERT_TRUE(prefix.isValid());
    ASSERT_TRUE(QDir(prefix.path()).mkpath("bin"));
    ASSERT_TRUE(QDir(prefix.path()).mkpath("share/zarn/data"));
    const QString bin = prefix.filePath("bin");
    EXPECT_EQ(chooseInstalledDataDir("/opt/data", bin, "/src/data"), "/opt/data");
    EXPECT_EQ(chooseInstalledDataDir("", bin, "/src/data"), prefix.filePath("share/zarn/data"));
    EXPECT_EQ(chooseInstalledDataDir("", prefix.filePath("elsewhere/bin"), "/src/data"), "/src/data");
    EXPECT_EQ(chooseInstalledDataDir("", "", "/src/data"), "/src/data");
    ScopedEnv data("ZARN_DATA", "/opt/zarn-data");
    EXPECT_EQ(installedDataDir("/src/data"), "/opt/zarn-data");
}

TEST(ResolveShippedPath, MatchesEachComponentIgnoringCase) {
    QTemporaryDir base;
    ASSERT_TRUE(base.isValid());
    writeFile(base.filePath(u(u"图标/sr30.txt")), "x");
    writeFile(base.filePath("DEK/Dek.mdb"), "x");
    writeFile(base.filePath("pair/a.txt"), "lower");
    writeFile(base.filePath("pair/A.TXT"), "upper");
    const QString b = base.path();

    const struct { QString relative; QString resolved; } cases[] = {
        {u(u"图标\\SR30.TXT"), b + u(u"/图标/sr30.txt")},
        {u(u"\\图标\\Sr30.txt"), b + u(u"/图标/sr30.txt")},      // leading separator stays inside
        {"dek/DEK.MDB", b + "/DEK/Dek.mdb"},
        {"Dek\\new.txt", b + "/DEK/new.txt"},                   // new file in the existing folder
        {"pair\\A.TXT", b + "/pair/A.TXT"},                     // the exact name wins
        {"pair\\A.txt", b + "/pair/A.TXT"},                     // else the first in name order
        {u(u"缺少\\SR30.TXT"), b + u(u"/缺少/SR30.TXT")},
        {"", b},
    };
    for (const auto& c : cases) EXPECT_EQ(resolveShippedPath(b, c.relative), c.resolved) << c.relative.toStdString();
}

// The name as the folder spells it when an entry of the kinds asked for holds it, exactly or
// ignoring case; links count as what they point to, a dangling one as a system entry, and a
// hidden name only when hidden entries are asked for. What a listing of the folder would find.
TEST(MatchNameInFolder, FindsOnlyEntriesOfTheKindsAskedFor) {
    QTemporaryDir base;
    ASSERT_TRUE(base.isValid());
    const QString b = base.path();
    writeFile(base.filePath("a.txt"), "x");
    writeFile(base.filePath(".hidden"), "x");
    writeFile(base.filePath(u(u"图标/sr30.txt")), "x");
    ASSERT_TRUE(QFile::link(base.filePath("a.txt"), base.filePath("to file")));
    ASSERT_TRUE(QFile::link(base.filePath(u(u"图标")), base.filePath("to folder")));
    ASSERT_TRUE(QFile::link(base.filePath("nowhere"), base.filePath("dangling")));
    writeFile(base.filePath("mixed"), "x");
    ASSERT_TRUE(QDir(b).mkdir("Mixed"));
    constexpr QDir::Filters files = QDir::Files, folders = QDir::Dirs | QDir::NoDotAndDotDot,
                            any = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;

    const struct {
        QString folder, name;
        QDir::Filters filters;
        QString found;
    } cases[] = {
        {b, "a.txt", files, "a.txt"},
        {b, "A.TXT", files, "a.txt"},
        {b, "a.txt", folders, ""},
        {b, u(u"图标"), folders, u(u"图标")},
        {b, u(u"图标"), files, ""},
        {b + u(u"/图标"), "SR30.txt", files, "sr30.txt"},
        {b, "to file", files, "to file"},
        {b, "TO FILE", folders, ""},
        {b, "to folder", folders, "to folder"},
        {b, "to folder", files, ""},
        {b, "dangling", files, ""},
        {b, "dangling", any, "dangling"},
        {b, ".hidden", files, ""},
        {b, ".hidden", files | QDir::Hidden, ".hidden"},
        {b, "mixed", folders, "Mixed"},                 // the exact name is of the wrong kind
        {b, "MIXED", files, "mixed"},
        {b, "MIXED", any, "Mixed"},                     // both fit: the first in name order
        {b, "missing", any, ""},
        {b + "/missing", "a.txt", any, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(matchNameInFolder(c.folder, c.name, c.filters), c.found)
            << c.folder.toStdString() << " / " << c.name.toStdString() << " " << int(c.filters);
}

TEST(SeedAppDir, CopiesWhatIsMissingAndNeverOverwrites) {
    QTemporaryDir data, app;
    ASSERT_TRUE(data.isValid() && app.isValid());
    writeFile(data.filePath(u(u"图标/sr30.txt")), "shipped table");
    writeFile(data.filePath(u(u"图标/主材.txt")), "shipped list");
    writeFile(data.filePath(u(u"元素/1.杆型/Default")), "template");
    writeFile(data.filePath("cs.txt"), "settings");
    ASSERT_TRUE(QDir(data.path()).mkpath(u(u"自动")));
    QFile::setPermissions(data.filePath("cs.txt"), QFile::ReadOwner);

    // The user already has an edited list, and the table under another letter case.
    writeFile(app.filePath(u(u"图标/主材.txt")), "user list");
    writeFile(app.filePath(u(u"图标/SR30.TXT")), "user table");

    EXPECT_TRUE(seedAppDir(data.path(), app.path()).isEmpty());
    EXPECT_EQ(readAll(app.filePath(u(u"图标/主材.txt"))), "user list");
    EXPECT_EQ(readAll(app.filePath(u(u"图标/SR30.TXT"))), "user table");
    EXPECT_FALSE(QFileInfo::exists(app.filePath(u(u"图标/sr30.txt"))));
    EXPECT_EQ(readAll(app.filePath(u(u"元素/1.杆型/Default"))), "template");
    EXPECT_TRUE(QFileInfo(app.filePath(u(u"自动"))).isDir());
    EXPECT_TRUE(QFileInfo(app.filePath("cs.txt")).isWritable());

    // A second start restores only what the user removed.
    writeFile(app.filePath("cs.txt"), "user settings");
    ASSERT_TRUE(QFile::remove(app.filePath(u(u"元素/1.杆型/Default"))));
    EXPECT_TRUE(seedAppDir(data.path(), app.path()).isEmpty());
    EXPECT_EQ(readAll(app.filePath("cs.txt")), "user settings");
    EXPECT_EQ(readAll(app.filePath(u(u"元素/1.杆型/Default"))), "template");
}

// A link stands for what it points to: a linked file is shipped as a file, a linked folder is
// a folder whose insides are not walked, a dangling link ships nothing; in the user's folder
// any of them holds its name, and a linked folder takes the missing files.
TEST(SeedAppDir, TakesLinksAsWhatTheyPointTo) {
    QTemporaryDir data, app, elsewhere;
    ASSERT_TRUE(data.isValid() && app.isValid() && elsewhere.isValid());
    writeFile(elsewhere.filePath("outside.txt"), "outside");
    writeFile(elsewhere.filePath(u(u"文件夹/inner.txt")), "inner");
    ASSERT_TRUE(QDir(elsewhere.path()).mkpath("user tables"));
    writeFile(data.filePath(u(u"图标/sr30.txt")), "table");
    writeFile(data.filePath(u(u"图标/主材.txt")), "list");
    writeFile(data.filePath("cs.txt"), "settings");
    ASSERT_TRUE(QFile::link(elsewhere.filePath("outside.txt"), data.filePath(u(u"链接.txt"))));
    ASSERT_TRUE(QFile::link(elsewhere.filePath(u(u"文件夹")), data.filePath("linked folder")));
    ASSERT_TRUE(QFile::link(elsewhere.filePath("nowhere"), data.filePath("dangling")));
    // The user keeps the tables elsewhere and has a link where the settings were.
    ASSERT_TRUE(QFile::link(elsewhere.filePath("user tables"), app.filePath(u(u"图标"))));
    writeFile(elsewhere.filePath("user tables/sr30.txt"), "user table");
    ASSERT_TRUE(QFile::link(elsewhere.filePath("gone"), app.filePath("cs.txt")));

    EXPECT_TRUE(seedAppDir(data.path(), app.path()).isEmpty());

    const struct {
        QString path;
        QByteArray bytes;  // "<missing>" where nothing may be
        bool link;
    } cases[] = {
        {app.filePath(u(u"链接.txt")), "outside", false},
        {app.filePath("linked folder/inner.txt"), "<missing>", false},
        {app.filePath("dangling"), "<missing>", false},
        {app.filePath("cs.txt"), "<missing>", true},
        {elsewhere.filePath("user tables/sr30.txt"), "user table", false},
        {elsewhere.filePath(u(u"user tables/主材.txt")), "list", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(readAll(c.path), c.bytes) << c.path.toStdString();
        EXPECT_EQ(QFileInfo(c.path).isSymLink(), c.link) << c.path.toStdString();
    }
    EXPECT_TRUE(QFileInfo(app.filePath("linked folder")).isDir());
    EXPECT_FALSE(QFileInfo(app.filePath("linked folder")).isSymLink());
    EXPECT_FALSE(QFileInfo(app.filePath("dangling")).isSymLink());
}

TEST(SeedAppDir, ReportsProblemsAndGoesOn) {
    QTemporaryDir data, app;
    ASSERT_TRUE(data.isValid() && app.isValid());
    writeFile(data.filePath(u(u"图标/sr30.txt")), "table");
    writeFile(data.filePath("cs.txt"), "settings");
    writeFile(app.filePath(u(u"图标")), "a file where the folder should be");

    const QStringList problems = seedAppDir(data.path(), app.path());
    EXPECT_FALSE(problems.isEmpty());
    EXPECT_EQ(readAll(app.filePath("cs.txt")), "settings");
    EXPECT_EQ(readAll(app.filePath(u(u"图标"))), "a file where the folder should be");

    EXPECT_EQ(seedAppDir(data.filePath("missing"), app.path()).size(), 1);
}

TEST(SeedAppDir, CopiesSeedingOneNewFolderAtOnceReportNothing) {
    QTemporaryDir app;
    const QString data = QStringLiteral(ZARN_SOURCE_DATA_DIR);
    std::vector<QStringList> problems(6);
    {
        std::vector<std::thread> copies;
        for (QStringList& p : problems) copies.emplace_back([&p, &app, &data] { p = seedAppDir(data, app.path()); });
        for (std::thread& t : copies) t.join();
    }
    for (const QStringList& p : problems) EXPECT_TRUE(p.isEmpty()) << p.join(u'\n').toStdString();
    EXPECT_EQ(readAll(app.filePath(u(u"图标/主材.txt"))), readAll(data + u(u"/图标/主材.txt")));
    // Nothing of the copying is left beside the files.
    QDirIterator it(app.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) EXPECT_FALSE(QFileInfo(it.next()).fileName().startsWith(u'.')) << it.filePath().toStdString();
}

TEST(StartupProblems, FitOneMessage) {
    QStringList many;
    for (int i = 0; i < 238; ++i) many << QStringLiteral("无法复制 %1").arg(i);
    const QString text = StartupProblemsText(many);
    EXPECT_EQ(text.count(u'\n'), 20);
    EXPECT_TRUE(text.endsWith(QStringLiteral("……另有218个问题")));
    EXPECT_EQ(StartupProblemsText({QStringLiteral("一")}), QStringLiteral("一"));
}

}  // namespace
