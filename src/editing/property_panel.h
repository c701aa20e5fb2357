// The drawing-parameter panel shzp(PanelId::Parameters): the pen new elements receive (step, line width,
// line style, fill style, line colour, fill colour) shown on the swatches shzp1(0..5), the
// picker shzp(PanelId::ParameterPicker) with its presets shzp2(k) and the custom box Textsh(0), and the mode
// buttons SCM6: "小正交模" (5-degree angle step, then the double-line crossing state),
// "正交模式" (15 degrees), "修改选择" (the current pen applied to the selected records, as
// one undo step) and "透明填充" / "遮盖填充" (the opaque solid fill).
//
// The working values live in EditingState (StepSize, AngleStep, CurrentLineWidth ...
// CurrentFillColor, DoubleLineCrossMode, PenToSelection, OpaqueFillRefused); the swatches'
// values and the mode buttons' colours are computed from them each time the window shows
// the panels (PenValue, ModeButtonColor), never kept beside them. EditorPanels holds only
// what has no other home: the mode buttons' captions and the picker.
#pragma once

#include "editing/editor_context.h"

#include <QString>

#include <cstdint>

struct ToolTables;

namespace ParamIndex {
enum : int { Step = 0, Width = 1, Style = 2, Fill = 3, LineColour = 4, FillColour = 5 };
}

// The grey an empty selection leaves "修改选择" in, and the one a fill style other than
// solid leaves "透明填充" in (released, but not the usual released grey).
inline constexpr std::uint32_t kRefusedColor = 12632256;
inline constexpr double kFiveDegrees = 0.08726646;
inline constexpr double kFifteenDegrees = 0.2617994;

// The value swatch shzp1(index) shows: step and width in mm, the style and fill codes, the
// two colours. The opaque fill shows as the solid fill it is made from.
double PenValue(const EditingState& ed, int index);
// The caption of swatch shzp1(index): its name with ":" and for 0..3 the value
// ("步距:0.1"); the window paints the sample beside it from PenValue.
QString SwatchCaption(const EditingState& ed, const ToolTables& tables, int index);
// The width of the sample line of a width in mm, in pixels: at least 1.
int SampleLinePixels(double widthMm, double pixelsPerMm);
// The text of picker swatch k for the open parameter: "步距=2", "线宽=0.4"; empty for the
// style and fill samples, which are drawn.
QString PickerSwatchCaption(int parameter, const ToolTables& tables, int k);

// Whether mode button SCM6(index) is down: the 5- and 15-degree steps, "修改选择", the
// opaque fill.
bool ModePressed(const EditingState& ed, int index);
// The back colour SCM6(index) shows: pressed, released, or the darker grey of a refusal.
std::uint32_t ModeButtonColor(const EditingState& ed, int index);

void shzp1_Click(EditorContext& cx, const ToolTables& tables, int index);
void shzp2_Click(EditorContext& cx, const ToolTables& tables, int k);
void Textsh_DblClick(EditorContext& cx, int index);
void SCM6_Click(EditorContext& cx, int index);

// "修改选择": the current pen parameter `index` given to the selected records by kind, in
// the selection and on the page, as one undo step; the page is repainted.
void ApplyPenToSelection(EditorContext& cx, int index);
