// Connects the editor to the main window: the mouse of Pic1, the tool palette srb1, the
// sub-tool buttons SRB3 and the pan option reach the canvas handlers and the set-ups; what
// they change (panels, read-outs, the chosen buttons, the pointer) is shown on the window.
// The main window creates one after itself and keeps it for its lifetime.
#pragma once

#include "editing/editor_context.h"
#include "editing/transform_state.h"
#include "tools/lines_state.h"

#include <QObject>
#include <QPoint>

#include <memory>

class Form1;
struct ZarnContext;

class CanvasController : public QObject {
    Q_OBJECT
public:
    CanvasController(Form1& window, ZarnContext& zarn, Prompts& prompts);
    ~CanvasController() override;

    EditorContext& context() { return *cx_; }
    EditingState& state() { return ed_; }
    TransformState& transforms() { return ts_; }

    // Mouse events in canvas pixels, as CanvasWidget reports them.
    void pressed(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint px);
    void moved(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, QPoint px);
    void released(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint px);
    void doubleClicked();
    void paletteClicked(int group);
    void subToolClicked(int subTool);
    void handClicked();

private:
    void pullSettings();
    void showState();
    void putPointer(QPoint px);

    Form1& window_;
    ZarnContext& zarn_;
    EditingState ed_;
    TransformState ts_;
    LinesState lines_;
    std::unique_ptr<EditorContext> cx_;
    PanelState shown_;   // what the window shows already
};
