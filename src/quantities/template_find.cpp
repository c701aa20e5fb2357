/*
 * Searches the 1-based records of the current page for template heads by name and number range,
 * marks the hits and exchanges them for another template. IsFoundTemplate is the one filter behind
 * finding, highlighting and both kinds of replacing. A single search moves FindFrom past each hit,
 * and the single replacement steps it back to meet the same hit again. The bulk replacement
 * collects the heads first, plans every exchange on the unchanged page, applies the plans together
 * and then translates the old indexes to the new ones.
 */
#include "quantities/template_find.h"

#include "common/prompts.h"
#include "common/string_helpers.h"
#include "common/vb_numeric.h"
#include "editing/editing_state.h"
#include "paint/painter.h"

#include <algorithm>
#include <limits>

namespace {

constexpr std::uint32_t kFoundColor = 65280;   // RGB(0, 255, 0): the template found
constexpr std::uint32_t kMatchColor = 255;     // red: every template of the find name
const QString kReplaceAllProgress = QStringLiteral("正在替换模板，请稍等...");

void keepViewCentre(EditorContext& cx) { cx.ed.track(TrackSlot::DragStart) = cx.view.ViewCentrePoint; }

// Lays the members of the templates at `heads` as the owner's display marks (replacing what
// it had laid): the next repaint, and every one after it, shows them.
void markTemplates(EditorContext& cx, MarkOwner owner, const std::vector<int>& heads, std::uint32_t color) {
    std::vector<DisplayMark> marks;
    for (const int h : heads) MarkMembers(marks, cx.doc.PageElements, cx.lastPageRecord(), h, color);
    cx.painter.Marks.lay(owner, cx.doc, std::move(marks));
}

void selectGroup(EditorContext& cx, int h) {
    EditingState& ed = cx.ed;
    const ElementList& page = cx.doc.PageElements;
    // The head's LineStyle is used as the template's record count, head included. A head at 10
    // with LineStyle 4 selects 10 to 13; a count below 1 selects the head alone, and the page end
    // cuts off a count that runs too far.
    const int last = std::min(h + std::max(1, int(page[h].LineStyle)) - 1, cx.lastPageRecord());
    ClearSelection(ed);
    for (int j = h; j <= last; ++j) {
        ed.Selection.append(page[j]);
        ed.SelectedIndexes.push_back(j);
    }
    ed.SelectionPage = cx.doc.CurrentPage;
}

}  // namespace

LabelNumber SplitLabelNumber(const QString& text) {
    LabelNumber n;
    // The # signs bound the text so that the cuts below work at both ends. "J5-1" becomes
    // "#J5-1#": the digits run from position 2 to before 3, the prefix is the one character from
    // position 1, and the suffix is the two characters from position 3. A text without digits
    // leaves both parts empty.
    const QString s = u'#' + text + u'#';
    qsizetype d = 0;
    while (d < s.size() && !s[d].isDigit()) ++d;
    if (d < s.size()) {
        qsizetype e = d;
        while (e < s.size() && s[e].isDigit()) ++e;
        n.prefix = s.mid(1, d - 1);
        n.suffix = s.mid(e, s.size() - 1 - e);
    }
    n.value = Val(ReplaceAll(ReplaceAll(text, n.prefix, QString()), n.suffix, QString()));
    return n;
}

int PlacedTemplateNumberIndex(const ElementList& page, int count, int h, int memberCount) {
    // Slot 0 of Items is not a record, so the last usable index is its size less one, whatever
    // count the caller passes.
    count = std::min(count, int(page.Items.size()) - 1);
    if (h < 1 || h > count) return 0;
    const int g = page[h].GroupNo;
    const int scanEnd = std::min(count, h + memberCount + kMemberScanSlack - 1);
    int c = 1;
    for (int i = h + 1; i <= scanEnd && page[i].GroupNo == g && page[i].Kind != ElementKind::TemplateHead; ++i) ++c;
    // No following record shares the head's group number, so the library's record count stands in
    // for the group's length. With a head at 20 and memberCount 5, records 21 to 24 are then
    // searched whatever group they carry.
    if (c == 1) c = memberCount;
    for (int i = h + 1; i <= std::min(count, h + c - 1); ++i)
        if (IsNumberLabel(page[i])) return i;
    // A number label may stand before the head under the same group number. The walk back ends at
    // the first record of another group, so it cannot borrow a number from there.
    for (int i = h; i >= 1 && page[i].GroupNo == g; --i)
        if (IsNumberLabel(page[i])) return i;
    return 0;
}

bool IsTemplateInNumberRange(const EditorContext& cx, TemplateLookup& library, const TemplateFindQuery& q, int h,
                             const std::function<QString(int)>& numberAt) {
    // Without a range the answer comes before the library lookup, so a template can be found by
    // name even when the library has no file for it.
    if (!q.rangeApplies || (q.lower.isEmpty() && q.upper.isEmpty())) return true;
    const LibraryTemplate* t = library.find(q.name);
    if (!t) return false;
    const ElementList& page = cx.doc.PageElements;
    const int at = PlacedTemplateNumberIndex(page, cx.lastPageRecord(), h, t->memberCount());
    // A template without a number label fails the filter, and so does every template while just
    // one bound is filled in.
    if (at == 0 || q.lower.isEmpty() || q.upper.isEmpty()) return false;
    const LabelNumber lo = SplitLabelNumber(q.lower), hi = SplitLabelNumber(q.upper);
    const LabelNumber n = SplitLabelNumber(numberAt ? numberAt(at) : page[at].Text);
    // Numbers compare only within one series: "N3" to "N8" takes "N5" but neither "J5" nor "N5-1",
    // whose suffix is "-1". Bounds of different series match nothing.
    if (lo.prefix != hi.prefix || lo.suffix != hi.suffix || n.prefix != lo.prefix || n.suffix != lo.suffix) return false;
    // The upper bound is a 16-bit whole number; beyond it the range is open at the top.
    const double upper = double(std::clamp<std::int64_t>(vbRound(hi.value), std::numeric_limits<std::int16_t>::min(),
                                                         std::numeric_limits<std::int16_t>::max()));
    return lo.value <= n.value && n.value <= upper;
}

bool IsFoundTemplate(const EditorContext& cx, TemplateLookup& library, const TemplateFindQuery& q, int h) {
    const ElementRecord& r = cx.doc.PageElements[h];
    if (r.Kind != ElementKind::TemplateHead || !r.Text.contains(u',')) return false;
    // Both names go through the same slash conversion, so either spelling in the find box matches
    // either spelling on the page.
    if (FullWidthToSlash(PlacedTemplateName(r.Text)) != FullWidthToSlash(q.name)) return false;
    return IsTemplateInNumberRange(cx, library, q, h);
}

int moban_caza(EditorContext& cx, TemplateLookup& library, TemplateFindState& state, const TemplateFindQuery& query) {
    const int count = cx.lastPageRecord();
    // LastFoundHead is deliberately not reset with this flag: after a miss it still names the
    // previous hit, and ReplaceFoundTemplate puts FindFrom back there.
    state.LastFound = false;
    for (int i = std::max(1, state.FindFrom); i <= count; ++i) {
        if (!IsFoundTemplate(cx, library, query, i)) continue;
        const ElementRecord& head = cx.doc.PageElements[i];
        markTemplates(cx, MarkOwner::FoundTemplate, {i}, kFoundColor);
        // A head with fewer than three points has no centre to scroll to; the view then stays, but
        // the template is still marked and selected.
        if (head.PointCount() >= 3) {
            cx.view.ViewCentrePoint = head.Points[3];
            cx.services.scrollToPoint();
        }
        // The scroll's repaint lays the mark; without one it goes over the canvas as it is.
        PaintContext pc = cx.paint();
        DrawHeldMarks(pc, MarkOwner::FoundTemplate);
        cx.services.canvasChanged();
        state.LastFound = true;
        state.LastFoundHead = i;
        selectGroup(cx, i);
        state.FindFrom = i + 1;
        return i;
    }
    // One past the last record makes further searches return 0 until a caller moves FindFrom back.
    state.FindFrom = count + 1;
    return 0;
}

void HighlightTemplatesByName(EditorContext& cx, TemplateLookup& library, const TemplateFindQuery& query) {
    const int count = cx.lastPageRecord();
    std::vector<int> heads;
    for (int i = 1; i <= count; ++i)
        if (IsFoundTemplate(cx, library, query, i)) heads.push_back(i);
    // The single find's green mark is lifted before the repaint, so that the red marks alone show
    // the matches.
    cx.painter.Marks.lift(MarkOwner::FoundTemplate);
    markTemplates(cx, MarkOwner::NamedTemplates, heads, kMatchColor);
    RedrawCanvas(cx);
}

int FindNextTemplate(EditorContext& cx, TemplateLookup& library, TemplateFindState& state, const TemplateFindQuery& query) {
    keepViewCentre(cx);
    ClearSelection(cx.ed);
    return moban_caza(cx, library, state, query);
}

ReplaceOutcome ReplaceFoundTemplate(EditorContext& cx, TemplateLookup& library, TemplateFindState& state,
                                    const TemplateFindQuery& query, const QString& newName, bool keepShape) {
    keepViewCentre(cx);
    if (SameTemplateName(newName, query.name)) return ReplaceOutcome::SameName;
    // A hit at 12 left FindFrom at 13; one step back lets the search below meet that same template
    // again.
    if (state.FindFrom > 1) --state.FindFrom;
    ClearSelection(cx.ed);
    const int h = moban_caza(cx, library, state, query);
    // This outcome stands when the search reaches the page end without a hit.
    ReplaceOutcome outcome = ReplaceOutcome::NotATemplate;
    if (h > 0) {
        outcome = ReplaceTemplate(cx, library, {h, query.name, newName, keepShape});
        // The exchange can move records, so the matches are collected afresh from the changed
        // page.
        HighlightTemplatesByName(cx, library, query);
    }
    ClearSelection(cx.ed);
    state.FindFrom = state.LastFoundHead;
    return outcome;
}

ReplaceAllResult ReplaceAllTemplates(EditorContext& cx, TemplateLookup& library, TemplateFindState& state,
                                     const TemplateFindQuery& query, const QString& newName, bool keepShape,
                                     std::vector<int>* boxHeads) {
    keepViewCentre(cx);
    ReplaceAllResult result;
    if (SameTemplateName(newName, query.name)) return result;
    // Kept for a stop during planning, which must hand the caller back the search position it had.
    const TemplateFindState stateBefore = state;
    state = TemplateFindState{1, false, 0};
    ClearSelection(cx.ed);
    // Every replacement is planned against the page as it is and the page rebuilt once:
    // a replaced template no longer bears the find name, so the search of each round
    // would find exactly the next of these.
    const int count = cx.lastPageRecord();
    std::vector<int> heads;
    for (int i = 1; i <= count; ++i) {
        if (!IsFoundTemplate(cx, library, query, i)) continue;
        // Without boxHeads every match counts; with it, a match must also be among the caught
        // heads.
        if (boxHeads && std::find(boxHeads->begin(), boxHeads->end(), i) == boxHeads->end()) continue;
        heads.push_back(i);
    }
    // The planning is the long part (each template is read and fitted); the page is not
    // touched until every plan is made, so a stop leaves it as it was.
    std::vector<TemplateReplacement> plans;
    ProgressScope progress(cx.prompts, kReplaceAllProgress, int(heads.size()));
    int next = 1;
    for (std::size_t k = 0; k < heads.size(); ++k) {
        if (!progress.step(int(k))) {
            state = stateBefore;
            result.stopped = true;
            return result;
        }
        const int i = heads[k];
        // A head inside the span of a template already planned is passed over, since that span is
        // replaced as a whole. A plan with head 10 and oldCount 6 sets next to 16, so a head at 14
        // is skipped.
        if (i < next) continue;
        TemplateReplacement plan;
        const ReplaceOutcome outcome = PlanReplacement(cx, library, {i, query.name, newName, keepShape}, plan);
        if (outcome != ReplaceOutcome::Replaced) {
            result.stoppedBy = outcome;
            // These two outcomes concern the names, which are the same in every round, so planning
            // ends here; plans already made are still applied. Other outcomes skip just this
            // template.
            if (outcome == ReplaceOutcome::NoOldTemplate || outcome == ReplaceOutcome::NoNewTemplate) break;
            continue;
        }
        next = plan.head + plan.oldCount;
        plans.push_back(std::move(plan));
    }
    if (!plans.empty()) {
        ApplyReplacements(cx, plans);
        // Plans hold indexes from before the exchange, so each index kept beyond it has to pass
        // through ShiftedIndex.
        state.LastFoundHead = ShiftedIndex(plans.back().head, plans);
        if (boxHeads)
            for (int& h : *boxHeads) h = ShiftedIndex(h, plans);
        // The page again, with the templates just replaced marked: the user sees what changed.
        std::vector<int> replaced;
        for (const TemplateReplacement& p : plans) replaced.push_back(ShiftedIndex(p.head, plans));
        cx.painter.Marks.lift(MarkOwner::FoundTemplate);
        markTemplates(cx, MarkOwner::NamedTemplates, replaced, kMatchColor);
        RedrawCanvas(cx);
    }
    result.replaced = int(plans.size());
    // The search is left at the end of the rebuilt page, so the next find reports nothing until it
    // is started over.
    state.FindFrom = cx.lastPageRecord() + 1;
    ClearSelection(cx.ed);
    return result;
}

void StartTemplateSearchOver(EditorContext& cx, TemplateFindState& state) {
    keepViewCentre(cx);
    cx.painter.Marks.lift(MarkOwner::FoundTemplate);
    cx.painter.Marks.lift(MarkOwner::NamedTemplates);
    RedrawCanvas(cx);
    // The search raises 0 to 1, so the next find begins at the first record.
    state.FindFrom = 0;
    state.LastFoundHead = 0;
}
