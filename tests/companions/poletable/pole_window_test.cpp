// Invariant: the pole table window proposes "<documents>/20KV工程报表/<drawing>_杆塔明细.xlsx",
// refuses an empty path, writes ".xlsx" whatever was typed, records crossings in KY, stays
// open after a failure, and the built program runs unattended from a path with blanks; a
// report already there (perhaps of a drawing of the same name in another folder) is replaced
// only when the user says so, and an unattended run writes beside it (two at once on drawings of
// one name keep both workbooks); a main-material list that is no text is refused with a
// message naming it; and a take-off stopped part-way writes no workbook and leaves the window.
#include "../companion_fixtures.h"
#include "companions/poletable/pole_window.h"
#include "support/scripted_prompts.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace fixtures;

namespace {

const QString kMainMaterials = QStringLiteral("\"杆塔\",\"10kV\",\"Φ190×12m\",\"Z-12\",1\r\n");

std::vector<std::vector<ElementRecord>> sampleDrawing() {
    return {{head(3, QStringLiteral("Z-12,,,A001,1,0,B002[1")), text(3, QStringLiteral("5#"), ElementRole::Number),
             head(3, QStringLiteral("导线,,,C070,3*L,0")), text(3, QStringLiteral("50m"), ElementRole::Span),
             head(4, QStringLiteral("跨越,5#,6#,跨公路,D1,0")),
             head(5, QStringLiteral("Z-12,,,A001,1,0")), text(5, QStringLiteral("6#"), ElementRole::Number)}};
}

struct TolmSetup {
    World world;
    QTemporaryDir home;
    ScriptedPrompts ui;
    std::unique_ptr<tolm::Tfrm_main> window;
    std::vector<QString> opened;
    bool opens = true;   // whether a program opens the written workbook

    TolmSetup() {
        ensureApplication();
        qputenv("HOME", home.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toUtf8());
        world.setMainMaterials(kMainMaterials);
        const QString drawing = world.drawing(QStringLiteral("线路 一.tz"), sampleDrawing());
        window = std::make_unique<tolm::Tfrm_main>(world.context(ui, drawing), world.tolm());
        window->OpenDocument = [this](const QString& p) {
            opened.push_back(p);
            return opens;
        };
        window->FormShow();
    }
};

// The built program, run on a program folder of its own that holds the main materials, with a
// home of its own for the reports; a test is skipped where the program is not built.
class TolmProgram : public ::testing::Test {
protected:
    void SetUp() override {
        if (program.isEmpty()) GTEST_SKIP() << "build the Tolm target to run this test";
        w.setMainMaterials(kMainMaterials);
    }

    const QString program = builtProgram(QStringLiteral("Tolm"));
    World w;
    QTemporaryDir home;
};

}  // namespace

TEST(PoleWindow, ProposesThePathAndRefusesAnEmptyOne) {
    TolmSetup t;
    EXPECT_EQ(t.window->windowTitle(), QStringLiteral("生成杆塔明细"));
    EXPECT_EQ(t.window->dxButtonEdit1->text(),
              t.home.path() + QStringLiteral("/Documents/20KV工程报表/线路 一_杆塔明细.xlsx"));
    EXPECT_TRUE(QFileInfo(t.home.path() + QStringLiteral("/Documents/20KV工程报表")).isDir());
    t.window->dxButtonEdit1->setText(QStringLiteral("   "));
    EXPECT_FALSE(t.window->Button1Click());
    ASSERT_EQ(t.ui.shown.size(), 1u);
    EXPECT_EQ(t.ui.shown[0].text, QStringLiteral("导出路径不能为空。"));
    EXPECT_EQ(t.ui.shown[0].title, QStringLiteral("提示"));
    EXPECT_TRUE(t.opened.empty());
}

TEST(PoleWindow, BuildsWritesAndOpensTheTable) {
    TolmSetup t;
    const QString typed = t.home.path() + QStringLiteral("/report");
    t.window->dxButtonEdit1->setText(typed);
    ASSERT_TRUE(t.window->Button1Click()) << t.ui.texts().join(u'|').toStdString();
    ASSERT_EQ(t.opened, std::vector<QString>{typed + QStringLiteral(".xlsx")});
    auto db = t.world.tolm();
    const QueryResult ky = runQuery(*db, QStringLiteral("SELECT GH1,GH2,KY FROM KY"));
    ASSERT_EQ(ky.rowCount(), 1);
    EXPECT_EQ(ky.rows[0], (QVariantList{QStringLiteral("5#"), QStringLiteral("6#"), QStringLiteral("公路")}));
    const QJsonArray sheets = readWorkbook(t.opened[0]);
    ASSERT_EQ(sheets.size(), 1);
    const QJsonObject s = sheets[0].toObject();
    EXPECT_EQ(cellValue(s, QStringLiteral("A6")).toString(), QStringLiteral("5#"));
    EXPECT_EQ(cellValue(s, QStringLiteral("G7")).toString(), QStringLiteral("公路"));
    EXPECT_DOUBLE_EQ(cellValue(s, QStringLiteral("E7")).toDouble(), 50);
    EXPECT_EQ(cellValue(s, QStringLiteral("A8")).toString(), QStringLiteral("6#"));
    EXPECT_EQ(cellValue(s, QStringLiteral("A10")).toString(), QStringLiteral("合计"));
}

TEST(PoleWindow, FailureIsReportedAndTheWindowStays) {
    TolmSetup t;
    QFile::remove(t.world.appDir + QStringLiteral("/常用材料库/通用.pck"));
    t.window->dxButtonEdit1->setText(t.home.path() + QStringLiteral("/x.xlsx"));
    EXPECT_FALSE(t.window->Button1Click());
    ASSERT_FALSE(t.ui.shown.empty());
    EXPECT_TRUE(t.ui.shown.back().text.startsWith(QStringLiteral("导出失败，请检查。")));
    EXPECT_TRUE(t.window->Button1->isEnabled());
    EXPECT_TRUE(t.window->Label2->isHidden());
    EXPECT_FALSE(QFileInfo::exists(t.home.path() + QStringLiteral("/x.xlsx")));
}

// The pole table's take-off shows its progress over the drawing's records and then over the
// storing, the workbook and the copy into the file's tables, in one box; 取消 part-way (inside
// the large first page, before the second, or anywhere after the read) writes no workbook and
// leaves none half-written, says nothing, leaves the file's tables as the last whole build left
// them and the window ready for another try, which writes the workbook a run without a stop
// writes.
TEST(PoleWindow, ATakeOffStoppedPartWayWritesNoWorkbookAndTheWindowStays) {
    TolmSetup whole;
    std::vector<ElementRecord> poles;
    for (int g = 1; g <= 1500; ++g) poles.push_back(head(10 + g, QStringLiteral("Z-12,,,A001,1,0")));
    const QString drawing = whole.world.drawing(QStringLiteral("大.tz"), {poles, sampleDrawing()[0]});
    const auto build = [&](ScriptedPrompts& ui, const QString& path) {
        tolm::Tfrm_main window(whole.world.context(ui, drawing), whole.world.tolm());
        window.OpenDocument = nullptr;
        window.FormShow();
        window.dxButtonEdit1->setText(path);
        const bool written = window.Button1Click();
        EXPECT_TRUE(window.Button1->isEnabled());
        EXPECT_TRUE(window.Label2->isHidden());
        return written;
    };
    ScriptedPrompts first;
    const QString wholePath = whole.home.path() + QStringLiteral("/整.xlsx");
    ASSERT_TRUE(build(first, wholePath)) << first.texts().join(u'|').toStdString();
    ASSERT_FALSE(first.progress.empty());
    EXPECT_EQ(first.progress.front().what, QStringLiteral("正在生成杆塔明细表，请稍等..."));
    // The read takes the steps up to the drawing's 1507 records; storing, completing, the
    // workbook and the copy into the shared tables follow under the same box, to its end.
    EXPECT_GT(first.progress.back().total, 1507);
    EXPECT_EQ(first.progress.back().done, first.progress.back().total);
    EXPECT_EQ(first.progressEnded, 1) << "one box";
    const auto shared = [&] {
        auto db = whole.world.tolm();
        return runQuery(*db, QStringLiteral("SELECT ZLID,DH,SL,GH FROM GXXX ORDER BY ID")).rows;
    };
    const auto built = shared();
    ASSERT_GT(built.size(), 1500u);

    for (const int stopAt : {1, 1500}) {
        ScriptedPrompts ui;
        ui.stopProgressAt = stopAt;
        const QString path = whole.home.path() + QStringLiteral("/停.xlsx");
        EXPECT_FALSE(build(ui, path)) << stopAt;
        EXPECT_FALSE(QFileInfo::exists(path));
        EXPECT_EQ(ui.progressEnded, 1);
        ASSERT_FALSE(ui.progress.empty());
        EXPECT_EQ(ui.progress.back().done, stopAt == 1 ? 1024 : 1500) << "where the stop came";
        EXPECT_TRUE(ui.shown.empty()) << ui.texts().join(u'|').toStdString();
        EXPECT_EQ(shared(), built) << "the file's tables hold the last whole build";
    }

    // Stopped after the read: while the rows are stored and completed, while the workbook is
    // written, or while the tables are copied. A workbook already at the path and the shared
    // table, marked so that any new copy of them would show, stay as they were, and nothing
    // is left in the workbook's folder.
    const int records = 1507, steps = first.progress.back().total;
    const QString kept = whole.home.path() + QStringLiteral("/留/停.xlsx");
    ASSERT_TRUE(QDir().mkpath(QFileInfo(kept).absolutePath()));
    WriteFileBytes(kept, QByteArray("上次的报表"));
    {
        auto db = whole.world.tolm();
        ASSERT_TRUE(execStatement(*db, QStringLiteral("INSERT INTO GXXX(ZLID,GH) VALUES('标记','标记#')")));
    }
    const auto marked = shared();
    for (const double at : {0.05, 0.2, 0.3, 0.5, 0.8, 0.97, 0.999}) {
        ScriptedPrompts ui;
        ui.stopProgressAt = records + int((steps - records) * at);
        ui.answers = {Answer::Yes};   // 是: the report there is to be replaced
        EXPECT_FALSE(build(ui, kept)) << at;
        ASSERT_FALSE(ui.progress.empty());
        EXPECT_GE(ui.progress.back().done, ui.stopProgressAt) << at;
        EXPECT_LT(ui.progress.back().done, ui.progress.back().total) << at << ": stopped before the end";
        EXPECT_EQ(ui.progressEnded, 1);
        EXPECT_EQ(ui.shown.size(), 1u) << at << ": nothing but the question, " << ui.texts().join(u'|').toStdString();
        EXPECT_EQ(ReadFileBytes(kept), QByteArray("上次的报表")) << at;
        EXPECT_EQ(QDir(QFileInfo(kept).absolutePath()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{QStringLiteral("停.xlsx")})
            << at << ": no half-written workbook";
        EXPECT_EQ(shared(), marked) << at << ": the shared table as it was";
    }
    {
        auto db = whole.world.tolm();
        ASSERT_TRUE(execStatement(*db, QStringLiteral("DELETE FROM GXXX WHERE ZLID='标记'")));
    }

    ScriptedPrompts ui;
    const QString againPath = whole.home.path() + QStringLiteral("/再.xlsx");
    ASSERT_TRUE(build(ui, againPath)) << ui.texts().join(u'|').toStdString();
    EXPECT_EQ(readWorkbook(againPath), readWorkbook(wholePath));
    EXPECT_EQ(shared(), built);
}

TEST_F(TolmProgram, RunsUnattendedFromAPathWithBlanksAndEndsWithoutOne) {
    const QString drawing = w.drawing(QStringLiteral("线 路.tz"), sampleDrawing());
    const QString folder = QFileInfo(drawing).absolutePath();
    QString errors;
    ASSERT_EQ(runCompanion(program, {folder + QStringLiteral("/线"), QStringLiteral("路.tz")}, w.appDir, home.path(), &errors), 0)
        << errors.toStdString();
    const QJsonArray sheets = readWorkbook(home.path() + QStringLiteral("/Documents/20KV工程报表/线 路_杆塔明细.xlsx"));
    ASSERT_EQ(sheets.size(), 1);
    EXPECT_EQ(cellValue(sheets[0].toObject(), QStringLiteral("A6")).toString(), QStringLiteral("5#"));
    EXPECT_EQ(runCompanion(program, {}, w.appDir, home.path()), 0);
}

TEST_F(TolmProgram, CopiesRunningAtOnceOnOneFolderEachWriteTheirOwnDrawing) {
    constexpr int kCopies = 8;
    std::vector<std::unique_ptr<QProcess>> runs;
    for (int i = 1; i <= kCopies; ++i) {
        const QString drawing = w.drawing(QStringLiteral("杆%1.tz").arg(i),
                                          {{head(3, QStringLiteral("Z-12,,,A001,1,0,B002[%1").arg(i)),
                                            text(3, QStringLiteral("P%1#").arg(i), ElementRole::Number)}});
        runs.push_back(startCompanion(program, drawing, w.appDir, home.path()));
    }
    for (int i = 1; i <= kCopies; ++i) {
        QProcess& p = *runs[std::size_t(i - 1)];
        ASSERT_TRUE(p.waitForFinished(120000)) << i;
        EXPECT_EQ(p.exitCode(), 0) << i << " " << p.readAllStandardError().toStdString();
        const QJsonArray sheets =
            readWorkbook(home.path() + QStringLiteral("/Documents/20KV工程报表/杆%1_杆塔明细.xlsx").arg(i));
        ASSERT_EQ(sheets.size(), 1) << i;
        const QJsonObject s = sheets[0].toObject();
        EXPECT_EQ(cellValue(s, QStringLiteral("A6")).toString(), QStringLiteral("P%1#").arg(i));
        EXPECT_EQ(cellValue(s, QStringLiteral("I3")).toString(), QStringLiteral("底\n盘"));
        EXPECT_DOUBLE_EQ(cellValue(s, QStringLiteral("I6")).toDouble(), i) << "copy " << i;
    }
}

TEST(PoleWindow, AReportThatIsThereIsReplacedOnlyWhenTheUserSaysSo) {
    TolmSetup t;
    const QString report = t.window->dxButtonEdit1->text();
    ASSERT_TRUE(QDir().mkpath(QFileInfo(report).path()));
    WriteFileBytes(report, "the report of another drawing of the same name");
    t.ui.answers.push_back(Answer::No);
    EXPECT_FALSE(t.window->Button1Click());
    ASSERT_FALSE(t.ui.shown.empty());
    EXPECT_TRUE(t.ui.shown.back().text.contains(QStringLiteral("已存在"))) << t.ui.shown.back().text.toStdString();
    EXPECT_EQ(ReadFileBytes(report), QByteArray("the report of another drawing of the same name"));
    EXPECT_TRUE(t.window->Button1->isEnabled()) << "the window stays for another path";
    t.ui.answers.push_back(Answer::Yes);
    ASSERT_TRUE(t.window->Button1Click()) << t.ui.texts().join(u'|').toStdString();
    EXPECT_EQ(readWorkbook(report).size(), 1);
}

TEST_F(TolmProgram, DrawingsOfOneNameInTwoFoldersKeepTheirOwnReports) {
    const QString reports = home.path() + QStringLiteral("/Documents/20KV工程报表/");
    QStringList drawings;
    for (const char* folder : {"甲村", "乙村"}) {
        const QString number = QString::fromUtf8(folder).left(1) + u'#';
        drawings << w.drawing(QString::fromUtf8(folder) + QStringLiteral("/线路.tz"),
                              {{head(3, QStringLiteral("Z-12,,,A001,1,0")), text(3, number, ElementRole::Number)}});
    }
    QString errors;
    ASSERT_EQ(runCompanion(program, {drawings[0]}, w.appDir, home.path(), &errors), 0) << errors.toStdString();
    ASSERT_EQ(runCompanion(program, {drawings[1]}, w.appDir, home.path(), &errors), 0) << errors.toStdString();
    EXPECT_TRUE(errors.contains(QStringLiteral("线路_杆塔明细(2).xlsx"))) << errors.toStdString();
    const QJsonArray first = readWorkbook(reports + QStringLiteral("线路_杆塔明细.xlsx"));
    const QJsonArray second = readWorkbook(reports + QStringLiteral("线路_杆塔明细(2).xlsx"));
    ASSERT_EQ(first.size(), 1);
    ASSERT_EQ(second.size(), 1);
    EXPECT_EQ(cellValue(first[0].toObject(), QStringLiteral("A6")).toString(), QStringLiteral("甲#"));
    EXPECT_EQ(cellValue(second[0].toObject(), QStringLiteral("A6")).toString(), QStringLiteral("乙#"));
}

TEST_F(TolmProgram, TwoCopiesWritingDrawingsOfOneNameAtOnceKeepBothWorkbooks) {
    QStringList drawings;
    for (int i = 1; i <= 2; ++i)
        drawings << w.drawing(QStringLiteral("d%1/plan.tz").arg(i),
                              {{head(3, QStringLiteral("Z-12,,,A001,1,0")), text(3, QStringLiteral("D%1#").arg(i), ElementRole::Number)}});
    const QString reports = home.path() + QStringLiteral("/Documents/20KV工程报表/");
    exportTwoAtOnce(program, drawings, w.appDir, home.path(), 10, [&](int round, const QStringList& files, const QString& said) {
        ASSERT_EQ(files, (QStringList{QStringLiteral("plan_杆塔明细(2).xlsx"), QStringLiteral("plan_杆塔明细.xlsx")}))
            << "round " << round << ": " << said.toStdString();
        EXPECT_EQ(said.count(QStringLiteral("本次报表保存为")), 1) << said.toStdString();
        QStringList poles;
        for (const QString& f : files) {
            const QJsonArray sheets = readWorkbook(reports + f);
            ASSERT_EQ(sheets.size(), 1) << f.toStdString();
            poles << cellValue(sheets[0].toObject(), QStringLiteral("A6")).toString();
        }
        poles.sort();
        EXPECT_EQ(poles, (QStringList{QStringLiteral("D1#"), QStringLiteral("D2#")})) << "round " << round;
    });
}

TEST_F(TolmProgram, AMainMaterialListThatIsNoTextIsRefusedNamingIt) {
    const QString drawing = w.drawing(QStringLiteral("线路.tz"), sampleDrawing());
    // A picture stands where the list should be.
    QByteArray binary("\x89PNG\r\n\x1a\n\0\0\0\rIHDR");
    for (int i = 0; i < 400; ++i) binary += char(i * 37 % 256);
    WriteFileBytes(w.appDir + QStringLiteral("/图标/主材.txt"), binary);
    QString errors;
    ASSERT_EQ(runCompanion(program, {drawing}, w.appDir, home.path(), &errors), 0) << errors.toStdString();
    EXPECT_TRUE(errors.contains(QStringLiteral("主材.txt”不是文本文件"))) << errors.toStdString();
    EXPECT_EQ(errors.count(QStringLiteral("INSERT INTO ZC")), 0) << "no garbage row was tried";
}
