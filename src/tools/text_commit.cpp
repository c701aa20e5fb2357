// TEXT2_END: committing the in-canvas editor. A new text is appended and left selected; an
// edited text goes back to its own record (a composite member to its place in the group);
// quick drawing's number boxes and span entry have commits of their own.
#include "common/vb_numeric.h"
#include "common/colorref.h"
#include "editing/commit.h"
#include "editing/editing_state.h"
#include "editing/picking.h"
#include "editing/selection.h"
#include "paint/painter.h"
#include "tools/text_editor.h"
#include "tools/text_support.h"

namespace {

bool inGroup(const EditingState& ed, int g, int s) { return ed.ToolGroup == g && ed.SubTool == s; }

// The value of a text from its first digit on ("杆12" gives 12).
double valueFromFirstDigit(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text[i].isDigit()) return Val(text.mid(i));
    return 0;
}

bool isSpanText(const ElementRecord& r) { return r.Kind == ElementKind::Text && r.Role == ElementRole::Span; }

int firstSpanText(const EditorContext& cx, int from, int to) {
    for (int i = std::max(from, 1); i <= to; ++i)
        if (isSpanText(cx.doc.PageElements[i])) return i;
    return 0;
}

void hideEditor(TextState& ts) {
    ts.Text2.Visible = false;
    ts.Text2.HasFocus = false;
}

// Quick drawing sub-tool 11: the span text shown gets the typed length, and the editor
// walks on to the next span text of the route.
void spanEntryCommit(EditorContext& cx, TextState& ts) {
    EditingState& ed = cx.ed;
    ElementRecord& w = cx.doc.WorkElement;
    if (isSpanText(w) && !w.Text.isEmpty()) {
        if (IsPageIndex(cx, ts.NumberStart) && isSpanText(cx.doc.PageElements[ts.NumberStart])) {
            ElementRecord span = cx.doc.PageElements[ts.NumberStart];
            span.Text = numberText(Val(ts.SpanText));
            // Measured again, so that its box and corners fit the new length.
            RemeasureText(cx, ts, span);
            EditStep step(cx);
            StorePageRecord(step, ts.NumberStart, span);
            step.commit();
        }
        w.Text.clear();
        w.AuxValue = std::monostate{};
        RedrawCanvas(cx);
    }
    if (ed.Selection.Count < 1 || w.Role != ElementRole::Span) return;
    const int last = LastPageRecord(cx);
    const int i = firstSpanText(cx, ts.SpanNext, last);
    if (i == 0) {
        ts.SpanEditFresh = true;
        return;
    }
    if (ts.SpanEditFresh) w.Text = ts.Text2.Text;
    else w = cx.doc.PageElements[i];
    PrepareTextEditor(cx, ts, w);
    RedrawCanvas(cx);
    if (w.PointCount() >= 1) {
        ts.Text2.Left = w.Points[1].X;
        ts.Text2.Top = w.Points[1].Y;
        cx.view.ViewCentrePoint = w.Points[1];
    }
    cx.services.scrollToPoint();
    ts.Text2.Text = w.Text;
    ts.Text2.HasFocus = false;   // the canvas keeps the keys
    ts.NumberStart = i;
    ts.SpanText = ts.Text2.Text;
    if (!ts.SpanEditFresh && ts.SpanNext == ts.SpanWalkStart) {
        hideEditor(ts);
        return;
    }
    int next = firstSpanText(cx, i + 1, last);
    if (next == 0) next = firstSpanText(cx, 1, i);
    ts.SpanNext = next;
    ts.SpanEditFresh = true;
}

// Is the editor's text a text of the page (rather than a new one)?
bool editsExistingText(const EditingState& ed, const TextState& ts) {
    if (ed.ToolGroup != ToolGroupId::Text) return true;
    switch (ed.SubTool) {
    case 3: case 4: case 5: case 7: return true;
    // Sub-tool 6 opens either; typing sets DragPhase 1 for both, so the opening decides.
    case 6: return ts.EditingExistingText;
    default: return false;
    }
}

void leaveSelectedWithFrame(EditorContext& cx) {
    ComputeSelectionBox(cx, 0);
    cx.ed.DragPhase = 2;
    cx.FrameStyle() = FrameStyleCode::FrameOnly;
    RedrawCanvas(cx);
}

void commitExisting(EditorContext& cx, TextState& ts) {
    EditingState& ed = cx.ed;
    const ElementRecord& w = cx.doc.WorkElement;
    const int slot = ts.EditInComposite ? ts.CompositePosition : 1;
    const int at = slot >= 1 && slot < int(ed.SelectedIndexes.size()) ? ed.SelectedIndexes[std::size_t(slot)] : 0;
    // The edited text goes back only over a text: nothing else may be overwritten by it.
    if (w.Kind != ElementKind::Text || !IsPageIndex(cx, at) || cx.doc.PageElements[at].Kind != ElementKind::Text) {
        ed.DragPhase = 0;
        RedrawCanvas(cx);
        return;
    }
    EditStep step(cx);
    StorePageRecord(step, at, w);
    step.commit();
    // It stays selected on its own, by its page index: the next click writes it back there.
    ed.Selection.ensureUpper(1);
    ed.Selection[1] = w;
    ed.Selection.Count = 1;
    ed.SelectedIndexes.resize(std::max<std::size_t>(ed.SelectedIndexes.size(), 2));
    ed.SelectedIndexes[1] = at;
    ts.EditInComposite = false;
    ts.CompositePosition = 0;
    leaveSelectedWithFrame(cx);
}

void commitNew(EditorContext& cx, TextState& ts) {
    EditingState& ed = cx.ed;
    ed.WorkElement2 = cx.doc.WorkElement;
    CommitElement(cx);
    const int at = cx.pageCount();
    ClearSelection(ed);
    ed.Selection.append(cx.doc.PageElements[at]);
    ed.SelectedIndexes.assign(2, at);
    ed.SelectionPage = cx.doc.CurrentPage;
    ts.EditInComposite = false;
    ts.CompositePosition = 0;
    leaveSelectedWithFrame(cx);
}

void ordinaryCommit(EditorContext& cx, TextState& ts) {
    EditingState& ed = cx.ed;
    ElementRecord& w = cx.doc.WorkElement;
    QString text = ts.Text2.Text;
    if (text.trimmed().isEmpty()) {
        ed.DragPhase = 0;
        hideEditor(ts);
        if (!inGroup(ed, ToolGroupId::Edit, 6)) {
            RedrawCanvas(cx);   // an edited text was blanked out on the canvas when the editor opened
            return;
        }
        text = QStringLiteral("  ");
    }
    if (text.endsWith(QStringLiteral("\r\n"))) text.chop(2);
    if (w.Kind == ElementKind::Text) {
        w.Text = text;
        RemeasureText(cx, ts, w);
        hideEditor(ts);
        if (w.ObjectCode == ObjectMarker::FillInText) w.LineColor = w.Text == QStringLiteral("空") ? NamedColor::Grey : 0;
    }
    const bool existing = editsExistingText(ed, ts);
    if (existing) commitExisting(cx, ts);
    else if (w.Kind == ElementKind::Text) commitNew(cx, ts);
    else hideEditor(ts);
    w.Text.clear();
    w.AuxValue = std::monostate{};
    ts.Text2.Text.clear();
    ts.EditingExistingText = false;
}

}  // namespace

void TEXT2_END(EditorContext& cx, TextState& ts) {
    EditingState& ed = cx.ed;
    const bool textEdit = ed.ToolGroup == ToolGroupId::Text && (ed.SubTool == 5 || ed.SubTool == 6);
    if (textEdit && ed.Selection.Count >= 1 && ed.Selection[1].Role == ElementRole::Number && ts.QuickDrawSteps)
        *ts.QuickDrawSteps = int(std::clamp(valueFromFirstDigit(ts.Text2.Text), -2.0e9, 2.0e9));
    if (inGroup(ed, ToolGroupId::QuickDraw, 7)) return;
    if (inGroup(ed, ToolGroupId::QuickDraw, 2)) {
        ts.Text2.Text = numberText(Val(ts.Text2.Text) + 1);
        return;
    }
    if (inGroup(ed, ToolGroupId::QuickDraw, 11)) {
        spanEntryCommit(cx, ts);
        return;
    }
    ordinaryCommit(cx, ts);
}

namespace {

// The span text whose own pixels lie within the pick window around the cursor, or 0. At a
// small zoom a pole's model label runs over the span text beside it and comes first in the
// page; this sub-tool edits span texts only, so it looks at them alone.
int spanTextAtCursor(EditorContext& cx) {
    const WorldPoint c = cx.ed.track(TrackSlot::Cursor);
    const double mx = kPickMarginPixels * double(cx.view.UnitsPerPixelX);
    const double my = kPickMarginPixels * double(cx.view.UnitsPerPixelY);
    const int last = LastPageRecord(cx);
    for (int i = 1; i <= last; ++i) {
        const ElementRecord& r = cx.doc.PageElements[i];
        const BoxRect& b = r.Box;
        if (!isSpanText(r) || c.X < b.Left - mx || c.X > b.Right + mx || c.Y < b.Bottom - my || c.Y > b.Top + my) continue;
        ElementList one;
        one.append(r);
        if (PickByPixels(cx, one, 1, c)) return i;
    }
    return 0;
}

}  // namespace

void SpanTextClick(EditorContext& cx, TextState& ts) {
    EditingState& ed = cx.ed;
    PickAtCursor(cx, CursorPickMode::Text);
    if (ed.Selection.Count >= 1 && !isSpanText(ed.Selection[1])) {
        if (const int span = spanTextAtCursor(cx); span > 0) {
            ed.Selection.Count = 0;
            ed.Selection.append(cx.doc.PageElements[span]);
            ed.SelectedIndexes.assign(2, span);
        }
    }
    if (ed.Selection.Count < 1 || !isSpanText(ed.Selection[1])) {
        if (ed.Selection.Count < 1 && ts.Text2.Visible) ts.SpanText = ts.Text2.Text;
        return;
    }
    const int index = ed.SelectedIndexes[0];
    ts.SpanText = ts.Text2.Text;
    // The text picked is the one the first Enter writes; the walk then goes on from the
    // span text after it and ends when it comes round to this one again.
    ts.SpanWalkStart = ts.NumberStart = index;
    const int last = LastPageRecord(cx);
    int next = firstSpanText(cx, index + 1, last);
    if (next == 0) next = firstSpanText(cx, 1, index);
    ts.SpanNext = next;
    const ElementRecord& w = TakePickedTextIntoEditor(cx, ts);
    if (w.PointCount() >= 1) {
        ts.Text2.Left = w.Points[1].X;
        ts.Text2.Top = w.Points[1].Y;
    }
    ts.Text2.Text = w.Text;
    ts.Text2.Visible = true;
    ts.SpanEditFresh = true;
    // The click event that follows this release must not commit the editor it just opened.
    ts.EditorOpen = true;
}
