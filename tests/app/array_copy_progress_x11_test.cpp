// Invariant: an array copy long enough to show the real progress box is stopped by a click of
// the X server's mouse on that box's 取消: the copies already made are taken back, the box
// goes away, the window takes the next command, and the drawing saved afterwards is byte for
// byte the one saved before.
#include "editing/editing_state.h"
#include "first_hour_window_fixture.h"
#include "x11_script.h"

#include "support/shape_records.h"

#include <QByteArray>
#include <QFile>
#include <QLineEdit>
#include <QProgressDialog>
#include <QProcess>
#include <QPushButton>
#include <QTimer>

#include <utility>
#include <vector>

using shapes::line;

TEST_F(FirstHourX11, AnArrayCopyStoppedFromItsProgressBoxLeavesTheSavedDrawingUnderX11) {
    // A thousand short lines, each its own group, ten laid on each other in ten rows of ten.
    // A copy of a hundred of them ran to its end within the second after which the box is
    // due on a fast machine; ten times the work is well past it on any.
    constexpr int kLines = 1000;
    std::vector<ElementRecord> lines;
    for (int layer = 0; layer < kLines / 100; ++layer)
        for (int r = 0; r < 10; ++r)
            for (int c = 0; c < 10; ++c)
                lines.push_back(line({3000 + c * 600, 115000 - r * 400}, {3400 + c * 600, 115000 - r * 400}, 20));
    ASSERT_NO_FATAL_FAILURE(startOn(lines));
    run(Script().click(on(form_->SCM1[2])));
    const QByteArray before = FileBytes(drawing());
    ASSERT_FALSE(before.isEmpty());
    ASSERT_EQ(count(), kLines);

    // All thousand selected with a window, then an array copy of 100 rows by 100 columns (the
    // most the panel takes): ten million records to add.
    run(Script().click(on(form_->srb1[ToolGroupId::Select])).drag(at({2500, 115500}), at({9500, 111000})));
    ASSERT_EQ(ed().Selection.Count, kLines);
    run(Script().click(on(form_->SRB3[4])));
    Script fill;
    for (auto [box, text] : {std::pair{2, "100"}, std::pair{3, "100"}, std::pair{4, "10"}, std::pair{5, "10"}})
        fill.click(on(form_->Text3[std::size_t(box)])).key(QStringLiteral("ctrl+a")).type(QString::fromLatin1(text));
    fill.click(on(form_->SCM5[0]));
    run(fill);

    // Once the box is up, the X mouse goes to its 取消 and clicks it, while the copy runs on.
    QString shownText;
    bool clicked = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
        if (clicked || !box || !box->isVisible()) return;
        QPushButton* cancel = box->findChild<QPushButton*>();
        if (!cancel || !cancel->isVisible()) return;
        clicked = true;
        shownText = box->labelText();
        EXPECT_EQ(cancel->text(), QStringLiteral("取消"));
        const QPoint g = cancel->mapToGlobal(cancel->rect().center());
        const QString steps = QStringLiteral("xdotool mousemove %1 %2; sleep 0.1; %3; xdotool click 1")
                                  .arg(g.x())
                                  .arg(g.y())
                                  .arg(Script::screenshotStep("x11-60-array-progress-root.png"));
        QProcess::startDetached(QStringLiteral("sh"), {QStringLiteral("-c"), steps});
    });
    watch.start(20);
    // The fixture's script closes a box still open when its steps have ended, as Esc would;
    // this one leaves the progress box to the click above.
    XScript place;
    place.clickAt(at({15000, 110000}));
    place.run();
    watch.stop();

    EXPECT_TRUE(clicked) << "the progress box was shown";
    EXPECT_EQ(shownText, QStringLiteral("正在阵列复制，请稍等..."));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the box is closed";
    EXPECT_EQ(count(), kLines) << "the copies made are taken back";
    EXPECT_TRUE(dialogs_.texts.isEmpty()) << dialogs_.texts.join(u'|').toStdString();
    shoot("x11-60-array-stopped.png");

    run(Script().click(on(form_->SCM1[2])));
    EXPECT_EQ(FileBytes(drawing()), before) << "the saved drawing is as it was";
}
