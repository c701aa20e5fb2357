/*
 * Opens the panel that goes with the text group's current sub-tool, and hands the editor the
 * group's set-up, its finish and the test for clicks it takes.
 */
#include "tools/text_group_rows.h"

#include "common/vb_numeric.h"
#include "editing/commit.h"
#include "editing/setup_helpers.h"
#include "editing/tool_palette.h"

using namespace palette;

void bbz_8(EditorContext& cx) {
    EditingState& ed = cx.ed;
    switch (ed.SubTool) {
    case 0: case 1: case 2: case 5: cx.panels.shzp[8] = true; break;
    case 3:
        cx.panels.shzp[4] = true;
        ed.Work6 = ed.Work8 = ed.Work9 = ed.Work10 = 0;
        // The caption tells whether the panel was last set up for find and replace, so choosing
        // the sub-tool again keeps the strings typed in Text4.
        if (cx.panels.Label7.Caption != QStringLiteral("查找、替换当前页的文字")) {
            setCaption(cx.panels.Label7, QStringLiteral("查找、替换当前页的文字"));
            setCaption(cx.panels.Text4[0], QString());
            setCaption(cx.panels.Text4[1], QString());
        }
        break;
    case 6: cx.panels.shzp[9] = true; break;
    case 7:
        backToSubTool0(cx);
        break;
    default: break;
    }
    ed.Work10 = 0;
}

ToolGroupHandlers TextToolGroupRows() {
using namespace palette;


    ToolGroupHandlers h;
    h.setUp = bbz_8;
    h.finish = CancelToIdle;
    // The shift state must equal Ctrl exactly; Ctrl together with another key is refused.
    h.takesClick = [](const EditorContext& cx, int button, int shift) {
        return button == MouseButtonCode::Left && shift == ShiftCode::Ctrl && cx.ed.SubTool == 5;
    };
    return h;
}
