// Invariant: what the user did stays, through the X server's own keyboard and mouse and the
// real boxes: a line drawn, then 览 with the printer dialog cancelled and 确定 on
// "重新设置打印机!", is still on the page, in the status line and in the drawing 存 saves;
// and 量 → 图片 onto a name that is already a file asks first: 否 (and then cancelling the
// name box) leaves the file as it was, 是 replaces it with the picture. Runs only when
// ZARN_XDOTOOL is set and the window system is X11; screenshots go to $ZARN_SCREENSHOT_DIR.
#include "first_hour_window_fixture.h"

#include "editing/editing_state.h"
#include "quantities/page_picture.h"
#include "window/control_ids.h"
#include "window/form1.h"
#include "window/print_panel.h"
#include "support/shape_records.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace {

using shapes::line;

TEST_F(FirstHourX11, ALineDrawnBeforeAPreviewWithTheDialogCancelledIsSavedUnderX11) {
    ASSERT_NO_FATAL_FAILURE(startOn({line({3000, 115000}, {9000, 115000}, 20)}));
    run(Script().click(on(form_->srb1[ToolGroupId::Lines])).drag(at({3000, 111000}), at({9000, 111000})));
    ASSERT_EQ(count(), 2) << "the line is drawn";
    const ElementRecord drawn = rec(2);

    // 览: the printer dialog comes up and Esc cancels it; the message box takes 确定 (Return).
    Script s;
    s.click(on(form_->SCM3[SideButton::PrintPreview])).wait(2);
    s.screenshot("work-kept-01-print-dialog-root.png");
    s.key(QStringLiteral("Escape")).wait(1);
    s.screenshot("work-kept-02-printer-message-root.png");
    s.key(QStringLiteral("Return")).wait(0.5);
    run(s);
    ASSERT_EQ(dialogs_.texts, QStringList{QStringLiteral("重新设置打印机!")}) << "the dialog was cancelled";
    EXPECT_FALSE(form_->printing().previewActive());
    EXPECT_EQ(count(), 2) << "the page still holds the line";
    EXPECT_EQ(rec(2), drawn);
    EXPECT_EQ(doc().PageElements.Count, 2);
    shoot("work-kept-03-after-cancelled-preview.png");

    // 存: the drawing holds both lines, the new one as drawn.
    run(Script().click(on(form_->SCM1[2])));
    EXPECT_EQ(form_->Label22->text(), QStringLiteral("工程保存成功"));
    const std::vector<ElementRecord> saved = savedPage(0);
    ASSERT_EQ(saved.size(), 2u) << "the line drawn before the preview is saved";
    EXPECT_EQ(saved[1].Points, drawn.Points);
}

TEST_F(FirstHourX11, APictureOntoAnExistingFileAsksAndNoLeavesTheFileUnderX11) {
    ASSERT_NO_FATAL_FAILURE(startOn({line({3000, 115000}, {9000, 115000}, 20), line({3000, 113000}, {9000, 113000}, 20)}));
    // The name the export proposes for this drawing is already a file of the user's.
    const QString proposed = ProposedPictureName(appDir_, drawing());
    ASSERT_TRUE(QDir().mkpath(QFileInfo(proposed).path()));
    const QByteArray old("the picture exported last week");
    {
        QFile f(proposed);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(old);
    }
    run(Script().click(on(form_->srb1[ToolGroupId::Quantities])).click(on(form_->SRB3[4])));
    ASSERT_EQ(ed().ToolGroup, ToolGroupId::Quantities);
    ASSERT_EQ(ed().SubTool, 4);
    const QPoint bandFrom = at({2000, 117000}), bandTo = at({10000, 111000});

    // A band around the lines; Return takes the proposed name; Esc on the question is 否, and
    // the name box comes back with that name; Esc there cancels the export.
    Script no;
    no.drag(bandFrom, bandTo).wait(1);
    no.key(QStringLiteral("Return")).wait(1);
    no.screenshot("work-kept-04-picture-exists-question-root.png");
    no.key(QStringLiteral("Escape")).wait(1);
    no.screenshot("work-kept-05-picture-name-again-root.png");
    no.key(QStringLiteral("Escape")).wait(0.5);
    run(no);
    const QStringList asked{kPictureNamePrompt, PictureExistsQuestion(proposed), kPictureNamePrompt};
    EXPECT_EQ(dialogs_.texts, asked);
    EXPECT_EQ(FileBytes(proposed), old) << "否 leaves the file as it was";

    // The same again, 是 this time (Return): the file becomes the picture.
    dialogs_.texts.clear();
    Script yes;
    yes.drag(bandFrom, bandTo).wait(1);
    yes.key(QStringLiteral("Return")).wait(1);
    yes.screenshot("work-kept-06-picture-exists-again-root.png");
    yes.key(QStringLiteral("Return")).wait(1);   // 是, the box's default
    run(yes);
    EXPECT_EQ(dialogs_.texts, (QStringList{kPictureNamePrompt, PictureExistsQuestion(proposed)}));
    const QByteArray now = FileBytes(proposed);
    EXPECT_TRUE(now.startsWith("\xFF\xD8")) << "a JPEG replaced the file";
    EXPECT_EQ(count(), 2) << "the export leaves the page as it was";
    shoot("work-kept-07-after-picture.png");
}

}  // namespace
