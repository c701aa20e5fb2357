/*
 * Decides what a click, scroll or wheel turn on the pick lists leads to, without touching a
 * window. PickFromGrid settles the model text first, then the first one shown of quick panel,
 * model box and find-replace claims it. The caller carries out the returned outcome or row.
 */
#include "tools/quick_pick_lists.h"

#include <cstdlib>

namespace {

// The range test comes first because a negative tab cast to size_t would index far outside the
// array.
bool tabShown(const PickScene& s, int tab) { return tab >= 0 && tab < 4 && s.tabVisible[std::size_t(tab)]; }

void closeLists(PickOutcome& o) {
    o.hideLists = true;
    o.focusPlace = true;
}

void quickPick(int grid, const PickScene& s, PickOutcome& o) {
    if (grid <= 1) {
        o.target = PickTarget::PoleType;
        const int wanted = s.libraryFilePath.contains(QStringLiteral("400V")) ? 3 : 2;
        if (tabShown(s, wanted)) o.nextTab = wanted;
        else closeLists(o);
    } else if (grid == 2) {
        if (s.lineTypeShown) o.target = PickTarget::LineType;
        if (s.libraryFilePath.contains(QStringLiteral("同杆")) && tabShown(s, 3)) o.nextTab = 3;
        else closeLists(o);
    } else {
        if (s.secondLineTypeShown) o.target = PickTarget::SecondLineType;
        else if (s.lineTypeShown) o.target = PickTarget::LineType;
        closeLists(o);
    }
}

}  // namespace

QString ExistingPoleModel(const QString& model) {
    QString m = model;
    return m.replace(QStringLiteral("-"), QStringLiteral("Y-"));
}

PickOutcome PickFromGrid(int grid, int column, const QString& model, const PickScene& scene,
                         const std::function<bool(const QString&)>& existingPoleTemplate) {
    PickOutcome o;
    o.pick = model;
    if (grid <= 1 && column == 5) {
        const QString existing = ExistingPoleModel(model);
        if (existingPoleTemplate && existingPoleTemplate(existing)) o.pick = existing;
    }
    if (scene.quickPanelShown) {
        quickPick(grid, scene, o);
    } else if (scene.modelComboShown) {
        // A model the box does not list leaves target None, yet the lists still close.
        if (scene.modelComboItems.contains(o.pick)) o.target = PickTarget::ModelCombo;
        o.hideLists = true;
    } else if (scene.findReplaceShown) {
        o.target = PickTarget::FindReplace;
        o.hideLists = true;
    }
    return o;
}

int NextVisibleTab(int grid, const std::array<bool, 4>& tabVisible) {
    for (int step = 1; step <= 3; ++step) {
        // Wraps round without trying grid itself: from 2 it tries 3, 0, 1.
        const int tab = (grid + step) % 4;
        if (tabVisible[std::size_t(tab)]) return tab;
    }
    return -1;
}

int TopRowAfterScroll(int grid, int oldTop, int newTop, int rows) {
    // A move of exactly ten rows stands; others go ten further: with 100 rows, 5 to 6 gives 16 and
    // 40 to 39 gives 29.
    if (std::abs(newTop - oldTop) == 10) return newTop;
    if (oldTop < newTop) return newTop >= rows - 10 ? newTop : newTop + 10;
    const int floor = grid == 0 ? 20 : 10;
    return newTop > floor ? newTop - 10 : 1;
}

int TopRowAfterWheel(int top, int rows, bool towardsUser) {
    if (towardsUser) return top >= rows - 10 ? top : top + 10;
    return top > 10 ? top - 10 : 1;
}

int TabForTypeBox(int box, bool secondLibraryEntry) {
    switch (box) {
    case 0: return secondLibraryEntry ? 1 : 0;
    case 1: return secondLibraryEntry ? 3 : 2;
    default: return 3;
    }
}
