// Invariant: what the painter draws of a text lies inside the box its measurement gives,
// for both label faces, upright, turned a quarter and turned 30 degrees, so that picks,
// frames and culling that go by the box see the whole text; and texts stay aliased (every
// pixel is the text colour or the paper).
#include "paint/painter.h"
#include "tools/text_fixture.h"

#include <QDir>
#include <QPainter>
#include <QPolygonF>

#include <iostream>

namespace {

struct TextRenderTest : TextFixture {
    TextRenderTest() {
        canvas.resize(QSize(900, 700));
        view.CanvasPixels = QSize(900, 700);
        view.Window = {0, 7000, 9000, 0};
        canvas.transform = view.transform();
    }
    int place(const QString& text, const QString& face, double degrees, WorldPoint at, int style = 0) {
        doc.WorkElement = {};
        const double angle = degrees * kPi / 180;
        MakeText(cx, *ts.Metrics, text, angle, at);
        ElementRecord e = doc.WorkElement;
        e.AuxValue = face;
        e.Points[8].X = 400;
        e.LineStyle = std::int16_t(style);
        MeasureTextElement(e, *ts.Metrics, view.transform());
        e.Box = ComputeElementBox(e, doc.SheetExtent);
        return add(e);
    }
    QPolygonF corners(int i) const {
        QPolygonF poly;
        for (int k = 1; k <= 4; ++k) poly << QPointF(view.transform().toPixel(page(i).Points[std::size_t(k)]));
        return poly;
    }
};

TEST_F(TextRenderTest, PlacedTextsLieInsideTheirMeasuredBoxes) {
    const QString sample = QStringLiteral("10kV线路Wg杆");
    std::vector<int> placed;
    int row = 0;
    for (const QString& face : {QStringLiteral("宋体"), QStringLiteral("黑体")}) {
        placed.push_back(place(sample, face, 0, {300, 6700 - row * 3300}));
        placed.push_back(place(sample, face, 90, {5600, 3900 - row * 3300}));
        placed.push_back(place(sample + QStringLiteral("\r\n第二行"), face, 30, {6250, 5200 - row * 3300}));
        ++row;
    }
    RedrawCanvas(cx);
    QImage shot = canvas.constImage().copy();

    // Every inked pixel is inside one of the boxes (half a pixel of rounding allowed).
    std::vector<QPolygonF> boxes;
    for (int i : placed) boxes.push_back(corners(i));
    int inked = 0, outside = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const QRgb c = shot.pixel(x, y) & 0xFFFFFF;
            if (c == 0xFFFFFF) continue;
            EXPECT_EQ(c, 0u) << "aliased text has no grey at " << x << "," << y;
            ++inked;
            const QPointF centre(x + 0.5, y + 0.5);
            bool in = false;
            for (const QPolygonF& b : boxes) {
                const QRectF probe(centre - QPointF(1.0, 1.0), QSizeF(2.0, 2.0));
                if (b.containsPoint(centre, Qt::OddEvenFill) || b.intersects(QPolygonF(probe))) in = true;
            }
            if (!in) ++outside;
        }
    EXPECT_GT(inked, 2000);
    EXPECT_EQ(outside, 0);

    // The picture for a person to look at: the texts with their measured boxes in red.
    {
        QPainter p(&shot);
        p.setPen(QColor(255, 0, 0));
        for (const QPolygonF& b : boxes) p.drawPolygon(b);
    }
    const QString out = QDir::temp().filePath(QStringLiteral("zarn_text_boxes.png"));
    EXPECT_TRUE(shot.save(out));
    std::cout << "texts and their boxes: " << out.toStdString() << "\n";
}

TEST_F(TextRenderTest, StyledTextsStayInsideToo) {
    const int bold = place(QStringLiteral("粗体Bold"), QStringLiteral("宋体"), 0, {300, 6700}, 1 + 4);
    const int italic = place(QStringLiteral("斜体Italic"), QStringLiteral("黑体"), 0, {300, 4700}, 2 + 8);
    RedrawCanvas(cx);
    const QImage& shot = canvas.constImage();
    for (int i : {bold, italic}) {
        const QRect box = corners(i).boundingRect().toAlignedRect().adjusted(-1, -1, 1, 1);
        int inside = 0;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                if ((shot.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) ++inside;
        EXPECT_GT(inside, 200) << i;
    }
    // An italic glyph leans past its advance by a pixel or two, as it did in the faces the
    // measurement stands for; underline and strike-out stay within the box.
    const auto inked = [&](const QRect& area) {
        int n = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if ((shot.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) ++n;
        return n;
    };
    const int all = inked(shot.rect());
    int boxed = 0;
    for (int i : {bold, italic}) boxed += inked(corners(i).boundingRect().toAlignedRect().adjusted(-2, -1, 2, 1));
    EXPECT_EQ(boxed, all) << "underline and strike-out stay within the box";
}

}  // namespace
