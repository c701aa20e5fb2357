// The editing state of one main window: what the dispatcher and the palette own. The active
// tool and the step of its command, the world points, the mouse and keys, the pen and the
// parameter panel's modes, the selection with its frame and handles, the picks' results, the
// snap, what is being placed and the undo steps. Each tool group's own values are in its
// group state (`ToolGroupStates`), never here; nothing here paints or includes widgets. One
// EditingState belongs to one main window; tests build their own.
//
// Owned elsewhere, on purpose, so that each value has one home:
//   DocumentState  PageElements (slot 0 = scratch), CurrentPage, PageCounts, WorkElement,
//                  NextGroupNo, SheetExtent
//   ViewState      the visible window (Boxes item 0), UnitsPerPixelX/Y, PickTolerance,
//                  ViewCentrePoint, WheelZoomed, ZoomFactor, DrawingScale
//   PainterState   FrameStyle (the repaint draws the frame again), OverrideDraw, SnapMode,
//                  SnapPoints, SnapCount
//   LinesState     the parallels' count, side and spacing (LineParallels), which the
//                  multi-line tool and the roads are handed
//   TransformState TransformMode (what a lone composite turns about)
//   TemplatesState TemplateBuffer (the template loaded by name)
//   CivilState     pipelineHeadPick (the pipelines pick a head after their take-off)
//   QuickDrawState the pole-number counter QuickDrawSteps (the text editor is lent it) and
//                  QuickPlacing: the span template AssemblyBuffer and QuickLineMidX,
//                  LastPlacedAt, LastTemplateToolGroup/SubTool (the templates are built
//                  with a reference to it)
//   LibraryPanels  LocatingPointCount, beside the template panel's caption that shows the
//                  locating point
// The codes and slot names the groups share are in editing_codes.h, which a header that
// needs no field of this struct includes instead.
#pragma once

#include "common/element_record.h"
#include "editing/editing_codes.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

struct EditorContext;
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

struct EditingState {
    // The active tool and the step of its running command (0 idle).
    int ToolGroup = kHomeToolGroup;
    int SubTool = 0;
    int DragPhase = 0;
    int SavedToolGroup = 0, SavedSubTool = 0;
    // The group whose sub-tool SubTool is: a group chosen changes ToolGroup before its first
    // sub-tool, and the palette tells the sub-tool it leaves (`SubToolSlots::left`) by it.
    int SubToolGroup = kHomeToolGroup;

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
    int DoubleLineCrossMode = 0;               // -1 while the panel's "双线" is on (the lines read it)

    // The current pen of new elements.
    int CurrentLineWidth = 20, CurrentLineStyle = 0, CurrentFillStyle = 1;
    std::uint32_t CurrentLineColor = 0, CurrentFillColor = 0;

    // The selection: copies in Items 1..Count, their page indexes in SelectedIndexes 1..Count;
    // SelectedIndexes[0] is the page index of the record actually under the cursor.
    ElementList Selection;
    std::vector<int> SelectedIndexes{0};
    int SelectionPage = 0;
    int SelectAllForExport = 0;                // -1 while select-all runs for an image export

    // The frame: Boxes[1] is the selection frame, Boxes[3] a saved frame, Boxes[2] the
    // extent of a loaded template. Boxes[0] is never used here: the visible window lives in
    // ViewState::Window.
    std::array<BoxRect, 4> Boxes{};
    std::array<WorldPoint, 9> Handles{};
    int HandleUnderCursor = kHandleNone;
    WorldPoint RotationCentre;
    // The turn of the running rotation (radians): the rotation drag (TrackRotateAngle) and
    // the typed turns write it; the select, text and circles groups turn by it.
    double TurnAngle = 0;
    // Direction from RotationCentre to the handle under the cursor when it was found (the
    // rotating sub-tools): the rotation drag turns by the cursor's direction less this.
    double HandleRestAngle = 0;

    // The second work record beside DocumentState::WorkElement: the lines, circles, curves,
    // dimensions and text groups build their second run or outline in it, the points, edit
    // and trim groups hold a picked record there.
    ElementRecord WorkElement2;

    // Results of a pick besides the selection.
    int ProfileCandidate = 0;                  // -1 after a window selection took in a manhole
    int PickHitCount = kPickHitSingle;
    ElementRecord TrimElement;                 // first hit of a two-hit pick
    int TrimElementIndex = 0;                  // its page index (the trim group breaks it there)
    // A text pick that found its text inside a composite loaded into PlaceBuffer, and the
    // text's place there: the picks write them; the text group (where an edited text goes
    // back), the selection's added picks and the model-label change read them.
    bool PickedInComposite = false;
    int PickedCompositePosition = 0;
    // Vertex and grip editing: the vertex a pick grabbed and the points dividing a record.
    int GrabbedVertex = 0;
    std::vector<WorldPoint> DivisionPoints{WorldPoint{}};
    int DivisionCount = 0;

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
    // Direction of the rubber band TrackSlot::Press-End as SnapAngleShowLength last snapped it
    // (radians); quick drawing's routes take it as the next span's direction and keep the
    // last span's direction here.
    double BandAngle = 0;

    // What is being placed: the library file or template chosen for placing. The library
    // panel and the templates fill it; the dispatcher, quick drawing, the quantities and the
    // text group place it.
    ElementList PlaceBuffer;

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
