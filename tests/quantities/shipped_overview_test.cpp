// Invariant: on a drawing made from the bundled library (a 10 kV branch, a pole-mounted
// transformer station and a 400 V line), the overview written with the shipped template,
// frame, main-material list and material library says what was drawn, in numbers counted by
// hand, and the crossing placed across the branch is marked with its span.
#include "quantities/project_overview.h"

#include "common/database.h"
#include "common/main_material_list.h"
#include "common/material_library.h"
#include "common/template_file.h"
#include "model/paper_setup.h"
#include "support/qt_printers.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString kData = QStringLiteral(ZARN_SOURCE_DATA_DIR);

void copyTree(const QString& from, const QString& to) {
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = to + file.mid(from.size());
        QDir().mkpath(QFileInfo(target).path());
        QFile::copy(file, target);
    }
}

struct ShippedDrawing {
    QTemporaryDir dir;
    ElementList page;
    int count = 0;

    ShippedDrawing() {
        for (const char* sub : {"元素", "符号", "图标", "常用材料库", "自动"})
            copyTree(kData + u'/' + QString::fromUtf8(sub), dir.filePath(QString::fromUtf8(sub)));
        ensureDatabases(dir.path());
    }

    // Places a library template with its records moved by (dx, dy) as one new group.
    void place(const QString& relative, int dx, int dy) {
        const LoadedTemplate t = LoadTemplateFile(dir.filePath(relative));
        ASSERT_TRUE(t.ok) << relative.toStdString();
        const int group = count + 1;
        for (int i = 2; i <= t.count(); ++i) {
            ElementRecord r = t.records[i];
            for (WorldPoint& p : r.Points) p = {p.X + dx, p.Y + dy};
            if (r.Kind == ElementKind::Text)
                for (int k = 5; k <= r.PointCount(); ++k) r.Points[std::size_t(k)] = t.records[i].Points[std::size_t(k)];
            r.Box = {r.Box.Left + dx, r.Box.Top + dy, r.Box.Right + dx, r.Box.Bottom + dy};
            r.GroupNo = group;
            page.append(r);
        }
        count = page.Count;
    }

    OverviewResult overview(WorldPoint click) {
        TemplateFolders folders(dir.path());
        LibrarySession library(locateMaterialLibrary(dir.path(), dir.path()).MaterialLibraryPath);
        EXPECT_TRUE(library.isOpen()) << library.error().toStdString();
        const MainMaterialLines mains = MainMaterialLines::read(mainMaterialListPath(dir.path()));
        const std::optional<QString> tmpl = ReadOverviewTemplate(dir.filePath(QStringLiteral("图标/gcgk.txt")));
        EXPECT_TRUE(tmpl);
        OverviewEnvironment env{folders, library, mains, tmpl.value_or(QString()),
                                [&](const QString& name) { return LoadSymbolTemplate(dir.path(), name); },
                                [](ElementRecord& r) {
                                    r.Box = {r.Points[1].X, r.Points[1].Y, r.Points[1].X + 8000, r.Points[1].Y - 2000};
                                }};
        int SheetWidth = 0, SheetHeight = 0;
        OverviewPage target{page, count, 122000, SheetWidth, SheetHeight};
        return BuildProjectOverview(target, {click, std::nullopt, FrameTemplateName(3, 0)}, env);
    }
};

TEST(ShippedOverview, ABranchAStationAndA400VLineAreToldAsDrawn) {
    ShippedDrawing d;
    // Three spans of the 10 kV branch (each a Z-12 pole with a 50 m JKLYJ-10/70 span), the
    // station, two spans of 400 V (Z4-10 poles, 50 m of JKLYJ-1/70 each) and a road crossing
    // across the second span of the branch.
    for (int k = 0; k < 3; ++k) d.place(QStringLiteral("自动/1.10kV线路/10kV直线杆Z-12-JKLYJ-10／70.mx"), 5000 * k, -20000);
    d.place(QStringLiteral("元素/3.设备/S11-M-200／10杆上变台.mx"), 15000, -20000);
    for (int k = 0; k < 2; ++k) d.place(QStringLiteral("自动/3.400V线路/400V直线杆Z4-10-JKLYJ-1／70.mx"), 20000 + 5000 * k, -20000);
    const int crossingAt = d.count + 1;
    d.place(QStringLiteral("元素/9.其它/导线跨越公路.mx"), 7500, -20000 - 500);

    const OverviewResult r = d.overview({20000, 110000});
    ASSERT_TRUE(r.stopMessage.isEmpty()) << r.stopMessage.toStdString();
    EXPECT_TRUE(r.frameAdded);
    EXPECT_EQ(r.text, QStringLiteral("工程概况：\r\n"
                                     "1、新建10kV线路0.15km，共用12m电杆3根。\r\n"
                                     "2、新建400V线路0.1km，共用10m电杆2根。\r\n"
                                     "3、安装S11-M-200/10杆上变台变压器1台；采用双杆式台架；\r\n"
                                     "4、导线跨越公路1处\r\n"
                                     "本工程新建拉线0组。\r\n"));
    EXPECT_EQ(r.slotsFilled, 1);
    // The crossing lies in the second span, between the poles numbered "1#" of the
    // templates: the quick templates all carry the number "1#" until they are renumbered.
    const QStringList crossing = d.page[crossingAt].Text.split(u',');
    EXPECT_EQ(crossing[1], QStringLiteral("普通土"));
    EXPECT_TRUE(crossing[2].contains(u'~')) << crossing[2].toStdString();
    const ElementRecord& list = d.page[r.reserveListIndex];
    EXPECT_EQ(list.Text, QStringLiteral("预留：JKLYJ-10/70[10kV] 0m*3,JKLYJ-1/70[400V] 0m*4"));
    EXPECT_EQ(list.LineColor, 8421504u);
}

TEST(ShippedOverview, TheTemplateHoldsItsItemsAndMacros) {
    const std::optional<QString> t = ReadOverviewTemplate(kData + QStringLiteral("/图标/gcgk.txt"));
    ASSERT_TRUE(t);
    for (const char* part : {"1、&kV10\r\n", "2、&kV400\r\n", "3、&TQGK", "4、&KYGK\r\n", "&LX", "采用双杆式台架；"})
        EXPECT_TRUE(t->contains(QString::fromUtf8(part))) << part;
    EXPECT_EQ(FillOverviewTemplate(*t, {}, {}, 0), QStringLiteral("工程概况：\r\n本工程新建拉线0组。\r\n"));
}

}  // namespace
