// Invariant: the substitution list changes exactly the page texts equal to an old text of a
// well-formed line (the last pair wins), a full-width "，" counting as ",", and using it never
// writes the file: every byte, also one that is no GBK character, stays as the user wrote it.
#include "common/gbk.h"
#include "editing/editing_state.h"
#include "tools/text_fixture.h"
#include "tools/text_substitution.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Each test writes a GBK list under the application folder, puts texts on the page, runs
// SubstituteTexts and looks at the records afterwards. The parser is also tested alone, without a
// file. The list has to be written before the substitution runs, and a test that skips this step
// exercises the missing-file message.
struct SubstitutionTest : TextFixture {
    QString listPath() const { return appDir.filePath(QStringLiteral("图标/文字替换.txt")); }
    void writeList(const QString& text) {
        // The folder must exist first, because QFile creates a file but not its parent
        // directories.
        QDir(appDir.path()).mkpath(QStringLiteral("图标"));
        QFile f(listPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(toGbk(text));
    }
    QString readList() const {
        QFile f(listPath());
        return f.open(QIODevice::ReadOnly) ? fromGbk(f.readAll()) : QString();
    }
};

// Seven lines yield two pairs. An empty side, a second comma or no comma at all rejects a line,
// and blanks around either side are trimmed. The closing "p,q" is dropped because no line end
// follows it.
TEST(SubstitutionListTest, OnlyWellFormedEndedLinesMakePairs) {
    const auto pairs = ParseTextSubstitutionList(
        QStringLiteral("旧,新\r\n,x\r\ny,\r\na,b,c\r\nno comma\r\n 甲 , 乙 \r\np,q"));
    ASSERT_EQ(pairs.size(), 2u);
    EXPECT_EQ(pairs[0], (SubstitutionPair{QStringLiteral("旧"), QStringLiteral("新")}));
    EXPECT_EQ(pairs[1], (SubstitutionPair{QStringLiteral("甲"), QStringLiteral("乙")}));
    EXPECT_TRUE(ParseTextSubstitutionList(QStringLiteral("p,q")).empty());
}

TEST_F(SubstitutionTest, FullWidthCommasCountAndTheFileIsOnlyRead) {
    // A list longer than what is read, with a byte that is no GBK character.
    QString tail = QStringLiteral("扩展𠀀,不在GBK里的字\r\n");
    while (tail.size() < kSubstitutionReadLimit + 5000) tail += QStringLiteral("远处旧词,远处新词\r\n");
    // The pair "p,q" lies beyond the read limit, so text d must stay "p" even though the bytes
    // appended next give that line its ending.
    writeList(QStringLiteral("旧，新\r\n,x\r\ny,\r\na,b,c\r\n") + tail + QStringLiteral("p,q"));
    QFile raw(listPath());
    ASSERT_TRUE(raw.open(QIODevice::Append));
    // These bytes are appended raw because writeList encodes from a QString and so cannot be
    // relied on to produce an invalid sequence.
    raw.write("\r\n\x80\xFF,odd bytes\r\n");
    raw.close();
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    const QByteArray before = raw.readAll();
    raw.close();
    // The time and the folder listing are taken after the last write by the test, so any later
    // difference comes from the substitution.
    const QDateTime modified = QFileInfo(listPath()).lastModified();
    const QStringList folder = QDir(QFileInfo(listPath()).path()).entryList(QDir::Files | QDir::Hidden);
    const int a = addText(QStringLiteral("旧"), {500, 3500});
    // The surrounding blank and carriage return are ignored in the comparison, and the whole text
    // is replaced, so they do not survive in the result.
    const int b = addText(QStringLiteral(" 旧\r"), {500, 2500});
    // The only line starting with "a" has two commas and makes no pair.
    const int c = addText(QStringLiteral("a"), {500, 1500});
    const int d = addText(QStringLiteral("p"), {500, 500});
    SubstituteTexts(cx, ts);
    EXPECT_EQ(page(a).Text, QStringLiteral("新"));
    EXPECT_EQ(page(b).Text, QStringLiteral("新"));
    EXPECT_EQ(page(c).Text, QStringLiteral("a"));
    EXPECT_EQ(page(d).Text, QStringLiteral("p"));
    // Measuring a copy again must give the same points, which shows that the changed text was
    // measured after the replacement.
    ElementRecord m = page(a);
    MeasureTextElement(m, *ts.Metrics, view.transform());
    EXPECT_EQ(m.Points, page(a).Points);
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    EXPECT_EQ(raw.readAll(), before);
    // Rewriting the file with identical bytes would pass the comparison above, but would show in
    // the modification time.
    EXPECT_EQ(QFileInfo(listPath()).lastModified(), modified);
    // Hidden files are listed too, so that a temporary or backup copy left in the folder is
    // noticed.
    EXPECT_EQ(QDir(QFileInfo(listPath()).path()).entryList(QDir::Files | QDir::Hidden), folder)
        << "nothing written beside the list";
}

TEST_F(SubstitutionTest, TheLastPairForAnOldTextWinsAndRolesDoNotMatter) {
    writeList(QStringLiteral("杆,甲\r\n杆,乙\r\n"));
    // The Number role shows that a text with a special role is replaced like a plain one.
    const int a = addText(QStringLiteral("杆"), {500, 3500}, ElementRole::Number);
    SubstituteTexts(cx, ts);
    EXPECT_EQ(page(a).Text, QStringLiteral("乙"));
}

// No list is written here, so the run must end in exactly one prompt naming the full path, with
// the text left as it was.
TEST_F(SubstitutionTest, AMissingListIsReportedAndChangesNothing) {
    const int a = addText(QStringLiteral("旧"), {500, 3500});
    SubstituteTexts(cx, ts);
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].text, QStringLiteral("没有替换文件“") + appDir.path() + QStringLiteral("/图标/文字替换.txt”!"));
    EXPECT_EQ(page(a).Text, QStringLiteral("旧"));
}

TEST_F(SubstitutionTest, SubToolSevenRunsTheListAndGoesBackToSingleTexts) {
    writeList(QStringLiteral("旧,新\r\n"));
    const int a = addText(QStringLiteral("旧"), {500, 3500});
    cx.panels.SelectedSubToolButton = TextSubTool::Substitute;   // the button the user chose
    // Choosing the sub-tool runs the list at once, without a click on the canvas, and then leaves
    // the single-text sub-tool active.
    subTool(TextSubTool::Substitute);
    EXPECT_EQ(page(a).Text, QStringLiteral("新"));
    EXPECT_EQ(ed.SubTool, TextSubTool::Single);
}

}  // namespace
