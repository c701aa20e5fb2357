// The controls of the drawing-parameter panel shzp(PanelId::Parameters) and of its picker shzp(PanelId::ParameterPicker) beyond the
// mode buttons SCM6: the six swatches shzp1, the picker's swatches shzp2, its title
// Labelsh(0), the caption Labelsh(1) "自定义" and the custom-value box Textsh(0).
#pragma once

#include <array>

class QLabel;
class QLineEdit;
class Swatch;

struct ParameterPanelControls {
    std::array<Swatch*, 6> shzp1{};
    std::array<Swatch*, 8> shzp2{};
    std::array<QLabel*, 2> Labelsh{};
    QLineEdit* Textsh0 = nullptr;
};
