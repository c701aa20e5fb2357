// The Prompts of the running programs: real message, input, file and colour boxes.
#pragma once

#include "common/prompts.h"

#include <memory>

class QWidget;

class QtPrompts final : public Prompts {
public:
    explicit QtPrompts(QWidget* parent = nullptr);
    ~QtPrompts() override;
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
    // A modal progress box with 取消, shown once the work has run a second or, at its pace so
    // far, will.
    bool showProgress(const QString& what, int done, int total) override;
    void endProgress() override;

private:
    struct ProgressBox;
    QWidget* parent_;
    std::unique_ptr<ProgressBox> progress_;
};
