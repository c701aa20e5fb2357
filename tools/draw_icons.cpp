// Draws the button pictures and pointers of the main window into data/图标 as PNG files.
// Build and run with tools/gen_window_icons.sh; the pictures are committed, so a normal
// build never needs this program.
#include <QApplication>
#include <QDir>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QString>
#include <array>
#include <cstdio>

namespace {

// Two-character abbreviations of the sub-tools, 12 per tool group, drawn on 24 x 24 squares.
const std::array<const char*, 13 * 12> kSubToolMarks = {
    "点选", "全选", "移动", "删除", "阵列", "放缩", "旋转", "镜像", "", "", "", "",
    "加点", "等分", "捕捉", "点线", "点圆", "点弧", "点椭", "点曲", "", "", "", "",
    "直线", "矩形", "折线", "多边", "正多", "拉伸", "四边", "梯形", "多线", "续线", "", "",
    "半径", "直径", "三点", "圆弧", "椭圆", "圆环", "同心", "切线", "", "", "", "",
    "曲线", "徒手", "填充", "控点", "转曲", "拱形", "字大", "线宽", "", "", "", "",
    "替点", "顶点", "改圆", "改弧", "改椭", "改曲", "改字", "定点", "", "", "", "",
    "剪线", "打断", "断圆", "线圆", "倒角", "圆角", "延伸", "圆圆", "", "", "", "",
    "",     "",     "",     "",     "",     "",     "",     "",     "", "", "", "",
    "放标", "宽高", "长度", "半径", "角度", "引线", "定标", "波浪", "", "", "", "",
    "单行", "竖排", "多行", "查找", "转字", "改字", "文件", "替换", "", "", "", "",
    "",     "",     "",     "",     "",     "",     "",     "",     "", "", "", "",
    "概况", "分解", "查替", "计数", "图片", "材料", "块材", "求和", "", "", "", "",
    "自动", "路由", "编号", "拉线", "入库", "放置", "拖画", "杆表", "管道", "状态", "交叉", "档距",
};
// Rows of kSubToolMarks: 0 select, 1 points, 2 lines, 3 circles, 4 curves, 5 edit, 6 trim,
// 7 templates and 10 roads (no sub-tool buttons), 8 dimensions, 9 text, 11 quantities,
// 12 quick drawing; kRowOfGroup maps a tool group to its row.
const std::array<int, 13> kRowOfGroup = {0, 1, 2, 3, 4, 5, 6, 8, 9, 7, 11, 12, 10};

// Indexed by tool group, not by row of kSubToolMarks: entry 7 is "标", whose sub-tools stand in row
// 8. A change to the group order has to be made here and in kRowOfGroup together.
const std::array<const char*, 13> kGroupMarks = {"选", "点", "线", "圆", "曲", "编", "剪",
                                                 "标", "文", "模", "量", "快", "路"};

// The size is set in pixels, so a mark fills the same part of its square whatever the screen's
// DPI. If the family is not installed, Qt substitutes another font and the glyphs come out
// different.
QFont markFont(int pixels, bool bold) {
    QFont f(QStringLiteral("Noto Sans CJK SC"));
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

// Leaves its antialiasing, pen, brush and font set on the painter; each call sets all four again,
// so tiles drawn in sequence do not affect each other.
void drawMark(QPainter& p, QRect r, const QString& text, QColor ground, QColor ink, int pixels) {
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(ink.darker(130), 1));
    p.setBrush(ground);
    // The half-pixel inset centres the 1-pixel outline on whole pixels and keeps it inside r: a
    // 24-pixel tile is outlined from 0.5 to 23.5, so neighbours in a strip do not overlap.
    p.drawRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    p.setFont(markFont(pixels, false));
    // The outline pen is replaced here because drawText takes its colour from the pen.
    p.setPen(ink);
    p.drawText(r, Qt::AlignCenter, text);
}

// Prints the name of a picture that could not be written and returns false; the callers carry on
// with the next picture.
bool save(const QImage& img, const QString& dir, const QString& name) {
    const bool ok = img.save(dir + QLatin1Char('/') + name, "PNG");
    if (!ok) std::fprintf(stderr, "cannot write %s\n", qPrintable(name));
    return ok;
}

// Writes one 288 x 24 strip per index, with sub-tool s always at x = 24 * s, so a cell can be cut
// out by its number alone.
void subToolStrips(const QString& dir) {
    for (int g = 0; g < 16; ++g) {
        QImage img(24 * 12, 24, QImage::Format_ARGB32);
        // A new QImage has undefined pixels, so it must be filled before anything is drawn over
        // it.
        img.fill(Qt::transparent);
        QPainter p(&img);
        // Only 13 groups have marks; strips 13 to 15 are still written, fully transparent, and the
        // test keeps g inside kRowOfGroup.
        if (g < 13) {
            for (int s = 0; s < 12; ++s) {
                // Example: group 7 maps to row 8, so its sub-tool 2 is entry 8 * 12 + 2 = 98,
                // "长度".
                const QString t = QString::fromUtf8(kSubToolMarks[std::size_t(kRowOfGroup[std::size_t(g)] * 12 + s)]);
                // An unused slot stays transparent instead of getting an empty tile, and the later
                // marks keep their places.
                if (t.isEmpty()) continue;
                drawMark(p, QRect(24 * s, 0, 24, 24), t, QColor(250, 250, 240), QColor(20, 40, 120), 10);
            }
        }
        // Painting is finished before save reads the image, since p would otherwise stay active
        // until the end of the loop body.
        p.end();
        // The number is padded to two digits: group 3 gives "sr03.png".
        save(img, dir, QStringLiteral("sr%1.png").arg(g, 2, 10, QLatin1Char('0')));
    }
}

// Uses the group number directly, without kRowOfGroup, and writes tg00.png to tg12.png.
void paletteIcons(const QString& dir) {
    for (int g = 0; g < 13; ++g) {
        QImage img(32, 32, QImage::Format_ARGB32);
        img.fill(Qt::transparent);
        QPainter p(&img);
        drawMark(p, QRect(0, 0, 32, 32), QString::fromUtf8(kGroupMarks[std::size_t(g)]), QColor(230, 238, 250),
                 QColor(10, 30, 110), 18);
        p.end();
        save(img, dir, QStringLiteral("tg%1.png").arg(g, 2, 10, QLatin1Char('0')));
    }
}

void buttonPictures(const QString& dir) {
    struct Pic { const char* file; const char* mark; QColor ground; };
    const Pic pics[] = {
        {"scm1_0.png", "新", QColor(235, 245, 235)}, {"scm1_1.png", "开", QColor(235, 245, 235)},
        {"scm1_2.png", "存", QColor(235, 245, 235)}, {"scm1_3.png", "印", QColor(235, 245, 235)},
        {"scm3_0.png", "览", QColor(245, 240, 230)}, {"scm3_1.png", "复", QColor(245, 240, 230)},
        {"scm3_2.png", "参", QColor(245, 240, 230)}, {"scm3_3.png", "查", QColor(245, 240, 230)},
        {"scm3_5.png", "统", QColor(245, 240, 230)}, {"YT.png", "形", QColor(255, 192, 255)},
        {"TB.png", "变", QColor(192, 192, 192)},     {"help.png", "?", QColor(255, 255, 210)},
        {"hand.png", "移", QColor(230, 238, 250)},
    };
    for (const Pic& pic : pics) {
        QImage img(28, 28, QImage::Format_ARGB32);
        img.fill(Qt::transparent);
        QPainter p(&img);
        drawMark(p, QRect(0, 0, 28, 28), QString::fromUtf8(pic.mark), pic.ground, QColor(60, 30, 20), 16);
        p.end();
        save(img, dir, QString::fromUtf8(pic.file));
    }
}

void pointers(const QString& dir) {
    QImage cross(32, 32, QImage::Format_ARGB32);
    cross.fill(Qt::transparent);
    {
        // The inner block destroys the painter before the image is saved; the other hand-drawn
        // pictures do the same.
        QPainter p(&cross);
        // A 3-pixel white stroke goes under the 1-pixel black one, leaving a white rim that keeps
        // the cross visible on dark drawing. The order matters: white drawn last would cover the
        // black.
        p.setPen(QPen(Qt::white, 3));
        p.drawLine(16, 2, 16, 30);
        p.drawLine(2, 16, 30, 16);
        p.setPen(QPen(Qt::black, 1));
        p.drawLine(16, 2, 16, 30);
        p.drawLine(2, 16, 30, 16);
        // No brush is set, so the box is only an outline, covering pixels 13 to 19 around the
        // centre at 16.
        p.drawRect(13, 13, 6, 6);
    }
    save(cross, dir, QString::fromUtf8("点.png"));
    QImage hand(32, 32, QImage::Format_ARGB32);
    hand.fill(Qt::transparent);
    {
        QPainter p(&hand);
        p.setRenderHint(QPainter::Antialiasing, true);
        QPainterPath path;
        path.addRoundedRect(QRectF(8, 12, 16, 16), 5, 5);
        // Four fingers, 4 wide, at x = 8, 12, 16 and 20. The outer two start at y = 7 and the
        // inner two at 3, and all reach below the palm's top edge at 12.
        for (int i = 0; i < 4; ++i) path.addRoundedRect(QRectF(8 + 4 * i, 3 + (i == 0 || i == 3 ? 4 : 0), 4, 14), 2, 2);
        path.addRoundedRect(QRectF(3, 15, 8, 4), 2, 2);
        p.setPen(QPen(Qt::black, 1.2));
        p.setBrush(Qt::white);
        p.drawPath(path.simplified());
    }
    // A different file from hand.png, which buttonPictures writes.
    save(hand, dir, QStringLiteral("hand-m.png"));
}

// The pictures of the template forms' grid cells: the block connectors "1" to "4" (one row,
// first, middle and last row of a block), the installation drawing "dg", the photo "image",
// the template replacement "xzmb", kept and deleted entries "right" and "wrong", and the save
// buttons "bc" (main row) and "bc0" (entry rows).
void gridPictures(const QString& dir) {
    const QColor ink(40, 60, 120);
    for (int n = 1; n <= 4; ++n) {
        QImage img(16, 23, QImage::Format_ARGB32);
        img.fill(Qt::transparent);
        QPainter p(&img);
        p.setPen(QPen(ink, 1));
        // The middle of the 23 pixel rows, 0 to 22, is 11.
        const int x = 7, y = 11;
        if (n == 2 || n == 1) {
            p.setBrush(QColor(200, 40, 40));
            p.drawRect(x - 3, y - 3, 6, 6);
            // Starts on the square's lower edge, y = 14, and runs to the last pixel row, so it
            // meets the line that enters the cell below at y = 0.
            if (n == 2) p.drawLine(x, y + 3, x, 22);
        } else {
            // Picture 3 runs the full height to carry on to the next row; picture 4 stops at the
            // middle, where the branch to the right ends the block.
            p.drawLine(x, 0, x, n == 3 ? 22 : y);
            p.drawLine(x, y, 15, y);
        }
        p.end();
        save(img, dir, QStringLiteral("%1.png").arg(n));
    }
    // Unlike the table in buttonPictures, each entry has its own ink: "bc" and "bc0" share a mark
    // and differ only in colour, green against grey.
    struct Pic { const char* file; const char* mark; QColor ground, ink; };
    const Pic pics[] = {
        {"dg.png", "图", QColor(255, 250, 220), QColor(120, 60, 0)},
        {"image.png", "照", QColor(225, 240, 255), QColor(20, 70, 140)},
        {"xzmb.png", "换", QColor(255, 230, 230), QColor(150, 20, 20)},
        {"bc.png", "存", QColor(230, 250, 230), QColor(0, 100, 0)},
        {"bc0.png", "存", QColor(238, 238, 238), QColor(150, 150, 150)},
    };
    for (const Pic& pic : pics) {
        QImage img(16, 16, QImage::Format_ARGB32);
        img.fill(Qt::transparent);
        QPainter p(&img);
        drawMark(p, QRect(0, 0, 16, 16), QString::fromUtf8(pic.mark), pic.ground, pic.ink, 11);
        p.end();
        save(img, dir, QString::fromUtf8(pic.file));
    }
    QImage right(16, 16, QImage::Format_ARGB32);
    right.fill(Qt::transparent);
    {
        QPainter p(&right);
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(QPen(QColor(0, 140, 0), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(3, 8.5), QPointF(6.5, 12), QPointF(13, 4)}));
    }
    save(right, dir, QStringLiteral("right.png"));
    QImage wrong(16, 16, QImage::Format_ARGB32);
    wrong.fill(Qt::transparent);
    {
        QPainter p(&wrong);
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(QPen(QColor(210, 0, 0), 2.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(4, 4), QPointF(12, 12));
        p.drawLine(QPointF(12, 4), QPointF(4, 12));
    }
    save(wrong, dir, QStringLiteral("wrong.png"));
}

}  // namespace

int main(int argc, char** argv) {
    // Must exist before any text is drawn, because Qt's fonts need the application object. It also
    // removes the options Qt itself understands from argc and argv, so the check below counts what
    // is left.
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: draw_icons <data/图标 folder>\n");
        return 2;
    }
    // The argument arrives in the system's local encoding, which matters for a folder name such as
    // 图标.
    const QString dir = QString::fromLocal8Bit(argv[1]);
    // Creates missing parent folders too; QImage::save does not create folders.
    QDir().mkpath(dir);
    subToolStrips(dir);
    paletteIcons(dir);
    buttonPictures(dir);
    pointers(dir);
    gridPictures(dir);
    return 0;
}
