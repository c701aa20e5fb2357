// Two notes the project overview leaves on the page. Crossing marks: every crossing template
// (a quota item whose main code names a crossing, "导线跨越公路") that a conductor of the page
// crosses learns the pole numbers of the span it lies in and joins that span's sub-group, so
// that the pole table puts it in the right span. The reserve-length list: one grey text
// "预留：…" listing each conductor of the page with a reserve length for the user to fill
// in; a later run keeps every value the user typed.
#pragma once

#include "common/element_record.h"
#include "common/main_material_list.h"
#include "quantities/overview_records.h"

#include <QString>

#include <functional>

// A head list with at least six fields whose main quantity begins with "D" and whose main
// code holds "跨越".
bool IsCrossingTemplate(const ElementRecord& r);

// Marks the crossings of the copy on the page (and in the copy) and returns the overview's
// crossing text: "导线跨越公路2处,铁路1处" style, empty without crossings. A crossing keeps its
// soil class: the pole numbers go into field 2 (CrossingSpanField).
QString CollectCrossings(ScanCopy& copy, ElementList& page);

// What a new list element is made from when the page has none: the overview text just
// placed (the list then stands 500 units above it), else a 3 mm text at fallbackAnchor.
struct ReserveListPlacement {
    std::optional<ElementRecord> overviewText;
    WorldPoint fallbackAnchor;
    // Measures a text and sets its box (MeasureTextElement, ComputeElementBox).
    std::function<void(ElementRecord&)> measure;
};

// The new list text from the copy's conductor labels and the old list's values.
QString ReserveListText(const ScanCopy& copy, const MainMaterialLines& mainMaterials);

// RewriteReserveList: writes the list into the old list element of the copy, or appends a
// new grey list element to the page (count grows by one). Returns the page index written.
int RewriteReserveList(const ScanCopy& copy, ElementList& page, int& count, const MainMaterialLines& mainMaterials,
                       const ReserveListPlacement& placement);

// An upright 3 mm 宋体 text at anchor (its top-left), not yet measured.
ElementRecord LabelTextRecord(const QString& text, WorldPoint anchor);

inline const QString kReservePrefix = QStringLiteral("预留：");
constexpr std::uint32_t kGreyColor = 8421504;   // RGB(128, 128, 128): never printed or exported
