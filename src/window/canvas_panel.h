// The canvas with everything around it: Pic1 in its container, the scroll bars VScroll1 and
// HScroll1, the rulers YHXY(0) and YHXY(1), the zoom list Combo1(0) with the buttons
// Command19, the ruler-ratio list Combo1(1), the coordinate scale Text5 with its unit Com3
// and the caption Label1(2). The main window embeds one and wires the hooks it needs.
#pragma once

#include "common/prompts.h"
#include "window/canvas_widget.h"
#include "model/document.h"
#include "paint/painter.h"
#include "paint/view.h"

#include <QWidget>

#include <array>
#include <functional>

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;

class CanvasPanel : public QWidget {
    Q_OBJECT
public:
    CanvasPanel(DocumentState& doc, ViewState& view, Prompts& prompts, QWidget* parent = nullptr);

    // The painter's view of this canvas; valid as long as the panel lives.
    PaintContext paintContext() { return {doc_, view_, surface_, painter_}; }
    PainterState& painterState() { return painter_; }
    CanvasSurface& surface() { return surface_; }
    CanvasWidget* canvas() const { return Pic1; }

    // Repaints the page, shows it, then runs the page check if the paint repaired a record.
    void RedrawPage();
    void DrawRulers();
    // After a scroll: rulers, page and the tool's marks.
    void vh_1();

    void Combo1_Click(int Index);
    void Command19_Click(int Index);
    void VScroll1_Change();
    void HScroll1_Change();
    void ScrollToPoint();
    void Text5_LostFocus();
    void Com3_LostFocus();
    // The side bar's double-click: the "GIS.jpg" background on or off.
    void GJP1_DblClick();
    void ProcMouseWheel(int delta, QPoint px);
    // Selects a zoom list entry and applies it, as choosing it in the list does.
    void selectZoomIndex(int index);

    // Hooks for what other parts of the window own; each may stay empty.
    std::function<bool(bool zoomIn)> ScaleSelection;   // with a selection: scale it, return true
    std::function<bool(int delta)> WheelToPickList;    // a visible pick-list grid takes the wheel
    std::function<void()> RunPageCheck;                // SCM3(3), after a paint repaired records
    std::function<void()> RemarkAfterRepaint;          // vh_2
    std::function<void()> FollowTextEditor;            // Text2 follows zoom and scroll
    std::function<void(int Index, double x, double y)> RulerMouseMoved;

    // Controls, named as the window's layout names them.
    CanvasWidget* Pic1 = nullptr;
    QWidget* CanvasArea = nullptr;
    QScrollBar* VScroll1 = nullptr;
    QScrollBar* HScroll1 = nullptr;
    std::array<QWidget*, 2> YHXY{};
    std::array<QComboBox*, 2> Combo1{};
    std::array<QPushButton*, 2> Command19{};
    QLineEdit* Text5 = nullptr;
    QComboBox* Com3 = nullptr;
    QLabel* ScaleLabel = nullptr;   // Label1(2)

    // The program folder holding "GIS.jpg"; empty means this process's AppDir.
    QString AppDir;

    // 100 while the view sets the scroll bars itself: their change handlers then do nothing.
    int Work2 = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    QGridLayout* buildCanvasGrid();
    void syncScrollBars();
    void layoutCanvas();
    void movePointerTo(QPoint canvasPx);

    DocumentState& doc_;
    ViewState& view_;
    Prompts& prompts_;
    CanvasSurface surface_;
    PainterState painter_;
};
