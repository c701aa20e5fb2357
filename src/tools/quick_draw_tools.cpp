/*
 * Plugs quick drawing's sub-tools into the tool group's table and gives its panel and canvas keys
 * their actions. Clicks, buttons and typed letters work on one QuickDrawToolState: the route, its
 * settings, the number entry and the guy wire's pole. Panel options are copied into the settings
 * just before a route is drawn, placed or finished, so a box ticked midway counts from the next
 * step on. A guy wire needs press, move and click in that order, handed on through the pole's
 * ready flag. Sub-tool 6 is steered by DragPhase and the pen, sub-tool 1 by what is typed in the
 * boxes.
 */
#include "tools/quick_draw_tools.h"

#include "editing/canvas_keys.h"
#include "editing/editing_state.h"
#include "editing/key_binding.h"
#include "editing/picking.h"
#include "editing/selection.h"
#include "editing/transforms.h"
#include "model/geometry.h"
#include "tools/quick_route_clicks.h"
#include "tools/status_marking.h"
#include "tools/text_editor.h"

#include <cmath>

namespace {

const QString kChooseStart = QStringLiteral("选择起点坐标");

bool routeSubTool(const EditorContext& cx) {
    return cx.ed.ToolGroup == ToolGroupId::QuickDraw && (cx.ed.SubTool == 1 || cx.ed.SubTool == 6);
}
bool quickPanelUp(const EditorContext& cx) { return cx.panels.shzp[PanelId::QuickDraw]; }
bool addingElements(const EditorContext& cx) { return cx.panels.QuickDraw.Check4[1].Value; }
// A pen with either coordinate at 0 or below counts as not set: (0, 500) is no pen, (1200, 500) is
// one.
bool penSet(const EditorContext& cx) {
    const WorldPoint p = cx.ed.track(TrackSlot::QuickPen);
    return p.X > 0 && p.Y > 0;
}

// The option boxes the editor's panel holds: "E)标记分叉", "G)标注角度" and "D)不按比例"
// (ticked and usable), and the circle treatment ticked on its panel.
void takePanelOptions(const EditorContext& cx, QuickDrawToolState& st) {
    // Check4[1] is not copied: it decides whether a click or move reaches the route at all (see
    // addingElements).
    QuickRouteSettings& s = st.settings;
    s.CircleTreatment = st.circle.chosen();
    const auto& c = cx.panels.QuickDraw.Check4;
    s.MarkBranch = c[0].Value;
    s.MarkAngle = c[2].Value;
    // A tick left in a disabled or hidden box does not count.
    s.NotToScale = c[3].Value && c[3].Enabled && c[3].Visible;
}

// A route that failed midway left the page as it was; the user is told so.
void drawRoute(EditorContext& cx, QuickDrawToolState& st, int mode) {
    takePanelOptions(cx, st);
    if (DrawQuickRoute(cx, st.route, st.settings, st.services, mode) == RouteOutcome::Failed)
        cx.prompts.showMessage(QStringLiteral("杆线没有画成，本页未改变。"), QStringLiteral("快速绘制"));
}

// The strand boxes are listed from the library the first time the panel opens rather than at
// start, which then need not open the library; from then on they keep what the user chose.
void openGuyWirePanel(QuickDrawToolState& st, bool status) {
    // Without a strand source the flag stays down, so a later opening tries again. Once the boxes
    // are filled they are not filled a second time, which would overwrite the user's choice.
    if (!st.strandsListed && st.guyWire.steelStrands) {
        st.strandsListed = true;
        FillSteelStrands(st.guyWirePanel, st.guyWire.steelStrands());
    }
    SetUpGuyWirePanel(st.guyWirePanel, status);
}

// Last step of the guy wire: the press has picked the pole and a move has set ready. A press and
// release without a move between them therefore places nothing. The request is filled completely
// before ClearSelection, because the pole's circle is read from Selection[1].
void guyWireClick(EditorContext& cx, QuickDrawToolState& st) {
    EditingState& ed = cx.ed;
    if (ed.LastKeyCode == 17 || !st.guyWirePole.ready || st.guyWirePole.key == 0 || ed.Selection.Count < 1) return;
    // Used up before placing, so another click needs a new move first.
    st.guyWirePole.ready = false;
    GuyWireRequest req;
    req.type = st.guyWirePanel.Combo18.Text;
    req.strand = st.guyWirePanel.Combo6[0].Text;
    req.strand2 = st.guyWirePanel.Combo6[1].Text;
    req.strand2Enabled = UsesSecondStrand(req.type);
    req.press = ed.track(GuyWireSlot::Press);
    req.release = ed.track(TrackSlot::Cursor);
    req.poleCircle = ed.Selection[1];
    req.poleGroup = st.guyWirePole.group;
    req.poleSubGroup = st.guyWirePole.subGroup;
    req.poleKey = st.guyWirePole.key;
    // A scale of 0 or less stands for no scale and becomes 1.
    req.poleScale = st.guyWirePole.scale > 0 ? st.guyWirePole.scale : 1;
    const GuyWireOutcome placed = PlaceGuyWire(cx, req, st.guyWire);
    if (placed == GuyWireOutcome::TooShort) ed.DragPhase = 0;
    ClearSelection(ed);
    RedrawCanvas(cx);
}

// Draws the rubber line from the press to the cursor. While ready is set a line is already on the
// canvas, and drawing it again with the old End takes it off; End may change only after that. The
// first move finds ready down and draws just the new line.
void guyWireMove(EditorContext& cx, GuyWirePole& pole) {
    EditingState& ed = cx.ed;
    if (pole.key == 0 || ed.PressButton != MouseButtonCode::Left) return;
    if (pole.ready) GhostLine(cx, ed.track(GuyWireSlot::Press), ed.track(TrackSlot::End));
    ed.track(TrackSlot::End) = ed.track(TrackSlot::Cursor);
    GhostLine(cx, ed.track(GuyWireSlot::Press), ed.track(TrackSlot::End));
    pole.ready = true;
}

}  // namespace

void QuickPlaceRoute(EditorContext& cx, QuickDrawToolState& st) {
    // The number entry starts afresh here, but the route itself is not reset as it is on
    // finishing.
    ClearSelection(cx.ed);
    st.entry = {};
    takePanelOptions(cx, st);
    PlaceTypedRoute(cx, st.route, st.settings, st.services);
}

// With sub-tool 6 the result depends on DragPhase: in phase 3 with a pen the route is drawn and
// reset, in phase 1 or 2 only the command "h" is left in the route, and in other phases nothing
// happens. Other sub-tools finish the typed route and log it.
void QuickFinishRoute(EditorContext& cx, QuickDrawToolState& st, const QString& templateFile) {
    EditingState& ed = cx.ed;
    ClearSelection(ed);
    if (ed.SubTool == 6) {
        if (ed.DragPhase == 3 && penSet(cx)) {
            drawRoute(cx, st, 1);
            ResetQuickRoute(cx, st.route);
            // Phase 0 also stops the line that follows the mouse, since the move of sub-tool 6
            // drags only from phase 1 on.
            ed.DragPhase = 0;
            ed.Label22 = kChooseStart;
        } else if (ed.DragPhase == 2 || ed.DragPhase == 1) {
            st.route.KeyCommand = QStringLiteral("h");
        }
        return;
    }
    takePanelOptions(cx, st);
    const QString logged = FinishQuickRoute(cx, st.route, st.settings, st.services, templateFile);
    // FinishTypedRoute keeps the route itself as the last one logged: the same route
    // finished again is not logged again.
    if (!logged.isEmpty() && !st.settings.Combo3.List.contains(logged)) st.settings.Combo3.List.prepend(logged);
    // The reset comes after finishing, which still reads the route.
    ResetQuickRoute(cx, st.route);
    ed.DragPhase = 0;
}

// Sub-tool 6 only notes the command "i" and draws nothing here. Otherwise the branch is drawn at
// once, provided there is a pen to start from.
void QuickBranch(EditorContext& cx, QuickDrawToolState& st) {
    EditingState& ed = cx.ed;
    ClearSelection(ed);
    if (ed.SubTool == 6) {
        st.route.KeyCommand = QStringLiteral("i");
        return;
    }
    if (!penSet(cx)) return;
    ed.DragPhase = 2;
    drawRoute(cx, st, 2);
}

void QuickUndoStep(EditorContext& cx, QuickDrawToolState& st) {
    ClearSelection(cx.ed);
    UndoQuickDrawStep(cx, st.route);
}

// The angle box and Command4[1] are usable only with sub-tool 1.
void QuickPanelOpened(QuickDrawToolState& st, const EditorContext& cx) {
    const bool typed = cx.ed.SubTool == 1;
    st.settings.Text6_2.Enabled = typed;
    st.commands.Command4[1].Enabled = typed;
    OfferCircleTreatment(st.commands, cx.panels.QuickDraw);
}

void OfferCircleTreatment(QuickPanelCommands& commands, const QuickDrawOptions& options) {
    commands.yclgj.Enabled = !options.Check4[1].Value;
}

void AnglePresetChosen(QuickDrawToolState& st) { st.settings.Text6_2.Caption = st.commands.Combo19.Text; }

// Call this once the group's own click, move and press are in place: they are copied here, and
// later changes to them are not seen. The handlers refer to st and text, and text points into
// st.route, so both must outlive the table and stay where they are.
void PlugQuickDrawTools(ToolGroupHandlers& g, QuickDrawToolState& st, TextState& text) {
    text.QuickDrawSteps = &st.route.QuickDrawSteps;
    auto& sub = g.subTools;
    // The route sub-tools (1, 6) draw with the quick-drawing panel up and place the library
    // buffer otherwise, as the group's own click and move do.
    const auto routeClick = [own = g.click, &st](EditorContext& cx) {
        if (quickPanelUp(cx) && !addingElements(cx)) {
            takePanelOptions(cx, st);
            QuickRouteClick(cx, st.route, st.settings, st.services, st.secondsNow());
        } else if (own) {
            own(cx);
        }
    };
    const auto routeSetUp = [&st](EditorContext& cx) { ResetQuickRoute(cx, st.route); };
    for (const int s : {1, 6}) {
        sub[std::size_t(s)].click = routeClick;
        sub[std::size_t(s)].setUp = routeSetUp;
    }
    // Only sub-tool 6 gets a move here. Without a pen, or in phase 0, there is no point to drag
    // from and the move does nothing.
    sub[6].move = [own = g.move](EditorContext& cx) {
        if (quickPanelUp(cx) && !addingElements(cx)) {
            if (penSet(cx) && cx.ed.DragPhase >= 1) DragRouteMove(cx, cx.ts);
        } else if (own) {
            own(cx);
        }
    };
    // The guy wire (3).
    sub[3].press = [&st, own = g.press](EditorContext& cx) {
        // A ready flag left from an earlier drag would let a click place a wire without a move,
        // and would make the first move redraw a line that is no longer there. The pole is picked
        // after the group's own press, whatever that returns; its answer is only passed on.
        st.guyWirePole.ready = false;
        const bool goesOn = own ? own(cx) : true;
        PickGuyWirePole(cx, st.guyWirePole);
        return goesOn;
    };
    sub[3].move = [&st](EditorContext& cx) { guyWireMove(cx, st.guyWirePole); };
    sub[3].click = [&st](EditorContext& cx) { guyWireClick(cx, st); };
    // The two share the guy-wire panel, which each opens as it needs it.
    sub[3].setUp = [&st](EditorContext&) {
        st.guyWirePole.ready = false;
        openGuyWirePanel(st, false);
    };
    sub[9].setUp = [&st](EditorContext&) {
        st.removalAnchor = {};
        openGuyWirePanel(st, true);
    };
    // Left for another sub-tool, the status panel goes and the red marks with a repaint.
    sub[9].left = [](EditorContext& cx) {
        if (!cx.panels.shzp[PanelId::GuyWire]) return;
        cx.panels.shzp[PanelId::GuyWire] = false;
        RedrawCanvas(cx);
    };
    // Construction status (9), crossings (10), span texts (11).
    sub[9].click = [&st](EditorContext& cx) {
        ConstructionStatusClick(cx, cx.ts, st.guyWirePanel.Combo18.Text, st.services.tags, st.removalAnchor);
        RedrawCanvas(cx);
    };
    sub[10].click = [&st](EditorContext& cx) {
        CrossingClick(cx, cx.ts, st.crossing);
        RedrawCanvas(cx);
    };
    // Crossing clicks begin at phase 0, whatever phase the previous sub-tool left.
    sub[10].setUp = [](EditorContext& cx) { cx.ed.DragPhase = 0; };
    sub[11].click = [&text](EditorContext& cx) { SpanTextClick(cx, text); };
    // Choosing span entry starts a new walk over the route's span texts.
    sub[11].chosen = [&text](EditorContext&) {
        text.SpanText.clear();
        text.NumberStart = text.SpanNext = text.SpanWalkStart = 0;
    };
    // The route of sub-tool 6 follows the mouse with no button held while its panel is up.
    sub[6].takesMove = [](const EditorContext& cx, int button) {
        return button == MouseButtonCode::None && quickPanelUp(cx);
    };
}

namespace {

// A letter typed on the canvas while a route is drawn.
void quickLetter(EditorContext& cx, QuickDrawToolState& st, QChar ch, const QString& templateFile) {
    EditorPanels& p = cx.panels;
    switch (QuickLetterCommand(ch, cx.ed.SubTool, st.entry)) {
    case QuickCommand::ToggleNotToScale:
        // A disabled box keeps its value. The toggles change only the panel; takePanelOptions
        // carries them into the settings later.
        if (p.QuickDraw.Check4[3].Enabled) p.QuickDraw.Check4[3].Value = !p.QuickDraw.Check4[3].Value;
        break;
    case QuickCommand::ToggleMarkBranch: p.QuickDraw.Check4[0].Value = !p.QuickDraw.Check4[0].Value; break;
    case QuickCommand::ToggleMarkAngle: p.QuickDraw.Check4[2].Value = !p.QuickDraw.Check4[2].Value; break;
    case QuickCommand::ToggleAddElements: p.QuickDraw.Check4[1].Value = !p.QuickDraw.Check4[1].Value; break;
    case QuickCommand::Finish:
        // Set before the call, so the command is also there when the route is drawn at once;
        // QuickFinishRoute sets it itself only in phases 1 and 2 of sub-tool 6.
        st.route.KeyCommand = QStringLiteral("h");
        QuickFinishRoute(cx, st, templateFile);
        break;
    case QuickCommand::Branch:
        st.route.KeyCommand = QStringLiteral("i");
        QuickBranch(cx, st);
        break;
    case QuickCommand::Reselect: cx.services.enterQuickTemplateMode(); break;
    case QuickCommand::Undo: QuickUndoStep(cx, st); break;
    case QuickCommand::ToggleFlip: st.route.FlipBoxes = !st.route.FlipBoxes; break;
    default: break;
    }
}

// The box that typed digits edit in place. Any entry other than Scale and Angle, such as Span,
// goes to the route text in Combo3.
QString& entryBox(QuickDrawToolState& st) {
    switch (st.entry.box) {
    case QuickEntry::Scale: return st.settings.Text6_0.Caption;
    case QuickEntry::Angle: return st.settings.Text6_2.Caption;
    default: return st.settings.Combo3.Text;
    }
}

}  // namespace

// templateFile is asked anew at each letter, so a finish gets the name valid at that moment. The
// bindings keep a reference to st, which must outlive them.
void InstallQuickDrawKeys(EditorContext& cx, QuickDrawToolState& st, std::function<QString()> templateFile) {
    KeyBinding typed{KeyPhase::Press, 650,
                     [](const EditorContext& c, const KeyEvent& k) {
                         // While the text editor is shown its characters must reach it, so the
                         // binding stands back.
                         if (!routeSubTool(c) || !quickPanelUp(c) || c.services.textEditorShown()) return false;
                         const QChar ch(k.code);
                         return ch.isLetter() || ch.isDigit() || ch == u'.' || ch == u'-';
                     },
                     [&st, templateFile](EditorContext& c, KeyEvent& k) {
                         const QChar ch(k.code);
                         if (ch.isLetter()) quickLetter(c, st, ch, templateFile());
                         else QuickNumberKey(st.entry, ch, entryBox(st));
                         // Letters without a command are swallowed too.
                         k.swallowed = true;
                     }};
    // An arrow sets the route's direction while the panel is up; it does not move the pointer.
    KeyBinding arrow{KeyPhase::Down, 50,
                     [](const EditorContext& c, const KeyEvent& k) { return quickPanelUp(c) && !ArrowAngle(k.code).isEmpty(); },
                     [&st](EditorContext&, KeyEvent& k) {
                         // The text typed so far is kept before the direction changes. Entry then
                         // returns to the route text: with Angle as the entry box, a "5" typed
                         // after an arrow goes to Combo3 and leaves the arrow's angle alone.
                         st.route.RouteText = st.settings.Combo3.Text;
                         st.settings.Text6_2.Caption = ArrowAngle(k.code);
                         st.entry.box = QuickEntry::Span;
                     }};
    InstallKeyBindings(cx, {typed, arrow});
}

// Returns false, with nothing done, when the letter is no hot letter or no route sub-tool is
// active, so the caller can still use the key.
bool QuickPanelLetter(EditorContext& cx, QuickDrawToolState& st, QChar ch, const QString& templateFile) {
    if (!IsPanelHotLetter(ch) || !routeSubTool(cx)) return false;
    quickLetter(cx, st, ch, templateFile);
    return true;
}
