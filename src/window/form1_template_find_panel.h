// The quantities tool's panel shzp(PanelId::TemplateFind) "查找替换当前页的模板" on the main window: the find
// box Text4(3) "查找模板", the replacement list Combo16 "替换模板", the number range Text4(2)
// "至" Text4(4), the options Option5 "编号", "点选", "框选", the buttons Command1(6..9),
// the count/sum label picture Image3 and the name a count was made for FindCountName. Names
// as the program knows them. The model panel beside it, shzp(PanelId::ModelTexts), is the
// quantities group's registered panel.
#pragma once

#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

struct TemplateFindPanelControls {
    QLineEdit* Text4_3 = nullptr;
    QComboBox* Combo16 = nullptr;
    QLineEdit *Text4_2 = nullptr, *Text4_4 = nullptr;
    std::array<QRadioButton*, 3> Option5{};
    std::array<QPushButton*, 4> Command1{};   // Command1(6..9)
    QToolButton* Image3 = nullptr;
};
