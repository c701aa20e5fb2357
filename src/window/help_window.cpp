/*
 * Builds the manual's window in one pass: a text browser takes the space above a row holding the
 * close button. That button and Esc both end in QWidget::close, which also destroys the window.
 */
#include "window/help_window.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QPushButton>
#include <QShortcut>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

HelpWindow::HelpWindow(const QString& manualPath, QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QStringLiteral("帮助"));
    // Closing deletes the object, so it must be created with new, and a plain pointer kept to it
    // dangles afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    browser_ = new QTextBrowser(this);
    browser_->setObjectName(QStringLiteral("HelpText"));
    browser_->setOpenExternalLinks(false);
    // Set before setSource, which loads the page at once and may already look here for its
    // pictures and styles.
    browser_->setSearchPaths({QFileInfo(manualPath).absolutePath()});
    browser_->setSource(QUrl::fromLocalFile(manualPath));
    layout->addWidget(browser_);
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(6, 4, 6, 6);
    // The stretch takes the spare width, keeping the button at the right.
    buttons->addStretch(1);
    auto* close = new QPushButton(QStringLiteral("关闭"), this);
    close->setObjectName(QStringLiteral("HelpClose"));
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    // Esc closes the manual wherever its focus is, as it closes the program's other windows.
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    esc->setContext(Qt::WindowShortcut);
    connect(esc, &QShortcut::activated, this, &QWidget::close);
    resize(760, 560);
}
