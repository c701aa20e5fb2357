// Invariant: a construction drawing made on the real main window with the circles, curves,
// lines and dimensions tools - a ring, two circles and their tangents, a Bezier cable route,
// a hatched rectangle, a dimensioned line, an angle, a radius, a diameter and a leader -
// shows all of it on the canvas with no ghost left, is saved through the 保存 button, and
// opened again through 文件/打开 holds exactly the records it was saved with.
// Screenshots go to $ZARN_SCREENSHOT_DIR when it is set.
#include "drawing_window_fixture.h"

#include <QAction>

namespace {

class ConstructionDrawingWindowTest : public DrawingWindowTest {
protected:
    void circle(QPoint centre, QPoint onIt) {
        group(ToolGroupId::Circles);
        subTool(0);
        stroke(centre, onIt);
    }
    void leaderStyle(Answer single, Answer straight) {
        group(ToolGroupId::Dimensions);
        subTool(7);
        prompts_.answers.push_back(single);
        prompts_.answers.push_back(straight);
        subTool(5);
    }
    QStringList texts() const {
        QStringList t;
        for (int i = 1; i <= count(); ++i)
            if (rec(i).Kind == ElementKind::Text && rec(i).GroupNo > frameGroup_) t << rec(i).Text;
        return t;
    }
    int frameGroup_ = 0;
};

TEST_F(ConstructionDrawingWindowTest, DrawDimensionSaveAndReopen) {
    const int frame = count();
    frameGroup_ = rec(frame).GroupNo;

    // A ring 5 mm wide: the pole's foundation seen from above.
    prompts_.inputs.push_back(QStringLiteral("5"));
    group(ToolGroupId::Circles);
    subTool(5);
    stroke({230, 200}, {300, 200});
    // Two circles and their outer common tangents.
    circle({480, 200}, {520, 200});
    circle({720, 220}, {780, 220});
    subTool(7);
    tap({520, 200});
    prompts_.answers.push_back(Answer::Yes);
    tap({780, 220});
    ASSERT_EQ(count(), frame + 6);
    shoot("construction-01-circles.png");

    // A cable route as a Bezier curve of three drags, finished by a double-click.
    group(ToolGroupId::Curves);
    subTool(0);
    stroke({140, 380}, {300, 330});
    stroke({300, 330}, {420, 440});
    stroke({420, 440}, {540, 380});
    doubleClick({540, 380});
    ASSERT_EQ(rec(count()).Kind, ElementKind::Curve);

    // A rectangle, hatched with a cross hatch chosen on the parameter panel.
    drawRectangle({640, 330}, {840, 530});
    const BoxRect box = rec(count()).Box;
    fillStyle(FillStyleCode::DiagonalCross);
    group(ToolGroupId::Curves);
    subTool(2);
    tap(px({(box.Left + box.Right) / 2, (box.Top + box.Bottom) / 2}));
    ASSERT_EQ(rec(count()).Kind, ElementKind::Fill);
    fillStyle(FillStyleCode::Transparent);
    shoot("construction-02-curve-fill.png");

    // A line and its length.
    drawLine({150, 640}, {500, 640});
    const ElementRecord measured = rec(count());
    group(ToolGroupId::Dimensions);
    subTool(2);
    prompts_.inputs.push_back(QStringLiteral("8"));
    tap(px(measured.Points[1]));
    tap(px(measured.Points[2]));
    // Two lines and the angle between them.
    drawLine({600, 700}, {900, 700});
    drawLine({600, 700}, {740, 560});
    group(ToolGroupId::Dimensions);
    subTool(4);
    prompts_.inputs.push_back(QStringLiteral("20"));
    tap({850, 700});
    tap({700, 600});
    // Radius of the ring from outside, diameter of the right circle from inside, with
    // double arrowheads.
    leaderStyle(Answer::No, Answer::Yes);
    subTool(3);
    prompts_.answers.push_back(Answer::Yes);
    tap({300, 200});
    stroke({320, 140}, {350, 120});
    prompts_.answers.push_back(Answer::No);
    tap({780, 220});
    stroke({730, 230}, {760, 260});
    // A leader from the hatched rectangle's corner, single arrow, made level.
    leaderStyle(Answer::Yes, Answer::Yes);
    const QPoint corner = px({box.Right, box.Top});
    stroke(corner, corner + QPoint(90, -30));
    expectNoGhost();
    shoot("construction-03-dimensioned.png");

    const QStringList values = texts();
    ASSERT_EQ(values.size(), 4) << values.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(values[1].endsWith(QStringLiteral("°")));
    EXPECT_TRUE(values[2].startsWith(QStringLiteral("R")));
    EXPECT_TRUE(values[3].startsWith(QStringLiteral("Φ")));
    int heads = 0;
    for (int i = frame + 1; i <= count(); ++i) heads += rec(i).Kind == ElementKind::AnnotationHead;
    EXPECT_EQ(heads, 4) << "length, angle, radius and diameter";

    // Saved through the window's button, then opened through 文件/打开.
    const std::vector<ElementRecord> drawn(doc().PageElements.Items.begin() + 1,
                                           doc().PageElements.Items.begin() + 1 + count());
    const ElementList saved = saveAndRead();
    ASSERT_EQ(saved.Count, int(drawn.size()));
    for (int i = 1; i <= saved.Count; ++i) EXPECT_EQ(saved[i], drawn[std::size_t(i - 1)]) << "saved record " << i;
    prompts_.answers.push_back(Answer::No);   // 是否保存对当前工程的修改？ - just saved
    prompts_.files.push_back(drawingPath());
    form_->f1[1]->trigger();
    EXPECT_EQ(zarn_->Files.FileToOpen, drawingPath());
    ASSERT_EQ(count(), int(drawn.size()));
    for (int i = 1; i <= count(); ++i) EXPECT_EQ(rec(i), drawn[std::size_t(i - 1)]) << "reopened record " << i;
    shoot("construction-04-reopened.png");
    // The whole sheet with its title block.
    for (int i = 0; i < 2; ++i) QTest::mouseClick(form_->Canvas->Command19[1], Qt::LeftButton);
    shoot("construction-05-sheet.png");
}

}  // namespace
