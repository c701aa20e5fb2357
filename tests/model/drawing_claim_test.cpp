// Invariant: a save never loses another's work on the drawing. A drawing another running copy
// holds is opened read-only, said so, and its saves are refused with the file left as it was;
// once that copy lets it go the drawing opens for editing again. A save asks before it
// replaces a file that changed on disk since this copy opened or last saved it, whichever way
// it changed, and "否" leaves the file as the other writer left it.
#include "drawing_fixture.h"

#include "model/drawing_claim.h"
#include "model/drawing_file.h"

#include <QDateTime>
#include <QFileInfo>

#include <cstdio>
#include <functional>

namespace {

class DrawingClaimTest : public DrawingFixture {
protected:
    // A drawing this copy made and opened again.
    QString opened(const QString& name) {
        const QString path = drawingPath(name);
        makeDrawing(path, {{lineRecord(0, 0, 100, 100)}});
        EXPECT_TRUE(openfile_A(session, path));
        prompts.shown.clear();
        return path;
    }
    // The drawing as another writer leaves it: two lines.
    static QByteArray otherDrawing() {
        DocumentState other;
        ElementList page;
        page.append(lineRecord(1, 1, 11, 11));
        page.append(lineRecord(2, 2, 22, 22));
        other.PageCounts[0] = page.Count;
        RecordFileState state;
        return EncodeDrawingHead(DrawingSettings{}, other, QStringLiteral("Zarn")) + EncodePage(0, page, page.Count, state);
    }
};

TEST_F(DrawingClaimTest, ADrawingAnotherCopyHoldsOpensReadOnlyAndItsSavesAreRefused) {
    const QString path = drawingPath(QStringLiteral("两开.tz"));
    QDir().mkpath(QFileInfo(path).path());
    ASSERT_TRUE(writeBytes(path, otherDrawing()));
    const QByteArray onDisk = readBytes(path);
    {
        DrawingClaim other;   // the other copy's
        ASSERT_EQ(ClaimDrawing(path, {}, other), ClaimResult::Taken);
        ASSERT_TRUE(QFileInfo::exists(DrawingClaimPath(path)));
        ASSERT_TRUE(openfile_A(session, path));
        EXPECT_TRUE(files.ReadOnly);
        EXPECT_FALSE(files.Claim.held());
        ASSERT_EQ(prompts.shown.size(), 1u);
        EXPECT_EQ(prompts.shown[0].title, QStringLiteral("图纸已打开"));
        EXPECT_TRUE(prompts.shown[0].text.contains(QStringLiteral("已在另一个正在运行的绘图程序中打开")));
        EXPECT_TRUE(prompts.shown[0].text.contains(QStringLiteral("只读")));
        EXPECT_TRUE(view.captions.back().endsWith(QStringLiteral("(只读)"))) << view.captions.back().toStdString();

        addToPage(lineRecord(5, 5, 50, 50));
        EXPECT_EQ(SaveProjectCommand(session), QStringLiteral("只读打开的图纸没有存盘"));
        EXPECT_EQ(prompts.shown.back().title, QStringLiteral("只读图纸"));
        EXPECT_EQ(readBytes(path), onDisk);
        EXPECT_FALSE(QFileInfo::exists(BackupPath(path))) << "not even a backup is made";
        // Quitting with "是": the question, then once why nothing was saved; the window stays.
        prompts.shown.clear();
        prompts.answers.push_back(Answer::Yes);
        EXPECT_FALSE(QUIT(session));
        EXPECT_EQ(prompts.shown.size(), 2u);
        EXPECT_EQ(readBytes(path), onDisk);
    }
    // The other copy has let it go: opened again, it is this copy's to save.
    ASSERT_TRUE(openfile_A(session, path));
    EXPECT_FALSE(files.ReadOnly);
    EXPECT_TRUE(files.Claim.held());
    addToPage(lineRecord(6, 6, 60, 60));
    EXPECT_EQ(SaveProjectCommand(session), QStringLiteral("工程保存成功"));
    DrawingContent content;
    ASSERT_EQ(ReadDrawing(readBytes(path), content).error, 0);
    EXPECT_EQ(content.pages[0].Count, 3);
    DrawingClaim other;
    EXPECT_EQ(ClaimDrawing(path, {}, other), ClaimResult::HeldElsewhere) << "another copy now finds it held";
}

TEST_F(DrawingClaimTest, SaveAsOntoADrawingAnotherCopyHoldsIsRefused) {
    const QString held = drawingPath(QStringLiteral("别人的.tz"));
    makeDrawing(held, {{lineRecord(0, 0, 100, 100)}});
    const QByteArray theirs = readBytes(held);
    DrawingClaim other;
    EXPECT_EQ(ClaimDrawing(held, {}, other), ClaimResult::HeldElsewhere) << "this copy has it open";
    const QString mine = opened(QStringLiteral("我的.tz"));
    ASSERT_EQ(ClaimDrawing(held, {}, other), ClaimResult::Taken) << "opening another drawing let it go";

    prompts.files.push_back(held);
    prompts.answers.push_back(Answer::No);   // "是否重新选择文件名?": no, that name
    prompts.files.push_back(std::nullopt);   // then cancels
    gaifilename(session);
    EXPECT_EQ(files.FileToOpen, mine);
    EXPECT_EQ(readBytes(held), theirs);
    EXPECT_TRUE(prompts.texts().join(QLatin1Char('|')).contains(QStringLiteral("不能存为这个文件名")));
}

struct DiskChange {
    const char* name;
    std::function<void(const QString& path, const QByteArray& other)> make;
};

TEST_F(DrawingClaimTest, ASaveAsksBeforeReplacingAFileThatChangedOnDisk) {
    const DiskChange changes[] = {
        {"replaced by another file", [](const QString& path, const QByteArray& other) {
             const QString aside = path + QStringLiteral(".neu");
             ASSERT_TRUE(writeBytes(aside, other));
             ASSERT_TRUE(::rename(QFile::encodeName(aside).constData(), QFile::encodeName(path).constData()) == 0);
         }},
        {"written over in place", [](const QString& path, const QByteArray& other) { ASSERT_TRUE(writeBytes(path, other)); }},
        {"the same bytes with a later time", [](const QString& path, const QByteArray&) {
             QFile f(path);
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(5), QFileDevice::FileModificationTime));
         }},
    };
    int round = 0;
    for (const DiskChange& change : changes) {
        SCOPED_TRACE(change.name);
        const QString path = opened(QStringLiteral("改%1.tz").arg(round++));
        addToPage(lineRecord(5, 5, 50, 50));
        change.make(path, otherDrawing());
        const QByteArray theirs = readBytes(path);

        prompts.answers.push_back(Answer::No);
        EXPECT_EQ(SaveProjectCommand(session), QStringLiteral("没有存盘,磁盘上的图纸保持不变"));
        ASSERT_FALSE(prompts.shown.empty());
        EXPECT_EQ(prompts.shown.back().title, QStringLiteral("图纸已被修改"));
        EXPECT_EQ(readBytes(path), theirs);

        prompts.answers.push_back(Answer::Yes);
        EXPECT_EQ(SaveProjectCommand(session), QStringLiteral("工程保存成功"));
        DrawingContent content;
        ASSERT_EQ(ReadDrawing(readBytes(path), content).error, 0);
        EXPECT_EQ(content.pages[0].Count, 2) << "this copy's drawing";
        EXPECT_EQ(readBytes(BackupPath(path)), theirs) << "the other writer's file is the backup";

        // Its own save is what it knows now: no question.
        prompts.shown.clear();
        EXPECT_EQ(SaveProjectCommand(session), QStringLiteral("工程保存成功"));
        EXPECT_TRUE(prompts.shown.empty());
        EXPECT_TRUE(prompts.answers.empty());
    }
}

}  // namespace
