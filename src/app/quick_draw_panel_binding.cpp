// The quick-drawing panel shzp(PanelId::QuickDraw), the guy-wire panel shzp(PanelId::GuyWire) and the main
// material pick lists connected to the quick-drawing tools beyond the panel's units (the
// route values QuickRouteSettings, the type boxes QuickPanelState, the options
// QuickDrawOptions, the guy-wire panel GuyWirePanel): its buttons, the type boxes' swaps,
// Enter and the arrow keys in its boxes; and the 维护 menu's items on what the routes and the
// pick lists read (the route log, the main-material list).
#include "app/circle_treatment_binding.h"

#include "app/panel_group_binding.h"
#include "app/panel_view.h"
#include "app/tool_groups.h"
#include "app/widget_events.h"
#include "common/app_paths.h"
#include "common/main_material_list.h"
#include "common/material_library.h"
#include "common/prompts.h"
#include "common/string_helpers.h"
#include "editing/editing_state.h"
#include "window/canvas_panel.h"
#include "window/floating_panel.h"
#include "window/form1.h"
#include "window/zarn_context.h"
#include "editing/window_buttons.h"
#include "templates/quick_template.h"
#include "tools/quick_draw_tools.h"
#include "tools/quick_keys.h"
#include "tools/quick_pick_lists.h"
#include "tools/quincunx_command.h"
#include "tools/quick_type_swap.h"
#include "window/pick_lists_panel.h"
#include "model/route_log.h"
#include "quantities/form3.h"

#include <QCheckBox>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFocusEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableWidget>
#include <QTime>

namespace {

class QuickDrawPanelBinding final : public QObject, public PanelBinder {
public:
    QuickDrawPanelBinding(Form1& w, EditorContext& cx, ToolGroupStates& st, ZarnContext& zarn, std::function<void()> show)
        : w_(w), cx_(cx), st_(st), q_(st.quickDraw), zarn_(zarn), show_(std::move(show)) {
        takeServices();
        connectGuyWirePanel();
        connectDuctMenu();
        connectRouteLogMenu();
        connectMaterialsMenu();
    }

    // The quick drawing and duct panels, once the window has built them.
    void connectPanels() {
        connectBoxes();
        connectTypes();
        connectCommands();
        connectDuctPanel();
        if (FloatingPanel* p = w_.panel(PanelId::QuickDraw)) p->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            if (watched == w_.panel(PanelId::QuickDraw)) showQuickPanel();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void takeServices() {
        const QString appDir = zarn_.appDir();
        q_.services.tags.foundationCodes = [this] { return zarn_.Settings.Lookups.get().FoundationPartCodes; };
        q_.guyWire.appDir = appDir;
        q_.guyWire.steelStrands = [this] { return zarn_.Settings.Lookups.get().SteelStrands; };
        q_.guyWire.strandCode = [this](const QString& strand, QString& error) -> std::optional<QString> {
            const LookupResult<QString> r = strandCode(zarn_.Settings.MaterialLibraryPath, strand);
            if (!r.ok) error = r.error;
            if (!r.ok || r.rows.empty() || r.rows.front().isEmpty()) return std::nullopt;
            return r.rows.front();
        };
        q_.secondsNow = [] { return QTime::currentTime().msecsSinceStartOfDay() / 1000.0; };
    }

    // The panel opens in the panel column, its angle box usable for typed routes only.
    void showQuickPanel() {
        // The panel's units show what it opens with as the window shows the panels, right
        // after it opened.
        QuickPanelOpened(q_, cx_);
        // The pick lists open on the pole tab of the template's voltage, with the tabs it uses.
        if (cx_.panels.Picture3.Visible) {
            w_.ensurePanels(PanelGroup::PickLists);
            const QuickPanelState& q = st_.templates.quick;
            for (int i = 0; i < 4; ++i) w_.pickLists().SSTAB1->setTabVisible(i, q.SSTAB1TabVisible[std::size_t(i)]);
            w_.pickLists().SSTAB1->setCurrentIndex(q.SSTAB1Tab);
        }
        // In the panel column with the others, where the pointer will find it again.
        w_.placeFloatingPanel(PanelId::QuickDraw);
    }

    void connectBoxes() {
        const QuickDrawPanelControls& c = w_.quickDraw;
        // The preset chosen is already the unit's text.
        connect(c.Combo19, &QComboBox::activated, this, [this] {
            AnglePresetChosen(q_);
            show_();
        });
        // Enter in a box places the typed route; the arrows write angles into the span box.
        for (QWidget* box : {static_cast<QWidget*>(w_.Text6_0), static_cast<QWidget*>(c.Combo3), static_cast<QWidget*>(c.Text6_2)})
            box->installEventFilter(new KeyFilter(this, [this, box](QKeyEvent* e) { return boxKey(box, e); }));
    }

    bool boxKey(QWidget* box, QKeyEvent* e) {
        const QuickDrawPanelControls& c = w_.quickDraw;
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            if (cx_.ed.SubTool == 1) command(1);
            return true;
        }
        // Letters are no text here: the panel's hot letters give their command, as on the
        // canvas, and the others are dropped.
        if (const QString typed = e->text(); typed.size() == 1 && typed[0].isLetter() && typed[0].unicode() < 128) {
            if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
            hotLetter(typed[0]);
            return true;
        }
        if (box == c.Combo3) {
            const QString angle = ArrowAngleText(e->key(), e->modifiers() & Qt::ControlModifier);
            if (!angle.isEmpty()) {
                c.Combo3->lineEdit()->insert(angle);
                return true;
            }
        }
        return false;
    }

    // A hot letter typed in a box: its command, then the box it names takes the keys ("A)比例",
    // "S)档距", "C)角度"), or else the panel itself.
    void hotLetter(QChar ch) {
        const QuickDrawPanelControls& c = w_.quickDraw;
        if (!QuickPanelLetter(cx_, q_, ch, st_.templates.library.LibraryFileName)) return;
        QWidget* next = w_.panel(PanelId::QuickDraw);
        switch (ch.toLower().unicode()) {
        case u'a': next = w_.Text6_0; break;
        case u's': next = c.Combo3; break;
        case u'c':
            if (cx_.ed.SubTool == 1) next = c.Text6_2;
            break;
        default: break;
        }
        show_();
        if (next && next->isVisible()) next->setFocus(Qt::OtherFocusReason);
    }

    void connectTypes() {
        const QuickDrawPanelControls& c = w_.quickDraw;
        QuickPanelState& q = st_.templates.quick;
        const auto chosen = [this](QComboBox* box, SwapKind kind, QString& last) {
            const auto swap = [this, box, kind, &last] { swapType(kind, box->currentText(), last); };
            connect(box, &QComboBox::activated, this, swap);
            box->installEventFilter(new KeyFilter(this, [swap](QKeyEvent* e) {
                if (e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter) return false;
                swap();
                return true;
            }));
        };
        // A type box entered by the user opens the pick lists on the list it takes from.
        const auto entered = [this](QComboBox* box, int index) {
            box->installEventFilter(new FocusFilter(this, [this, index](Qt::FocusReason why) {
                if (why != Qt::MouseFocusReason && why != Qt::TabFocusReason && why != Qt::BacktabFocusReason) return;
                const bool fourHundred = st_.templates.library.File2Index == 1;
                w_.runEditor(ShowPickLists, true);
                w_.ensurePanels(PanelGroup::PickLists);
                w_.pickLists().SSTAB1->setCurrentIndex(TabForTypeBox(index, fourHundred));
                show_();
            }));
        };
        entered(c.Combo15, 0);
        entered(c.Combo4, 1);
        entered(c.Combo5, 2);
        chosen(c.Combo15, SwapKind::Pole, q.LastPoleType);
        chosen(c.Combo4, SwapKind::Line, q.LastLineType);
        chosen(c.Combo5, SwapKind::SecondLine, q.LastLineType2);
        for (int i : {5, 6})
            connect(c.Check4[std::size_t(i)], &QCheckBox::toggled, this,
                    [this, i](bool on) { SetLineGroupDotted(st_.quickDraw.route.placing.AssemblyBuffer, i == 5 ? 2 : 3, on); });
    }

    void swapType(SwapKind kind, const QString& text, QString& last) {
        const QuickPanelState& q = st_.templates.quick;
        SwapRequest req;
        req.kind = kind;
        req.typeText = text;
        req.keepShape = zarn_.Settings.KeepTemplateShape;
        req.poleTypeEmpty = q.Combo15.Text.isEmpty();
        req.dotted = kind == SwapKind::SecondLine ? q.Check4_6.Value : q.Check4_5.Value;
        SwapSpanTemplateType(cx_, st_.quickDraw.route.placing.AssemblyBuffer, zarn_.appDir(), req, last);
        show_();
    }

    void command(int i) {
        ClearSelection(cx_.ed);
        switch (i) {
        case 0: QuickFinishRoute(cx_, q_, st_.templates.library.LibraryFileName); break;
        case 1: QuickPlaceRoute(cx_, q_); break;
        case 2: QuickBranch(cx_, q_); break;
        case 3: cx_.services.enterQuickTemplateMode(); break;
        case 4: QuickUndoStep(cx_, q_); break;
        case 5:
            ResetQuickRoute(cx_, q_.route);
            cx_.ed.DragPhase = 0;
            cx_.ed.Label22 = QStringLiteral("选择起点坐标");
            break;
        default: break;
        }
        show_();
        if (i == 1) w_.Canvas->canvas()->setFocus();
    }

    void connectCommands() {
        const QuickDrawPanelControls& c = w_.quickDraw;
        for (int i = 0; i < 6; ++i)
            connect(c.Command4[std::size_t(i)], &QPushButton::clicked, this, [this, i] { command(i); });
        connect(c.Image2, &QPushButton::clicked, this, [this] {
            CollectAssembly(cx_, st_.templates);
            show_();
        });
    }

    // The second strand box follows the type chosen.
    void connectGuyWirePanel() {
        if (auto* type = w_.findChild<QComboBox*>(QStringLiteral("Combo18")))
            connect(type, &QComboBox::currentTextChanged, this, [this](const QString& t) {
                GuyWireTypeChosen(q_.guyWirePanel, t);
                show_();
            });
    }

public:
    // The pick lists, once the window has built them.
    void connectPickLists() {
        for (int g = 0; g < 4; ++g)
            if (QTableWidget* t = w_.pickLists().fa[std::size_t(g)])
                connect(t, &QTableWidget::cellClicked, this, [this, g, t](int row, int column) {
                    const QTableWidgetItem* model = t->item(row, 3);
                    if (!model) return;
                    w_.pickLists().markPickedRow(g, row);
                    pick(g, column, model->text());
                });
    }

private:
    void pick(int grid, int column, const QString& model) {
        q_.route.GridClickTime = q_.secondsNow();
        const QuickDrawPanelControls& c = w_.quickDraw;
        PickScene scene;
        scene.quickPanelShown = cx_.panels.shzp[PanelId::QuickDraw];
        // A panel not built yet is hidden, and its boxes with it.
        scene.lineTypeShown = c.Combo4 && c.Combo4->isVisible();
        scene.secondLineTypeShown = c.Combo5 && c.Combo5->isVisible();
        scene.libraryFilePath = st_.templates.library.LibraryFilePath;
        for (int i = 0; i < 4; ++i) scene.tabVisible[std::size_t(i)] = w_.pickLists().SSTAB1->isTabVisible(i);
        const QString poles = QDir(zarn_.appDir()).filePath(QStringLiteral("元素/1.杆型/"));
        const PickOutcome out = PickFromGrid(grid, column, model, scene, [poles](const QString& name) {
            return QFileInfo::exists(poles + SlashToFullWidth(name) + QStringLiteral(".mx"));
        });
        QuickPanelState& q = st_.templates.quick;
        // A pick changes what every later span is made of: the message line says so.
        const auto apply = [this](ComboModel& box, SwapKind kind, QString& last, const QString& text) {
            box.Text = text;
            const QString was = last;
            swapType(kind, text, last);
            if (last != was)
                cx_.ed.Label22 = (kind == SwapKind::Pole ? QStringLiteral("杆型已改为 ") : QStringLiteral("线型已改为 ")) + last;
        };
        if (out.target == PickTarget::PoleType) apply(q.Combo15, SwapKind::Pole, q.LastPoleType, out.pick);
        else if (out.target == PickTarget::LineType) apply(q.Combo4, SwapKind::Line, q.LastLineType, out.pick);
        else if (out.target == PickTarget::SecondLineType) apply(q.Combo5, SwapKind::SecondLine, q.LastLineType2, out.pick);
        if (out.nextTab >= 0) w_.pickLists().SSTAB1->setCurrentIndex(out.nextTab);
        // The panel gets the focus when it shows, even if it is not built yet; before the
        // lists go, so that the focus leaving the hidden grid does not land on a type box,
        // which would open them again.
        if (out.focusPlace) {
            w_.ensurePanels(PanelGroup::QuickDraw);
            c.Command4[1]->setFocus();
        }
        if (out.hideLists) w_.runEditor(ShowPickLists, false);
        show_();
    }

    // "绘制梅花管道" shows the duct panel; its OK hands the duct its unit describes to the
    // select group's copy tool.
    void connectDuctMenu() {
        connect(w_.mhg, &QAction::triggered, this, [this] {
            w_.openPanel(PanelId::Duct);
            cx_.panels.shzp[PanelId::Duct] = true;
        });
    }

    // "清空路由记录": the routes logged in "ZARN.TXT", which the span box lists, are emptied.
    void connectRouteLogMenu() {
        connect(w_.whmb, &QAction::triggered, this, [this] {
            Prompts& prompts = cx_.prompts;
            if (prompts.ask(QStringLiteral("清空所记忆的路由文件吗?"), QStringLiteral("请慎重!"), AskButtons::OkCancel) !=
                Answer::Ok)
                return;
            if (!ClearRouteLog(resolveShippedPath(zarn_.appDir(), QStringLiteral("ZARN.TXT"))))
                prompts.showMessage(QStringLiteral("路由文件不能写入!"), QStringLiteral("请慎重!"), Icon::Warning);
        });
    }

    // "维护主材": the main-material editor, modeless, as the users keep drawing beside it; once
    // it closes the pick lists are read again from the file it saved, so its edits are what
    // the exit writes back.
    void connectMaterialsMenu() {
        connect(w_.cd_whzc, &QAction::triggered, this, [this] {
            auto* materials = new Form3(mainMaterialListPath(zarn_.appDir()), cx_.prompts, &w_);
            materials->setWindowFlag(Qt::Window);
            materials->setAttribute(Qt::WA_DeleteOnClose);
            connect(materials, &Form3::unloaded, &w_.pickLists(), &PickListsPanel::loadFromFile);
            connect(materials, &Form3::escapePressed, &w_, [this] { w_.editor().chooseToolGroup(ToolGroupId::Select); });
            materials->show();
        });
    }

    void connectDuctPanel() {
        // Quick drawing's registered panel, bound from its descriptor; it is shown and hidden
        // here, and the state follows.
        FloatingPanel* panel = w_.builtPanel(PanelId::Duct);
        if (!panel) return;
        const std::array<QPushButton*, 2> mhok{panel->findChild<QPushButton*>(QStringLiteral("mhok_0")),
                                               panel->findChild<QPushButton*>(QStringLiteral("mhok_1"))};
        if (!mhok[0] || !mhok[1]) return;
        const auto hide = [this] {
            cx_.panels.shzp[PanelId::Duct] = false;
            if (FloatingPanel* p = w_.panel(PanelId::Duct)) p->hide();
        };
        connect(mhok[1], &QPushButton::clicked, this, [this, hide] {
            hide();
            show_();
        });
        connect(mhok[0], &QPushButton::clicked, this, [this, hide] {
            hide();
            int diameter = 0;
            if (StartQuincunxDuct(cx_, q_.duct.request(), diameter)) q_.duct.Text19_0.Caption = QString::number(diameter);
            show_();
        });
    }

    // Keys of one box, before the box takes them.
    class KeyFilter : public QObject {
    public:
        KeyFilter(QObject* parent, std::function<bool(QKeyEvent*)> f) : QObject(parent), f_(std::move(f)) {}

    protected:
        bool eventFilter(QObject*, QEvent* e) override {
            return e->type() == QEvent::KeyPress && f_(static_cast<QKeyEvent*>(e));
        }

    private:
        std::function<bool(QKeyEvent*)> f_;
    };

    // A box getting the focus, and why.
    class FocusFilter : public QObject {
    public:
        FocusFilter(QObject* parent, std::function<void(Qt::FocusReason)> f) : QObject(parent), f_(std::move(f)) {}

    protected:
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::FocusIn) f_(static_cast<QFocusEvent*>(e)->reason());
            return false;
        }

    private:
        std::function<void(Qt::FocusReason)> f_;
    };

    Form1& w_;
    EditorContext& cx_;
    ToolGroupStates& st_;
    QuickDrawToolState& q_;
    ZarnContext& zarn_;
    std::function<void()> show_;
};

}  // namespace

// ---- The quick drawing group's panels and the pick lists ----

namespace {

// The duct panel is quick drawing's registered panel, bound from its descriptor.
void addQuickDrawUnits(PanelGroupUnits& units, EditorContext& cx, ToolGroupStates& groups) {
    units.add(cx.panels.QuickDraw);
    units.add(groups.quickDraw.settings);
    units.add(groups.templates.quick);
    units.add(groups.quickDraw.commands);
}

void addNoPickListUnits(PanelGroupUnits&, EditorContext&, ToolGroupStates&) {}

// The panel's own binding and that of "高级" and the circle-treatment panel it opens.
void makeQuickDrawBinders(const PanelBindingParts& p) {
    p.binders.make<QuickDrawPanelBinding>(p.window, p.cx, p.groups, p.zarn, p.show);
    p.binders.make<CircleTreatmentBinding>(p.window, p.cx, p.groups.quickDraw, p.zarn, p.show);
}

void connectQuickDrawGroup(const PanelBindingParts& p) {
    p.binders.of<QuickDrawPanelBinding>().connectPanels();
    p.binders.of<CircleTreatmentBinding>().connectPanels();
    // The routes drawn so far, as the project buttons logged them, for the user to read.
    OnClick(p.window.quickDraw.Picture1, [&window = p.window, &zarn = p.zarn] {
        window.OpenTextFile(resolveShippedPath(zarn.appDir(), QStringLiteral("ZARN.TXT")));
    });
}

}  // namespace

const PanelGroupBinding QuickDrawPanelsBinding{.group = PanelGroup::QuickDraw,
                                               .addUnits = addQuickDrawUnits,
                                               .make = makeQuickDrawBinders,
                                               .connect = connectQuickDrawGroup};
// The pick lists are no unit: what they show is read and written by the quick drawing
// panel's binding.
const PanelGroupBinding PickListsBinding{.group = PanelGroup::PickLists,
                                         .addUnits = addNoPickListUnits,
                                         .connect = [](const PanelBindingParts& p) { p.binders.of<QuickDrawPanelBinding>().connectPickLists(); }};
