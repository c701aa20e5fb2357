// The text tools' controls on the main window: the find panel shzp(PanelId::FindText) (the style
// panel shzp(PanelId::TextSettings) and the text-file panel shzp(PanelId::TextFile) are the text
// group's registered panels), and on the canvas the editor Text2 with the model list Combo2
// under it. Names as the program knows them.
#pragma once

#include <array>

class InCanvasTextBox;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

struct TextPanelControls {
    // shzp(PanelId::FindText): the title, the find and replacement boxes, "全字匹配(F)", "点选替换", and the
    // buttons find, replace, replace all, delete all, start over.
    QLabel* Label7_0 = nullptr;
    std::array<QLineEdit*, 2> Text4{};
    std::array<QCheckBox*, 2> Check3{};
    std::array<QPushButton*, 5> Command1{};
    // On the canvas, made the first time a text is entered or a model list opens
    // (PanelGroup::CanvasEditor).
    InCanvasTextBox* Text2 = nullptr;
    QComboBox* Combo2 = nullptr;
};
