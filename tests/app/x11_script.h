// Steps of the X server's own mouse and keyboard (xdotool) for the window tests that run under
// Xvfb: pointer moves and clicks on widgets, keys and typed text, run as one script while the
// window keeps handling the events it produces.
#pragma once

#include <QApplication>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <gtest/gtest.h>

// Runs shell steps (xdotool commands, pauses) as one script while the window keeps handling
// the X events they make, and the events that follow the last of them.
inline void RunXSteps(const QStringList& steps) {
    QProcess p;
    p.start(QStringLiteral("sh"), {QStringLiteral("-c"), steps.join(QStringLiteral("; "))});
    // A finished process makes waitForFinished false again, so the state decides when to stop.
    while (p.state() != QProcess::NotRunning) {
        p.waitForFinished(20);
        QApplication::processEvents();
    }
    for (int i = 0; i < 20; ++i) QApplication::processEvents();
}

class XScript {
public:
    void moveTo(QPoint global) { steps_ << QStringLiteral("xdotool mousemove %1 %2; sleep 0.1").arg(global.x()).arg(global.y()); }
    void click(QWidget* w) { clickAt(w->mapToGlobal(w->rect().center())); }
    void clickAt(QPoint global) {
        moveTo(global);
        steps_ << QStringLiteral("xdotool click 1; sleep 0.4");
    }
    void doubleClick(QWidget* w) {
        moveTo(w->mapToGlobal(w->rect().center()));
        steps_ << QStringLiteral("xdotool click --repeat 2 --delay 80 1; sleep 0.4");
    }
    void rightClickAt(QPoint global) {
        moveTo(global);
        steps_ << QStringLiteral("xdotool click 3; sleep 0.6");
    }
    void drag(QPoint from, QPoint to) {
        moveTo(from);
        steps_ << QStringLiteral("xdotool mousedown 1; sleep 0.1");
        for (int k = 1; k <= 6; ++k) moveTo(from + (to - from) * k / 6);
        steps_ << QStringLiteral("xdotool mouseup 1; sleep 0.3");
    }
    void key(const QString& combination) { steps_ << QStringLiteral("xdotool key --clearmodifiers %1; sleep 0.2").arg(combination); }
    // ASCII text only: it goes through the shell in single quotes.
    void type(const QString& text) { steps_ << QStringLiteral("xdotool type --delay 60 '%1'; sleep 0.3").arg(text); }
    void pause(double seconds) { steps_ << QStringLiteral("sleep %1").arg(seconds); }
    // Gives the keyboard to a window of any program (one of another process too); the keys
    // that follow go there.
    void focus(const QString& windowId) { steps_ << QStringLiteral("xdotool windowfocus --sync %1; sleep 0.3").arg(windowId); }

    // A click on a control the user can see and use, run at once with the steps before it: a
    // hidden or disabled one fails the test instead of clicking whatever lies under it.
    void press(QWidget* w) {
        ASSERT_TRUE(w->isVisible() && w->isEnabled()) << w->objectName().toStdString();
        click(w);
        run();
    }

    // Runs the steps so far and forgets them.
    void run() {
        RunXSteps(steps_);
        steps_.clear();
    }

    // The output of one xdotool command, for looking at windows.
    static QStringList query(const QStringList& arguments) {
        QProcess p;
        p.start(QStringLiteral("xdotool"), arguments);
        p.waitForFinished(5000);
        return QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    }

private:
    QStringList steps_;
};

// Under Xvfb with ZARN_XDOTOOL set, else the test is skipped (the test command runs it there).
#define REQUIRE_X11_SCRIPT()                                                                      \
    do {                                                                                          \
        if (qgetenv("ZARN_XDOTOOL").isEmpty()) GTEST_SKIP() << "run by the test command under Xvfb"; \
        ASSERT_EQ(QGuiApplication::platformName(), QLatin1String("xcb")) << "these tests need an X server"; \
    } while (false)
