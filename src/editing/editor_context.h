// What every canvas handler, tool group and selection routine works on: the document, the
// view, the canvas surface, the painter's state, the prompts, the editing state, the
// handlers of the tool groups, and the window services the headless code may call. The
// main window creates one; tests build their own on an ImageSurface and ScriptedPrompts.
#pragma once

#include "common/prompts.h"
#include "editing/editing_state.h"
#include "shell/document.h"
#include "shell/painter.h"
#include "shell/surface.h"
#include "shell/view.h"

#include <QMap>

#include <array>
#include <functional>
#include <stdexcept>

struct EditorContext;

// The handlers of one tool group; an empty handler means the group does nothing there yet.
struct ToolGroupHandlers {
    std::function<void(EditorContext&)> press;   // what the group adds to DispatchToolPress
    std::function<void(EditorContext&)> move;
    std::function<void(EditorContext&)> click;
    std::function<void(EditorContext&)> finish; // the group's row of FinishCommand
};

// A fault a tool reports with the number the error box shows.
struct ToolError : std::runtime_error {
    int number;
    ToolError(int n, const char* what = "tool error") : std::runtime_error(what), number(n) {}
};

// What the window shows beside the canvas, kept headless so that set-ups can be tested:
// which floating panels shzp(i) are shown, control captions and texts by name
// ("Label6(9)", "Command2(1)", "TEX(6)", ...), and the enabled state of controls.
struct PanelState {
    std::array<bool, 28> shzp{};
    QMap<QString, QString> captions;
    QMap<QString, bool> enabled;
    QMap<QString, bool> shown;
    QMap<QString, bool> checked;   // check boxes and option buttons, e.g. "Check4(1)"
    WorldPoint crossHair;          // where LIN1(1) and LIN1(2) cross
    int subToolButtonsShown = 8;   // SRB3 buttons visible: 8, 10 or 12
    int selectedSubToolButton = 0; // SRB3 button that shows as chosen
    QString hint;                  // Label5(2)
};

// Services of the window and of later subsystems. Each may be empty; the code then does
// without (headless tests, tools not built yet).
struct EditorHooks {
    std::function<void()> canvasChanged;                // the back buffer was painted
    std::function<void(WorldPoint)> pasteElements;      // Shift+Ctrl+left release
    std::function<void(QPoint pixel)> putPointer;       // move the mouse pointer onto a canvas pixel
    std::function<void()> viewScrolled;                 // the scroll bars and rulers follow the view
    // Centres the view on ViewCentrePoint with scroll bars, rulers, repaint and pointer.
    std::function<void()> scrollToPoint;
    // Sets the scroll bars as a user would; their change handlers scroll and repaint.
    std::function<void(int hValue, int vValue)> setScrollValues;
    std::function<bool()> textEditorShown;              // the in-canvas editor Text2
    std::function<void(int zoom)> setZoom;              // Combo1(0) text; 0 = empty text
    std::function<void(const QString&)> showKindName;   // status label after a hit
    std::function<bool()> drawingOpen;                  // a drawing was created or opened
    std::function<void()> startPoleTable;               // save, then start the pole table program
    // Transforms and deletion belong to other parts of the editor; set by their owners.
    std::function<void(double angle, WorldPoint centre)> rotateSelection;
    std::function<void(double factor, WorldPoint centre)> scaleSelection;
    std::function<void(int noBackup)> deleteSelection;
    std::function<void()> splitRoadEdges;
    std::function<void(int first, int last)> collectSnapPoints;   // key points of selection records
    // Loads a template by name into TemplateBuffer (its extent into Boxes[1]); returns the
    // head's material list, empty when there is no such template.
    std::function<QString(QString& name, int libraryFlag)> loadTemplateByName;
    std::function<void(ElementRecord&)> measureText;
    std::function<void()> substituteTexts;
    std::function<void()> enterQuickTemplateMode;
    std::function<void(const QString& folder, int combo)> listLibraryFolder;
    std::function<void(const QString& folder)> showLibraryFiles;
    std::function<bool(const QString& text)> is400VMaterial;
    std::function<bool(const QString& text)> is10kVMaterial;
};

struct EditorContext {
    DocumentState& doc;
    ViewState& view;
    Surface& canvas;
    PainterState& painter;
    Prompts& prompts;
    EditingState& ed;

    std::array<ToolGroupHandlers, ToolGroupId::Count> groups{};
    EditorHooks hooks;
    PanelState panels;
    // The offscreen image the pixel pick paints into, sized like the canvas on demand.
    ImageSurface pickImage{QSize(1, 1)};
    // Tool tables the palette reads (hints, input labels, tool tips); may stay empty.
    std::function<QString(int group, int subTool, int box)> inputLabel;
    std::function<QString(int group, int subTool)> toolHint;

    EditorContext(DocumentState& d, ViewState& v, Surface& c, PainterState& p, Prompts& pr, EditingState& e)
        : doc(d), view(v), canvas(c), painter(p), prompts(pr), ed(e) {}

    PaintContext paint() { return PaintContext{doc, view, canvas, painter}; }
    int& FrameStyle() { return painter.FrameStyle; }
    int pageCount() const { return doc.PageCounts[std::size_t(doc.CurrentPage < 0 ? 0 : doc.CurrentPage % kMaxPages)]; }
};

// Repaints the current page on the canvas, the selection frame included.
void RedrawCanvas(EditorContext& cx);
