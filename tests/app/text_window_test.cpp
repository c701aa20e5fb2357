// Invariant: on the real main window, every way of writing a text reaches the drawing file as
// the user typed and styled it: the style panel's face, size, colour, width and B/I/U/S, one
// line (Enter commits), one character a line (vertical), several lines, a text dragged
// before it is fixed, a text edited in place, a centred model label greyed and blackened
// with Ctrl+click, a text turned by its grip; and what the canvas shows is where the record
// says. Screenshots go to $ZARN_SCREENSHOT_DIR when it is set.
#include "editing/editing_state.h"
#include "text_window_fixture.h"

namespace {

using TextWindowTest = TextWindow;

// The typed text goes through three states: the editor open, then committed but still selected
// (DragPhase 2), then fixed by a click elsewhere (DragPhase 0). The record is already on the page
// after the commit, so the count is 1 before the fixing click; the file is read only after it.
TEST_F(TextWindowTest, NewTextsTakeTheStylePanelAndEnterCommitsOneLine) {
    group(ToolGroupId::Text);
    EXPECT_TRUE(form_->panel(PanelId::TextSettings)->isVisible()) << "the style panel of the edit sub-tool";
    subTool(0);
    ASSERT_TRUE(form_->panel(PanelId::TextSettings)->isVisible());
    EXPECT_EQ(styleList(0)->currentText(), QStringLiteral("宋体"));
    EXPECT_EQ(styleList(1)->currentText(), QStringLiteral("5"));
    EXPECT_EQ(styleList(0)->toolTip(), QStringLiteral("选择字体"));
    // The entries are looked up by their text, so their order in the lists doesn't matter here. An
    // entry that is missing would give findText's -1, and choosing that clears the list instead of
    // picking a style.
    choose(styleList(0), styleList(0)->findText(QStringLiteral("黑体")));
    choose(styleList(1), styleList(1)->findText(QStringLiteral("10")));
    choose(styleList(2), styleList(2)->findText(QStringLiteral("红")));
    choose(styleList(3), styleList(3)->findText(QStringLiteral("宽高比0.8")));
    button(styleTick(0));   // B
    button(styleTick(2));   // U

    const WorldPoint p = at(0.2, 0.3);
    clickAt(p);
    ASSERT_TRUE(editor()->isVisible()) << "the click event after the opening release must not close the editor";
    // The sum of the horizontal and vertical offsets, in pixels, so the editor's corner may be off
    // by two in one direction or one in both.
    EXPECT_LE((editor()->geometry().topLeft() - px(p)).manhattanLength(), 2);
    type(QStringLiteral("10kV线路"));
    EXPECT_TRUE(editor()->isVisible());
    shoot("text-01-typing.png");
    enter();
    EXPECT_FALSE(editor()->isVisible()) << "Enter commits in sub-tool 0";
    ASSERT_EQ(count(), 1);
    EXPECT_EQ(ed().DragPhase, 2) << "the new text stays selected with its frame";
    shoot("text-02-committed.png");
    clickAt(at(0.8, 0.8));   // fixes it
    EXPECT_EQ(ed().DragPhase, 0);
    EXPECT_FALSE(editor()->isVisible());

    const std::vector<ElementRecord> file = saved();
    ASSERT_EQ(file.size(), 1u);
    const ElementRecord& t = file[0];
    EXPECT_EQ(t.Kind, ElementKind::Text);
    EXPECT_EQ(t.Text, QStringLiteral("10kV线路"));
    EXPECT_EQ(std::get<QString>(t.AuxValue), QStringLiteral("黑体"));
    // X is the height in hundredths of a millimetre, so entry 10 gives 1000; Y is the
    // width-to-height ratio in percent, so 0.8 gives 80.
    EXPECT_EQ(t.Points[8], (WorldPoint{1000, 80}));
    // The record keeps red in the lowest byte, so pure red is 255, while the same red in a pixel
    // of the canvas image below is 0xFF0000.
    EXPECT_EQ(t.LineColor, 255u);
    EXPECT_EQ(t.LineStyle, 5);
    EXPECT_EQ(t.LineWidth, 1);
    EXPECT_EQ(t.FillStyle, FillStyleCode::Transparent);
    EXPECT_LE(std::abs(t.Points[1].X - p.X) + std::abs(t.Points[1].Y - p.Y), 2 * 13);
    // The turn is kept in X in units of 1/100000 radian; a text that was never turned has 0 there
    // and 1 in Y.
    EXPECT_EQ(t.Points[6], (WorldPoint{0, 1}));
    EXPECT_EQ(t.Box, ComputeElementBox(t, zarn_->Doc.SheetExtent));
    EXPECT_GT(t.Points[5].X, 0);
    // One line of 10 mm (as many whole pixels as the view shows it) and the 1 mm margin.
    EXPECT_NEAR(t.Points[5].Y, -(1000 + 100), zarn_->View.UnitsPerPixelY);
    // Red ink inside the measured box, none just right of it.
    int red = 0;
    // One image serves the whole scan. The mask drops the alpha byte, and only pure red counts, so
    // blended pixels at the glyph edges are left out. Unlike inkIn, the loops don't clamp to the
    // image, so the text's box has to lie wholly on the canvas.
    const QImage img = canvasImage();
    const QPoint tl = px({t.Box.Left, t.Box.Top}), br = px({t.Box.Right, t.Box.Bottom});
    for (int y = tl.y(); y <= br.y(); ++y)
        for (int x = tl.x(); x <= br.x(); ++x)
            if ((img.pixel(x, y) & 0xFFFFFF) == 0xFF0000) ++red;
    EXPECT_GT(red, 50);
    // The strip starts 1 mm right of the box and ends 15 mm from it. Ink there would mean the text
    // is drawn wider than it was measured.
    EXPECT_EQ(inkIn({t.Box.Right + 100, t.Box.Top, t.Box.Right + 1500, t.Box.Bottom}), 0);
}

TEST_F(TextWindowTest, TheEditorGrowsWithItsTextAndTakesAStyleChosenWhileTyping) {
    group(ToolGroupId::Text);
    subTool(0);
    clickAt(at(0.2, 0.3));
    type(QStringLiteral("ab"));
    const int narrow = editor()->width();
    type(QStringLiteral("cdefgh"));
    EXPECT_GT(editor()->width(), narrow) << "the editor widens as the text grows";
    // Qt returns -1 here for a font sized in points, so the comparison after the new size is
    // chosen works only while the editor's font is sized in pixels.
    const int small = editor()->font().pixelSize();
    choose(styleList(1), styleList(1)->findText(QStringLiteral("10")));
    EXPECT_GT(editor()->font().pixelSize(), small) << "the open text takes the new size";
    EXPECT_EQ(editor()->toPlainText(), QStringLiteral("abcdefgh"));
    button(styleTick(1));   // I
    EXPECT_TRUE(editor()->font().italic());
    enter();
    ASSERT_EQ(count(), 1);
    EXPECT_EQ(rec(1).Text, QStringLiteral("abcdefgh"));
    EXPECT_EQ(rec(1).Points[8].X, 1000);
    EXPECT_EQ(rec(1).LineStyle, 2);
    // Choosing another sub-tool while the text stands selected ends that, frame and all.
    ASSERT_EQ(ed().DragPhase, 2);
    subTool(5);
    EXPECT_EQ(ed().DragPhase, 0);
    EXPECT_TRUE(onlyThePageShown());
    EXPECT_EQ(saved()[0].Points[8].X, 1000);
}

TEST_F(TextWindowTest, AnotherSubToolOrToolDropsATextBeingTyped) {
    group(ToolGroupId::Text);
    subTool(0);
    clickAt(at(0.2, 0.3));
    type(QStringLiteral("半截"));
    subTool(3);
    EXPECT_FALSE(editor()->isVisible());
    EXPECT_EQ(count(), 0);
    subTool(0);
    clickAt(at(0.2, 0.3));
    type(QStringLiteral("又半截"));
    // The focus leaves the editor before Escape goes to the canvas. The count is still 0
    // afterwards, so neither losing the focus nor the key commits the half-typed text.
    pic_->setFocus();
    key(Qt::Key_Escape);   // the select tool
    EXPECT_FALSE(editor()->isVisible());
    EXPECT_EQ(count(), 0);
    EXPECT_TRUE(onlyThePageShown());
    EXPECT_TRUE(saved().empty());
}

TEST_F(TextWindowTest, VerticalTextsTakeOneCharacterALineAndMultiLineTextsEndWithADoubleClick) {
    group(ToolGroupId::Text);
    subTool(1);
    clickAt(at(0.2, 0.2));
    type(QStringLiteral("12"));
    // In the vertical sub-tool a line break follows each typed character, so two characters become
    // four in the box. The commit drops the last break and stores the others as CR LF, which gives
    // "1\r\n2".
    EXPECT_EQ(editor()->toPlainText(), QStringLiteral("1\n2\n"));
    clickAt(at(0.8, 0.8));   // the click event commits
    ASSERT_EQ(count(), 1);
    EXPECT_EQ(rec(1).Text, QStringLiteral("1\r\n2"));
    // For a text record LineWidth holds the number of lines, not a pen width: 1 for the one-line
    // text of the first test, 2 here.
    EXPECT_EQ(rec(1).LineWidth, 2);
    clickAt(at(0.8, 0.8));   // fixes it

    subTool(2);
    clickAt(at(0.5, 0.2));
    type(QStringLiteral("甲"));
    enter();
    EXPECT_TRUE(editor()->isVisible()) << "Enter starts a new line in sub-tool 2";
    type(QStringLiteral("乙"));
    QTest::mouseDClick(editor()->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
    QApplication::processEvents();
    EXPECT_FALSE(editor()->isVisible());
    ASSERT_EQ(count(), 2);
    EXPECT_EQ(rec(2).Text, QStringLiteral("甲\r\n乙"));
    EXPECT_EQ(rec(2).LineWidth, 2);
    clickAt(at(0.8, 0.8));
    shoot("text-03-vertical-multiline.png");

    const std::vector<ElementRecord> file = saved();
    ASSERT_EQ(file.size(), 2u);
    EXPECT_EQ(file[0].Text, QStringLiteral("1\r\n2"));
    EXPECT_EQ(file[1].Text, QStringLiteral("甲\r\n乙"));
    // Two lines: twice the 5 mm cell and the margin.
    EXPECT_NEAR(file[1].Points[5].Y, -(2 * 500 + 100), 2 * zarn_->View.UnitsPerPixelY);
}

TEST_F(TextWindowTest, ASelectedTextDraggedBeforeTheNextClickIsFixedWhereItWasDropped) {
    group(ToolGroupId::Text);
    subTool(0);
    const WorldPoint p = at(0.2, 0.3);
    clickAt(p);
    type(QStringLiteral("拖动"));
    enter();
    ASSERT_EQ(ed().DragPhase, 2);
    // A copy, because the drag changes the record on the page and the shift is measured against
    // the old anchor.
    const ElementRecord before = rec(1);
    // The drag is 200 pixels right and 100 down, about 223.6 long, so fineDrag makes 75 moves of
    // about 3 pixels. The start point worked out below repeats fineDrag's step formula and has to
    // change together with it.
    const QPoint from = px(onText(before, 0.5)), to = from + QPoint(200, 100);
    fineDrag(from, to);
    ASSERT_EQ(count(), 1);
    const ElementRecord& after = rec(1);
    EXPECT_EQ(ed().DragPhase, 0);
    // The first move of the drag is where the ghost starts.
    const WorldPoint start = world(from + (to - from) / std::max(8, int(std::ceil(std::hypot(200, 100) / 3))));
    const WorldPoint end = world(to);
    // The first move rounds to 3 pixels right and 1 down, so the text should shift by 197 by 99
    // pixels rather than the full 200 by 100. Two pixels are allowed for rounding between pixels
    // and world units.
    EXPECT_NEAR(after.Points[1].X - before.Points[1].X, end.X - start.X, 2 * zarn_->View.UnitsPerPixelX);
    EXPECT_NEAR(after.Points[1].Y - before.Points[1].Y, end.Y - start.Y, 2 * zarn_->View.UnitsPerPixelY);
    EXPECT_EQ(after.Text, QStringLiteral("拖动"));
    EXPECT_EQ(after.Box, ComputeElementBox(after, zarn_->Doc.SheetExtent));
    EXPECT_TRUE(onlyThePageShown()) << "no ghost of the drag is left";
    EXPECT_EQ(saved()[0].Points[1], after.Points[1]);
}

TEST_F(TextWindowTest, TheEditSubToolChangesATextInPlaceAndCtrlClickGreysACentredModelLabel) {
    const WorldPoint a = at(0.2, 0.2), b = at(0.2, 0.5);
    ElementRecord pole = head(1, 1, QStringLiteral("10kV直线杆Z-12,普通土,,GT007,1G,0"));
    pole.Points[3] = b;
    ElementRecord label = textRecord(QStringLiteral("Z-12"), b, ElementRole::CentredMainModel);
    // Ties the label to the head made above as group 1; it is the head's single member, so the
    // head's box is simply the label's.
    label.GroupNo = 1;
    // Starts red, so that both the greying and the blackening show as a change.
    label.LineColor = 255;
    pole.Box = label.Box;
    // The order fixes the numbers used below: the plain text is rec(1), the head rec(2) and the
    // label rec(3), which are file[0] to file[2] once saved.
    openDrawingWith({textRecord(QStringLiteral("原文字"), a), pole, label});

    group(ToolGroupId::Text);   // its default sub-tool edits
    ASSERT_EQ(ed().SubTool, 5);
    clickAt(onText(rec(1)));
    ASSERT_TRUE(editor()->isVisible());
    EXPECT_EQ(editor()->toPlainText(), QStringLiteral("原文字"));
    EXPECT_EQ(ed().DragPhase, 1);
    shoot("text-04-edit-open.png");
    // With everything selected, the first typed character replaces the old text instead of adding
    // to it.
    editor()->selectAll();
    type(QStringLiteral("新文字ABC"));
    clickAt(at(0.8, 0.8));   // commits: written back and selected
    EXPECT_FALSE(editor()->isVisible());
    EXPECT_EQ(ed().DragPhase, 2);
    clickAt(at(0.8, 0.8));   // fixes it
    ASSERT_EQ(count(), 3);
    EXPECT_EQ(rec(1).Text, QStringLiteral("新文字ABC"));
    EXPECT_GT(rec(1).Points[5].X, label.Points[5].X) << "measured again";
    EXPECT_EQ(rec(1).Box, ComputeElementBox(rec(1), zarn_->Doc.SheetExtent));
    EXPECT_TRUE(onlyThePageShown());

    clickAt(onText(rec(3)), Qt::ControlModifier);
    EXPECT_FALSE(editor()->isVisible()) << "Ctrl+click does not open the editor";
    std::vector<ElementRecord> file = saved();
    ASSERT_EQ(file.size(), 3u);
    // 8421504 is 0x808080, mid grey. The first Ctrl+click turns the red label grey and the second
    // turns the grey one black.
    EXPECT_EQ(file[2].LineColor, 8421504u);
    group(ToolGroupId::Text);
    clickAt(onText(rec(3)), Qt::ControlModifier);
    file = saved();
    EXPECT_EQ(file[2].LineColor, 0u);
    EXPECT_EQ(file[0].Text, QStringLiteral("新文字ABC"));
    // Ctrl+Z takes the change back, a step at a time.
    group(ToolGroupId::Text);
    // One undo goes back from black to grey, not to the red the label was opened with.
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(rec(3).LineColor, 8421504u);
}

TEST_F(TextWindowTest, TheEditToolsTextSubToolEditsInPlaceAndKeepsAnEmptiedText) {
    openDrawingWith({textRecord(QStringLiteral("编辑组文字"), at(0.2, 0.2)), textRecord(QStringLiteral("清空我"), at(0.2, 0.5))});
    group(ToolGroupId::Edit);
    subTool(6);
    EXPECT_TRUE(form_->panel(PanelId::TextSettings)->isVisible());
    clickAt(onText(rec(1)));
    ASSERT_TRUE(editor()->isVisible());
    EXPECT_EQ(editor()->toPlainText(), QStringLiteral("编辑组文字"));
    editor()->selectAll();
    type(QStringLiteral("改过的文字"));
    clickAt(at(0.8, 0.8));   // commits; the text stays selected
    EXPECT_EQ(ed().DragPhase, 2);
    clickAt(at(0.8, 0.8));   // and goes back to the page
    EXPECT_EQ(ed().DragPhase, 0);
    EXPECT_EQ(rec(1).Text, QStringLiteral("改过的文字"));

    clickAt(onText(rec(2)));
    ASSERT_TRUE(editor()->isVisible());
    editor()->selectAll();
    QTest::keyClick(editor(), Qt::Key_Delete);
    clickAt(at(0.8, 0.8));
    clickAt(at(0.8, 0.8));
    ASSERT_EQ(count(), 2) << "an emptied text is kept, as two blanks";
    const std::vector<ElementRecord> file = saved();
    EXPECT_EQ(file[0].Text, QStringLiteral("改过的文字"));
    // This and the next check together allow only white space: trimming leaves nothing, yet the
    // text has at least one character.
    EXPECT_EQ(file[1].Text.trimmed(), QString());
    EXPECT_FALSE(file[1].Text.isEmpty());
}

TEST_F(TextWindowTest, TheRotateSubToolTurnsATextByItsSideGrip) {
    group(ToolGroupId::Text);
    subTool(0);
    clickAt(at(0.3, 0.4));
    type(QStringLiteral("转动90"));
    enter();
    clickAt(at(0.9, 0.9));
    const ElementRecord before = rec(1);
    subTool(4);
    clickAt(onText(before, 0.5));
    ASSERT_EQ(ed().DragPhase, 1) << "the text is picked with its side grips";
    shoot("text-05-rotate-grips.png");
    // Copied before the drag, while the grips still stand where the unturned text has them.
    const WorldPoint centre = ed().Handles[8], right = ed().Handles[5];
    // The right grip dragged to straight above the centre: a quarter turn.
    const QPoint c = px(centre);
    // Pixel rows count downwards, so subtracting puts the target above the centre. At 150 pixels
    // out, one pixel sideways turns the text by about 1/150 radian, or 667 of the record's units,
    // so the tolerance of 1500 below is a little over two pixels.
    const QPoint target(c.x(), c.y() - 150);
    fineDrag(px(right), target);
    ASSERT_EQ(count(), 1);
    const ElementRecord& t = rec(1);
    EXPECT_NEAR(t.Points[6].X, 157080, 1500) << "a quarter turn, as near as a pixel of the canvas allows";
    // The same angle again in tenths of a degree with the sign reversed: a quarter turn, 157080 in
    // Points[6].X, gives -900.
    EXPECT_EQ(t.Points[9].X, roundToLong(-10 * (t.Points[6].X / 100000.0) * 180 / kPi));
    EXPECT_EQ(t.Box, ComputeElementBox(t, zarn_->Doc.SheetExtent));
    EXPECT_EQ(t.Points[0], t.Points[1]);
    shoot("text-06-rotated.png");
    EXPECT_TRUE(onlyThePageShown());
    const std::vector<ElementRecord> file = saved();
    // Compares the whole point list, so the anchor, the measured size and both forms of the angle
    // must come back from the file unchanged.
    EXPECT_EQ(file[0].Points, t.Points);
}

}  // namespace
