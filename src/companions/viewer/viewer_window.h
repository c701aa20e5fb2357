// The material viewer's only window "查看材料信息": the summary of the last build on three
// tabs by project class, the detail rows behind the selected summary row, and the export of
// the three summaries to one workbook.
#pragma once

#include "common/whole_file.h"
#include "companions/companion_base.h"
#include "companions/viewer/material_build.h"

#include <QWidget>
#include <functional>
#include <memory>

struct CompanionAhead;

class QTabBar;
class QTableWidget;
class QFrame;
class QToolButton;
class QPushButton;

namespace qivo {

class Tfrm_main : public QWidget {
    Q_OBJECT
public:
    Tfrm_main(CompanionContext ctx, std::unique_ptr<DatabaseConnection> db, QWidget* parent = nullptr);
    ~Tfrm_main() override;

    // Opens a written workbook; the desktop's handler unless a caller replaces it.
    std::function<bool(const QString&)> OpenDocument;   // false: nothing could open it

    // The build and the first summary; runs once, from the first showing once the window is on
    // the screen, so that the take-off's box stands over this window and the grids fill in it.
    bool FormShow();
    // What the start read while the window was being made, for the build to take.
    void takeOffAhead(TakeOffAhead ahead) { ahead_ = std::move(ahead); }
    void RzTC_CLChange(int index);
    void Q_CLAfterScroll();
    void RzBB_RCJClick();
    // Asks for the file (proposing "<reports>/<drawing>.xlsx") and exports.
    void RzBB_ExcelClick();
    // Exports to path, asking first before it replaces a report this run did not write; false
    // after telling the user what failed. A build that failed exports nothing.
    bool exportTo(const QString& path);
    // The unattended export, which cannot ask: the workbook is created under wanted only where
    // that name is still free when it is put in place, else under the first free "(2)", "(3)" …
    // (a copy exporting a drawing of the same name at the same moment takes the other), and the
    // user is told which name it took.
    bool exportNew(const QString& wanted);
    void RzBB_closeClick();
    // Ctrl+Delete on the summary: removes the current row from CLHZ after a question.
    void deleteSummaryRow();

    QTabBar* RzTC_CL = nullptr;
    QTableWidget* Eh_CL = nullptr;
    QFrame* Sp_TXDE = nullptr;
    QToolButton* RzBB_RCJ = nullptr;
    QTableWidget* Eh_CLLY = nullptr;
    QPushButton* RzBB_Excel = nullptr;
    QPushButton* RzBB_close = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The toggle lies centred on the splitter.
    void Sp_TXDEPaint();
    // What a tab shows: its summary and the details of the summary's first row.
    struct TabRows {
        QueryResult summary, details;
    };
    TabRows tabRows(int index, bool stored) const;
    // Fills the grids with them, step(k) told once k rows are in; false when a step was.
    bool showTab(const TabRows& rows, const std::function<bool(int)>& step);
    bool fillGrid(QTableWidget* grid, const QueryResult& rows, bool summary, const std::function<bool(int)>& step = {});
    bool writeWorkbook(const QString& path, IfPresent ifPresent);

    CompanionContext ctx_;
    std::unique_ptr<DatabaseConnection> db_;
    bool shown_ = false;
    bool buildQueued_ = false;
    bool built_ = false;   // the tables hold this drawing's take-off
    TakeOffAhead ahead_;
    std::vector<QVariantList> summaryKeys_;   // ID, BM, ZT of each summary row
    QStringList written_;                     // the workbooks this run wrote
};

}  // namespace qivo

// The program: start-up, window, event loop. arguments are the command line after the
// program name; ahead what main began before Qt started (its drawing read is taken when it is
// of the drawing arguments name). Returns the exit code.
int runQivo(const QStringList& arguments, CompanionAhead ahead);
