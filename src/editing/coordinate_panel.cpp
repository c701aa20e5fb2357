#include "editing/coordinate_panel.h"

#include "common/quantity_expression.h"
#include "common/vb_numeric.h"
#include "editing/commit.h"
#include "editing/canvas_keys.h"
#include "editing/editing_state.h"

#include <algorithm>
#include <cmath>

namespace {

const QString kCoordinateErrorTitle = QStringLiteral("参数错误!");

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
    case QuantityError::Empty: return {QStringLiteral("没有数字!"), kCoordinateErrorTitle};
    // A division by zero has no value: the expression is wrong as typed.
    default: return {QStringLiteral("表达式错误!"), kCoordinateErrorTitle};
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

void SetBoxText(EditorPanels& panels, int index, const QString& text) {
    if (!validBox(index)) return;
    panels.Coordinates.TEX[std::size_t(index)].Caption = text;
    panels.Coordinates.TEXTyped[std::size_t(index)] = false;
}

void ShowWorldValue(EditorContext& cx, int index, double worldUnits) {
    SetBoxText(cx.panels, index, vbNumberText(cx.view.DrawingScale * worldUnits / 100));
}

void TEX_Change(EditorPanels& panels, int index, const QString& text) {
    if (!validBox(index)) return;
    panels.Coordinates.TEX[std::size_t(index)].Caption = text;
    panels.Coordinates.TEXTyped[std::size_t(index)] = true;
}

void TEX_GotFocus(EditorPanels& panels, int index) {
    // Box 0 offers the scale factor 1.1 and box 3 the angle 15 as a start, but only while
    // the box holds nothing of the user's or of the program's: a focus never takes a value.
    if (index != 0 && index != 3) return;
    if (panels.Coordinates.TEXTyped[std::size_t(index)]) return;
    const QString& t = panels.Coordinates.TEX[std::size_t(index)].Caption;
    if (!t.trimmed().isEmpty() && t != QStringLiteral("0")) return;
    SetBoxText(panels, index, index == 3 ? QStringLiteral("15") : QStringLiteral("1.1"));
}

void TEX_LostFocus(EditorContext& cx, int index) {
    if (!validBox(index)) return;
    EditorPanels& panels = cx.panels;
    const QString text = panels.Coordinates.TEX[std::size_t(index)].Caption;
    if (text.isEmpty()) {
        cx.prompts.showMessage(QStringLiteral("没有参数!"), kCoordinateErrorTitle, Icon::Warning);
        SetBoxText(panels, index, QStringLiteral("0"));
        panels.Coordinates.TEXFocus = index;
        return;
    }
    std::optional<double> v = PanelNumber(text);
    if (!v) v = EvalExpression(cx.prompts, text);
    if (!v) return;
    if (isLengthBox(index)) {
        const double max = CoordinateBoxMaximum(cx);
        if (*v > max) {
            cx.prompts.showMessage(QStringLiteral("参数不得大于") + vbNumberText(max), kCoordinateErrorTitle);
            SetBoxText(panels, index, vbNumberText(max));
            panels.Coordinates.TEXFocus = index;
        } else if (*v < 0) {
            cx.prompts.showMessage(QStringLiteral("参数不得小于") + QStringLiteral("0"), kCoordinateErrorTitle);
            SetBoxText(panels, index, QStringLiteral("0"));
            panels.Coordinates.TEXFocus = index;
        }
    } else if (isAngleBox(index) && (*v > 360 || *v < -360)) {
        cx.prompts.showMessage(QStringLiteral("角度不得小于-360和大于360"), kCoordinateErrorTitle);
        panels.Coordinates.TEXFocus = index;
    }
}

void TEX_SC(EditorPanels& panels, int index, QChar letter) {
    if (!validBox(index)) return;
    QString& t = panels.Coordinates.TEX[std::size_t(index)].Caption;
    // Both places are found first, then the later one goes first so the other stays put.
    const int upper = int(t.indexOf(letter.toUpper()));
    const int lower = int(t.indexOf(letter.toLower()));
    const int first = std::min(upper, lower), last = std::max(upper, lower);
    if (last >= 0) t.remove(last, 1);
    if (first >= 0 && first != last) t.remove(first, 1);
}

void GoToBox(EditorPanels& panels, int box) {
    if (validBox(box) && panels.Coordinates.TEX[std::size_t(box)].Visible) panels.Coordinates.TEXFocus = box;
}

std::optional<int> HotKeyBox(int keyCode) {
    // The letters carry their box in the captions: A first x, B first y, C second x, D
    // second y, E length or third x, F height or third y, G angle, H second angle.
    static constexpr int kBoxOfLetter[] = {0, 4, 1, 5, 2, 6, 3, 7};
    if (keyCode < KeyCode::A || keyCode > KeyCode::A + 7) return std::nullopt;
    return kBoxOfLetter[keyCode - KeyCode::A];
}

void TEX_KeyUp(EditorPanels& panels, int index, int keyCode, int shift) {
    const auto box = HotKeyBox(keyCode);
    if (!box || (shift & (ShiftCode::Ctrl | ShiftCode::Alt)) != 0) return;
    TEX_SC(panels, index, QChar(keyCode));
    GoToBox(panels, *box);
}

void ClearCoordinates(EditorContext& cx) {
    EditingState& ed = cx.ed;
    EditorPanels& panels = cx.panels;
    const SubToolSlots* slot = ActiveSubTool(cx);
    const bool polylineEntry = slot && slot->typedRun;
    if (!polylineEntry) {
        for (int i = 0; i < kCoordinateBoxes; ++i) SetBoxText(panels, i, QStringLiteral("0"));
        return;
    }
    if (cx.doc.WorkElement.PointCount() < 2) {
        ed.DragPhase = 0;
        return;
    }
    // The button is pressed off the canvas: no canvas button is held, so the finish that a
    // double-click would be refused while the left button is down goes through.
    ed.MouseButton = MouseButtonCode::None;
    FinishCommand(cx);
    panels.Coordinates.TEX[0].Enabled = panels.Coordinates.TEX[4].Enabled = true;
    SetBoxText(panels, 2, QStringLiteral("0"));
}

void SCM7_Click(EditorContext& cx, int index) {
    if (index == 0) ClearCoordinates(cx);
    else if (index == 1) ConfirmCoordinates(cx);
}

void InstallCoordinatePanelKeys(EditorContext& cx) {
    KeyBinding letters;
    letters.phase = KeyPhase::Up;
    // After the text editor's Ctrl+D (800); before the keyboard mouse's release and the
    // Enter finish (900), which the shown panel leaves alone, all but the release.
    letters.order = 810;
    letters.matches = [](const EditorContext& c, const KeyEvent& k) {
        return c.panels.shzp[PanelId::Coordinates] && k.code != KeyCode::Ctrl;
    };
    letters.run = [](EditorContext& c, KeyEvent& k) {
        if (k.shift != ShiftCode::None) return;
        if (const auto box = HotKeyBox(k.code)) GoToBox(c.panels, *box);
    };
    InstallKeyBindings(cx, {letters});
}
