// Every message, question, input box and file or colour choice goes through Prompts,
// so that tests can answer them in order and see what a user would have read.
#pragma once

#include <QColor>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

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
    // Work that can take more than a second says how far it has come: done of total steps
    // under the text what (done 0 begins it). Returns false once the user asked to stop it
    // (取消); the work then stops and leaves what it worked on as it was. endProgress
    // closes the box. Prompts without a box never stop the work.
    virtual bool showProgress(const QString& what, int done, int total) {
        (void)what, (void)done, (void)total;
        return true;
    }
    virtual void endProgress() {}
};

// One piece of long work's progress, closed however the work ends.
class ProgressScope {
public:
    ProgressScope(Prompts& prompts, QString what, int total) : prompts_(prompts), what_(std::move(what)), total_(total) {
        going_ = prompts_.showProgress(what_, 0, total_);
    }
    ~ProgressScope() { prompts_.endProgress(); }
    ProgressScope(const ProgressScope&) = delete;
    ProgressScope& operator=(const ProgressScope&) = delete;
    // False once the user asked to stop; stays false.
    bool step(int done) {
        if (going_) going_ = prompts_.showProgress(what_, done, total_);
        return going_;
    }
    bool going() const { return going_; }
    int total() const { return total_; }
    // Work that learns its size once it has begun (a drawing's record count is known only
    // when its page table is read) reports against the new total from its next step on.
    void setTotal(int total) { total_ = total; }

private:
    Prompts& prompts_;
    QString what_;
    int total_;
    bool going_ = true;
};
