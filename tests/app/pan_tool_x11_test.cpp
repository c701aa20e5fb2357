// Invariant: with the X server's own mouse (xdotool under Xvfb), the pan tool "图纸移动" ends
// when a tool group is chosen: after a pan drag every group chosen on the palette shows its
// sub-tool buttons and runs its own sub-tool, and the lines group then draws a line that the
// saved drawing holds.
#include "editing/editing_state.h"
#include "library_window_fixture.h"
#include "x11_script.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QScreen>

namespace {

class PanToolUnderX11 : public LibraryWindowFixture {
protected:
    void fullWindow() {
        form_->move(0, 0);
        form_->resize(1360, 730);
        form_->activateWindow();
        QApplication::processEvents();
    }
    void panDrag() {
        x_.press(form_->hand);
        ASSERT_TRUE(ed().HandOption);
        x_.drag(pic_->mapToGlobal(QPoint(500, 300)), pic_->mapToGlobal(QPoint(560, 340)));
        x_.run();
    }

    XScript x_;
};

TEST_F(PanToolUnderX11, ChoosingAGroupAfterAPanDragShowsItsSubToolButtons) {
    REQUIRE_X11_SCRIPT();
    fullWindow();
    for (const int group : {ToolGroupId::Lines, ToolGroupId::Circles, ToolGroupId::Text, ToolGroupId::QuickDraw,
                            ToolGroupId::Lines}) {
        SCOPED_TRACE(group);
        ASSERT_NO_FATAL_FAILURE(panDrag());
        x_.press(form_->srb1[std::size_t(group)]);
        EXPECT_FALSE(ed().HandOption) << "choosing a group ends the pan tool";
        EXPECT_FALSE(form_->hand->isChecked());
        EXPECT_NE(ed().SubTool, 8) << "the group runs its own sub-tool, not the pan's";
        EXPECT_TRUE(form_->SRB3[0]->isVisible()) << "the sub-tool buttons show";
        EXPECT_FALSE(form_->Label5[2]->text().isEmpty()) << "with the group's hint";
    }
    shoot("pan-x11-01-lines-after-pan.png");

    // The lines group draws again: a drag is a line, and the saved drawing holds it.
    ASSERT_EQ(ed().ToolGroup, ToolGroupId::Lines);
    const int before = doc().PageCounts[0];
    x_.drag(pic_->mapToGlobal(QPoint(300, 300)), pic_->mapToGlobal(QPoint(600, 300)));
    x_.run();
    ASSERT_EQ(doc().PageCounts[0], before + 1) << prompts_.texts().join(u'|').toStdString();
    x_.press(form_->SCM1[2]);   // 保存
    const ElementList saved = readDrawing(zarn_->Files.FileToOpen);
    ASSERT_EQ(saved.Count, before + 1);
    EXPECT_EQ(saved[saved.Count].Kind, ElementKind::Line);
}

}  // namespace
