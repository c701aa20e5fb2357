// Invariant: the picture holds the chosen elements as the canvas draws them, grey ones left
// out, at the canvas scale; a ".bmp" answer gets the transfer bitmap byte for byte, any
// other a JPEG; a name that is already a file is replaced only on the user's 是, and 否
// asks for the name again; and the page the records came from is never touched.
#include "quantities/page_picture.h"

#include "quantities/crossing_marks.h"
#include "quantities_fixture.h"
#include "support/scripted_prompts.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

namespace {

void ensureApp() {
    if (QCoreApplication::instance()) return;
    static int argc = 1;
    static char name[] = "page_picture_test";
    static char* argv[] = {name, nullptr};
    new QGuiApplication(argc, argv);
}

struct PictureTest : ::testing::Test {
    qfix::PageBuilder p;
    ViewState view;
    PictureTest() {
        ensureApp();
        view.UnitsPerPixelX = view.UnitsPerPixelY = 10;
        const int a = p.line(1, {10000, 50000}, {14000, 50000}, 30, 0);
        p.page[a].LineColor = 0xFF;   // red
        const int grey = p.line(2, {10000, 49000}, {14000, 49000}, 30, 0);
        p.page[grey].LineColor = kGreyColor;
    }
    BoxRect frame() const { return {10000, 50000, 14000, 49000}; }
};

TEST_F(PictureTest, GreyElementsStayOutAndTheRestMovesToTheCorner) {
    const PicturePlan plan = PlanPicture(p.page, {1, 2}, frame(), 122000);
    ASSERT_EQ(plan.elements.Count, 1);
    EXPECT_EQ(plan.elements[1].Points[1], (WorldPoint{0, 122000}));
    const ElementList before = p.page;
    const QImage img = RenderPicture(plan, view, 122000);
    EXPECT_EQ(p.page.Items, before.Items);
    EXPECT_EQ(img.size(), QSize((4000 + 200) / 10, (1000 + 200) / 10));
    // The red line along the top edge, nothing grey 100 pixels below it.
    EXPECT_EQ(QColor(img.pixel(200, 0)).red(), 255);
    EXPECT_EQ(QColor(img.pixel(200, 0)).green(), 0);
    for (int y = 90; y < 110; ++y) EXPECT_EQ(img.pixel(200, y), qRgb(255, 255, 255));
}

TEST_F(PictureTest, AHigherZoomGivesMorePixels) {
    const QSize at10 = PictureSize(frame(), 10, 10);
    const QSize at5 = PictureSize(frame(), 5, 5);
    EXPECT_EQ(at5.width(), 2 * at10.width());
    EXPECT_EQ(at5.height(), 2 * at10.height());
}

TEST_F(PictureTest, BitmapAnswersGetABitmapAndOthersAJpegWithNoTransferFileLeft) {
    QTemporaryDir dir;
    const QImage img = RenderPicture(PlanPicture(p.page, {1}, frame(), 122000), view, 122000);
    const QString bmp = dir.filePath(QStringLiteral("x.Bmp"));
    ASSERT_EQ(WritePicture(img, bmp, dir.path()), PictureWrite::Written);
    EXPECT_EQ(QImage(bmp).size(), img.size());
    EXPECT_TRUE(QDir(dir.filePath(QStringLiteral("图片"))).isEmpty());
    const QString jpg = dir.filePath(QStringLiteral("x.bmp.jpg"));
    ASSERT_EQ(WritePicture(img, jpg, dir.path()), PictureWrite::Written);
    QFile j(jpg);
    ASSERT_TRUE(j.open(QIODevice::ReadOnly));
    EXPECT_TRUE(j.read(3).startsWith("\xFF\xD8"));
    EXPECT_EQ(WritePicture(img, dir.filePath(QStringLiteral("no/such/folder/y.jpg")), dir.path()),
              PictureWrite::OutputFailed);
    EXPECT_TRUE(QDir(dir.filePath(QStringLiteral("图片"))).isEmpty());
}

// A coarse canvas is refined to 300 dpi of the paper (8.47 units a pixel at ruler ratio 1,
// twice that at ratio 2); a finer canvas keeps its own scale; a frame too large for the
// pixel limit at 300 dpi gets the finest scale the limit allows.
TEST_F(PictureTest, ThePictureIsAtLeastThreeHundredDpiOfThePaper) {
    struct Case { float canvas; int extent; BoxRect frame; double expected; };
    const BoxRect a3{0, 29700, 42000, 0};
    const BoxRect huge{0, 200000, 300000, 0};
    const Case cases[] = {
        {40, 122000, a3, 2540.0 / 300},
        {40, 244000, a3, 2 * 2540.0 / 300},
        {5, 122000, a3, 5},
        {40, 122000, huge, std::sqrt(300200.0 * 200200.0 / double(kMaxPicturePixels)) * 1.001},
    };
    for (const Case& c : cases) {
        ViewState canvas = view;
        canvas.UnitsPerPixelX = canvas.UnitsPerPixelY = c.canvas;
        const ViewState v = PictureView(canvas, c.frame, c.extent);
        EXPECT_NEAR(v.UnitsPerPixelX, c.expected, 1e-3) << c.canvas << " " << c.extent;
        EXPECT_NEAR(v.UnitsPerPixelY, c.expected, 1e-3) << c.canvas << " " << c.extent;
        const QSize size = PictureSize(c.frame, v.UnitsPerPixelX, v.UnitsPerPixelY);
        EXPECT_LE(qint64(size.width()) * size.height(), kMaxPicturePixels);
    }
    // An A3 sheet at 300 dpi: 420 mm are 4961 pixels.
    ViewState canvas = view;
    canvas.UnitsPerPixelX = canvas.UnitsPerPixelY = 40;
    const ViewState v = PictureView(canvas, a3, 122000);
    EXPECT_GE(PictureSize(a3, v.UnitsPerPixelX, v.UnitsPerPixelY).width(), 4961);
}

TEST(PictureNames, ProposedFromTheDrawingsBaseName) {
    EXPECT_EQ(ProposedPictureName(QStringLiteral("/app"), QStringLiteral("/work/线路.A.tz")), QStringLiteral("/app/图片/线路.JPG"));
    EXPECT_EQ(ProposedPictureName(QStringLiteral("/app"), QString()), QStringLiteral("/app/图片/未命名.JPG"));
    EXPECT_TRUE(IsBitmapAnswer(QStringLiteral("a.BmP")));
    EXPECT_FALSE(IsBitmapAnswer(QStringLiteral("a.bmp.jpg")));
}

TEST(PictureNames, AnExistingFileIsReplacedOnlyOnYes) {
    QTemporaryDir dir;
    const QString taken = dir.filePath(QStringLiteral("旧图.JPG")), free = dir.filePath(QStringLiteral("新图.JPG"));
    QFile f(taken);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("old");
    f.close();
    struct Case {
        const char* what;
        std::vector<std::optional<QString>> typed;
        std::vector<Answer> answers;
        std::optional<QString> chosen;
        int questions;
    };
    const Case cases[] = {
        {"a free name is taken as typed", {free}, {}, free, 0},
        {"是 replaces", {taken}, {Answer::Yes}, taken, 1},
        {"否, then the box cancelled", {taken, std::nullopt}, {Answer::No}, std::nullopt, 1},
        {"否, then the box emptied", {taken, QStringLiteral("  ")}, {Answer::No}, std::nullopt, 1},
        {"否, then another name", {taken, free}, {Answer::No}, free, 1},
        {"否 twice, then 是", {taken, taken, taken}, {Answer::No, Answer::No, Answer::Yes}, taken, 3},
    };
    for (const Case& c : cases) {
        ScriptedPrompts prompts;
        prompts.inputs.assign(c.typed.begin(), c.typed.end());
        prompts.answers.assign(c.answers.begin(), c.answers.end());
        EXPECT_EQ(AskPictureName(prompts, dir.filePath(QStringLiteral("图片/线路.JPG"))), c.chosen) << c.what;
        EXPECT_TRUE(prompts.inputs.empty() && prompts.answers.empty()) << c.what;
        int asked = 0;
        for (const ShownPrompt& s : prompts.shown)
            if (s.text == PictureExistsQuestion(taken)) ++asked;
        EXPECT_EQ(asked, c.questions) << c.what;
    }
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("old")) << "asking never touches the file";
}

}  // namespace
