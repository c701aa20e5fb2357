// The civil data a placed pipeline template keeps in its head record. A template head (kind
// 10) is a civil head when ObjectCode \ 100 is 1 (manhole), 2 (duct trench) or 3 (hand
// hole); ObjectCode mod 100 is its construction status. Params(1) is the type index in its
// catalogue, Params(3) onwards the catalogue quantities (13 values for manholes and hand
// holes, 18 for trenches). Its Text is the material list followed by a suffix from the first
// "?": six design elevations for a manhole ("?" e1 ... "?" e6), three attributes for a trench
// ("?" road surface "?" soil "?" pipe thickness).
#pragma once

#include "common/element_record.h"

#include <QString>
#include <QStringList>

enum class CivilKind { None, Manhole, DuctTrench, HandHole };

CivilKind CivilKindOf(const ElementRecord& r);
inline bool IsManholeOrHandHole(CivilKind k) { return k == CivilKind::Manhole || k == CivilKind::HandHole; }
inline bool IsCivilHead(const ElementRecord& r) { return CivilKindOf(r) != CivilKind::None; }

inline constexpr int kManholeParamCount = 13;
inline constexpr int kTrenchParamCount = 18;
// Index (0-based) of the first catalogue quantity in Params: Params(3).
inline constexpr int kFirstQuantityParam = 2;

// The material list: the text before its first "?" (the whole text without one).
QString MaterialListPart(const QString& text);
// The fields of the suffix: the text after the first "?" split at every further "?"; empty
// when the text has no "?".
QStringList SuffixFields(const QString& text);
// The suffixes a head has when its fields are all empty.
inline const QString kEmptyManholeSuffix = QStringLiteral("??????");
inline const QString kEmptyTrenchSuffix = QStringLiteral("???");

// The records of the head's own template: head index + 1 .. head index + LineStyle - 1,
// cut at count.
int LastMemberOf(const ElementList& list, int head, int count);

// Params(k) (1-based) of r, 0 when it has fewer values.
double ParamAt(const ElementRecord& r, int k);

// True for a text that is a plain number once trimmed: an optional sign, digits with at most
// one point, an optional exponent ("3.2", "-.5", "1E3"). Empty text is no number.
bool IsPlainNumber(const QString& text);
