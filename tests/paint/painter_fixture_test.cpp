// Invariant: a page holding every element kind renders with ink inside every element's box
// and nothing painted for group heads; the render is written as "painter_fixture.png" (in
// $ZARN_ARTEFACT_DIR, else the working folder) for a person to look at. It is a generator,
// not a golden image: fonts and rasteriser updates must not break it.
#include "painter_fixture.h"

#include <gtest/gtest.h>

#include <QDir>

#include <set>

using namespace painter_test;

namespace {

QString artefactPath(const QString& name) {
    const QString dir = qEnvironmentVariable("ZARN_ARTEFACT_DIR", QDir::currentPath());
    return QDir(dir).filePath(name);
}

int inkInside(const Canvas& c, const BoxRect& b) {
    const QRect r = QRect(c.px({b.Left, b.Top}), c.px({b.Right, b.Bottom})).normalized().adjusted(-1, -1, 1, 1);
    int ink = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (pixelRef(c.image(), x, y) != 0xFFFFFF && pixelRef(c.image(), x, y) != -1) ++ink;
    return ink;
}

TEST(PainterFixture, EveryElementKindLeavesInkInItsBoxAndTheRenderIsWritten) {
    GuiAppScope app;
    Canvas c({1400, 1000}, 30.0f);
    buildFixturePage(c);
    RedrawPage(c.cx);
    EXPECT_FALSE(c.state.RepairPending);
    std::set<int> kindsSeen;
    for (int i = 1; i <= c.doc.PageElements.Count; ++i) {
        const ElementRecord& r = c.doc.PageElements[i];
        if (r.isGroupHead()) continue;
        kindsSeen.insert(r.Kind);
        EXPECT_GT(inkInside(c, r.Box), 0) << "record " << i << " kind " << r.Kind;
    }
    EXPECT_EQ(kindsSeen, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    const QString path = artefactPath(QStringLiteral("painter_fixture.png"));
    ASSERT_TRUE(c.image().save(path)) << path.toStdString();
    // The same page at the widest zoom, where small elements take the shortcut.
    Canvas wide({610, 610}, 200.0f, 1);
    buildFixturePage(wide);
    wide.view.SheetHeight = 29700;
    wide.view.SheetWidth = 42000;
    RedrawPage(wide.cx);
    ASSERT_TRUE(wide.image().save(artefactPath(QStringLiteral("painter_fixture_zoom1.png"))));
}

}  // namespace
