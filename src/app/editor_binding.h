// Connects the editor to the main window: the mouse and keys of Pic1 reach the canvas
// handlers, the window's editor commands reach the palette and the panels through the one
// EditorPort, and after every event the editor's state (panels, read-outs, chosen buttons,
// the pointer) is shown on the window. It is also the editor's EditorServices: what the
// headless editor needs of the window and of the subsystems above it.
//
// The main window holds one for its lifetime; it attaches itself to the window when made,
// which must be after Form1_Initialize and before Form1_Load.
#pragma once

#include "app/key_codes.h"
#include "app/panel_group_binding.h"
#include "app/panel_view.h"
#include "app/tool_groups.h"
#include "editing/editor_context.h"
#include "window/editor_port.h"

#include <QObject>
#include <QPoint>

#include <functional>
#include <memory>

class Form1;
struct EditingState;
enum class PanelGroup;
class QKeyEvent;
struct ZarnContext;

class EditorBinding final : public QObject, public EditorPort, public EditorServices {
    Q_OBJECT
public:
    // `groups` are the tool groups' states the registered descriptors were made on; the
    // binding owns them from now on.
    EditorBinding(Form1& window, ZarnContext& zarn, Prompts& prompts, std::unique_ptr<ToolGroupStates> groups);
    ~EditorBinding() override;

    EditorContext& context() override { return *cx_; }
    EditingState& state() { return ed_; }
    TemplatesState& templates() { return groups_.templates; }
    ToolGroupStates& groups() { return groups_; }
    // A panel group's own binder (the template find panel's, which holds the installation
    // viewer the template forms open too, ...), made by the group's row.
    template <class Binder>
    Binder& binder() const {
        return binders_.of<Binder>();
    }

    // Mouse events in canvas pixels, as CanvasWidget reports them.
    void pressed(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint px);
    void moved(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, QPoint px);
    void released(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint px);
    void doubleClicked();
    void handClicked();
    // Keys while the canvas has the focus.
    void keyDown(const QKeyEvent& event);
    void keyUp(const QKeyEvent& event);

    // EditorPort
    void refresh() override { show(); }
    void chooseToolGroup(int group) override;
    void escapePressed() override;
    void restorePressed() override;
    bool titleBlockConfirmed() override;
    void drawingScaleConfirmed(const QString& scale) override;
    void routeScaleSet(const QString& scale) override;
    QString routeScale() override { return groups_.quickDraw.settings.Text6_0.Caption; }
    void restartNumbering() override;
    void logPendingRoutes() override;
    void showFrameAround(const BoxRect& frame, int style) override;

    // EditorServices
    void canvasChanged() override;
    void putPointer(QPoint pixel, bool reportMove) override;
    QPoint pointerPixel() override;
    void turnPage(int direction) override;
    void printPage() override;
    void viewScrolled() override;
    void scrollToPoint() override;
    void setScrollValues(int hValue, int vValue) override;
    void setZoom(int zoom) override;
    bool textEditorShown() override;
    void hideTextEditor() override;
    bool drawingOpen() override;
    void startPoleTable() override;
    void measureText(ElementRecord& text) override;
    void openPointLibrary(bool replace) override;
    void openAnnotationLibrary(int subTool) override;
    void openElementLibrary() override;
    void listTemplateFolders(const QString& root) override;
    void setUpElementTemplatePanel() override;
    void enterQuickTemplateMode() override;
    Surface& Pic2() override { return pic2_; }

private:
    void takeStartValues();
    // The panel units of every row, and the registered groups' panels.
    void addPanelUnits();
    void connectWindow();
    // Every row's binders, then the handlers of each group the window has built already.
    void makePanelBinders();
    // A group of panels the window has built: its units (when it built them after the
    // editor was bound) and its row's handlers.
    void bindPanels(PanelGroup group);
    void connectGroup(PanelGroup group);
    PanelBindingParts bindingParts();
    // Shows on the window what of the editor's state changed since it was last shown.
    void show();
    void showPalette();
    void showSnapButton();
    void dressSubToolButtons();

    Form1& window_;
    ZarnContext& zarn_;
    // Held apart so that what includes the binding does not read the dispatcher's state.
    std::unique_ptr<EditingState> edOwned_;
    EditingState& ed_ = *edOwned_;
    TransformState ts_;
    std::unique_ptr<ToolGroupStates> groupsOwned_;
    ToolGroupStates& groups_ = *groupsOwned_;
    std::unique_ptr<EditorContext> cx_;
    ShownPanels shown_;         // what the window shows already of the panels beyond their units
    PanelViews panelUnits_;     // the panels that are units of their own, with what the window shows of them
    QString shownLabel22_;
    ImageSurface pic2_;         // the label preview of the multi-line panel
    int dressedGroup_ = -1;     // the group whose sub-tool buttons the window shows
    KeyChords chords_;          // the modifiers each canvas key went down with
    // The panel groups' own bindings, last: they end first, while the editor still stands.
    PanelBinders binders_;
};
