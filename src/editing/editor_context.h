// What every canvas handler, tool group and selection routine works on: the document, the
// view, the canvas surface, the painter's state, the prompts, the editing and transform
// state, the registered tool groups, the panels the window shows, the program folder's
// libraries and the services the window provides. The main window's binding creates one; tests build their own on an
// ImageSurface, ScriptedPrompts and stand-in services.
#pragma once

#include "common/prompts.h"
#include "editing/editing_codes.h"
#include "editing/editor_panels.h"
#include "editing/editor_services.h"
#include "editing/key_binding.h"
#include "editing/transform_state.h"
#include "library/program_library.h"
#include "model/document.h"
#include "model/tool_tables.h"
#include "paint/painter.h"
#include "paint/surface.h"
#include "paint/view.h"

#include <algorithm>
#include <array>
#include <functional>
#include <stdexcept>
#include <vector>

struct EditorContext;
struct EditingState;   // editing/editing_state.h: what the dispatcher and the palette own
struct TypedValues;   // editing/typed_values.h

// How a group completes the element its command built (its part of CommitElement).
enum class Completion {
    Add,        // WorkElement is complete: add it to the page
    Done,       // the group added what it built itself: repaint and end the command
    KeepOpen,   // nothing to add yet: the command stays as it is
};

// What one sub-tool of a group does beyond the group's own handlers. A sub-tool lent to a
// group by another library (quick drawing's templates, renumbering, the pipelines)
// registers its slots here rather than wrapping the group's handlers.
struct SubToolSlots {
    // Run after the group's set-up when the sub-tool is chosen.
    std::function<void(EditorContext&)> setUp;
    // Run instead of the group's press, move and click while the sub-tool runs.
    std::function<bool(EditorContext&)> press;
    std::function<void(EditorContext&)> move;
    std::function<void(EditorContext&)> click;
    // Run after the group's own click while the sub-tool runs: a library above adds a step
    // (the selection's manhole profile) to a click the group keeps.
    std::function<void(EditorContext&)> afterClick;
    // Mouse moves the sub-tool takes beyond those its group takes (button code as the
    // canvas handlers record it).
    std::function<bool(const EditorContext&, int button)> takesMove;
    // The OK of the coordinate panel while the sub-tool runs: the values typed go where the
    // sub-tool's click or commit expects them. Empty: the panel's OK does nothing.
    std::function<void(TypedValues&)> typed;
    // Choosing the sub-tool, before any set-up: panels of its own.
    std::function<void(EditorContext&)> chosen;
    // Another sub-tool (of any group) chosen while this one ran, with the left button: what
    // the sub-tool showed over the page goes (quick drawing's status marks, the pipeline's
    // head pick). Run once the canvas is cleared for the new one, before its set-up.
    std::function<void(EditorContext&)> left;
    // The running sum under the sub-tool buttons (Label5(1)) clicked.
    std::function<void(EditorContext&)> sumClicked;
    // Points typed one after the other into the coordinate panel make one run: its "清除参数"
    // finishes the run rather than clearing the boxes.
    bool typedRun = false;
    // Enter on the canvas finishes the command (a sub-tool with keys of its own says no).
    bool enterFinishes = true;
    // A snap point left pending by the last command (SnappedIndex below 0) stays pending.
    bool keepsPendingSnap = false;
    // A pick passes over a block as one whole (the template materials).
    bool picksOverBlocks = false;
    // Dragging a side handle turns the selection about its centre.
    bool rotatesSelection = false;
    // Selecting everything while the sub-tool runs leaves the drawing frames (图框) out,
    // unless the selection is for an export.
    bool leavesFramesOut = false;
};

// One tool group's whole life. The dispatcher, the palette and the commit know no group by
// name: each group registers its handlers in the one table (see the binding's tool-group
// list), and an empty handler means the group does nothing at that point.
struct ToolGroupHandlers {
    std::function<void(EditorContext&)> setUp;       // after a sub-tool is chosen (bbz_N)
    // Run before setUp whenever any sub-tool of the group is chosen: a library that lends the
    // group a sub-tool puts away what that sub-tool left open (the pipelines' calculators).
    std::vector<std::function<void(EditorContext&)>> beforeSetUp;
    // Another group (or the same one again) chosen while this group ran, before anything of
    // the choice: the group and the libraries lending it sub-tools drop what they kept for
    // its next click (quick drawing's span template, the template it remembers).
    std::vector<std::function<void(EditorContext&)>> left;
    std::function<void(EditorContext&)> mouseDown;   // every press, before the dispatch filter
    std::function<bool(EditorContext&)> press;       // false: the press ends before the handle search
    std::function<void(EditorContext&)> move;
    std::function<void(EditorContext&)> release;     // every release, before the dispatch filter
    std::function<void(EditorContext&)> click;
    std::function<void(EditorContext&)> finish;      // the group's row of FinishCommand
    // Ctrl+Z or Ctrl+A while the group has a change under way that only its finish writes to
    // the page: the change is dropped and true returned, and nothing older is undone.
    std::function<bool(EditorContext&)> dropOpenChange;
    // A save, a page turn or another tool while the group has such a change under way: the
    // change is written as the finish writes it, so that nothing the user did is dropped
    // without a word.
    std::function<void(EditorContext&)> keepOpenChange;
    std::function<Completion(EditorContext&)> complete;
    // Mouse events the group takes beyond a plain left press, left drag or left click
    // (button and shift codes as the canvas handlers record them).
    std::function<bool(const EditorContext&, int button, int shift)> takesPress;
    std::function<bool(const EditorContext&, int button)> takesMove;
    std::function<bool(const EditorContext&, int button, int shift)> takesClick;
    // Sub-tools whose commands this version does not have: the window offers their buttons
    // disabled rather than as buttons that do nothing. A group with every entry set is not
    // offered at all.
    std::array<bool, kSubToolSlots> missing{};
    bool offered = true;
    std::array<SubToolSlots, kSubToolSlots> subTools{};

    // The palette: the sub-tool buttons the window shows for the group, whether their panel
    // is up at all (a group drawing with one fixed sub-tool hides it and runs sub-tool 8),
    // and the sub-tool choosing the group lands on after its first one (when this version
    // has it). A group whose start is more than choosing that button gives chooseDefault,
    // run instead once the first sub-tool is set up.
    int subToolButtons = 8;
    bool subToolPanel = true;
    int defaultSubTool = 0;
    std::function<void(EditorContext&)> chooseDefault;
    // Choosing the group, before its first sub-tool: panels and pens of its own.
    std::function<void(EditorContext&)> chosen;
    // After a repaint of the page: marks again what the group is working on, which the
    // repaint painted plain. True when it marked anything.
    std::function<bool(EditorContext&)> remark;
    // The canvas cleared for a new tool (qingchu_pingmu): the group ends what it has open.
    std::function<void(EditorContext&)> cleared;
    // The wheel with Ctrl scales a selection under the cursor; a group whose selection is not
    // the user's (quick drawing's chosen poles) only zooms.
    bool wheelScalesSelection = true;
    // The sub-tool the Delete key chooses while something is selected; -1: none.
    int deleteSubTool = -1;
};


// A fault a tool reports with the number the error box shows.
struct ToolError : std::runtime_error {
    int number;
    ToolError(int n, const char* what = "tool error") : std::runtime_error(what), number(n) {}
};

struct EditorContext {
    DocumentState& doc;
    ViewState& view;
    Surface& canvas;
    PainterState& painter;
    Prompts& prompts;
    // What the dispatcher and the palette own; each group's own values are in its state.
    EditingState& ed;
    TransformState& ts;
    EditorServices& services;
    // The libraries of the program folder the transform state names (set before the context
    // is made): the groups look templates and main materials up here themselves.
    ProgramLibrary library;

    // The tool groups, indexed by ToolGroupId (the palette button srb1 that chooses each);
    // a group beyond the palette's is added with AddToolGroup.
    std::vector<ToolGroupHandlers> groups = std::vector<ToolGroupHandlers>(kToolGroupCount);
    std::vector<KeyBinding> keys;      // the canvas key table, each phase in order
    EditorPanels panels;
    // The offscreen image the pixel pick paints into, sized like the canvas on demand.
    ImageSurface pickImage{QSize(1, 1)};
    // Tool tables the palette reads (hints, input labels); may stay empty.
    std::function<QString(int group, int subTool, int box)> inputLabel;
    std::function<QString(int group, int subTool)> toolHint;

    EditorContext(DocumentState& d, ViewState& v, Surface& c, PainterState& p, Prompts& pr, EditingState& e,
                  TransformState& t, EditorServices& s);

    PaintContext paint() { return PaintContext{doc, view, canvas, painter}; }
    int& FrameStyle() { return painter.FrameStyle; }
    int pageCount() const { return doc.PageCounts[std::size_t(doc.CurrentPage < 0 ? 0 : doc.CurrentPage % kMaxPages)]; }
    // The last page record a scan may visit: the page's count, or less where the list is shorter.
    int lastPageRecord() const { return std::min(pageCount(), int(doc.PageElements.Items.size()) - 1); }
    // The running group's row, or nullptr when no group runs.
    ToolGroupHandlers* activeGroup();
};

// The slots of the running sub-tool, or nullptr when no group runs.
const SubToolSlots* ActiveSubTool(const EditorContext& cx);

// Repaints the current page on the canvas, the selection frame included.
void RedrawCanvas(EditorContext& cx);
