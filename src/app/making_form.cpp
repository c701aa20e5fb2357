#include "app/making_form.h"

#include "common/prompts.h"
#include "templates/adjust_grid.h"
#include "templates/material_catalog.h"
#include "templates/template_form_gestures.h"
#include "window/screen_fit.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QScreen>
#include <QShortcut>
#include <QTableWidget>

using template_forms::twips;

zzmb::zzmb(TemplateFormHost& host, QWidget* parent)
    : TemplateFormWindow(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                          Qt::WindowCloseButtonHint),
      host_(host) {
    setObjectName(QStringLiteral("zzmb"));
    setWindowTitle(QStringLiteral("制作模板元素"));
    resize(twips(9600), twips(6000));
    menuBar = new QMenuBar(this);
    menuBar->setObjectName(QStringLiteral("menuBar"));
    buildGrid();
    buildMenu();

    List1 = new TemplatePickBox(this);
    List1->picked = [this](const PickItem& item) { itemPicked(item); };
    List1->failed = [this](const QString& text) { host_.prompts().showMessage(text, kFormatErrorTitle, Icon::Warning); };
    List1->search = [this](PickMode mode, const QString& typed) {
        if (mode == PickMode::Module) return SearchModules(host_.appDir(), typed);
        if (mode == PickMode::Quota) return SearchQuota(host_.quotaDatabasePath(), typed);
        MaterialCatalog catalog(host_.materialLibraryPath());
        return SearchMaterials(catalog, typed);
    };

    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    esc->setContext(Qt::WindowShortcut);
    connect(esc, &QShortcut::activated, this, &zzmb::escape);
}

bool zzmb::askAboutUnsavedEdits() {
    commitEditor();
    if (!dirty_) return true;
    const Answer a = host_.prompts().ask(kMakingUnsavedQuestion, kChooseTitle, AskButtons::YesNoCancel);
    if (a == Answer::Cancel) return false;
    if (a == Answer::Yes) return SaveTemplateFile(false);
    dirty_ = false;
    return true;
}

bool zzmb::OpenOn(const ElementList& records, const QString& path) {
    if (!(path == path_ && dirty_) && !askAboutUnsavedEdits()) return false;
    if (path != path_ || !dirty_) {
        records_ = records;
        path_ = path;
        LoadTemplateGrid();
    }
    if (!isVisible()) {
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            const QRect area = screen->availableGeometry();
            move(area.topLeft());
            resize(width(), std::max(twips(3000), area.height() - twips(355)));
        }
    }
    show();
    KeepOnScreen(*this);
    raise();
    activateWindow();
    return true;
}

void zzmb::LoadTemplateGrid() {
    MaterialCatalog catalog(host_.materialLibraryPath());
    const MakingLoad l = ::LoadTemplateGrid(records_, catalog, host_.appDir());
    grid_ = l.grid;
    dirty_ = false;
    CurrentRow = grid_.rowCount() > 1 ? 1 : 0;
    showGrid();
    if (!l.ok) host_.prompts().showMessage(l.error, kFormatErrorTitle, Icon::Critical);
}

bool zzmb::SaveTemplateFile(bool fromSaveCell) {
    if (!commitEditor()) return false;
    const MakingSave save = BuildTemplateRecords(grid_, records_, CurrentRow);
    if (!save.ok) {
        host_.prompts().showMessage(save.message, QString());
        return false;
    }
    if (const std::optional<QString> problem = WriteMadeTemplate(path_, save)) {
        host_.prompts().showMessage(*problem, kFormatErrorTitle, Icon::Critical);
        return false;
    }
    records_ = save.records;
    dirty_ = false;
    host_.templateFileSaved(path_, records_);
    if (fromSaveCell) host_.prompts().showMessage(kTemplateSaved, QString());
    return true;
}

void zzmb::escape() {
    // An open editor, combo or list is put away first; the form itself goes with the next Esc.
    if (template_forms::putAwayShowing({txtedit, Combo1, Combo2, List1}, axGrid1)) {
        editRow_ = -1;
        return;
    }
    if (!askAboutUnsavedEdits()) return;
    hide();
    host_.formClosedByEscape();
}

void zzmb::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int top = menuBar->sizeHint().height();
    menuBar->setGeometry(0, 0, width(), top);
    axGrid1->setGeometry(0, top, width(), std::max(twips(120), height() - top));
    List1->resize(List1->width(), std::max(twips(1000), height() - twips(1000)));
}
