// What every canvas handler, tool group and selection routine works on: the document, the
// view, the canvas surface, the painter's state, the prompts, the editing and transform
// state, the registered tool groups, the panels the window shows and the services the
// window provides. The main window's binding creates one; tests build their own on an
// ImageSurface, ScriptedPrompts and stand-in services.
#pragma once

#include "common/prompts.h"
#include "editing/editing_state.h"
#include "editing/editor_panels.h"
#include "editing/editor_services.h"
#include "editing/key_binding.h"
#include "editing/transform_state.h"
#include "model/document.h"
#include "paint/painter.h"
#include "paint/surface.h"
#include "paint/view.h"

#include <array>
#include <functional>
#include <stdexcept>
#include <vector>

struct EditorContext;

// How a group completes the element its command built (its part of CommitElement).
enum class Completion {
    Add,        // WorkElement is complete: add it to the page
    Done,       // the group added what it built itself: repaint and end the command
    KeepOpen,   // nothing to add yet: the command stays as it is
};

// One tool group's whole life. The dispatcher, the palette and the commit know no group by
// name: each group registers its handlers in the one table (see the binding's tool-group
// list), and an empty handler means the group does nothing at that point.
struct ToolGroupHandlers {
    std::function<void(EditorContext&)> setUp;       // after a sub-tool is chosen (bbz_N)
    std::function<void(EditorContext&)> mouseDown;   // every press, before the dispatch filter
    std::function<bool(EditorContext&)> press;       // false: the press ends before the handle search
    std::function<void(EditorContext&)> move;
    std::function<void(EditorContext&)> release;     // every release, before the dispatch filter
    std::function<void(EditorContext&)> click;
    std::function<void(EditorContext&)> finish;      // the group's row of FinishCommand
    // Ctrl+Z or Ctrl+A while the group has a change under way that only its finish writes to
    // the page: the change is dropped and true returned, and nothing older is undone.
    std::function<bool(EditorContext&)> dropOpenChange;
    std::function<Completion(EditorContext&)> complete;
    // Mouse events the group takes beyond a plain left press, left drag or left click
    // (button and shift codes as the canvas handlers record them).
    std::function<bool(const EditorContext&, int button, int shift)> takesPress;
    std::function<bool(const EditorContext&, int button)> takesMove;
    std::function<bool(const EditorContext&, int button, int shift)> takesClick;
    // Sub-tools whose commands this version does not have: the window offers their buttons
    // disabled rather than as buttons that do nothing. A group with every entry set is not
    // offered at all.
    std::array<bool, 12> missing{};
    bool offered = true;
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
    EditingState& ed;
    TransformState& ts;
    EditorServices& services;

    std::array<ToolGroupHandlers, ToolGroupId::Count> groups{};
    std::vector<KeyBinding> keys;      // the canvas key table, each phase in order
    EditorPanels panels;
    // The offscreen image the pixel pick paints into, sized like the canvas on demand.
    ImageSurface pickImage{QSize(1, 1)};
    // Tool tables the palette reads (hints, input labels); may stay empty.
    std::function<QString(int group, int subTool, int box)> inputLabel;
    std::function<QString(int group, int subTool)> toolHint;

    EditorContext(DocumentState& d, ViewState& v, Surface& c, PainterState& p, Prompts& pr, EditingState& e,
                  TransformState& t, EditorServices& s)
        : doc(d), view(v), canvas(c), painter(p), prompts(pr), ed(e), ts(t), services(s) {}

    PaintContext paint() { return PaintContext{doc, view, canvas, painter}; }
    int& FrameStyle() { return painter.FrameStyle; }
    int pageCount() const { return doc.PageCounts[std::size_t(doc.CurrentPage < 0 ? 0 : doc.CurrentPage % kMaxPages)]; }
    ToolGroupHandlers* activeGroup() {
        return std::size_t(ed.ToolGroup) < groups.size() ? &groups[std::size_t(ed.ToolGroup)] : nullptr;
    }
};

// Repaints the current page on the canvas, the selection frame included.
void RedrawCanvas(EditorContext& cx);
