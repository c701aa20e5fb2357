// Construction status in material lists and on drawn parts: what quick drawing and the
// status sub-tool write when a line is new ("新建"), to be removed ("拆除") or existing
// ("原有"). In a material list the status is a letter in front of a quantity ("C" to be
// removed, "Y" existing); on the drawing it is a line width, colours and a text style.
//
// Codes are always compared whole: the entry "AB1[1G" is not an entry of the code "B1".
// Quota items ("D") and modules ("M") keep their marker whatever the status: turning one
// into a material of the same code would make the take-off list a quota number as a
// material to buy or to remove.
#pragma once

#include "common/element_record.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

enum class StatusWord { New, Removed, Existing };

// "新建", "拆除", "原有"; nullopt for any other text.
std::optional<StatusWord> StatusFromText(const QString& text);
QString StatusText(StatusWord s);
// The last two digits of ObjectCode a status gives (12, 11, 15).
std::int16_t StatusCode(StatusWord s);
// code with its last two digits replaced by the status code.
std::int16_t WithStatusCode(std::int16_t objectCode, StatusWord s);

class ProgramLibrary;

struct StatusTagRules {
    // Base plates, chucks and the like; asked for only when a pole's list needs them, as
    // they come from the material library.
    std::function<QStringList()> foundationCodes;
    QStringList foundation() const { return foundationCodes ? foundationCodes() : QStringList(); }
};

// The material list re-marked for status ("新建", "拆除" or "原有"; any other text gives
// ""). A list of fewer than four commas comes back unchanged. The main quantity (field 4)
// and the quantity of every entry ("code[quantity") are re-marked; for "原有" the entries of
// a pole list (its name, the text before the first ",", a pole type of the library's
// main-material list) that are not foundation parts lose their marker instead (the pole
// exists, its fittings are bought anew).
QString TagCodesByStatus(const QString& status, const QString& list, const ProgramLibrary& library,
                         const StatusTagRules& rules);

// A parts click of the status sub-tool on a pole marks its template existing: the main
// quantity and the foundation parts get "Y". A list whose main quantity already starts with
// "Y" is returned unchanged, as is a list of fewer than five fields.
QString MarkPoleListExisting(const QString& list, const QStringList& foundationCodes);
// ... and new again: the "Y" markers go from the main quantity and the foundation parts.
QString MarkPoleListNew(const QString& list, const QStringList& foundationCodes);

// Lines, circles and boxes carry the status in their width; the kinds are compared whole.
bool IsStatusShape(const ElementRecord& r);
// Existing and removed parts are drawn 0.1 mm wide; the width they had is kept in Text the
// first time, so that "新建" can give it back.
void KeepLineWidth(ElementRecord& r);
void RestoreLineWidth(ElementRecord& r);

constexpr std::uint32_t kRemovedColor = 0 + 128 * 256 + 255 * 65536;       // RGB(0, 128, 255)
constexpr std::uint32_t kExistingColor = 128 + 128 * 256 + 64 * 65536;     // RGB(128, 128, 64)
constexpr std::uint32_t kStatusMarkColor = 255;                            // red

// The red cross that marks a removed part, centred on anchor (172 x 170 world units).
ElementRecord RemovalMark(WorldPoint anchor);
