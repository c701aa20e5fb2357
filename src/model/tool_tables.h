// The tool tables read at start from the program folder: the sub-tool tooltips
// ("图标\sr30.txt"), the icon strip of each tool group ("图标\pc30.txt") and the captions of
// the coordinate-input boxes ("图标\sdlab.txt"), with the fixed choice lists of the
// parameter panel.
#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

constexpr int kToolGroupSlots = 16;
constexpr int kSubToolSlots = 12;
constexpr int kInputLabelSlots = 12;
// Groups with a row in the hint file: 0..11 and the roads (12).
constexpr int kHintGroups = 13;

struct ToolTables {
    std::array<std::array<QString, kSubToolSlots>, kToolGroupSlots> SubToolTips;
    std::array<QString, kToolGroupSlots> ToolIconFiles;
    std::vector<QString> InputLabelTable = std::vector<QString>(kToolGroupSlots * kSubToolSlots * kInputLabelSlots);
    // The hints of "图标\帮助.txt", 12 per tool group for groups 0..11 and the roads' group 12.
    std::array<std::array<QString, kSubToolSlots>, kToolGroupSlots> ToolHints;

    std::array<double, 7> StepChoices{0.1, 1, 2, 3, 5, 10, 20};
    std::array<double, 7> WidthChoices{0.1, 0.2, 0.4, 0.6, 0.8, 1, 2};
    std::array<int, 7> StyleChoices{0, 1, 2, 3, 4, 5, 6};
    std::array<int, 8> FillChoices{0, 1, 2, 3, 4, 5, 6, 7};
    std::array<QString, 6> ParamNames{QStringLiteral("步距"), QStringLiteral("线宽"), QStringLiteral("线型"),
                                      QStringLiteral("填充"), QStringLiteral("线条颜色"), QStringLiteral("填充颜色")};

    // Empty for indexes outside the tables.
    QString InputLabels(int group, int subTool, int box) const;
    QString SubToolTip(int group, int subTool) const;
    QString ToolHint(int group, int subTool) const;
};

// Reads the three tool tables and the hint file from appDir. A missing or short file
// leaves its entries empty; every such problem is reported in the returned list (empty =
// all present and complete).
QStringList LoadToolTables(const QString& appDir, ToolTables& tables);
