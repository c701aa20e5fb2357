// The pole table program's window "生成杆塔明细": it proposes the workbook's path, and on
// "确定" builds the tables, writes the sheet, opens it and ends the program.
#pragma once

#include "common/whole_file.h"
#include "companions/companion_base.h"

#include <QDialog>
#include <QFont>
#include <functional>
#include <memory>

struct CompanionAhead;

class QLabel;
class QLineEdit;
class QPushButton;

namespace tolm {

class Tfrm_main : public QDialog {
    Q_OBJECT
public:
    Tfrm_main(CompanionContext ctx, std::unique_ptr<DatabaseConnection> db, QWidget* parent = nullptr);
    ~Tfrm_main() override;

    // 宋体 9, which every text of the window is drawn in.
    static QFont windowFont();

    std::function<bool(const QString&)> OpenDocument;   // false: nothing could open it

    // Reloads ZC and proposes "<reports>/<drawing>_杆塔明细.xlsx".
    void FormShow();
    void dxButtonEdit1ButtonClick();
    // Builds and writes; true when the workbook was written (the window then closes).
    bool Button1Click();
    // The unattended run, which cannot ask: builds and creates the workbook under the proposed
    // name only where it is still free when the workbook is put in place, else under the first
    // free "(2)", "(3)" … (a copy writing a drawing of the same name at the same moment takes
    // the other), and says which name it took.
    bool writeNewReport();
    void Button2Click();

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* dxButtonEdit1 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void setBusy(bool busy);
    bool writeReport(const QString& path, IfPresent ifPresent);

    CompanionContext ctx_;
    std::unique_ptr<DatabaseConnection> db_;
    bool shown_ = false;
};

}  // namespace tolm

// ahead is what main began before Qt started; fontconfig's load is waited for before the
// window measures its first text.
int runTolm(const QStringList& arguments, CompanionAhead ahead);
