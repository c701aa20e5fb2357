// The material list that every template head carries in its Text: one line of fields
// separated by "," with no quoting at all.
//
//   0 template name, 1 soil class, 2 reserved (written empty), 3 main-material code,
//   4 main quantity, 5 elevation, then entries "code[quantity" ("code[-quantity" for an
//   item the user maintains himself). The first field from 6 on without "[" ends the
//   entries; whatever follows is kept as it is.
//
// A quantity is [marker][amount][class]: marker "D" quota item, "M" module, "Y" existing,
// "C" to be removed; amount a number or an expression in L (may be empty); class the last
// character, read in upper case: "M" no labour, "G" labour, "T" transformer district,
// "K" 10 kV, "V" 400 V. The class is taken from the end first, the marker from what is left,
// so "M1" is a module of one and "2M" two of a material without labour.
//
// Parsing keeps every field's raw text, so toText() gives back exactly what was parsed;
// writers that change a field change only that field.
#pragma once

#include <QChar>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

enum class MaterialClass { None, NoLabour, Labour, TransformerDistrict, Kv10, V400 };

enum class QuantityMarker { None, Quota, Module, Existing, Removed };

// Class letter "M", "G", "T", "K", "V" (either case) to the class; anything else gives None.
MaterialClass materialClassFromLetter(QChar c);
// The upper-case letter, or a null QChar for None.
QChar materialClassLetter(MaterialClass c);
// "无工", "计工", "台区", "10kV", "400V", or empty for None.
QString materialClassName(MaterialClass c);

QuantityMarker quantityMarkerFromLetter(QChar c);
QChar quantityMarkerLetter(QuantityMarker m);

// A quantity text taken apart. The main quantity may carry a "-" before the marker
// ("-Y1G", written by the status re-marking of quick drawing) or after it ("Y-1G", written
// by the pole status commands); both are remembered so that compose() restores them.
struct QuantityParts {
    bool dashBeforeMarker = false;
    QuantityMarker marker = QuantityMarker::None;
    bool dashAfterMarker = false;
    QString amount;
    MaterialClass materialClass = MaterialClass::None;
    QChar classLetter;  // the letter as written (its case kept), null when no class

    static QuantityParts parse(const QString& quantity);
    QString compose() const;
};

// The quantity with its marker replaced (None takes it away), class and amount unchanged.
QString withQuantityMarker(const QString& quantity, QuantityMarker marker);

struct MaterialEntry {
    QString code;
    bool selfMaintained = false;  // written "[-"
    QString quantity;             // raw text after "[" or "[-"

    QuantityParts parts() const { return QuantityParts::parse(quantity); }
    QuantityMarker marker() const { return parts().marker; }
    MaterialClass materialClass() const { return parts().materialClass; }
    QString amount() const { return parts().amount; }

    // Only fields with a "[" are entries; the code is the text before the first "[".
    static std::optional<MaterialEntry> parse(const QString& field);
    QString toText() const;
};

struct MaterialListText {
    QString templateName;
    QString soilClass;
    QString reserved;
    QString mainCode;
    QString mainQuantity;
    QString elevation;
    std::vector<MaterialEntry> entries;
    QStringList trailing;  // the field that ended the entries and every field after it

    // How many of the six head fields the text had; below 6 the head is incomplete and
    // toText() writes only those fields back (entries and trailing are then empty).
    int headFieldCount = 6;

    bool isComplete() const { return headFieldCount >= 6; }

    static MaterialListText parse(const QString& text);
    QString toText() const;

    // The installation drawing the template's name points to: the text after the first
    // "[" with every "]" removed, or the whole name when it has no "[".
    QString installationDrawingName() const;
};

// The soil classes offered for field 1, in the order the forms list them.
QStringList soilClassNames();

// Splits at "," into at most maxFields fields; the last keeps the rest with its commas.
QStringList splitFieldsAtMost(const QString& text, int maxFields);

// Replaces the quantity of the first entry ",code[": everything after that "[" up to the
// next "," (or the end). nullopt when the text holds no such entry.
std::optional<QString> rewriteEntryQuantity(const QString& text, const QString& code,
                                            const QString& quantity);

// The pole numbers of the span a crossing template lies in ("5#" and "6#"). The overview
// writes them into field 2, the reserved field, as "5#~6#", so that field 1 keeps the
// template's soil class. Lists marked before that carry the two numbers in fields 1 and 2.
inline constexpr QChar kCrossingSpanSeparator = u'~';
QString CrossingSpanField(const QString& from, const QString& to);
// The two numbers from a list's fields (field 0 first): from field 2 when it holds the
// separator, else fields 1 and 2 as they are; missing fields read as empty.
std::pair<QString, QString> CrossingPoleNumbers(const QStringList& fields);

// True when a value may stand in a field of a material list: no "," (the field separator)
// and no "[" (the entry separator). Grids refuse other values before they are written.
bool isValidMaterialListValue(const QString& value);
