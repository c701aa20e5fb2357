/*
 * Passes once over a page's records, adds the Params of each civil head to four running sums, then
 * puts those sums into words. A manhole or hand-hole counts as it stands, while a trench's
 * quantities are first multiplied by the factor that TrenchFactor finds through its members. The
 * take-off only reads the page, and the text functions work from its sums alone.
 */
#include "quantities/pipeline_quantities.h"

#include "common/vb_numeric.h"
#include "quantities/civil_heads.h"

#include <cmath>

namespace {

const QString kLineBreak = QStringLiteral("\r\n");

// Params(12) of a trench head: the volume of its concrete foundation (基础体积).
constexpr int kTrenchFoundationParam = 12;

QString wholePart(double v) { return QString::number(static_cast<long long>(std::floor(v))); }

}  // namespace

// Without an "X", "150" gives 1.5; with one, "3X40" gives 3 * 40 / 100 = 1.2. A lower-case x is
// not matched.
double SpanTextFactor(const QString& spanText) {
    const qsizetype x = spanText.indexOf(u'X');
    if (x < 0) return Val(spanText) / 100.0;
    return Val(spanText) * Val(spanText.mid(x + 1)) / 100.0;
}

double TrenchFactor(const ElementList& page, int head, int count) {
    const int last = LastMemberOf(page, head, count);
    for (int j = head + 1; j <= last; ++j)
        if (page[j].Kind == ElementKind::Text && page[j].Role == ElementRole::Span) return SpanTextFactor(page[j].Text);
    return 0.0;
}

PipelineTakeOff TakeOffPipelineQuantities(const ElementList& page, int count) {
    PipelineTakeOff t;
    for (int i = 1; i <= count; ++i) {
        const ElementRecord& r = page[i];
        const CivilKind kind = CivilKindOf(r);
        if (kind == CivilKind::None) continue;
        if (IsManholeOrHandHole(kind)) {
            t.sums.excavation += ParamAt(r, 4);
            t.sums.surplusSoil += ParamAt(r, 5);
            t.sums.roadSurface += ParamAt(r, 3);
        } else {
            const double f = TrenchFactor(page, i, count);
            t.sums.excavation += ParamAt(r, 4) * f;
            // The concrete foundation under the duct bank takes the place of soil as the bank
            // does: both go away, as the trench templates' own backfill and spoil quotas
            // count them.
            t.sums.surplusSoil += (ParamAt(r, 5) + ParamAt(r, kTrenchFoundationParam)) * f;
            t.sums.roadSurface += ParamAt(r, 3) * f;
            t.sums.concrete += ParamAt(r, 16) * f;
        }
        // A trench without span text adds 0 to the sums but is still listed, so found() tells of
        // heads, not of amounts.
        t.counted.push_back({i, LastMemberOf(page, i, count)});
    }
    return t;
}

QString PipelineReportText(const PipelineSums& sums) {
    // The two halves cancel in the backfill: 15.6 dug and 3.7 surplus print as 16 and 4, yet
    // backfill is floor(16.1 - 4.2) = 11.
    const double excavation = sums.excavation + 0.5, surplus = sums.surplusSoil + 0.5;
    return QStringLiteral("挖土方: ") + wholePart(excavation) + kLineBreak + QStringLiteral("破路面: ") +
           wholePart(sums.roadSurface + 0.5) + kLineBreak + QStringLiteral("回填土: ") +
           wholePart(excavation - surplus) + kLineBreak + QStringLiteral("运余土: ") + wholePart(surplus) +
           kLineBreak + QStringLiteral("包封砼用量: ") + wholePart(sums.concrete + 0.5) + kLineBreak;
}

QString PipelineQuestionText(const QString& report) {
    return report + QStringLiteral("确定数据有效按 是(Y)") + kLineBreak + QStringLiteral("修改数据按 否(N)");
}
