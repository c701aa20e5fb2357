// What a sub-tool's typed-coordinate slot works on: the OK of the coordinate panel has read
// boxes 0..7 and hands the values to the slot of the running group and sub-tool, which puts
// them where that tool's own click or commit expects them (TrackPoints, the work element)
// and runs the same dispatcher, commit or transform the mouse would reach.
#pragma once

#include "editing/editor_context.h"

#include <array>
#include <cstddef>
#include <initializer_list>

inline constexpr int kTypedBoxes = 8;

struct TypedValues {
    EditorContext& cx;
    // `typed` as the user wrote them; `a` converted: lengths and coordinates in world units
    // (whole numbers), the angles of boxes 3 and 7 in degrees.
    std::array<double, kTypedBoxes> typed{};
    std::array<double, kTypedBoxes> a{};

    EditingState& ed() { return cx.ed; }
    EditorPanels& panels() { return cx.panels; }
    double abs(int i) const;
    // A value shown in box `box`, from world units.
    void show(int box, double world);
};

// A typed point, rounded to world units.
WorldPoint TypedPoint(double x, double y);
double TypedRadians(double degrees);

// A move and a click of the running tool, prepared as the canvas prepares them.
void TypedToolMove(EditorContext& cx);
void TypedToolClick(EditorContext& cx);

// Typed points are exact: the angle step that rounds a band dragged with the mouse to 15 or
// 5 degrees is held off while the panel drives a tool, so the band drawn, the band erased
// and the point committed are all the point typed.
class AngleStepHeld {
public:
    explicit AngleStepHeld(EditingState& ed);
    ~AngleStepHeld();
    AngleStepHeld(const AngleStepHeld&) = delete;
    AngleStepHeld& operator=(const AngleStepHeld&) = delete;

private:
    EditingState& ed_;
    double saved_;
};

// One typed-coordinate slot of a group's table: the sub-tool and what its values do.
struct TypedSlot {
    int subTool;
    void (*run)(TypedValues&);
};

inline void SetTypedSlots(ToolGroupHandlers& group, std::initializer_list<TypedSlot> table) {
    for (const TypedSlot& s : table) group.subTools[std::size_t(s.subTool)].typed = s.run;
}
