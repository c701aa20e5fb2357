/*
 * Carries out the window's buttons by setting panel flags, snapping state and drag state. Turning
 * snapping off and replacing the page both empty the snap list. Putting the coordinate panel up or
 * away and replacing the page also set DragPhase to 0, dropping a half-done command.
 */
#include "editing/window_buttons.h"

#include "editing/editing_state.h"
#include "editing/setup_helpers.h"

void CoordinatePanelPressed(EditorContext& cx, bool on) {
    EditorPanels& p = cx.panels;
    p.Coordinates.CoordinatePanelOn = on;
    cx.ed.DragPhase = 0;
    // The panel is shown only if some label is visible and has text; CoordinatePanelOn still keeps
    // the user's choice.
    bool anyLabel = false;
    for (const Control& l : p.Coordinates.Lab) anyLabel = anyLabel || (l.Visible && !l.Caption.isEmpty());
    p.shzp[PanelId::Coordinates] = on && anyLabel;
}

void ParameterPanelPressed(EditorContext& cx) {
    EditorPanels& p = cx.panels;
    p.shzp[PanelId::Parameters] = !p.shzp[PanelId::Parameters];
    p.shzp[PanelId::ParameterPicker] = false;
    palette::ShowAngleSnapModes(cx);
}

void SnapModePressed(EditorContext& cx, bool on) {
    PainterState& ps = cx.painter;
    ps.SnapMode = on ? 1 : 0;
    if (on) return;
    // The marks go with the list: a snap list the user cannot see must not catch clicks.
    ps.SnapPoints.assign(1, WorldPoint{});
    // The list counts from 1, so the single entry left at index 0 is not a snap point.
    ps.SnapCount = 0;
    cx.ed.SnappedIndex = 0;
    RedrawCanvas(cx);
}

void PageReplaced(EditorContext& cx) {
    PainterState& ps = cx.painter;
    ps.SnapPoints.assign(1, WorldPoint{});
    ps.SnapCount = 0;
    cx.ed.SnappedIndex = 0;
    cx.ed.DragPhase = 0;
    ClearSelection(cx.ed);
    cx.FrameStyle() = 0;
}

void ShowPickLists(EditorContext& cx, bool on) {
    cx.panels.Picture3.Visible = on;
    if (!on) cx.ed.MouseOffCanvas = false;
}

void PickListsRevealed(EditorContext& cx) {
    cx.panels.Picture3.Visible = true;
    cx.ed.MouseOffCanvas = true;
}
