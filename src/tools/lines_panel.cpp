/*
 * Turns panel input into the side, spacing, count and line width that drawing uses. Option clicks
 * and scroll bars write their values straight away, while typed text is parsed and range-checked
 * when its box loses the focus. Refused input goes through one helper that restores a default text
 * and shows a warning, and the caller then stores the matching value. Lengths are shown in
 * millimetres and kept as whole hundredths.
 */
#include "tools/lines_panel.h"

#include "common/vb_numeric.h"
#include "editing/editing_state.h"

namespace {

const QString kLinesErrorTitle = QStringLiteral("参数错误!");

QString& text3(EditorContext& cx, int i) { return cx.panels.CopyLine.Text3[std::size_t(i)].Caption; }

void refuse(EditorContext& cx, int index, const QString& putBack, const QString& message) {
    text3(cx, index) = putBack;
    cx.prompts.showMessage(message, kLinesErrorTitle, Icon::Warning);
}

// A spacing box: 0.5 .. 100 mm. The value stored always matches the text put back.
void checkSpacing(EditorContext& cx, LineParallels& parallel, int index, double v, const QString& putBack) {
    // The rounding comes before the range test, so 0.496 becomes 50 and passes while 0.49 becomes
    // 49 and is refused.
    const auto units = vbRound(v * 100);
    if (units >= 50 && units <= 10000) {
        parallel.spacing = int(units);
        return;
    }
    refuse(cx, index, putBack, QStringLiteral("距离不得小于0.5和大于100"));
    parallel.spacing = int(vbRound(Val(putBack) * 100));
}

}  // namespace

void Option1_Click(EditorContext& cx, LineParallels& parallel, int index) {
    // Each panel is read through one button of its pair, 0 or 3, whichever of the two was clicked.
    const int leftUp = index <= 1 ? 0 : 3;
    parallel.side = cx.panels.CopyLine.Option1[std::size_t(leftUp)].Value ? 1 : -1;
}

void Option3_Click(LineParallels& parallel, const RoadPanel& road) {
    parallel.side = road.Option3[0].Value ? 1 : -1;
}

void VScroll2_Change(EditorContext& cx, LineParallels& parallel, int index, int value) {
    if (index == 0) {
        // The bar counts tenths: 5 shows 0.5, and reading that text back stores a width of 50.
        text3(cx, 1) = numberText(value / 10.0);
        cx.ed.CurrentLineWidth = int(vbRound(Val(text3(cx, 1)) * 100));
    } else if (index == 1) {
        text3(cx, 6) = numberText(value);
        parallel.count = value;
    }
}

void Combo9_Change(LinesState& ls, const QString& text) {
    const QString t = text.trimmed();
    if (!t.isEmpty()) ls.LastLineType = t;
}

void Text3_LostFocus(EditorContext& cx, const TransformState& ts, LineParallels& parallel, int index) {
    QString& t = text3(cx, index);
    bool numeric = false;
    const double v = t.trimmed().toDouble(&numeric);
    if (!numeric) {
        // Text that is not a number only empties the box; the stored setting keeps its value.
        t.clear();
        return;
    }
    switch (index) {
    case 2:
    case 3:
        if (v < 1 || v > 100) refuse(cx, index, QStringLiteral("1"), QStringLiteral("参数不得小于1和大于100!"));
        break;
    case 4:
        // Box 4 is the sweep angle only in the copy-around-a-centre mode.
        if (int(ts.ArrayCopyParams[0]) != 1) break;
        if (v < -360 || v > 360) refuse(cx, index, QStringLiteral("360"), QStringLiteral("环绕角是一个圆弧,不得小于-360和大于360"));
        else t = numberText(v);
        break;
    case 0: checkSpacing(cx, parallel, index, v, QStringLiteral("2")); break;
    case 7: checkSpacing(cx, parallel, index, v, QStringLiteral("1")); break;
    case 1: {
        // Widths from 0.1 to 2 mm pass as 10 to 200. The fallback text 0.2 matches the stored 20.
        const auto w = vbRound(v * 100);
        if (w >= 10 && w <= 200) cx.ed.CurrentLineWidth = int(w);
        else {
            refuse(cx, index, QStringLiteral("0.2"), QStringLiteral("线宽无效"));
            cx.ed.CurrentLineWidth = 20;
        }
        break;
    }
    case 6:
        if (v >= 1 && v <= 1000) parallel.count = int(v);
        else {
            refuse(cx, index, QStringLiteral("2"), QStringLiteral("根数无效"));
            parallel.count = 2;
        }
        break;
    default: break;
    }
}
