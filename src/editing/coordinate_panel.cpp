#include "editing/coordinate_panel.h"

#include "common/quantity_expression.h"
#include "common/vb_numeric.h"
#include "editing/commit.h"
#include "editing/panel_keys.h"
#include "shell/tool_tables.h"

#include <cmath>

namespace {

const QString kParamTitle = QStringLiteral("参数错误!");

bool validBox(int index) { return index >= 0 && index < kCoordinateBoxes; }

// Boxes that hold lengths or coordinates (0..100 % of the sheet); 3 and 7 hold angles.
bool isLengthBox(int index) { return index <= 6 && index != 3; }
bool isAngleBox(int index) { return index == 3 || index == 7; }

struct PanelMessage {
    QString text, title;
};

PanelMessage expressionMessage(QuantityError e) {
    const QString sign = QStringLiteral("符号只能是+,-,*,/,!");
    const QString number = QStringLiteral("修改错误数字!");
    switch (e) {
    case QuantityError::BadOperator: return {QStringLiteral("符号错误!"), sign};
    case QuantityError::BadOperand:
    // A number too large to hold is a bad number, whatever its digits.
    case QuantityError::NotFinite: return {QStringLiteral("数字错误!"), number};
    case QuantityError::NoOperator:
    case QuantityError::Empty: return {QStringLiteral("没有数字!"), kParamTitle};
    // A division by zero has no value: the expression is wrong as typed.
    default: return {QStringLiteral("表达式错误!"), kParamTitle};
    }
}

}  // namespace

std::optional<double> PanelNumber(const QString& text) {
    const QString t = text.trimmed();
    QStringView digits(t);
    if (!digits.isEmpty() && (digits[0] == u'+' || digits[0] == u'-')) digits = digits.mid(1);
    int points = 0, count = 0;
    for (const QChar c : digits) {
        if (c >= u'0' && c <= u'9') ++count;
        else if (c == u'.') ++points;
        else return std::nullopt;
    }
    if (count == 0 || points > 1) return std::nullopt;
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<double> EvalExpression(Prompts& prompts, const QString& value) {
    const QuantityResult r = EvaluatePanelExpression(value);
    if (r.ok) return r.value;
    const PanelMessage m = expressionMessage(r.error);
    prompts.showMessage(m.text, m.title, Icon::Warning);
    return std::nullopt;
}

double CoordinateBoxMaximum(const EditorContext& cx) { return cx.view.DrawingScale * cx.doc.SheetExtent / 100.0; }

bool DressCoordinatePanel(CoordinatePanelState& panel, const ToolTables& tables, int group, int subTool) {
    bool any = false;
    for (int i = 0; i < kCoordinateBoxes; ++i) {
        QString& caption = panel.Lab[std::size_t(i)];
        caption = tables.InputLabels(group, subTool, i);
        panel.TEXVisible[std::size_t(i)] = !caption.isEmpty();
        any = any || !caption.isEmpty();
    }
    return any;
}

bool ResetCoordinatePanel(CoordinatePanelState& panel, const ToolTables& tables, int group, int subTool) {
    panel.SCM7Caption0 = QStringLiteral("清除参数");
    panel.TEXEnabled.fill(true);
    return DressCoordinatePanel(panel, tables, group, subTool);
}

void SetBoxText(CoordinatePanelState& panel, int index, const QString& text) {
    if (!validBox(index)) return;
    panel.TEX[std::size_t(index)] = text;
    panel.TEXTyped[std::size_t(index)] = false;
}

void ShowWorldValue(const EditorContext& cx, CoordinatePanelState& panel, int index, double worldUnits) {
    SetBoxText(panel, index, vbNumberText(cx.view.DrawingScale * worldUnits / 100));
}

void TEX_Change(CoordinatePanelState& panel, int index, const QString& text) {
    if (!validBox(index)) return;
    panel.TEX[std::size_t(index)] = text;
    panel.TEXTyped[std::size_t(index)] = true;
}

void TEX_GotFocus(CoordinatePanelState& panel, int index) {
    // Box 0 offers the scale factor 1.1 and box 3 the angle 15 as a start, but only while
    // the box holds nothing of the user's or of the program's: a focus never takes a value.
    if (index != 0 && index != 3) return;
    const QString& t = panel.TEX[std::size_t(index)];
    if (panel.TEXTyped[std::size_t(index)]) return;
    if (!t.trimmed().isEmpty() && t != QStringLiteral("0")) return;
    SetBoxText(panel, index, index == 3 ? QStringLiteral("15") : QStringLiteral("1.1"));
}

void TEX_LostFocus(EditorContext& cx, CoordinatePanelState& panel, int index) {
    if (!validBox(index)) return;
    const QString text = panel.TEX[std::size_t(index)];
    if (text.isEmpty()) {
        cx.prompts.showMessage(QStringLiteral("没有参数!"), kParamTitle, Icon::Warning);
        SetBoxText(panel, index, QStringLiteral("0"));
        panel.FocusRequest = index;
        return;
    }
    std::optional<double> v = PanelNumber(text);
    if (!v) v = EvalExpression(cx.prompts, text);
    if (!v) return;
    if (isLengthBox(index)) {
        const double max = CoordinateBoxMaximum(cx);
        if (*v > max) {
            cx.prompts.showMessage(QStringLiteral("参数不得大于") + vbNumberText(max), kParamTitle);
            SetBoxText(panel, index, vbNumberText(max));
            panel.FocusRequest = index;
        } else if (*v < 0) {
            cx.prompts.showMessage(QStringLiteral("参数不得小于") + QStringLiteral("0"), kParamTitle);
            SetBoxText(panel, index, QStringLiteral("0"));
            panel.FocusRequest = index;
        }
    } else if (isAngleBox(index) && (*v > 360 || *v < -360)) {
        cx.prompts.showMessage(QStringLiteral("角度不得小于-360和大于360"), kParamTitle);
        panel.FocusRequest = index;
    }
}

void TEX_SC(CoordinatePanelState& panel, int index, QChar letter) {
    if (!validBox(index)) return;
    QString& t = panel.TEX[std::size_t(index)];
    // Both places are found first, then the later one goes first so the other stays put.
    const int upper = t.indexOf(letter.toUpper());
    const int lower = t.indexOf(letter.toLower());
    const int first = std::min(upper, lower), last = std::max(upper, lower);
    if (last >= 0) t.remove(last, 1);
    if (first >= 0 && first != last) t.remove(first, 1);
}

void GoToBox(CoordinatePanelState& panel, int box) {
    if (validBox(box) && panel.TEXVisible[std::size_t(box)]) panel.FocusRequest = box;
}

void TEX_KeyUp(CoordinatePanelState& panel, int index, int keyCode, int shift) {
    const auto row = FindPanelKey(KeyPhase::Up, KeyPlace::CoordinateBox, keyCode, shift);
    if (!row || row->action != PanelKeyAction::LetterToBox) return;
    TEX_SC(panel, index, QChar(keyCode));
    GoToBox(panel, row->box);
}

void ClearCoordinates(EditorContext& cx, CoordinatePanelState& panel) {
    EditingState& ed = cx.ed;
    const bool polylineEntry = ed.ToolGroup == ToolGroupId::Lines && (ed.SubTool == 2 || ed.SubTool == 3);
    if (!polylineEntry) {
        for (int i = 0; i < kCoordinateBoxes; ++i) SetBoxText(panel, i, QStringLiteral("0"));
        return;
    }
    if (cx.doc.WorkElement.PointCount() < 2) {
        ed.DragPhase = 0;
        return;
    }
    FinishCommand(cx);
    panel.TEXEnabled[0] = panel.TEXEnabled[4] = true;
    SetBoxText(panel, 2, QStringLiteral("0"));
}

void SCM7_Click(EditorContext& cx, CoordinatePanelState& panel, int index) {
    if (index == 0) ClearCoordinates(cx, panel);
    else if (index == 1) ConfirmCoordinates(cx, panel);
}
