/*
 * Connects the multi-line run to the lines and roads tool groups and to the keyboard. Callbacks
 * stored in LinesState pass set-up, move, click and finish on to the multi-line functions, while
 * the roads group is the lines group's handler set with some entries replaced. The handlers and
 * key bindings capture the tool states by reference, so those states must outlive them.
 */
#include "tools/multi_line_group.h"

#include "editing/canvas_keys.h"
#include "editing/editing_state.h"
#include "tools/lines_tool.h"
#include "tools/multi_line.h"
#include "tools/multi_line_labels.h"
#include "tools/roads.h"

namespace {

bool panelShown(const EditorContext& cx) { return cx.panels.shzp[PanelId::MultiLine]; }

}  // namespace

void PlugMultiLineTool(TransformState& ts, LinesState& ls, MultiLineState& ms) {
    ls.multiLineSetUp = [&ls, &ms](EditorContext& c) { MultiLineSetUp(c, ls, ms); };
    ls.multiLineMove = [&ts, &ms](EditorContext& c) { MultiLineMove(c, ts, ms); };
    ls.multiLineClick = [&ms](EditorContext& c) { MultiLineClick(c, ms); };
    ls.multiLineFinish = [&ms](EditorContext& c) { MultiLineFinish(c, ms); };
}

// Any handler not overwritten below keeps the lines group's behaviour.
ToolGroupHandlers RoadsToolGroup(TransformState& ts, LinesState& ls, MultiLineState& ms) {
    ToolGroupHandlers h = LinesToolGroup(ts, ls);
    h.setUp = [&ms](EditorContext& c) { RoadsSetUp(c, ms); };
    h.finish = [&ls](EditorContext& c) {
        // RoadsFinish gets the lines group's finish as a callback, so that LinesToolFinish is not
        // called directly here.
        RoadsFinish(c, [&ls](EditorContext& run) { LinesToolFinish(run, ls); });
    };
    // Roads are drawn by the multi-line sub-tool alone: no buttons, no choice of sub-tool,
    // no typed coordinates; choosing the group shows the roads panel with a two-line pen.
    h.subTools = {};
    h.subToolButtons = 0;
    h.subToolPanel = false;
    h.chooseDefault = nullptr;
    h.chosen = [&ls](EditorContext& c) {
        c.panels.shzp[PanelId::DoubleLine] = false;
        c.panels.shzp[PanelId::Roads] = true;
        // The count includes the main line, so 2 means one parallel line beside it.
        ls.parallel.count = 2;
        c.ed.CurrentLineWidth = 40;
    };
    return h;
}

void InstallMultiLineKeys(EditorContext& cx, TransformState& ts, LinesState& ls, MultiLineState& ms) {
    KeyBinding steps{KeyPhase::Down, 200,
                     [](const EditorContext& c, const KeyEvent& k) {
                         return panelShown(c) && c.ed.PressButton == MouseButtonCode::Left &&
                                (k.code == KeyCode::Plus || k.code == KeyCode::Minus || k.code == KeyCode::Space);
                     },
                     [&ls, &ms](EditorContext& c, KeyEvent& k) {
                         // The condition above admits three keys, so whatever is neither Space nor
                         // Plus is Minus.
                         if (k.code == KeyCode::Space) MultiLineSpaceKey(ms, ls);
                         else StepParallelCount(c, ls.parallel, k.code == KeyCode::Plus ? 1 : -1);
                     },
                     false};
    // "标注" is the panel's default button: Enter presses it.
    KeyBinding label{KeyPhase::Down, 200,
                     [&ms](const EditorContext& c, const KeyEvent& k) {
                         // MultiLineMove enables this button once a band follows the pointer; a
                         // run starting from a branch point has it enabled at once.
                         const Control& b = ms.panel.Command9;
                         return panelShown(c) && k.code == KeyCode::Enter && b.Visible && b.Enabled;
                     },
                     [&ts, &ls, &ms](EditorContext& c, KeyEvent&) { Command9_Click(c, ts, ls, ms); }};
    KeyBinding length{KeyPhase::Press, 700,
                      [](const EditorContext& c, const KeyEvent& k) { return panelShown(c) && k.code >= 46 && k.code <= 57; },
                      [](EditorContext& c, KeyEvent& k) {
                          Control& box = c.panels.CopyLine.Text3[8];
                          // The typed character replaces the old length: with 12 in the box,
                          // typing 5 leaves 5, not 125. MultiLineClick reads this box when Check7
                          // is set.
                          box.Caption = QString(QChar(k.code));
                          c.panels.Focus = &box;
                      }};
    InstallKeyBindings(cx, {steps, label, length});
}
