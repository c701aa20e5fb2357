/*
 * Works out the next number for a label, finds the label a pick means and writes the number into
 * the page. RenumberLabel ties these together: the first click on a label with an empty box only
 * loads the box, and later clicks put the box's text on the label and advance the box. The page is
 * changed through an EditStep, while the selection holds copies that are updated separately.
 * Marking a text as renumberable is a separate path that sets its FillStyle to 0.
 */
#include "tools/text_numbering.h"

#include "editing/editing_state.h"
#include "editing/transforms.h"
#include "paint/painter.h"
#include "tools/text_support.h"

namespace {

bool isAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// A run of decimal digits plus one, as decimal digits of any length ("099" gives "100").
QString incremented(QString digits) {
    // Adds one with a carry from the right: "129" turns its 9 into 0 and its 2 into 3, giving
    // "130". The loop runs out just for nines or an empty run, and then a leading 1 is added.
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        if (digits[i] != u'9') {
            digits[i] = QChar(digits[i].unicode() + 1);
            return digits;
        }
        digits[i] = u'0';
    }
    return QStringLiteral("1") + digits;
}

// The subtraction is done in double so that edges far apart cannot overflow an integer.
WorldPoint boxCentre(const BoxRect& b) {
    return {roundToLong((double(b.Right) - b.Left) / 2 + b.Left), roundToLong((double(b.Bottom) - b.Top) / 2 + b.Top)};
}

bool isNumberLabel(const ElementRecord& r) { return r.Kind == ElementKind::Text && r.Role == ElementRole::Number; }

}  // namespace

QString ReplaceLabelNumber(const QString& text, int n) {
    if (text.isEmpty()) return QStringLiteral("1");
    // Scanning from the end finds the last run, so "A12-7B" with n = 0 keeps "A12-" and "B" and
    // becomes "A12-8B".
    qsizetype end = text.size();
    while (end > 0 && !isAsciiDigit(text[end - 1])) --end;
    QString prefix, suffix, run;
    if (end == 0) {
        // No digit: the whole text stands for a run of its width with the value 0.
        run = QString(text.size(), u'0');
    } else {
        qsizetype begin = end;
        while (begin > 0 && isAsciiDigit(text[begin - 1])) --begin;
        prefix = text.left(begin);
        suffix = text.mid(end);
        run = text.mid(begin, end - begin);
    }
    const QString number = n != 0 ? QString::number(n) : incremented(run);
    // The sign is taken off before padding so that the zeros go behind it, and it counts towards
    // the run's width: -5 in place of "007" gives "-05". A number longer than the run is not cut.
    const bool negative = number.startsWith(u'-');
    const QString digits = negative ? number.mid(1) : number;
    const QString padded = digits.rightJustified(run.size() - (negative ? 1 : 0), u'0');
    return prefix + (negative ? QStringLiteral("-") : QString()) + padded + suffix;
}

namespace {

// The page index of the number label a pick chose: the selection's first record when it is
// one (a text pick: the label itself, or a member of the template in SelectedIndexes[1]),
// else, for a template picked as a whole (the labels of placed poles are members of their
// template), the member under the cursor when it is one. 0 when none.
int pickedNumberLabel(const EditorContext& cx, int& head) {
    const EditingState& ed = cx.ed;
    head = 0;
    // SelectedIndexes[0] is the record under the cursor and [1] the page index of the selection's
    // first record. Selection[1] is read below without a test, so the caller must make sure that
    // the selection is not empty.
    const int first = ed.SelectedIndexes.size() > 1 ? ed.SelectedIndexes[1] : 0;
    const int hit = ed.SelectedIndexes.empty() ? 0 : ed.SelectedIndexes[0];
    if (isNumberLabel(ed.Selection[1])) {
        if (ed.PickedInComposite && IsPageIndex(cx, first) && IsPageIndex(cx, hit) && isNumberLabel(cx.doc.PageElements[hit])) {
            head = first;
            return hit;
        }
        return IsPageIndex(cx, first) && isNumberLabel(cx.doc.PageElements[first]) ? first : 0;
    }
    if (!IsCompositeHead(ed.Selection[1]) || !IsPageIndex(cx, first) || !IsPageIndex(cx, hit)) return 0;
    // A head's LineStyle counts the records of its composite, itself included: a head at 10 with
    // LineStyle 4 accepts hits 11 to 13.
    if (hit <= first || hit >= first + cx.doc.PageElements[first].LineStyle) return 0;
    if (!isNumberLabel(cx.doc.PageElements[hit])) return 0;
    head = first;
    return hit;
}

}  // namespace

void RenumberLabel(EditorContext& cx, TextState& ts, QString& Text11_7) {
    EditingState& ed = cx.ed;
    if (ed.Selection.Count < 1) {
        ts.Text2.Visible = false;
        return;
    }
    int head = 0;
    const int at = pickedNumberLabel(cx, head);
    if (at == 0) return;
    // With an empty box the click just sets where numbering starts; the page stays as it is.
    if (Text11_7.isEmpty()) {
        Text11_7 = ReplaceLabelNumber(cx.doc.PageElements[at].Text, 0);
        return;
    }
    ElementList one;
    // The change is made on a copy in a one-record list, the form MoveElements works on, and
    // reaches the page through the edit step.
    one.append(cx.doc.PageElements[at]);
    ElementRecord& label = one[1];
    // Must be taken before the text is measured again, since the label is moved back to this point
    // afterwards.
    const WorldPoint before = boxCentre(label.Box);
    label.Text = Text11_7;
    RemeasureText(cx, ts, label);
    // The label keeps its centre.
    MoveElements(cx, nullptr, one, 1, 1, {}, boxCentre(label.Box), before);
    EditStep step(cx);
    StorePageRecord(step, at, label);
    if (head > 0) {
        // Its template's box follows the label.
        MatchListCount(cx.doc);
        // The label is stored first because this box is computed from the page's records. Both
        // changes belong to one edit step.
        const BoxRect box = CompositeMembersBox(cx.doc.PageElements, head, cx.doc.SheetExtent);
        if (head <= cx.doc.PageElements.Count) step.change(head).Box = box;
    }
    step.commit();
    if (head == 0) ed.Selection[1] = label;
    RedrawCanvas(cx);
    cx.canvas.DrawMode = DrawModeCode::CopyPen;
    PaintContext pc = cx.paint();
    // Drawn after the repaint, which would otherwise cover the coloured label.
    DrawElementInColor(pc, label, 255);
    cx.services.canvasChanged();
    // Passing 0 advances the box by its own value: after "A09" was put on the label it holds
    // "A10".
    Text11_7 = ReplaceLabelNumber(Text11_7, 0);
}

// Text around the digits and the run's width stay: "A017" becomes "A001", and an empty box becomes
// "1".
void Command22_Click(QString& Text11_7, int& QuickDrawSteps) {
    Text11_7 = ReplaceLabelNumber(Text11_7, 1);
    QuickDrawSteps = 0;
}

// ".5", "5." and "-3" pass; "1.2.3", "1-2", a lone sign and an empty text fail. Blanks at either
// end are ignored.
bool IsNumericText(const QString& text) {
    const QString t = text.trimmed();
    qsizetype i = 0;
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-')) ++i;
    int digits = 0, points = 0;
    for (; i < t.size(); ++i) {
        if (isAsciiDigit(t[i])) ++digits;
        else if (t[i] == u'.' && ++points == 1) continue;
        else return false;
    }
    return digits > 0;
}

void zhwzpx_Click(EditorContext& cx) {
    EditingState& ed = cx.ed;
    // The mark changes nothing on the screen: the message line says what happened.
    if (ed.Selection.Count < 1 || ed.ToolGroup != ToolGroupId::Select || (ed.SubTool != 0 && ed.SubTool != 2)) {
        ed.Label22 = QStringLiteral("请先用选择工具选中一个数字文字或整个模板,再转换");
        return;
    }
    // FillStyle 0 is the mark itself, so texts that already carry it are left out.
    const auto markable = [](const ElementRecord& r) {
        return r.Kind == ElementKind::Text && IsNumericText(r.Text) && r.FillStyle != 0;
    };
    int chosen = 0;
    const ElementRecord& first = ed.Selection[1];
    // The head's count equals the selection's count just when the template is selected as a whole.
    if (first.Kind == ElementKind::TemplateHead && first.LineStyle == ed.Selection.Count) {
        bool firstTextPassed = false;
        for (int k = 2; k <= ed.Selection.Count; ++k) {
            const ElementRecord& r = ed.Selection[k];
            if (r.Kind != ElementKind::Text) continue;
            // The template's first text is passed over whatever it holds. With texts "7", "12" and
            // "13" after the head, "12" is chosen, and a later call can go on to "13".
            if (!firstTextPassed) {
                firstTextPassed = true;
                continue;
            }
            if (r.Role != ElementRole::Span && markable(r)) {
                chosen = k;
                break;
            }
        }
    } else if (ed.Selection.Count == 1 && markable(first)) {
        chosen = 1;
    }
    if (chosen == 0) {
        ed.Label22 = QStringLiteral("选中的元素中没有可转换的数字文字(已转换的不再转换)");
        return;
    }
    ed.Selection[chosen].FillStyle = 0;
    const int at = chosen < int(ed.SelectedIndexes.size()) ? ed.SelectedIndexes[std::size_t(chosen)] : 0;
    if (!IsPageIndex(cx, at) || cx.doc.PageElements[at].Kind != ElementKind::Text) return;
    ed.Label22 = QStringLiteral("已将文字“") + ed.Selection[chosen].Text + QStringLiteral("”转换为可自动排序");
    // Starts from the page's own record, so nothing but the mark is carried over from the
    // selection's copy.
    ElementRecord r = cx.doc.PageElements[at];
    r.FillStyle = 0;
    EditStep step(cx);
    StorePageRecord(step, at, r);
    step.commit();
}
