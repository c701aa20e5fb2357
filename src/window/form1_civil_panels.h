// The controls of the manhole calculator shzp(PanelId::ManholeParams) and the trench calculator shzp(PanelId::TrenchParams): the
// type boxes Combo10 and Combo11, the fields text13(0..28) (0..8 and 23..28 on the manhole
// panel, 9..22 on the trench panel), the road-surface and soil boxes Combo14(0..1), the pipe
// thickness Text17, the buttons "计算" (Command13, Command14), "更新" (Command17, Command15)
// and "关闭" (Command16, Command18), and the vertical captions Text14 and Text15 whose double
// click opens the catalogue file.
#pragma once

#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

struct CivilPanelControls {
    QComboBox* Combo10 = nullptr;
    QComboBox* Combo11 = nullptr;
    std::array<QLineEdit*, 29> text13{};
    std::array<QComboBox*, 2> Combo14{};
    QLineEdit* Text17 = nullptr;
    QPushButton *Command13 = nullptr, *Command14 = nullptr, *Command15 = nullptr, *Command16 = nullptr,
                *Command17 = nullptr, *Command18 = nullptr;
    QLabel *Text14 = nullptr, *Text15 = nullptr;
};
