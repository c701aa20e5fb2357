// Invariant: the drawing's path holds a complete drawing at every moment of a save — a save
// killed at any point leaves the old or the new drawing there, never nothing, and whatever a
// killed save left beside it is gone after the next save — the old one becomes the ".bak",
// the file keeps its permissions; a drawing opened through a symbolic link is saved into the
// file the link names (the link stays a link, the ".bak" a file of its own); and quitting one
// copy of Zarn never removes the delete backups while another copy on the same program folder
// still runs.
#include "drawing_fixture.h"

#include "model/drawing_file.h"

#include <QDir>

#include <unistd.h>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>
#include <sys/stat.h>

namespace {

class DrawingSave : public DrawingFixture {};

// A drawing of n lines, big enough that writing it takes a while.
std::vector<QByteArray> drawingChunks(int lines, int shift) {
    DocumentState doc;
    doc.PageCounts[0] = lines;
    std::vector<QByteArray> chunks{EncodeDrawingHead(DrawingSettings{}, doc, QStringLiteral("Zarn"))};
    ElementList page;
    for (int i = 0; i < lines; ++i) page.append(lineRecord(i, shift, i + 100, shift + 50));
    RecordFileState state;
    chunks.push_back(EncodePage(0, page, page.Count, state));
    return chunks;
}

QByteArray joined(const std::vector<QByteArray>& chunks) {
    QByteArray all;
    for (const QByteArray& c : chunks) all += c;
    return all;
}

mode_t modeOf(const QString& path) {
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    return st.st_mode & 07777;
}

const char kSaveLoopPath[] = "ZARN_TEST_SAVE_LOOP_PATH";

}  // namespace

TEST_F(DrawingSave, TheOldFileBecomesTheBackupAndPermissionsStay) {
    const QString path = drawingPath(QStringLiteral("权限.tz"));
    const std::vector<QByteArray> first = drawingChunks(3, 0), second = drawingChunks(4, 7);
    ASSERT_TRUE(WriteDrawingWithBackup(path, BackupPath(path), first));
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup));
    ASSERT_TRUE(writeBytes(BackupPath(path), "an older backup"));
    ASSERT_TRUE(WriteDrawingWithBackup(path, BackupPath(path), second));
    EXPECT_EQ(readBytes(path), joined(second));
    EXPECT_EQ(readBytes(BackupPath(path)), joined(first));
    EXPECT_EQ(modeOf(path), mode_t(0640));
    // Nothing of the staging is left beside the drawing.
    const QStringList names = QDir(QFileInfo(path).path()).entryList(QDir::Files | QDir::Hidden);
    for (const QString& n : names)
        EXPECT_TRUE(n == QStringLiteral("权限.tz") || n == QStringLiteral("权限.bak") || n.endsWith(QStringLiteral(".tmp")) ||
                    n.endsWith(QStringLiteral(".lock")))
            << n.toStdString();
}

TEST_F(DrawingSave, ASaveThatCannotMakeItsBackupLeavesEverythingAsItWas) {
    const QString path = drawingPath(QStringLiteral("备份.tz"));
    ASSERT_TRUE(WriteDrawingWithBackup(path, BackupPath(path), drawingChunks(2, 0)));
    const QByteArray before = readBytes(path);
    ASSERT_TRUE(QDir().mkpath(BackupPath(path) + QStringLiteral("/inside")));
    const QStringList filesBefore = QDir(QFileInfo(path).path()).entryList(QDir::Files | QDir::Hidden);
    EXPECT_FALSE(WriteDrawingWithBackup(path, BackupPath(path), drawingChunks(5, 1)));
    EXPECT_EQ(readBytes(path), before);
    EXPECT_EQ(QDir(QFileInfo(path).path()).entryList(QDir::Files | QDir::Hidden), filesBefore);
}

// Run by the next test in a child process: saves two drawings in turn until it is killed.
TEST(DrawingSaveChild, SavesUntilKilled) {
    const QString path = qEnvironmentVariable(kSaveLoopPath);
    if (path.isEmpty()) GTEST_SKIP() << "runs only as the child of KilledAtAnyMomentLeavesAWholeDrawing";
    const std::vector<QByteArray> versions[] = {drawingChunks(20000, 0), drawingChunks(20000, 9)};
    for (int i = 0;; ++i) WriteDrawingWithBackup(path, BackupPath(path), versions[i % 2]);
}

TEST_F(DrawingSave, KilledAtAnyMomentLeavesAWholeDrawing) {
    const QString path = drawingPath(QStringLiteral("强杀.tz"));
    const QByteArray versions[] = {joined(drawingChunks(20000, 0)), joined(drawingChunks(20000, 9))};
    ASSERT_TRUE(writeBytes(path, versions[0]));
    QRandomGenerator random(20240305);
    for (int kill = 0; kill < 40; ++kill) {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kSaveLoopPath), path);
        child.setProcessEnvironment(env);
        child.start(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath(),
                    {QStringLiteral("--gtest_filter=DrawingSaveChild.SavesUntilKilled")});
        ASSERT_TRUE(child.waitForStarted());
        QThread::msleep(20 + random.bounded(120));
        child.kill();
        child.waitForFinished();
        const QByteArray now = readBytes(path);
        ASSERT_TRUE(now == versions[0] || now == versions[1]) << "kill " << kill << ": " << now.size() << " bytes at the path";
        DrawingContent content;
        EXPECT_EQ(ReadDrawing(now, content).error, 0);
    }
    // What the killed saves left beside the drawing goes with the next save.
    const auto leftovers = [&] {
        QStringList out;
        for (const QString& n : QDir(QFileInfo(path).path()).entryList(QDir::Files | QDir::Hidden | QDir::System))
            if (n.contains(QStringLiteral("强杀")) && n != QStringLiteral("强杀.tz") && n != QStringLiteral("强杀.bak")) out << n;
        return out;
    };
    RecordProperty("leftovers_after_kills", int(leftovers().size()));
    ASSERT_TRUE(WriteDrawingWithBackup(path, BackupPath(path), drawingChunks(3, 1)));
    EXPECT_EQ(leftovers(), QStringList()) << "after the next save";
}

// A save stopped between its backup and its drawing leaves the backup a second name of the
// drawing; the next save's backup step must not leave its staged name behind.
TEST_F(DrawingSave, ABackupThatIsAnotherNameOfTheDrawingLeavesNothingBesideIt) {
    const QString path = drawingPath(QStringLiteral("同名.tz"));
    const QByteArray old = joined(drawingChunks(2, 0));
    ASSERT_TRUE(writeBytes(path, old));
    ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(BackupPath(path)).constData()), 0);
    ASSERT_TRUE(WriteDrawingWithBackup(path, BackupPath(path), drawingChunks(3, 1)));
    EXPECT_EQ(readBytes(BackupPath(path)), old);
    EXPECT_EQ(readBytes(path), joined(drawingChunks(3, 1)));
    QStringList beside;
    for (const QString& n : QDir(QFileInfo(path).path()).entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (n.contains(QStringLiteral("同名"))) beside << n;
    beside.sort();
    EXPECT_EQ(beside, (QStringList{QStringLiteral("同名.bak"), QStringLiteral("同名.tz")}));
}

TEST_F(DrawingSave, ADrawingOpenedThroughALinkIsSavedIntoTheFileItNames) {
    const QString real = dir.filePath(QStringLiteral("项目/真.tz"));
    QDir().mkpath(QFileInfo(real).path());
    makeDrawing(real, {{lineRecord(0, 0, 100, 100)}});
    ASSERT_TRUE(QFile::setPermissions(real, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup));
    const QByteArray saved = readBytes(real);
    const QString link = drawingPath(QStringLiteral("链接.tz"));
    ASSERT_TRUE(QFile::link(real, link));

    ASSERT_TRUE(openfile_A(session, link));
    addToPage(lineRecord(5, 5, 500, 500));
    EXPECT_EQ(SaveProjectCommand(session), QStringLiteral("工程保存成功"));

    EXPECT_TRUE(QFileInfo(link).isSymLink()) << "the link stays a link";
    EXPECT_EQ(QFileInfo(link).symLinkTarget(), real);
    DrawingContent content;
    ASSERT_EQ(ReadDrawing(readBytes(real), content).error, 0);
    EXPECT_EQ(content.pages[0].Count, 2) << "the real drawing holds the save";
    EXPECT_EQ(modeOf(real), mode_t(0640));
    const QString bak = BackupPath(real);
    EXPECT_FALSE(QFileInfo(bak).isSymLink());
    EXPECT_EQ(readBytes(bak), saved) << "the backup holds the drawing as it was";
    EXPECT_FALSE(QFileInfo::exists(BackupPath(link))) << "no backup beside the link";
}

// Once the page check has taken records out of the drawing as it was read, the ".bak" the next
// save makes holds them, and later saves leave it; opening a drawing ends the hold.
TEST_F(DrawingSave, TheBackupOfTheDrawingAsReadIsHeldAfterAPageCheck) {
    const QString path = drawingPath(QStringLiteral("检查.tz"));
    makeDrawing(path, {{lineRecord(0, 0, 100, 100)}});
    const QByteArray asRead = readBytes(path);
    ASSERT_TRUE(openfile_A(session, path));
    HoldBackupAfterCheck(files);
    int result = 0;
    SAVE_FILL(session, result);
    EXPECT_EQ(readBytes(BackupPath(path)), asRead);
    addToPage(lineRecord(7, 7, 70, 70));
    SAVE_FILL(session, result);
    addToPage(lineRecord(8, 8, 80, 80));
    SAVE_FILL(session, result);
    ASSERT_EQ(result, 0);
    EXPECT_EQ(readBytes(BackupPath(path)), asRead) << "later saves keep the backup";

    // Opened again: saves make their backups as before.
    const QByteArray now = readBytes(path);
    ASSERT_TRUE(openfile_A(session, path));
    SAVE_FILL(session, result);
    EXPECT_EQ(readBytes(BackupPath(path)), now);
}

// The window's first repaint of a drawing just opened may find and remove damaged records:
// the hold is then the opened drawing's, whichever drawing was open before.
TEST_F(DrawingSave, TheCheckAsAnOpenedDrawingIsFirstShownHoldsItsOwnBackup) {
    const QString before = drawingPath(QStringLiteral("之前.tz"));
    const QString path = drawingPath(QStringLiteral("打开时检查.tz"));
    makeDrawing(path, {{lineRecord(0, 0, 100, 100)}});
    makeDrawing(before, {{lineRecord(1, 1, 10, 10)}});
    const QByteArray asRead = readBytes(path);
    int checks = 0;
    view.repainted = [&] {
        if (checks++ == 0) HoldBackupAfterCheck(files);
    };
    ASSERT_TRUE(openfile_A(session, path));
    view.repainted = {};
    addToPage(lineRecord(7, 7, 70, 70));
    int result = 0;
    SAVE_FILL(session, result);
    addToPage(lineRecord(8, 8, 80, 80));
    SAVE_FILL(session, result);
    ASSERT_EQ(result, 0);
    EXPECT_EQ(readBytes(BackupPath(path)), asRead);
}

TEST_F(DrawingSave, QuittingKeepsDeleteBackupsWhileAnotherCopyRuns) {
    const QString backup = dir.filePath(QStringLiteral("dell/dell1.del"));
    ASSERT_TRUE(writeBytes(backup, "0,0,\r\n"));
    {
        // A second copy of Zarn on the same program folder.
        PageFolderClaim other = ClaimPageFolder(dir.path());
        ASSERT_TRUE(other.valid());
        ASSERT_NE(other.folder, doc.PageFolder);
        EXPECT_TRUE(AnotherCopyHoldsAPageFolder(dir.path(), doc.PageFolder));
        EXPECT_TRUE(QUIT(session));
        EXPECT_TRUE(QFile::exists(backup));
    }
    // The other copy has quit: this one is the last and cleans up.
    EXPECT_FALSE(AnotherCopyHoldsAPageFolder(dir.path(), doc.PageFolder));
    EXPECT_TRUE(QUIT(session));
    EXPECT_FALSE(QFile::exists(backup));
}
