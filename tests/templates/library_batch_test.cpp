// Invariant: the batch commands over a library folder change exactly the heads they name,
// leave every other file byte for byte as it was, write only after Yes, and say how many
// files they changed, and stopped part-way put back every file they rewrote.
#include "templates/library_batch.h"

#include "material_db_fixture.h"
#include "support/scripted_prompts.h"

#include <QByteArray>
#include <QFile>

#include <functional>
#include <vector>

namespace {

// Runs the two batch commands, one for an entry's quantity and one for the soil, over a folder of
// four small templates and compares heads and raw bytes before and after. The path is the same
// throughout: a template file gives its BatchFolder, the command asks through the scripted
// prompts, goes through the files and returns a BatchOutcome, which BatchReport turns into text.
// The constructor writes the four files afresh for each test, and their names and heads are chosen
// so that some must change and others must not.
struct LibraryBatchTest : ::testing::Test, MaterialDbFixture {
    QString folder() const { return dir.filePath(QStringLiteral("元素/1.杆型")); }
    // A file that cannot be opened gives an empty array, so the comparisons rely on the files
    // having been written by the constructor.
    QByteArray bytes(const QString& file) const {
        QFile f(QDir(folder()).filePath(file));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Record 2 is the first head of these templates and record 3 the second, which among the
    // constructor's files just 1杆D has. The index is not checked.
    QString head(const QString& file, int k = 2) const {
        return LoadTemplateFile(QDir(folder()).filePath(file)).records[k].Text;
    }
    LibraryBatchTest() {
        // C1 stands here twice, first with a sign and a unit around its number, to show which
        // occurrence is changed and what is kept of it.
        writeTemplate(QStringLiteral("1.杆型"), QStringLiteral("1杆A.mx"),
                      {QStringLiteral("杆A,普通土,,P1,1,0,C1[-2G,C2[3,C1[4")});
        writeTemplate(QStringLiteral("1.杆型"), QStringLiteral("1杆B.mx"), {QStringLiteral("杆B,普通土,,P1,1,0,C2[3")});
        writeTemplate(QStringLiteral("1.杆型"), QStringLiteral("2线C.mx"), {QStringLiteral("线C,,,P1,1,0,C1[1")});
        writeTemplate(QStringLiteral("1.杆型"), QStringLiteral("1杆D.mx"),
                      {QStringLiteral("杆D,普通土,,P1,1,0,C2[3,C1[Y9"), QStringLiteral("短,x")});
    }
    // The folder of a template the making form shows, named from the program folder.
    BatchFolder of(const QString& file) const { return FolderOfTemplate(QDir(folder()).filePath(file), dir.path()); }
};

// Both confirmations end with the folder's name as seen from the program folder, so the user sees
// what a Yes will touch.
const QString kNamed = QStringLiteral("\n模板文件夹：元素/1.杆型");

TEST_F(LibraryBatchTest, EntryQuantityChangesTheFirstOccurrenceInFilesOfTheSameClass) {
    const QByteArray b = bytes(QStringLiteral("1杆B.mx")), c = bytes(QStringLiteral("2线C.mx"));
    ScriptedPrompts prompts;
    prompts.answers = {Answer::Yes};
    const BatchOutcome out = UnifyEntryInFolder(of(QStringLiteral("1杆A.mx")), "C1", "5", QStringLiteral("横担"), prompts);
    EXPECT_EQ(prompts.texts(),
              QStringList{QStringLiteral("确认将同类所有模板中的附材[横担]数量统一设置为「5」吗?") + kNamed});
    // Files of class 1 are A, B and D. B has no C1, so two are changed; 2线C has a C1 but belongs
    // to class 2.
    EXPECT_EQ(out.changedFiles, 2);
    EXPECT_TRUE(out.failedFiles.isEmpty());
    // Just the digits give way: -2G becomes -5G with sign and unit kept, and the later C1[4 stays.
    EXPECT_EQ(head(QStringLiteral("1杆A.mx")), QStringLiteral("杆A,普通土,,P1,1,0,C1[-5G,C2[3,C1[4"));
    // The first C1 counts, not the first entry: C2[3 is passed over and Y9 becomes Y5.
    EXPECT_EQ(head(QStringLiteral("1杆D.mx")), QStringLiteral("杆D,普通土,,P1,1,0,C2[3,C1[Y5"));
    EXPECT_EQ(bytes(QStringLiteral("1杆B.mx")), b);
    EXPECT_EQ(bytes(QStringLiteral("2线C.mx")), c);
    EXPECT_EQ(BatchReport(out), QStringLiteral("已修改 2 个模板文件。"));
}

TEST_F(LibraryBatchTest, NoAndADeletedRowChangeNothing) {
    const QByteArray a = bytes(QStringLiteral("1杆A.mx"));
    ScriptedPrompts prompts;
    prompts.answers = {Answer::No};
    EXPECT_FALSE(UnifyEntryInFolder(of(QStringLiteral("1杆A.mx")), "C1", "5", "x", prompts).started);
    prompts.answers = {Answer::No};
    EXPECT_FALSE(UnifySoilInFolder(of(QStringLiteral("1杆A.mx")), "x", prompts).started);
    ScriptedPrompts deleted;
    // The × marks a deleted row. One message is shown, no answer is scripted for it, and the
    // command does not start.
    EXPECT_FALSE(UnifyEntryInFolder(of(QStringLiteral("1杆A.mx")), "C1", QStringLiteral("×"), "x", deleted).started);
    EXPECT_EQ(deleted.shown.size(), 1u);
    EXPECT_EQ(bytes(QStringLiteral("1杆A.mx")), a);
}

TEST_F(LibraryBatchTest, SoilReachesEveryHeadWithTwoCommasAndUnchangedFilesStay) {
    // This head already has the wanted soil, so the file must be neither rewritten nor counted.
    writeTemplate(QStringLiteral("1.杆型"), QStringLiteral("3已是.mx"), {QStringLiteral("已是,坚土,,P1,1,0")});
    const QByteArray same = bytes(QStringLiteral("3已是.mx"));
    ScriptedPrompts prompts;
    prompts.answers = {Answer::Yes};
    BatchFolder listed = of(QStringLiteral("1杆A.mx"));
    // A listed file that does not exist is reported as failed while the others are still changed.
    listed.files << QStringLiteral("无此文件.mx");
    const BatchOutcome out = UnifySoilInFolder(listed, QStringLiteral("坚土"), prompts);
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("确认将所有杆塔土质统一设置为「坚土」吗?") + kNamed});
    // A, B, C and D. The soil is not limited to one class as the entry quantity is.
    EXPECT_EQ(out.changedFiles, 4);
    EXPECT_EQ(out.failedFiles, QStringList{QStringLiteral("无此文件.mx")});
    // The soil is the second field, and an empty one is filled in as well.
    EXPECT_EQ(head(QStringLiteral("2线C.mx")), QStringLiteral("线C,坚土,,P1,1,0,C1[1"));
    // This second head has a single comma, so no soil field is closed by a second one and the head
    // is left alone, though the first head of the same file changes.
    EXPECT_EQ(head(QStringLiteral("1杆D.mx"), 3), QStringLiteral("短,x"));
    EXPECT_EQ(bytes(QStringLiteral("3已是.mx")), same);
    EXPECT_TRUE(BatchReport(out).contains(QStringLiteral("无此文件.mx")));
}

// Both commands, stopped at each file in turn: every file rewritten before the stop is put
// back byte for byte and nothing is reported; not stopped, the run is the one above.
TEST_F(LibraryBatchTest, AStopPutsBackEveryFileRewritten) {
    const QStringList files{QStringLiteral("1杆A.mx"), QStringLiteral("1杆B.mx"), QStringLiteral("1杆D.mx"),
                            QStringLiteral("2线C.mx")};
    // The contents before any run, in the order of files; both the checks after a stop and the
    // restoring at the end index it with the same k.
    std::vector<QByteArray> before;
    for (const QString& f : files) before.push_back(bytes(f));
    const auto entry = [&](Prompts& p) { return UnifyEntryInFolder(of(files[0]), "C1", "5", QStringLiteral("横担"), p); };
    const auto soil = [&](Prompts& p) { return UnifySoilInFolder(of(files[0]), QStringLiteral("坚土"), p); };
    struct Case {
        const char* command;
        // The two lambdas have different types, so std::function is needed to hold either in one
        // table.
        std::function<BatchOutcome(Prompts&)> run;
        int files;   // the files the command goes through
        int changed;
    };
    // The entry command goes through A, B and D and changes two of them; the soil command goes
    // through all four and changes all four.
    for (const Case& c : {Case{"entry", entry, 3, 2}, Case{"soil", soil, 4, 4}}) {
        // A stop at 0 comes before any file is rewritten; a stop at the last one leaves the most
        // to put back.
        for (int stopAt = 0; stopAt < c.files; ++stopAt) {
            ScriptedPrompts prompts;
            prompts.answers = {Answer::Yes};
            prompts.stopProgressAt = stopAt;
            const BatchOutcome out = c.run(prompts);
            EXPECT_TRUE(out.stopped) << c.command << " stopped at " << stopAt;
            EXPECT_EQ(out.changedFiles, 0);
            EXPECT_EQ(BatchReport(out), QString());
            // The progress display is closed once on a stopped run too.
            EXPECT_EQ(prompts.progressEnded, 1);
            ASSERT_FALSE(prompts.progress.empty());
            EXPECT_EQ(prompts.progress.front().total, c.files);
            // All four files are compared, also the one of class 2 that the entry command does not
            // go through.
            for (qsizetype k = 0; k < files.size(); ++k)
                EXPECT_EQ(bytes(files[k]), before[std::size_t(k)])
                    << c.command << " stopped at " << stopAt << ": " << files[k].toStdString();
        }
        ScriptedPrompts prompts;
        prompts.answers = {Answer::Yes};
        const BatchOutcome out = c.run(prompts);
        EXPECT_FALSE(out.stopped);
        EXPECT_EQ(out.changedFiles, c.changed) << c.command;
        // The last report still counts the current file as undone: 2 of 3 for the entry command, 3
        // of 4 for the soil.
        EXPECT_EQ(prompts.progress.back().done, c.files - 1);
        // Back to the start for the next command.
        for (qsizetype k = 0; k < files.size(); ++k) {
            QFile f(QDir(folder()).filePath(files[k]));
            // WriteOnly truncates the file. Without this step the soil runs would start from heads
            // the entry run had changed and would not match the saved bytes.
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(before[std::size_t(k)]);
        }
    }
}

TEST_F(LibraryBatchTest, TheFolderIsThatOfTheTemplateAndNamedFromTheProgramFolder) {
    const BatchFolder f = of(QStringLiteral("1杆B.mx"));
    EXPECT_EQ(f.path, QDir(folder()).absolutePath());
    // The list is in name order, not in the order of writing, where 2线C came before 1杆D.
    EXPECT_EQ(f.files, (QStringList{QStringLiteral("1杆A.mx"), QStringLiteral("1杆B.mx"), QStringLiteral("1杆D.mx"),
                                    QStringLiteral("2线C.mx")}));
    EXPECT_EQ(f.selectedFile, QStringLiteral("1杆B.mx"));
    EXPECT_EQ(f.shownName, QStringLiteral("元素/1.杆型"));
    EXPECT_EQ(FolderOfTemplate(QDir(folder()).filePath(QStringLiteral("1杆B.mx")), QStringLiteral("/elsewhere")).shownName,
              QDir::toNativeSeparators(QDir(folder()).absolutePath()))
        << "outside the program folder the whole path";
}

TEST(LibraryBatch, FileClassIsTheLeadingDigit) {
    EXPECT_EQ(TemplateFileClass(QStringLiteral("1杆A.mx")), 1);
    EXPECT_EQ(TemplateFileClass(QStringLiteral("9x.mx")), 9);
    // 0 is the result both for a leading zero and for a name that starts with no digit.
    EXPECT_EQ(TemplateFileClass(QStringLiteral("0x.mx")), 0);
    EXPECT_EQ(TemplateFileClass(QStringLiteral("杆.mx")), 0);
}

}  // namespace
