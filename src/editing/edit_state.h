// State of the edit tool group (5) and the points tool group (1) that the editing state does
// not hold: the grips' angles, which are real numbers. One EditState and
// one PointsState live beside each EditingState.
#pragma once

#include "editing/edit_marks.h"

#include <functional>

struct EditState {
    EditMarks marks;            // the ghost and grips of the element being edited
    bool erased = false;        // the unedited element was painted white on the canvas
    double ArcMiddleAngle = 0;  // direction from the arc's centre to its middle
    double AxisAngle = 0;       // direction of an ellipse's first axis (point 1 to 4)
    int LoopIndex = 0;          // the radius of the arc being edited
    // Services of other parts of the editor, empty until they are built: the point-symbol
    // replacement of the template library (first and last page index of one symbol), and
    // the in-place text editor opened on the text under the cursor, and that editor's text
    // written back to its record when something else comes (a save, a page turn, a tool).
    std::function<void(EditorContext&, int first, int last)> ReplaceSymbols;
    std::function<void(EditorContext&)> EditTextAtCursor;
    std::function<void(EditorContext&)> CommitOpenText;
};

// The TrackPoints slots of the points group's two-point sub-tools, besides the shared ones.
namespace PointsSlot {
enum : int {
    FirstPoint = 4,    // sub-tools 3 to 5: the first snap point (the circle's centre replaces it)
    SecondPoint = 5,   // and the second
    AxisStart = 2,     // sub-tool 6: the ellipse's axis, from here
    AxisEnd = 1,       // to here
    AxisMiddle = 3,    // and its middle
    CurveStart = 3,    // sub-tool 7: the first snap point of the curve
};
}  // namespace PointsSlot

struct PointsState {
    // Sub-tool 6 shapes its ellipse with the edit group's axis grips; the marks also hold
    // the red points and the ghost of sub-tool 7's curve.
    EditState edit;
    // Sub-tool 7 hands its curve to the curves tool group, empty until it is built: the
    // straight curve from TrackSlot::Press to End in WorkElement (MakeBezier), and the drag of
    // its handles (the curves tool's move of its sub-tool 0).
    std::function<void(EditorContext&)> MakeBezier;
    std::function<void(EditorContext&)> CurvesToolMove;
    // The curves tool's release after such a drag, which adds the dragged segment.
    std::function<void(EditorContext&)> CurvesToolClick;
    // Sub-tool 1: the equal parts its set-up asked for (0: the element's own points).
    int divideParts = 0;
};
