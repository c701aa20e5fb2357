// Form3 "主材库": the editor of the main-material list "图标\主材.txt". A grid of the list
// rows with a floating cell editor and a context menu (insert, delete, same-name check,
// close). The file is written whenever the form closes, whatever closed it; the main window
// listens to unloaded() to reload its pick lists, so the edits survive its own exit.
#pragma once

#include "quantities/main_material_editor.h"

#include <QWidget>

class QAction;
class QLineEdit;
class QMenu;
class QTableWidget;
class Prompts;

class Form3 : public QWidget {
    Q_OBJECT
public:
    Form3(const QString& listPath, Prompts& prompts, QWidget* parent = nullptr);

    QTableWidget* VsflexGrid1 = nullptr;
    QLineEdit* txtedit = nullptr;
    QMenu* whggcs = nullptr;
    QAction* cr = nullptr;
    QAction* del = nullptr;
    QAction* abc = nullptr;
    QAction* zc = nullptr;
    QAction* abcd = nullptr;
    QAction* close_ = nullptr;  // the menu item "close" (close() is QWidget's)

    const MainMaterialEditor& editor() const { return editor_; }

    void Form_Load();
    void VsflexGrid1_Click();
    // Takes a visible editor's text into the cell it was opened on; false when refused.
    bool VsflexGrid1_BeforeRowColChange();
    void VsflexGrid1_AfterScroll();
    void VsflexGrid1_MouseDown(Qt::MouseButton button, const QPoint& globalPos);
    void cr_Click();
    void del_Click();
    void zc_Click();
    void close_Click();

signals:
    // Esc closed the form: the main window chooses its selection tool.
    void escapePressed();
    // The form closed and the list file was written (or the write failed and was reported).
    void unloaded();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenu();
    void refreshGrid();
    void showCurrentCell();
    void onCurrentCellChanged(int row, int column, int previousRow, int previousColumn);
    // A left click inside a merged block: the clicked row becomes current and the click is
    // handled here. false when the point lies in no merged block.
    bool clickMergedCell(const QPoint& viewportPos);

    QString listPath_;
    Prompts& prompts_;
    MainMaterialEditor editor_;
    int editRow_ = -1;  // the cell the editor was opened on
    int editColumn_ = -1;
    bool refreshing_ = false;
};
