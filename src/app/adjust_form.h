// The template-adjust form xgmb "模板调整": the material list of one placed template as a
// grid (AdjustGrid), edited in place, with its pick lists, the pop-up menu "数量处理", the
// template replacement list, the photo of a material and the installation drawing. The form
// is bound to the head it was opened on: saving writes there and nowhere else, and refuses
// when that head is gone. Edits not yet saved stay when the user leaves the form and comes
// back; closing with such edits asks first.
#pragma once

#include "app/template_material_form.h"
#include "templates/adjust_grid.h"
#include "templates/template_form_host.h"

#include <QWidget>

#include <array>

class QAction;
class QLabel;
class QMenu;

class xgmb : public TemplateMaterialFormOf<AdjustGrid> {
    Q_OBJECT
public:
    xgmb(const TemplateFormProgram& program, TemplateFormPage& page, TemplateFormHost& host, QWidget* parent = nullptr);

    // An owner opens the form on the template head at headIndex of the current page. Edits
    // of another head not yet saved are asked about first; false when the user kept them.
    bool OpenFor(int headIndex);
    // "一杆多用": the library panel's confirm hands over the chosen pole template's list; its
    // items (foundations left out) are added and the grid is saved.
    void AddPoleTemplate(const QString& poleList);

    // LoadData: the grid from the head's text as it is now; SaveData: the grid into that head.
    void LoadData();
    bool SaveData();
    // Rows borrowed from another project (caption and head row first) take the grid's place
    // and are saved into the head; false when they could not be saved.
    bool TakeRows(const std::vector<AdjustRow>& rows);

    const AdjustGrid& grid() const { return grid_; }
    bool hasUnsavedEdits() const { return dirty_; }
    int adjustedIndex() const { return target_.index; }

    QListWidget* File1 = nullptr;
    QLabel* Image1 = nullptr;
    QMenu* cd_slcl = nullptr;
    QAction* cd_close = nullptr;   // "关闭" at the foot of cd_slcl, as the second Esc
    QAction *cd_ZJFC = nullptr, *cd_scfc = nullptr, *cd_scfck = nullptr, *cd_ygdy = nullptr, *cd_lbfc = nullptr,
            *cd_sbfc = nullptr, *cd_sifc = nullptr, *cd_jygc = nullptr, *cd_tyzcl = nullptr, *cd_tyzwfc = nullptr,
            *cd_tgtyzjfc = nullptr, *cd_tgjstyzjfc = nullptr, *cd_xtmbtyfcl = nullptr, *cd_symbtyfcl = nullptr,
            *cd_gttytz = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    // adjust_form_grid.cpp: what a row shows, the presses on a cell, the quantity editor's
    // double click.
    void buildGrid();
    void showRow(int row) override;
    void gridPressed(int row, int column, Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint at) override;
    void editorDoubleClicked();

    // adjust_form_lists.cpp: the pick list, the replacement list, the photo, the drawing.
    void openPickList(int row) override;
    void itemPicked(const PickItem& item) override;
    void openReplacementList(int x);
    void replacementChosen(QListWidgetItem* item);
    void showPhoto(int row);
    void hidePhoto();
    void showPhotoFullScreen();
    void showInstallationDrawing(int row);
    void placeBesideGrid(QWidget* list, int x);

    // adjust_form_menu.cpp: the pop-up menu "数量处理".
    void buildMenu();
    void deleteRow();
    void deleteAddedRows();
    void multiply(int factor);
    void unifyMain();
    void unifyOwnItems(bool jointOnly, bool sameTemplate);
    void unifyEntry(bool sameTemplate);
    void unifySoil();
    bool confirmed(const QString& question);
    bool targetHere();
    std::optional<int> standardLength(const QString& name);

    // adjust_form.cpp
    bool saveEdits() override { return SaveData(); }
    QWidget* sideList() const override { return File1; }
    void rememberPlace();
    void layoutChildren();

    TemplateFormPage& page_;
    AdjustTarget target_;
    QString seenText_;        // the head's text when the grid was last loaded or saved
    QString photoPath_;
};
