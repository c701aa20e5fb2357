#include "editing/property_panel.h"

#include "common/colorref.h"
#include "common/vb_numeric.h"
#include "editing/coordinate_panel.h"
#include "editing/palette_panels.h"
#include "editing/edit_undo.h"
#include "editing/selection.h"
#include "model/tool_tables.h"

#include <algorithm>
#include <cmath>

namespace {

const QString kParamTitle = QStringLiteral("参数错误!");
// A line width is kept in a 16-bit field of the record: 327.67 mm is the most it holds.
constexpr double kMaxWidthMm = 327.67;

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
        r.LineWidth = std::int16_t(ed.CurrentLineWidth);
        r.LineStyle = std::int16_t(ed.CurrentLineStyle);
        return true;
    case ParamIndex::Fill:
        if (isGroupHead(r.Kind)) {
            skip = membersAfter(ed, i);
            return false;
        }
        if (!takesFill(r.Kind)) return false;
        r.FillStyle = std::int16_t(ed.CurrentFillStyle);
        return true;
    case ParamIndex::LineColour: r.LineColor = ed.CurrentLineColor; return true;
    case ParamIndex::FillColour: r.FillColor = ed.CurrentFillColor; return true;
    default: return false;
    }
}

void refuseCustom(EditorContext& cx, double max) {
    cx.panels.Textsh.Caption = vbNumberText(max);
    cx.prompts.showMessage(QStringLiteral("参数不得大于") + cx.panels.Textsh.Caption, kParamTitle, Icon::Warning);
}

void press(EditorPanels& p, int i) { p.SCM6BackColor[std::size_t(i)] = palette::kPressedColor; }
void release(EditorPanels& p, int i) { p.SCM6BackColor[std::size_t(i)] = palette::kReleasedColor; }

// The picker shzp(1) for parameter index (0..3): title, presets, the custom box.
void openPicker(EditorPanels& p, const ToolTables& tables, int index) {
    p.ParamPanelIndex = index;
    p.shzp[PanelId::Colours] = true;
    p.Labelsh[0].Caption = QStringLiteral("设置") + tables.ParamNames[std::size_t(index)];
    const int shown = index == ParamIndex::Fill ? 8 : 7;
    for (int k = 0; k < 8; ++k) {
        p.shzp2[std::size_t(k)].Visible = k < shown;
        p.shzp2[std::size_t(k)].Caption = PickerSwatchCaption(index, tables, k);
    }
    const bool custom = index != ParamIndex::Style;
    p.Labelsh[1].Caption = QStringLiteral("自定义");
    p.Labelsh[1].Visible = p.Textsh.Visible = custom;
    p.Textsh.Caption = index == ParamIndex::Fill ? QString() : QStringLiteral("0.1");
}

}  // namespace

QString SwatchCaption(const EditorPanels& panels, const ToolTables& tables, int index) {
    if (index < 0 || index > 5) return {};
    QString text = tables.ParamNames[std::size_t(index)] + QStringLiteral(":");
    if (index <= ParamIndex::Fill) text += vbNumberText(panels.ParamValues[std::size_t(index)]);
    return text;
}

int SampleLinePixels(double widthMm, double pixelsPerMm) {
    return std::max<int>(1, int(vbRound(widthMm * pixelsPerMm)));
}

QString PickerSwatchCaption(int parameter, const ToolTables& tables, int k) {
    if (k < 0 || k >= 7) return {};
    if (parameter == ParamIndex::Step) return QStringLiteral("步距=") + vbNumberText(tables.StepChoices[std::size_t(k)]);
    if (parameter == ParamIndex::Width) return QStringLiteral("线宽=") + vbNumberText(tables.WidthChoices[std::size_t(k)]);
    return {};
}

bool ModePressed(const EditorPanels& panels, int index) {
    return index >= 0 && index < 4 && panels.SCM6BackColor[std::size_t(index)] == palette::kPressedColor;
}

void ApplyPenToSelection(EditorContext& cx, int index) {
    EditingState& ed = cx.ed;
    ElementList& page = cx.doc.PageElements;
    const bool onPage = ed.SelectionPage == cx.doc.CurrentPage;
    if (onPage) BeginEditStep(cx);
    for (int i = 1; i <= ed.Selection.Count; ++i) {
        int skip = 0;
        ElementRecord& r = ed.Selection[i];
        const bool changed = applyTo(ed, r, index, skip, i);
        const int at = i < int(ed.SelectedIndexes.size()) ? ed.SelectedIndexes[std::size_t(i)] : 0;
        if (changed && onPage && at >= 1 && at <= cx.pageCount() && at < int(page.Items.size())) {
            KeepForUndo(cx, at);
            page[at] = r;
        }
        i += skip;
    }
    if (onPage) CommitEditStep(cx);
    RedrawCanvas(cx);
}

void shzp1_Click(EditorContext& cx, const ToolTables& tables, int index) {
    EditingState& ed = cx.ed;
    EditorPanels& p = cx.panels;
    if (index < 0 || index > 5) return;
    if (ModePressed(p, 2)) {
        if (ed.Selection.Count == 0) {
            p.SCM6BackColor[2] = kRefusedColor;
            return;
        }
        ApplyPenToSelection(cx, index);
        return;
    }
    if (index == ParamIndex::LineColour || index == ParamIndex::FillColour) {
        const auto chosen = cx.prompts.chooseColor(colorFromRef(NamedColor::Black), QStringLiteral("设置颜色"));
        if (!chosen || !chosen->isValid()) return;
        // Pure green is the colour of the pick: a user's green becomes the one just below it.
        const std::uint32_t ref = sanitizePickedColor(colorToRef(*chosen));
        (index == ParamIndex::LineColour ? ed.CurrentLineColor : ed.CurrentFillColor) = ref;
        p.ParamValues[std::size_t(index)] = double(ref);
        return;
    }
    openPicker(p, tables, index);
}

void shzp2_Click(EditorContext& cx, const ToolTables& tables, int k) {
    EditingState& ed = cx.ed;
    EditorPanels& p = cx.panels;
    if (k < 0 || k >= 8 || !p.shzp2[std::size_t(k)].Visible) return;
    switch (p.ParamPanelIndex) {
    case ParamIndex::Step:
        p.ParamValues[0] = tables.StepChoices[std::size_t(k)];
        ed.StepSize = int(vbRound(100 * p.ParamValues[0]));
        break;
    case ParamIndex::Width:
        p.ParamValues[1] = tables.WidthChoices[std::size_t(k)];
        ed.CurrentLineWidth = int(vbRound(100 * p.ParamValues[1]));
        break;
    case ParamIndex::Style:
        ed.CurrentLineStyle = tables.StyleChoices[std::size_t(k)];
        p.ParamValues[2] = ed.CurrentLineStyle;
        break;
    case ParamIndex::Fill:
        ed.CurrentFillStyle = tables.FillChoices[std::size_t(k)];
        p.ParamValues[3] = ed.CurrentFillStyle;
        if (ed.CurrentFillStyle != FillStyleCode::Solid) {
            p.SCM6BackColor[3] = kRefusedColor;
            p.SCM6[3].Caption = QStringLiteral("透明填充");
        } else if (ModePressed(p, 3)) {
            ed.CurrentFillStyle = FillStyleCode::OpaqueSolid;
        }
        break;
    default: break;
    }
    p.shzp[PanelId::Colours] = false;
}

void Textsh_DblClick(EditorContext& cx, int index) {
    EditingState& ed = cx.ed;
    EditorPanels& p = cx.panels;
    if (index != 0) return;
    const int param = p.ParamPanelIndex;
    if (param == ParamIndex::Step || param == ParamIndex::Width) {
        const auto typed = PanelNumber(p.Textsh.Caption);
        if (!typed) {
            p.Textsh.Caption = QStringLiteral("0.1");
            cx.prompts.showMessage(QStringLiteral("参数只能是数字!"), kParamTitle, Icon::Warning);
            return;
        }
        double value = *typed;
        if (value < 0.1) {
            value = 0.1;
            p.Textsh.Caption = QStringLiteral("0.1");
        }
        // No larger step than the sheet, no wider line than a record can hold.
        const double max = param == ParamIndex::Step ? cx.doc.SheetExtent / 100.0 : kMaxWidthMm;
        if (value > max) {
            refuseCustom(cx, max);
            return;
        }
        const int units = int(vbRound(100 * value));
        if (param == ParamIndex::Step) {
            ed.StepSize = units;
            p.ParamValues[0] = units / 100.0;
        } else {
            p.ParamValues[1] = units / 100.0;
            ed.CurrentLineWidth = units;
        }
    }
    p.shzp[PanelId::Colours] = false;
}

void SCM6_Click(EditorContext& cx, int index) {
    EditingState& ed = cx.ed;
    EditorPanels& p = cx.panels;
    switch (index) {
    case 0:
        if (!ModePressed(p, 0)) {
            press(p, 0);
            ed.AngleStep = ed.SavedAngleStep = kFiveDegrees;
            ed.PressedButtonColor = palette::kPressedColor;
        } else if (p.SCM6[0].Caption == QStringLiteral("小正交模")) {
            // Pressed again: the double-line crossing state, still at 5 degrees.
            p.shzp[PanelId::DoubleLine] = true;
            ed.DoubleLineCrossMode = -1;
            p.SCM6[0].Caption = QStringLiteral("双线小交");
        } else {
            release(p, 0);
            ed.AngleStep = ed.SavedAngleStep = 0;
            ed.PressedButtonColor = palette::kReleasedColor;
            p.shzp[PanelId::DoubleLine] = false;
            ed.DoubleLineCrossMode = 0;
            p.SCM6[0].Caption = QStringLiteral("小正交模");
        }
        release(p, 1);
        break;
    case 1:
        if (ModePressed(p, 1)) {
            release(p, 1);
            ed.AngleStep = ed.SavedAngleStep = 0;
            ed.PressedButtonColor = palette::kReleasedColor;
        } else {
            press(p, 1);
            ed.AngleStep = ed.SavedAngleStep = kFifteenDegrees;
            ed.PressedButtonColor = palette::kPressedColor;
            release(p, 0);
        }
        break;
    case 2:
        if (ModePressed(p, 2)) release(p, 2);
        else if (ed.Selection.Count > 0) press(p, 2);
        break;
    case 3:
        if (ModePressed(p, 3)) {
            release(p, 3);
            p.SCM6[3].Caption = QStringLiteral("透明填充");
            ed.CurrentFillStyle = int(p.ParamValues[3]);
        } else if (ed.CurrentFillStyle == FillStyleCode::Solid) {
            press(p, 3);
            p.SCM6[3].Caption = QStringLiteral("遮盖填充");
            ed.CurrentFillStyle = FillStyleCode::OpaqueSolid;
        }
        break;
    default: break;
    }
}
