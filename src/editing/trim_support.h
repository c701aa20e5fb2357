// What the trim sub-tools share: marking picks on the canvas, messages, and the changes of
// page records that an edit step takes back.
#pragma once

#include "editing/editor_context.h"
#include "editing/trim_state.h"

class EditStep;

#include <cstdint>
#include <optional>

namespace trim {

constexpr std::uint32_t kRed = 255;
constexpr std::uint32_t kGreen = 65280;

// A message with an OK button; an empty title is the program's own.
void tell(EditorContext& cx, const QString& text, const QString& title = {});
bool isStraightLine(const ElementRecord& e);
// A copy of a record painted in one colour, or as it is, through scratch slot 0.
void paintInColor(EditorContext& cx, const ElementRecord& e, std::uint32_t color);
void paintAsIs(EditorContext& cx, const ElementRecord& e);
void paintDot(EditorContext& cx, WorldPoint p, std::uint32_t color);
void paintSegment(EditorContext& cx, WorldPoint a, WorldPoint b, std::uint32_t color);
// The first record a pick in `mode` (CursorPickMode) finds under the cursor and its page
// index, as the selection holds them; nothing when the pick finds none.
struct PickedRecord {
    ElementRecord record;
    int index = 0;
};
std::optional<PickedRecord> pickUnderCursor(EditorContext& cx, int mode);
// The press of a two-pick command: TrackSlot::Press takes the cursor, and the record under
// it is picked as an ordinary click picks.
std::optional<PickedRecord> pickAtPress(EditorContext& cx);
// The first of two picks: the record is held in `held` and marked red, its index kept in
// TrimState::firstPick, and the group moves on to `nextPhase` to wait for the second.
void holdFirstPick(EditorContext& cx, TrimState& ts, ElementRecord& held, const PickedRecord& pick, int nextPhase);
// Moves TrackSlot::Cursor onto the snap point under the cursor, when there is one.
void takeSnapPoint(EditorContext& cx);

// Stores e over page record `index` with its box recomputed, keeping the old form in the
// command's open step.
void replaceRecord(EditStep& step, int index, ElementRecord e);
// Appends e to the page (through WorkElement) with a new group number; returns its index.
int appendRecord(EditStep& step, const ElementRecord& e);
// A new record of the given kind with e's pen and colours, transparent and without text.
ElementRecord recordWithPenOf(const ElementRecord& e, std::int16_t kind);

}  // namespace trim
