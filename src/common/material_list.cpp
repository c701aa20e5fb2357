/*
 * Splits material-list text into head fields, entries and trailing fields, and joins them again.
 * MaterialListText::parse hands the fields after the head to MaterialEntry::parse, which cuts at
 * the bracket and leaves the quantity raw; QuantityParts::parse takes that quantity apart when
 * asked. The toText and compose methods run the same steps backwards, so a part added to one
 * direction belongs in the other too. rewriteEntryQuantity and splitFieldsAtMost work on the bare
 * text without this model.
 */
#include "common/material_list.h"

#include <algorithm>
#include <cstddef>

namespace {

// The head arrays in MaterialListText::parse and toText must list this many members in the same
// order; isComplete() tests for the same 6.
constexpr int kHeadFields = 6;

// A value and the letter a quantity or a code carries for it; one table serves the reading
// of the letter and its writing, so the two cannot disagree.
template <class E>
struct Lettered {
    char16_t letter;
    E value;
};

constexpr Lettered<MaterialClass> kClassLetters[] = {
    {u'M', MaterialClass::NoLabour},
    {u'G', MaterialClass::Labour},
    {u'T', MaterialClass::TransformerDistrict},
    {u'K', MaterialClass::Kv10},
    {u'V', MaterialClass::V400},
};

// Kept apart from the class letters because M is in both tables, with a different meaning in each.
constexpr Lettered<QuantityMarker> kMarkerLetters[] = {
    {u'D', QuantityMarker::Quota},
    {u'M', QuantityMarker::Module},
    {u'Y', QuantityMarker::Existing},
    {u'C', QuantityMarker::Removed},
};

// E must have a None enumerator, the answer for a letter outside the table; N is deduced from the
// array.
template <class E, std::size_t N>
E valueOfLetter(const Lettered<E> (&table)[N], QChar c) {
    for (const Lettered<E>& l : table)
        if (l.letter == c.unicode()) return l.value;
    return E::None;
}

template <class E, std::size_t N>
QChar letterOfValue(const Lettered<E> (&table)[N], E value) {
    for (const Lettered<E>& l : table)
        if (l.value == value) return QChar(l.letter);
    return {};
}

}  // namespace

MaterialClass materialClassFromLetter(QChar c) { return valueOfLetter(kClassLetters, c.toUpper()); }

QChar materialClassLetter(MaterialClass c) { return letterOfValue(kClassLetters, c); }

QString materialClassName(MaterialClass c) {
    switch (c) {
    case MaterialClass::NoLabour: return QStringLiteral("无工");
    case MaterialClass::Labour: return QStringLiteral("计工");
    case MaterialClass::TransformerDistrict: return QStringLiteral("台区");
    case MaterialClass::Kv10: return QStringLiteral("10kV");
    case MaterialClass::V400: return QStringLiteral("400V");
    case MaterialClass::None: break;
    }
    return {};
}

// No upper-casing here, unlike the class letter: "y1" has no marker and its amount is "y1".
QuantityMarker quantityMarkerFromLetter(QChar c) { return valueOfLetter(kMarkerLetters, c); }

QChar quantityMarkerLetter(QuantityMarker m) { return letterOfValue(kMarkerLetters, m); }

// Strips rest from both ends, and what survives is the amount. "Y-1G" loses G (Labour), then Y
// (Existing), then the dash, leaving "1". "-5" sets dashBeforeMarker although no marker follows,
// and its amount is "5".
QuantityParts QuantityParts::parse(const QString& quantity) {
    QuantityParts p;
    QString rest = quantity;
    // back() needs a non-empty string. A lone "M" is used up here as a class, so it does not
    // become a marker and the amount stays empty.
    if (!rest.isEmpty()) {
        const QChar last = rest.back();
        const MaterialClass c = materialClassFromLetter(last);
        if (c != MaterialClass::None) {
            p.materialClass = c;
            p.classLetter = last;
            rest.chop(1);
        }
    }
    if (rest.startsWith(u'-')) {
        p.dashBeforeMarker = true;
        rest.remove(0, 1);
    }
    // The class letter and the dash may have used up the text, and front() must not be called on
    // an empty string.
    if (!rest.isEmpty()) {
        const QuantityMarker m = quantityMarkerFromLetter(rest.front());
        if (m != QuantityMarker::None) {
            p.marker = m;
            rest.remove(0, 1);
            // A second dash is looked for only behind a marker, so "--5" keeps "-5" as its amount.
            if (rest.startsWith(u'-')) {
                p.dashAfterMarker = true;
                rest.remove(0, 1);
            }
        }
    }
    p.amount = rest;
    return p;
}

QString QuantityParts::compose() const {
    QString out;
    if (dashBeforeMarker) out += u'-';
    if (marker != QuantityMarker::None) out += quantityMarkerLetter(marker);
    if (dashAfterMarker) out += u'-';
    out += amount;
    if (materialClass != MaterialClass::None) {
        // classLetter goes stale when materialClass is changed after parsing: "2m" set to Labour
        // comes out as "2G", while an untouched "2m" keeps its small letter.
        const bool letterFits = !classLetter.isNull() && materialClassFromLetter(classLetter) == materialClass;
        out += letterFits ? classLetter : materialClassLetter(materialClass);
    }
    return out;
}

QString withQuantityMarker(const QString& quantity, QuantityMarker marker) {
    QuantityParts p = QuantityParts::parse(quantity);
    p.marker = marker;
    // None turns "Y-1G" into "-1G"; "-Y-1G", with both dashes set, also ends up with a single one.
    if (marker == QuantityMarker::None) {
        // A dash written after the removed marker now stands first.
        p.dashBeforeMarker = p.dashBeforeMarker || p.dashAfterMarker;
        p.dashAfterMarker = false;
    }
    return p.compose();
}

std::optional<MaterialEntry> MaterialEntry::parse(const QString& field) {
    const qsizetype bracket = field.indexOf(u'[');
    if (bracket < 0) return std::nullopt;
    MaterialEntry e;
    e.code = field.left(bracket);
    QString quantity = field.mid(bracket + 1);
    // Just one dash belongs to the bracket: "A[--5" is self-maintained with the quantity "-5".
    if (quantity.startsWith(u'-')) {
        e.selfMaintained = true;
        quantity.remove(0, 1);
    }
    e.quantity = quantity;
    return e;
}

QString MaterialEntry::toText() const {
    return code + (selfMaintained ? QStringLiteral("[-") : QStringLiteral("[")) + quantity;
}

MaterialListText MaterialListText::parse(const QString& text) {
    const QStringList fields = text.split(u',');
    MaterialListText m;
    // split() gives one empty field for an empty text, so the count is at least 1.
    m.headFieldCount = int(std::min<qsizetype>(fields.size(), kHeadFields));
    QString* head[kHeadFields] = {&m.templateName, &m.soilClass, &m.reserved,
                                  &m.mainCode,     &m.mainQuantity, &m.elevation};
    for (int i = 0; i < m.headFieldCount; ++i) *head[i] = fields[i];
    if (!m.isComplete()) return m;
    // Declared outside the loop because it marks where the entries stopped. Without a break it
    // equals fields.size() and mid() returns an empty list.
    qsizetype i = kHeadFields;
    for (; i < fields.size(); ++i) {
        std::optional<MaterialEntry> e = MaterialEntry::parse(fields[i]);
        if (!e) break;
        m.entries.push_back(*e);
    }
    m.trailing = fields.mid(i);
    return m;
}

QString MaterialListText::toText() const {
    const QString head[kHeadFields] = {templateName, soilClass, reserved, mainCode, mainQuantity, elevation};
    QStringList fields;
    // headFieldCount is a public member, so it is clamped before it bounds the index into head.
    const int count = std::clamp(headFieldCount, 0, kHeadFields);
    for (int i = 0; i < count; ++i) fields << head[i];
    if (count == kHeadFields) {
        for (const MaterialEntry& e : entries) fields << e.toText();
        fields << trailing;
    }
    return fields.join(u',');
}

QString MaterialListText::installationDrawingName() const {
    const qsizetype bracket = templateName.indexOf(u'[');
    if (bracket < 0) return templateName;
    // Text behind the closing bracket stays: "T[A]B" gives "AB".
    QString name = templateName.mid(bracket + 1);
    name.remove(u']');
    return name;
}

QStringList soilClassNames() {
    return {QStringLiteral("普通土"), QStringLiteral("坚土"),     QStringLiteral("松砂石"),
            QStringLiteral("岩石爆破"), QStringLiteral("岩石人工"), QStringLiteral("泥水坑"),
            QStringLiteral("水坑"),   QStringLiteral("流砂坑"),   QStringLiteral("干砂坑")};
}

QString CrossingSpanField(const QString& from, const QString& to) {
    return from + kCrossingSpanSeparator + to;
}

std::pair<QString, QString> CrossingPoleNumbers(const QStringList& fields) {
    const QString field1 = fields.size() > 1 ? fields[1] : QString();
    const QString field2 = fields.size() > 2 ? fields[2] : QString();
    // In "5#~6#" the separator is at 2, which gives "5#" and "6#".
    const qsizetype at = field2.indexOf(kCrossingSpanSeparator);
    if (at < 0) return {field1, field2};
    return {field2.left(at), field2.mid(at + 1)};
}

QStringList splitFieldsAtMost(const QString& text, int maxFields) {
    QStringList out;
    if (maxFields <= 1) return {text};
    qsizetype start = 0;
    // Cuts at most maxFields - 1 times: "a,b,c" with 2 gives "a" and "b,c".
    while (out.size() < maxFields - 1) {
        const qsizetype comma = text.indexOf(u',', start);
        if (comma < 0) break;
        out << text.mid(start, comma - start);
        start = comma + 1;
    }
    out << text.mid(start);
    return out;
}

std::optional<QString> rewriteEntryQuantity(const QString& text, const QString& code, const QString& quantity) {
    // The comma in front and the bracket behind make the code match whole, so "12" does not hit
    // ",112[". An entry at the very start of the text has no comma and is not found.
    const QString key = u',' + code + u'[';
    const qsizetype at = text.indexOf(key);
    if (at < 0) return std::nullopt;
    const qsizetype start = at + key.size();
    qsizetype end = text.indexOf(u',', start);
    if (end < 0) end = text.size();
    QString out = text;
    // The replaced part includes the dash of a self-maintained entry, so a caller who wants to
    // keep "[-" puts the dash into quantity.
    out.replace(start, end - start, quantity);
    return out;
}

bool isValidMaterialListValue(const QString& value) {
    return !value.contains(u',') && !value.contains(u'[');
}
