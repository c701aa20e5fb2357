// The Prompts of the companions' unattended runs: every message goes to standard error and
// nothing is chosen. Interactive runs use the shared QtPrompts.
#pragma once

#include "common/prompts.h"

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
