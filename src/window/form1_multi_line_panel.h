// The controls of the multi-line panel shzp(PanelId::MultiLine) and the road panel shzp(PanelId::Roads) that are not
// part of a control array spanning other panels (the number boxes Text3(0), (1), (6), (8)
// and the side options Option1(2), (3) are in Form1's arrays).
#pragma once

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;

struct MultiLinePanelControls {
    QLineEdit* Text10_0 = nullptr;            // reads "多线" "模式"
    std::array<QScrollBar*, 2> VScroll2{};    // 0: line width, 1: number of lines
    QCheckBox* Check7 = nullptr;              // "按比例画线 1:"
    QLineEdit* Text12 = nullptr;              // the scale of the fixed length
    QComboBox* Combo9 = nullptr;              // line model
    QComboBox* Combo7 = nullptr;              // label style
    QLabel* Pic2 = nullptr;                   // preview of the label style
    QCheckBox* Check6 = nullptr;              // "节点加"
    QComboBox* Combo12 = nullptr;             // "虚线" or "圆点"
    QPushButton* Command9 = nullptr;          // "标注"
    QPushButton* Command23 = nullptr;         // "注释"
    QPushButton* Command12 = nullptr;         // "分叉"
    QPushButton* Command21 = nullptr;         // "结束"

    // The road panel "道路参数".
    QLineEdit* Text16 = nullptr;              // "宽度"
    std::array<QRadioButton*, 2> Option3{};   // "在主线左上", "在主线右下"
};

// The size of the label preview Pic2 in pixels.
constexpr int kPic2Width = 160, kPic2Height = 60;
