/*
 * Walks the current page's records from index 1 and runs each through ModelTextHits, which yields
 * nothing for a record that is not a matching template head. ModelTextCommand picks the walk:
 * scroll to the first hit, replace with or without asking, delete all after one question, or
 * delete one by one. The asking walks go through showHit, which also selects the template, and end
 * each one with doneWithTemplate. Replacing keeps record positions, while deleting shifts them, so
 * the loops advance differently.
 */
#include "quantities/template_model_texts.h"

#include "editing/delete_undo.h"
#include "editing/edit_undo.h"
#include "editing/editing_state.h"
#include "editing/selection.h"
#include "editing/transforms.h"
#include "model/document.h"
#include "model/geometry.h"
#include "paint/painter.h"

#include <algorithm>

namespace {

constexpr std::uint32_t kShownColor = 65280;   // the template being asked about, in green

// The hit's top-left corner in the middle of the view, its template selected and green.
void showHit(EditorContext& cx, int h, int hit) {
    const BoxRect& b = cx.doc.PageElements[hit].Box;
    std::vector<DisplayMark> marks;
    MarkMembers(marks, cx.doc.PageElements, GroupEndFromHead(cx, h), h, kShownColor);
    cx.painter.Marks.lay(MarkOwner::FoundTemplate, cx.doc, std::move(marks));
    cx.view.ViewCentrePoint = {b.Left, b.Top};
    cx.services.scrollToPoint();
    SelectGroupFromHead(cx, h);
    // The scroll's repaint lays the mark; without one it goes over the canvas as it is.
    PaintContext pc = cx.paint();
    DrawHeldMarks(pc, MarkOwner::FoundTemplate);
    cx.services.canvasChanged();
}

// The order matters: the new text is measured before its box is computed, and the head's box is
// taken from the members only after that. Both records change within one step, committed before
// the redraw.
void replaceHit(EditorContext& cx, int h, int hit, const QString& replacement) {
    EditStep step(cx);
    ElementRecord& t = step.change(hit);
    t.Text = replacement;
    cx.services.measureText(t);
    t.Box = ComputeElementBox(t, cx.doc.SheetExtent);
    const BoxRect box = CompositeMembersBox(cx.doc.PageElements, h, cx.doc.SheetExtent);
    if (h >= 1 && h <= cx.doc.PageElements.Count) step.change(h).Box = box;
    step.commit();
    cx.painter.Marks.lift(MarkOwner::FoundTemplate);
    RedrawCanvas(cx);
}

void doneWithTemplate(EditorContext& cx) {
    cx.painter.Marks.lift(MarkOwner::FoundTemplate);
    ClearSelection(cx.ed);
    cx.doc.WorkElement.Text.clear();
}

// The hits of a template are gathered before any of them changes. Answering no goes on to the next
// hit of the same template; a replacement ends the work on that template. With two hits, no and
// then yes adds 1 to the result.
int findOrReplace(EditorContext& cx, const ModelTextQuery& q, bool ask) {
    int replaced = 0;
    for (int h = 1; h <= cx.lastPageRecord(); ++h) {
        const std::vector<int> hits = ModelTextHits(cx.doc.PageElements, cx.lastPageRecord(), h, q);
        for (int hit : hits) {
            showHit(cx, h, hit);
            if (ask && cx.prompts.ask(QStringLiteral("替换型号(Y),不替换型号(N)"), QStringLiteral("替换模板型号!")) != Answer::Yes)
                continue;
            replaceHit(cx, h, hit, q.replacement);
            ++replaced;
            break;
        }
        if (!hits.empty()) doneWithTemplate(cx);
    }
    return replaced;
}

int deleteAll(EditorContext& cx, const ModelTextQuery& q) {
    ClearSelection(cx.ed);
    for (int h = 1; h <= cx.lastPageRecord(); ++h) {
        if (ModelTextHits(cx.doc.PageElements, cx.lastPageRecord(), h, q).empty()) continue;
        // Selection takes the records and SelectedIndexes their page positions in the same order,
        // so both must be appended together. The outer loop then passes over the members, since
        // they are not heads.
        for (int j = h; j <= GroupEndFromHead(cx, h); ++j) {
            cx.ed.Selection.append(cx.doc.PageElements[j]);
            cx.ed.SelectedIndexes.push_back(j);
        }
    }
    cx.ed.SelectionPage = cx.doc.CurrentPage;
    int deleted = 0;
    if (cx.ed.Selection.Count > 1 &&
        cx.prompts.ask(QStringLiteral("删除(Y),不删除(N)"), QStringLiteral("删除选择的模板!")) == Answer::Yes) {
        // Counted before the deletion, while the selection still holds the records. Only heads
        // count, so a template of one head and four members adds 1.
        for (int i = 1; i <= cx.ed.Selection.Count; ++i) deleted += cx.ed.Selection[i].Kind == ElementKind::TemplateHead;
        DeleteSelection(cx, cx.ts, 0);
        RedrawCanvas(cx);
    }
    // Runs after a refusal too, so the selection built for the question does not stay behind.
    ClearSelection(cx.ed);
    return deleted;
}

// Page positions are read afresh on each pass because a deletion moves the later records down. For
// a template at 5 to 8, a yes keeps h at 5 and a no moves it to 9.
int findAndDelete(EditorContext& cx, const ModelTextQuery& q) {
    int deleted = 0;
    for (int h = 1; h <= cx.lastPageRecord();) {
        const std::vector<int> hits = ModelTextHits(cx.doc.PageElements, cx.lastPageRecord(), h, q);
        if (hits.empty()) {
            ++h;
            continue;
        }
        showHit(cx, h, hits.front());
        if (cx.prompts.ask(QStringLiteral("删除这个模板(Y),不删除(N)"), QStringLiteral("删除找到的模板!")) == Answer::Yes) {
            cx.painter.Marks.lift(MarkOwner::FoundTemplate);
            // Deletes what showHit selected, so nothing may change the selection between the two
            // calls.
            DeleteSelection(cx, cx.ts, 0);
            RedrawCanvas(cx);
            ++deleted;
            doneWithTemplate(cx);
            continue;   // the template that followed now stands at h
        }
        doneWithTemplate(cx);
        h = GroupEndFromHead(cx, h) + 1;
    }
    return deleted;
}

}  // namespace

std::vector<int> ModelTextHits(const ElementList& page, int count, int h, const ModelTextQuery& q) {
    std::vector<int> hits;
    // Items has an unused slot 0, so its highest usable index is size - 1; a larger count is cut
    // to that.
    count = std::min(count, int(page.Items.size()) - 1);
    if (h < 1 || h > count || page[h].Kind != ElementKind::TemplateHead || page[h].Text != q.templateText) return hits;
    // A head's LineStyle holds the number of records in its template, the head included. With h =
    // 5 and LineStyle 4 the end is 8 and members 6 to 8 are read. Zero or a negative value counts
    // as 1, which leaves no members and so no hits.
    const int end = std::min(count, h + std::max(1, int(page[h].LineStyle)) - 1);
    for (int j = h + 1; j <= end; ++j) {
        if (page[j].Kind != ElementKind::Text) continue;
        if (page[j].Text != q.model) break;
        hits.push_back(j);
    }
    return hits;
}

int ModelTextCommand(EditorContext& cx, const ModelTextQuery& q, int index) {
    if (q.model.isEmpty() || q.templateText.isEmpty()) return 0;
    switch (index) {
    case ModelTextButton::FindReplace:
        // Without a replacement this button only scrolls to the first hit: nothing is marked,
        // selected or counted.
        if (q.replacement.isEmpty()) {
            for (int h = 1; h <= cx.lastPageRecord(); ++h) {
                const std::vector<int> hits = ModelTextHits(cx.doc.PageElements, cx.lastPageRecord(), h, q);
                if (hits.empty()) continue;
                const BoxRect& b = cx.doc.PageElements[hits.front()].Box;
                cx.view.ViewCentrePoint = {b.Left, b.Top};
                cx.services.scrollToPoint();
                return 0;
            }
            return 0;
        }
        return findOrReplace(cx, q, true);
    case ModelTextButton::DeleteAll: return deleteAll(cx, q);
    case ModelTextButton::FindDelete: return findAndDelete(cx, q);
    case ModelTextButton::ReplaceAll:
        // An empty replacement returns before the question is asked. One yes covers the whole
        // page, so findOrReplace runs with ask off.
        if (q.replacement.isEmpty() ||
            cx.prompts.ask(QStringLiteral("全部替换(Y),不替换(N)"), QStringLiteral("替换模板型号!")) != Answer::Yes)
            return 0;
        return findOrReplace(cx, q, false);
    default: return 0;
    }
}
