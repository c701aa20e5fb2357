// The main-material pick lists fa1..fa4 (10 kV poles, 400 V poles, 10 kV lines, 400 V
// lines) as quick drawing uses them: a click on a row picks its model for the pole-type or a
// line-type box of the quick-drawing panel and moves on to the next list, or for the model
// box of a placed template, or for the replacement box of the template find and replace.
// The grids and the tab control are the window's; this is what a click decides.
#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <functional>

// What is on the screen when a grid is clicked.
struct PickScene {
    bool quickPanelShown = false;    // shzp(PanelId::QuickDraw)
    bool lineTypeShown = false;      // Combo4
    bool secondLineTypeShown = false;// Combo5
    bool modelComboShown = false;    // Combo2 over a placed template's model label
    QStringList modelComboItems;
    bool findReplaceShown = false;   // shzp(PanelId::TemplateFind) and its Combo16
    QString libraryFilePath;         // the quick template chosen last
    std::array<bool, 4> tabVisible{true, true, true, true};
};

enum class PickTarget { None, PoleType, LineType, SecondLineType, ModelCombo, FindReplace };

struct PickOutcome {
    PickTarget target = PickTarget::None;
    QString pick;              // the model picked (its "Y-" variant for column 5 of a pole list)
    int nextTab = -1;          // the tab to show next, -1 for none
    bool hideLists = false;    // Picture3 hidden
    bool focusPlace = false;   // "放置" takes the focus
};

// grid 0..3, column as clicked; model the text of column 3. existingPoleTemplate tells
// whether "元素\1.杆型\<name>.mx" exists.
PickOutcome PickFromGrid(int grid, int column, const QString& model, const PickScene& scene,
                         const std::function<bool(const QString&)>& existingPoleTemplate);

// The "Y-" variant of a pole model: every "-" becomes "Y-" ("ZJ-12" -> "ZJY-12").
QString ExistingPoleModel(const QString& model);

// Leaving a grid by its left edge: the next visible tab after `grid` in turn, -1 for none.
int NextVisibleTab(int grid, const std::array<bool, 4>& tabVisible);

// The top row after scrolling a pole grid by hand (jumps of 10 rows), or by the wheel.
int TopRowAfterScroll(int grid, int oldTop, int newTop, int rows);
int TopRowAfterWheel(int top, int rows, bool towardsUser);

// The tab a type box opens the lists on: the pole box on tab 1 when the library file list
// has its second entry chosen (400 V), else 0; the line box on 3 or 2; the second line box
// always on 3.
int TabForTypeBox(int box, bool secondLibraryEntry);
