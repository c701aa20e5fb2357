/*
 * Marks the clicked part or template as existing, new or removed by changing its look and, where
 * it applies, the status letters in material lists. ConstructionStatusClick picks the record under
 * the cursor and sends a shape to partClick and a template head to templateClick. A part click
 * spreads over the neighbouring shapes and may reach back to the template heads of its group; a
 * template click works forward from the head over its members. Page changes go through an EditStep
 * that is committed last, so a failure leaves the page as it was.
 */
#include "tools/status_marking.h"

#include "editing/delete_undo.h"
#include "editing/edit_undo.h"
#include "editing/editing_state.h"
#include "editing/picking.h"

#include <cmath>
#include <exception>

namespace {

// A material list of fewer than six fields has no place for the status letters: the look
// changes, the list is left alone, and the user is told which template it is.
bool listTooShort(EditorContext& cx, const QString& list) {
    // Five commas make six fields; an empty list has none and so counts as too short.
    if (list.count(u',') >= 5) return false;
    cx.prompts.showMessage(QStringLiteral("模板“%1”的材料表不完整，材料未按施工状态标注!").arg(list.section(u',', 0, 0)),
                           QStringLiteral("施工状态"));
    return true;
}

// Page records are numbered from 1, so the highest usable index is one less than the size of
// Items; the smaller of the two limits wins.
int lastRecord(const EditorContext& cx) { return std::min(cx.pageCount(), int(cx.doc.PageElements.Items.size()) - 1); }

// Changes page record i through the command's open edit step.
template <class F>
void change(EditStep& step, int i, F&& f) {
    f(step.change(i));
}

// The parts beside the clicked one: its neighbours of the same group and sub-group that are
// lines, circles or boxes.
std::pair<int, int> runAround(const EditorContext& cx, int e) {
    const ElementList& page = cx.doc.PageElements;
    const ElementRecord& hit = page[e];
    auto same = [&](int i) {
        return page[i].GroupNo == hit.GroupNo && page[i].SubGroupNo == hit.SubGroupNo && IsStatusShape(page[i]);
    };
    // The run grows both ways until a neighbour fails the test. If record 6 is clicked, 7 and 8
    // match and 5 is a text, the result is 6 to 8.
    int first = e, last = e;
    while (first > 1 && same(first - 1)) --first;
    while (last < lastRecord(cx) && same(last + 1)) ++last;
    return {first, last};
}

void markTemplatesBefore(EditStep& step, int runStart, int group, StatusWord s, const StatusTagRules& rules) {
    EditorContext& cx = step.context();
    // Walks back to the start of the page without stopping at the first match, so every head of
    // the group before the run is considered. Any status but Existing is written as new, which is
    // why the caller leaves out Removed.
    for (int i = runStart - 1; i >= 1; --i) {
        const ElementRecord& h = cx.doc.PageElements[i];
        if (h.Kind != ElementKind::TemplateHead || h.GroupNo != group || listTooShort(cx, h.Text)) continue;
        const QString list = s == StatusWord::Existing ? MarkPoleListExisting(h.Text, rules.foundation())
                                                       : MarkPoleListNew(h.Text, rules.foundation());
        // An unchanged list is not written, which keeps the record out of the step.
        if (list != h.Text) change(step, i, [&](ElementRecord& r) { r.Text = list; });
    }
}

void removalMarkAtMouse(EditorContext& cx, WorldPoint& anchor) {
    const EditingState& ed = cx.ed;
    // Each axis follows the mouse only when it is more than 100 units away, so crosses placed in a
    // row stay aligned. With the anchor at (5000, 5000) and the mouse at (5080, 5300), the cross
    // goes to (5000, 5300), and the caller's anchor keeps that value for the next click.
    if (std::abs(double(ed.LastMousePoint.X) - anchor.X) > 100) anchor.X = ed.LastMousePoint.X;
    if (std::abs(double(ed.LastMousePoint.Y) - anchor.Y) > 100) anchor.Y = ed.LastMousePoint.Y;
    cx.doc.WorkElement = RemovalMark(anchor);
    AddElementToPage(cx.doc);
    // The role is cleared once the cross is on the page, so that the next element built in the
    // work record does not carry it.
    cx.doc.WorkElement.Role = 0;
}

void partClick(EditorContext& cx, TransformState& ts, int e, StatusWord s, const StatusTagRules& rules, WorldPoint& anchor) {
    try {
        // The step lives inside the try block, so it is already undone when the handler shows its
        // message.
        EditStep step(cx);
        // A click on an existing cross deletes it, whichever status is chosen.
        if (cx.doc.PageElements[e].Role == ElementRole::StatusMark) {
            // The cross goes; the records after it move up, so all of them are kept.
            step.keepRest(e);
            DeleteSelection(cx, ts, 1);
            ClearSelection(cx.ed);
        } else {
            // The run is fixed before a cross is added, so the new record cannot become part of
            // it.
            const auto [first, last] = runAround(cx, e);
            const int group = cx.doc.PageElements[e].GroupNo;
            if (s == StatusWord::Removed) removalMarkAtMouse(cx, anchor);
            for (int i = first; i <= last; ++i) change(step, i, [&](ElementRecord& r) { ApplyPartLook(r, s); });
            if (s != StatusWord::Removed) markTemplatesBefore(step, first, group, s, rules);
        }
        step.commit();
    } catch (const std::exception&) {
        // The step has put the page back as it was.
        ClearSelection(cx.ed);
        cx.prompts.showMessage(QStringLiteral("不能执行此操作!"), QStringLiteral("施工状态"));
    }
    RedrawCanvas(cx);
}

// The look of one template member. Unlike ApplyPartLook it also handles texts, whose LineStyle
// holds style bits, and it touches line widths only on status shapes. The caller passes the same
// firstText for the whole template.
void applyMemberLook(ElementRecord& r, StatusWord s, bool& firstText) {
    const bool text = r.Kind == ElementKind::Text;
    switch (s) {
    case StatusWord::Removed:
        if (IsStatusShape(r)) KeepLineWidth(r);
        if (r.Kind == ElementKind::Circle) r.FillStyle = FillStyleCode::Transparent;
        // Only the first text of a removed template is underlined; later ones just change colour.
        if (text && firstText) r.LineStyle = TextStyleBits::Underline;
        r.LineColor = r.FillColor = kRemovedColor;
        break;
    case StatusWord::New:
        // A shape with an empty text has no width restored and keeps its present one.
        if (IsStatusShape(r) && !r.Text.isEmpty()) {
            RestoreLineWidth(r);
            r.FillColor = 0;
        }
        if (r.Kind == ElementKind::Circle) r.FillStyle = FillStyleCode::Transparent;
        if (text) r.LineStyle = 0;
        r.LineColor = r.FillColor = 0;
        break;
    case StatusWord::Existing:
        if (r.Kind == ElementKind::Circle) r.FillStyle = FillStyleCode::Solid;
        if (IsStatusShape(r)) KeepLineWidth(r);
        if (text) r.LineStyle = TextStyleBits::Italic;
        r.LineColor = r.FillColor = kExistingColor;
        break;
    }
    if (text) firstText = false;
}

void markTemplate(EditStep& step, int h, StatusWord s, const StatusTagRules& rules);

void templateClick(EditorContext& cx, int h, StatusWord s, const StatusTagRules& rules) {
    const ElementList& page = cx.doc.PageElements;
    // The last two digits of ObjectCode hold the status: if StatusCode(s) is 2, a head with code
    // 1502 is already marked, and no step is opened.
    if (page[h].ObjectCode % 100 == StatusCode(s)) {
        RedrawCanvas(cx);
        return;
    }
    try {
        EditStep step(cx);
        markTemplate(step, h, s, rules);
        step.commit();
    } catch (const std::exception&) {
        // The step has put the page back as it was.
        cx.prompts.showMessage(QStringLiteral("不能执行此操作!"), QStringLiteral("施工状态"));
    }
    RedrawCanvas(cx);
}

// The head takes the status code and its list the status letters; its members the look.
void markTemplate(EditStep& step, int h, StatusWord s, const StatusTagRules& rules) {
    EditorContext& cx = step.context();
    const ElementList& page = cx.doc.PageElements;
    const QString status = StatusText(s);
    // Checked once before the change; a short list stays as it is, while the code and the look
    // still change.
    const bool keepList = listTooShort(cx, page[h].Text);
    change(step, h, [&](ElementRecord& r) {
        r.ObjectCode = WithStatusCode(r.ObjectCode, s);
        if (!keepList) r.Text = TagCodesByStatus(status, r.Text, cx.library, rules);
    });
    // Taken after the change, so that the members receive the new ObjectCode.
    const ElementRecord head = page[h];
    bool firstText = true;
    for (int i = h + 1; i <= lastRecord(cx); ++i) {
        const ElementRecord& m = page[i];
        // Members follow their head directly, so the first record of another group or sub-group,
        // or another head, ends the template.
        if (m.Kind == ElementKind::TemplateHead || m.GroupNo != head.GroupNo || m.SubGroupNo != head.SubGroupNo) break;
        change(step, i, [&](ElementRecord& r) {
            r.ObjectCode = head.ObjectCode;
            applyMemberLook(r, s, firstText);
        });
    }
}

}  // namespace

// The look of a single part. Of the three, only an existing circle is filled solid; new and
// removed circles become transparent, so switching between states also resets the fill.
void ApplyPartLook(ElementRecord& r, StatusWord s) {
    switch (s) {
    case StatusWord::Existing:
        KeepLineWidth(r);
        r.LineColor = r.FillColor = kExistingColor;
        if (r.Kind == ElementKind::Circle) r.FillStyle = FillStyleCode::Solid;
        break;
    case StatusWord::New:
        RestoreLineWidth(r);
        r.LineColor = r.FillColor = 0;
        if (r.Kind == ElementKind::Circle) r.FillStyle = FillStyleCode::Transparent;
        break;
    case StatusWord::Removed:
        KeepLineWidth(r);
        r.LineColor = r.FillColor = kRemovedColor;
        if (r.Kind == ElementKind::Circle) r.FillStyle = FillStyleCode::Transparent;
        break;
    }
}

void ConstructionStatusClick(EditorContext& cx, TransformState& ts, const QString& status, const StatusTagRules& rules,
                             WorldPoint& removalAnchor) {
    PickAtCursor(cx, CursorPickMode::Ordinary);
    EditingState& ed = cx.ed;
    // Slot 0 of SelectedIndexes is not used, so a picked record needs at least two entries.
    if (ed.Selection.Count < 1 || ed.SelectedIndexes.size() < 2) return;
    const std::optional<StatusWord> s = StatusFromText(status);
    const int e = ed.SelectedIndexes[1];
    if (e < 1 || e > lastRecord(cx)) return;
    const ElementRecord& hit = ed.Selection[1];
    // An unknown status changes no record, though the pick above has already updated the
    // selection.
    if (!s) return;
    if (IsStatusShape(hit)) {
        partClick(cx, ts, e, *s, rules, removalAnchor);
    } else if (hit.Kind == ElementKind::TemplateHead) {
        templateClick(cx, e, *s, rules);
    }
}
