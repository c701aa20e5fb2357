// The drawing-parameter panel shzp(0): the pen new elements receive (step, line width,
// line style, fill style, line colour, fill colour) shown on the swatches shzp1(0..5), the
// picker shzp(1) with its presets shzp2(k) and the custom box Textsh(0), and the mode
// buttons SCM6: "小正交模" (5-degree angle step, then the double-line crossing state),
// "正交模式" (15 degrees), "修改选择" (the current pen applied to the selected records, as
// one undo step) and "透明填充" / "遮盖填充" (the opaque solid fill).
//
// The working values themselves live in EditingState (StepSize, AngleStep,
// CurrentLineWidth ... CurrentFillColor, DoubleLineCrossMode); this state holds what the
// panel shows and remembers. The window paints the swatches from SwatchCaption and the
// pen, and shows the buttons' back colours and captions.
#pragma once

#include "editing/editor_context.h"

#include <QString>

#include <array>
#include <cstdint>

struct ToolTables;

namespace ParamIndex {
enum : int { Step = 0, Width = 1, Style = 2, Fill = 3, LineColour = 4, FillColour = 5 };
}

// Back colours of the mode buttons: pressed, released, and the grey an empty selection
// leaves "修改选择" in.
namespace ModeButtonColor {
constexpr std::uint32_t Pressed = 16761087;
constexpr std::uint32_t Released = 14737632;
constexpr std::uint32_t Refused = 12632256;
}

inline constexpr double kFiveDegrees = 0.08726646;
inline constexpr double kFifteenDegrees = 0.2617994;

struct PropertyPanelState {
    // ParamValues(i): step and width in mm, style and fill codes, the two colours.
    std::array<double, 6> ParamValues{0.1, 0.2, 0, 1, 0, 0};
    int ParamPanelIndex = 0;                   // the parameter whose picker is open
    bool PickerShown = false;                  // shzp(1)
    QString Labelsh0;                          // the picker's title "设置步距" ...
    int PickerSwatches = 7;                    // shzp2(0 .. n - 1) shown
    bool CustomShown = false;                  // Labelsh(1) "自定义" and Textsh(0)
    int CustomTop = 2400;                      // twips
    QString Textsh0;                           // the custom value box
    // SCM6(0..3): "小正交模", "正交模式", "修改选择", "透明填充"; the program starts in the
    // 15-degree mode.
    std::array<std::uint32_t, 4> SCM6BackColor{ModeButtonColor::Released, ModeButtonColor::Pressed,
                                               ModeButtonColor::Released, ModeButtonColor::Released};
    std::array<QString, 4> SCM6Caption{QStringLiteral("小正交模"), QStringLiteral("正交模式"),
                                       QStringLiteral("修改选择"), QStringLiteral("透明填充")};
    std::array<bool, 4> SCM6Enabled{true, true, true, true};
    double SavedAngleStep = kFifteenDegrees;
    std::uint32_t PressedButtonColor = ModeButtonColor::Pressed;
    bool DoubleLinePanelShown = false;         // shzp(3) "双线模式参数"

    bool pressed(int i) const { return SCM6BackColor[std::size_t(i)] == ModeButtonColor::Pressed; }
};

// shzp1_xs: the text of swatch i, its name and ":" with the value for 0..3 ("步距:0.1").
QString SwatchCaption(const PropertyPanelState& panel, const ToolTables& tables, int index);
// The tool tips of the swatches: "设置步距" ... "设置填充颜色".
QString SwatchTip(int index);
// The width of the sample line of a width in mm, in pixels: at least 1.
int SampleLinePixels(double widthMm, double pixelsPerMm);
// The text of picker swatch k for the open parameter: "步距=2", "线宽=0.4"; empty for the
// style and fill samples, which are drawn.
QString PickerSwatchCaption(const PropertyPanelState& panel, const ToolTables& tables, int k);

// The angle step shown on SCM6(0) and SCM6(1) (the parameter panel opened, a tool chosen):
// 15 degrees presses and enables "正交模式", 5 degrees presses "小正交模", off releases
// both and puts "小正交模" back; any other step leaves the buttons as they are.
void ShowAngleStepOnModeButtons(PropertyPanelState& panel, double AngleStep);

void shzp1_Click(EditorContext& cx, PropertyPanelState& panel, const ToolTables& tables, int index);
void shzp2_Click(EditorContext& cx, PropertyPanelState& panel, const ToolTables& tables, int k);
void Textsh_DblClick(EditorContext& cx, PropertyPanelState& panel, int index);
void SCM6_Click(EditorContext& cx, PropertyPanelState& panel, int index);

// "修改选择": the current pen parameter `index` given to the selected records by kind, in
// the selection and on the page, as one undo step; the page is repainted.
void ApplyPenToSelection(EditorContext& cx, int index);
