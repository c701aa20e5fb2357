#include "editing/property_panel.h"

#include "common/colorref.h"
#include "common/vb_numeric.h"
#include "editing/coordinate_panel.h"
#include "editing/edit_undo.h"
#include "editing/selection.h"
#include "shell/tool_tables.h"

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

void refuseCustom(EditorContext& cx, PropertyPanelState& panel, double max) {
    panel.Textsh0 = vbNumberText(max);
    cx.prompts.showMessage(QStringLiteral("参数不得大于") + panel.Textsh0, kParamTitle, Icon::Warning);
}

}  // namespace

QString SwatchCaption(const PropertyPanelState& panel, const ToolTables& tables, int index) {
    if (index < 0 || index > 5) return {};
    QString text = tables.ParamNames[std::size_t(index)] + QStringLiteral(":");
    if (index <= ParamIndex::Fill) text += vbNumberText(panel.ParamValues[std::size_t(index)]);
    return text;
}

QString SwatchTip(int index) {
    static constexpr const char* kTips[] = {"设置步距", "设置线宽", "设置线型", "设置填充类型", "设置线条颜色", "设置填充颜色"};
    return index >= 0 && index <= 5 ? QString::fromUtf8(kTips[index]) : QString();
}

int SampleLinePixels(double widthMm, double pixelsPerMm) {
    return std::max<int>(1, int(vbRound(widthMm * pixelsPerMm)));
}

QString PickerSwatchCaption(const PropertyPanelState& panel, const ToolTables& tables, int k) {
    if (k < 0 || k >= 7) return {};
    if (panel.ParamPanelIndex == ParamIndex::Step) return QStringLiteral("步距=") + vbNumberText(tables.StepChoices[std::size_t(k)]);
    if (panel.ParamPanelIndex == ParamIndex::Width) return QStringLiteral("线宽=") + vbNumberText(tables.WidthChoices[std::size_t(k)]);
    return {};
}

void ShowAngleStepOnModeButtons(PropertyPanelState& panel, double AngleStep) {
    auto& back = panel.SCM6BackColor;
    if (AngleStep == kFifteenDegrees) {
        back[0] = ModeButtonColor::Released;
        back[1] = ModeButtonColor::Pressed;
        panel.SCM6Enabled[1] = true;
    } else if (AngleStep == kFiveDegrees) {
        back[0] = ModeButtonColor::Pressed;
        back[1] = ModeButtonColor::Released;
    } else if (AngleStep == 0) {
        back[0] = back[1] = ModeButtonColor::Released;
        panel.SCM6Caption[0] = QStringLiteral("小正交模");
    }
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

void shzp1_Click(EditorContext& cx, PropertyPanelState& panel, const ToolTables& tables, int index) {
    EditingState& ed = cx.ed;
    if (index < 0 || index > 5) return;
    if (panel.pressed(2)) {
        if (ed.Selection.Count == 0) {
            panel.SCM6BackColor[2] = ModeButtonColor::Refused;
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
        panel.ParamValues[std::size_t(index)] = double(ref);
        return;
    }
    panel.ParamPanelIndex = index;
    panel.PickerShown = true;
    panel.Labelsh0 = QStringLiteral("设置") + tables.ParamNames[std::size_t(index)];
    panel.PickerSwatches = index == ParamIndex::Fill ? 8 : 7;
    panel.CustomShown = index != ParamIndex::Style;
    panel.CustomTop = index == ParamIndex::Fill ? 2700 : 2400;
    panel.Textsh0 = index == ParamIndex::Fill ? QString() : QStringLiteral("0.1");
}

void shzp2_Click(EditorContext& cx, PropertyPanelState& panel, const ToolTables& tables, int k) {
    EditingState& ed = cx.ed;
    if (k < 0 || k >= panel.PickerSwatches) return;
    switch (panel.ParamPanelIndex) {
    case ParamIndex::Step:
        panel.ParamValues[0] = tables.StepChoices[std::size_t(k)];
        ed.StepSize = int(vbRound(100 * panel.ParamValues[0]));
        break;
    case ParamIndex::Width:
        panel.ParamValues[1] = tables.WidthChoices[std::size_t(k)];
        ed.CurrentLineWidth = int(vbRound(100 * panel.ParamValues[1]));
        break;
    case ParamIndex::Style:
        ed.CurrentLineStyle = tables.StyleChoices[std::size_t(k)];
        panel.ParamValues[2] = ed.CurrentLineStyle;
        break;
    case ParamIndex::Fill:
        ed.CurrentFillStyle = tables.FillChoices[std::size_t(k)];
        panel.ParamValues[3] = ed.CurrentFillStyle;
        if (ed.CurrentFillStyle != FillStyleCode::Solid) {
            panel.SCM6BackColor[3] = ModeButtonColor::Refused;
            panel.SCM6Caption[3] = QStringLiteral("透明填充");
        } else if (panel.pressed(3)) {
            ed.CurrentFillStyle = FillStyleCode::OpaqueSolid;
        }
        break;
    default: break;
    }
    panel.PickerShown = false;
}

void Textsh_DblClick(EditorContext& cx, PropertyPanelState& panel, int index) {
    EditingState& ed = cx.ed;
    if (index != 0) return;
    const int p = panel.ParamPanelIndex;
    if (p == ParamIndex::Step || p == ParamIndex::Width) {
        const auto typed = PanelNumber(panel.Textsh0);
        if (!typed) {
            panel.Textsh0 = QStringLiteral("0.1");
            cx.prompts.showMessage(QStringLiteral("参数只能是数字!"), kParamTitle, Icon::Warning);
            return;
        }
        double value = *typed;
        if (value < 0.1) {
            value = 0.1;
            panel.Textsh0 = QStringLiteral("0.1");
        }
        // No larger step than the sheet, no wider line than a record can hold.
        const double max = p == ParamIndex::Step ? cx.doc.SheetExtent / 100.0 : kMaxWidthMm;
        if (value > max) {
            refuseCustom(cx, panel, max);
            return;
        }
        const int units = int(vbRound(100 * value));
        if (p == ParamIndex::Step) {
            ed.StepSize = units;
            panel.ParamValues[0] = units / 100.0;
        } else {
            panel.ParamValues[1] = units / 100.0;
            ed.CurrentLineWidth = units;
        }
    }
    panel.PickerShown = false;
}

void SCM6_Click(EditorContext& cx, PropertyPanelState& panel, int index) {
    EditingState& ed = cx.ed;
    auto& back = panel.SCM6BackColor;
    switch (index) {
    case 0:
        if (!panel.pressed(0)) {
            back[0] = ModeButtonColor::Pressed;
            ed.AngleStep = panel.SavedAngleStep = kFiveDegrees;
            panel.PressedButtonColor = ModeButtonColor::Pressed;
        } else if (panel.SCM6Caption[0] == QStringLiteral("小正交模")) {
            // Pressed again: the double-line crossing state, still at 5 degrees.
            panel.DoubleLinePanelShown = true;
            ed.DoubleLineCrossMode = -1;
            panel.SCM6Caption[0] = QStringLiteral("双线小交");
        } else {
            back[0] = ModeButtonColor::Released;
            ed.AngleStep = panel.SavedAngleStep = 0;
            panel.PressedButtonColor = ModeButtonColor::Released;
            panel.DoubleLinePanelShown = false;
            ed.DoubleLineCrossMode = 0;
            panel.SCM6Caption[0] = QStringLiteral("小正交模");
        }
        back[1] = ModeButtonColor::Released;
        break;
    case 1:
        if (panel.pressed(1)) {
            back[1] = ModeButtonColor::Released;
            ed.AngleStep = panel.SavedAngleStep = 0;
            panel.PressedButtonColor = ModeButtonColor::Released;
        } else {
            back[1] = ModeButtonColor::Pressed;
            ed.AngleStep = panel.SavedAngleStep = kFifteenDegrees;
            panel.PressedButtonColor = ModeButtonColor::Pressed;
            back[0] = ModeButtonColor::Released;
        }
        break;
    case 2:
        if (panel.pressed(2)) back[2] = ModeButtonColor::Released;
        else if (ed.Selection.Count > 0) back[2] = ModeButtonColor::Pressed;
        break;
    case 3:
        if (panel.pressed(3)) {
            back[3] = ModeButtonColor::Released;
            panel.SCM6Caption[3] = QStringLiteral("透明填充");
            ed.CurrentFillStyle = int(panel.ParamValues[3]);
        } else if (ed.CurrentFillStyle == FillStyleCode::Solid) {
            back[3] = ModeButtonColor::Pressed;
            panel.SCM6Caption[3] = QStringLiteral("遮盖填充");
            ed.CurrentFillStyle = FillStyleCode::OpaqueSolid;
        }
        break;
    default: break;
    }
}
