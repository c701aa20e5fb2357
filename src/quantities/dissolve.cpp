/*
 * Breaks a composite up into loose elements in two stages. PlanDissolve only reads the page and
 * returns indexes; ApplyDissolve later changes the records through them. The plan holds page
 * indexes, so records must not shift between the two calls.
 */
#include "quantities/dissolve.h"

std::optional<DissolvePlan> PlanDissolve(const ElementList& page, int count, const std::vector<int>& picked,
                                         WorldPoint click) {
    if (picked.empty()) return std::nullopt;
    const int first = picked.front();
    if (first < 1 || first > count) return std::nullopt;
    const ElementRecord& h = page[first];
    DissolvePlan plan;
    plan.head = first;
    // A head of a later kind leaves the thinned list empty: its members keep their line width and
    // fill.
    if (h.Kind > ElementKind::TemplateHead && h.isGroupHead()) {
        plan.dot = click;
        return plan;
    }
    if (h.Kind != ElementKind::TemplateHead) return std::nullopt;
    plan.isTemplate = true;
    plan.dot = h.PointCount() >= 1 ? h.Points[1] : click;
    for (int i : picked) {
        if (i < 1 || i > count || i == first) continue;
        if (page[i].Kind == ElementKind::Text || page[i].Kind == ElementKind::Fill) continue;
        plan.thinned.push_back(i);
    }
    return plan;
}

QString DissolveQuestion(const QString& templateName) {
    return QStringLiteral("分解模板「") + templateName +
           QStringLiteral("」后，它的材料清单将随模板头一起删除，不再计入工程量。确认分解吗?");
}

void ApplyDissolve(KeptTail&& fromHead, const DissolvePlan& plan) {
    // Thin before erasing: erase moves later records up, so with the head at 5 a member planned at
    // 7 would then sit at 6.
    for (int i : plan.thinned) {
        ElementRecord& member = fromHead[i];
        member.LineWidth = 1;
        member.FillStyle = FillStyleCode::Transparent;
    }
    if (plan.head < 1 || plan.head > fromHead.count()) return;
    fromHead.erase(plan.head);
}
