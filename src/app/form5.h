// The installation-drawing viewer Form5 ("安装图"): a window of its own that shows the
// installation or part drawing of a template with its bill of materials and its photos. It
// keeps its own view of the drawing (InstallView); the main window is told only through the
// hooks below, so nothing here can move the main canvas's view.
//
// Controls keep the names the program gives them: Frame1 (the tool bar), Command5 (reload),
// Combo1(0) (drawing name), Command3 "+", Command1 "A", Command2 "B", Label1 "比例" and
// Combo1(1) (zoom), File1 (photos), Command4 (photo folder), Image1 (bill), MSHFlexGrid1
// (the bill grid), Pic0 and Pic2 (drawing area and box), Image2 (photo), HScroll1, VScroll1.
#pragma once

#include "templates/install_view.h"

#include <QWidget>

#include <array>

#include <functional>

class Prompts;
class QComboBox;
class QFrame;
class QLabel;
class QListWidget;
class QPushButton;
class QScrollBar;
class QTableWidget;
class QToolButton;

// What an opener asks the viewer to show: the drawing by name (the installation drawings
// first, then the part drawings), the template's photo folder name, and which form gets the
// focus back when the viewer closes.
struct InstallViewRequest {
    QString name;              // shown with "/"
    QString photoFolderName;   // the template's name in file form; empty: no photos
    enum class ReturnTo { Nothing, AdjustForm, MakingForm } returnTo = ReturnTo::Nothing;
    bool maximised = false;
};

struct Form5Hooks {
    Prompts* prompts = nullptr;
    QString appDir;
    QString companionDatabase;   // Tolm.mdb: the bills (table CLB)
    SheetMeasure sheet;
    std::function<void(const QString&)> showStatus;          // the main window's message line Label22
    std::function<void(InstallViewRequest::ReturnTo)> closed;   // focus back to the form that opened it
    std::function<void()> escape;                            // Esc: the template forms close, srb1(0) chosen
    std::function<void(const QString& folder)> openFolder;   // "照片管理"
};

class Form5Box;

class Form5 final : public QWidget {
    Q_OBJECT
public:
    Form5(Form5Hooks hooks, QWidget* parent = nullptr);
    ~Form5() override;

    // An opener's request: Combo1(0) lists the name alone, the bill and photos of the name
    // are filled, the drawing read and the window shown (restored when minimised), the focus
    // on Combo1(1). A name without a drawing puts "数据源不存在！" on the message line.
    void open(const InstallViewRequest& request);
    bool isOpen() const { return isVisible(); }

    // Click of Command5 (and of Combo1(0)): the drawing named in Combo1(0) again.
    void Command5_Click();
    void Command1_Click();   // "A": every installation drawing
    void Command2_Click();   // "B": every part drawing
    void Command3_Click();   // "+": the part drawings the number table names
    void Combo1_1_Click();   // the zoom
    void File1_Click();      // a photo
    void Command4_Click();
    void Image1_Click();

    const InstallView& view() const { return view_; }

    QFrame* Frame1 = nullptr;
    QToolButton* Command5 = nullptr;
    std::array<QComboBox*, 2> Combo1{};
    QPushButton *Command1 = nullptr, *Command2 = nullptr, *Command3 = nullptr;
    QLabel* Label1 = nullptr;
    QListWidget* File1 = nullptr;
    QToolButton *Command4 = nullptr, *Image1 = nullptr;
    QToolButton* CloseButton = nullptr;   // "关闭", as Esc
    QTableWidget* MSHFlexGrid1 = nullptr;
    QWidget* Pic0 = nullptr;
    QWidget* Pic2 = nullptr;      // the drawing box
    QLabel* Image2 = nullptr;
    QScrollBar *HScroll1 = nullptr, *VScroll1 = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class Form5Box;
    void build();
    void layoutArea();
    // ReadFile: the current drawing again, fitted; false when it is missing.
    bool readFile();
    void fillBill(const QString& name);
    void fillPhotos(const QString& photoFolderName);
    void hidePhoto();
    void showView();

    Form5Hooks hooks_;
    InstallView view_;
    QString drawingPath_;
    QString photoFolder_;
    bool partDrawing_ = false;
    bool showing_ = false;       // widgets being set from code: their signals are not the user's
    InstallViewRequest::ReturnTo returnTo_ = InstallViewRequest::ReturnTo::Nothing;
};
