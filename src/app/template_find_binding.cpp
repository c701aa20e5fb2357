#include "app/template_find_binding.h"

#include "app/panel_group_binding.h"
#include "app/quantities_menus.h"
#include "app/tool_groups.h"
#include "common/app_paths.h"
#include "common/material_library.h"
#include "common/string_helpers.h"
#include "editing/editing_state.h"
#include "editing/tool_palette.h"
#include "window/floating_panel.h"
#include "window/form1.h"
#include "window/zarn_context.h"
#include "model/shell_settings.h"
#include "templates/install_view.h"
#include "window/pick_lists_panel.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QUrl>

TemplateFindBinding::TemplateFindBinding(Form1& window, EditorContext& cx, QuantitiesState& st,
                                         ShellSettings& settings, std::function<void()> refresh)
    : window_(window), cx_(cx), st_(st), settings_(settings), refresh_(std::move(refresh)) {
    st_.AppDir = window.context().appDir();
    st_.keepShape = [this] { return settings_.KeepTemplateShape; };
    st_.showPickList = [this](int tab) { showPickList(tab); };
    st_.openInstallationDrawing = [this](const QString& name) {
        return openInstallationDrawing({name, SlashToFullWidth(name)});
    };
}

FindPanelContext TemplateFindBinding::findContext() {
    return FindPanelContext{cx_, st_.panel, st_.AppDir, settings_.KeepTemplateShape};
}

void TemplateFindBinding::connectPanel() {
    TemplateFindPanelControls& t = window_.templateFind;
    if (!t.Text4_3) return;
    // What is typed into the boxes and the list, and the option ticked, go into the panel
    // unit (panel_view.h).
    TemplateFindPanel& p = st_.panel;
    for (int i = 0; i < 3; ++i)
        connect(t.Option5[std::size_t(i)], &QRadioButton::clicked, this, [this, &p, i] {
            Option5_Click(p, i);
            refresh_();
        });
    for (int i = 0; i < 4; ++i)
        connect(t.Command1[std::size_t(i)], &QPushButton::clicked, this, [this, i] { button(FindPanelButton::Find + i); });
    connect(t.Image3, &QToolButton::clicked, this, [this] {
        FindPanelContext f = findContext();
        Image3_Click(f, st_.banded);
        refresh_();
    });
    // The model panel, the group's registered panel built with this one: its boxes are its
    // unit's; its buttons run on what they hold.
    if (FloatingPanel* models = window_.builtPanel(PanelId::ModelTexts))
        for (int i = 0; i < 4; ++i)
            if (auto* b = models->findChild<QPushButton*>(ControlName("Command7", i + 1)))
                connect(b, &QPushButton::clicked, this, [this, i] {
                    ModelTextCommand(cx_, st_.models.query(), ModelTextButton::FindReplace + i);
                    refresh_();
                });
    for (QWidget* w : {static_cast<QWidget*>(t.Text4_3), static_cast<QWidget*>(t.Text4_2),
                       static_cast<QWidget*>(t.Text4_4), static_cast<QWidget*>(t.Combo16)})
        w->installEventFilter(this);
}

void TemplateFindBinding::button(int index) {
    // The buttons act in "查替" only; elsewhere the panel is not shown.
    if (cx_.ed.ToolGroup != ToolGroupId::Quantities || cx_.ed.SubTool != 2) return;
    FindPanelContext f = findContext();
    FindPanelButton_Click(f, index);
    refresh_();
}

bool TemplateFindBinding::eventFilter(QObject* watched, QEvent* event) {
    const TemplateFindPanelControls& t = window_.templateFind;
    if (event->type() == QEvent::MouseButtonDblClick) {
        const int box = watched == t.Text4_3 ? 3 : watched == t.Text4_2 ? 2 : watched == t.Text4_4 ? 4 : -1;
        if (box >= 0) {
            FindPanelBox_DblClick(st_.panel, box);
            refresh_();
            return true;
        }
    }
    // Enter in the replacement list is "替 换(回车".
    if (watched == t.Combo16 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            st_.panel.Combo16.Text = t.Combo16->currentText();
            button(FindPanelButton::Replace);
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

// The panel's controls are the panel unit's (panel_view.h); the replace-all caption follows
// from whether a band chose the heads.
void TemplateFindBinding::show() {
    TemplateFindPanelControls& t = window_.templateFind;
    if (!t.Text4_3) return;
    t.Command1[2]->setText(st_.panel.replaceAllCaption());
}

// A picked pole or line: the main-material pick list of its kind, on its own tab.
void TemplateFindBinding::showPickList(int tab) {
    if (tab >= 0) window_.ensurePanels(PanelGroup::PickLists);
    QTabWidget* tabs = window_.pickLists().SSTAB1;
    if (!tabs || tab < 0 || tab >= tabs->count()) return;
    for (int i = 0; i < tabs->count(); ++i) tabs->setTabVisible(i, i == tab);
    tabs->setCurrentIndex(tab);
    if (QWidget* grid = tabs->widget(tab)) grid->setFocus();
    cx_.panels.Picture3.Visible = true;
}

bool TemplateFindBinding::openInstallationDrawing(const InstallViewRequest& request) {
    const QString appDir = st_.AppDir;
    if (!InstallDrawingFile(appDir, request.name)) return false;
    if (!viewer_) {
        Form5Hooks hooks;
        hooks.prompts = &cx_.prompts;
        hooks.appDir = appDir;
        hooks.companionDatabase = resolveShippedPath(appDir, kCompanionDatabaseFile);
        hooks.sheet = {cx_.doc.SheetExtent, cx_.view.SheetAspect};
        hooks.showStatus = [this](const QString& s) {
            cx_.ed.Label22 = s;
            refresh_();
        };
        hooks.escape = [this] {
            SRb1_Click(cx_, ToolGroupId::Select);
            refresh_();
        };
        hooks.openFolder = [](const QString& folder) { QDesktopServices::openUrl(QUrl::fromLocalFile(folder)); };
        viewer_ = new Form5(std::move(hooks), &window_);
        viewer_->setAttribute(Qt::WA_DeleteOnClose, false);
    }
    viewer_->open(request);
    return true;
}

void TemplateFindBinding::closeInstallationDrawing() {
    if (viewer_ && viewer_->isVisible()) viewer_->close();
}

// ---- The template find group: the find panel and the model panel beside it ----

namespace {

void addTemplateFindUnits(PanelGroupUnits& units, EditorContext&, ToolGroupStates& groups) {
    units.add(groups.quantities.panel);
    units.add(groups.quantities.models);
}

void makeTemplateFindBinders(const PanelBindingParts& p) {
    // The quantities tool's menus and hooks first: the find panel's binding takes some of the
    // hooks over (the pick list it shows with only the chosen tab).
    ConnectQuantitiesTool(p.window, p.zarn, p.cx, p.groups.quantities, p.show);
    p.binders.make<TemplateFindBinding>(p.window, p.cx, p.groups.quantities, p.zarn.Settings, p.show);
}

void connectTemplateFindGroup(const PanelBindingParts& p) {
    auto& find = p.binders.of<TemplateFindBinding>();
    find.connectPanel();
    find.show();
}

}  // namespace

const PanelGroupBinding TemplateFindPanelsBinding{.group = PanelGroup::TemplateFind,
                                                  .addUnits = addTemplateFindUnits,
                                                  .make = makeTemplateFindBinders,
                                                  .connect = connectTemplateFindGroup};
