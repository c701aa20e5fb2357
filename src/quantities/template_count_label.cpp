#include "quantities/template_count_label.h"

#include "common/string_helpers.h"
#include "common/vb_numeric.h"

#include <algorithm>

namespace {

bool isSpanText(const ElementRecord& r) { return r.Kind == ElementKind::Text && r.Role == ElementRole::Span; }

// The span of the line template at head h: the first span text after it while the records
// carry its group number (up to scanEnd), else the first going back from it; else 0.
double spanOf(const ElementList& list, int h, int scanEnd) {
    const int g = list[h].GroupNo;
    for (int i = h + 1; i <= scanEnd && list[i].GroupNo == g; ++i)
        if (isSpanText(list[i])) return Val(list[i].Text);
    for (int i = h; i >= 1 && list[i].GroupNo == g; --i)
        if (isSpanText(list[i])) return Val(list[i].Text);
    return 0;
}

bool namedLike(const QString& headText, const QString& name) {
    return headText.startsWith(FullWidthToSlash(name) + u',') || headText.startsWith(SlashToFullWidth(name) + u',');
}

// Line or point template: the library file's records hold a span label or not. Without a
// library file the first placed template of the name tells.
bool countsSpans(const EditorContext& cx, const LibraryTemplate* t, const QString& name) {
    if (t) {
        for (int i = 1; i <= t->records.Count; ++i)
            if (isSpanText(t->records[i])) return true;
        return false;
    }
    const ElementList& page = cx.doc.PageElements;
    const int count = cx.lastPageRecord();
    for (int h = 1; h <= count; ++h) {
        if (page[h].Kind != ElementKind::TemplateHead || !namedLike(page[h].Text, name)) continue;
        for (int j = h + 1; j <= std::min(count, h + int(page[h].LineStyle) - 1); ++j)
            if (isSpanText(page[j])) return true;
        return false;
    }
    return false;
}

double boxedTotal(const ElementList& boxed, const QString& name, bool spans) {
    double total = 0;
    for (int i = 1; i <= boxed.Count && i < int(boxed.Items.size()); ++i) {
        if (boxed[i].Kind != ElementKind::TemplateHead || !namedLike(boxed[i].Text, name)) continue;
        total += spans ? spanOf(boxed, i, boxed.Count) : 1;
    }
    return total;
}

// The range's first number as the count uses it. When no number label reads it, or the
// template at the first that does is out of range, the spans start at a pole of another
// route: the first number after the line template attached there, less one, stands in.
struct LoweredBound {
    QString lower;
    int labelAt = 0;   // the label read as lower while the count runs (0: none)
};

LoweredBound lowerBound(const EditorContext& cx, TemplateLookup& library, const TemplateFindQuery& q) {
    LoweredBound b{q.lower, 0};
    if (q.lower.isEmpty()) return b;
    const ElementList& page = cx.doc.PageElements;
    const int count = cx.lastPageRecord();
    int first = 0;
    for (int i = 1; i <= count && !first; ++i)
        if (IsNumberLabel(page[i]) && page[i].Text == q.lower) first = i;
    if (first && IsTemplateInNumberRange(cx, library, q, first)) return b;
    const int target = first ? -page[first].GroupNo : -1;
    const LabelNumber hi = SplitLabelNumber(q.upper);
    for (int h = 1; h <= count; ++h) {
        if (page[h].Kind != ElementKind::TemplateHead || page[h].FillStyle != target) continue;
        int label = 0;
        for (int j = h + std::max(1, int(page[h].LineStyle)); j <= count && !label; ++j)
            if (IsNumberLabel(page[j])) label = j;
        if (!label) continue;
        const LabelNumber n = SplitLabelNumber(page[label].Text);
        if (n.prefix != hi.prefix || n.suffix != hi.suffix) continue;
        b.lower = hi.prefix + numberText(n.value - 1) + hi.suffix;
        b.labelAt = label;
        return b;
    }
    return b;
}

double pageTotal(const EditorContext& cx, TemplateLookup& library, const TemplateFindQuery& q, bool spans) {
    const ElementList& page = cx.doc.PageElements;
    const int count = cx.lastPageRecord();
    const LoweredBound bound = lowerBound(cx, library, q);
    TemplateFindQuery lowered = q;
    lowered.lower = bound.lower;
    const auto textAt = [&](int i) { return i == bound.labelAt ? bound.lower : page[i].Text; };
    const LibraryTemplate* t = library.find(q.name);
    const int n = t ? t->memberCount() : 0;
    double total = 0;
    for (int h = 1; h <= count; ++h) {
        const ElementRecord& r = page[h];
        if (r.Kind != ElementKind::TemplateHead || !r.Text.contains(u',')) continue;
        if (FullWidthToSlash(PlacedTemplateName(r.Text)) != FullWidthToSlash(q.name)) continue;
        if (!IsTemplateInNumberRange(cx, library, lowered, h, textAt)) continue;
        double value = spans ? spanOf(page, h, std::min(count, h + n + kMemberScanSlack - 1)) : 1;
        // The span that starts at the range's last pole leads out of the range.
        for (int i = h; i >= 1 && page[i].GroupNo == r.GroupNo; --i)
            if (IsNumberLabel(page[i]) && !q.upper.isEmpty() && textAt(i) == q.upper) value = 0;
        total += value;
    }
    return total;
}

}  // namespace

CountLabelResult BuildCountLabel(const EditorContext& cx, TemplateLookup& library, const CountLabelQuery& query,
                                 const ElementList& boxed) {
    CountLabelResult result;
    const TemplateFindQuery& q = query.find;
    if (q.name.isEmpty()) {
        result.message = QStringLiteral("请选择查找模板！");
        return result;
    }
    result.spans = countsSpans(cx, library.find(q.name), q.name);
    if (query.option == FindOption::ByBox) {
        result.total = boxedTotal(boxed, q.name, result.spans);
    } else {
        if (query.option == FindOption::ByNumber && q.lower.isEmpty() != q.upper.isEmpty()) {
            result.message = QStringLiteral("请正确设置编号范围!");
            return result;
        }
        result.total = pageTotal(cx, library, q, result.spans);
    }
    if (!q.lower.isEmpty() || !q.upper.isEmpty()) result.label = q.lower + u'~' + q.upper + QStringLiteral("\r\n");
    result.label += FullWidthToSlash(q.name) + u'-' + vbNumberText(result.total) + (result.spans ? QStringLiteral("m") : QString());
    return result;
}
