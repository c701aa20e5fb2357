/*
 * Turns clicks on the parameter swatches, the preset picker, its custom box and the mode buttons
 * into changes of the current pen in EditingState. A swatch click asks for a colour or opens the
 * picker, but while mode button 2 is down it writes the pen to the selected records instead. The
 * picker serves one parameter at a time, kept in ParamPanelIndex, so opening it has to come before
 * a preset or custom value is taken. Step and width are shown in mm and stored in hundredths of a
 * mm.
 */
#include "editing/property_panel.h"

#include "common/colorref.h"
#include "common/vb_numeric.h"
#include "editing/coordinate_panel.h"
#include "editing/editing_state.h"
#include "editing/palette_panels.h"
#include "editing/edit_undo.h"
#include "editing/selection.h"
#include "model/tool_tables.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

const QString kPropertyErrorTitle = QStringLiteral("参数错误!");
// A line width is kept in a 16-bit field of the record: 327.67 mm is the most it holds.
constexpr double kMaxWidthMm = 327.67;

// In these heads LineStyle holds the size of the group, not a dash style, so the pen's style must
// never be written to them.
bool isGroupHead(int kind) {
    return kind == ElementKind::TemplateHead || kind == ElementKind::BlockHead || kind == ElementKind::AnnotationHead ||
           kind == ElementKind::PointHead;
}

bool takesFill(int kind) {
    switch (kind) {
    case ElementKind::Circle:
    case ElementKind::Arc:
    case ElementKind::Ellipse:
    case ElementKind::Curve:
    case ElementKind::Box:
    case ElementKind::Fill: return true;
    default: return false;
    }
}

// The members of a head at selection entry i, never past the selection's end.
int membersAfter(const EditingState& ed, int i) {
    // LineStyle counts the head itself: 4 means three members. For a head at entry 5 of 7 only two
    // entries follow, so the 3 is cut to 2; a LineStyle of 0 gives no members, not -1.
    const int members = ed.Selection[i].LineStyle - 1;
    return std::clamp(members, 0, ed.Selection.Count - i);
}

// What parameter `index` does to one selected record; the records to pass over after it
// go to `skip`. False when the record keeps what it has.
bool applyTo(const EditingState& ed, ElementRecord& r, int index, int& skip, int i) {
    skip = 0;
    switch (index) {
    case ParamIndex::Width:
    case ParamIndex::Style:
        // An annotation keeps its look whole; other composites change member by member.
        if (r.Kind == ElementKind::AnnotationHead) {
            skip = membersAfter(ed, i);
            return false;
        }
        if (r.Kind == ElementKind::Text || isGroupHead(r.Kind)) return false;
        // Width and style go together: applying either one gives the record both current values.
        r.LineWidth = std::int16_t(ed.CurrentLineWidth);
        r.LineStyle = std::int16_t(ed.CurrentLineStyle);
        return true;
    case ParamIndex::Fill:
        if (isGroupHead(r.Kind)) {
            // Fill passes over the members of every kind of group, while width and style pass over
            // those of an annotation only.
            skip = membersAfter(ed, i);
            return false;
        }
        if (!takesFill(r.Kind)) return false;
        r.FillStyle = std::int16_t(ed.CurrentFillStyle);
        return true;
    // Colours are written to every kind, heads and text included, and nothing is skipped, so the
    // members of a group are recoloured too.
    case ParamIndex::LineColour: r.LineColor = ed.CurrentLineColor; return true;
    case ParamIndex::FillColour: r.FillColor = ed.CurrentFillColor; return true;
    default: return false;
    }
}

void refuseCustom(EditorContext& cx, double max) {
    // The limit replaces the typed text, so a second double click on the box takes the largest
    // value allowed.
    cx.panels.Parameters.Textsh.Caption = vbNumberText(max);
    cx.prompts.showMessage(QStringLiteral("参数不得大于") + cx.panels.Parameters.Textsh.Caption, kPropertyErrorTitle, Icon::Warning);
}

// The angle steps are rounded radians, so they are compared with a tolerance, far smaller than the
// gap of about 0.17 between the 5 and 15 degree steps.
bool near(double a, double b) { return std::fabs(a - b) < 1e-7; }

// The picker shzp(PanelId::ParameterPicker) for parameter index (0..3): title, presets, the custom box.
void openPicker(EditorPanels& p, const ToolTables& tables, int index) {
    // shzp2_Click and Textsh_DblClick read this index later to know which parameter their value
    // belongs to.
    p.Parameters.ParamPanelIndex = index;
    p.shzp[PanelId::ParameterPicker] = true;
    p.Parameters.Labelsh[0].Caption = QStringLiteral("设置") + tables.ParamNames[std::size_t(index)];
    // Fill offers eight samples and the other parameters seven; the eighth swatch is hidden for
    // those.
    const int shown = index == ParamIndex::Fill ? 8 : 7;
    for (int k = 0; k < 8; ++k) {
        p.Parameters.shzp2[std::size_t(k)].Visible = k < shown;
        p.Parameters.shzp2[std::size_t(k)].Caption = PickerSwatchCaption(index, tables, k);
    }
    const bool custom = index != ParamIndex::Style;
    p.Parameters.Labelsh[1].Caption = QStringLiteral("自定义");
    p.Parameters.Labelsh[1].Visible = p.Parameters.Textsh.Visible = custom;
    // 0.1 is the smallest value Textsh_DblClick accepts for step and width.
    p.Parameters.Textsh.Caption = index == ParamIndex::Fill ? QString() : QStringLiteral("0.1");
}

}  // namespace

double PenValue(const EditingState& ed, int index) {
    switch (index) {
    // Hundredths of a mm to mm: a stored 40 gives 0.4.
    case ParamIndex::Step: return ed.StepSize / 100.0;
    case ParamIndex::Width: return ed.CurrentLineWidth / 100.0;
    case ParamIndex::Style: return ed.CurrentLineStyle;
    case ParamIndex::Fill:
        return ed.CurrentFillStyle == FillStyleCode::OpaqueSolid ? FillStyleCode::Solid : ed.CurrentFillStyle;
    case ParamIndex::LineColour: return double(ed.CurrentLineColor);
    case ParamIndex::FillColour: return double(ed.CurrentFillColor);
    default: return 0;
    }
}

QString SwatchCaption(const EditingState& ed, const ToolTables& tables, int index) {
    if (index < 0 || index > 5) return {};
    QString text = tables.ParamNames[std::size_t(index)] + QStringLiteral(":");
    if (index <= ParamIndex::Fill) text += vbNumberText(PenValue(ed, index));
    return text;
}

int SampleLinePixels(double widthMm, double pixelsPerMm) {
    // At 4 pixels per mm a 0.1 mm line comes to 0.4, which rounds to 0 and would vanish without
    // the lower limit.
    return std::max<int>(1, int(vbRound(widthMm * pixelsPerMm)));
}

QString PickerSwatchCaption(int parameter, const ToolTables& tables, int k) {
    // openPicker asks for all eight swatches; k = 7 is used by fill alone, whose samples carry no
    // text, so it never reaches the choice tables.
    if (k < 0 || k >= 7) return {};
    if (parameter == ParamIndex::Step) return QStringLiteral("步距=") + vbNumberText(tables.StepChoices[std::size_t(k)]);
    if (parameter == ParamIndex::Width) return QStringLiteral("线宽=") + vbNumberText(tables.WidthChoices[std::size_t(k)]);
    return {};
}

bool ModePressed(const EditingState& ed, int index) {
    switch (index) {
    // Buttons 0 and 1 both read AngleStep, so they can never be down together.
    case 0: return near(ed.AngleStep, kFiveDegrees);
    case 1: return near(ed.AngleStep, kFifteenDegrees);
    case 2: return ed.PenToSelection == ModeState::Pressed;
    case 3: return ed.CurrentFillStyle == FillStyleCode::OpaqueSolid;
    default: return false;
    }
}

std::uint32_t ModeButtonColor(const EditingState& ed, int index) {
    if (ModePressed(ed, index)) return palette::kPressedColor;
    // A refusal shows only on a button that is up, because a pressed one has already returned.
    const bool refused = (index == 2 && ed.PenToSelection == ModeState::Refused) || (index == 3 && ed.OpaqueFillRefused);
    return refused ? kRefusedColor : palette::kReleasedColor;
}

void ApplyPenToSelection(EditorContext& cx, int index) {
    EditingState& ed = cx.ed;
    const ElementList& page = cx.doc.PageElements;
    const bool onPage = ed.SelectionPage == cx.doc.CurrentPage;
    // The selection's own copies change in any case; the page only when it shows them.
    std::optional<EditStep> step;
    // The step exists only when the selection belongs to the current page; without it the loop
    // changes the selection's copies and leaves the page alone.
    if (onPage) step.emplace(cx);
    for (int i = 1; i <= ed.Selection.Count; ++i) {
        int skip = 0;
        ElementRecord& r = ed.Selection[i];
        const bool changed = applyTo(ed, r, index, skip, i);
        // SelectedIndexes runs parallel to the selection, counted from 1. An entry without an
        // index gets 0, which the test below rejects.
        const int at = i < int(ed.SelectedIndexes.size()) ? ed.SelectedIndexes[std::size_t(i)] : 0;
        // The whole record is copied to the page, not just the changed field, so the selection's
        // copy must agree with the page in everything else.
        if (changed && step && at >= 1 && at <= cx.pageCount() && at < int(page.Items.size())) step->change(at) = r;
        // Added to the loop's own step: a head at entry 2 with three members goes on at entry 6.
        i += skip;
    }
    if (step) step->commit();
    RedrawCanvas(cx);
}

void shzp1_Click(EditorContext& cx, const ToolTables& tables, int index) {
    EditingState& ed = cx.ed;
    EditorPanels& p = cx.panels;
    if (index < 0 || index > 5) return;
    // With button 2 down a swatch opens neither picker nor colour prompt. An empty selection turns
    // the state to Refused, which no longer counts as pressed, so the next swatch click acts
    // normally.
    if (ModePressed(ed, 2)) {
        if (ed.Selection.Count == 0) {
            ed.PenToSelection = ModeState::Refused;
            return;
        }
        ApplyPenToSelection(cx, index);
        return;
    }
    if (index == ParamIndex::LineColour || index == ParamIndex::FillColour) {
        const auto chosen = cx.prompts.chooseColor(colorFromRef(NamedColor::Black), QStringLiteral("设置颜色"));
        // A cancelled prompt leaves the colour as it was.
        if (!chosen || !chosen->isValid()) return;
        // Pure green is the colour of the pick: a user's green becomes the one just below it.
        const std::uint32_t ref = sanitizePickedColor(colorToRef(*chosen));
        (index == ParamIndex::LineColour ? ed.CurrentLineColor : ed.CurrentFillColor) = ref;
        return;
    }
    openPicker(p, tables, index);
}

void shzp2_Click(EditorContext& cx, const ToolTables& tables, int k) {
    EditingState& ed = cx.ed;
    EditorPanels& p = cx.panels;
    // The visibility test keeps a click on the hidden eighth swatch from choosing anything.
    if (k < 0 || k >= 8 || !p.Parameters.shzp2[std::size_t(k)].Visible) return;
    switch (p.Parameters.ParamPanelIndex) {
    // Rounding rather than cutting matters: 0.29 times 100 is slightly below 29 in binary and
    // would otherwise be stored as 28.
    case ParamIndex::Step: ed.StepSize = int(vbRound(100 * tables.StepChoices[std::size_t(k)])); break;
    case ParamIndex::Width: ed.CurrentLineWidth = int(vbRound(100 * tables.WidthChoices[std::size_t(k)])); break;
    case ParamIndex::Style: ed.CurrentLineStyle = tables.StyleChoices[std::size_t(k)]; break;
    case ParamIndex::Fill: {
        // Read before the style is overwritten, since ModePressed(ed, 3) judges by
        // CurrentFillStyle itself.
        const bool opaque = ModePressed(ed, 3);
        ed.CurrentFillStyle = tables.FillChoices[std::size_t(k)];
        if (ed.CurrentFillStyle != FillStyleCode::Solid) {
            ed.OpaqueFillRefused = true;
            p.Parameters.SCM6[3].Caption = QStringLiteral("透明填充");
        } else if (opaque) {
            // Choosing solid while the opaque fill is on keeps it opaque, so button 3 stays down.
            ed.CurrentFillStyle = FillStyleCode::OpaqueSolid;
        }
        break;
    }
    default: break;
    }
    p.shzp[PanelId::ParameterPicker] = false;
}

void Textsh_DblClick(EditorContext& cx, int index) {
    EditingState& ed = cx.ed;
    EditorPanels& p = cx.panels;
    if (index != 0) return;
    const int param = p.Parameters.ParamPanelIndex;
    if (param == ParamIndex::Step || param == ParamIndex::Width) {
        const auto typed = PanelNumber(p.Parameters.Textsh.Caption);
        // Text that is not a number resets the box and leaves the picker open for another try.
        if (!typed) {
            p.Parameters.Textsh.Caption = QStringLiteral("0.1");
            cx.prompts.showMessage(QStringLiteral("参数只能是数字!"), kPropertyErrorTitle, Icon::Warning);
            return;
        }
        double value = *typed;
        // Too small a value is raised without a message, too large a one is refused: 0.05 becomes
        // 0.1 and is stored as 10.
        if (value < 0.1) {
            value = 0.1;
            p.Parameters.Textsh.Caption = QStringLiteral("0.1");
        }
        // No larger step than the sheet, no wider line than a record can hold.
        const double max = param == ParamIndex::Step ? cx.doc.SheetExtent / 100.0 : kMaxWidthMm;
        if (value > max) {
            refuseCustom(cx, max);
            return;
        }
        // The widest line, 327.67, becomes 32767, the top of the 16-bit field that applyTo casts
        // the width to.
        const int units = int(vbRound(100 * value));
        (param == ParamIndex::Step ? ed.StepSize : ed.CurrentLineWidth) = units;
    }
    // For fill the typed text is not read; the double click only closes the picker.
    p.shzp[PanelId::ParameterPicker] = false;
}

void SCM6_Click(EditorContext& cx, int index) {
    EditingState& ed = cx.ed;
    EditorPanels& p = cx.panels;
    // The buttons show what these states say: 5 degrees presses 0, 15 degrees presses 1.
    switch (index) {
    case 0:
        // Button 0 goes round three states: off, 5 degrees, 5 degrees with double-line crossing,
        // then off again. The angle is the same in the last two, so the caption tells them apart.
        if (!ModePressed(ed, 0)) {
            ed.AngleStep = ed.SavedAngleStep = kFiveDegrees;
        } else if (p.Parameters.SCM6[0].Caption == QStringLiteral("小正交模")) {
            // Pressed again: the double-line crossing state, still at 5 degrees.
            p.shzp[PanelId::DoubleLine] = true;
            ed.DoubleLineCrossMode = -1;
            p.Parameters.SCM6[0].Caption = QStringLiteral("双线小交");
        } else {
            // Leaving the round undoes all of it: the angle step, the double-line panel, the
            // crossing mode and the caption.
            ed.AngleStep = ed.SavedAngleStep = 0;
            p.shzp[PanelId::DoubleLine] = false;
            ed.DoubleLineCrossMode = 0;
            p.Parameters.SCM6[0].Caption = QStringLiteral("小正交模");
        }
        break;
    // Pressing replaces a 5 degree step as well as none; pressing again sets 0, which leaves both
    // angle buttons up.
    case 1: ed.AngleStep = ed.SavedAngleStep = ModePressed(ed, 1) ? 0 : kFifteenDegrees; break;
    case 2:
        // Goes down only with something selected; with an empty selection a click on the raised
        // button changes nothing.
        if (ModePressed(ed, 2)) ed.PenToSelection = ModeState::Released;
        else if (ed.Selection.Count > 0) ed.PenToSelection = ModeState::Pressed;
        break;
    case 3:
        if (ModePressed(ed, 3)) {
            // Let go: the solid fill it was made from.
            ed.OpaqueFillRefused = false;
            p.Parameters.SCM6[3].Caption = QStringLiteral("透明填充");
            ed.CurrentFillStyle = FillStyleCode::Solid;
        } else if (ed.CurrentFillStyle == FillStyleCode::Solid) {
            ed.OpaqueFillRefused = false;
            p.Parameters.SCM6[3].Caption = QStringLiteral("遮盖填充");
            ed.CurrentFillStyle = FillStyleCode::OpaqueSolid;
        }
        break;
    default: break;
    }
}
