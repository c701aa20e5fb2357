// The pole table program's window "生成杆塔明细": it proposes the workbook's path, and on
// "确定" builds the tables, writes the sheet, opens it and ends the program.
#pragma once

#include "companions/companion_base.h"

#include <QDialog>
#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tolm {

class Tfrm_main : public QDialog {
    Q_OBJECT
public:
    Tfrm_main(CompanionContext ctx, std::unique_ptr<DatabaseConnection> db, QWidget* parent = nullptr);
    ~Tfrm_main() override;

    std::function<bool(const QString&)> OpenDocument;   // false: nothing could open it

    // Reloads ZC and proposes "<reports>/<drawing>_杆塔明细.xlsx".
    void FormShow();
    void dxButtonEdit1ButtonClick();
    // Builds and writes; true when the workbook was written (the window then closes).
    bool Button1Click();
    // An unattended run cannot ask before replacing a report: it proposes the first free name.
    void writeBesideAnExistingReport();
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

    CompanionContext ctx_;
    std::unique_ptr<DatabaseConnection> db_;
    bool shown_ = false;
};

}  // namespace tolm

int runTolm(const QStringList& arguments, const QString& installedData);
