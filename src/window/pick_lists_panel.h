// The four main-material pick lists of the main window: the frame Picture3 over the left
// edge of the canvas, its tabs SSTAB1 and the grids fa(0..3) (10 kV poles, 400 V poles,
// 10 kV conductors, 400 V conductors) read from "图标\主材.txt". The main window owns one,
// builds its controls the first time the lists are needed, and wires the hooks below.
#pragma once

#include "model/pick_lists.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <array>
#include <functional>

class Prompts;
class QFrame;
class QTabWidget;
class QTableWidget;
class QWidget;
struct ZarnContext;

class PickListsPanel : public QObject {
    Q_OBJECT
public:
    PickListsPanel(const ZarnContext& cx, Prompts& prompts);

    // Makes the frame on host, over the left edge of canvas, places it and fills its grids
    // from the lists as loaded. Once; the frame starts hidden.
    void build(QWidget* host, QWidget* canvas);
    // Reads "图标\主材.txt" (at the load, and again after the main-material editor saved it);
    // a damaged file is told and leaves the lists empty. Grids built show it at once, the
    // others when they are built.
    void loadFromFile();
    // At the exit: the lists as shown, with the rows flagged picked, go back to the file
    // unless it changed on disk since the load or is no text.
    void writeAtExit();
    // The row picked last in a grid: its model red on yellow and its flag "1", every other
    // row plain with "0" (the flag is what "主材.txt" keeps at the exit).
    void markPickedRow(int grid, int row);
    // The pointer over a ruler (YHXY(0) horizontal, YHXY(1) vertical): moving left over the
    // vertical one reveals the lists while a quick drawing or template find panel is up.
    void YHXY_MouseMove(int Index, double x, double y);
    // The wheel over the canvas or a grid while the lists are shown scrolls the grid on top,
    // ten rows a notch; false when the lists are hidden.
    bool scrollByWheel(int delta);

    // Hooks for what the window and the editor own; each may stay empty.
    std::function<void()> CloseClicked;       // × on the tabs: the editor hides the lists
    std::function<void()> Revealed;           // the editor shows them, the pointer off the canvas
    std::function<bool()> QuickPanelsShown;   // the quick drawing or template find panel is up

    // Controls, named as the window's layout names them; null until built.
    QFrame* Picture3 = nullptr;
    QTabWidget* SSTAB1 = nullptr;
    std::array<QTableWidget*, 4> fa{};

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The pole lists scroll by ten rows by their bar.
    void watchGrid(int grid);
    // The pointer leaving a grid by its left edge turns to the next tab shown.
    void gridMouseMoved(int grid, double xTwips);
    int width() const;
    void place();
    void fillGrid(int grid);
    PickLists picksFromGrids() const;
    QString listPath() const;

    const ZarnContext& cx_;
    Prompts& prompts_;
    QWidget* canvas_ = nullptr;
    PickLists loaded_;          // what the grids show
    QByteArray fileBytes_;      // "图标\主材.txt" as loaded (or last written)
    double rulerLastX_ = 0;     // last x over the vertical ruler
    double gridLastX_ = 0;      // where the pointer last was over a grid, away from its left edge (twips)
};
