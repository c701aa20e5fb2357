// Invariant: a template file reads back exactly as written (names with "/" and characters
// outside GBK included), a damaged file never yields part of a template and says which file
// it is, writes never leave a half-written file, and the library look-ups (sub-folders,
// "Default", DymxF1) find what the folders hold in one fixed order.
#include "editing/editing_state.h"
#include "templates_fixture.h"

#include "templates/template_change.h"

namespace {

using TemplateFile = TemplatesFixture;

// A "/" cannot stand in a file name, so TemplateFileName swaps it for the full-width "／" and
// TemplateDisplayName swaps it back. Inside the file the name keeps its plain slash, both in the
// head and in the text record.
TEST_F(TemplateFile, NamesWithSlashesAndCharactersOutsideGbkRoundTrip) {
    const QString name = QStringLiteral("LGJ-50/8 ǹ𠀀€");   // "ǹ" and "𠀀" are not GBK, GB18030 has them
    const QString file = TemplateFileName(name);
    EXPECT_EQ(file, QStringLiteral("LGJ-50／8 ǹ𠀀€.mx"));
    EXPECT_EQ(TemplateDisplayName(file), name);
    ElementList list = templateList(name, {text(name, {100, 900}, ElementRole::CentredMainModel)});
    writeTemplate(QStringLiteral("元素/2.线路/") + file, list);
    const LoadedTemplate back = LoadTemplateFile(path(QStringLiteral("元素/2.线路/") + file));
    ASSERT_TRUE(back.ok) << back.error.toStdString();
    EXPECT_EQ(back.records[1].Text, name);
    EXPECT_EQ(back.records[2].Text, name);
    // The bytes on disk hold no "?" stand-in for a character the code page lacks.
    EXPECT_FALSE(bytesOf(QStringLiteral("元素/2.线路/") + file).contains('?'));
    // DymxF1 finds it by the name with "/".
    EXPECT_TRUE(LoadTemplateByName(ts.AppDir, name, 0).has_value());
}

TEST_F(TemplateFile, ReadsTheCountTheHeadAnnouncesAndTheFrame) {
    // The head counts itself: with two circles it announces 3 records. Reading stops there, so the
    // extra record appended below must not raise the count to 4.
    ElementList list = templateList(QStringLiteral("T"), {circle({10, 10}, 5), circle({20, 20}, 5)}, {-5, 40, 60, -7});
    QByteArray bytes = EncodeTemplateRecords(list, list.Count, false);
    bytes += "0,0,0,0,0,1,\"trailing\",,1,1,0,0,0,2,0,0,0,0\r\n0,0,0,0,0,0\r\n";   // behind the last record
    writeBytes(QStringLiteral("a.mx"), bytes);
    const LoadedTemplate t = LoadTemplateFile(path(QStringLiteral("a.mx")));
    ASSERT_TRUE(t.ok);
    EXPECT_EQ(t.count(), 3);
    EXPECT_EQ(t.frame, (BoxRect{-5, 40, 60, -7}));
    EXPECT_EQ(t.records[3].Points[0], (WorldPoint{20, 20}));
}

struct DamageCase {
    const char* name;
    int announced;     // LineStyle written into the head
    int keepRecords;   // records actually in the file
};
// Joins the library fixture with a parameter, so each case gets both the file helpers and
// GetParam().
class DamagedTemplate : public TemplatesFixture, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedTemplate, FailsWholeAndNamesTheFile) {
    ElementList list = templateList(QStringLiteral("T"), {circle({1, 1}, 1), circle({2, 2}, 1), circle({3, 3}, 1)});
    // The head's LineStyle carries the record count. It is overwritten after the list is built, so
    // the announced number can disagree with the four records the list really holds.
    list[1].LineStyle = std::int16_t(GetParam().announced);
    writeBytes(QStringLiteral("坏.mx"), EncodeTemplateRecords(list, GetParam().keepRecords, false));
    const LoadedTemplate t = LoadTemplateFile(path(QStringLiteral("坏.mx")));
    EXPECT_FALSE(t.ok);
    // A count of 0 shows that records read before the damage was noticed are dropped too.
    EXPECT_EQ(t.count(), 0);
    EXPECT_TRUE(TemplateFileProblem(path(QStringLiteral("坏.mx")), t).contains(QStringLiteral("坏.mx")));
}
// In the last case no record is written at all, so its announced 4 never reaches the file. The
// case names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Files, DamagedTemplate,
                         ::testing::Values(DamageCase{"more_announced_than_held", 10, 4}, DamageCase{"zero_count", 0, 4},
                                           DamageCase{"negative_count", -3, 4}, DamageCase{"empty_file", 4, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TemplateFile, MissingFileIsReportedNotRead) {
    const LoadedTemplate t = LoadTemplateFile(path(QStringLiteral("无.mx")));
    EXPECT_FALSE(t.ok);
    EXPECT_EQ(t.error, QStringLiteral("文件不存在"));
}

TEST_F(TemplateFile, CivilHeadsLoseTheirParameterFieldsButOtherTextsKeepTheirQuestionMarks) {
    ElementRecord manhole = materialHead(QStringLiteral("A,普通土,,X,1,0?1?2"), 1);
    manhole.Params.assign(13, 1.5);
    ElementRecord trench = materialHead(QStringLiteral("B,普通土,,Y,1,0?3"), 1);
    trench.Params.assign(18, 0);
    ElementRecord label = text(QStringLiteral("杆高?m"), {0, 0});
    ElementList list = templateList(QStringLiteral("civil"), {manhole, trench, label});
    writeTemplate(QStringLiteral("c.mx"), list);
    // Writes c.mx again, this time with the last argument true, and this is the version read back.
    // What follows the first "?" of a material text is replaced by bare question marks: "0?1?2" on
    // the head with 13 parameters becomes "0" and six marks, "0?3" on the one with 18 becomes "0"
    // and three.
    ASSERT_TRUE(WriteTemplateFile(path(QStringLiteral("c.mx")), list, list.Count, true));
    const LoadedTemplate t = LoadTemplateFile(path(QStringLiteral("c.mx")));
    ASSERT_TRUE(t.ok);
    EXPECT_EQ(t.records[2].Text, QStringLiteral("A,普通土,,X,1,0??????"));
    EXPECT_EQ(t.records[3].Text, QStringLiteral("B,普通土,,Y,1,0???"));
    // An ordinary text may contain a "?" of its own, so the cut must be limited to the material
    // heads.
    EXPECT_EQ(t.records[4].Text, QStringLiteral("杆高?m"));
    EXPECT_EQ(list[2].Text, QStringLiteral("A,普通土,,X,1,0?1?2"));   // the caller's list is not cut
}

TEST_F(TemplateFile, AWriteThatFailsLeavesNoFileBehind) {
    mkdir(QStringLiteral("元素/1.杆型/占用.mx"));   // a folder stands where the file would go
    ElementList list = templateList(QStringLiteral("占用"), {circle({0, 0}, 1)});
    EXPECT_FALSE(WriteTemplateFile(path(QStringLiteral("元素/1.杆型/占用.mx")), list, list.Count, false));
    // Hidden entries are listed as well, so that a leftover temporary file would show up. The
    // blocking folder itself does not count, because only files are asked for.
    const QStringList left = QDir(path(QStringLiteral("元素/1.杆型"))).entryList(QDir::Files | QDir::Hidden);
    EXPECT_TRUE(left.isEmpty()) << left.join(u' ').toStdString();
}

TEST_F(TemplateFile, SubfoldersAreSortedAndDefaultIsNeverOne) {
    // The folders are created out of order, and the expected order ignores case: "a.y" comes
    // before "A.工程模块", whereas a plain comparison of character codes would put the capital first.
    for (const char* d : {"元素/b.x", "元素/A.工程模块", "元素/1.杆型", "元素/Default", "元素/a.y"}) mkdir(QString::fromUtf8(d));
    // Default is a folder under 元素 but a file under 符号; neither may appear as a sub-folder.
    writeBytes(QStringLiteral("符号/Default"), "1.常用\r\n");
    mkdir(QStringLiteral("符号/1.常用"));
    EXPECT_EQ(ListSubfolders(path(QStringLiteral("元素"))),
              (QStringList{QStringLiteral("1.杆型"), QStringLiteral("a.y"), QStringLiteral("A.工程模块"), QStringLiteral("b.x")}));
    EXPECT_EQ(ListSubfolders(path(QStringLiteral("符号"))), QStringList{QStringLiteral("1.常用")});
    // Listing a root that does not exist gives an empty list and also creates the folder.
    EXPECT_TRUE(ListSubfolders(path(QStringLiteral("新根"))).isEmpty());
    EXPECT_TRUE(QDir(path(QStringLiteral("新根"))).exists());
}

TEST_F(TemplateFile, DefaultFileHoldsOneValueUpToAComma) {
    writeBytes(QStringLiteral("元素/Default"), toGbk(QStringLiteral("2.线路,x\r\n")));
    EXPECT_EQ(ReadDefaultFile(path(QStringLiteral("元素"))), QStringLiteral("2.线路"));
    ASSERT_TRUE(WriteDefaultFile(path(QStringLiteral("元素")), QStringLiteral("3.设备")));
    // Writing replaces the whole content with one GBK line ending in CRLF.
    EXPECT_EQ(bytesOf(QStringLiteral("元素/Default")), toGbk(QStringLiteral("3.设备\r\n")));
    EXPECT_EQ(ReadDefaultFile(path(QStringLiteral("点"))), QString());
}

TEST_F(TemplateFile, DymxF1FindsTheFirstSubfolderWithTheExactName) {
    // 2.线路 is written first, yet the T1 of 1.杆型 must win: the sorted folder order decides, not the
    // order of creation.
    writeElement(QStringLiteral("元素/2.线路/T1.mx"), QStringLiteral("线路T1"));
    writeElement(QStringLiteral("元素/1.杆型/T1.mx"), QStringLiteral("杆型T1"));
    writeElement(QStringLiteral("元素/1.杆型/t2.mx"), QStringLiteral("t2"));
    writeElement(QStringLiteral("元素/T3.mx"), QStringLiteral("T3"));
    writeTemplate(QStringLiteral("元素/9.其它/无表.mx"), templateList(QStringLiteral("无表"), {circle({1, 1}, 1)}, {1, 9, 8, 2}));

    EXPECT_EQ(DymxF1(cx, ts, QStringLiteral("T1"), 0), QStringLiteral("杆型T1,普通土,,GT007,1G,0"));
    EXPECT_EQ(ts.TemplateBuffer.Count, 3);
    EXPECT_EQ(ts.TemplateBuffer[2].Kind, ElementKind::TemplateHead);

    // A failed look-up must leave both the template buffer and its frame in Boxes[2] alone, so
    // both are kept for comparison.
    const ElementList before = ts.TemplateBuffer;
    const BoxRect frameBefore = ed.Boxes[2];
    // The name must match in case as well, even on a file system that would open "t2.mx" for
    // "T2.mx".
    EXPECT_EQ(DymxF1(cx, ts, QStringLiteral("T2"), 0), std::nullopt);   // stored as "t2.mx"
    EXPECT_EQ(DymxF1(cx, ts, QStringLiteral("T3"), 0), std::nullopt);   // lies in the root
    EXPECT_EQ(ts.TemplateBuffer.Count, before.Count);
    EXPECT_EQ(ts.TemplateBuffer.Items, before.Items);
    EXPECT_EQ(ed.Boxes[2], frameBefore);

    // The two results must stay distinct: nullopt means nothing was loaded, while an empty string
    // means a template was loaded that has no material text to return.
    EXPECT_EQ(DymxF1(cx, ts, QStringLiteral("无表"), 0), QString());   // no kind-10 record, yet loaded
    EXPECT_EQ(ts.TemplateBuffer.Count, 2);
    EXPECT_EQ(ed.Boxes[2], (BoxRect{1, 9, 8, 2}));
    EXPECT_EQ(ed.Boxes[1], BoxRect{});   // the selection frame is not touched
}

TEST_F(TemplateFile, DymxF1ReportsADamagedFileAndKeepsItsBuffer) {
    writeBytes(QStringLiteral("符号/1.常用/坏.mx"), "0,0,0,0,0,0,\"坏\",,1,1,9,0,0,2,0,0,0,0\r\n0,0\r\n");
    // The old content stands in for a template loaded earlier. It must survive, which means the
    // buffer may be replaced only after the whole file has been read successfully.
    ts.TemplateBuffer = templateList(QStringLiteral("old"), {});
    EXPECT_EQ(DymxF1(cx, ts, QStringLiteral("坏"), 1), std::nullopt);
    EXPECT_EQ(ts.TemplateBuffer[1].Text, QStringLiteral("old"));
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_TRUE(prompts.shown[0].text.contains(QStringLiteral("坏.mx")));
}

TEST_F(TemplateFile, PathsOutsideTheLibraryAndUnusableNamesAreRefused) {
    EXPECT_TRUE(PathIsInside(path(QStringLiteral("元素/1.杆型/a.mx")), path(QStringLiteral("元素"))));
    // The ".." has to be resolved before comparing, since the text of this path does begin with
    // the library folder.
    EXPECT_FALSE(PathIsInside(path(QStringLiteral("元素/../符号/a.mx")), path(QStringLiteral("元素"))));
    // "元素2" merely starts with the same characters, so whole folder names must be compared, not a
    // text prefix.
    EXPECT_FALSE(PathIsInside(path(QStringLiteral("元素2/a.mx")), path(QStringLiteral("元素"))));
    // A name starting with "." would make a hidden file: never listed, never found by name.
    for (const char* bad : {"", "  ", "..", "a\\b", "a,b", ".hidden", "../x", " .x"})
        EXPECT_FALSE(IsUsableTemplateName(QString::fromUtf8(bad))) << bad;
    // A slash alone is allowed, as "Z-12/10" below shows; this name fails because of its leading
    // dot. " .x" above fails too, so blanks in front do not hide the dot.
    EXPECT_EQ(TemplateNameProblem(QStringLiteral("../x")), QStringLiteral("名称不能以“.”开头"));
    for (const char* good : {"Z-12/10", "S11-M-200/10[杆上变压器台架S11-M-200]", "ma1"})
        EXPECT_TRUE(IsUsableTemplateName(QString::fromUtf8(good))) << good;
}

}  // namespace
