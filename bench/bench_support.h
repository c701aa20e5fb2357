// What the benchmarks share: boxes that answer nothing, and the regular records of the
// element-file benchmarks.
#pragma once

#include "common/element_record.h"
#include "common/prompts.h"

#include <QColor>

// Counts the messages a run would have shown; every question gets No.
struct SilentPrompts final : Prompts {
    int shown = 0;
    void showMessage(const QString&, const QString&, Icon) override { ++shown; }
    Answer ask(const QString&, const QString&, AskButtons, Icon) override { return Answer::No; }
    std::optional<QString> inputText(const QString&, const QString&, const QString&) override { return {}; }
    std::optional<QString> chooseOpenFile(const QString&, const QString&, const QString&) override { return {}; }
    std::optional<QString> chooseSaveFile(const QString&, const QString&, const QString&) override { return {}; }
    std::optional<QColor> chooseColor(const QColor&, const QString&) override { return {}; }
};

// Record i of a large element file: a tenth are one-line Chinese texts, the rest polylines
// of 2 to 6 points.
inline ElementRecord benchRecord(int i) {
    ElementRecord r;
    r.GroupNo = i;
    r.Kind = i % 10 == 0 ? ElementKind::Text : ElementKind::Line;
    if (r.Kind == ElementKind::Text) {
        r.Text = QString::fromUtf8("10kV线路%1号杆").arg(i);
        r.AuxValue = QString::fromUtf8("宋体");
        r.setPointCount(9);
    } else {
        r.setPointCount(1 + i % 5);
    }
    for (int k = 0; k <= r.PointCount(); ++k) r.Points[size_t(k)] = {i * 7 + k * 300, 50000 - k * 170};
    r.Box = {i, i + 100, i + 200, i - 50};
    r.LineColor = 0xFF;
    return r;
}
