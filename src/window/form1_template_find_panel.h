// The quantities tool's panel shzp(PanelId::TemplateFind) "查找替换当前页的模板" on the main window: the find
// box Text4(3) "查找模板", the replacement list Combo16 "替换模板", the number range Text4(2)
// "至" Text4(4), the options Option5 "编号", "点选", "框选", the buttons Command1(6..9),
// the count/sum label picture Image3 and the name a count was made for FindCountName; and
// beside it the model panel shzp(PanelId::ModelTexts) "查找替换模板中的型号 " with the
// template text Text7(3), the model Text7(2), the replacement Text7(4) and the buttons
// Command7(1..4). Names as the program knows them.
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

struct ModelTextPanelControls {
    QLineEdit *Text7_3 = nullptr, *Text7_2 = nullptr, *Text7_4 = nullptr;
    std::array<QPushButton*, 4> Command7{};   // Command7(1..4)
};
