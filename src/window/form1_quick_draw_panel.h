// The quick-drawing panel shzp(PanelId::QuickDraw): the route's scale "A)比例" (Form1's Text6_0), span box
// "S)档距", angle "C)角度" with its presets, the construction status "类型", the pole and line
// types, the option boxes Check4 and the command buttons Command4.
#pragma once

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

struct QuickDrawPanelControls {
    QComboBox* Combo3 = nullptr;      // "S)档距": the route, its list the routes logged
    QLineEdit* Text6_2 = nullptr;     // "C)角度"
    QComboBox* Combo19 = nullptr;     // angle presets
    QComboBox* Combo8 = nullptr;      // "类型": 新建, 拆除, 原有
    QComboBox* Combo15 = nullptr;     // "杆型"
    QLabel* Label11 = nullptr;
    QComboBox* Combo4 = nullptr;      // "线型"
    QLabel* Label12 = nullptr;
    QComboBox* Combo5 = nullptr;      // the second "线型"
    std::array<QCheckBox*, 8> Check4{};
    std::array<QPushButton*, 6> Command4{};   // H)完成, 放置, I)分叉, J)再选, K)恢复, 起点
    QPushButton* Image2 = nullptr;    // "收藏": the assembly into "自动/2.常用"
    QPushButton* yclgj = nullptr;     // "高级": opens the circle-treatment panel shzp(PanelId::CircleTreatment)
    QLabel* Picture1 = nullptr;       // a click shows the route log "ZARN.TXT"
};
