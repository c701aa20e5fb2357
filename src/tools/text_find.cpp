/*
 * Searches the ordinary texts of the current page and replaces or deletes them, driven by the
 * panel's buttons or by keys that stand for them. FindHit is the page index of the current hit and
 * FindFrom the index where the next search begins; a button sets FindFrom to one past the hit,
 * then the search runs. Replacing works on FindHit, and replace all simply moves FindHit over the
 * page and calls the single replacement each time. Replacements are stored through an EditStep,
 * while deletion selects the matching texts and leaves the rest to DeleteSelection.
 */
#include "tools/text_find.h"

#include "common/string_helpers.h"
#include "editing/delete_undo.h"
#include "editing/editing_state.h"
#include "paint/painter.h"
#include "tools/text_support.h"
#include "tools/text_tool.h"

#include <vector>

namespace {

const QString kSearchDoneTitle = QStringLiteral("完成搜索!");

// Upper and lower case differ in both forms of the comparison, as QString compares
// case-sensitively by default.
bool matches(const TextState& ts, const QString& text, const QString& find) {
    return ts.Find.Check3[0].Value ? text == find : text.contains(find);
}

void scrollToViewCentre(EditorContext& cx) {
    cx.services.scrollToPoint();
}

// The new text of the current hit, or nothing when it stays as it is. A replacement never
// leaves a text empty: such a text keeps what it had.
std::optional<QString> replacedText(const TextState& ts, const QString& text, const QString& find,
                                    const QString& replacement) {
    if (ts.Find.Check3[0].Value && !replacement.isEmpty()) {
        if (text != find) return std::nullopt;
        return replacement;
    }
    if (find.isEmpty() || !text.contains(find) || replacement == find) return std::nullopt;
    const QString out = ReplaceAll(text, find, replacement);
    // With "10kV", finding "10" and replacing by "35" gives "35kV"; finding "10kV" with an empty
    // replacement would leave nothing, so the text stays.
    if (out.trimmed().isEmpty() || out == text) return std::nullopt;
    return out;
}


}  // namespace

void ResetTextSearch(TextState& ts) { ts.FindFrom = ts.FindHit = ts.FindCount = ts.ReplacedCount = 0; }

void danbuchazhao(EditorContext& cx, TextState& ts) {
    const QString find = ts.Find.Text4[0].Caption;
    if (find.isEmpty()) return;
    const ElementList& page = cx.doc.PageElements;
    const int last = LastPageRecord(cx);
    // Page records count from 1, and FindFrom is 0 after a reset, so the start is raised to 1.
    for (int i = std::max(ts.FindFrom, 1); i <= last; ++i) {
        const ElementRecord& r = page[i];
        if (!IsOrdinaryText(r) || !matches(ts, r.Text, find)) continue;
        if (r.PointCount() >= 1) cx.view.ViewCentrePoint = r.Points[1];
        scrollToViewCentre(cx);
        PaintContext pc = cx.paint();
        const ElementRecord hit = r;
        // The red is only painted on the canvas, not stored in the record. It comes after the
        // scroll so that it is drawn in the new view.
        DrawElementInColor(pc, hit, 255);
        cx.services.canvasChanged();
        ts.FindHit = i;
        ++ts.FindCount;
        return;
    }
    if (ts.FindFrom == 1 && ts.FindHit == 0)
        cx.prompts.showMessage(QStringLiteral("已经搜索全部页面,没有发现!"), kSearchDoneTitle);
    // With hits at records 3 and 7, the third search starts at 8, finds nothing, reports two
    // places and resets, so the fourth starts at record 1 again.
    if (ts.FindHit > 0)
        cx.prompts.showMessage(QStringLiteral("共查找到 ") + QString::number(ts.FindCount) + QStringLiteral(" 处,替换了 ") +
                                   QString::number(ts.ReplacedCount) + QStringLiteral(" 处"),
                               kSearchDoneTitle);
    ResetTextSearch(ts);
    RedrawCanvas(cx);
}

void danbutihuan(EditorContext& cx, TextState& ts, const QString& find, const QString& replacement, int caller) {
    const int at = ts.FindHit;
    // FindHit is 0 until something is found, so the first press of Replace changes nothing and
    // only goes to the first hit; the next press replaces it.
    if (!IsPageIndex(cx, at) || !IsOrdinaryText(cx.doc.PageElements[at])) return;
    const std::optional<QString> updated = replacedText(ts, cx.doc.PageElements[at].Text, find, replacement);
    if (!updated) return;
    // Inside replace all, the step joins the one replace all holds for all its replacements.
    EditStep step(cx);
    ElementRecord r = cx.doc.PageElements[at];
    r.Text = *updated;
    RemeasureText(cx, ts, r);
    StorePageRecord(step, at, r);
    ++ts.ReplacedCount;
    // Replace all passes 2 and refreshes the composites once after its loop, instead of after each
    // text.
    if (caller == 1) RefreshComposites(step);
    step.commit();
}

void quanbutihuan(EditorContext& cx, TextState& ts, const QString& find, const QString& replacement, int caller) {
    {
        EditStep step(cx);
        const int last = LastPageRecord(cx);
        for (int i = 1; i <= last; ++i) {
            if (!IsOrdinaryText(cx.doc.PageElements[i])) continue;
            ts.FindHit = i;
            danbutihuan(cx, ts, find, replacement, caller);
        }
        RefreshComposites(step);
        // The step is committed and its scope closed before the message box below is shown.
        step.commit();
    }
    cx.prompts.showMessage(QStringLiteral("共替换了 ") + QString::number(ts.ReplacedCount) + QStringLiteral(" 处"),
                           kSearchDoneTitle);
}

void qubushachu(EditorContext& cx, TransformState& tr, TextState& ts, const QString& find) {
    EditingState& ed = cx.ed;
    if (find.isEmpty()) return;
    ClearSelection(ed);
    const ElementList& page = cx.doc.PageElements;
    const int last = LastPageRecord(cx);
    for (int i = 1; i <= last; ++i) {
        const ElementRecord& r = page[i];
        if (IsCompositeHead(r)) {
            // Texts inside templates and other groups are never deleted here.
            i += std::max<int>(r.LineStyle, 1) - 1;
            // LineStyle of a head counts its records, the head included: a head at 5 with
            // LineStyle 4 moves i to 8, and the loop goes on at 9. The lower bound of 1 keeps i
            // from stepping back.
            continue;
        }
        if (IsOrdinaryText(r) && r.Text == find) {
            ed.Selection.append(r);
            // Record and index are added together, because the two lists must stay in step for the
            // deletion.
            ed.SelectedIndexes.push_back(i);
        }
    }
    if (ed.Selection.Count == 0) return;
    ed.SelectionPage = cx.doc.CurrentPage;
    DeleteSelection(cx, tr, 0);
    TextSetUp(cx, ts);
}

void RefreshComposites(EditStep& step) {
    EditorContext& cx = step.context();
    const ElementList& page = cx.doc.PageElements;
    MatchListCount(cx.doc);
    const int last = LastPageRecord(cx);
    std::vector<int> heads;
    for (int h = 1; h <= last; ++h)
        if (IsCompositeHead(page[h])) heads.push_back(h);
    for (auto [h, head] : step.keepEach(heads)) head.Box = CompositeMembersBox(page, h, cx.doc.SheetExtent);
    // Callers must not count on a selection after this call.
    ClearSelection(cx.ed);
}

void Command1_Click(EditorContext& cx, TransformState& tr, TextState& ts, int Index) {
    EditingState& ed = cx.ed;
    ed.track(TrackSlot::DragStart) = cx.view.ViewCentrePoint;
    const QString find = ts.Find.Text4[0].Caption, replacement = ts.Find.Text4[1].Caption;
    if (find.isEmpty()) return;
    switch (Index) {
    case FindButton::FindNext:
        ts.FindFrom = ts.FindHit + 1;
        danbuchazhao(cx, ts);
        break;
    case FindButton::Replace:
        danbutihuan(cx, ts, find, replacement, 1);
        ts.FindFrom = ts.FindHit + 1;
        danbuchazhao(cx, ts);
        break;
    case FindButton::ReplaceAll:
        // An empty replacement is accepted for a single hit, where it cuts the found part out, but
        // not for the whole page.
        if (replacement.isEmpty()) break;
        ResetTextSearch(ts);
        quanbutihuan(cx, ts, find, replacement, 2);
        RedrawCanvas(cx);
        break;
    case FindButton::DeleteAll:
        ResetTextSearch(ts);
        ClearSelection(ed);
        qubushachu(cx, tr, ts, find);
        RedrawCanvas(cx);
        break;
    case FindButton::StartOver:
        RedrawCanvas(cx);
        ResetTextSearch(ts);
        break;
    default: break;
    }
}

// The canvas key table passes on only the keys that isFindPanelKey in text_group.cpp lists, so a
// new letter here has to be added there too.
bool FindPanel_KeyPress(EditorContext& cx, TransformState& tr, TextState& ts, int KeyAscii) {
    const QChar c = QChar(char16_t(KeyAscii)).toLower();
    int button = -1;
    if (KeyAscii == 13) button = FindButton::Replace;
    else if (c == u'a') button = FindButton::ReplaceAll;
    else if (c == u'c') button = FindButton::FindNext;
    else if (c == u'd') button = FindButton::DeleteAll;
    else if (c == u's') button = FindButton::StartOver;
    if (button >= 0) {
        Command1_Click(cx, tr, ts, button);
        return true;
    }
    if (c == u'f') {
        ts.Find.Check3[0].Value = !ts.Find.Check3[0].Value;
        return true;
    }
    return false;
}

void ShowFindPanelTitle(TextState& ts) {
    TextFindPanel& p = ts.Find;
    // The title serves as the mark that the boxes already belong to text find, so reopening the
    // panel keeps the last find and replacement texts.
    if (p.Label7.Caption == kFindPanelTitle) return;
    p.Label7.Caption = kFindPanelTitle;
    p.Text4[0].Caption.clear();
    p.Text4[1].Caption.clear();
}

void ToggleFindPanel(EditorContext& cx, TextState& ts) {
    EditingState& ed = cx.ed;
    bool& shown = cx.panels.shzp[PanelId::FindText];
    shown = !shown;
    if (shown) {
        ResetTextSearch(ts);
        ed.SavedToolGroup = ed.ToolGroup;
        ed.SavedSubTool = ed.SubTool;
        ed.ToolGroup = ToolGroupId::Text;
        ed.SubTool = TextSubTool::FindReplace;
        ShowFindPanelTitle(ts);
    } else {
        // Goes back to the tool saved when the panel was shown, even if another tool was chosen in
        // between.
        ed.ToolGroup = ed.SavedToolGroup;
        ed.SubTool = ed.SavedSubTool;
    }
}
