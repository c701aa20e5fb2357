// Invariant: the installation-drawing viewer fits a drawing with a tenth of margin, zooms by
// the sheet, lists related part drawings from the drawing's number table, finds drawings only
// inside its two library folders, and keeps a view of its own: nothing it does moves the
// main canvas's view or selection frame.
#include "editing/editing_state.h"
#include "templates_fixture.h"

#include "templates/install_view.h"

namespace {

// Drives the installation-drawing viewer over small drawings written to the test's own folder and
// checks its scale, shifts and lists by number. Where the picture matters, a test sets the pixel
// area, reads the file, then zooms, scrolls or drags and compares mapping() before and after. The
// number-table and folder tests call free functions on the records or paths instead. gtest builds
// a new fixture object for each test, so no zoom or drag carries over.
struct Viewer : TemplatesFixture {
    // A drawing of extent 0..2000 x 0..1000: its frame and one line across it.
    void writeDrawing(const QString& relative, const QString& numberTable = {}) {
        std::vector<ElementRecord> members{segment({0, 0}, {2000, 1000})};
        // The related-drawings list is found through a text of kind DrawingNumberLink; without a
        // table the drawing has no such record.
        if (!numberTable.isEmpty()) {
            ElementRecord t = text(numberTable, {100, 100});
            t.Kind = ElementKind::DrawingNumberLink;
            members.push_back(t);
        }
        writeTemplate(relative, templateList(QStringLiteral("安装"), members, {0, 1000, 2000, 0}, {0, 0}));
    }
    InstallView view{SheetMeasure{122000, 1.5}};
};

TEST_F(Viewer, AWideDrawingIsFittedToItsWidthWithATwentiethFreeOnEachSide) {
    writeDrawing(QStringLiteral("元素/Z.安装图/ZJ-1.mx"));
    view.setAreaPixels(QSize(600, 400));
    ASSERT_TRUE(view.read(path(QStringLiteral("元素/Z.安装图/ZJ-1.mx"))));
    // The fitted box is 400 x 400 inside the 600 x 400 area. The margin is a tenth of the width of
    // 2000, half of it on each side, hence Left = 0 - 100.
    EXPECT_EQ(view.boxPixels(), QSize(400, 400));
    EXPECT_EQ(view.margin(), 200);
    EXPECT_EQ(view.mapping().Left, -100);                 // the drawing starts 100 units in
    EXPECT_FLOAT_EQ(view.mapping().UnitsPerPixelX, 5.5f);  // 2200 units over the box
    const QImage& img = view.surface().constImage();
    // The middle falls at x = (1000 + 100) / 5.5 = 200. Its eight neighbours are searched too,
    // since rounding can put the line a pixel off, and the mask drops the alpha byte before
    // comparing with white.
    const QPoint middle = view.mapping().toPixel(1000, 500);
    int inked = 0;   // the line is drawn through the middle
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy) inked += (img.pixel(middle + QPoint(dx, dy)) & 0xFFFFFF) != 0xFFFFFFu;
    EXPECT_GT(inked, 0);
}

TEST_F(Viewer, TheZoomListAndWhatEachZoomShows) {
    const QStringList zooms = InstallZoomTexts();
    ASSERT_EQ(zooms.size(), 43);
    EXPECT_EQ(zooms[kInstallZoomStartIndex], QStringLiteral("4"));
    EXPECT_EQ(zooms[kInstallZoomOneIndex], QStringLiteral("1"));
    writeDrawing(QStringLiteral("元素/Z.安装图/ZJ-1.mx"));
    view.setAreaPixels(QSize(600, 400));
    ASSERT_TRUE(view.read(path(QStringLiteral("元素/Z.安装图/ZJ-1.mx"))));
    ASSERT_TRUE(view.zoom(1));
    const ViewTransform one = view.mapping();
    // Zooming gives up the fitted box for the whole area. Zoom 1 shows 122000 * 1.5 units over 600
    // pixels, 305 units per pixel, whatever the size of the drawing.
    EXPECT_EQ(view.boxPixels(), QSize(600, 400));
    EXPECT_NEAR(one.UnitsPerPixelX, 122000 * 1.5 / 600, 0.01);
    ASSERT_TRUE(view.zoom(4));
    const ViewTransform four = view.mapping();
    EXPECT_NEAR(four.UnitsPerPixelX, one.UnitsPerPixelX / 4, 0.01);
    // The top left corner is the fixed point of a zoom: going from 1 to 4 cuts 305 units per pixel
    // to 76.25 and leaves Left and Top alone.
    EXPECT_EQ(four.Left, one.Left);
    EXPECT_EQ(four.Top, one.Top);
    EXPECT_FALSE(view.zoom(0));
}

TEST_F(Viewer, ScrollingDoesNothingAtZoomOneAndBringsBackTheFitAbove) {
    writeDrawing(QStringLiteral("元素/Z.安装图/ZJ-1.mx"));
    view.setAreaPixels(QSize(600, 400));
    ASSERT_TRUE(view.read(path(QStringLiteral("元素/Z.安装图/ZJ-1.mx"))));
    view.zoom(1);
    const ViewTransform one = view.mapping();
    view.scrollTo(100, 100);
    EXPECT_EQ(view.mapping().UnitsPerPixelX, one.UnitsPerPixelX);
    view.zoom(4);
    view.scrollTo(50, 50);
    // Scrolling does not keep zoom 4. The scale goes from 76.25 back to the drawing's 2200 units,
    // now over 600 pixels and not over the 400 of the first fit.
    EXPECT_NEAR(view.mapping().UnitsPerPixelX, 2200.0 / 600, 0.01);   // fitted into the whole area
}

TEST_F(Viewer, PanningShiftsTheDrawingByTheDrag) {
    writeDrawing(QStringLiteral("元素/Z.安装图/ZJ-1.mx"));
    view.setAreaPixels(QSize(400, 400));
    ASSERT_TRUE(view.read(path(QStringLiteral("元素/Z.安装图/ZJ-1.mx"))));
    const QPoint before = view.mapping().toPixel(1000, 500);
    view.press({100, 100});
    // The release alone applies the drag, with no move in between: (140, 120) - (100, 100) = (40,
    // 20) pixels.
    view.release({140, 120});
    EXPECT_EQ(view.mapping().toPixel(1000, 500), before + QPoint(40, 20));
}

TEST_F(Viewer, NothingTheViewerDoesMovesTheMainView) {
    writeDrawing(QStringLiteral("元素/Z.安装图/ZJ-1.mx"));
    // A frame with real numbers, so that a viewer writing to the shared selection boxes would show
    // up in the comparison below.
    ed.Boxes[1] = {100, 900, 700, 300};
    const ViewState mainBefore = cx.view;
    const auto boxesBefore = ed.Boxes;
    view.setAreaPixels(QSize(600, 400));
    ASSERT_TRUE(view.read(path(QStringLiteral("元素/Z.安装图/ZJ-1.mx"))));
    view.move({300, 200});
    // The zoom above 1 has to come before the scroll, because at zoom 1 scrolling has no effect
    // and would prove nothing here.
    view.zoom(4);
    view.scrollTo(30, 40);
    view.press({10, 10});
    view.release({60, 90});
    EXPECT_EQ(cx.view.Window, mainBefore.Window);
    EXPECT_EQ(cx.view.ViewCentrePoint, mainBefore.ViewCentrePoint);
    EXPECT_EQ(cx.view.ScrollStepX, mainBefore.ScrollStepX);
    EXPECT_EQ(cx.view.HScrollValue, mainBefore.HScrollValue);
    EXPECT_EQ(ed.Boxes, boxesBefore);
}

TEST_F(Viewer, RelatedPartDrawingsComeFromTheNumberTable) {
    writeDrawing(QStringLiteral("元素/Z.安装图/ZJ-1.mx"),
                 QStringLiteral("序号  名称  图号\r\n1  横担  BJ-01\r\n2  抱箍  BJ-02\r\n3  横担  BJ-01"));
    ASSERT_TRUE(view.read(path(QStringLiteral("元素/Z.安装图/ZJ-1.mx"))));
    const QStringList numbers = RelatedDrawingNumbers(view.records());
    // The numbers are the third column of the rows below the heading, in table order, and a
    // repeated number is kept at this stage.
    EXPECT_EQ(numbers, (QStringList{QStringLiteral("BJ-01"), QStringLiteral("BJ-02"), QStringLiteral("BJ-01")}));
    // With true the earlier names A and B are dropped and the list starts from the given drawing;
    // the second BJ-01 is removed here.
    EXPECT_EQ(WithRelatedDrawings({QStringLiteral("A"), QStringLiteral("B")}, QStringLiteral("ZJ-1"), true, numbers),
              (QStringList{QStringLiteral("ZJ-1"), QStringLiteral("BJ-01"), QStringLiteral("BJ-02")}));
    // With false the earlier names stay and the numbers are appended, the given BJ-01 appearing
    // once.
    EXPECT_EQ(WithRelatedDrawings({QStringLiteral("A")}, QStringLiteral("BJ-01"), false, numbers),
              (QStringList{QStringLiteral("A"), QStringLiteral("BJ-01"), QStringLiteral("BJ-02")}));
}

TEST_F(Viewer, DrawingsAreFoundOnlyInTheirTwoFolders) {
    writeDrawing(QStringLiteral("元素/Z.安装图/ZJ-1.mx"));
    writeDrawing(QStringLiteral("元素/Z.部件图/BJ-01.mx"));
    writeDrawing(QStringLiteral("元素/1.杆型/外.mx"));
    // Starts as true so that the false expected after the first lookup must have been written by
    // the call.
    bool part = true;
    EXPECT_EQ(InstallDrawingFile(ts.AppDir, QStringLiteral("ZJ-1"), &part), path(QStringLiteral("元素/Z.安装图/ZJ-1.mx")));
    EXPECT_FALSE(part);
    EXPECT_EQ(InstallDrawingFile(ts.AppDir, QStringLiteral("BJ-01"), &part), path(QStringLiteral("元素/Z.部件图/BJ-01.mx")));
    EXPECT_TRUE(part);
    EXPECT_EQ(InstallDrawingFile(ts.AppDir, QStringLiteral("无")), std::nullopt);
    // Joined to a library folder, this name would reach the drawing written above, so an empty
    // result shows that the name is refused and not merely absent.
    EXPECT_EQ(InstallDrawingFile(ts.AppDir, QStringLiteral("../1.杆型/外")), std::nullopt);
    EXPECT_EQ(PhotoFolder(ts.AppDir, QStringLiteral("..")), std::nullopt);
    // A slash in a model name would split the path, so it becomes the full-width one. This test
    // creates no such folder; the result is the path made from the name.
    EXPECT_EQ(PhotoFolder(ts.AppDir, QStringLiteral("S11-M-200/10杆上变台")),
              path(QStringLiteral("元素/T.照片/S11-M-200／10杆上变台")));
    EXPECT_EQ(InstallDrawingNames(ts.AppDir, false), QStringList{QStringLiteral("ZJ-1")});
    EXPECT_EQ(InstallDrawingNames(ts.AppDir, true), QStringList{QStringLiteral("BJ-01")});
}

}  // namespace
