// The state of canvas interaction and editing: the active tool, the mouse, the tracked
// points, the selection and its frame, the buffers the tools fill, and the scratch values
// the tool groups pass to one another. One EditingState belongs to one main window; tests
// build their own. Nothing here paints or includes widgets.
//
// Owned elsewhere, on purpose, so that each value has one home:
//   DocumentState  PageElements (slot 0 = scratch), CurrentPage, PageCounts, WorkElement,
//                  NextGroupNo, SheetExtent
//   ViewState      the visible window (Boxes item 0), UnitsPerPixelX/Y, PickTolerance,
//                  ViewCentrePoint, WheelZoomed, ZoomFactor, DrawingScale
//   PainterState   FrameStyle (the repaint draws the frame again), OverrideDraw, SnapMode,
//                  SnapPoints, SnapCount
#pragma once

#include "common/element_record.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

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

// A change of records already on the page, kept so that Ctrl+Z can take it back (the open
// one is being made by an `EditStep`, see edit_undo.h).
struct EditorContext;
struct KeptEditStep {
    int Page = 0;
    int CountBefore = 0, CountAfter = 0;                   // page counts when it began and ended
    std::vector<std::pair<int, ElementRecord>> Before;     // kept forms of the changed records
    std::vector<std::pair<int, ElementRecord>> After;      // what the step left, to spot later changes
    // While the step is open: which indexes Before holds already. A command that changes
    // every record of a large page would otherwise search Before once per record.
    std::vector<bool> Kept;
    // A tool's own state that went with the change (quick drawing's pen and counter), put
    // back once the records are.
    std::function<void(EditorContext&)> Undone;
};

// What a lone composite turns and scales about: its head's reference point (the usual
// case), the given centre while a buffer is being placed ("tjys"), or the point in
// TrackSlot::Previous ("BJXZ").
enum class TransformModeCode { AnchorComposites, PlacingBuffer, AboutTrackPoint3 };

// A mode button of the parameter panel: up, down, or up after a refusal (a darker grey).
namespace ModeState {
enum : int { Released = 0, Pressed = 1, Refused = 2 };
}

struct EditingState {
    // The active tool and the step of its running command (0 idle).
    int ToolGroup = kHomeToolGroup;
    int SubTool = 0;
    int DragPhase = 0;
    int SavedToolGroup = 0, SavedSubTool = 0;

    // World points of the mouse and of constructions; grows (contents kept) through track().
    std::vector<WorldPoint> TrackPoints = std::vector<WorldPoint>(TrackSlot::InitialSlots);
    WorldPoint& track(int slot) {
        if (slot >= int(TrackPoints.size())) TrackPoints.resize(std::size_t(slot) + 1);
        return TrackPoints[std::size_t(slot < 0 ? 0 : slot)];
    }

    // The mouse, as the canvas handlers last saw it.
    int MouseButton = MouseButtonCode::None;   // for a move: the buttons held
    int PressButton = MouseButtonCode::None;
    int ShiftState = ShiftCode::None;
    double PressX = 0, PressY = 0;             // the press point as the event gave it, unrounded
    int PanMode = 0;                           // kPanModeOn while pan mode is on
    // 0 after a finish that placed quick drawing's add-element buffer: the next long move
    // then starts a new step. Nothing is armed at start: a move before any command must not
    // start a band of a tool that has not begun (the first circle would grow from the origin).
    int RestartArmed = -1;
    WorldPoint LastMousePoint;
    double BandFirstMove = 0;
    int LastKeyCode = 0;
    // The keyboard mouse: a Ctrl press waits to see whether it is the left button (Ctrl let go
    // alone, or an arrow while it is held) or part of a chord (Ctrl+C, Ctrl+Z ...), which must
    // not click where the pointer happens to be.
    int KeyboardMouse = KeyboardMouseCode::Idle;
    bool MouseOffCanvas = false;
    QString PendingLabelText;                  // while set, the cursor label shows it instead of x/y
    QString Label22;                           // the message line
    bool HandOption = false;                   // the pan tool option `hand` is selected

    // The step grid (world units) and the angle step of the line tools (radians), with the
    // copy of the step the parameter panel's angle modes keep.
    int StepSize = 10;
    double AngleStep = 0.2617994;
    double SavedAngleStep = 0.2617994;
    // The parameter panel's modes that the pen does not already say: "修改选择" (a swatch
    // click gives the selection that pen; refused when asked with nothing selected), and
    // "透明填充" let go by a hatched fill (refused until pressed from a solid fill again).
    int PenToSelection = ModeState::Released;
    bool OpaqueFillRefused = false;

    // The current pen of new elements.
    int CurrentLineWidth = 20, CurrentLineStyle = 0, CurrentFillStyle = 1;
    std::uint32_t CurrentLineColor = 0, CurrentFillColor = 0;

    // The selection: copies in Items 1..Count, their page indexes in SelectedIndexes 1..Count;
    // SelectedIndexes[0] is the page index of the record actually under the cursor.
    ElementList Selection;
    std::vector<int> SelectedIndexes{0};
    int SelectionPage = 0;
    int ProfileCandidate = 0;                  // -1 after a window selection took in a manhole
    int SelectAllForExport = 0;                // -1 while select-all runs for an image export

    // The frame: Boxes[1] is the selection frame, Boxes[3] a saved frame, Boxes[2] the
    // extent of a loaded template. Boxes[0] is never used here: the visible window lives in
    // ViewState::Window.
    std::array<BoxRect, 4> Boxes{};
    std::array<WorldPoint, 9> Handles{};
    int HandleUnderCursor = kHandleNone;
    WorldPoint RotationCentre;

    // Results of a pick besides the selection.
    int PickHitCount = kPickHitSingle;
    ElementRecord TrimElement;                 // first hit of a two-hit pick
    int TrimElementIndex = 0;                  // its page index (the trim group breaks it there)
    // A text pick that found its text inside a composite loaded into PlaceBuffer, and the
    // text's place there: the picks write them; the text group (where an edited text goes
    // back), the selection's added picks and the model-label change read them.
    bool PickedInComposite = false;
    int PickedCompositePosition = 0;

    // The snap point under the cursor (index into PainterState::SnapPoints, 0 none); the
    // multi-line tool keeps a start point here as a negative value.
    int SnappedIndex = 0;
    // The snap point the running tool's last click took (lines, circles, curves, dimensions,
    // points): a later click on the same point adds nothing. The palette clears it.
    int SnapTakenIndex = 0;
    // A band started on a snap point and has not moved yet: the first move starts it from
    // that point (TrackSlot::SnapStart). The tools that take a snap start set it; the canvas's
    // first move, a typed start, the commit and the palette clear it.
    bool SnapStartPending = false;

    // Vertex and grip editing.
    int GrabbedVertex = 0;
    std::vector<WorldPoint> DivisionPoints{WorldPoint{}};
    int DivisionCount = 0;

    // Buffers: the library file chosen for placing, the quick-drawing span template, a
    // template loaded by name, and the second work record.
    ElementList PlaceBuffer, AssemblyBuffer, TemplateBuffer;
    // Where quick drawing last placed PlaceBuffer (its reference point): the finish never
    // puts another copy there.
    std::optional<WorldPoint> LastPlacedAt;
    ElementRecord WorkElement2;

    // Construction parameters asked by the set-ups.
    int DoubleLineCrossMode = 0;                      // -1 while double-line mode is on
    int ParallelCount = 1, ParallelSide = 1, LineSpacing = 200;
    int LastTemplateToolGroup = -1, LastTemplateSubTool = -1;

    // The turn of the running rotation (radians): the rotation drag (TrackRotateAngle) and
    // the typed turns write it; the select, text and circles groups turn by it.
    double TurnAngle = 0;
    // Direction of the rubber band TrackSlot::Press-End as SnapAngleShowLength last snapped it
    // (radians); quick drawing's routes take it as the next span's direction and keep the
    // last span's direction here.
    double BandAngle = 0;
    // Direction from RotationCentre to the handle under the cursor when it was found (the
    // rotating sub-tools): the rotation drag turns by the cursor's direction less this.
    double HandleRestAngle = 0;
    // Quick drawing's pipeline sub-tool (8) has taken off its quantities and now picks a
    // head: the civil tool sets it, the sub-tool's set-up and a new route clear it, and the
    // palette puts the guy-wire marks away when the user leaves sub-tool 8 with it set.
    bool PipelineHeadPick = false;
    // How many locating points TrackSlot::SnapStart.. the template writer writes into a new
    // template's head: the new-symbol and new-element clicks set 1, the quick template mode 0.
    int LocatingPointCount = 0;
    int QuickLineMidX = 0;                     // x of the middle of the span template's line
    TransformModeCode TransformMode = TransformModeCode::AnchorComposites;
    // The pole-number counter of quick drawing; an edited number label sets it, "复位" and
    // the project buttons put it back to 0.
    int QuickDrawSteps = 0;

    // Undo of changes to existing records (see edit_undo.h).
    std::optional<KeptEditStep> OpenEditStep;
    std::vector<KeptEditStep> EditSteps;
};

// Empties the selection (count 0, index list back to slot 0 only).
inline void ClearSelection(EditingState& ed) {
    ed.Selection.Count = 0;
    ed.Selection.Items.assign(1, ElementRecord{});
    ed.SelectedIndexes.assign(1, 0);
}
