// Opening and sizing the in-canvas editor, typing into it, and the events that end it.
#include "tools/text_editor.h"

#include "common/colorref.h"
#include "editing/editing_state.h"
#include "editing/picking.h"
#include "paint/painter.h"
#include "tools/text_support.h"

#include <cmath>

namespace {

bool quickDraw(const EditingState& ed, int s) { return ed.ToolGroup == ToolGroupId::QuickDraw && ed.SubTool == s; }

// Measures with CanvasFont, not with the font of the box itself, so CanvasFont must be set before
// the editor is sized. Metrics is dereferenced here and must not be null.
QSizeF editorTextExtent(EditorContext& cx, TextState& ts, const QString& text) {
    return CanvasTextExtent(cx, *ts.Metrics, ts.CanvasFont, text);
}

// Resizes the editor around its text with `margin` widths of "A" and `extraLines` heights
// of "A" to spare.
void fitEditor(EditorContext& cx, TextState& ts, int margin, int extraLines) {
    const QSizeF a = editorTextExtent(cx, ts, QStringLiteral("A"));
    const QSizeF t = editorTextExtent(cx, ts, ts.Text2.Text);
    // With an "A" of 10 x 20 and a text of 50 x 20, margin 8 and one extra line give a box of 130
    // x 40. Absolute values keep the size positive even for a negative extent.
    ts.Text2.Width = roundToLong(std::abs(t.width()) + margin * std::abs(a.width()));
    ts.Text2.Height = roundToLong(extraLines * std::abs(a.height()) + std::abs(t.height()));
}

void showEditorAt(TextState& ts, WorldPoint p) {
    ts.Text2.Left = p.X;
    ts.Text2.Top = p.Y;
    ts.Text2.Visible = true;
    ts.Text2.HasFocus = true;
}

}  // namespace

void PrepareTextEditor(EditorContext& cx, TextState& ts, const ElementRecord& element) {
    // The changes go to a copy, so the element keeps its own direction while the editor's font is
    // built upright. The point count is raised first because Points[8] and Points[9] are written
    // next.
    ElementRecord upright = element;
    if (upright.PointCount() < 9) upright.setPointCount(9);
    upright.Points[8].Y = 0;
    upright.Points[9].X = 0;
    ts.CanvasFont = TextFontSpec(upright, cx.view.transform().pixelsX(upright.Points[8].X));
    ts.Text2.ForeColor = 255;
    ts.Text2.BackColor = 0xFFFFFF;
    const QString& text = element.Text;
    const QSizeF a = editorTextExtent(cx, ts, QStringLiteral("a"));
    const QSizeF t = editorTextExtent(cx, ts, text.isEmpty() ? QStringLiteral("a") : text);
    ts.Text2.Height = roundToLong(std::abs(t.height()));
    // An empty text gets room for four letters; any other gets its own width plus two letters, so
    // typing can start before the next refit.
    ts.Text2.Width = text.isEmpty() ? roundToLong(4 * a.width())
                                    : roundToLong(editorTextExtent(cx, ts, text + QStringLiteral("aa")).width());
    // These two sub-tools show the box at once and leave its font alone. For the others the caller
    // shows it, and the box gets a font of fixed height that does not follow the zoom.
    if (quickDraw(cx.ed, 2) || quickDraw(cx.ed, 11)) {
        ts.Text2.Visible = true;
        return;
    }
    FontSpec own;
    own.FaceName = QString::fromUtf16(kLabelFace);
    own.Height = kEditorFontPixels;
    ts.Text2.Font = own;
}

void OpenNewText(EditorContext& cx, TextState& ts, WorldPoint at) {
    ElementRecord& w = cx.doc.WorkElement;
    // Starting from a blank record keeps the style and points of the last edited text out of the
    // new one.
    w = ElementRecord{};
    w.Kind = ElementKind::Text;
    w.FillStyle = FillStyleCode::Transparent;
    w.setPointCount(9);
    w.Points[0] = w.Points[1] = at;
    // Text2_Change compares lengths with this, so it must start empty for the first character to
    // count as growth by one.
    ts.EditorTextBefore.clear();
    ts.Text2.Text.clear();
    ApplyTextStyle(cx, ts, *ts.Metrics);
    ts.Text2.SelStart = 0;
    // In text sub-tool 6 the commit reads this flag to choose between appending a text and
    // overwriting a picked one.
    ts.EditingExistingText = false;
    ts.EditInComposite = false;
    ts.CompositePosition = 0;
    showEditorAt(ts, at);
    // The click event that follows this release must not commit the empty editor at once.
    ts.EditorOpen = true;
}

// Needs a selected element at Selection[1]; callers check that first. The text is painted over in
// white so that it does not show behind the editor, while its page record stays untouched until
// the commit. The reference returned is WorkElement itself, not a copy.
ElementRecord& TakePickedTextIntoEditor(EditorContext& cx, TextState& ts) {
    ElementRecord& w = cx.doc.WorkElement;
    w = cx.ed.Selection[1];
    PrepareTextEditor(cx, ts, w);
    PaintContext pc = cx.paint();
    DrawElementInColor(pc, w, NamedColor::White);
    cx.services.canvasChanged();
    return w;
}

namespace {

void openOnPickedText(EditorContext& cx, TextState& ts) {
    EditingState& ed = cx.ed;
    PickAtCursor(cx, CursorPickMode::Text);
    // When no text is hit, DragPhase stays 0, so the next click picks again.
    if (ed.Selection.Count < 1 || ed.Selection[1].Kind != ElementKind::Text) return;
    // The pick says where the text goes back to; keep it before the next pick changes it.
    ts.EditInComposite = ed.PickedInComposite;
    ts.CompositePosition = ts.EditInComposite ? ed.PickedCompositePosition : 0;
    ts.EditingExistingText = true;
    ed.DragPhase = 1;
    const ElementRecord& w = TakePickedTextIntoEditor(cx, ts);
    ts.Text2.Text = w.Text;
    ts.Text2.SelStart = int(w.Text.size());
    showEditorAt(ts, w.Points[1]);
    ts.EditTemplateHead = 0;
    ts.EditTemplateName.clear();
    ts.EditTemplateText.clear();
    if (IsModelLabel(w)) OpenModelLabelChoices(cx, ts, ed.SelectedIndexes.empty() ? 0 : ed.SelectedIndexes[0]);
}

// The selected text goes back to the page, moved by the frame's drag at DragPhase 3.
void writeBackSelected(EditorContext& cx, TextState& ts) {
    EditingState& ed = cx.ed;
    ElementRecord& w = cx.doc.WorkElement;
    cx.FrameStyle() = 0;
    if (ed.Selection.Count >= 1 && ed.Selection[1].Kind == ElementKind::Text) {
        w = ed.Selection[1];
        // At DragPhase 2 the text goes back where it was. At 3 it moves by cursor minus drag
        // start: from (100, 200) to (130, 180) is dx 30, dy -20. The subtraction is done in double
        // so that it cannot overflow 32 bits.
        if (ed.DragPhase == 3) {
            const WorldPoint c = ed.track(TrackSlot::Cursor), s = ed.track(TrackSlot::DragStart);
            const std::int32_t dx = roundToLong(double(c.X) - s.X), dy = roundToLong(double(c.Y) - s.Y);
            w.Box = {roundToLong(double(w.Box.Left) + dx), roundToLong(double(w.Box.Top) + dy),
                     roundToLong(double(w.Box.Right) + dx), roundToLong(double(w.Box.Bottom) + dy)};
            // Only the points up to 4 are positions to shift here. Points[8].X is read as a size
            // by PrepareTextEditor and must not change with the place of the text.
            for (int k = 0; k <= 4 && k <= w.PointCount(); ++k)
                w.Points[std::size_t(k)] = {roundToLong(double(w.Points[std::size_t(k)].X) + dx),
                                            roundToLong(double(w.Points[std::size_t(k)].Y) + dy)};
        }
        RemeasureText(cx, ts, w);
        // A composite member is found by its position in the group, a single text at slot 1. A
        // slot outside SelectedIndexes gives 0.
        const int slot = ts.EditInComposite ? ts.CompositePosition : 1;
        const int at = slot >= 1 && slot < int(ed.SelectedIndexes.size()) ? ed.SelectedIndexes[std::size_t(slot)] : 0;
        // Only a text is ever written over a text: a stale index must not overwrite a line.
        if (IsPageIndex(cx, at) && cx.doc.PageElements[at].Kind == ElementKind::Text) {
            EditStep step(cx);
            StorePageRecord(step, at, w);
            step.commit();
        }
    }
    // The reset runs even if nothing was written, so the next click starts with a fresh pick.
    ed.Selection.Count = 0;
    ts.EditInComposite = false;
    ts.CompositePosition = 0;
    ed.DragPhase = 0;
    w.Text.clear();
    w.AuxValue = std::monostate{};
    RedrawCanvas(cx);
}

}  // namespace

// DragPhase decides what a click means: 0 picks a text and opens the editor, 2 or 3 puts the
// framed text back. At 1, while typing, nothing happens here; Pic1_Click ends the editor.
void EditTextAtCursor(EditorContext& cx, TextState& ts) {
    EditingState& ed = cx.ed;
    if (ed.DragPhase == 0) {
        openOnPickedText(cx, ts);
        // Set even when the pick found nothing; the click event that follows then merely clears
        // it.
        ts.EditorOpen = true;
        if (ts.Text2.Visible) ts.Text2.HasFocus = true;
    } else if (ed.DragPhase == 2 || ed.DragPhase == 3) {
        writeBackSelected(cx, ts);
    }
}

void Text2_Change(EditorContext& cx, TextState& ts) {
    const QString text = ts.Text2.Text;
    if (text == QStringLiteral("\r\n")) return;
    const bool vertical = cx.ed.ToolGroup == ToolGroupId::Text && cx.ed.SubTool == 1;
    // Only growth by exactly one character counts as typing, so pasted or deleted text gets no
    // break. After "A" the box holds "A" and a break, three characters; typing "B" makes four,
    // again a growth of one.
    const qsizetype d = text.size() - ts.EditorTextBefore.size();
    if (vertical && d == 1) {
        // One character a line: the line break follows each character typed.
        ts.Text2.Text = text + QStringLiteral("\r\n");
        // Stored with the break included, so the nested call below sees no growth and adds no
        // second break.
        ts.EditorTextBefore = ts.Text2.Text;
        fitEditor(cx, ts, 4, 2);
        ts.Text2.SelStart = int(ts.Text2.Text.size());
        // The box's own change event for the appended break.
        Text2_Change(cx, ts);
        return;
    }
    if (vertical) ts.EditorTextBefore = text;
    fitEditor(cx, ts, 8, 1);
}

void Text2_KeyUp(EditorContext& cx, TextState& ts, int KeyCode, int Shift) {
    EditingState& ed = cx.ed;
    // Any key marks the typing phase, in which EditTextAtCursor ignores clicks.
    ed.DragPhase = 1;
    if (ts.Text2.Text == QStringLiteral("\r\n")) ts.Text2.Text.clear();
    if (KeyCode != TextKey::Enter || !EnterEndsText(ed, Shift)) return;
    if (quickDraw(ed, 11)) ts.Text2.Text.remove(QStringLiteral("\r\n"));
    TEXT2_END(cx, ts);
}

// In text sub-tool 0 Enter ends the text even with Shift. The three in-place tools need Enter
// without Shift, and elsewhere Enter does not end the text.
bool EnterEndsText(const EditingState& ed, int Shift) {
    if (ed.ToolGroup == ToolGroupId::Text && ed.SubTool == 0) return true;
    const bool inPlaceEdit = ed.ToolGroup == ToolGroupId::Edit && ed.SubTool == 6;
    return Shift == 0 && (inPlaceEdit || quickDraw(ed, 2) || quickDraw(ed, 11));
}

void Text2_KeyDown(TextState& ts, int KeyCode, int Shift) {
    if (KeyCode != TextKey::Shift || Shift != 1 || !ts.Models.Combo2.Visible) return;
    // Each key-down event widens the list by another 1000 up to the limit: 9500 becomes 10000.
    ts.Models.Width = std::min(ts.Models.Width + 1000, 10000);
}

void Text2_DblClick(EditorContext& cx, TextState& ts) {
    try {
        TEXT2_END(cx, ts);
    } catch (const std::exception&) {
        RedrawCanvas(cx);
    }
}

void Pic1_Click(EditorContext& cx, TextState& ts, const std::optional<QString>& Label22BeforeRelease) {
    if (!ts.EditorOpen) {
        if (ts.Models.Combo2.Visible) {
            ts.Models.Combo2.Visible = false;
            TEXT2_END(cx, ts);
        }
        // Visibility is read again because an ordinary commit of a text has already hidden the
        // box; it is then not committed twice.
        if (ts.Text2.Visible) {
            ts.Text2.Visible = false;
            TEXT2_END(cx, ts);
        }
    } else {
        ts.EditorOpen = false;
    }
    // A label that the release has just changed is kept; an unchanged one, or one without an
    // earlier value to compare, is cleared.
    if (!Label22BeforeRelease || cx.ed.Label22 == *Label22BeforeRelease) cx.ed.Label22.clear();
}

bool Text2_CanvasKeyPress(EditorContext& cx, TextState& ts, int KeyAscii) {
    // False leaves the key to the caller; true means the editor has used it.
    if (!ts.Text2.Visible) return false;
    QString& t = ts.Text2.Text;
    if (KeyAscii == TextKey::Backspace) {
        if (!t.isEmpty()) t.chop(1);
        ts.Text2.SelStart = std::min<int>(ts.Text2.SelStart, int(t.size()));
        Text2_Change(cx, ts);
        return true;
    }
    if (KeyAscii == TextKey::Enter) {
        if (quickDraw(cx.ed, 11)) {
            ts.SpanText = t;
            // Marks the length as typed, so that the commit loads the next span text instead of
            // carrying this one over.
            ts.SpanEditFresh = false;
            TEXT2_END(cx, ts);
        } else {
            Text2_DblClick(cx, ts);
        }
        return true;
    }
    // The first character replaces the length shown, the later ones add to it: over "35", typing 4
    // and 2 gives "42". SelStart may still point past the emptied text, which the clamp below
    // corrects.
    if (ts.SpanEditFresh) {
        ts.SpanEditFresh = false;
        t.clear();
    }
    const int at = std::clamp(ts.Text2.SelStart, 0, int(t.size()));
    t.insert(at, QChar(char16_t(KeyAscii)));
    ts.Text2.SelStart = at + 1;
    Text2_Change(cx, ts);
    return true;
}

// Closes the editor without committing. EditorOpen must be cleared too, or Pic1_Click would spend
// the next canvas click on clearing it.
void HideTextEditor(TextState& ts) {
    ts.Text2.Visible = false;
    ts.Text2.HasFocus = false;
    ts.Text2.Text.clear();
    ts.Models.Combo2.Visible = false;
    ts.EditorOpen = false;
    ts.EditingExistingText = false;
}

bool Text2_CanvasCtrlD(TextState& ts) {
    if (!ts.Text2.Visible) return false;
    ts.Text2.Text.clear();
    ts.Text2.SelStart = 0;
    return true;
}
