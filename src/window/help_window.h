// The program's help: the bundled HTML manual in a window of the program's own, so it opens
// the same on every desktop and follows its links inside the manual.
#pragma once

#include <QWidget>

class QTextBrowser;

class HelpWindow : public QWidget {
    Q_OBJECT
public:
    HelpWindow(const QString& manualPath, QWidget* parent = nullptr);
    QTextBrowser* browser() const { return browser_; }

private:
    QTextBrowser* browser_ = nullptr;
};
