// The main window's template-library panels: the library panel shzp(PanelId::Library) "元素和符号库"
// where templates are found, previewed and handed to the tools, the template-parameter
// panel shzp(PanelId::TemplateParameters) where a selection is saved as a template, and the attribute panel
// shzp(PanelId::Attributes) "模板元素处理" of the previewed template. Controls keep their names; Label6 and
// Command2 are one control array each over both panels, as the tools address them. The
// program's binding connects the widgets to the template library and shows its state.
#pragma once

#include <QLabel>
#include <QListWidget>

#include <array>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

// A file list (File2, filelist) that reports presses and releases with their button and
// keys, Enter, and getting the focus.
class LibraryList final : public QListWidget {
    Q_OBJECT
public:
    using QListWidget::QListWidget;
signals:
    void mousePressed(Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void mouseReleased(Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void enterPressed();
    void focused();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
};

// The preview Pic2: shows the picture the library paints and reports the mouse on it.
class PreviewBox final : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
signals:
    void mouseReleased(Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void doubleClicked();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
};

struct LibraryPanelControls {
    // shzp(PanelId::Library): the roots, the sub-folders (typing words and Enter searches), the template
    // files or the search results, the preview, and the mode caption Label6(9).
    std::array<QRadioButton*, 3> sele{};
    QComboBox* Com1_1 = nullptr;            // Com1(1)
    LibraryList* File2 = nullptr;
    LibraryList* filelist = nullptr;
    PreviewBox* Pic2 = nullptr;
    QPushButton* civilCalculators = nullptr;   // "人孔管沟计算": as the right click on Pic2

    // shzp(PanelId::TemplateParameters): the target sub-folder Com1(0), the name ma1(0), the civil kinds Option4,
    // the material lists Text21 "已连主材" and Text22 "添加主材" (in materialFrames, hidden
    // while the panel stands at half height) and the "块" box Check9.
    QComboBox* Com1_0 = nullptr;            // Com1(0)
    QComboBox* ma1_0 = nullptr;             // ma1(0)
    std::array<QRadioButton*, 4> Option4{};
    QPlainTextEdit* Text21 = nullptr;
    QPlainTextEdit* Text22 = nullptr;
    QWidget* materialFrames = nullptr;
    QCheckBox* Check9 = nullptr;

    // Label6(0..4) are the template panel's captions and Label6(9) the library panel's mode;
    // 5 and 6 belong to the resize panel. Command2(0) "确      定" and (3) "下 一  步" are
    // the template panel's, (1) and (2) the library panel's confirm and second button.
    std::array<QLabel*, 10> Label6{};
    std::array<QPushButton*, 4> Command2{};

    // shzp(PanelId::Attributes): the element rows with their roles, the role combo sxxz laid over a role
    // cell, the name Text24, the title and message Label49, and the file commands.
    QTableWidget* Grid1 = nullptr;
    QComboBox* sxxz = nullptr;
    QLineEdit* Text24 = nullptr;
    std::array<QLabel*, 2> Label49{};
    QPushButton* Image6 = nullptr;           // "文件改名"
    QLabel* Picture2 = nullptr;              // a click shows the file chosen in File2 as text
    QPushButton* Command24 = nullptr;        // "复制-文件"
    QPushButton* Command25 = nullptr;        // "粘贴-文件"
    QPushButton* Command26 = nullptr;        // "保存属性"
    QPushButton* Command27 = nullptr;        // "关闭"
};
