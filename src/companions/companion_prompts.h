// The companions' message boxes and file choices. They must not link Zarn's shell, so they
// carry their own Qt implementation of Prompts, and one for unattended runs that writes
// every message to standard error and chooses nothing.
#pragma once

#include "common/prompts.h"

class QWidget;

class CompanionQtPrompts final : public Prompts {
public:
    explicit CompanionQtPrompts(QWidget* parent = nullptr) : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }

    void showMessage(const QString& text, const QString& title, Icon icon) override;
    Answer ask(const QString& text, const QString& title, AskButtons buttons, Icon icon) override;
    std::optional<QString> inputText(const QString& prompt, const QString& title, const QString& initial) override;
    std::optional<QString> chooseOpenFile(const QString& title, const QString& folder, const QString& filter) override;
    std::optional<QString> chooseSaveFile(const QString& title, const QString& folder, const QString& filter) override;
    std::optional<QColor> chooseColor(const QColor& initial, const QString& title) override;

private:
    QWidget* parent_;
};

// Unattended runs: messages go to standard error; questions get No/Cancel; choices none.
class StderrPrompts final : public Prompts {
public:
    void showMessage(const QString& text, const QString& title, Icon icon) override;
    Answer ask(const QString& text, const QString& title, AskButtons buttons, Icon icon) override;
    std::optional<QString> inputText(const QString& prompt, const QString& title, const QString& initial) override;
    std::optional<QString> chooseOpenFile(const QString& title, const QString& folder, const QString& filter) override;
    std::optional<QString> chooseSaveFile(const QString& title, const QString& folder, const QString& filter) override;
    std::optional<QColor> chooseColor(const QColor& initial, const QString& title) override;
};
