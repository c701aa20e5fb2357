// The set-up of the lines tool group's sub-tools.
#include "editing/editing_state.h"
#include "tools/lines_tool.h"

#include "common/vb_numeric.h"
#include "editing/property_panel.h"
#include "editing/setup_helpers.h"

using namespace palette;

// Sets the panels for the chosen sub-tool. The common controls are enabled first because some
// cases below switch them off, and a change of sub-tool must undo that.
void bbz_2(EditorContext& cx, LinesState& ls) {
    EditingState& ed = cx.ed;
    setEnabled(cx.panels.Parameters.SCM6[0], true);
    setEnabled(cx.panels.Parameters.SCM6[1], true);
    setEnabled(cx.panels.Coordinates.TEX[std::size_t(2)], true);
    if (ModePressed(cx.ed, 0)) cx.panels.shzp[PanelId::DoubleLine] = true;
    switch (ed.SubTool) {
    case 1: setEnabled(cx.panels.Coordinates.TEX[std::size_t(3)], false); break;
    case 2: setCaption(cx.panels.Coordinates.SCM7[0], QStringLiteral("完成折线")); break;
    case 3:
        setCaption(cx.panels.Coordinates.SCM7[0], QStringLiteral("完成多边形"));
        setCaption(cx.panels.Coordinates.TEX[std::size_t(2)], QStringLiteral("0"));
        setEnabled(cx.panels.Coordinates.TEX[std::size_t(2)], false);
        break;
    case 4: {
        QString initial = QString::number(ls.polygonSides);
        // Asks until the answer is usable or the user gives up. Cancelling or leaving it blank
        // resets the count to 3 and returns to sub-tool 0.
        for (;;) {
            const auto answer = cx.prompts.inputText(QStringLiteral("多边形边数在 3-50 之间,不能有小数"),
                                                     QStringLiteral("请确定多边形边数"), initial);
            if (!answer || answer->trimmed().isEmpty()) {
                ls.polygonSides = 3;
                backToSubTool0(cx);
                return;
            }
            // The answer is rounded before the range test, so 4.4 is taken as 4 and 51 asks again.
            const std::int64_t n = vbRound(Val(*answer));
            if (n >= 3 && n <= 50) {
                ls.polygonSides = int(n);
                setCaption(cx.panels.Coordinates.TEX[std::size_t(6)], QString::number(n));
                return;
            }
            // After a bad answer the prompt reopens with 3, not with the text just typed.
            ls.polygonSides = 3;
            initial = QStringLiteral("3");
        }
    }
    case 5: case 6: case 7:
        setEnabled(cx.panels.Parameters.SCM6[0], false);
        setEnabled(cx.panels.Parameters.SCM6[1], false);
        break;
    default: break;
    }
}
