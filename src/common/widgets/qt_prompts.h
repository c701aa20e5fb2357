// The Prompts of the running programs: real message, input, file and colour boxes.
#pragma once

#include "common/prompts.h"

class QWidget;

class QtPrompts final : public Prompts {
public:
    explicit QtPrompts(QWidget* parent = nullptr) : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }

    void showMessage(const QString& text, const QString& title, Icon icon = Icon::None) override;
    Answer ask(const QString& text, const QString& title, AskButtons buttons = AskButtons::YesNo,
               Icon icon = Icon::Question) override;
    Answer askWithDetail(const QString& text, const QString& detail, const QString& title,
                         AskButtons buttons = AskButtons::YesNo, Icon icon = Icon::Question) override;
    std::optional<QString> inputText(const QString& prompt, const QString& title, const QString& initial = {}) override;
    std::optional<QString> chooseOpenFile(const QString& title, const QString& folder, const QString& filter) override;
    std::optional<QString> chooseSaveFile(const QString& title, const QString& folder, const QString& filter) override;
    std::optional<QColor> chooseColor(const QColor& initial, const QString& title) override;

private:
    QWidget* parent_;
};
