// Quick drawing's route interpreter: from the pen TrackSlot::QuickPen it lays out the entries of
// a route text span by span, each span a copy of the span template (AssemblyBuffer: a pole
// group, then one or two line groups) with its wire stretched to the span at the drawing
// scale, its labels centred, its pole renumbered, turned to the span's direction and marked
// with the construction status; the pen moves to the span's end.
//
// One call is all or nothing: the records of every entry are laid out before the page
// changes, and a failure leaves the page, the span template, the counters and the history
// as they were. Each entry that added records is one step of the quick-drawing history,
// which "K)恢复" takes back step by step.
#pragma once

#include "editing/editor_context.h"
#include "editing/combo_model.h"
#include "editing/panel_fields.h"
#include "tools/guy_wire_panel.h"
#include "editing/quick_placing.h"
#include "tools/quick_route_text.h"
#include "tools/status_tags.h"

#include <QString>

#include <vector>

// The route values of the quick-drawing panel "快速绘制" shzp(PanelId::QuickDraw), one panel
// unit (editing/panel_fields.h) the quick-drawing group holds (QuickDrawToolState::settings):
// the scale "A)比例" Text6(0), the route "S)档距" Combo3 (its list the routes logged), the angle "C)角度" Text6(2), the construction status "类型" Combo8
// and the label options Check4(4) "线间标注" and Check4(7) "线型不打". The route interpreter
// may set the scale back to "3000". The other options are taken from the editor's panel as a
// route is drawn: Check4(0) "E)标记分叉", Check4(2) "G)标注角度" and Check4(3) "D)不按比例"
// (ticked and enabled) live in EditorPanels::QuickDraw.
struct QuickRouteSettings {
    Control Text6_0{QStringLiteral("3000")};
    ComboModel Combo3{{}, {}, QStringLiteral("50")};   // its list: the routes logged, the latest first
    Control Text6_2{QStringLiteral("0")};
    ComboModel Combo8{kConstructionStatuses, {}, QStringLiteral("新建")};
    Toggle Check4_4, Check4_7;
    bool MarkBranch = false;                      // Check4(0) as the route is drawn
    bool MarkAngle = false;                       // Check4(2)
    bool NotToScale = false;                      // Check4(3), ticked and enabled
    int CircleTreatment = 0;                      // mbycl: 0..6 (CircleTreatmentPanel::chosen)

    template <class F, class... P>
    static void describe(F&& f, P&... p) {
        f(QStringLiteral("Text6_0"), ControlKind::Box, p.Text6_0...);
        f(QStringLiteral("Combo3"), ControlKind::Combo, p.Combo3...);
        f(QStringLiteral("Text6_2"), ControlKind::Box, p.Text6_2...);
        f(QStringLiteral("Combo8"), ControlKind::Combo, p.Combo8...);
        f(QStringLiteral("Check4_4"), ControlKind::Check, p.Check4_4...);
        f(QStringLiteral("Check4_7"), ControlKind::Check, p.Check4_7...);
    }
};

// One record quick drawing added, with the step that added it and the pen after it. The
// record itself is kept so that a step whose records were changed or removed since (by
// Ctrl+Z, say) is recognised and never deletes the user's later work.
struct QuickStep {
    int Step = 0;
    int PageIndex = 0;
    WorldPoint Pen;
    ElementRecord Record;
};

struct QuickDrawState {
    QString RouteText;            // the span box's text when an arrow key set the angle
    bool RouteFromPole = false;   // the route starts at a pole already drawn
    int StartPoleGroup = 1;       // its group number (1 for a free start)
    int StepNumber = 0;           // the step the history recorded last
    WorldPoint RouteStart;        // where the route started (the view returns there)
    std::vector<QuickStep> History;
    bool FlipBoxes = false;       // "X": cable boxes and marker stones turned half round
    double SpanAngle = 0;         // the angle of the span placed last
    RouteLogState Log;
    double GridClickTime = -1e9;  // seconds of the day of the last pick-list click
    // A finish ("h") or a branch ("i") asked for while a dragged route's span is under way
    // (sub-tool 6): the next click ends the span and then does it.
    QString KeyCommand;
    QuickPlacing placing;         // the span template and the templates quick drawing places
    // The pole-number counter: each pole a route places takes the next number. An edited
    // number label sets it (the text editor is handed it), "复位" and the project buttons
    // put it back to 0.
    int QuickDrawSteps = 0;
};

// What a call did.
enum class RouteOutcome {
    Placed,          // the page grew (or the route was empty)
    ScaleTooSmall,   // "比例太小!": the scale box was reset, nothing placed
    Refused,         // a message said why; nothing placed
    Failed,          // an error midway; nothing placed (the caller reports it)
};

// Services a route needs: the foundation codes (the main-material tests are the editor's
// library's, EditorContext::library).
struct RouteServices {
    StatusTagRules tags;
};

// mode 0: spans with a pole at each start; mode 2: the first span without a pole (the route
// leaves an existing pole or branches at the pen), then mode 0; mode 1: the pole group
// alone at the pen (the end pole), from the first entry only. The sub-tool is the editor's:
// in sub-tool 6 the direction is BandAngle and, not to scale, the length the .X of
// QuickDrawSlot::StepLength.
RouteOutcome DrawQuickRoute(EditorContext& cx, QuickDrawState& qs, QuickRouteSettings& settings,
                            const RouteServices& services, int mode);

// "K)恢复": removes the records of the last step and puts the pen back where it was before
// it; with no step left the route starts afresh. False when there was nothing to undo or the
// step's records are no longer what it placed (the history is then dropped).
bool UndoQuickDrawStep(EditorContext& cx, QuickDrawState& qs);

// A new route: pen (0, 0), history and step numbers cleared.
void ResetQuickRoute(EditorContext& cx, QuickDrawState& qs);
