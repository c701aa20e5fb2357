// Invariant: a text file holds exactly the editor's text as GBK bytes (GB18030 for what GBK
// lacks, never "?"), a failed or cancelled save changes no file, too large a file is refused
// with its message, and an opened file becomes one new text where the view begins; a model
// label opens with the templates of its own library folder and the pick list of its kind.
#include "common/gbk.h"
#include "tools/text_files.h"
#include "tools/text_fixture.h"
#include "support/page_door.h"

#include <QDir>
#include <QFile>

namespace {

// Every path is taken inside the fixture's temporary folder, so a test sees only files it wrote or
// saved itself. Answers to the file prompt are queued in prompts.files before a button is pressed,
// and prompts.shown collects what the user would have seen, the newest last.
struct TextFilesTest : TextFixture {
    QString path(const QString& name) const { return appDir.filePath(name); }
    // A file that can't be opened reads as an empty array, so a missing file and an empty one look
    // alike here; compare with non-empty bytes to tell them apart.
    QByteArray bytes(const QString& name) const {
        QFile f(path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // WriteOnly truncates, and the bytes reach the disk when f is destroyed at the end of the
    // helper. A failed ASSERT leaves only this helper, not the test that called it.
    void write(const QString& name, const QByteArray& b) const {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(b);
    }
};

TEST_F(TextFilesTest, SaveWritesExactlyTheEditorTextAsGbkAndTruncatesALongerFile) {
    // The old file has 500 bytes and the new text needs 18 (eight for four characters, two for CR
    // LF, four for two characters, four for the last one), so any tail left from the old file
    // breaks the comparison below.
    write(QStringLiteral("a.txt"), QByteArray(500, 'x'));
    subTool(TextSubTool::FromFile);
    ts.Text2.Text = QStringLiteral("高压线路\r\n杆号𠀀");   // the last character is not in GBK
    prompts.files.push_back(path(QStringLiteral("a")));   // no extension: ".txt" is added
    SCM4_Click(cx, ts, TextFileButton::Save);
    const QByteArray b = bytes(QStringLiteral("a.txt"));
    EXPECT_EQ(b, toGbk(ts.Text2.Text));
    // The byte test is sound on multi-byte text: GBK trail bytes start at 0x40 and the digit bytes
    // of four-byte GB18030 codes run from 0x30 to 0x39, so 0x3F can only be a real question mark.
    EXPECT_FALSE(b.contains('?'));
    EXPECT_EQ(fromGbk(b), ts.Text2.Text);
    EXPECT_EQ(ts.TextFilePath, path(QStringLiteral("a.txt")));
    EXPECT_EQ(prompts.shown.back().title, QStringLiteral("存盘 *.TXT 文件"));
}

TEST_F(TextFilesTest, ACancelledOrFailedSaveLeavesFilesAlone) {
    ts.Text2.Text = QStringLiteral("内容");
    // An empty optional is the answer of a user who cancels the file prompt.
    prompts.files.push_back(std::nullopt);
    SCM4_Click(cx, ts, TextFileButton::Save);
    EXPECT_TRUE(QDir(appDir.path()).entryList(QDir::Files).isEmpty());
    // The folder in this path does not exist, so the file can't be created and the save fails
    // after a name was chosen.
    prompts.files.push_back(path(QStringLiteral("没有的目录/b.txt")));
    SCM4_Click(cx, ts, TextFileButton::Save);
    ASSERT_EQ(prompts.shown.size(), 3u);
    EXPECT_TRUE(prompts.shown.back().text.contains(QStringLiteral("没有存盘")));
    // The path is remembered only by a save that succeeded; neither the cancelled nor the failed
    // one may set it.
    EXPECT_TRUE(ts.TextFilePath.isEmpty());
}

TEST_F(TextFilesTest, AFileUnderTenThousandBytesOpensAsANewTextAtTheViewsCorner) {
    QByteArray content = toGbk(QStringLiteral("第一行\r\n第二行"));
    // The padding is counted in encoded bytes: the two lines take 14, so 9985 letters bring the
    // file to 9999, the largest size that opens. The next test refuses 10000.
    content += QByteArray(9999 - content.size(), 'a');
    write(QStringLiteral("ok.txt"), content);
    subTool(TextSubTool::FromFile);
    prompts.files.push_back(path(QStringLiteral("ok.txt")));
    SCM4_Click(cx, ts, TextFileButton::Open);
    ASSERT_TRUE(ts.Text2.Visible);
    EXPECT_EQ(ts.Text2.Text, fromGbk(content));
    EXPECT_EQ(ts.Text2.Left, view.Window.Left);
    EXPECT_EQ(ts.Text2.Top, view.Window.Top);
    // Opening keeps the bare file name here and the folder, with its closing slash, in
    // SubLibraryFolder, whereas a save keeps the full path in TextFilePath.
    EXPECT_EQ(ts.TextFilePath, QStringLiteral("ok.txt"));
    EXPECT_EQ(ts.SubLibraryFolder, appDir.path() + QStringLiteral("/"));
    SCM4_Click(cx, ts, TextFileButton::Place);
    ASSERT_EQ(count(), 1);
    EXPECT_EQ(page(1).Text, fromGbk(content));
    EXPECT_EQ(page(1).Points[1], (WorldPoint{view.Window.Left, view.Window.Top}));
    EXPECT_EQ(page(1).LineWidth, 2);
}

TEST_F(TextFilesTest, ATenThousandByteFileIsRefused) {
    write(QStringLiteral("big.txt"), QByteArray(10000, 'a'));
    prompts.files.push_back(path(QStringLiteral("big.txt")));
    SCM4_Click(cx, ts, TextFileButton::Open);
    ASSERT_FALSE(prompts.shown.empty());
    EXPECT_EQ(prompts.shown.back().text, QStringLiteral("文件超长，不能打开！"));
    EXPECT_EQ(prompts.shown.back().title, QStringLiteral("打开TXT文件错误"));
    EXPECT_FALSE(ts.Text2.Visible);
    EXPECT_EQ(count(), 0);
}

TEST_F(TextFilesTest, CloseDropsTheOpenedText) {
    write(QStringLiteral("c.txt"), toGbk(QStringLiteral("丢掉")));
    prompts.files.push_back(path(QStringLiteral("c.txt")));
    SCM4_Click(cx, ts, TextFileButton::Open);
    SCM4_Click(cx, ts, TextFileButton::Close);
    EXPECT_FALSE(ts.Text2.Visible);
    // Place after Close must add nothing: this shows that the text is really dropped and not just
    // hidden.
    SCM4_Click(cx, ts, TextFileButton::Place);
    EXPECT_EQ(count(), 0);
}

// A model label: the templates of its folder, and the pick list's tab by the voltage of the
// template's connecting line.
struct ModelLabelTest : TextFilesTest {
    // The folder has to be made first because QFile creates no directories. The files hold a
    // single dummy byte, since the tests look only at their names.
    void library(const QString& folder, const QStringList& names) {
        QDir(appDir.path()).mkpath(QStringLiteral("元素/") + folder);
        for (const QString& n : names) write(QStringLiteral("元素/") + folder + QStringLiteral("/") + n + QStringLiteral(".mx"), "x");
    }
    // Builds a head that counts three records, itself included, followed by the label and the
    // connecting line. The callers rely on this order: from the returned label index, the head is
    // one before and the line one after.
    int placeTemplate(const QString& model, int lineWidth) {
        const int h = add(head(ElementKind::TemplateHead, 3, model + QStringLiteral(",P,,C,1G,0")));
        const int label = addText(QStringLiteral("■") + model, {500, 3500}, ElementRole::MainModel);
        ElementRecord l = line({500, 500}, {2000, 500});
        l.Role = ElementRole::ConnectingLine;
        l.LineWidth = std::int16_t(lineWidth);
        const int ln = add(l);
        TestPageRecords(doc)[ln].Role = ElementRole::ConnectingLine;
        for (int i : {label, ln}) TestPageRecords(doc)[i].GroupNo = TestPageRecords(doc)[h].GroupNo;
        closeGroup(h);
        RedrawCanvas(cx);
        return label;
    }
};

TEST_F(ModelLabelTest, APoleLabelListsItsFolderAndAsksForThePoleTabOfItsVoltage) {
    library(QStringLiteral("1.杆型"), {QStringLiteral("■Z1"), QStringLiteral("■Z2")});
    library(QStringLiteral("3.设备"), {QStringLiteral("■T1")});
    subTool(TextSubTool::Edit);
    const int label = placeTemplate(QStringLiteral("■Z2"), 20);
    click(onFirstGlyph(label));
    ASSERT_TRUE(ts.Text2.Visible);
    EXPECT_EQ(ts.EditTemplateHead, label - 1);
    EXPECT_EQ(ts.EditTemplateName, QStringLiteral("■Z2"));
    // The label was built as "■" plus the model name, which begins with "■" itself, hence two
    // squares in the text and one in the name.
    EXPECT_EQ(ts.EditTemplateText, QStringLiteral("■■Z2"));
    EXPECT_TRUE(ts.Models.Combo2.Visible);
    EXPECT_EQ(ts.Models.Combo2.List, (QStringList{QStringLiteral("■Z1"), QStringLiteral("■Z2")}));
    EXPECT_EQ(ts.Models.Combo2.Text, QStringLiteral("■Z2"));
    EXPECT_EQ(ts.PickList.Tab, 1) << "a 20-unit connecting line is a 400 V pole";
    Text2_DblClick(cx, ts);

    // One unit more crosses the limit: width 20 gave tab 1, width 21 gives tab 0.
    TestPageRecords(doc)[label + 1].LineWidth = 21;
    ts.Models = {};
    click({3900, 100});
    click(onFirstGlyph(label));
    EXPECT_EQ(ts.PickList.Tab, 0);
}

// The name is still recognised and the editor opens, but a model from the equipment folder shows
// no combo box and leaves the tab at -1, although its folder holds two templates to choose from.
TEST_F(ModelLabelTest, AnEquipmentLabelGetsNoList) {
    library(QStringLiteral("3.设备"), {QStringLiteral("■T1"), QStringLiteral("■T2")});
    subTool(TextSubTool::Edit);
    const int label = placeTemplate(QStringLiteral("■T1"), 20);
    click(onFirstGlyph(label));
    ASSERT_TRUE(ts.Text2.Visible);
    EXPECT_EQ(ts.EditTemplateName, QStringLiteral("■T1"));
    EXPECT_FALSE(ts.Models.Combo2.Visible);
    EXPECT_EQ(ts.PickList.Tab, -1);
}

}  // namespace
