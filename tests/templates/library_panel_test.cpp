// Invariant: the library panel shows the sub-folders and templates the library holds, in one
// order; a pick loads exactly the picked file (or nothing, with a message naming a damaged
// one); a pinyin search finds templates by their initials in any letter case; the confirm
// hands the buffer to the tool that opened the panel, which places it where the user clicks;
// deleting asks first and removes only the file the preview shows.
#include "editing/editing_state.h"
#include "templates_fixture.h"

#include "editing/copy_array.h"
#include "templates/library_panel.h"
#include "templates/library_preview.h"

namespace {

// Plays the library panel through its click handlers on folders written for the test and follows a
// template from list to page. Opening or searching fills the lists and loads the first match into
// ed.PlaceBuffer, a click loads another, and the confirm sets ed.DragPhase according to
// ed.ToolGroup and ed.SubTool, after which PlaceBufferCopy puts the buffer at the cursor. The tool
// therefore has to be set before the confirm, and a template loaded before that. The
// LibraryPreview tests at the end check the picture alone, its mapping and its colours.
struct LibraryPanel : TemplatesFixture {
    // "元素" with two sub-folders of templates.
    void twoFolders() {
        writeElement(QStringLiteral("元素/1.杆型/10kV直线杆Z-12.mx"), QStringLiteral("10kV直线杆Z-12"));
        writeElement(QStringLiteral("元素/1.杆型/电缆杆头.mx"), QStringLiteral("电缆杆头"));
        // The file name has the full-width slash, since an ordinary one would split the path; the
        // title inside keeps the ordinary one.
        writeElement(QStringLiteral("元素/2.线路/JKLYJ-10／70.mx"), QStringLiteral("JKLYJ-10/70"));
        writeElement(QStringLiteral("元素/2.线路/电缆路径.mx"), QStringLiteral("电缆路径"));
        writeElement(QStringLiteral("元素/9.其它/A3图框.mx"), QStringLiteral("A3图框"));
    }
};

TEST_F(LibraryPanel, AddElementModeCreatesTheRootAndOpensOnTheDefaultSubfolder) {
    // The library does not exist yet: opening makes its root folder and still shows the panel,
    // with both lists empty.
    tianjiayuansu(cx, ts);
    EXPECT_TRUE(QDir(path(QStringLiteral("元素"))).exists());
    EXPECT_TRUE(ts.library.Com1_1.isEmpty());
    EXPECT_TRUE(ts.library.File2.isEmpty());
    EXPECT_TRUE(cx.panels.shzp[PanelId::Library]);

    twoFolders();
    // The Default file names the sub-folder to open on. It is GBK text, and the line end after the
    // name must not become part of it.
    writeBytes(QStringLiteral("元素/Default"), toGbk(QStringLiteral("2.线路\r\n")));
    tianjiayuansu(cx, ts);
    EXPECT_EQ(ts.library.Com1_1Text, QStringLiteral("2.线路"));
    // Indexes in the lists start at 0, so 1 is the second folder; records in PlaceBuffer start at
    // 1, and record 1 carries the title.
    EXPECT_EQ(ts.library.QuickTemplateIndex, 1);
    EXPECT_EQ(ts.library.File2, (QStringList{QStringLiteral("JKLYJ-10／70.mx"), QStringLiteral("电缆路径.mx")}));
    EXPECT_EQ(ts.library.File2Index, 0);
    EXPECT_EQ(ed.PlaceBuffer[1].Text, QStringLiteral("JKLYJ-10/70"));   // the first file is previewed and loaded

    // A remembered folder that is no longer there falls back to the first in the list.
    writeBytes(QStringLiteral("元素/Default"), toGbk(QStringLiteral("7.没有\r\n")));
    tianjiayuansu(cx, ts);
    EXPECT_EQ(ts.library.Com1_1Index, 0);
    EXPECT_EQ(ts.library.Com1_1Text, QStringLiteral("1.杆型"));
}

TEST_F(LibraryPanel, ChoosingASubfolderShowsItsTemplatesAndIsRemembered) {
    twoFolders();
    tianjiayuansu(cx, ts);
    Com1_1_Click(cx, ts, 2);
    EXPECT_EQ(ts.library.Com1_1Text, QStringLiteral("9.其它"));
    EXPECT_EQ(ts.library.File2, QStringList{QStringLiteral("A3图框.mx")});
    // The click itself writes the choice to the Default file, which the next opening reads.
    EXPECT_EQ(ReadDefaultFile(path(QStringLiteral("元素"))), QStringLiteral("9.其它"));
    EXPECT_EQ(ts.library.defaultButton, DefaultButton::Confirm);
}

TEST_F(LibraryPanel, LabelsFolderShowsLineTemplatesWithTheirLabelsOnly) {
    ElementList line = templateList(QStringLiteral("JKLYJ-10/70"),
                                    {materialHead(QStringLiteral("JKLYJ-10/70,普通土,,DX009,3*LK,0"), 7, 1),
                                     segment({0, 500}, {4000, 500}, ElementRole::ConnectingLine),
                                     text(QStringLiteral("50"), {1800, 400}, ElementRole::Span),
                                     text(QStringLiteral("JKLYJ-10/70"), {1000, 900}, ElementRole::CentredMainModel),
                                     circle({0, 500}, 100), circle({4000, 500}, 100),
                                     text(QStringLiteral("主"), {0, 0}, ElementRole::MainModel)});
    writeTemplate(QStringLiteral("元素/2.线路/JKLYJ-10／70.mx"), line);
    // The labels folder stays empty, because what it shows is taken from the line templates.
    mkdir(QStringLiteral("元素/8.标注"));
    tianjiayuansu(cx, ts);
    Com1_1_Click(cx, ts, 1);
    ASSERT_EQ(ts.library.Com1_1, (QStringList{QStringLiteral("2.线路"), QStringLiteral("8.标注")}));
    // Picking 8.标注 lists the files of 2.线路, so the path is not that of the picked folder.
    EXPECT_EQ(ts.library.File2Path, path(QStringLiteral("元素/2.线路")));
    // Of the title and seven members, four records remain: title, head, span and centred model
    // text. The segment, the two circles and the main model text are left out.
    EXPECT_EQ(ed.PlaceBuffer.Count, 4);
    // The counts kept by the panel and the document must follow the reduced buffer and not the
    // file's eight records.
    EXPECT_EQ(ts.library.HeaderRecordCount, 4);
    EXPECT_EQ(doc.PageRecordCount, 4);
    EXPECT_EQ(ed.PlaceBuffer[2].Kind, ElementKind::TemplateHead);
    EXPECT_EQ(ed.PlaceBuffer[3].Role, ElementRole::Span);
    EXPECT_EQ(ed.PlaceBuffer[4].Role, ElementRole::CentredMainModel);
}

TEST_F(LibraryPanel, SearchFindsEveryTemplateWhoseInitialsHoldAllWords) {
    twoFolders();
    tianjiayuansu(cx, ts);
    // Two words, dl and g, must both occur in the initials; the double space adds no empty word.
    // 电缆杆头 gives dlgt and matches, 电缆路径 gives dllj and has no g.
    SearchLibrary(cx, ts, QStringLiteral("dl  g"));
    // The search has a list of its own, shown in place of the folder's File2.
    EXPECT_TRUE(ts.library.filelistShown);
    EXPECT_FALSE(ts.library.File2Shown);
    EXPECT_EQ(ts.library.filelist, QStringList{QStringLiteral("电缆杆头.mx")});
    SearchLibrary(cx, ts, QStringLiteral("dl"));
    EXPECT_EQ(ts.library.filelist, (QStringList{QStringLiteral("电缆杆头.mx"), QStringLiteral("电缆路径.mx")}));
    // The results come from several sub-folders, so the full path is kept beside each name under
    // the same index.
    EXPECT_EQ(ts.library.LibraryListPaths[1], path(QStringLiteral("元素/2.线路/电缆路径.mx")));
    EXPECT_EQ(ts.library.filelistIndex, 0);
    // The first result is loaded at once, as if it had been clicked.
    EXPECT_EQ(ed.PlaceBuffer[1].Text, QStringLiteral("电缆杆头"));
    EXPECT_EQ(ts.library.defaultButton, DefaultButton::Confirm);
    // Names with capital letters are found by the letters as typed in lower case.
    SearchLibrary(cx, ts, QStringLiteral("A3TK"));
    EXPECT_EQ(ts.library.filelist, QStringList{QStringLiteral("A3图框.mx")});
    // Letters and digits of the name stand for themselves beside the initials: 10kvzxg and z-12
    // are both found in 10kvzxgz-12.
    SearchLibrary(cx, ts, QStringLiteral("10kvzxg z-12"));
    EXPECT_EQ(ts.library.filelist, QStringList{QStringLiteral("10kV直线杆Z-12.mx")});
    SearchLibrary(cx, ts, QStringLiteral("zzz"));
    EXPECT_TRUE(ts.library.filelist.isEmpty());
}

TEST_F(LibraryPanel, ADamagedTemplateShowsAMessageNamingItAndPlacesNothing) {
    twoFolders();
    writeBytes(QStringLiteral("元素/1.杆型/坏杆.mx"), "0,0,0,0,0,0,\"坏杆\",,1,1,5,0,0,2,0,9,9,0\r\n0,9,0,9,9,0\r\n");
    tianjiayuansu(cx, ts);
    // The position is looked up by name, so the test does not depend on how Chinese names sort.
    const int bad = int(ts.library.File2.indexOf(QStringLiteral("坏杆.mx")));
    ASSERT_GE(bad, 0);
    // Drops whatever the opening may have shown, so the count of one below belongs to the click.
    prompts.shown.clear();
    File2_Click(cx, ts, bad);
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_TRUE(prompts.shown[0].text.startsWith(QStringLiteral("选择的路径不对!")));
    EXPECT_TRUE(prompts.shown[0].text.contains(QStringLiteral("坏杆.mx")));
    EXPECT_EQ(prompts.shown[0].title, QStringLiteral("错误!"));
    // The buffer is emptied, and the template loaded on opening does not stay behind under the
    // damaged one's name.
    EXPECT_EQ(ed.PlaceBuffer.Count, 0);
    ed.ToolGroup = ToolGroupId::Points;
    // Even a confirm followed by a placing must add nothing to the page.
    Command2_1_Click(cx, ts, services);
    cursor({20000, 20000});
    PlaceBufferCopy(cx);
    EXPECT_EQ(cx.pageCount(), 0);
}

TEST_F(LibraryPanel, ConfirmedPointIsPlacedAtTheCursorAsOneGroup) {
    // The locating point (2000, 500) is the circle's centre and the middle of the segment; it is
    // the point that will land on the cursor.
    writeTemplate(QStringLiteral("点/井.mx"),
                  templateList(QStringLiteral("井"), {circle({2000, 500}, 150), segment({1850, 500}, {2150, 500})},
                               {1850, 650, 2150, 350}, {2000, 500}));
    ed.ToolGroup = ToolGroupId::Points;
    OpenLibraryForPoints(cx, ts, false);
    EXPECT_EQ(cx.panels.Library.Label6_9.Caption, QStringLiteral("添加点"));
    EXPECT_EQ(cx.panels.Library.Command2[2].Caption, QStringLiteral("删除"));
    File2_Click(cx, ts, 0);
    // Loading sets the start of the drag to the template's locating point, from which the shift to
    // the cursor is measured.
    EXPECT_EQ(ed.track(TrackSlot::DragStart), (WorldPoint{2000, 500}));
    Command2_1_Click(cx, ts, services);
    EXPECT_EQ(ed.DragPhase, 1);
    // An element already on the page takes record 1, so the placed ones must be appended as 2 and
    // 3.
    add(line({0, 0}, {10, 10}));
    cursor({30000, 20000});
    PlaceBufferCopy(cx);
    // One line and two template members; the template's title record is not placed.
    ASSERT_EQ(cx.pageCount(), 3);
    EXPECT_EQ(doc.PageElements[2].Kind, ElementKind::Circle);
    EXPECT_EQ(doc.PageElements[2].Points[0], (WorldPoint{30000, 20000}));
    // The shift is (28000, 19500), which takes the segment's end from (2150, 500) to (30150,
    // 20000).
    EXPECT_EQ(doc.PageElements[3].Points[2], (WorldPoint{30150, 20000}));
    // The shared group number makes the placed members one group.
    EXPECT_EQ(doc.PageElements[2].GroupNo, doc.PageElements[3].GroupNo);
}

// One tool and the drag phase expected after the confirm; the name becomes part of the test's
// name.
struct ConfirmCase {
    const char* name;
    int group, subTool;
    int phase;
};
class ConfirmDispatch : public TemplatesFixture, public ::testing::WithParamInterface<ConfirmCase> {};

TEST_P(ConfirmDispatch, SetsThePhaseOfTheToolThatOpenedThePanel) {
    const ConfirmCase c = GetParam();
    writeElement(QStringLiteral("元素/1.杆型/甲.mx"), QStringLiteral("甲"));
    tianjiayuansu(cx, ts);
    // The tool is set after the opening, because the confirm looks at the tool of the moment.
    ed.ToolGroup = c.group;
    ed.SubTool = c.subTool;
    // Opened on purpose, so that the check below shows the confirm closing it.
    cx.panels.shzp[PanelId::Attributes] = true;
    Command2_1_Click(cx, ts, services);
    EXPECT_EQ(ed.DragPhase, c.phase);
    EXPECT_FALSE(cx.panels.shzp[PanelId::Attributes]);
    // The confirm also records the tool, folder, file and index of the template used.
    EXPECT_EQ(ts.placing.LastTemplateToolGroup, c.group);
    EXPECT_EQ(ts.placing.LastTemplateSubTool, c.subTool);
    EXPECT_EQ(ts.library.QuickTemplateFolder, QStringLiteral("1.杆型"));
    EXPECT_EQ(ts.library.QuickTemplateFile, QStringLiteral("甲.mx"));
    EXPECT_EQ(ts.library.LastTemplateItem, 0);
}
// The two Dimensions rows differ in the sub-tool alone, 0 giving phase 1 and 1 giving phase 0.
// gtest needs the names to be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Tools, ConfirmDispatch,
                         ::testing::Values(ConfirmCase{"replace_point", ToolGroupId::Edit, 0, 2},
                                           ConfirmCase{"annotation_symbol", ToolGroupId::Dimensions, 0, 1},
                                           ConfirmCase{"dimension", ToolGroupId::Dimensions, 1, 0},
                                           ConfirmCase{"point", ToolGroupId::Points, 0, 1},
                                           ConfirmCase{"place_element", ToolGroupId::QuickDraw, 5, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LibraryPanel, PoleUsesConfirmIsLeftToTheAdjustForm) {
    twoFolders();
    ed.ToolGroup = ToolGroupId::Quantities;
    ed.SubTool = 5;
    // Opens straight on the pole folder, without going through the Default file written by a
    // folder click.
    OpenLibraryForPoleUses(cx, ts);
    EXPECT_EQ(ts.library.File2Path, path(QStringLiteral("元素/1.杆型")));
    EXPECT_EQ(ts.library.Com1_1Index, 0);
    File2_Click(cx, ts, 0);
    // A value no tool has in these tests, so any write by the confirm can be seen.
    ts.placing.LastTemplateToolGroup = -1;
    EXPECT_TRUE(ConfirmsPoleUses(cx, ts));
    Command2_1_Click(cx, ts, services);
    EXPECT_EQ(ts.placing.LastTemplateToolGroup, -1);   // nothing of the common tail ran
    // Another tool since: the panel's confirm is its own again.
    ed.ToolGroup = ToolGroupId::QuickDraw;
    // The answer depends on the current tool, not just on how the panel was opened.
    EXPECT_FALSE(ConfirmsPoleUses(cx, ts));
    Command2_1_Click(cx, ts, services);
    EXPECT_EQ(ts.placing.LastTemplateToolGroup, ToolGroupId::QuickDraw);
}

TEST_F(LibraryPanel, QuickDrawWithAddElementsDragsTheBufferFromThePen) {
    twoFolders();
    tianjiayuansu(cx, ts);
    ed.ToolGroup = ToolGroupId::QuickDraw;
    ed.SubTool = 1;
    // With this box ticked and sub-tool 1 the buffer hangs on the quick-draw pen, so the confirm
    // gives phase 3 and not 1.
    cx.panels.QuickDraw.Check4[1].Value = true;
    ed.track(TrackSlot::QuickPen) = {15000, 15000};
    Command2_1_Click(cx, ts, services);
    EXPECT_EQ(ed.DragPhase, 3);   // DragPlaceBuffer shows the buffer where the pen is
    EXPECT_FALSE(cx.panels.shzp[PanelId::Library]);
    EXPECT_TRUE(cx.panels.shzp[PanelId::TurnAndScale]);
    // Point 3 of the title record is the locating point; it has been moved onto the pen along with
    // the buffer.
    EXPECT_EQ(ed.PlaceBuffer[1].Points[3], (WorldPoint{15000, 15000}));
}

TEST_F(LibraryPanel, DeleteAsksNamingTheFileAndRemovesOnlyThePreviewedOne) {
    twoFolders();
    tianjiayuansu(cx, ts);
    SearchLibrary(cx, ts, QStringLiteral("dl"));
    filelist_Click(cx, ts, 1);   // 电缆路径 of "2.线路", while File2 points elsewhere
    // A No leaves the file on disk. The question names the model without its extension.
    prompts.answers = {Answer::No};
    Command2_2_Click(cx, ts, services);
    EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("元素/2.线路/电缆路径.mx"))));
    EXPECT_EQ(prompts.shown.back().text, QStringLiteral("确认删除选定模型「电缆路径」吗?"));

    prompts.answers = {Answer::Yes};
    Command2_2_Click(cx, ts, services);
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("元素/2.线路/电缆路径.mx"))));
    EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("元素/1.杆型/电缆杆头.mx"))));
    // The deleted file leaves the search results, and the next one is loaded so that the buffer no
    // longer holds a template that is gone.
    EXPECT_EQ(ts.library.filelist, QStringList{QStringLiteral("电缆杆头.mx")});
    EXPECT_EQ(ed.PlaceBuffer[1].Text, QStringLiteral("电缆杆头"));
}

TEST_F(LibraryPanel, SecondButtonReplacesAllPointsOrClosesTheAnnotationPanel) {
    writeTemplate(QStringLiteral("点/井.mx"), templateList(QStringLiteral("井"), {circle({0, 0}, 10)}));
    ed.ToolGroup = ToolGroupId::Edit;
    OpenLibraryForPoints(cx, ts, true);
    EXPECT_EQ(cx.panels.Library.Command2[1].Caption, QStringLiteral("单替"));
    File2_Click(cx, ts, 0);
    add(line({0, 0}, {1, 1}));
    // The second button depends on the tool. Under Edit it hands the replacing of all points to
    // the services, here on a page of one record.
    Command2_2_Click(cx, ts, services);
    ASSERT_EQ(services.symbolRuns.size(), 1u);
    EXPECT_EQ(services.symbolRuns[0], std::make_pair(1, 1));

    ed.ToolGroup = ToolGroupId::Dimensions;
    writeTemplate(QStringLiteral("标注/平直标注/尺寸.mx"), templateList(QStringLiteral("尺寸"), {circle({0, 0}, 10)}));
    // The argument 1 selects the 平直标注 folder, and its first file is loaded without a click.
    OpenLibraryForAnnotation(cx, ts, 1);
    EXPECT_EQ(ts.library.File2Path, path(QStringLiteral("标注/平直标注")));
    EXPECT_EQ(ed.PlaceBuffer[1].Text, QStringLiteral("尺寸"));
    // Under Dimensions the same button just closes the panel, where in the element library it
    // deletes.
    Command2_2_Click(cx, ts, services);
    EXPECT_FALSE(cx.panels.shzp[PanelId::Library]);
}

TEST_F(LibraryPanel, TemplateMakingFormOpensOnlyForElementsWithTheMaterialLibrary) {
    twoFolders();
    tianjiayuansu(cx, ts);
    // Without the material library the double click gives a message and the form counter stays at
    // 0.
    ts.materialLibraryExists = false;
    Pic2_DblClick(cx, ts, services);
    EXPECT_EQ(prompts.shown.back().text, QStringLiteral("概预算中缺失「通用」材料库!"));
    EXPECT_EQ(services.makingForms, 0);
    ts.materialLibraryExists = true;
    Pic2_DblClick(cx, ts, services);
    EXPECT_EQ(services.makingForms, 1);
    writeElement(QStringLiteral("符号/1.常用/图例.mx"), QStringLiteral("图例"));
    // With sele at 1 the panel opens on 符号. The material library is still there, so the unchanged
    // counter shows that the kind of library alone keeps the form shut.
    ts.library.sele = 1;
    tianjiayuansu(cx, ts);
    Pic2_DblClick(cx, ts, services);
    EXPECT_EQ(services.makingForms, 1);
}

// Preview mapping: picture 200 x 100, frame (0, 1000, 4000, 0).
TEST(LibraryPreview, FitsTheFrameWithATenthOfMargin) {
    // The margin is a tenth of 4000, and (4000 + 400) / 200 = 22 units per pixel. The width
    // decides, and the height takes the same scale so that shapes are not distorted.
    const PreviewMapping m = PreviewTransform(QSize(200, 100), {0, 1000, 4000, 0});
    EXPECT_DOUBLE_EQ(m.margin, 400);
    EXPECT_FLOAT_EQ(m.transform.UnitsPerPixelX, 22);
    EXPECT_FLOAT_EQ(m.transform.UnitsPerPixelY, 22);
    // Half the margin lies outside the frame: 200 / 22 = 9.09 gives pixel 9 on both axes.
    EXPECT_EQ(m.transform.toPixel(WorldPoint{0, 1000}), QPoint(9, 9));
    // 4200 / 22 = 190.9 rounds to 191 and 1200 / 22 = 54.5 to 55, so the drawing sits at the top
    // and is not centred in the height.
    EXPECT_EQ(m.transform.toPixel(WorldPoint{4000, 0}), QPoint(191, 55));
    const PreviewMapping flat = PreviewTransform(QSize(200, 100), {0, 500, 4000, 500});
    EXPECT_GT(flat.transform.UnitsPerPixelX, 0);
    // A frame of no width and no height must still give a positive scale, since toPixel divides by
    // it.
    const PreviewMapping dot = PreviewTransform(QSize(200, 100), {7, 7, 7, 7});
    EXPECT_GT(dot.transform.UnitsPerPixelX, 0);
    EXPECT_GT(dot.transform.UnitsPerPixelY, 0);
}

TEST(LibraryPreview, DrawsTheTemplateInBlackAndItsLocatingPointsInRed) {
    painter_test::GuiAppScope app;
    ImageSurface pic(QSize(200, 100));
    PainterState state;
    ElementList list = TemplatesFixture::templateList(QStringLiteral("T"), {TemplatesFixture::segment({0, 500}, {4000, 500})},
                                                      {0, 1000, 4000, 0}, {2000, 900});
    PaintLibraryPreview(pic, state, list, list.Count, list[1].Box);
    const QImage& img = pic.constImage();
    // y = 500 lies 700 units below the top edge at 1200, and 700 / 22 = 31.8 gives row 32.
    EXPECT_EQ(pixelRef(img, 100, 32), 0);        // the line, at y = 500
    // Colours are compared with red in the low byte, so 255 is red. The point (2000, 900) maps to
    // (100, 14).
    EXPECT_EQ(pixelRef(img, 100, 14), 255);      // the red dot of point 3
    // With two points there is no point 3 to mark. The same surface is painted again, so white
    // here also shows that the old picture was cleared.
    list[1].setPointCount(2);
    PaintLibraryPreview(pic, state, list, list.Count, list[1].Box);
    EXPECT_EQ(pixelRef(pic.constImage(), 100, 14), 0xFFFFFF);
}

// Texts keep their colours, turn after turn, and every record after a text or a coloured
// line is drawn in the black pen again.
TEST(LibraryPreview, TextsKeepTheirColoursAndWhatFollowsThemIsBlack) {
    painter_test::GuiAppScope app;
    ImageSurface pic(QSize(200, 100));
    PainterState state;
    struct Column {
        int left;             // world units
        std::uint32_t text;   // the text's colour
    };
    // The first colour returns in the third column, after another one, so a colour left over from
    // the previous text would be noticed.
    const Column columns[] = {{200, 255}, {1500, 0xFF0000}, {2800, 255}};
    std::vector<ElementRecord> members;
    for (const Column& c : columns) {
        members.push_back(painter_test::text(QStringLiteral("线路"), {c.left, 900}, 300, 0, QStringLiteral("宋体"), 0, c.text));
        ElementRecord under = TemplatesFixture::segment({c.left, 300}, {c.left + 1000, 300});
        members.push_back(under);
        under.LineColor = 0xFF00;   // drawn black all the same
        // Points count from 1, so the first slot stays empty. This line lies 100 units lower and
        // gets a pixel row of its own, 45 against 41.
        under.Points = {{}, {c.left, 200}, {c.left + 1000, 200}};
        members.push_back(under);
    }
    // The locating point at (2000, 0) falls on row 55, below the text rows 14 to 33 and both
    // lines, so its red mark does not disturb the counts.
    ElementList list = TemplatesFixture::templateList(QStringLiteral("T"), members, {0, 1000, 4000, 0}, {2000, 0});
    // Twice: the second preview reuses what the first laid out.
    for (int round = 1; round <= 2; ++round) {
        PaintLibraryPreview(pic, state, list, list.Count, list[1].Box);
        const QImage& img = pic.constImage();
        const PreviewMapping m = PreviewTransform(img.size(), list[1].Box);
        for (const Column& c : columns) {
            const QPoint textAt = m.transform.toPixel(WorldPoint{c.left, 900});
            int inColour = 0, other = 0;
            // The window of 40 x 20 pixels starts at the text's corner. It ends above the first
            // line, at row 41, and before the next column.
            for (int y = textAt.y(); y < textAt.y() + 20; ++y)
                for (int x = textAt.x(); x < textAt.x() + 40; ++x) {
                    const std::int64_t ref = pixelRef(img, x, y);
                    if (ref == c.text) ++inColour;
                    else if (ref != 0xFFFFFF) ++other;
                }
            // A minimum of inked pixels is needed, as an empty window would pass the check for
            // other colours.
            EXPECT_GT(inColour, 10) << "round " << round << ", text at " << c.left;
            EXPECT_EQ(other, 0) << "round " << round << ", text at " << c.left;
            for (int worldY : {300, 200}) {
                const QPoint from = m.transform.toPixel(WorldPoint{c.left, worldY});
                const QPoint to = m.transform.toPixel(WorldPoint{c.left + 1000, worldY});
                // The whole length is checked, both ends included, and the ASSERT ends the test at
                // the first pixel that is not black.
                for (int x = from.x(); x <= to.x(); ++x)
                    ASSERT_EQ(pixelRef(img, x, from.y()), 0) << "round " << round << ", line at " << worldY << ", x " << x;
            }
        }
    }
}

}  // namespace
