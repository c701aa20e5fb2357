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
    // The panel and the model panel are the quantities group's registered panels: their units
    // show the state and take what is typed, chosen and ticked; their buttons run here.
    FloatingPanel* find = window_.builtPanel(PanelId::TemplateFind);
    if (!find) return;
    TemplateFindPanel& p = st_.panel;
    for (int i = 0; i < 3; ++i)
        if (auto* o = find->findChild<QRadioButton*>(ControlName("Option5", i)))
            connect(o, &QRadioButton::clicked, this, [this, &p, i] {
                Option5_Click(p, i);
                refresh_();
            });
    for (int i = 0; i < 4; ++i)
        if (auto* b = find->findChild<QPushButton*>(ControlName("Command1", FindPanelButton::Find + i)))
            connect(b, &QPushButton::clicked, this, [this, i] { button(FindPanelButton::Find + i); });
    if (auto* count = find->findChild<QToolButton*>(QStringLiteral("Image3")))
        connect(count, &QToolButton::clicked, this, [this] {
            FindPanelContext f = findContext();
            Image3_Click(f, st_.banded);
            refresh_();
        });
    if (FloatingPanel* models = window_.builtPanel(PanelId::ModelTexts))
        for (int i = 0; i < 4; ++i)
            if (auto* b = models->findChild<QPushButton*>(ControlName("Command7", i + 1)))
                connect(b, &QPushButton::clicked, this, [this, i] {
                    ModelTextCommand(cx_, st_.models.query(), ModelTextButton::FindReplace + i);
                    refresh_();
                });
    // A double click empties a box; Return in the list replaces.
    for (const char* name : {"Text4_3", "Text4_2", "Text4_4", "Combo16"})
        if (QWidget* w = find->findChild<QWidget*>(QLatin1String(name))) {
            w->installEventFilter(this);
            boxes_.insert(w, QLatin1String(name));
        }
}

void TemplateFindBinding::button(int index) {
    // The buttons act in "查替" only; elsewhere the panel is not shown.
    if (cx_.ed.ToolGroup != ToolGroupId::Quantities || cx_.ed.SubTool != 2) return;
    FindPanelContext f = findContext();
    FindPanelButton_Click(f, index);
    refresh_();
}

bool TemplateFindBinding::eventFilter(QObject* watched, QEvent* event) {
    const QString box = boxes_.value(watched);
    if (event->type() == QEvent::MouseButtonDblClick) {
        const int index = box == QLatin1String("Text4_3") ? 3 : box == QLatin1String("Text4_2") ? 2 : box == QLatin1String("Text4_4") ? 4 : -1;
        if (index >= 0) {
            FindPanelBox_DblClick(st_.panel, index);
            refresh_();
            return true;
        }
    }
    // Enter in the replacement list is "替 换(回车".
    if (box == QLatin1String("Combo16") && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            st_.panel.Combo16.Text = static_cast<QComboBox*>(watched)->currentText();
            button(FindPanelButton::Replace);
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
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

// The find panel and the model panel are the quantities group's registered panels, bound from
// its descriptor.
void addTemplateFindUnits(PanelGroupUnits&, EditorContext&, ToolGroupStates&) {}

void makeTemplateFindBinders(const PanelBindingParts& p) {
    // The quantities tool's menus and hooks first: the find panel's binding takes some of the
    // hooks over (the pick list it shows with only the chosen tab).
    ConnectQuantitiesTool(p.window, p.zarn, p.cx, p.groups.quantities, p.show);
    p.binders.make<TemplateFindBinding>(p.window, p.cx, p.groups.quantities, p.zarn.Settings, p.show);
}

void connectTemplateFindGroup(const PanelBindingParts& p) { p.binders.of<TemplateFindBinding>().connectPanel(); }

}  // namespace

const PanelGroupBinding TemplateFindPanelsBinding{.group = PanelGroup::TemplateFind,
                                                  .addUnits = addTemplateFindUnits,
                                                  .make = makeTemplateFindBinders,
                                                  .connect = connectTemplateFindGroup};
