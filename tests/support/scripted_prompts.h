// A Prompts double: answers come from queues in order, and every text shown is logged.
// A prompt that the test did not expect throws, so that a stray question fails the test;
// a lenient one instead answers as a user who cancels every box.
#pragma once

#include "common/prompts.h"

#include <deque>
#include <stdexcept>
#include <vector>

struct ShownPrompt {
    QString text, title;
    QString detail = {};   // what askWithDetail shows under the question
};

struct ScriptedPrompts final : Prompts {
    std::deque<Answer> answers;
    std::deque<std::optional<QString>> inputs;
    std::deque<std::optional<QString>> files;
    std::deque<std::optional<QColor>> colors;
    std::vector<ShownPrompt> shown;
    bool lenient = false;
    // The progress a long work reported (what, done, total), and the report at which the
    // user presses 取消: the first report whose done reaches stopProgressAt (-1: never).
    struct ProgressReport {
        QString what;
        int done = 0, total = 0;
    };
    std::vector<ProgressReport> progress;
    int stopProgressAt = -1;
    int progressEnded = 0;

    void showMessage(const QString& t, const QString& title, Icon) override { shown.push_back({t, title}); }
    Answer ask(const QString& t, const QString& title, AskButtons, Icon) override {
        shown.push_back({t, title});
        if (lenient && answers.empty()) return Answer::Cancel;
        return take(answers, t);
    }
    Answer askWithDetail(const QString& t, const QString& detail, const QString& title, AskButtons, Icon) override {
        shown.push_back({t, title, detail});
        if (lenient && answers.empty()) return Answer::Cancel;
        return take(answers, t);
    }
    std::optional<QString> inputText(const QString& p, const QString& title, const QString&) override {
        shown.push_back({p, title});
        if (lenient && inputs.empty()) return std::nullopt;
        return take(inputs, p);
    }
    std::optional<QString> chooseOpenFile(const QString& title, const QString&, const QString&) override {
        shown.push_back({{}, title});
        if (lenient && files.empty()) return std::nullopt;
        return take(files, title);
    }
    std::optional<QString> chooseSaveFile(const QString& title, const QString&, const QString&) override {
        shown.push_back({{}, title});
        if (lenient && files.empty()) return std::nullopt;
        return take(files, title);
    }
    std::optional<QColor> chooseColor(const QColor&, const QString& title) override {
        shown.push_back({{}, title});
        if (lenient && colors.empty()) return std::nullopt;
        return take(colors, title);
    }

    bool showProgress(const QString& what, int done, int total) override {
        progress.push_back({what, done, total});
        return stopProgressAt < 0 || done < stopProgressAt;
    }
    void endProgress() override { ++progressEnded; }

    QStringList texts() const {
        QStringList out;
        for (const auto& s : shown) out << s.text;
        return out;
    }

    template <class Q>
    static typename Q::value_type take(Q& q, const QString& what) {
        if (q.empty()) throw std::logic_error("unexpected prompt: " + what.toStdString());
        auto v = q.front();
        q.pop_front();
        return v;
    }
};
