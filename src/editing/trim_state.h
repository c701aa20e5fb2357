// State of the trim tool group that the editing state does not hold. The group keeps most
// of its picks in the shared fields the pick and the other groups know (WorkElement,
// WorkElement2, TrimElement, TrimElementIndex, Selection, TrackPoints, DivisionPoints); here
// are the page indexes of the records it picked, the two edges of the fillet and chamfer
// corner, the memory of their boxes, whose home is the settings, and the phase the group
// itself last left.
#pragma once

#include <QString>

#include <array>

// The TrackPoints slots the trim group fills besides the cursor and the press.
namespace TrimSlot {
enum : int {
    CutPoint = 3,          // where a click cuts: the crossing, the break point, the cut on a circle
    BreakPoint = 4,        // the cut point moved onto the segment it breaks
    FirstCrossing = 5,     // the crossings with a circle (the ends of the segment when none)
    SecondCrossing = 6,
    ExtendedCrossing = 7,  // where two lines extended meet (sub-tool 6)
    FirstCentre = 3,       // the centres of the two circles of sub-tool 7
    SecondCentre = 4,
    // The fillet and chamfer corner: the edges picked, the corner and the edges' far ends,
    // the cuts on the edges and the fillet arc's centre.
    FirstEdgeStart = 6, FirstEdgeEnd = 7, SecondEdgeStart = 8, SecondEdgeEnd = 9,
    Corner = 3, FirstEdgeFarEnd = 4, SecondEdgeFarEnd = 5,
    FilletFirstCut = 6, FilletSecondCut = 8, FilletCentre = 10,
    ChamferFirstCut = 6, ChamferSecondCut = 7,
};
}  // namespace TrimSlot

struct TrimState {
    // ShellSettings::InputDefaults: [0] the last chamfer angle in degrees, [1] the last chamfer
    // side in mm, [3] the last fillet size in mm, as typed.
    std::array<QString, 5>& InputDefaults;
    // The DragPhase the group's own set-up, click or finish left. A phase the group finds
    // changed by anyone else (the first long mouse move after start arms every tool with
    // phase 1) holds no pick of the group's: the click then starts afresh.
    int PhaseLeft = 0;
    // Page indexes of the first record picked (trim at a crossing, line against circle,
    // extend, circle against circle) and of the second circle of sub-tool 7.
    int firstPick = 0, secondPick = 0;
    // The fillet and chamfer corner: the first and second edge picked, as page index and
    // segment (1 = from point 1 to point 2).
    struct PickedEdge {
        int index = 0, segment = 0;
    };
    std::array<PickedEdge, 2> CornerEdges{};

    explicit TrimState(std::array<QString, 5>& inputDefaults) : InputDefaults(inputDefaults) {}
};
