// Civil template records for the pipeline tests: manhole, hand-hole and trench heads with
// their members, placed as the library places them (one group number for a template).
#pragma once

#include "common/element_record.h"
#include "quantities/civil_heads.h"

#include <QString>

#include <initializer_list>
#include <vector>

namespace civil {

inline ElementRecord head(int objectCode, std::vector<double> params, const QString& text, WorldPoint ref = {},
                          int members = 0) {
    ElementRecord h;
    h.Kind = ElementKind::TemplateHead;
    h.ObjectCode = std::int16_t(objectCode);
    h.Params = std::move(params);
    h.Text = text;
    h.LineStyle = std::int16_t(members + 1);
    h.Points = {ref, ref, ref, ref};
    h.Box = {ref.X - 100, ref.Y + 100, ref.X + 100, ref.Y - 100};
    return h;
}

// A manhole head of type index `type` with quantities q (Params 3..11).
inline ElementRecord manhole(int type, std::initializer_list<double> q, const QString& suffix, WorldPoint ref,
                             int members = 0, int objectCode = 100) {
    std::vector<double> p(13, 0.0);
    p[0] = type;
    int k = 2;
    for (double v : q) p[std::size_t(k++)] = v;
    return head(objectCode, p, QStringLiteral("人孔,普通土,,TS001,1G,0") + suffix, ref, members);
}

inline ElementRecord trench(int type, std::initializer_list<std::pair<int, double>> values, const QString& suffix,
                            WorldPoint ref = {}, int members = 0) {
    std::vector<double> p(18, 0.0);
    p[0] = type;
    for (const auto& [k, v] : values) p[std::size_t(k - 1)] = v;
    return head(200, p, QStringLiteral("管沟,普通土,,TS002,1G,0") + suffix, ref, members);
}

inline ElementRecord text(const QString& s, int role = ElementRole::Ordinary) {
    ElementRecord t;
    t.Kind = ElementKind::Text;
    t.Role = std::int16_t(role);
    t.Text = s;
    t.setPointCount(9);
    return t;
}

inline ElementRecord line() {
    ElementRecord l;
    l.Kind = ElementKind::Line;
    l.setPointCount(2);
    l.LineColor = 0x00FF00;
    l.FillColor = 0x123456;
    return l;
}

// Appends records as one placed group.
inline void place(ElementList& list, std::int32_t groupNo, std::vector<ElementRecord> records) {
    for (ElementRecord& r : records) {
        r.GroupNo = groupNo;
        list.append(std::move(r));
    }
}

}  // namespace civil
