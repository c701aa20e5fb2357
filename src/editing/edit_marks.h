// What an edit shows on the canvas besides the page: the inverted ghost of the element being
// reshaped and its red grips. Each is remembered as drawn, so that taking it away draws
// exactly the same pixels again (the ghost, inverted twice) or paints the same dots white;
// the page repaint at the end of the edit brings back whatever the white dots covered.
#pragma once

#include "editing/editor_context.h"

#include <optional>
#include <vector>

constexpr std::uint32_t kGripColor = 255;        // red
constexpr std::uint32_t kEraseColor = 0xFFFFFF;  // white

struct EditMarks {
    std::optional<ElementRecord> ghost;   // inverted on the canvas
    std::vector<WorldPoint> grips;        // red dots on the canvas
    bool any() const { return ghost.has_value() || !grips.empty(); }
};

void ShowGhost(EditorContext& cx, EditMarks& marks, const ElementRecord& element);
void HideGhost(EditorContext& cx, EditMarks& marks);
// Grips at the world origin are the unused slots of a grip list and are not drawn.
void ShowGrips(EditorContext& cx, EditMarks& marks, const std::vector<WorldPoint>& grips);
void HideGrips(EditorContext& cx, EditMarks& marks);
// Replaces both: the old ghost goes first, the dots change, the new ghost goes on top, so
// that the inverted pixels always restore what was under them.
void Remark(EditorContext& cx, EditMarks& marks, const ElementRecord& ghost, const std::vector<WorldPoint>& grips);
void HideMarks(EditorContext& cx, EditMarks& marks);
// Forgets the marks without drawing (the page was repainted over them).
inline void ForgetMarks(EditMarks& marks) { marks = EditMarks{}; }

// The element drawn in one colour in copy mode through the scratch slot (white erases it
// from the canvas until the next repaint).
void PaintInColor(EditorContext& cx, const ElementRecord& element, std::uint32_t color);
// Grips 1..count of a grip list (slot 0 unused), as a plain list.
std::vector<WorldPoint> GripList(const std::vector<WorldPoint>& DivisionPoints, int count);
