// Guy wires of quick drawing (sub-tool 3): the user presses on a pole, drags towards the
// anchor and releases; the guy-wire template of the chosen type and steel strand is scaled
// like the pole, turned into the drag and attached to the pole circle's rim. A generic
// template (no template for the strand) takes the strand as its main material, with the
// guy length of the pole's row in "图标\拉线.txt" times the strand's factor in
// "图标\钢绞线.txt", and its quota heads the installation quota item.
//
// Everything is read and checked before the page changes: a missing row, strand or file is
// named in a message and nothing is placed.
#pragma once

#include "editing/editor_context.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

inline const QStringList kGuyWireTypes{QStringLiteral("普通拉线"), QStringLiteral("V型拉线"), QStringLiteral("弓型拉线"),
                                       QStringLiteral("水平拉线"), QStringLiteral("水平拉线Ⅱ")};

// The second strand box serves the two-strand types only.
bool UsesSecondStrand(const QString& type);

// "钢绞线(GJ-50)" -> "GJ-50": from the first "GJ-" on, a trailing "）" and then ")" dropped.
QString ShortStrandSpec(const QString& strand);

// The installation quota item the quota heads of a generic template get: the 70 mm² item
// for strands of 70 mm² and less, the 120 mm² item above (and for a strand whose section
// cannot be read). Empty for a type without an item ("水平拉线Ⅱ").
QString GuyWireQuotaItem(const QString& type, const QString& shortSpec);

// A table of comma-separated rows looked up by the whole first field. Lines are GBK.
struct GuyWireTables {
    QStringList guyRows;      // "图标\拉线.txt": key, lengths for the four types
    QStringList strandRows;   // "图标\钢绞线.txt": short spec, factor
};
// The two tables under appDir; nullopt and the message naming the missing file.
std::optional<GuyWireTables> ReadGuyWireTables(const QString& appDir, QString& message);

// The row of the table whose first field is key (compared whole), nullopt when none.
std::optional<QStringList> TableRow(const QStringList& rows, const QString& key);

// The main material of a generic template: "name,soil,,code,L*factor,rest", and its quota
// heads' list. Fails with a message for a missing row, strand or a short material list.
struct GuyWireMaterials {
    QString headList;
    QString quotaList;
};
std::optional<GuyWireMaterials> GenericGuyWireMaterials(const QString& headList, const QString& type, int poleKey,
                                                        const QString& strand, const QString& strandCode,
                                                        const GuyWireTables& tables, QString& message);

// Where the guy wire's press went: the wire is drawn from there to the release.
namespace GuyWireSlot {
enum : int { Press = 13 };
}

// The pole a guy-wire press picked, kept for the drag and the release that draw the wire.
struct GuyWirePole {
    int key = 0;                     // the pole's number in its template name (0: no pole, -1: looking)
    ElementList libraryTemplate;     // the pole's template as the library holds it (the scale's measure)
    double scale = 0;                // the template's scale on the page against the library's
    int group = 0, subGroup = 0;     // group numbers of the picked circle
    bool ready = false;              // a drag has shown the wire: the release places it
};
// The pole under a press of the guy-wire sub-tool, found through the selection (a pole circle
// or its template's head).
void PickGuyWirePole(EditorContext& cx, GuyWirePole& pole);

// What the press found and the panel holds.
struct GuyWireRequest {
    QString type;                    // Combo18
    QString strand, strand2;         // Combo6(0), Combo6(1)
    bool strand2Enabled = false;
    WorldPoint press, release;       // GuyWireSlot::Press and the release (or the snap point)
    ElementRecord poleCircle;
    int poleGroup = 0;               // GuyWirePole::group
    int poleSubGroup = 0;            // GuyWirePole::subGroup
    int poleKey = 0;                 // GuyWirePole::key
    double poleScale = 1;            // GuyWirePole::scale
};

struct GuyWireServices {
    QString appDir;
    // The code BM of the strand in the material library (nullopt: not there); a failing
    // library gives its own message through error.
    std::function<std::optional<QString>(const QString& strand, QString& error)> strandCode;
    // The library's steel strands, for the panel's two boxes.
    std::function<QStringList()> steelStrands;
};

enum class GuyWireOutcome { Placed, TooShort, Refused };

// The template name the type and strands choose (step by step as the library holds them).
QString GuyWireTemplateName(const QString& appDir, const GuyWireRequest& req);

// Places the guy wire; Refused after a message, TooShort for a drag under 50 units.
GuyWireOutcome PlaceGuyWire(EditorContext& cx, const GuyWireRequest& req, const GuyWireServices& sv);
