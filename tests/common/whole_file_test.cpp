// Invariant: every saved file goes through one write path: a uniquely named temporary file in
// the target's folder (nothing planted under a name is followed), renamed over the target only
// when whole; a save through a symbolic link writes the file it names with that file's
// permissions and leaves the link a link; temporaries a dead writer left are removed at the next
// save of the same file; a create-only write leaves a file that is already there alone (and a
// numbered one takes the next free number, decided when it is put in place, so two writers that
// began at once keep both files); and a failure says why in words.
#include "common/whole_file.h"
#include "support/file_permissions.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <sys/stat.h>

namespace {

struct WholeFile : ::testing::Test {
    QTemporaryDir dir;
    QString path(const QString& name) const { return dir.filePath(name); }
    static QByteArray read(const QString& p) {
        QFile f(p);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
    }
    static void put(const QString& p, const QByteArray& bytes) {
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    static mode_t modeOf(const QString& p) {
        struct stat st {};
        ::stat(QFile::encodeName(p).constData(), &st);
        return st.st_mode & 07777;
    }
    QStringList entries() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name); }
    // The id of a process that has ended.
    static qint64 deadProcessId() {
        QProcess p;
        p.start(QStringLiteral("true"));
        p.waitForFinished();
        return p.processId() ? p.processId() : 999999;
    }
};

TEST_F(WholeFile, ASaveThroughALinkWritesItsTargetWithItsPermissions) {
    QDir().mkpath(path(QStringLiteral("real")));
    const QString target = path(QStringLiteral("real/图.tz"));
    put(target, "old");
    ASSERT_TRUE(QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup));
    ASSERT_TRUE(QFile::link(target, path(QStringLiteral("link.tz"))));
    // A link to a link ends at the same file.
    ASSERT_TRUE(QFile::link(path(QStringLiteral("link.tz")), path(QStringLiteral("link2.tz"))));
    EXPECT_EQ(FinalFilePath(path(QStringLiteral("link2.tz"))), target);
    QString why;
    ASSERT_TRUE(ReplaceFileWhole(path(QStringLiteral("link2.tz")), "new", &why)) << why.toStdString();
    EXPECT_EQ(read(target), "new");
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("link2.tz"))).isSymLink());
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("link.tz"))).isSymLink());
    EXPECT_EQ(modeOf(target), mode_t(0640));
}

TEST_F(WholeFile, ALinkPlantedBesideTheFileIsNeverFollowed) {
    const QString victim = path(QStringLiteral("victim"));
    put(victim, "precious");
    // The staging names earlier versions used, and one of the current form.
    for (const QString& name : {QStringLiteral("0.tmp.new"), QStringLiteral("0.tmp.open"), QStringLiteral("0.tmp.part"),
                                QStringLiteral(".0.tmp.saving-1-0")})
        ASSERT_TRUE(QFile::link(victim, path(name)));
    for (int i = 0; i < 20; ++i) ASSERT_TRUE(ReplaceFileWhole(path(QStringLiteral("0.tmp")), "page", nullptr, Durability::Scratch));
    EXPECT_EQ(read(victim), "precious");
    EXPECT_EQ(read(path(QStringLiteral("0.tmp"))), "page");
}

TEST_F(WholeFile, TemporariesOfADeadWriterGoAtTheNextSave) {
    const QString target = path(QStringLiteral("强杀.tz"));
    put(target, "old");
    const QString dead = path(QStringLiteral(".强杀.tz.saving-%1-abc").arg(deadProcessId()));
    const QString alive = path(QStringLiteral(".强杀.tz.saving-%1-def").arg(QCoreApplication::applicationPid()));
    const QString other = path(QStringLiteral(".别的.tz.saving-%1-abc").arg(deadProcessId()));
    // A writer's name carries when it started: a running process that has the id of a killed
    // writer is not that writer, the writer itself is.
    const QString ours = QFileInfo(TemporaryNameFor(target)).fileName();
    const QString running = path(ours);
    const QString reused = path(QString(ours).replace(QRegularExpression(QStringLiteral("\\.(\\d+)-")), QStringLiteral(".1\\1-")));
    ASSERT_NE(running, reused);
    for (const QString& p : {dead, alive, other, running, reused}) put(p, QByteArray(1000, 'x'));
    ASSERT_TRUE(ReplaceFileWhole(target, "new"));
    EXPECT_FALSE(QFileInfo::exists(dead));
    EXPECT_FALSE(QFileInfo::exists(reused)) << "an id taken over by another process";
    EXPECT_TRUE(QFileInfo::exists(running)) << "a writer still running keeps its file";
    EXPECT_TRUE(QFileInfo::exists(alive)) << "a writer still running keeps its file";
    EXPECT_TRUE(QFileInfo::exists(other)) << "only the temporaries of the file saved";
    EXPECT_EQ(read(target), "new");
}

TEST_F(WholeFile, ACreateOnlyWriteLeavesAFileThatIsThere) {
    const QString target = path(QStringLiteral("主材.txt"));
    EXPECT_EQ(CreateFileWhole(target, "first"), CreateOutcome::Created);
    EXPECT_EQ(CreateFileWhole(target, "second"), CreateOutcome::AlreadyThere);
    EXPECT_EQ(read(target), "first");
    EXPECT_EQ(entries(), QStringList{QStringLiteral("主材.txt")});
}

TEST_F(WholeFile, ANumberedWriteTakesTheNameFreeWhenItIsPutInPlace) {
    const QString target = path(QStringLiteral("网.xlsx"));
    EXPECT_EQ(NumberedFileName(target, 1), target);
    EXPECT_EQ(NumberedFileName(target, 3), path(QStringLiteral("网(3).xlsx")));
    // Two writers begin while the name is free; the one put in place second takes the next
    // number instead of the first one's file.
    WholeFileWriter first(target, Durability::UserData, IfPresent::NextNumber);
    WholeFileWriter second(target, Durability::UserData, IfPresent::NextNumber);
    ASSERT_TRUE(first.write("first") && second.write("second"));
    ASSERT_TRUE(second.commit());
    ASSERT_TRUE(first.commit());
    EXPECT_EQ(second.target(), target);
    EXPECT_EQ(first.target(), path(QStringLiteral("网(2).xlsx")));
    EXPECT_EQ(read(target), "second");
    EXPECT_EQ(read(path(QStringLiteral("网(2).xlsx"))), "first");
    // A number taken by something else (even a folder) is passed over too.
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("网(3).xlsx"))));
    WholeFileWriter third(target, Durability::UserData, IfPresent::NextNumber);
    ASSERT_TRUE(third.write("third") && third.commit());
    EXPECT_EQ(third.target(), path(QStringLiteral("网(4).xlsx")));
    EXPECT_EQ(read(third.target()), "third");
    QStringList files = entries();
    files.sort();
    EXPECT_EQ(files, (QStringList{QStringLiteral("网(2).xlsx"), QStringLiteral("网(4).xlsx"), QStringLiteral("网.xlsx")}))
        << "no temporary is left";
}

TEST_F(WholeFile, AFailedWriteKeepsTheOldFileLeavesNothingAndSaysWhy) {
    QDir().mkpath(path(QStringLiteral("ro")));
    const QString target = path(QStringLiteral("ro/a.txt"));
    put(target, "old");
    ASSERT_TRUE(QFile::setPermissions(path(QStringLiteral("ro")), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    QString why;
    {
        FilePermissionsApply asUser;
        EXPECT_FALSE(ReplaceFileWhole(target, "new", &why));
    }
    ASSERT_TRUE(QFile::setPermissions(path(QStringLiteral("ro")), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                                      QFileDevice::ExeOwner));
    EXPECT_EQ(why, QStringLiteral("文件夹只读"));
    EXPECT_EQ(read(target), "old");
    EXPECT_EQ(QDir(path(QStringLiteral("ro"))).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("a.txt")});

    // A folder where the file should be.
    QDir().mkpath(path(QStringLiteral("dir.txt")));
    EXPECT_FALSE(ReplaceFileWhole(path(QStringLiteral("dir.txt")), "x", &why));
    EXPECT_EQ(why, QStringLiteral("这是一个文件夹，不是文件"));
}

struct ReasonCase {
    int error;
    FileOperation operation;
    const char* words;
};

class FileErrorWords : public ::testing::TestWithParam<ReasonCase> {};

TEST_P(FileErrorWords, SayWhyInWords) {
    const ReasonCase& c = GetParam();
    EXPECT_EQ(FileErrorReason(c.error, c.operation), QString::fromUtf8(c.words));
}

INSTANTIATE_TEST_SUITE_P(Errors, FileErrorWords,
                         ::testing::Values(ReasonCase{ENOSPC, FileOperation::Write, "磁盘已满"},
                                           ReasonCase{EDQUOT, FileOperation::Write, "磁盘已满"},
                                           ReasonCase{EROFS, FileOperation::Write, "文件夹只读"},
                                           ReasonCase{EACCES, FileOperation::Write, "文件夹只读"},
                                           ReasonCase{EACCES, FileOperation::Read, "没有读取权限"},
                                           ReasonCase{ENOENT, FileOperation::Read, "文件不存在"}));

}  // namespace
