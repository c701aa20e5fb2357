// Finding placed templates of the current page by name and, optionally, by the range of
// the numbers written in them ("N3" to "N8"), showing them, and exchanging them for another
// library template one at a time, all at once, or only those a band caught. The panel
// "查找替换当前页的模板" of the quantities tool drives these; the exchange itself is
// ReplaceTemplate. Nothing here writes the drawing file.
#pragma once

#include "editing/editor_context.h"
#include "library/template_lookup.h"
#include "editing/template_replace.h"

#include <QString>

#include <functional>
#include <vector>

// What the panel asks for: the find box Text4(3), the range boxes Text4(2) and Text4(4),
// and whether the range applies (the "编号" option enabled by a picked number label, and
// "点选" not chosen).
struct TemplateFindQuery {
    QString name;
    QString lower, upper;
    bool rangeApplies = false;
};

// A label number taken apart: "N12" is prefix "N", value 12, suffix ""; "J5-1" is "J", 5,
// "-1". The prefix is what stands before the first digit, the suffix what follows the first
// run of digits; the value is the leading number of what remains once both are removed.
struct LabelNumber {
    QString prefix, suffix;
    double value = 0;
};
LabelNumber SplitLabelNumber(const QString& text);

// The page index of the number label of the placed template at head h: the first number
// text of its group, else the first met going back from the head while the records carry
// its group number; 0 when there is none. memberCount is the library template's own record
// count (how far the group may reach).
int PlacedTemplateNumberIndex(const ElementList& page, int count, int h, int memberCount);

// IsTemplateInNumberRange: whether the template at head h passes the range filter. Without
// a range, always; with one, the find template must be in the library and the template's
// number must lie between the bounds (both inclusive) with the same prefix and suffix.
// numberAt, when set, gives the text a page index is taken to hold instead of its own
// (the count label lowers the range's first number this way without touching the page).
bool IsTemplateInNumberRange(const EditorContext& cx, TemplateLookup& library, const TemplateFindQuery& query, int h,
                             const std::function<QString(int)>& numberAt = {});

// A template head whose name (before the first ",", "／" read as "/") is the find name and
// that passes the range filter.
bool IsFoundTemplate(const EditorContext& cx, TemplateLookup& library, const TemplateFindQuery& query, int h);

// Where the search stands: the page index the next find starts at, whether the last find
// succeeded and the head it found.
struct TemplateFindState {
    int FindFrom = 0;
    bool LastFound = false;
    int LastFoundHead = 0;
};

// moban_caza: the next matching template from FindFrom on becomes the selection, the view
// centres on it and its members are painted green. Returns its head index, or 0 when the
// page end was reached (no wrap-around: "从头开始(S" starts again).
int moban_caza(EditorContext& cx, TemplateLookup& library, TemplateFindState& state, const TemplateFindQuery& query);

// HighlightTemplatesByName: the page repainted with every matching template in red.
void HighlightTemplatesByName(EditorContext& cx, TemplateLookup& library, const TemplateFindQuery& query);

// The panel's buttons. Each first keeps the view centre in track point 9.
// "查    找(C": the next template.
int FindNextTemplate(EditorContext& cx, TemplateLookup& library, TemplateFindState& state, const TemplateFindQuery& query);
// "替 换(回车": the template found last (found again) becomes newName; the next find starts there.
ReplaceOutcome ReplaceFoundTemplate(EditorContext& cx, TemplateLookup& library, TemplateFindState& state,
                                    const TemplateFindQuery& query, const QString& newName, bool keepShape);
// "全部替换(A" / "框选替换(A": every matching template, or with boxHeads only those whose
// heads a band caught, becomes newName. boxHeads is shifted as the records move. Returns
// how many were replaced; a name without a library file replaces none. It shows its
// progress; stopped by the user (stopped) it replaces none and leaves the page, the undo
// and the search as they were.
struct ReplaceAllResult {
    int replaced = 0;
    ReplaceOutcome stoppedBy = ReplaceOutcome::Replaced;
    bool stopped = false;
};
ReplaceAllResult ReplaceAllTemplates(EditorContext& cx, TemplateLookup& library, TemplateFindState& state,
                                     const TemplateFindQuery& query, const QString& newName, bool keepShape,
                                     std::vector<int>* boxHeads);
// "从头开始(S": the page repainted and the search back at the start.
void StartTemplateSearchOver(EditorContext& cx, TemplateFindState& state);
