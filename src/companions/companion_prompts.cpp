/*
 * Stands in for a user who is not there: texts are printed as "title: text" in the local 8-bit
 * encoding, and every question or choice comes back declined, so nothing here waits for input.
 */
#include "companions/companion_prompts.h"

#include <QColor>
#include <cstdio>

void StderrPrompts::showMessage(const QString& text, const QString& title, Icon) {
    std::fprintf(stderr, "%s: %s\n", title.toLocal8Bit().constData(), text.toLocal8Bit().constData());
}

// The question is printed too, so the output shows what was declined.
Answer StderrPrompts::ask(const QString& text, const QString& title, AskButtons buttons, Icon icon) {
    showMessage(text, title, icon);
    return buttons == AskButtons::YesNo ? Answer::No : Answer::Cancel;
}

std::optional<QString> StderrPrompts::inputText(const QString&, const QString&, const QString&) { return std::nullopt; }
std::optional<QString> StderrPrompts::chooseOpenFile(const QString&, const QString&, const QString&) { return std::nullopt; }
std::optional<QString> StderrPrompts::chooseSaveFile(const QString&, const QString&, const QString&) { return std::nullopt; }
std::optional<QColor> StderrPrompts::chooseColor(const QColor&, const QString&) { return std::nullopt; }
