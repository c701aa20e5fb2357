// The borrow form Form2 ("借用其它工程自维附材"): the first page of another drawing, its
// templates listed by name, one template's materials in the adjust form's columns, and the
// buttons that copy rows of it into the adjust form and save there. The other drawing is
// only ever read; the form keeps its own copy of what it read.
//
// Controls keep the program's names: Command1 (read a drawing), Text1 (its path; a double
// click reloads the sample drawing), Combo2 "模板", Combo1 "其它", Text3 "编号", Command2
// "累加", Command4 "替换", Command5 "全替", Command3 "取消", the grid axGrid1 under Frame1.
#pragma once

#include "templates/borrow_materials.h"
#include "templates/template_form_host.h"

#include <QWidget>

class ProgramLibrary;
class Prompts;
class QComboBox;
class QFrame;
class QLineEdit;
class QPushButton;
class QTableWidget;

// What the form needs of the adjust form it serves; the program folder's libraries and the
// message boxes it takes as the adjust form does (TemplateFormProgram).
class BorrowHost {
public:
    virtual ~BorrowHost() = default;
    // The adjusted template: its name (the adjust grid's row 1, column 11), its own list, and
    // the text and role of the record it was opened on.
    virtual QString adjustedName() const = 0;
    virtual QString adjustedList() const = 0;
    virtual QString pickedText() const = 0;
    virtual int pickedRole() const = 0;
    // The adjust form's rows (captions and head first), and taking new rows: the adjust form
    // shows them and saves them into its head (SaveData). False when it could not save.
    virtual std::vector<BorrowRow> adjustRows() const = 0;
    virtual bool takeRows(const std::vector<BorrowRow>& rows) = 0;
    // Back to the adjust form; Esc closes it too and chooses the selection tool.
    virtual void backToAdjustForm() = 0;
    virtual void escape() = 0;
};

class Form2 final : public QWidget {
    Q_OBJECT
public:
    Form2(const TemplateFormProgram& program, BorrowHost& host, QWidget* parent = nullptr);

    // The adjust form's menu item: the sample drawing read at once when there is one, else
    // the file dialog; the form placed at the top right of the screen and shown.
    void open();

    void Command1_Click();
    void Text1_DblClick();
    void ChooseTemplate(const QString& item, bool sameName);
    void ShowBorrowedTemplate(int index);
    void CopyButton_Click(BorrowCopy copy);
    void Command3_Click();

    const std::vector<BorrowRow>& rows() const { return rows_; }

    QFrame* Frame1 = nullptr;
    QPushButton* Command1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QComboBox *Combo2 = nullptr, *Combo1 = nullptr;
    QLineEdit* Text3 = nullptr;
    QPushButton *Command2 = nullptr, *Command4 = nullptr, *Command5 = nullptr, *Command3 = nullptr;
    QTableWidget* axGrid1 = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void showRows();
    QString samplePath() const;

    const ProgramLibrary& library_;
    Prompts& prompts_;
    BorrowHost& host_;
    ElementList records_;          // page 0 of the drawing read last
    std::vector<BorrowRow> rows_;  // the template shown
    bool useSample_ = false;       // UseSampleDrawing
    bool showing_ = false;
};
