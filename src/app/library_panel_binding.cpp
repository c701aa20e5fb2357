/*
 * Carries input from the template-library widgets into TemplatesState, and that state back onto
 * the widgets. Most signals go through run(), which calls a handler on the state and then
 * showEditor_; edits of names, texts and options in the template panel are only stored. show()
 * does the way back with showing_ set, so that signals raised by its own writing are not taken for
 * input. The group functions at the end make the binders and give the other tools their callbacks
 * first, then connect the widgets, since connecting looks the binders up.
 */
#include "app/library_panel_binding.h"

#include "app/civil_panels_binding.h"
#include "app/panel_group_binding.h"
#include "app/template_find_binding.h"
#include "app/template_forms_binding.h"
#include "app/tool_groups.h"
#include "app/widget_events.h"
#include "common/material_library.h"
#include "editing/editor_context.h"
#include "editing/tool_palette.h"
#include "window/floating_panel.h"
#include "window/form1.h"
#include "templates/library_panel.h"
#include "templates/quick_template.h"
#include "templates/template_attributes.h"
#include "quantities/template_model_texts.h"
#include "editing/symbol_replace.h"
#include "editing/template_replace.h"
#include "templates/template_writer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTableWidget>

namespace {

const QString kNotInThisVersion = QStringLiteral("提示");

QStringList itemsOf(const QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
    return out;
}

QStringList itemsOf(const QComboBox* combo) {
    QStringList out;
    for (int i = 0; i < combo->count(); ++i) out << combo->itemText(i);
    return out;
}

// Touches the list only where it differs from the state, because a refill loses the scroll
// position and the current row. The row is therefore set after the refill; -1 leaves the list
// without a current row.
void showList(QListWidget* list, const QStringList& items, int current, bool visible) {
    if (itemsOf(list) != items) {
        list->clear();
        list->addItems(items);
    }
    if (list->currentRow() != current) list->setCurrentRow(current);
    // isHidden() is the list's own flag, whereas isVisible() would also be false while the panel
    // around it is hidden. The two values being equal means the list is in the wrong state.
    if (list->isHidden() == visible) list->setVisible(visible);
}

// A refill also resets the index and the edit text, and adding to an empty combo can choose its
// first entry, so callers set index and text after this call.
void showCombo(QComboBox* combo, const QStringList& items) {
    if (itemsOf(combo) == items) return;
    combo->clear();
    combo->addItems(items);
}

// Setting the text moves the cursor to its end, so an equal text is left alone and typing in the
// middle of a word is not disturbed.
void showEditText(QComboBox* combo, const QString& text) {
    if (combo->currentText() != text) combo->setEditText(text);
}

// Only Shift rules a click out; Ctrl and Alt are not looked at.
bool plainButton(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, Qt::MouseButton wanted) {
    return button == wanted && !(modifiers & Qt::ShiftModifier);
}

}  // namespace

LibraryPanelBinding::LibraryPanelBinding(Form1& window, EditorContext& cx, TemplatesState& ts,
                                         std::function<void()> showEditor)
    : window_(window), cx_(cx), ts_(ts), showEditor_(std::move(showEditor)) {}

void LibraryPanelBinding::connectPanels() {
    connectLibraryPanel();
    connectTemplatePanel();
    connectAttributePanel();
}

// The handler changes the state first and showEditor_ then puts the result on the window. While
// show() is writing to the widgets nothing runs, as a handler started by such a signal would
// change the state halfway through and start another show.
void LibraryPanelBinding::run(const std::function<void()>& handler) {
    if (showing_) return;
    handler();
    showEditor_();
}

// A null button is passed over. The handler is moved into the connection, which ends with this
// object because it is the connection's context.
void LibraryPanelBinding::clicked(QAbstractButton* button, std::function<void()> handler) {
    if (!button) return;
    connect(button, &QAbstractButton::clicked, this, [this, handler = std::move(handler)] { run(handler); });
}

void LibraryPanelBinding::connectLibraryPanel() {
    LibraryPanelControls& c = window_.libraryPanels;
    // clicked is not raised by setChecked, and a change from one option to another raises it once,
    // where toggled would come for both buttons.
    for (int i = 0; i < 3; ++i)
        clicked(c.sele[std::size_t(i)], [this, i] {
            ts_.library.sele = i;
            tianjiayuansu(cx_, ts_);
        });
    connect(c.Com1_1, &QComboBox::activated, this, [this](int index) { run([this, index] { Com1_1_Click(cx_, ts_, index); }); });
    QLineEdit* typed = c.Com1_1->lineEdit();
    // textEdited comes from typing, not from setEditText, so the text show() writes does not come
    // back as input. The state takes the text before the handler runs, since Com1_1_KeyOther is
    // given nothing but the state.
    connect(typed, &QLineEdit::textEdited, this, [this](const QString& text) {
        run([this, text] {
            ts_.library.Com1_1Text = text;
            Com1_1_KeyOther(ts_);
        });
    });
    connect(typed, &QLineEdit::returnPressed, this, [this, typed] {
        run([this, typed] {
            // Enter reads the line again, so the handler also finds a text that got there without
            // typing, such as a chosen entry.
            ts_.library.Com1_1Text = typed->text();
            Com1_1_Enter(cx_, ts_);
        });
    });
    // currentRowChanged follows the arrow keys as well as the mouse. Refilling the list would
    // raise it too, with row -1 on clearing, which is why showLibraryPanel blocks the signals of
    // both lists.
    connect(c.File2, &QListWidget::currentRowChanged, this,
            [this](int row) { run([this, row] { File2_Click(cx_, ts_, row); }); });
    connect(c.filelist, &QListWidget::currentRowChanged, this,
            [this](int row) { run([this, row] { filelist_Click(cx_, ts_, row); }); });
    connect(c.File2, &LibraryList::focused, this, [this] { run([this] { File2_GotFocus(ts_); }); });
    connect(c.File2, &LibraryList::mousePressed, this, [this](Qt::MouseButton b, Qt::KeyboardModifiers m) {
        if (plainButton(b, m, Qt::RightButton)) run([this] { RefreshQuickTemplates(cx_, ts_); });
    });
    const auto leftUp = [this](Qt::MouseButton b, Qt::KeyboardModifiers m) {
        if (plainButton(b, m, Qt::LeftButton)) run([this] { LibraryList_LeftMouseUp(cx_); });
    };
    connect(c.File2, &LibraryList::mouseReleased, this, leftUp);
    connect(c.filelist, &LibraryList::mouseReleased, this, leftUp);
    // Enter presses the default button, as it does in a dialog.
    const auto enter = [this] {
        // Going through the button keeps Enter and the mouse on one path, including run(); a
        // disabled button ignores click().
        if (ts_.library.defaultButton == DefaultButton::Confirm) window_.libraryPanels.Command2[1]->click();
    };
    connect(c.File2, &LibraryList::enterPressed, this, enter);
    connect(c.filelist, &LibraryList::enterPressed, this, enter);
    connect(c.Pic2, &PreviewBox::doubleClicked, this, [this] {
        run([this] {
            // Looked up at each double click, so the handler decides on whether the file exists
            // now and not on what was found earlier.
            ts_.materialLibraryExists = QFileInfo::exists(locateMaterialLibrary(ts_.AppDir).MaterialLibraryPath);
            Pic2_DblClick(cx_, ts_, *this);
        });
    });
    connect(c.Pic2, &PreviewBox::mouseReleased, this, [this](Qt::MouseButton b, Qt::KeyboardModifiers m) {
        if (plainButton(b, m, Qt::LeftButton)) run([this] { LibraryList_LeftMouseUp(cx_); });
        else if (plainButton(b, m, Qt::RightButton)) run([this] { OpenAttributePanel(cx_, ts_); });
    });
    clicked(c.Command2[1], [this] { Command2_1_Click(cx_, ts_, *this); });
    clicked(c.Command2[2], [this] { Command2_2_Click(cx_, ts_, *this); });
}

void LibraryPanelBinding::connectTemplatePanel() {
    LibraryPanelControls& c = window_.libraryPanels;
    // tp refers into ts_, which this object itself holds by reference, so the state has to outlive
    // the connections made here.
    TemplatePanelState& tp = ts_.templatePanel;
    connect(c.Com1_0, &QComboBox::activated, this, [this](int index) { run([this, index] { Com1_0_Click(cx_, ts_, index); }); });
    // Stored without run(), so a keystroke does not bring on a show of the whole editor. The test
    // of showing_ keeps out the text written by show().
    connect(c.ma1_0, &QComboBox::editTextChanged, this, [this, &tp](const QString& text) {
        if (!showing_) tp.ma1_0Text = text;
    });
    for (int i = 0; i < 4; ++i)
        connect(c.Option4[std::size_t(i)], &QRadioButton::toggled, this, [this, &tp, i](bool on) {
            // A change of option toggles two buttons, the one left and the one taken; on picks the
            // one taken.
            if (!showing_ && on) tp.Option4 = i;
        });
    connect(c.Text21, &QPlainTextEdit::textChanged, this, [this, &tp] {
        // textChanged carries no text, so it is read back from the box. setPlainText raises the
        // signal as well, hence the test.
        if (!showing_) tp.Text21 = window_.libraryPanels.Text21->toPlainText();
    });
    connect(c.Text22, &QPlainTextEdit::textChanged, this, [this, &tp] {
        if (!showing_) tp.Text22 = window_.libraryPanels.Text22->toPlainText();
    });
    clicked(c.Command2[0], [this] { Command2_0_Click(cx_, ts_, *this); });
    clicked(c.Command2[3], [this] { Command2_3_Click(cx_, ts_, *this); });
}

void LibraryPanelBinding::connectAttributePanel() {
    LibraryPanelControls& c = window_.libraryPanels;
    c.sxxz->installEventFilter(this);
    // The role combo takes the focus as it opens over the cell, so that leaving it puts it away.
    const auto enterCell = [this](int row, int column) {
        // The handler runs before the focus is set, because it decides whether the combo is open
        // for this cell, and a hidden combo could not take the focus.
        run([this, row, column] { Grid1_EnterCell(ts_, row, column); });
        if (ts_.attributes.sxxz.Visible) window_.libraryPanels.sxxz->setFocus();
    };
    // cellPressed catches a press on the cell that is already current, currentCellChanged a move
    // by keyboard. A press on another cell raises both, so Grid1_EnterCell has to bear two calls
    // for the same cell.
    connect(c.Grid1, &QTableWidget::cellPressed, this, enterCell);
    connect(c.Grid1, &QTableWidget::currentCellChanged, this, [enterCell](int row, int column, int, int) {
        // The row is -1 when the grid is left without a current cell, for example when it is
        // emptied.
        if (row >= 0) enterCell(row, column);
    });
    // The unit has taken the entry as its text when the combo says it was chosen.
    connect(c.sxxz, &QComboBox::activated, this, [this] { run([this] { sxxz_Click(ts_); }); });
    clicked(c.Image6, [this] { Image6_Click(cx_, ts_); });
    clicked(c.Command24, [this] { Command24_Click(cx_, ts_); });
    clicked(c.Command25, [this] { Command25_Click(cx_, ts_); });
    clicked(c.Command26, [this] { Command26_Click(cx_, ts_); });
    clicked(c.Command27, [this] { cx_.panels.shzp[PanelId::Attributes] = false; });
}

// Watches for the role combo losing the focus. A loss during show() comes from the code and not
// from the user, and a combo already put away needs no second handler call. The event is not
// consumed, so the combo still handles it itself.
bool LibraryPanelBinding::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_.libraryPanels.sxxz && event->type() == QEvent::FocusOut && !showing_ &&
        ts_.attributes.sxxz.Visible) {
        // A popup of the combo itself takes the focus for a moment: that is no leaving.
        if (!window_.libraryPanels.sxxz->view()->isVisible()) run([this] { sxxz_LostFocus(ts_); });
    }
    return QObject::eventFilter(watched, event);
}

// ---- The library's state on the widgets ----

void LibraryPanelBinding::show() {
    // Panels not built yet show the state once they are (EditorBinding::bindPanels).
    if (!window_.panelsBuilt(PanelGroup::Library)) return;
    // Needed besides the signal blockers further down, because the option buttons and the two text
    // boxes are written without one and rely on this flag.
    showing_ = true;
    showLibraryPanel();
    showTemplatePanel();
    showAttributePanel();
    // A panel is as large as what it shows now (its captions and frames come and go). The
    // library panel keeps the size it opened with: a folder chosen or a file clicked must
    // not move its 确定 from under the pointer.
    for (int i : {int(PanelId::TemplateParameters), int(PanelId::Attributes)})
        if (FloatingPanel* p = window_.panel(i); p && !p->isHidden() && p->size() != p->sizeHint()) {
            // The size is settled first, because keepInside has to judge the panel as large as it
            // now is.
            p->adjustSize();
            p->keepInside();
        }
    // Comes after the resizing, since the panels are stacked by their heights.
    placeBesideLibrary();
    showing_ = false;
}

void LibraryPanelBinding::showLibraryPanel() {
    LibraryPanelControls& c = window_.libraryPanels;
    const LibraryPanelState& lib = ts_.library;
    const QSignalBlocker blockFiles(c.File2), blockList(c.filelist), blockCombo(c.Com1_1);
    for (int i = 0; i < 3; ++i)
        if (QRadioButton* b = c.sele[std::size_t(i)]; b->isChecked() != (lib.sele == i)) b->setChecked(lib.sele == i);
    showCombo(c.Com1_1, lib.Com1_1);
    // Choosing an index puts that entry's text in the edit line, or empties it for -1, so the
    // typed text is written after it.
    if (c.Com1_1->currentIndex() != lib.Com1_1Index) c.Com1_1->setCurrentIndex(lib.Com1_1Index);
    showEditText(c.Com1_1, lib.Com1_1Text);
    showList(c.File2, lib.File2, lib.File2Index, lib.File2Shown);
    showList(c.filelist, SearchResultCaptions(cx_, ts_), lib.filelistIndex, lib.filelistShown);
    const QImage& preview = lib.Pic2.constImage();
    // The cache key changes when the image does, so an unchanged preview is not converted again at
    // each show. A null pixmap has key 0, which makes the second test fill a Pic2 that holds no
    // picture yet.
    if (preview.cacheKey() != shownPreview_ || !c.Pic2->pixmap().cacheKey()) {
        c.Pic2->setPixmap(QPixmap::fromImage(preview));
        shownPreview_ = preview.cacheKey();
    }
    c.Command2[1]->setDefault(lib.defaultButton == DefaultButton::Confirm);
    c.File2->setToolTip(QDir::toNativeSeparators(lib.File2Path));
}

void LibraryPanelBinding::showTemplatePanel() {
    LibraryPanelControls& c = window_.libraryPanels;
    const TemplatePanelState& tp = ts_.templatePanel;
    const QSignalBlocker blockFolders(c.Com1_0), blockNames(c.ma1_0);
    showCombo(c.Com1_0, tp.Com1_0);
    // A folder missing from the list gives -1, and the combo then stands without a chosen entry.
    const int folder = int(tp.Com1_0.indexOf(tp.Com1_0Text));
    if (c.Com1_0->currentIndex() != folder) c.Com1_0->setCurrentIndex(folder);
    showCombo(c.ma1_0, tp.ma1_0);
    showEditText(c.ma1_0, tp.ma1_0Text);
    for (int i = 0; i < 4; ++i) {
        QRadioButton* b = c.Option4[std::size_t(i)];
        if (b->isHidden() == tp.Option4Shown) b->setVisible(tp.Option4Shown);
        if (b->isChecked() != (tp.Option4 == i)) b->setChecked(tp.Option4 == i);
    }
    // setPlainText drops the cursor position and the undo history, so it is called only when the
    // state holds something other than the box.
    if (c.Text21->toPlainText() != tp.Text21) c.Text21->setPlainText(tp.Text21);
    if (c.Text22->toPlainText() != tp.Text22) c.Text22->setPlainText(tp.Text22);
}

void LibraryPanelBinding::showAttributePanel() {
    LibraryPanelControls& c = window_.libraryPanels;
    const AttributePanelState& at = ts_.attributes;
    const QSignalBlocker blockGrid(c.Grid1);
    // One string for each row, compared with those of the last fill. The separator keeps
    // neighbouring fields apart: without it key "A1" with role "2" and key "A" with role "12"
    // would both begin "A12".
    QStringList keys;
    for (const AttributeRow& r : at.Grid1)
        keys << r.key + u'\x1f' + r.roleName + u'\x1f' + QString::number(r.index) + u'\x1f' + QString::number(r.kind);
    if (keys != shownGridKeys_) {
        c.Grid1->setRowCount(int(at.Grid1.size()));
        for (int row = 0; row < int(at.Grid1.size()); ++row) {
            const AttributeRow& r = at.Grid1[std::size_t(row)];
            const QStringList cells{r.key, r.roleName, QString::number(r.lineWidth), QString::number(r.index),
                                    QString::number(r.kind)};
            for (int col = 0; col < 5; ++col) {
                auto* item = new QTableWidgetItem(cells[col]);
                item->setTextAlignment(col == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::Alignment(Qt::AlignCenter));
                // The grid owns the item from here on and deletes the one that stood in the cell
                // before.
                c.Grid1->setItem(row, col, item);
            }
            c.Grid1->setRowHeight(row, 23);
        }
        // Remembered once the rows are filled, so the next show with equal keys leaves the items,
        // and with them the selection, as they are.
        shownGridKeys_ = keys;
    }
    // The role combo (shown as the unit is) lies over the role cell of its row.
    if (at.sxxz.Visible && at.sxxzRow >= 0 && at.sxxzRow < c.Grid1->rowCount())
        c.sxxz->setGeometry(c.Grid1->visualItemRect(c.Grid1->item(at.sxxzRow, 1)));
}

// Stacks the two panels downwards from the top of the library panel. The dynamic property "placed"
// marks a panel already put there; it is unset at first, which reads as false. A marked panel is
// not moved again, so one the user has dragged stays where it is.
void LibraryPanelBinding::placeBesideLibrary() {
    FloatingPanel* lib = window_.panel(PanelId::Library);
    if (!lib || lib->isHidden()) return;
    int y = lib->y();
    for (int i : {int(PanelId::TurnAndScale), int(PanelId::Attributes)}) {
        FloatingPanel* p = window_.panel(i);
        if (!p || p->isHidden()) continue;
        // Beside the library panel, one under the other, unless the user has put it elsewhere.
        if (!p->property("placed").toBool()) {
            // Only the height is chosen here; x is passed on as it was, and placeFloatingPanel
            // then sets the place.
            p->move(p->x(), y);
            window_.placeFloatingPanel(i);
            p->setProperty("placed", true);
        }
        // Taken from where the panel really stands, as it may have been moved. With a panel at y
        // 100 and 200 high, the next one starts at 100 + 200 + 4 = 304.
        y = p->y() + p->height() + 4;
    }
    // A hidden panel loses its mark, so it is stacked anew when it comes back.
    for (int i : {int(PanelId::TurnAndScale), int(PanelId::Attributes)})
        if (FloatingPanel* p = window_.panel(i); p && p->isHidden()) p->setProperty("placed", false);
}

// ---- TemplateServices ----

void LibraryPanelBinding::MeasureTextElement(ElementRecord& text) { cx_.services.measureText(text); }

// Returns true only for the outcome Replaced, and only then redraws the canvas. The leading ::
// calls the free function of the same name; without it the name would mean this method.
bool LibraryPanelBinding::ReplaceTemplate(EditorContext& cx, int headIndex, const QString& oldName, const QString& newName) {
    TemplateLookup library(ts_.AppDir);
    const bool keepShape = window_.context().Settings.KeepTemplateShape;
    const bool replaced = ::ReplaceTemplate(cx, library, {headIndex, oldName, newName, keepShape}) == ReplaceOutcome::Replaced;
    if (replaced) RedrawCanvas(cx);
    return replaced;
}

void LibraryPanelBinding::ReplaceSymbols(EditorContext& cx, int first, int last) {
    if (::ReplaceSymbols(cx, first, last) > 0) RedrawCanvas(cx);
}

void LibraryPanelBinding::SelectSubTool(EditorContext& cx, int index) { SelectSubToolButton(cx, index); }

void LibraryPanelBinding::OpenTemplateMakingForm(EditorContext& cx) {
    // An empty std::function throws when called, so the user gets a message until the forms'
    // binding has set it.
    if (OpenMakingForm)
        OpenMakingForm();
    else
        cx.prompts.showMessage(QStringLiteral("本版本没有模板制作窗口。"), kNotInThisVersion);
}

// ---- The library panels' group ----

namespace {

void addLibraryUnits(PanelGroupUnits& units, EditorContext& cx, ToolGroupStates& groups) {
    units.add(cx.panels.Library);
    units.add(groups.templates.attributes);
}

// The library's binding, which is the library's services, and the template forms its panels
// and the quantities tool open.
void makeLibraryBinders(const PanelBindingParts& p) {
    TemplatesState& templates = p.groups.templates;
    auto& library = p.binders.make<LibraryPanelBinding>(p.window, p.cx, templates, p.show);
    // Services and the callbacks below keep the address of this binder, so it must stay in place
    // for as long as they can be called.
    templates.Services = &library;
    // "单替" of the edit tool replaces point symbols through the library.
    p.groups.edit.ReplaceSymbols = [&library](EditorContext& cx, int first, int last) { library.ReplaceSymbols(cx, first, last); };
    auto& forms = p.binders.make<TemplateFormsBinding>(p.window, p.zarn, p.cx, templates, library, p.show, p.chooseSelectTool);
    // The installation viewer is the template find panel's.
    PanelBinders& binders = p.binders;
    // The find binding is looked up when a drawing is asked for, so it need not have been made yet
    // at this point.
    forms.openViewer = [&binders](const InstallViewRequest& r) {
        return binders.of<TemplateFindBinding>().openInstallationDrawing(r);
    };
    p.groups.quantities.closeTemplateForms = [&binders, &forms] {
        binders.of<TemplateFindBinding>().closeInstallationDrawing();
        forms.closeForms();
    };
}

void connectLibraryGroup(const PanelBindingParts& p) {
    // The library's own handlers first: the calculators and the template forms act after.
    auto& library = p.binders.of<LibraryPanelBinding>();
    // Qt calls the slots of a signal in the order they were connected, so this order is also the
    // order of the handlers.
    library.connectPanels();
    p.binders.of<CivilPanelsBinding>().connectLibraryPreview();
    p.binders.of<TemplateFormsBinding>().connectLibraryPanel();
    // The template chosen in File2 as the text it holds, for the user to read its records.
    OnClick(p.window.libraryPanels.Picture2, [&window = p.window, &library = p.groups.templates.library] {
        // The path is worked out at the click, from the state at that moment; an empty one opens
        // nothing.
        if (const QString file = File2FilePath(library); !file.isEmpty()) window.OpenTextFile(file);
    });
    // The widgets are new here and show() does nothing before they are built, so the state has to
    // be put on them now.
    library.show();
}

}  // namespace

const PanelGroupBinding LibraryPanelsBinding{.group = PanelGroup::Library,
                                             .addUnits = addLibraryUnits,
                                             .make = makeLibraryBinders,
                                             .connect = connectLibraryGroup};
