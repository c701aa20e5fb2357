// The controls of the resize panel shzp(PanelId::Resize) that the curves tools' text-size and line-width
// commands read: its title Label6(5), the caption of the new size Label6(6), the condition
// or old-width box Text7(0), the new-size box Text7(1), and "全部修改" Command7(0), which
// applies the command to the whole page. Label6 is one control array of the window; these
// are its members 5 and 6.
#pragma once

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

struct ResizePanelControls {
    QLabel* Label6_5 = nullptr;
    QLabel* Label6_6 = nullptr;
    std::array<QLineEdit*, 2> Text7{};
    QPushButton* Command7_0 = nullptr;
};
