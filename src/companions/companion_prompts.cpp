#include "companions/companion_prompts.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <cstdio>

namespace {

QMessageBox::Icon boxIcon(Icon icon) {
    switch (icon) {
    case Icon::Information: return QMessageBox::Information;
    case Icon::Warning: return QMessageBox::Warning;
    case Icon::Critical: return QMessageBox::Critical;
    case Icon::Question: return QMessageBox::Question;
    case Icon::None: break;
    }
    return QMessageBox::NoIcon;
}

}  // namespace

void CompanionQtPrompts::showMessage(const QString& text, const QString& title, Icon icon) {
    QMessageBox box(boxIcon(icon), title, text, QMessageBox::Ok, parent_);
    box.exec();
}

Answer CompanionQtPrompts::ask(const QString& text, const QString& title, AskButtons buttons, Icon icon) {
    QMessageBox::StandardButtons set = QMessageBox::Yes | QMessageBox::No;
    if (buttons == AskButtons::YesNoCancel) set |= QMessageBox::Cancel;
    if (buttons == AskButtons::OkCancel) set = QMessageBox::Ok | QMessageBox::Cancel;
    QMessageBox box(boxIcon(icon), title, text, set, parent_);
    switch (box.exec()) {
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    case QMessageBox::Ok: return Answer::Ok;
    default: return Answer::Cancel;
    }
}

std::optional<QString> CompanionQtPrompts::inputText(const QString& prompt, const QString& title,
                                                     const QString& initial) {
    bool ok = false;
    const QString text = QInputDialog::getText(parent_, title, prompt, QLineEdit::Normal, initial, &ok);
    if (!ok) return std::nullopt;
    return text;
}

std::optional<QString> CompanionQtPrompts::chooseOpenFile(const QString& title, const QString& folder,
                                                          const QString& filter) {
    const QString path = QFileDialog::getOpenFileName(parent_, title, folder, filter);
    if (path.isEmpty()) return std::nullopt;
    return path;
}

std::optional<QString> CompanionQtPrompts::chooseSaveFile(const QString& title, const QString& folder,
                                                          const QString& filter) {
    const QString path = QFileDialog::getSaveFileName(parent_, title, folder, filter);
    if (path.isEmpty()) return std::nullopt;
    return path;
}

std::optional<QColor> CompanionQtPrompts::chooseColor(const QColor& initial, const QString& title) {
    const QColor c = QColorDialog::getColor(initial, parent_, title);
    if (!c.isValid()) return std::nullopt;
    return c;
}

void StderrPrompts::showMessage(const QString& text, const QString& title, Icon) {
    std::fprintf(stderr, "%s: %s\n", title.toLocal8Bit().constData(), text.toLocal8Bit().constData());
}

Answer StderrPrompts::ask(const QString& text, const QString& title, AskButtons buttons, Icon icon) {
    showMessage(text, title, icon);
    return buttons == AskButtons::YesNo ? Answer::No : Answer::Cancel;
}

std::optional<QString> StderrPrompts::inputText(const QString&, const QString&, const QString&) { return std::nullopt; }
std::optional<QString> StderrPrompts::chooseOpenFile(const QString&, const QString&, const QString&) { return std::nullopt; }
std::optional<QString> StderrPrompts::chooseSaveFile(const QString&, const QString&, const QString&) { return std::nullopt; }
std::optional<QColor> StderrPrompts::chooseColor(const QColor&, const QString&) { return std::nullopt; }
