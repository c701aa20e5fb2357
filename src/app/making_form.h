// The template-making form zzmb "制作模板元素": every template head of one library file as
// blocks of grid rows (MakingGrid), edited in place, with the pick lists of materials, quota
// items and modules, the marks, added and inserted rows, and the menu "模板处理" whose
// batch commands rewrite the templates of the library folder. The form works on the file it
// was opened on; edits not yet saved stay when the user leaves the form and comes back, and
// closing with such edits asks first.
#pragma once

#include "app/template_form_widgets.h"
#include "templates/making_grid.h"
#include "templates/template_form_host.h"

#include <QWidget>

class QAction;
class QComboBox;
class QLineEdit;
class QMenu;
class QMenuBar;
class QTableWidget;
struct BatchOutcome;

class zzmb : public TemplateFormWindow {
    Q_OBJECT
public:
    explicit zzmb(TemplateFormHost& host, QWidget* parent = nullptr);

    // The library panel opens the form on a template file: its records as read and its path.
    // Edits of another file not yet saved are asked about first; false when the user kept them.
    bool OpenOn(const ElementList& records, const QString& path);

    void LoadTemplateGrid();
    // Writes the grid into the file; fromSaveCell says "模板保存完毕！" afterwards.
    bool SaveTemplateFile(bool fromSaveCell);

    const MakingGrid& grid() const { return grid_; }
    const ElementList& records() const { return records_; }
    const QString& filePath() const { return path_; }
    bool hasUnsavedEdits() const { return dirty_; }
    bool rowEditEnabled() const { return RowEditEnabled; }

    QMenuBar* menuBar = nullptr;
    QTableWidget* axGrid1 = nullptr;
    TemplatePickBox* List1 = nullptr;
    QComboBox* Combo1 = nullptr;
    QComboBox* Combo2 = nullptr;
    QLineEdit* txtedit = nullptr;
    QMenu* cd_mbcl = nullptr;
    QAction* cd_close = nullptr;   // "关闭" on the menu bar, as the second Esc
    QAction *cd_zjfc = nullptr, *cd_hd = nullptr, *cd_symbtyfcl = nullptr, *cd_gttytz = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    static int tableRow(int gridRow) { return gridRow - 1; }
    static int gridRow(int tableRow) { return tableRow + 1; }

    // making_form_grid.cpp
    void buildGrid();
    void showGrid();
    void showRow(int row);
    void gridPressed(int row, int column, Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint at);
    void cellEntered(int row, int column);
    void gridKeyReleased(QKeyEvent* key);
    void openEditor(int row, int column, const QString& text);
    bool commitEditor();
    void openCombo(QComboBox* combo, int row, int column, int index);
    void comboChosen(QComboBox* combo);

    // making_form_lists.cpp
    void openPickList(int row);
    void openMainPickList(int row, int x);
    void showPickList(const PickOpen& open, int x);
    void itemPicked(const PickItem& item);
    void showInstallationDrawing(int row);
    void buildMenu();
    void appendRow();
    void unifyEntryInFolder();
    void unifySoilInFolder();
    void showBatchReport(const BatchOutcome& out);

    bool askAboutUnsavedEdits() override;
    void escape() override;
    void changed() { dirty_ = true; }

    TemplateFormHost& host_;
    ElementList records_;
    QString path_;
    MakingGrid grid_;
    bool dirty_ = false;
    bool RowEditEnabled = false;
    int CurrentRow = 0;
    int LastPressX = 0;
    int editRow_ = -1, editColumn_ = -1;
    int comboRow_ = -1, comboColumn_ = -1;
    int pickRow_ = -1;
    bool loading_ = false;
};
