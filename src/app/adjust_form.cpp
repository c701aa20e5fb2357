/*
 * Loads the text of one head record on the page into a grid and writes the edited grid back into
 * that record. OpenFor chooses the target and LoadData parses its text; TakeRows and
 * AddPoleTemplate change the grid and then go through SaveData like any other save. seenText_
 * holds the head's text as last loaded or saved and dirty_ marks unsaved edits; together they
 * decide whether the form reloads when it becomes active again. The page can change while the
 * window is open, so the target is matched against it before a save.
 */
#include "app/adjust_form.h"

#include "common/prompts.h"
#include "library/program_library.h"
#include "model/shell_settings.h"
#include "templates/adjust_commands.h"
#include "templates/material_catalog.h"
#include "templates/template_form_gestures.h"
#include "window/screen_fit.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>

#include <algorithm>

using template_forms::twips;

xgmb::xgmb(const TemplateFormProgram& program, TemplateFormPage& page, TemplateFormHost& host, QWidget* parent)
    : TemplateMaterialFormOf(program, host,
                             {.caption = QStringLiteral("模板调整"),
                              .unsavedQuestion = kAdjustUnsavedQuestion,
                              .nameColumn = AdjustColumn::Name,
                              .quantityColumn = AdjustColumn::Quantity,
                              .ownColumn = AdjustColumn::Own,
                              .classColumn = AdjustColumn::Class},
                             {AdjustEditorOpens, SoilComboOpens, ChooseClass},
                             parent,
                             Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                                 Qt::WindowCloseButtonHint),
      page_(page) {
    setObjectName(QStringLiteral("xgmb"));
    setWindowTitle(QStringLiteral("模板调整"));
    resize(twips(7980), twips(3225));
    buildGrid();
    buildMenu();
    // Every column inside the form, 存 and 分类 at its right included.
    int columns = axGrid1->verticalHeader()->isVisible() ? axGrid1->verticalHeader()->width() : 0;
    for (int c = 0; c < axGrid1->columnCount(); ++c)
        if (!axGrid1->isColumnHidden(c)) columns += axGrid1->columnWidth(c);
    // Room for the scroll bar is reserved even while it is hidden, so its appearance does not
    // cover the last column.
    columns += axGrid1->verticalScrollBar()->sizeHint().width() + 2 * axGrid1->frameWidth();
    resize(std::max(width(), columns), height());

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setScaledContents(false);
    Image1->installEventFilter(this);
    Image1->hide();

    File1 = new QListWidget(this);
    File1->setObjectName(QStringLiteral("File1"));
    QPalette p = File1->palette();
    p.setColor(QPalette::Base, QColor(255, 223, 255));
    File1->setPalette(p);
    File1->installEventFilter(this);
    File1->hide();
    connect(File1, &QListWidget::itemDoubleClicked, this, &xgmb::replacementChosen);

    buildPickList();
}

// Returns false when headIndex gives no valid target or when the question about unsaved edits is
// not passed; the form then keeps its old target.
bool xgmb::OpenFor(int headIndex) {
    const AdjustTarget next =
        AdjustTarget::of(page_.pageElements(), page_.pageCount(), page_.currentPage(), headIndex);
    if (!next.valid()) return false;
    // An equal index and page are not enough: the stored target must also still match the page, or
    // the head counts as a different one.
    const bool same = target_.valid() && target_.index == next.index && target_.page == next.page &&
                      target_.matches(page_.pageElements(), page_.pageCount(), page_.currentPage());
    if (isMinimized() && same) {
        showNormal();
        return true;
    }
    if (!same && !askAboutUnsavedEdits()) return false;
    // Only the same head with unsaved edits skips the load, which would discard them.
    if (!same || !dirty_) {
        target_ = next;
        LoadData();
    }
    const FormPlace place = host_.adjustFormPlace();
    // A height of 0 means no place is remembered. A form already on screen stays where it is, and
    // the width is never restored.
    if (!isVisible() && place.height > 0) {
        move(twips(int(place.left)), twips(int(place.top)));
        resize(width(), twips(int(place.height)));
    }
    show();
    KeepOnScreen(*this);
    raise();
    activateWindow();
    host_.highlightTemplates(target_.index);
    return true;
}

void xgmb::LoadData() {
    if (!target_.valid()) return;
    const ElementList& page = page_.pageElements();
    seenText_ = page[target_.index].Text;
    MaterialCatalog catalog(library_.materialLibraryPath());
    // The template's name is the part before the first comma: "A,1,2" gives "A".
    const QString name = seenText_.section(u',', 0, 0).trimmed();
    const AdjustLoad l = ::LoadData(seenText_, LibraryTemplateList(library_, prompts_, name), catalog);
    grid_ = l.grid;
    dirty_ = false;
    currentRow_ = grid_.rowCount() > 1 ? 1 : 0;
    showGrid();
    // Shown last, so the grid and the saved state already agree while the message is open.
    if (!l.ok) prompts_.showMessage(l.error, kFormatErrorTitle, Icon::Critical);
}

bool xgmb::SaveData() {
    // Brings a cell still being edited into the grid first; its text would otherwise be missing
    // from the save.
    commitEditor();
    if (!targetHere()) return false;
    const QString text = SaveDataText(grid_);
    // The head's new text and the meter labels that follow from it go to the page in one call.
    PageTextChanges changes{{target_.index, text}};
    if (const std::optional<long long> meters = MeterTotal(grid_)) {
        const PageTextChanges labels = MeterTextChanges(page_.pageElements(), page_.pageCount(), target_.index, *meters);
        changes.insert(changes.end(), labels.begin(), labels.end());
    }
    // Labels can need changing though the head's text is the same, hence the size test. With
    // nothing to change the page is left alone and the form still counts as saved.
    if (text != page_.pageElements()[target_.index].Text || changes.size() > 1) {
        // On failure seenText_ and dirty_ stay as they were, so the edits still count as unsaved.
        if (!page_.changePageTexts(changes)) return false;
    }
    seenText_ = text;
    dirty_ = false;
    return true;
}

bool xgmb::TakeRows(const std::vector<AdjustRow>& rows) {
    // Closes the open editor before the rows are replaced, so its text cannot land in a borrowed
    // row.
    commitEditor();
    grid_.rows = rows;
    // Set before saving: if the save fails, the borrowed rows remain as unsaved edits.
    dirty_ = true;
    showGrid();
    return SaveData();
}

void xgmb::AddPoleTemplate(const QString& poleList) {
    hide();
    show();
    raise();
    activateWindow();
    // Must come before the page is indexed below, since the target may be gone.
    if (!targetHere()) return;
    MaterialCatalog catalog(library_.materialLibraryPath());
    AppendPoleItems(grid_, page_.pageElements()[target_.index].Text, poleList, lookups_.get().FoundationPartCodes,
                    catalog);
    showGrid();
    SaveData();
}

// Tells the user itself, so callers just stop. OpenFor and changeEvent call matches directly and
// stay silent.
bool xgmb::targetHere() {
    if (target_.matches(page_.pageElements(), page_.pageCount(), page_.currentPage())) return true;
    prompts_.showMessage(kAdjustTargetGone, QStringLiteral("模板调整"), Icon::Warning);
    return false;
}

void xgmb::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The event also arrives when the form loses activation, hence the isActiveWindow test.
    if (event->type() != QEvent::ActivationChange || !isActiveWindow() || loading_) return;
    // Coming back to the form reloads the head when it was changed elsewhere and nothing
    // here waits to be saved; unsaved edits are never thrown away.
    if (dirty_ || !target_.matches(page_.pageElements(), page_.pageCount(), page_.currentPage())) return;
    if (page_.pageElements()[target_.index].Text != seenText_) LoadData();
}

void xgmb::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutChildren();
    rememberPlace();
}

void xgmb::layoutChildren() {
    // A visible photo takes its width from the grid: 900 wide with a photo of 200 leaves the grid
    // 700. The grid keeps at least 120, and the photo gets what remains.
    const int photo = Image1 && Image1->isVisible() ? Image1->width() : 0;
    axGrid1->setGeometry(0, axGrid1->y(), std::max(120, width() - photo), std::max(twips(120), height() - axGrid1->y()));
    if (Image1 && Image1->isVisible()) Image1->setGeometry(axGrid1->width(), 0, width() - axGrid1->width(), axGrid1->height());
    List1->resize(List1->width(), height());
}

void xgmb::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    rememberPlace();
}

void xgmb::rememberPlace() {
    // A hidden, maximized or minimized form, or one as wide as the main window, does not overwrite
    // the remembered place.
    if (!isVisible() || isMaximized() || isMinimized() || width() >= host_.mainWindowWidth()) return;
    // Stored as height, top, left in twips, 15 to a pixel: a height of 300 pixels becomes 4500.
    // OpenFor converts them back.
    host_.setAdjustFormPlace({double(height() * 15), double(y() * 15), double(x() * 15)});
}
