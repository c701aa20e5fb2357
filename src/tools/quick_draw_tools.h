// The quick-drawing sub-tools the canvas drives beyond placing templates: typed routes (1)
// and routes by mouse (6), guy wires (3), construction status (9), line crossings (10) and
// span texts (11), with the letters, digits and arrows typed on the canvas while a route is
// drawn. The quick-drawing panel's values live here; the window writes what the user types
// into them and reads them back after a command.
#pragma once

#include "editing/editor_context.h"
#include "tools/circle_treatment_panel.h"
#include "tools/duct_panel.h"
#include "tools/guy_wire.h"
#include "tools/guy_wire_panel.h"
#include "tools/line_crossing.h"
#include "tools/quick_panel_commands.h"
#include "tools/quick_keys.h"
#include "tools/quick_route.h"

#include <functional>

struct TextState;

struct QuickDrawToolState {
    QuickDrawState route;
    QuickRouteSettings settings;
    RouteServices services;         // the main-material tests and the foundation codes
    GuyWireServices guyWire;        // the program folder and the strand codes
    GuyWirePole guyWirePole;        // the pole the last guy-wire press picked
    WorldPoint removalAnchor;       // construction status (9): where the last removal mark went
    CrossingState crossing;
    QuickEntry entry;               // where digits typed on the canvas go
    DuctPanel duct;                 // the quincunx duct panel shzp(PanelId::Duct)
    GuyWirePanel guyWirePanel;      // the guy-wire and status panel shzp(PanelId::GuyWire)
    bool strandsListed = false;     // the panel's strand boxes hold the library's strands
    CircleTreatmentPanel circle;    // "圆处理" shzp(PanelId::CircleTreatment)
    QuickPanelCommands commands;    // the quick-drawing panel's buttons and angle presets
    // The time of day in seconds, compared with the last pick-list click.
    std::function<double()> secondsNow = [] { return 0.0; };
};

// The route commands of the quick-drawing panel, as its buttons and the canvas letters give them.
void QuickPlaceRoute(EditorContext& cx, QuickDrawToolState& st);            // "放置"
void QuickFinishRoute(EditorContext& cx, QuickDrawToolState& st, const QString& templateFile);   // "H)完成"
void QuickBranch(EditorContext& cx, QuickDrawToolState& st);                // "I)分叉"
void QuickUndoStep(EditorContext& cx, QuickDrawToolState& st);              // "K)恢复"

// The quick-drawing panel as it opens: the angle box and "放置" serve the typed routes
// (sub-tool 1) only, and "高级" is offered as OfferCircleTreatment says.
void QuickPanelOpened(QuickDrawToolState& st, const EditorContext& cx);
// "高级" serves quick template mode only: adding single elements ("F)添加元素", Check4(1))
// has no circles to treat.
void OfferCircleTreatment(QuickPanelCommands& commands, const QuickDrawOptions& options);
// An angle preset chosen in Combo19 becomes the angle "C)角度".
void AnglePresetChosen(QuickDrawToolState& st);

// Sub-tools 1, 3, 6, 9, 10 and 11 on the group's row, beside what it already does.
void PlugQuickDrawTools(ToolGroupHandlers& quickDraw, QuickDrawToolState& st, TextState& text);
// The canvas keys of the route sub-tools while the quick-drawing panel is up.
void InstallQuickDrawKeys(EditorContext& cx, QuickDrawToolState& st, std::function<QString()> templateFile);
// A letter typed into one of the panel's boxes that is one of its hot keys (IsPanelHotLetter),
// in the route sub-tools: the panel's command for it, as the same letter on the canvas gives
// it. False when the letter is no command there.
bool QuickPanelLetter(EditorContext& cx, QuickDrawToolState& st, QChar ch, const QString& templateFile);
