// The pole status menu "移位处理" of the quantities tool: a pole's circle and the material
// lists of the pole's templates say whether the pole is new ("新建"), relocated ("移位") or
// existing ("原有"). An existing pole's main material and foundation parts carry the marker
// "Y", so that the take-off does not count them as material to buy.
//
// Codes are compared whole: the foundation part "DP1" marks "DP1[1M", never "XDP1[1M".
#pragma once

#include "common/element_record.h"
#include "editing/edit_undo.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

enum class PoleStatusCommand { New, Relocated, Existing };   // cd_xj, cd_yw, cd_yy

// A new Text for one record of the page.
struct ListChange {
    int index = 0;
    QString text;
    bool operator==(const ListChange&) const = default;
};

// The list of a pole's template with the "Y" marks taken away (新建, 移位) or put on (原有).
// A list of fewer than six fields, and for 原有 one whose main quantity already begins with
// "Y", comes back unchanged.
QString WithoutExistingMarks(const QString& list, const QStringList& foundationCodes);
QString WithExistingMarks(const QString& list, const QStringList& foundationCodes);

struct PoleStatusChange {
    int circle = 0;
    std::int16_t fillStyle = 0;
    std::vector<ListChange> lists;   // only the lists that change
};

// The change a command makes for the circle at page index `circle`: its fill style and the
// lists of every template head before it with its group number. nullopt when the record is
// no circle.
std::optional<PoleStatusChange> PlanPoleStatus(const ElementList& page, int count, int circle, PoleStatusCommand command,
                                               const QStringList& foundationCodes);

// The records a planned change writes: the circle and the heads whose lists change.
std::vector<int> PoleStatusRecords(const PoleStatusChange& change);
// Applies a planned change to those records, as the command's step kept them.
void ApplyPoleStatus(KeptRecords&& records, const PoleStatusChange& change);
