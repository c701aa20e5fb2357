// The real main window with the shipped library and material library in its program folder
// and a drawing made of bundled templates: a 10 kV branch of three spans on Z-12 poles, a
// pole-mounted transformer station, two 400 V spans on Z4-10 poles and a road crossing
// across the second span of the branch. The quantities tool is reached through the palette
// and the canvas as a user reaches it.
#pragma once

#include "library_window_fixture.h"

#include "common/database.h"
#include "common/template_file.h"
#include "editing/tool_palette.h"
#include "editing/window_buttons.h"
#include "support/page_door.h"

#include <QMenu>

class QuantitiesWindowFixture : public LibraryWindowFixture {
protected:
    void SetUp() override {
        makeProgramFolder();
        ASSERT_NO_FATAL_FAILURE(seedProgramFolder());
        ASSERT_TRUE(ensureDatabases(appDir_).isEmpty());
        openWindow();
        ASSERT_NO_FATAL_FAILURE(newDrawing(QStringLiteral("村网改造.tz")));
    }

    // A bundled template's records moved by `at`, appended to the page as one new group, as
    // the library panel places it. Returns the page index of its first record.
    int place(const QString& relative, WorldPoint at) {
        const LoadedTemplate t = LoadTemplateFile(path(relative.toUtf8().constData()));
        EXPECT_TRUE(t.ok) << relative.toStdString();
        ElementList& page = TestPageRecords(doc());
        int& count = doc().PageCounts[0];
        const int first = count + 1;
        for (int i = 2; i <= t.count(); ++i) {
            ElementRecord r = t.records[i];
            const int last = r.Kind == ElementKind::Text ? std::min(4, r.PointCount()) : r.PointCount();
            for (int k = 0; k <= last && k < int(r.Points.size()); ++k)
                r.Points[std::size_t(k)] = {r.Points[std::size_t(k)].X + at.X, r.Points[std::size_t(k)].Y + at.Y};
            r.Box = {r.Box.Left + at.X, r.Box.Top + at.Y, r.Box.Right + at.X, r.Box.Bottom + at.Y};
            r.GroupNo = first;
            page.ensureUpper(count + 1);
            page[++count] = r;
        }
        page.Count = count;
        return first;
    }

    // The drawing the quantities scenarios work on, from the world point under `origin`: the
    // branch ends in the station, the 400 V line leaves it on a second row below.
    void buildDrawing(QPoint origin = {120, 420}) {
        const WorldPoint o = worldAt(origin);
        for (int k = 0; k < 3; ++k) spans10.push_back(place(QStringLiteral("自动/1.10kV线路/10kV直线杆Z-12-JKLYJ-10／70.mx"), {o.X + 5000 * k, o.Y - kTemplateY}));
        station = place(QStringLiteral("元素/3.设备/S11-M-200／10杆上变台.mx"), {o.X + 15000, o.Y - kTemplateY});
        for (int k = 0; k < 2; ++k) spans400.push_back(place(QStringLiteral("自动/3.400V线路/400V直线杆Z4-10-JKLYJ-1／70.mx"), {o.X + 15000 + 5000 * k, o.Y - kTemplateY - 6000}));
        crossing = place(QStringLiteral("元素/9.其它/导线跨越公路.mx"), {o.X + 7500, o.Y - kTemplateY - 500});
        form_->runEditor(PageReplaced);
        RedrawCanvas(editing_->context());
        QApplication::processEvents();
    }

    QPoint pixelOf(WorldPoint p) const { return zarn_->View.transform().toPixel(p); }
    // The template head at or after index `from` and the first record of a kind after it.
    int headFrom(int from) {
        for (int i = from; i <= doc().PageCounts[0]; ++i)
            if (doc().PageElements[i].Kind == ElementKind::TemplateHead) return i;
        return 0;
    }
    int recordAfter(int from, int kind, int role = -1) {
        for (int i = from; i <= doc().PageCounts[0]; ++i) {
            const ElementRecord& r = doc().PageElements[i];
            if (r.Kind == kind && (role < 0 || r.Role == role)) return i;
        }
        return 0;
    }
    // A canvas pixel on the drawn outline of a circle, and on the middle of a line.
    QPoint onCircle(int i) {
        const ElementRecord& c = doc().PageElements[i];
        return pixelOf({c.Box.Right, (c.Box.Top + c.Box.Bottom) / 2});
    }
    QPoint onLine(int i) {
        const ElementRecord& l = doc().PageElements[i];
        const WorldPoint a = l.Points[1], b = l.Points[l.PointCount() >= 2 ? 2 : 1];
        return pixelOf({(a.X + b.X) / 2, (a.Y + b.Y) / 2});
    }

    void rightClick(QPoint at) {
        send(QEvent::MouseButtonPress, at, Qt::RightButton, Qt::RightButton);
        send(QEvent::MouseButtonRelease, at, Qt::RightButton, Qt::NoButton);
    }
    // An item of one of the tool's pop-up menus, chosen as the user chooses it.
    void chooseMenuItem(const char* menu, const char* item) {
        QMenu* m = form_->findChild<QMenu*>(QString::fromLatin1(menu));
        ASSERT_TRUE(m) << menu;
        ASSERT_TRUE(m->isVisible()) << menu << " is not open";
        QAction* a = m->findChild<QAction*>(QString::fromLatin1(item));
        ASSERT_TRUE(a) << item;
        QTest::mouseClick(m, Qt::LeftButton, {}, m->actionGeometry(a).center());
        QApplication::processEvents();
    }

    static constexpr int kTemplateY = 121500;   // the templates' poles stand at this height
    std::vector<int> spans10, spans400;
    int station = 0, crossing = 0;
};
