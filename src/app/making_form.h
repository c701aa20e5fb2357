// The template-making form zzmb "制作模板元素": every template head of one library file as
// blocks of grid rows (MakingGrid), edited in place, with the pick lists of materials, quota
// items and modules, the marks, added and inserted rows, and the menu "模板处理" whose
// batch commands rewrite the templates of the library folder. The form works on the file it
// was opened on; edits not yet saved stay when the user leaves the form and comes back, and
// closing with such edits asks first.
#pragma once

#include "app/template_material_form.h"
#include "templates/making_grid.h"
#include "templates/template_form_host.h"

#include <QWidget>

class QAction;
class QKeyEvent;
class QMenu;
class QMenuBar;
struct BatchOutcome;

class zzmb : public TemplateMaterialFormOf<MakingGrid> {
    Q_OBJECT
public:
    zzmb(const TemplateFormProgram& program, TemplateFormHost& host, QWidget* parent = nullptr);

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
    QMenu* cd_mbcl = nullptr;
    QAction* cd_close = nullptr;   // "关闭" on the menu bar, as the second Esc
    QAction *cd_zjfc = nullptr, *cd_hd = nullptr, *cd_symbtyfcl = nullptr, *cd_gttytz = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // making_form_grid.cpp: what a row shows, the presses on a cell, Ctrl+K and Ctrl+I.
    void buildGrid();
    void showRow(int row) override;
    void gridPressed(int row, int column, Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint at) override;
    void gridKeyReleased(QKeyEvent* key);

    // making_form_lists.cpp
    void openPickList(int row) override;
    void openMainPickList(int row, int x);
    void showPickList(const PickOpen& open, int x);
    void itemPicked(const PickItem& item) override;
    void showInstallationDrawing(int row);
    void buildMenu();
    void appendRow();
    void unifyEntryInFolder();
    void unifySoilInFolder();
    void showBatchReport(const BatchOutcome& out);

    bool saveEdits() override { return SaveTemplateFile(false); }

    ElementList records_;
    QString path_;
    bool RowEditEnabled = false;
};
