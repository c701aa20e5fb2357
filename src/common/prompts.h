// Every message, question, input box and file or colour choice goes through Prompts,
// so that tests can answer them in order and see what a user would have read.
#pragma once

#include <QColor>
#include <QString>
#include <QStringList>
#include <optional>

enum class Answer { Ok, Cancel, Yes, No };

enum class Icon { None, Information, Warning, Critical, Question };

enum class AskButtons { YesNo, YesNoCancel, OkCancel };

class Prompts {
public:
    virtual ~Prompts() = default;
    virtual void showMessage(const QString& text, const QString& title, Icon icon = Icon::None) = 0;
    virtual Answer ask(const QString& text, const QString& title, AskButtons buttons = AskButtons::YesNo,
                       Icon icon = Icon::Question) = 0;
    // A question whose answers want saying: text is the question, detail what each answer
    // does, shown under it. Prompts without a place for it show it as the question's end.
    virtual Answer askWithDetail(const QString& text, const QString& detail, const QString& title,
                                 AskButtons buttons = AskButtons::YesNo, Icon icon = Icon::Question) {
        return ask(text + QLatin1Char('\n') + detail, title, buttons, icon);
    }
    virtual std::optional<QString> inputText(const QString& prompt, const QString& title,
                                             const QString& initial = {}) = 0;
    // filter in the Qt form, e.g. "图纸文件 (*.tz)"; empty result means cancelled.
    virtual std::optional<QString> chooseOpenFile(const QString& title, const QString& folder,
                                                  const QString& filter) = 0;
    virtual std::optional<QString> chooseSaveFile(const QString& title, const QString& folder,
                                                  const QString& filter) = 0;
    virtual std::optional<QColor> chooseColor(const QColor& initial, const QString& title) = 0;
};
