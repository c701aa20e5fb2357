// Invariant: every command a new user reaches in the first hour says what it did: 查 reports
// what the page check removed, 转换文字为可自动排序 what it converted or why nothing, 计数 leaves
// the quantities group on a sub-tool it offers; 替换 works on the shipped substitution list;
// a drawing opened from the recent list is the one the next start reopens, saved or not; and
// a key typed with Ctrl is judged by the chord it went down in, whichever key comes up first.
#include "app/key_codes.h"
#include "editing/editing_state.h"
#include "first_hour_window_fixture.h"
#include "support/shape_records.h"

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QTest>

namespace {

using shapes::line;

ElementRecord text(const QString& s, WorldPoint anchor) {
    ElementRecord r;
    r.Kind = ElementKind::Text;
    r.Text = s;
    r.AuxValue = QStringLiteral("宋体");
    r.FillStyle = 1;
    r.LineWidth = 1;
    r.setPointCount(9);
    const int w = 300 * int(s.size()), h = 400;
    r.Points[0] = r.Points[1] = anchor;
    r.Points[2] = {anchor.X + w, anchor.Y};
    r.Points[3] = {anchor.X + w, anchor.Y - h};
    r.Points[4] = {anchor.X, anchor.Y - h};
    r.Points[5] = {w, -h};
    r.Points[6] = {0, 1};
    r.Points[8].X = h;
    return r;
}

class FirstHourWindow : public LastDrawingWindow {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(seededProgramFolder()); }
    void start(std::vector<ElementRecord> records) {
        ASSERT_NO_FATAL_FAILURE(startOn(std::move(records), prompts_));
        prompts_.shown.clear();
    }
    int count() const { return zarn_->Doc.PageCounts[0]; }
    void press(QAbstractButton* b) {
        ASSERT_TRUE(b && b->isVisible() && b->isEnabled());
        QTest::mouseClick(b, Qt::LeftButton);
        QApplication::processEvents();
    }
};

TEST_F(FirstHourWindow, TheCheckButtonSaysWhatItRemoved) {
    const ElementRecord a = line({3000, 115000}, {9000, 115000}, 20);
    start({a, a, line({3000, 113000}, {9000, 113000}, 20)});
    press(form_->SCM3[3]);
    EXPECT_EQ(count(), 2);
    EXPECT_EQ(form_->Label22->text(), QStringLiteral("检查完毕:删除了1个重复或损坏的元素"));
    press(form_->SCM3[3]);
    EXPECT_EQ(count(), 2);
    EXPECT_EQ(form_->Label22->text(), QStringLiteral("检查完毕:本页没有重复或损坏的元素"));
}

TEST_F(FirstHourWindow, MakingATextAutoSortableSaysWhatItDidOrWhyNot) {
    start({text(QStringLiteral("12"), {3000, 115000})});
    form_->zhwzpx->trigger();
    EXPECT_EQ(form_->Label22->text(), QStringLiteral("请先用选择工具选中一个数字文字或整个模板,再转换"));
    press(form_->SRB3[1]);   // 全选
    ASSERT_EQ(ed().Selection.Count, 1);
    form_->zhwzpx->trigger();
    EXPECT_EQ(form_->Label22->text(), QStringLiteral("已将文字“12”转换为可自动排序"));
    EXPECT_EQ(rec(1).FillStyle, 0);
    form_->zhwzpx->trigger();
    EXPECT_EQ(form_->Label22->text(), QStringLiteral("选中的元素中没有可转换的数字文字(已转换的不再转换)"));
    EXPECT_TRUE(prompts_.shown.empty()) << "the message line says it; no box interrupts";
}

TEST_F(FirstHourWindow, CountingTemplatesLeavesTheGroupOnASubToolItOffers) {
    start({line({3000, 115000}, {9000, 115000}, 20)});
    press(form_->srb1[ToolGroupId::Quantities]);
    press(form_->SRB3[3]);
    ASSERT_EQ(prompts_.texts(), QStringList{QStringLiteral("本页模板总数:0")});
    EXPECT_EQ(ed().SubTool, 5);
    EXPECT_TRUE(form_->SRB3[5]->isChecked());
    EXPECT_TRUE(form_->SRB3[0]->isEnabled()) << "the project overview is offered, not armed by the count";
}

// A version whose quantities group lacks the project overview and 模板材料 (the buttons
// are offered disabled): neither choosing the group nor the count's step back to the start
// sub-tool may land on one of them.
TEST_F(FirstHourWindow, CountingTemplatesNeverLandsOnASubToolTheGroupLacks) {
    start({line({3000, 115000}, {9000, 115000}, 20)});
    auto& lacking = editing_->context().groups[ToolGroupId::Quantities].missing;
    lacking[0] = lacking[5] = true;
    const auto onOfferedButton = [this] {
        const int s = ed().SubTool;
        EXPECT_NE(s, 0);
        EXPECT_NE(s, 5);
        ASSERT_TRUE(s >= 0 && s < int(form_->SRB3.size()));
        EXPECT_TRUE(form_->SRB3[std::size_t(s)]->isEnabled()) << "sub-tool " << s;
        EXPECT_TRUE(form_->SRB3[std::size_t(s)]->isChecked()) << "sub-tool " << s;
    };
    press(form_->srb1[ToolGroupId::Quantities]);
    EXPECT_FALSE(form_->SRB3[5]->isEnabled());
    onOfferedButton();
    press(form_->SRB3[3]);
    ASSERT_EQ(prompts_.texts(), QStringList{QStringLiteral("本页模板总数:0")});
    onOfferedButton();
}

TEST_F(FirstHourWindow, TheShippedSubstitutionListGivesTextsTheirUsualSpelling) {
    start({text(QStringLiteral("10KV"), {3000, 115000}), text(QStringLiteral("LGJ-50"), {3000, 113000}),
           text(QStringLiteral("施工说明"), {3000, 111000})});
    press(form_->srb1[ToolGroupId::Text]);
    press(form_->SRB3[7]);
    EXPECT_TRUE(prompts_.shown.empty()) << "the list is shipped: no message about a missing file";
    EXPECT_EQ(rec(1).Text, QStringLiteral("10kV"));
    EXPECT_EQ(rec(2).Text, QStringLiteral("LGJ-50/8"));
    EXPECT_EQ(rec(3).Text, QStringLiteral("施工说明"));
}

TEST_F(FirstHourWindow, ADrawingOpenedFromTheRecentListIsTheOneTheNextStartReopens) {
    start({line({3000, 115000}, {9000, 115000}, 20)});
    const QString other = root_.filePath(QStringLiteral("另一张.tz"));
    ASSERT_TRUE(QFile::copy(drawing(), other));
    // The program ends without a save (as when it is killed), and starts again.
    const auto restart = [this] {
        form_.reset();
        editing_ = nullptr;
        startWindow();
    };
    prompts_.answers = {Answer::No};   // 是否保存对当前工程的修改？
    prompts_.files = {other};
    press(form_->SCM1[1]);              // 开
    ASSERT_EQ(zarn_->Files.FileToOpen, other);
    restart();
    ASSERT_EQ(zarn_->Files.FileToOpen, other) << "the drawing opened last";

    prompts_.answers = {Answer::No};
    form_->f1[11]->trigger();           // "&2": the first drawing, from the recent list
    ASSERT_EQ(zarn_->Files.FileToOpen, drawing());
    restart();
    EXPECT_EQ(zarn_->Files.FileToOpen, drawing()) << "the drawing opened last, from the recent list";
    EXPECT_EQ(zarn_->Files.Recent.RecentFile2, other);
}

TEST(KeyChords, AKeysReleaseKeepsTheModifiersItWentDownWith) {
    KeyChords chords;
    const auto ev = [](QEvent::Type t, int key, Qt::KeyboardModifiers m) { return QKeyEvent(t, key, m); };
    // xdotool's "key ctrl+c": Ctrl down, C down, Ctrl up, C up.
    chords.pressed(ev(QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier));
    chords.pressed(ev(QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier));
    chords.released(ev(QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier));
    EXPECT_EQ(chords.released(ev(QEvent::KeyRelease, Qt::Key_C, Qt::NoModifier)), ShiftCode::Ctrl);
    // A plain letter typed after the chord is plain again.
    chords.pressed(ev(QEvent::KeyPress, Qt::Key_C, Qt::NoModifier));
    EXPECT_EQ(chords.released(ev(QEvent::KeyRelease, Qt::Key_C, Qt::NoModifier)), 0);
    // A release whose press went to another widget counts with its own modifiers.
    EXPECT_EQ(chords.released(ev(QEvent::KeyRelease, Qt::Key_A, Qt::ShiftModifier)), ShiftCode::Shift);
}

}  // namespace
