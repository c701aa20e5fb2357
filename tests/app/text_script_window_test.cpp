// Invariant: a whole session with the text tools on the real main window ends in a drawing
// whose texts lie where their measured boxes say and which reopens identical: texts in 宋体
// and 黑体 at 0°, 90° and 30°, one edited in place, a window selection resized, a word
// replaced across the page, five pole labels numbered; each text picked with the select tool
// shows its frame around its ink; saved with the save button and opened again with the open
// button, the page holds the same records. Screenshots go to $ZARN_SCREENSHOT_DIR.
#include "built_panel_widgets.h"
#include "editing/editing_state.h"
#include "text_window_fixture.h"

#include <QStringList>

namespace {

class TextScriptWindowTest : public TextWindow {
protected:
    void face(const QString& name) { choose(styleList(0), styleList(0)->findText(name)); }
    // A text written with sub-tool 0 and fixed; its page index.
    int write(WorldPoint p, const QString& s) {
        subTool(0);
        clickAt(p);
        type(s);
        enter();
        clickAt(at(0.97, 0.03));
        return count();
    }
    // Sub-tool 4: the text's right grip dragged round the frame's centre to `degrees`.
    void turn(int index, double degrees) {
        subTool(4);
        clickAt(onText(rec(index)));
        ASSERT_EQ(ed().DragPhase, 1);
        const QPoint c = px(ed().Handles[8]);
        const double a = degrees * kPi / 180;
        // Well inside the canvas: a drag at its edge would scroll the view.
        const QPoint target(c.x() + int(std::lround(100 * std::cos(a))), c.y() - int(std::lround(100 * std::sin(a))));
        fineDrag(px(ed().Handles[5]), target);
        ASSERT_EQ(ed().DragPhase, 0);
    }
    double degrees(const ElementRecord& t) const { return t.Points[6].X / 100000.0 * 180 / kPi; }
    // Red frame pixels on the box's edges and ink inside it; nothing of the text just outside.
    void expectFramedAndInside(const ElementRecord& t) {
        const QImage img = canvasImage();
        const QRect box(px({t.Box.Left, t.Box.Top}), px({t.Box.Right, t.Box.Bottom}));
        int frame = 0;
        for (int x = box.left(); x <= box.right(); ++x)
            for (int y : {box.top(), box.bottom()})
                if ((img.pixel(x, y) & 0xFFFFFF) == 0xFF0000) ++frame;
        EXPECT_GT(frame, box.width()) << "the frame along the box of " << t.Text.toStdString();
        int inside = 0, outside = 0;
        for (int y = box.top() - 12; y <= box.bottom() + 12; ++y)
            for (int x = box.left() - 12; x <= box.right() + 12; ++x) {
                if (x < 0 || y < 0 || x >= img.width() || y >= img.height()) continue;
                const bool black = (img.pixel(x, y) & 0xFFFFFF) == 0;
                const QRect grown = box.adjusted(-4, -4, 4, 4);   // the frame's grips stand out a little
                if (box.contains(x, y) && black) ++inside;
                if (!grown.contains(x, y) && black) ++outside;
            }
        EXPECT_GT(inside, 30) << t.Text.toStdString();
        EXPECT_EQ(outside, 0) << "ink of " << t.Text.toStdString() << " outside its box";
    }
};

TEST_F(TextScriptWindowTest, TextsPlacedTurnedEditedResizedReplacedAndNumberedReopenIdentical) {
    std::vector<ElementRecord> poles;
    for (int k = 0; k < 5; ++k)
        for (const ElementRecord& r : placedPole(k + 1, at(0.1 + 0.18 * k, 0.85), 200, QStringLiteral("0#"), {300, 700})) poles.push_back(r);
    ASSERT_NO_FATAL_FAILURE(openDrawingWith(poles, QStringLiteral("文字脚本.tz")));
    const QString drawing = zarn_->Files.FileToOpen;

    // Texts in 宋体 and 黑体 at 0°, 90° and 30°.
    group(ToolGroupId::Text);
    subTool(0);
    face(QStringLiteral("宋体"));
    // The poles stand across the middle of the window the drawing opened with; the texts
    // go above them.
    const int song0 = write(at(0.03, 0.05), QStringLiteral("宋体线路"));
    const int song90 = write(at(0.28, 0.28), QStringLiteral("宋体竖排线路"));
    const int song30 = write(at(0.55, 0.1), QStringLiteral("宋体斜线路"));
    face(QStringLiteral("黑体"));
    const int hei0 = write(at(0.03, 0.16), QStringLiteral("黑体线路"));
    const int hei90 = write(at(0.42, 0.28), QStringLiteral("黑体竖排线路"));
    const int hei30 = write(at(0.75, 0.1), QStringLiteral("黑体斜线路"));
    ASSERT_NO_FATAL_FAILURE(turn(song90, 90));
    ASSERT_NO_FATAL_FAILURE(turn(hei90, 90));
    ASSERT_NO_FATAL_FAILURE(turn(song30, 30));
    ASSERT_NO_FATAL_FAILURE(turn(hei30, 30));
    for (int i : {song0, hei0}) EXPECT_EQ(rec(i).Points[6].X, 0);
    for (int i : {song90, hei90}) EXPECT_NEAR(degrees(rec(i)), 90, 0.5);
    for (int i : {song30, hei30}) EXPECT_NEAR(degrees(rec(i)), 30, 0.5);
    for (int i : {song0, song90, song30}) EXPECT_EQ(std::get<QString>(rec(i).AuxValue), QStringLiteral("宋体"));
    for (int i : {hei0, hei90, hei30}) EXPECT_EQ(std::get<QString>(rec(i).AuxValue), QStringLiteral("黑体"));
    shoot("script-01-placed.png");

    // One edited in place.
    subTool(5);
    clickAt(onText(rec(song0)));
    ASSERT_TRUE(editor()->isVisible());
    editor()->selectAll();
    type(QStringLiteral("宋体电力线路"));
    clickAt(at(0.97, 0.03));
    clickAt(at(0.97, 0.03));
    EXPECT_EQ(rec(song0).Text, QStringLiteral("宋体电力线路"));

    // A window selection resized: the two texts at 0° from 5 mm to 7 mm.
    group(ToolGroupId::Curves);
    subTool(6);
    typeInto(ResizePanelOf(*form_).Text7[0], QStringLiteral("<=5"));
    typeInto(ResizePanelOf(*form_).Text7[1], QStringLiteral("7"));
    const BoxRect a = rec(song0).Box, b = rec(hei0).Box;
    dragBetween({std::min(a.Left, b.Left) - 200, a.Top + 200}, {std::max(a.Right, b.Right) + 200, b.Bottom - 200});
    EXPECT_EQ(rec(song0).Points[8].X, 700);
    EXPECT_EQ(rec(hei0).Points[8].X, 700);
    EXPECT_EQ(rec(song30).Points[8].X, 500);

    // A word replaced across the page.
    group(ToolGroupId::Text);
    subTool(3);
    typeInto(findText(0), QStringLiteral("线路"));
    typeInto(findText(1), QStringLiteral("电缆"));
    button(findButton(2));
    EXPECT_EQ(prompts_.shown.back().text, QStringLiteral("共替换了 6 处"));
    EXPECT_EQ(rec(song90).Text, QStringLiteral("宋体竖排电缆"));
    EXPECT_EQ(rec(song0).Text, QStringLiteral("宋体电力电缆"));

    // Five pole labels numbered.
    group(ToolGroupId::QuickDraw);
    subTool(2);
    auto* numberBox = form_->builtPanel(PanelId::NumberNext)->findChild<QLineEdit*>(QStringLiteral("Text11_7"));
    ASSERT_NE(numberBox, nullptr);
    typeInto(numberBox, QStringLiteral("1#"));
    for (int k = 0; k < 5; ++k) clickAt(onText(rec(3 * k + 3), 0.4));
    for (int k = 0; k < 5; ++k) EXPECT_EQ(rec(3 * k + 3).Text, QString::number(k + 1) + QStringLiteral("#"));
    EXPECT_EQ(numberBox->text(), QStringLiteral("6#"));
    shoot("script-02-done.png");

    // Each text picked with the select tool: its frame stands around its ink.
    const QStringList names{QStringLiteral("song0"), QStringLiteral("song90"), QStringLiteral("song30"),
                            QStringLiteral("hei0"), QStringLiteral("hei90"), QStringLiteral("hei30")};
    const std::vector<int> texts{song0, song90, song30, hei0, hei90, hei30};
    for (std::size_t k = 0; k < texts.size(); ++k) {
        key(Qt::Key_Escape);   // the select tool, nothing selected
        clickAt(onText(rec(texts[k])));
        ASSERT_EQ(ed().Selection.Count, 1) << names[int(k)].toStdString();
        ASSERT_EQ(ed().SelectedIndexes[1], texts[k]);
        expectFramedAndInside(rec(texts[k]));
        shoot(QStringLiteral("script-03-frame-%1.png").arg(names[int(k)]).toUtf8().constData());
    }
    key(Qt::Key_Escape);

    // Saved with the button, opened again with the button: the same records.
    const std::vector<ElementRecord> before = onPage();
    const std::vector<ElementRecord> file = saved();
    ASSERT_EQ(file.size(), before.size());
    for (std::size_t i = 0; i < file.size(); ++i) EXPECT_EQ(file[i], before[i]) << "record " << i + 1;
    ASSERT_NO_FATAL_FAILURE(openWithoutSaving(drawing));
    const std::vector<ElementRecord> reopened = onPage();
    ASSERT_EQ(reopened.size(), before.size());
    for (std::size_t i = 0; i < reopened.size(); ++i) EXPECT_EQ(reopened[i], before[i]) << "record " << i + 1;
    shoot("script-04-reopened.png");
    for (int i : texts) EXPECT_EQ(rec(i).Box, ComputeElementBox(rec(i), zarn_->Doc.SheetExtent));
}

}  // namespace
