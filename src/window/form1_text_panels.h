// The text tools' controls on the main window: the style panel shzp(PanelId::TextSettings), the find panel
// shzp(PanelId::FindText) (the text-file panel shzp(PanelId::TextFile) is the text group's registered
// panel), and on the canvas the editor Text2 with the model list Combo2 under it. Names as the
// program knows them.
#pragma once

#include <array>

class InCanvasTextBox;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

struct TextPanelControls {
    // shzp(PanelId::TextSettings): face, size, colour and width lists; bold, italic, underline, strike-out.
    std::array<QComboBox*, 4> Com2{};
    std::array<QCheckBox*, 4> SSR1{};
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
