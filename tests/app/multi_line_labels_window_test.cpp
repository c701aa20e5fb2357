// Invariant: on the real main window, the label buttons of the multi-line panel ("标注",
// "注释", Enter as the default button) cut a gap as wide as the label into the last segment
// of every line, straight across the bundle, set one label of the style chosen in Combo7
// into the gaps with the line model of Combo9, its material list (the conductor count and
// mark of a steel-cored line) and the length, give all of it one GroupNo = the index of its
// first record, and let the run go on after the gap; node marks follow "节点加"; choosing a style shows it on Pic2,
// and a style whose file is gone says "文件丢失" with the path and changes nothing.
#include "multi_line_window_fixture.h"

namespace {

class MultiLineLabelsWindowTest : public MultiLineWindowFixture {
protected:
    // The texts of the label records in saved[first..first+2]: head, model, length.
    void expectLabel(const std::vector<ElementRecord>& saved, std::size_t at, const QString& model, const QString& length) {
        ASSERT_LT(at + 2, saved.size());
        EXPECT_EQ(saved[at].Kind, ElementKind::TemplateHead);
        EXPECT_EQ(saved[at + 1].Kind, ElementKind::Text);
        EXPECT_EQ(saved[at + 1].Text, model);
        EXPECT_EQ(saved[at + 2].Text, length);
    }
    QImage preview() { return panel().Pic2->pixmap().toImage(); }
    ElementList readShippedStyle(const QString& name) {
        QFile f(QDir(appDir_).filePath(QStringLiteral("元素/8.标注/") + name));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        ItemReader in(f.readAll());
        ElementList l;
        RecordFileState state;
        GbkCodec codec;
        EXPECT_EQ(ReadElementRecords(in, l, 4, state, codec), 0);
        l.Count = 4;
        return l;
    }
    void writeStyle(const QString& name, ElementList& l) {
        QByteArray bytes;
        RecordFileState state;
        GbkCodec codec;
        WriteElementRecords(bytes, l, l.Count, state, codec);
        QFile f(QDir(appDir_).filePath(QStringLiteral("元素/8.标注/") + name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
};

const QPoint kLabelA{250, 450}, kLabelB{700, 450}, kLabelC{700, 250};
constexpr int kGap = 11 * 150 + 100;   // the model's eleven characters at the label's width, and 100

TEST_F(MultiLineLabelsWindowTest, LabelCutsAGapIntoEveryLineAndTheRunGoesOn) {
    chooseMultiLine();
    ASSERT_EQ(panel().Combo7->currentText(), QStringLiteral("常规"));
    ASSERT_EQ(panel().Combo9->currentText(), QStringLiteral("JKLYJ-10/70")) << "the model of the label style";
    EXPECT_FALSE(preview().isNull()) << "the style is shown on Pic2";
    type(form_->Text3[6], QStringLiteral("3"));
    stroke(kLabelA, kLabelB);
    press(panel().Command9);   // "标注"
    EXPECT_FALSE(panel().Command9->isEnabled()) << "until the run moves on";
    ASSERT_EQ(count(), 6) << "three lines up to the gap and one label for the run";
    send(QEvent::MouseMove, {700, 400}, Qt::NoButton, Qt::NoButton);
    stroke(kLabelB, kLabelC);
    EXPECT_TRUE(panel().Command9->isEnabled());
    finishAt(kLabelC);
    expectNoGhost();

    const std::vector<ElementRecord> saved = saveAndRead();
    ASSERT_EQ(saved.size(), 9u);
    const ElementRecord& main = saved[0];
    EXPECT_EQ(main.SubGroupNo, 0);
    EXPECT_EQ(saved[1].SubGroupNo, 2);
    EXPECT_EQ(saved[2].SubGroupNo, 1);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(saved[std::size_t(i)].GroupNo, 1) << "one group from the first record, " << i;
    const WorldPoint a = main.Points[1], gapStart = main.Points[2];
    const ElementRecord& after = saved[6];   // the run after the gap, committed by the finish
    EXPECT_TRUE(after.Text.isEmpty()) << "a line carries no text";
    const WorldPoint gapEnd = after.Points[1], b = after.Points[2];
    EXPECT_EQ(gapStart.Y, a.Y);
    EXPECT_EQ(gapEnd.X - gapStart.X, kGap) << "the gap is the label's width";
    EXPECT_EQ(gapStart.X - a.X, std::lrint((b.X - a.X - kGap) / 2.0)) << "in the middle of the segment";
    EXPECT_EQ(saved[1].Points[2], (WorldPoint{gapStart.X, a.Y + 800})) << "line 2's gap starts beside the main line's";
    EXPECT_EQ(saved[2].Points[2], (WorldPoint{gapStart.X, a.Y + 400})) << "and line 1's";
    expectLabel(saved, 3, QStringLiteral("JKLYJ-10/70"), QStringLiteral("50"));
    EXPECT_EQ(saved[3].Text, QStringLiteral("JKLYJ-10/70,,,DX010,3*L,0")) << "the line model's material list";
    EXPECT_EQ(saved[3].SubGroupNo, 0) << "a three-wire 10 kV label";
    const BoxRect label = saved[3].Box;
    EXPECT_LT(label.Bottom, a.Y + 400) << "the one label stands across the middle of the bundle";
    EXPECT_GT(label.Top, a.Y + 400);
    int heads = 0;
    for (const ElementRecord& r : saved) heads += r.Kind == ElementKind::TemplateHead;
    EXPECT_EQ(heads, 1) << "one material list: the span is taken off once";
    for (int i = 6; i < 9; ++i) EXPECT_EQ(saved[std::size_t(i)].GroupNo, 7) << "the finish's own group";
}

TEST_F(MultiLineLabelsWindowTest, SteelCoredLineWithAFourWireStyleGivesAFourWireListAndMark) {
    chooseMultiLine();
    choose(panel().Combo9, QStringLiteral("LGJ-70/10"));
    stroke(kLabelA, kLabelB);
    press(panel().Command9);
    std::vector<ElementRecord> saved = saveAndRead();
    ASSERT_EQ(saved.size(), 4u) << "the line up to the gap and the label";
    EXPECT_EQ(saved[1].Text, QStringLiteral("LGJ-70/10,,,DX003,3*L,0")) << "a three-wire label";
    for (int i = 1; i < 4; ++i) EXPECT_EQ(saved[std::size_t(i)].SubGroupNo, 0);
    expectLabel(saved, 1, QStringLiteral("LGJ-70/10"), QStringLiteral("50"));

    // A style whose conductor mark is a thin connecting line labels four wires.
    ElementList style = readShippedStyle(QStringLiteral("标注常规.mx"));
    ElementRecord wire;
    wire.Kind = ElementKind::Line;
    wire.Role = ElementRole::ConnectingLine;
    wire.LineWidth = 20;
    wire.Points = {{0, -100}, {0, -100}, {1650, -100}};
    wire.Box = {0, -100, 1650, -100};
    style.append(wire);
    style[1].LineStyle = std::int16_t(style.Count);
    style[2].LineStyle = std::int16_t(style.Count - 1);
    writeStyle(QStringLiteral("标注四线.mx"), style);
    chooseMultiLine();
    choose(panel().Combo7, QStringLiteral("四线"));
    choose(panel().Combo9, QStringLiteral("LGJ-70/10"));
    stroke({250, 650}, {700, 650});
    press(panel().Command9);
    saved = saveAndRead();
    ASSERT_EQ(saved.size(), 9u);
    EXPECT_EQ(saved[5].Text, QStringLiteral("LGJ-70/10,,,DX003,4*L,0"));
    for (int i = 5; i < 9; ++i) EXPECT_EQ(saved[std::size_t(i)].SubGroupNo, 1000);
}

TEST_F(MultiLineLabelsWindowTest, NoteButtonPutsTheLengthIntoTheSpanTextAndEnterPressesTheLabelButton) {
    chooseMultiLine();
    type(form_->Text3[8], QStringLiteral("120"));
    stroke(kLabelA, kLabelB);
    press(panel().Command23);   // "注释"
    EXPECT_TRUE(panel().Command9->isEnabled()) << "注释 leaves the label button as it was";
    ASSERT_EQ(count(), 4);
    send(QEvent::MouseMove, {700, 400}, Qt::NoButton, Qt::NoButton);
    stroke(kLabelB, kLabelC);
    pic_->setFocus();
    key(Qt::Key_Return);   // "标注" is the default button
    ASSERT_EQ(count(), 8);
    const std::vector<ElementRecord> saved = saveAndRead();
    expectLabel(saved, 1, QStringLiteral("JKLYJ-10/70"), QStringLiteral("120"));
    expectLabel(saved, 5, QStringLiteral("JKLYJ-10/70"), QStringLiteral("120"));
    EXPECT_EQ(saved[4].Points[2].X, saved[4].Points[3].X) << "the run, upright after the corner, up to its gap";
    EXPECT_NE(saved[6].Points[9].X, 0) << "the label on the upright segment is turned";
}

TEST_F(MultiLineLabelsWindowTest, NodeMarksAtTheInteriorVerticesAsDotsOrOneDottedLine) {
    chooseMultiLine();
    type(form_->Text3[6], QStringLiteral("2"));
    press(panel().Check6);   // "节点加"
    choose(panel().Combo12, QStringLiteral("圆点"));
    stroke(kLabelA, kLabelB);
    stroke(kLabelB, kLabelC);
    press(panel().Command9);
    std::vector<ElementRecord> saved = saveAndRead();
    ASSERT_GE(saved.size(), 4u);
    const WorldPoint b = saved[0].Points[2];
    EXPECT_EQ(saved[1].Kind, ElementKind::Circle);
    EXPECT_EQ(saved[1].Points[0], b) << "a dot at the main line's corner";
    EXPECT_EQ(saved[2].Kind, ElementKind::Circle);
    EXPECT_EQ(saved[2].Points[0], (WorldPoint{b.X - 400, b.Y + 400})) << "and at the parallel line's";
    EXPECT_EQ(saved[3].Kind, ElementKind::Line) << "then the parallel line";
    for (const ElementRecord& r : saved) EXPECT_EQ(r.GroupNo, 1);

    chooseMultiLine();
    choose(panel().Combo12, QStringLiteral("虚线"));
    stroke({250, 650}, {700, 650});
    stroke({700, 650}, {700, 500});
    press(panel().Command9);
    saved = saveAndRead();
    const std::size_t first = 2 + 2 + 3;   // the first run: two lines, two dots, one label
    ASSERT_GT(saved.size(), first + 1);
    const ElementRecord& across = saved[first + 1];
    EXPECT_EQ(across.Kind, ElementKind::Line);
    EXPECT_EQ(across.LineStyle, LineStyleCode::Dot);
    EXPECT_EQ(across.LineWidth, 20);
    const WorldPoint c = saved[first].Points[2];
    EXPECT_EQ(across.Points[1], (WorldPoint{c.X - 400 - 283, c.Y + 400 + 283})) << "beyond the outer line by one spacing";
    EXPECT_EQ(across.Points[2], (WorldPoint{c.X + 283, c.Y - 283}));
}

TEST_F(MultiLineLabelsWindowTest, ChoosingAStyleShowsItAndAMissingFileChangesNothing) {
    chooseMultiLine();
    const QImage regular = preview();
    choose(panel().Combo7, QStringLiteral("常规小字"));
    const QImage small = preview();
    EXPECT_NE(small, regular) << "Pic2 shows the smaller style";

    // The file goes while its name is listed.
    const QString gone = QDir(appDir_).filePath(QStringLiteral("元素/8.标注/标注常规.mx"));
    ASSERT_TRUE(QFile::remove(gone));
    prompts_.shown.clear();
    choose(panel().Combo7, QStringLiteral("常规"));
    ASSERT_EQ(prompts_.shown.size(), 1u);
    EXPECT_EQ(prompts_.shown[0].text, QStringLiteral("文件丢失") + gone);
    EXPECT_EQ(preview(), small);
    stroke(kLabelA, kLabelB);
    press(panel().Command9);
    const std::vector<ElementRecord> saved = saveAndRead();
    ASSERT_EQ(saved.size(), 4u);
    EXPECT_EQ(saved[2].Points[8].X, 250) << "the label still has the style loaded before";
}

// 标注 after the run is finished has no segment to set a label into: the page stays as it is
// and the message line says why.
TEST_F(MultiLineLabelsWindowTest, LabelAfterAFinishedRunSaysWhyNothingIsPlaced) {
    chooseMultiLine();
    type(form_->Text3[6], QStringLiteral("3"));
    stroke(kLabelA, kLabelB);
    finishAt(kLabelB);
    const int before = count();
    ASSERT_GT(before, 0);
    ASSERT_TRUE(panel().Command9->isEnabled());
    form_->Label22->clear();
    press(panel().Command9);   // "标注"
    EXPECT_EQ(count(), before) << "no label without a segment";
    EXPECT_EQ(form_->Label22->text(), QStringLiteral("多线已画完，没有可标注的线段：先单击画出下一段多线，再按「标注」"));
}

}  // namespace
