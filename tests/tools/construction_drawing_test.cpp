// Invariant: a drawing made with the circle, curve, fill and dimension tools through the
// canvas handlers paints as a construction drawing reads: the ring, the tangents, the
// curve, the hatched rectangle and the dimensions with their value texts all show, and the
// canvas a command leaves is what a repaint of the page gives. The picture is written to
// the temporary folder ("zarn_construction_drawing.png") for a person to look at.
#include "editing/editing_state.h"
#include "library/program_library.h"
#include "model/geometry.h"
#include "tools/circles_tool.h"
#include "tools/curves_tool.h"
#include "tools/dimensions_tool.h"
#include "tools/shipped_dimension_templates.h"
#include "tools/tool_group_fixture.h"

#include <QDir>

namespace {

struct ConstructionDrawing : ToolGroupFixture {
    QString distance = QStringLiteral("5");
    QtTextMetrics metrics;
    CirclesState circles;
    CurvesState curves;
    DimensionsState dims{distance, metrics};

    ConstructionDrawing() {
        canvas.resize(QSize(800, 800));
        view.CanvasPixels = QSize(800, 800);
        view.UnitsPerPixelX = view.UnitsPerPixelY = 50;
        view.PickTolerance = 150;
        canvas.transform = view.transform();
        cx.groups[ToolGroupId::Circles] = CirclesToolGroup(circles);
        cx.groups[ToolGroupId::Curves] = CurvesToolGroup(curves);
        cx.groups[ToolGroupId::Dimensions] = DimensionsToolGroup(dims);
        cx.library = ProgramLibrary(QStringLiteral(ZARN_SOURCE_DATA_DIR));   // the shipped annotation library
        ed.CurrentLineWidth = 20;
        RedrawCanvas(cx);
    }
    void use(int group, int subTool) {
        ed.ToolGroup = group;
        ed.SubTool = subTool;
        ed.DragPhase = 0;
        if (group == ToolGroupId::Circles) bbz_3(cx, circles);
        if (group == ToolGroupId::Curves) bbz_4(cx, curves);
        if (group == ToolGroupId::Dimensions) bbz_7(cx, dims);
    }
    void line(WorldPoint a, WorldPoint b) {
        use(ToolGroupId::Lines, 0);
        ElementRecord l = EditorFixture::line(a, b);
        l.LineWidth = 20;
        add(l);
        RedrawCanvas(cx);
    }
    int darkPixels(QRect r) const {
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) n += (canvas.constImage().pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
        return n;
    }
};

TEST_F(ConstructionDrawing, ToolsDrawAConstructionDrawing) {
    // A ring 5 mm wide, and its radius dimension from outside.
    prompts.inputs.push_back(QStringLiteral("5"));
    use(ToolGroupId::Circles, 5);
    stroke({8000, 32000}, {11000, 32000});
    ASSERT_EQ(count(), 2);
    // Two circles and their outer tangents.
    use(ToolGroupId::Circles, 0);
    stroke({20000, 32000}, {22000, 32000});
    stroke({32000, 32000}, {35000, 32000});
    use(ToolGroupId::Circles, 7);
    click({20000, 34000});
    prompts.answers.push_back(Answer::Yes);
    click({32000, 35000});
    ASSERT_EQ(count(), 6);
    EXPECT_TRUE(canvasMatchesRepaint());
    // A Bezier curve of three drags.
    use(ToolGroupId::Curves, 0);
    stroke({3000, 20000}, {9000, 24000});
    stroke({9000, 24000}, {15000, 17000});
    stroke({15000, 17000}, {21000, 22000});
    ed.PressButton = MouseButtonCode::None;
    CurvesFinish(cx, curves);
    ASSERT_EQ(rec(count()).Kind, ElementKind::Curve);
    // A rectangle filled with a cross hatch.
    ElementRecord box = EditorFixture::line({26000, 24000}, {36000, 24000});
    box.Kind = ElementKind::Box;
    box.LineWidth = 20;
    box.AuxValue = 1.0;
    box.Points = {{26000, 24000}, {26000, 24000}, {36000, 24000}, {36000, 16000}, {26000, 16000}, {26000, 24000}};
    add(box);
    RedrawCanvas(cx);
    ed.CurrentFillStyle = FillStyleCode::DiagonalCross;
    use(ToolGroupId::Curves, 2);
    click({31000, 20000});
    ASSERT_EQ(rec(count()).Kind, ElementKind::Fill);
    ed.CurrentFillStyle = FillStyleCode::Transparent;
    // A line and its length; two lines and their angle; radius and diameter; a leader.
    line({3000, 10000}, {19000, 10000});
    use(ToolGroupId::Dimensions, 2);
    ed.PlaceBuffer = ShippedLengthTemplate(false);
    prompts.inputs.push_back(QStringLiteral("8"));
    tap({3000, 10000});
    tap({19000, 10000});
    line({24000, 3000}, {37000, 3000});
    line({24000, 3000}, {31000, 12000});
    use(ToolGroupId::Dimensions, 4);
    tap({34000, 3000});
    prompts.inputs.push_back(QStringLiteral("30"));
    tap({29000, 9429});
    dims.arrowStyle = 7;
    use(ToolGroupId::Dimensions, 3);
    prompts.answers.push_back(Answer::Yes);
    tap({11000, 32000});
    press({13000, 35000});
    drag({13100, 35100});
    drag({13000, 35000});
    release({13000, 35000});
    prompts.answers.push_back(Answer::No);
    tap({32000, 35000});
    press({32500, 32000});
    drag({32600, 32000});
    drag({33000, 31000});
    release({33000, 31000});
    dims.defaultArrowPending = true;
    use(ToolGroupId::Dimensions, 5);
    stroke({21500, 27500}, {24500, 27600});
    EXPECT_TRUE(canvasMatchesRepaint());

    int heads = 0;
    for (int i = 1; i <= count(); ++i) heads += rec(i).Kind == ElementKind::AnnotationHead;
    EXPECT_EQ(heads, 4) << "length, angle, radius and diameter";
    QStringList texts;
    for (int i = 1; i <= count(); ++i)
        if (rec(i).Kind == ElementKind::Text) texts << rec(i).Text;
    EXPECT_EQ(texts, (QStringList{QStringLiteral("160"), QStringLiteral("52.13°"), QStringLiteral("R30"), QStringLiteral("Φ60")}));

    const QImage& img = canvas.constImage();
    const QPoint inside = view.transform().toPixel(WorldPoint{31000, 20000});
    const int hatch = darkPixels(QRect(inside - QPoint(40, 40), QSize(80, 80)));
    EXPECT_GT(hatch, 200) << "the hatch shows inside the rectangle";
    EXPECT_LT(hatch, 3200) << "and leaves white between its lines";
    const QString png = QDir::temp().filePath(QStringLiteral("zarn_construction_drawing.png"));
    EXPECT_TRUE(img.save(png));
}

}  // namespace
