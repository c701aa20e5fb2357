/*
 * Reads the kind, text parts, parameters and member range of a head record without changing it,
 * with missing values turned into harmless defaults.
 */
#include "quantities/civil_heads.h"

#include <QRegularExpression>

#include <algorithm>

CivilKind CivilKindOf(const ElementRecord& r) {
    if (r.Kind != ElementKind::TemplateHead) return CivilKind::None;
    // Integer division drops the status: 203 gives 2, a duct trench.
    switch (r.ObjectCode / 100) {
    case ObjectCategory::Manhole: return CivilKind::Manhole;
    case ObjectCategory::DuctTrench: return CivilKind::DuctTrench;
    case ObjectCategory::HandHole: return CivilKind::HandHole;
    default: return CivilKind::None;
    }
}

QString MaterialListPart(const QString& text) {
    const qsizetype q = text.indexOf(u'?');
    return q < 0 ? text : text.left(q);
}

QStringList SuffixFields(const QString& text) {
    const qsizetype q = text.indexOf(u'?');
    if (q < 0) return {};
    return text.mid(q + 1).split(u'?');
}

int LastMemberOf(const ElementList& list, int head, int count) {
    // LineStyle counts the head itself: 4 at head 10 ends at 13. Zero or less counts as 1, leaving
    // no members.
    const int last = head + std::max<int>(list[head].LineStyle, 1) - 1;
    return std::min(last, count);
}

double ParamAt(const ElementRecord& r, int k) {
    return k >= 1 && k <= r.ParamCount() ? r.Params[std::size_t(k - 1)] : 0.0;
}

bool IsPlainNumber(const QString& text) {
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eEdD][+-]?\\d+)?$"));
    return number.match(text.trimmed()).hasMatch();
}
