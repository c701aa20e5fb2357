// Invariant: the attribute panel lists exactly the lines, circles and texts of the shown
// template, accepts only roles that fit the element, writes roles into that file and
// nothing else; renaming, copying and pasting never overwrite a file and stay inside the
// library; a renamed template carries its new name inside.
#include "editing/editing_state.h"
#include "templates_fixture.h"

#include "templates/library_panel.h"
#include "templates/template_attributes.h"

namespace {

// Drives the attribute panel against a small library on disk. Apart from the delete-backup test,
// each test calls library() first, which writes two templates and opens the library panel, so that
// OpenAttributePanel has a shown file to list. From there the tests set the panel's fields as a
// user would, call the click handlers, and read the result from the panel state, the recorded
// prompts or the file itself. Records are numbered from 1: the template head is 1, the material
// head 2, and the drawn elements follow.
struct Attributes : TemplatesFixture {
    void library() {
        ElementRecord arc;
        arc.Kind = ElementKind::Arc;
        arc.Points.assign(5, WorldPoint{});
        ElementRecord fill;
        fill.Kind = ElementKind::Fill;
        fill.Points = {{1, 0}, {0, 0}};
        writeTemplate(QStringLiteral("元素/2.线路/A.mx"),
                      templateList(QStringLiteral("A"), {materialHead(QStringLiteral("A,普通土,,DX009,3*LK,0"), 9, 1),
                                                         segment({0, 0}, {10, 0}), segment({0, 5}, {10, 5}),
                                                         circle({5, 5}, 3), text(QStringLiteral(" 50 "), {0, 0}),
                                                         text(QStringLiteral("A"), {0, 0}, 9), text(QStringLiteral("杆号"), {0, 0}),
                                                         fill, fill}));
        writeTemplate(QStringLiteral("元素/2.线路/弧.mx"), templateList(QStringLiteral("弧"), {arc}));
        mkdir(QStringLiteral("元素/3.设备"));
        // The panel is opened last because the folders and files must already exist when it reads
        // the library. With no Default file written here, it opens on 2.线路, the first sub-folder.
        tianjiayuansu(cx, ts);
        // A failed ASSERT leaves only library(), not the test that called it, so later failures in
        // the same test may merely follow from this one.
        ASSERT_EQ(ts.library.Com1_1Text, QStringLiteral("2.线路"));
    }
};

TEST_F(Attributes, GridListsLinesCirclesAndTextsWithTheirRoles) {
    library();
    OpenAttributePanel(cx, ts);
    const AttributePanelState& at = ts.attributes;
    EXPECT_TRUE(cx.panels.shzp[PanelId::Attributes]);
    EXPECT_EQ(at.Text24.Caption, QStringLiteral("A"));
    EXPECT_EQ(at.Label49[0].Caption, QStringLiteral("线路-「A」"));
    // A.mx holds ten records, but both heads and the two fills get no row, which leaves two lines,
    // one circle and three texts. A text row is keyed by its trimmed content, so " 50 " becomes
    // "50".
    ASSERT_EQ(at.Grid1.size(), 6u);
    const QStringList keys{QStringLiteral("直线"), QStringLiteral("直线"), QStringLiteral("圆"), QStringLiteral("50"),
                           QStringLiteral("A"), QStringLiteral("杆号")};
    for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(at.Grid1[i].key, keys[qsizetype(i)]) << i;
    EXPECT_EQ(at.Grid1[4].roleName, QStringLiteral("普通"));   // role 9 is not in the list
    // The index is the record number in the file, not the row: the first line comes after the two
    // heads, so row 0 points to record 3.
    EXPECT_EQ(at.Grid1[0].index, 3);
    // The second file holds a single arc, a kind the grid does not list.
    File2_Click(cx, ts, 1);
    OpenAttributePanel(cx, ts);
    EXPECT_TRUE(ts.attributes.Grid1.empty());
}

TEST_F(Attributes, RolesThatDoNotFitTheElementAreRefused) {
    library();
    OpenAttributePanel(cx, ts);
    // Plays one full choice: entering column 1 opens the combo, the click applies its text and
    // closes it. It returns the role the row shows afterwards, so a refusal appears as an
    // unchanged name.
    auto choose = [&](int row, const char* role) {
        Grid1_EnterCell(ts, row, 1);
        EXPECT_TRUE(ts.attributes.sxxz.Visible);
        EXPECT_EQ(ts.attributes.sxxz.Text, ts.attributes.Grid1[std::size_t(row)].roleName) << "it opens on the row's role";
        ts.attributes.sxxz.Text = QString::fromUtf8(role);
        sxxz_Click(ts);
        EXPECT_FALSE(ts.attributes.sxxz.Visible);
        return ts.attributes.Grid1[std::size_t(row)].roleName;
    };
    // Refusals come first, while the rows still show their starting role: a text takes no "连线", a
    // line no "档距" and a circle no "主型号".
    EXPECT_EQ(choose(3, "连线"), QStringLiteral("普通"));
    EXPECT_EQ(choose(0, "档距"), QStringLiteral("普通"));
    EXPECT_EQ(choose(2, "主型号"), QStringLiteral("普通"));
    EXPECT_EQ(choose(0, "连线"), QStringLiteral("连线"));
    EXPECT_EQ(choose(2, "两点间"), QStringLiteral("两点间"));
    EXPECT_EQ(choose(3, "档距"), QStringLiteral("档距"));
    EXPECT_EQ(choose(5, "编号"), QStringLiteral("编号"));
    // Column 0 holds the element's key, so entering it must not open the role combo.
    Grid1_EnterCell(ts, 1, 0);
    EXPECT_FALSE(ts.attributes.sxxz.Visible);
    EXPECT_EQ(RoleCodeFromName(QStringLiteral("居中主型号")), 5);
    EXPECT_EQ(RoleCodeFromName(QStringLiteral("别的")), 0);
}

TEST_F(Attributes, SaveWritesTheRolesIntoTheShownFileOnly) {
    library();
    const QByteArray before = bytesOf(QStringLiteral("元素/2.线路/A.mx"));
    OpenAttributePanel(cx, ts);
    prompts.answers = {Answer::Yes};
    Command26_Click(cx, ts);
    EXPECT_EQ(prompts.shown.back().text, QStringLiteral("确认替换模型吗?"));
    EXPECT_EQ(bytesOf(QStringLiteral("元素/2.线路/A.mx")), before);   // nothing changed, same file

    Grid1_EnterCell(ts, 3, 1);
    ts.attributes.sxxz.choose(ElementRole::Span);
    sxxz_Click(ts);
    // Saving must start from the records on disk. If it wrote this buffer out, the moved point
    // would end up in the file, which the last check of this test would catch.
    ed.PlaceBuffer[2].Points[1] = {99999, 99999};   // a placement moved the buffer meanwhile
    prompts.answers = {Answer::No};
    Command26_Click(cx, ts);
    EXPECT_EQ(bytesOf(QStringLiteral("元素/2.线路/A.mx")), before);
    prompts.answers = {Answer::Yes};
    Command26_Click(cx, ts);
    const LoadedTemplate t = LoadTemplateFile(path(QStringLiteral("元素/2.线路/A.mx")));
    ASSERT_TRUE(t.ok);
    // Grid row 3 is record 6, since the first row stands for record 3.
    EXPECT_EQ(t.records[6].Role, ElementRole::Span);
    EXPECT_EQ(t.records[7].Role, ElementRole::StatusMark);   // shown as "普通", kept as it was
    EXPECT_EQ(t.records[2].Points[1], (WorldPoint{0, 1000}));
}

TEST_F(Attributes, RenameRefusesExistingNamesAndRenamesInsideTheFile) {
    library();
    OpenAttributePanel(cx, ts);
    // "弧" is already a file in the same folder, so the rename stops at the message and A.mx stays.
    ts.attributes.Text24.Caption = QStringLiteral("弧");
    Image6_Click(cx, ts);
    EXPECT_EQ(prompts.shown.back().text, QStringLiteral("有重名文件存在!"));
    EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("元素/2.线路/A.mx"))));

    // The blanks around the name are trimmed. The file name gets a full-width slash, while the
    // head text and the first field of the material text keep the plain "/".
    ts.attributes.Text24.Caption = QStringLiteral(" JKLYJ-10/70 ");
    prompts.answers = {Answer::Yes};
    Image6_Click(cx, ts);
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("元素/2.线路/A.mx"))));
    const LoadedTemplate t = LoadTemplateFile(path(QStringLiteral("元素/2.线路/JKLYJ-10／70.mx")));
    ASSERT_TRUE(t.ok);
    EXPECT_EQ(t.records[1].Text, QStringLiteral("JKLYJ-10/70"));
    EXPECT_EQ(t.records[2].Text, QStringLiteral("JKLYJ-10/70,普通土,,DX009,3*LK,0"));
    EXPECT_EQ(ts.library.File2, (QStringList{QStringLiteral("JKLYJ-10／70.mx"), QStringLiteral("弧.mx")}));

    // An empty name renames nothing.
    ts.attributes.Text24.Caption = QString();
    Image6_Click(cx, ts);
    EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("元素/2.线路/JKLYJ-10／70.mx"))));
}

TEST_F(Attributes, PastingTwiceGivesCopiesWithCopyInFrontAndAnEmptyFolderTakesNone) {
    library();
    OpenAttributePanel(cx, ts);
    Command24_Click(cx, ts);
    EXPECT_TRUE(ts.attributes.Command25.Enabled);
    EXPECT_EQ(ts.attributes.Label49[1].Caption, QStringLiteral("待粘贴-文件名：A.mx"));
    Command25_Click(cx, ts);
    EXPECT_EQ(ts.attributes.Label49[1].Caption, QStringLiteral("新文件-复制A.mx"));
    EXPECT_FALSE(ts.attributes.Command25.Enabled);
    // One paste uses up the copy and disables the button, so the file has to be copied again. As
    // 复制A.mx now exists, the prefix is added once more, giving 复制复制A.mx.
    Command24_Click(cx, ts);
    Command25_Click(cx, ts);
    EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("元素/2.线路/复制复制A.mx"))));
    // Pasting copies the bytes unchanged, so unlike a rename it leaves the name inside the file as
    // it was.
    EXPECT_EQ(bytesOf(QStringLiteral("元素/2.线路/复制A.mx")), bytesOf(QStringLiteral("元素/2.线路/A.mx")));

    Com1_1_Click(cx, ts, 1);   // "3.设备" holds no file: the copy lands beside the original
    Command24_Click(cx, ts);   // nothing shown in 3.设备: the copy source stays A.mx
    Command25_Click(cx, ts);
    EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("元素/2.线路/复制复制复制A.mx"))));
    EXPECT_TRUE(QDir(path(QStringLiteral("元素/3.设备"))).entryList(QDir::Files).isEmpty());
}

// In restore mode the shown file is a delete backup. Renaming must leave it under its own name,
// and copying must not enable the paste button.
TEST_F(Attributes, FileCommandsLeaveDeleteBackupsAlone) {
    writeTemplate(QStringLiteral("dell/dell1.del"), templateList(QStringLiteral("删除"), {circle({0, 0}, 1)}));
    doc.UndoDepth = 1;
    EnterRestoreMode(cx, ts);
    File2_Click(cx, ts, 0);
    OpenAttributePanel(cx, ts);
    ts.attributes.Text24.Caption = QStringLiteral("x");
    Image6_Click(cx, ts);
    Command24_Click(cx, ts);
    EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("dell/dell1.del"))));
    EXPECT_FALSE(ts.attributes.Command25.Enabled);
}

}  // namespace
