// Invariant: the library look-ups the editor's groups make read only files inside the
// element and symbol libraries, read a template whole or not at all, and find a template by
// name in the first sub-folder (by name) that holds exactly "<name>.mx", "/" being "／" in
// file names; a damaged file is named to the user and leaves the buffer as it was.
#include "library/program_library.h"

#include "common/element_record_text.h"
#include "common/gbk.h"
#include "common/main_material_list.h"
#include "common/template_file.h"
#include "support/scripted_prompts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Checks how templates are read by path and found by name, and what the template forms look up, in
// a temporary program folder. A test builds small templates with templateOf, stores them with
// write and then asks a library on that folder. Reading and look-up report failure through their
// results, while LoadNamedTemplate and LibraryTemplateList also show a damaged file through
// prompts. The tests therefore check the result, the caller's buffer and the prompts together.
struct TemplateFilesTest : ::testing::Test {
    QTemporaryDir dir;
    ScriptedPrompts prompts;
    QString app() const { return dir.path(); }
    ProgramLibrary library() const { return ProgramLibrary(app()); }
    // DymxF1 as the tools use it.
    std::optional<QString> FindTemplateByName(const QString&, const QString& name, int flag, ElementList& buffer) {
        // The folder argument is ignored, as library() already stands on app(). An empty optional
        // means that nothing was loaded; a set one holds the material list, which is an empty
        // string when the template has no head.
        return LoadNamedTemplate(library(), prompts, name, flag, buffer);
    }

    // Builds two records: a header that carries the name, and a copy of it turned into the
    // template head that carries the material list. Without a head the second record is a plain
    // line.
    static ElementList templateOf(const QString& name, const QString& material, bool withHead = true) {
        ElementList l;
        ElementRecord file;
        file.Kind = ElementKind::HeaderRecord;
        file.Text = name;
        file.Points = {{0, 100}, {0, 100}, {200, 0}, {0, 50}};
        file.Box = {0, 100, 200, 0};
        l.append(file);
        ElementRecord head = file;
        head.Kind = withHead ? ElementKind::TemplateHead : ElementKind::Line;
        head.Text = material;
        l.append(head);
        // The header announces the number of records, here 2, so it is set after both are
        // appended. A file that holds fewer can then be told from a whole one.
        l[1].LineStyle = std::int16_t(l.Count);
        return l;
    }
    // A negative keepRecords writes all records. With 1 the header is written alone and still
    // announces 2, which makes a file cut short. A failed assertion leaves this helper but not the
    // test that called it.
    void write(const QString& relative, ElementList l, int keepRecords = -1) {
        QByteArray bytes;
        RecordFileState state;
        GbkCodec codec;
        WriteElementRecords(bytes, l, keepRecords < 0 ? l.Count : keepRecords, state, codec);
        const QString path = QDir(app()).filePath(relative);
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The bytes are written out at the latest when f goes out of scope, so a test can read the
        // file once write has returned.
        f.write(bytes);
    }
};

TEST_F(TemplateFilesTest, ReadsTheShippedLabelStyleWithItsFrame) {
    const QString shipped = QStringLiteral(ZARN_SOURCE_DATA_DIR) + QStringLiteral("/元素/8.标注/标注常规.mx");
    QDir().mkpath(app() + QStringLiteral("/元素/8.标注"));
    ASSERT_TRUE(QFile::copy(shipped, app() + QStringLiteral("/元素/8.标注/标注常规.mx")));
    ElementList list;
    BoxRect frame;
    // The result is the number of records read, or -1 when the file is refused.
    ASSERT_EQ(library().readTemplateFile(app() + QStringLiteral("/元素/8.标注/标注常规.mx"), list, frame), 4);
    EXPECT_EQ(list.Count, 4);
    EXPECT_EQ(frame, (BoxRect{0, 400, 1650, -550}));
    EXPECT_EQ(list[2].Kind, ElementKind::TemplateHead);
    EXPECT_EQ(list[3].Role, ElementRole::CentredMainModel);
    EXPECT_EQ(list[3].Text, QStringLiteral("JKLYJ-10/70"));
    EXPECT_EQ(list[4].Text, QStringLiteral("50M"));
    EXPECT_EQ(list[4].Role, ElementRole::Span);
}

TEST_F(TemplateFilesTest, RefusesFilesOutsideTheLibrariesAndFilesCutShort) {
    write(QStringLiteral("其它/x.mx"), templateOf(QStringLiteral("x"), QStringLiteral("m")));
    write(QStringLiteral("元素/2.线路/短.mx"), templateOf(QStringLiteral("短"), QStringLiteral("m")), 1);
    QDir().mkpath(app() + QStringLiteral("/符号"));
    // The link lies inside the symbol library but leads out of it, so a check of the path's text
    // alone would let it through.
    ASSERT_TRUE(QFile::link(app() + QStringLiteral("/其它/x.mx"), app() + QStringLiteral("/符号/链接.mx")));
    ElementList list;
    // The one record and the frame 1, 2, 3, 4 are markers: a refused read that cleared or partly
    // filled its outputs would change them.
    list.append(ElementRecord{});
    BoxRect frame{1, 2, 3, 4};
    // In order: a whole file in another folder, the same file by way of "..", the same through the
    // link, a file cut short inside the library, and a missing one.
    for (const char* path : {"/其它/x.mx", "/元素/../其它/x.mx", "/符号/链接.mx", "/元素/2.线路/短.mx", "/元素/无.mx"}) {
        EXPECT_EQ(library().readTemplateFile(app() + QString::fromUtf8(path), list, frame), -1) << path;
        EXPECT_EQ(list.Count, 1) << "untouched: " << path;
        EXPECT_EQ(frame, (BoxRect{1, 2, 3, 4}));
    }
}

TEST_F(TemplateFilesTest, FindsATemplateByNameInTheFirstSubFolderThatHoldsIt) {
    write(QStringLiteral("元素/2.线路/LGJ-70／10.mx"), templateOf(QStringLiteral("LGJ-70/10"), QStringLiteral("线路的")));
    write(QStringLiteral("元素/9.其它/LGJ-70／10.mx"), templateOf(QStringLiteral("LGJ-70/10"), QStringLiteral("其它的")));
    write(QStringLiteral("元素/根.mx"), templateOf(QStringLiteral("根"), QStringLiteral("m")));
    write(QStringLiteral("元素/2.线路/无头.mx"), templateOf(QStringLiteral("无头"), QStringLiteral("m"), false));
    write(QStringLiteral("符号/1.常用/LGJ-70／10.mx"), templateOf(QStringLiteral("LGJ-70/10"), QStringLiteral("符号的")));
    ElementList buffer;
    // Both 2.线路 and 9.其它 hold the name, and 2.线路 sorts first. Flag 0 searches 元素, flag 1 searches
    // 符号.
    EXPECT_EQ(FindTemplateByName(app(), QStringLiteral("LGJ-70/10"), 0, buffer), QStringLiteral("线路的"));
    EXPECT_EQ(buffer.Count, 2);
    EXPECT_EQ(FindTemplateByName(app(), QStringLiteral("LGJ-70/10"), 1, buffer), QStringLiteral("符号的"));

    const ElementList kept = buffer;
    EXPECT_FALSE(FindTemplateByName(app(), QStringLiteral("lgj-70/10"), 0, buffer)) << "letter case counts";
    EXPECT_FALSE(FindTemplateByName(app(), QStringLiteral("根"), 0, buffer)) << "not in a sub-folder";
    // Taken as a path from 元素/2.线路 this name would reach 根.mx, which does exist.
    EXPECT_FALSE(FindTemplateByName(app(), QStringLiteral("../根"), 0, buffer));
    EXPECT_EQ(buffer.Items, kept.Items) << "a name not found leaves the buffer as it was";

    // The optional is set but its string is empty, which differs from the unset result of a name
    // not found.
    EXPECT_EQ(FindTemplateByName(app(), QStringLiteral("无头"), 0, buffer), QString()) << "no template head: no list";
    EXPECT_EQ(buffer[1].Text, QStringLiteral("无头")) << "but the template is loaded";
    EXPECT_TRUE(prompts.shown.empty());
}

TEST_F(TemplateFilesTest, ADamagedTemplateIsNamedAndLeavesTheBufferAsItWas) {
    write(QStringLiteral("元素/2.线路/坏.mx"), templateOf(QStringLiteral("坏"), QStringLiteral("m")), 1);
    const NamedLookup lookup = library().templateByName(QStringLiteral("坏"), 0);
    // found and read() answer different questions: a file with this name exists, but its records
    // could not be taken.
    EXPECT_TRUE(lookup.found);
    EXPECT_FALSE(lookup.read());
    EXPECT_TRUE(lookup.problem.contains(QStringLiteral("坏.mx"))) << lookup.problem.toStdString();
    EXPECT_TRUE(prompts.shown.empty()) << "the look-up itself shows nothing";

    ElementList buffer;
    buffer.append(ElementRecord{});
    const ElementList kept = buffer;
    EXPECT_FALSE(FindTemplateByName(app(), QStringLiteral("坏"), 0, buffer));
    EXPECT_EQ(buffer.Items, kept.Items);
    ASSERT_EQ(prompts.shown.size(), 1u) << "the tool shows the problem through its prompts";
    EXPECT_EQ(prompts.shown[0].text, lookup.problem);
    EXPECT_EQ(prompts.shown[0].title, QStringLiteral("错误!"));
}

TEST_F(TemplateFilesTest, ALibraryOnNoFolderFindsNothing) {
    write(QStringLiteral("元素/2.线路/有.mx"), templateOf(QStringLiteral("有"), QStringLiteral("m")));
    const QDir before = QDir::current();
    ASSERT_TRUE(QDir::setCurrent(app()));   // the files lie beside the working directory
    const ProgramLibrary none;
    EXPECT_FALSE(none.templateByName(QStringLiteral("有"), 0).found);
    ElementList list;
    BoxRect frame;
    // From the working directory this relative path leads to a whole template, so -1 comes from
    // the library having no folder.
    EXPECT_EQ(none.readTemplateFile(QStringLiteral("元素/2.线路/有.mx"), list, frame), -1);
    EXPECT_FALSE(none.is400VMaterial(QStringLiteral("有")));
    // The working directory belongs to the whole process and is put back for later tests. The
    // checks since the change are EXPECTs, which do not leave the test before this line.
    QDir::setCurrent(before.path());
}

// What the template forms look up in the folder: a library template's material list (a
// damaged file named through the prompts, nothing for a missing one), the main-material
// tests on the folder's list, and the folder's material library and quota database.
TEST_F(TemplateFilesTest, TheFormsFindListsMaterialTestsAndDatabasesInTheFolder) {
    write(QStringLiteral("元素/1.杆型/T-12.mx"), templateOf(QStringLiteral("T-12"), QStringLiteral("T-12,,,A001,1G,0")));
    write(QStringLiteral("元素/2.线路/坏.mx"), templateOf(QStringLiteral("坏"), QStringLiteral("m")), 1);
    EXPECT_EQ(LibraryTemplateList(library(), prompts, QStringLiteral("T-12")), QStringLiteral("T-12,,,A001,1G,0"));
    EXPECT_EQ(LibraryTemplateList(library(), prompts, QStringLiteral("无")), QString());
    // Checked before the damaged file is asked for, so the single prompt counted below belongs to
    // that file.
    EXPECT_TRUE(prompts.shown.empty());
    EXPECT_EQ(LibraryTemplateList(library(), prompts, QStringLiteral("坏")), QString());
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_TRUE(prompts.shown[0].text.contains(QStringLiteral("坏.mx")));

    QDir(app()).mkpath(QStringLiteral("图标"));
    const std::vector<MainMaterialRow> rows = {
        {QStringLiteral("杆塔"), QStringLiteral("10kV"), QStringLiteral("Φ190×12m"), QStringLiteral("Z-12"), "1"},
        {QStringLiteral("缆线"), QStringLiteral("10kV"), QStringLiteral("架空绝缘导线"), QStringLiteral("JKLYJ-10/120"), "1"},
        {QStringLiteral("缆线"), QStringLiteral("400V"), QStringLiteral("低压架空绝缘导线"), QStringLiteral("JKLYJ-1/70"), "1"},
    };
    ASSERT_TRUE(writeMainMaterialList(QDir(app()).filePath(QStringLiteral("图标/主材.txt")), rows, FlagStyle::Bare));
    struct Case {
        const char* list;
        bool pole, tenKv, lowVoltage;
    };
    // The text before the first comma is what matches a row's model: "Z-12,普通土,..." finds the 10kV
    // pole Z-12 and so is both pole and 10kV. Z-1 matches nothing, although Z-12 begins with it.
    for (const Case& t : {Case{"Z-12,普通土,,A001,1G,0", true, true, false}, Case{"JKLYJ-10/120", false, true, false},
                          Case{"JKLYJ-1/70,,,W1,1G,0", false, false, true}, Case{"Z-1", false, false, false}}) {
        const QString list = QString::fromUtf8(t.list);
        EXPECT_EQ(library().isPoleMaterial(list), t.pole) << t.list;
        EXPECT_EQ(library().is10kVMaterial(list), t.tenKv) << t.list;
        EXPECT_EQ(library().is400VMaterial(list), t.lowVoltage) << t.list;
    }

    // The material library is found when it is installed, not only at start.
    const QString installed = QDir(app()).filePath(QStringLiteral("常用材料库/通用.pck"));
    EXPECT_FALSE(QFileInfo::exists(library().materialLibraryPath()));
    QDir(app()).mkpath(QStringLiteral("常用材料库"));
    QFile file(installed);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // An empty file is enough, as the path is looked up and the contents are not read here.
    file.close();
    // Canonical paths have links resolved, so the comparison holds even if the temporary folder is
    // reached through one.
    EXPECT_EQ(QFileInfo(library().materialLibraryPath()).canonicalFilePath(), QFileInfo(installed).canonicalFilePath());
    // No such database was put in the folder, yet the path is returned, so a caller cannot take it
    // as proof that the file exists.
    EXPECT_TRUE(library().quotaDatabasePath().endsWith(QStringLiteral("DEK/国家能源局2009预算/dek.mdb")))
        << library().quotaDatabasePath().toStdString();
}

}  // namespace
