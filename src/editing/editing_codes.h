// The names and numbers the canvas, the palette and the tool groups share: the tool groups'
// indexes, the mouse and key codes as the canvas handlers record them, the frame styles, the
// TrackPoints slots several groups use and a few fixed values. Apart from EditingState so
// that a header naming a group or a code does not rebuild with every change of the state.
#pragma once

#include <cstdint>

// The tool groups: the index of the palette button srb1.
namespace ToolGroupId {
enum : int {
    Select = 0, Points = 1, Lines = 2, Circles = 3, Curves = 4, Edit = 5, Trim = 6, Dimensions = 7,
    Text = 8, Templates = 9, Quantities = 10, QuickDraw = 11, Roads = 12,
};
constexpr int Count = 13;
// While the library panel browses deleted elements the group is raised by this much.
constexpr int RestoreOffset = 100;
}  // namespace ToolGroupId
// The group the editor comes back to: after Esc, at the end of the hand tool, with no
// drawing open. The editor names no other group: each registers its own row.
inline constexpr int kHomeToolGroup = ToolGroupId::Select;
inline constexpr int kToolGroupCount = ToolGroupId::Count;

// Mouse buttons and modifiers as the canvas handlers record them.
namespace MouseButtonCode {
enum : int { None = 0, Left = 1, Right = 2, Middle = 4 };
}
namespace ShiftCode {
enum : int { None = 0, Shift = 1, Ctrl = 2, Alt = 4 };
}
namespace KeyboardMouseCode {
enum : int { Idle = 0, Pending = 1, Held = 2 };
}

// The frame styles of the selection frame; a style above 10 erases the style 10 less.
namespace FrameStyleCode {
enum : int {
    None = 0, AllHandles = 1, Corners = 2, Sides = 3, CornersCentre = 4, SidesCentre = 5, CornersOnly = 6,
    SidesOnly = 7, FrameOnly = 8, Full = 9,
};
constexpr int EraseOffset = 10;
}  // namespace FrameStyleCode

// TrackPoints slots several tool groups share. A slot one group alone gives a meaning has
// that group's own name in its state header; one number may have several names.
namespace TrackSlot {
enum : int {
    Cursor = 0, Press = 1, End = 2, Previous = 3, Centre = 4, QuickPen = 8, DragStart = 9, SnapStart = 13,
    Radius = 3,             // a circle's radius in .X, about Centre (SetEllipseBox and its callers)
    BuiltCentre = 3,        // the centre BoxToEllipse or FitCircleTo3Points worked out
    ArcHandle = 5,          // the middle handle FitCircleTo3Points bends an arc through
    ArcBendFrom = 9,        // where that handle's ray starts: the chord's middle, then the last centre
    ArcBendReference = 16,  // the middle of the bent arc's chord: the handle must stay on its side
};
constexpr int InitialSlots = 20;
}  // namespace TrackSlot

constexpr int kPanModeOn = 99;
constexpr double kBandFirstMoveFresh = 10;   // nothing of a band or ghost is on the screen
constexpr int kHandleNone = 10;
constexpr int kPickHitSingle = 100;          // PickHitCount during an ordinary, text or kind pick
constexpr std::uint32_t kPickColor = 65280;  // pure green, reserved for the pixel pick
constexpr std::uint32_t kPickFillStandIn = 65024;
constexpr std::uint32_t kFrameColor = 255;   // the selection frame is red
constexpr int kFrameMargin = 50;             // a press this close to the frame moves the selection
constexpr int kPickMarginPixels = 15;        // box test margin of a pick

// A mode button of the parameter panel: up, down, or up after a refusal (a darker grey).
namespace ModeState {
enum : int { Released = 0, Pressed = 1, Refused = 2 };
}
