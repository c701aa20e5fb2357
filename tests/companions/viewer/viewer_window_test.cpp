// Invariant: the viewer shows each project class on its tab with removed materials marked,
// lists behind a summary row only the detail rows of its code, status and class, and exports
// a workbook that a spreadsheet reader opens with the expected sheets, cells and set-up —
// also when nothing was taken off, and under ".xlsx" whatever name was typed. The built
// program runs unattended from a path with blanks and ends at once without a path.
#include "../companion_fixtures.h"
#include "companions/viewer/material_export.h"
#include "companions/viewer/viewer_window.h"
#include "support/scripted_prompts.h"

#include <QDir>
#include <QTabBar>
#include <QTableWidget>
#include <gtest/gtest.h>

using namespace fixtures;

namespace {

struct ViewerSetup {
    World world;
    QTemporaryDir home;
    ScriptedPrompts ui;
    std::unique_ptr<qivo::Tfrm_main> window;
    std::vector<QString> opened;
    bool opens = true;   // whether a program opens the written workbook

    explicit ViewerSetup(const std::vector<std::vector<ElementRecord>>& pages) {
        ensureApplication();
        qputenv("HOME", home.path().toUtf8());  // the reports folder goes below it
        qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toUtf8());
        const QString drawing = world.drawing(QStringLiteral("村网 改造.tz"), pages);
        window = std::make_unique<qivo::Tfrm_main>(world.context(ui, drawing), world.tolm());
        window->OpenDocument = [this](const QString& p) {
            opened.push_back(p);
            return opens;
        };
        EXPECT_TRUE(window->FormShow()) << ui.texts().join(u'|').toStdString();
    }
};

std::vector<std::vector<ElementRecord>> sampleDrawing() {
    return {{head(3, QStringLiteral("杆,,,A001,1KG,0,B002[2.5,B002[C1,ABCDEFGHIJKL[4")),
             head(4, QStringLiteral("杆,,,A001,1V,0,B003[2"))}};
}

}  // namespace

TEST(ViewerWindow, TabsShowTheirClassAndDetailsFollowTheSummaryRow) {
    ViewerSetup v(sampleDrawing());
    qivo::Tfrm_main& w = *v.window;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("查看材料信息"));
    ASSERT_EQ(w.Eh_CL->rowCount(), 4);  // class 1: A001, B002 new, B002 removed, the long code
    int removedRow = -1;
    for (int r = 0; r < w.Eh_CL->rowCount(); ++r)
        if (w.Eh_CL->item(r, 8)->text() == QStringLiteral("拆除")) removedRow = r;
    ASSERT_GE(removedRow, 0);
    EXPECT_EQ(w.Eh_CL->item(removedRow, 8)->background().color(), QColor(166, 202, 240));
    EXPECT_EQ(removedRow, w.Eh_CL->rowCount() - 1);   // ZT descending puts 拆除 last
    for (int r = 0; r < w.Eh_CL->rowCount(); ++r) {
        if (w.Eh_CL->item(r, 0)->text() == QStringLiteral("B002") && r != removedRow) {
            EXPECT_EQ(w.Eh_CL->item(r, 4)->text(), QStringLiteral("2.500"));
        }
    }

    w.Eh_CL->setCurrentCell(removedRow, 0);
    ASSERT_EQ(w.Eh_CLLY->rowCount(), 1);
    EXPECT_EQ(w.Eh_CLLY->item(0, 7)->text(), QStringLiteral("拆除"));
    EXPECT_EQ(w.Eh_CLLY->item(0, 6)->text(), QStringLiteral("1.0000"));

    w.RzBB_RCJClick();
    EXPECT_TRUE(w.Eh_CLLY->isHidden());
    EXPECT_EQ(w.Eh_CLLY->rowCount(), 0);
    w.RzBB_RCJClick();
    EXPECT_EQ(w.Eh_CLLY->rowCount(), 1);

    w.RzTC_CL->setCurrentIndex(1);
    EXPECT_EQ(w.Eh_CL->rowCount(), 2);
    w.RzTC_CL->setCurrentIndex(2);   // no transformer-district rows
    EXPECT_EQ(w.Eh_CL->rowCount(), 0);
    EXPECT_EQ(w.Eh_CLLY->rowCount(), 0);

    w.RzTC_CL->setCurrentIndex(1);
    w.Eh_CL->setCurrentCell(0, 0);
    v.ui.answers.push_back(Answer::Yes);
    w.deleteSummaryRow();
    EXPECT_EQ(w.Eh_CL->rowCount(), 1);
}

TEST(ViewerWindow, ExportWritesOneSheetPerClassUnderXlsx) {
    ViewerSetup v(sampleDrawing());
    const QString typed = v.home.path() + QStringLiteral("/报表 一");
    v.ui.files.push_back(typed);
    v.window->RzBB_ExcelClick();
    const QString path = typed + QStringLiteral(".xlsx");
    ASSERT_EQ(v.opened, std::vector<QString>{path});
    for (const auto& m : v.ui.shown) EXPECT_FALSE(m.text.contains(QStringLiteral("报表已保存到"))) << "it was opened";
    // With nothing to open it, the user is told where the workbook went.
    v.opens = false;
    v.ui.files.push_back(typed);
    v.window->RzBB_ExcelClick();
    ASSERT_FALSE(v.ui.shown.empty());
    EXPECT_TRUE(v.ui.shown.back().text.contains(QDir::toNativeSeparators(path)));
    const QJsonArray sheets = readWorkbook(path);
    ASSERT_EQ(sheets.size(), 2);
    const QJsonObject s = sheets[0].toObject();
    EXPECT_EQ(s[QStringLiteral("name")].toString(), QStringLiteral("10kV工程"));
    EXPECT_EQ(sheets[1].toObject()[QStringLiteral("name")].toString(), QStringLiteral("400V工程"));
    EXPECT_TRUE(hasMerge(s, QStringLiteral("A1:I1")));
    EXPECT_EQ(cellValue(s, QStringLiteral("A1")).toString(), QStringLiteral("农网升级改造工程料物预算明细表(10kV)"));
    EXPECT_TRUE(hasMerge(s, QStringLiteral("A2:D2")));
    EXPECT_EQ(cellValue(s, QStringLiteral("E2")).toString(), QStringLiteral("工程名称:"));
    EXPECT_EQ(cellValue(s, QStringLiteral("E3")).toString(), QStringLiteral("数量"));
    QStringList codes, quantities;
    for (int r = 4; r <= 7; ++r) {
        codes << cellValue(s, QStringLiteral("A%1").arg(r)).toString();
        quantities << cellValue(s, QStringLiteral("E%1").arg(r)).toString();
    }
    EXPECT_TRUE(codes.contains(QStringLiteral("ABCDEFGHI"))) << codes.join(u',').toStdString();
    EXPECT_TRUE(quantities.contains(QStringLiteral("2.5"))) << quantities.join(u',').toStdString();
    EXPECT_TRUE(cell(s, QStringLiteral("E4"))[QStringLiteral("bold")].toBool());
    EXPECT_EQ(cell(s, QStringLiteral("E4"))[QStringLiteral("format")].toString(), QStringLiteral("@"));
    EXPECT_EQ(cellValue(s, QStringLiteral("A8")).toString(), QStringLiteral("    料物审核:"));
    EXPECT_TRUE(hasMerge(s, QStringLiteral("H8:I8")));
    const QJsonArray margins = s[QStringLiteral("margins")].toArray();
    EXPECT_NEAR(margins[0].toDouble(), 0.001, 1e-9);
    EXPECT_NEAR(margins[2].toDouble(), 0.6, 1e-9);
    EXPECT_EQ(s[QStringLiteral("orientation")].toString(), QStringLiteral("portrait"));
    EXPECT_NEAR(s[QStringLiteral("heights")].toObject()[QStringLiteral("4")].toDouble(), 0.22 * 72, 0.01);
    // 250 px at 96 dpi times 0.937 is 2.44 in.
    EXPECT_NEAR(s[QStringLiteral("widths")].toObject()[QStringLiteral("C")].toDouble() * 7 / 96, 2.44, 0.012);
}

TEST(ViewerWindow, ExportWithoutRowsStillOpens) {
    ViewerSetup v({{text(1, QStringLiteral("说明"), ElementRole::Ordinary)}});
    EXPECT_EQ(v.window->Eh_CL->rowCount(), 0);
    const QString path = v.home.path() + QStringLiteral("/empty.xls");
    ASSERT_TRUE(v.window->exportTo(path));
    const QJsonArray sheets = readWorkbook(path + u'x');
    ASSERT_EQ(sheets.size(), 1);
    EXPECT_TRUE(sheets[0].toObject()[QStringLiteral("cells")].toObject().isEmpty());
    EXPECT_EQ(displayText(QVariant(0.0), QStringLiteral("0.000;;  ")), QStringLiteral("  "));
    EXPECT_EQ(displayText(QVariant(-1.0), QStringLiteral("0.00;;  ")), QString());
    EXPECT_EQ(leftGbkBytes(QStringLiteral("AB电缆CDEFG"), 9), QStringLiteral("AB电缆CDE"));
}

TEST(QivoProgram, RunsUnattendedFromAPathWithBlanksAndEndsWithoutOne) {
    const QString program = builtProgram(QStringLiteral("Qivo"));
    if (program.isEmpty()) GTEST_SKIP() << "build the Qivo target to run this test";
    World w;
    QTemporaryDir home;
    const QString drawing = w.drawing(QStringLiteral("村 网.tz"), sampleDrawing());
    const QString folder = QFileInfo(drawing).absolutePath();
    QString errors;
    ASSERT_EQ(runCompanion(program, {folder + QStringLiteral("/村"), QStringLiteral("网.tz")}, w.appDir, home.path(), &errors), 0)
        << errors.toStdString();
    const QJsonArray sheets = readWorkbook(home.path() + QStringLiteral("/Documents/20KV工程报表/村 网.xlsx"));
    EXPECT_EQ(sheets.size(), 2);

    EXPECT_EQ(runCompanion(program, {}, w.appDir, home.path()), 0);

    // A companion database that cannot be opened ends the program with the message.
    QTemporaryDir broken;
    writeFile(broken.path() + QStringLiteral("/Tolm.mdb"), QByteArray("not a database at all, just text"));
    EXPECT_EQ(runCompanion(program, {drawing}, broken.path(), home.path(), &errors), 1);
    EXPECT_TRUE(errors.contains(QStringLiteral("数据库连接失败,请检查。"))) << errors.toStdString();
}
