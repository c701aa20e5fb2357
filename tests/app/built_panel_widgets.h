// The widgets of panels the window builds from their groups' descriptors, found by their names
// on the real main window's built panel: the quantities tool's "查替" panel
// shzp(PanelId::TemplateFind), the curves tools' resize panel shzp(PanelId::Resize) and quick
// drawing's duct panel shzp(PanelId::Duct).
#pragma once

#include "editing/editor_panels.h"
#include "editing/panel_fields.h"
#include "window/floating_panel.h"
#include "window/form1.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <array>

struct TemplateFindWidgets {
    QLineEdit* Text4_3 = nullptr;
    QComboBox* Combo16 = nullptr;
    QLineEdit *Text4_2 = nullptr, *Text4_4 = nullptr;
    std::array<QRadioButton*, 3> Option5{};
    std::array<QPushButton*, 4> Command1{};   // Command1(6..9)
    QToolButton* Image3 = nullptr;
};

// All null while the window has not built the panel.
inline TemplateFindWidgets TemplateFindPanelOf(const Form1& window) {
    TemplateFindWidgets t;
    const FloatingPanel* p = window.builtPanel(PanelId::TemplateFind);
    if (!p) return t;
    t.Text4_3 = p->findChild<QLineEdit*>(QStringLiteral("Text4_3"));
    t.Combo16 = p->findChild<QComboBox*>(QStringLiteral("Combo16"));
    t.Text4_2 = p->findChild<QLineEdit*>(QStringLiteral("Text4_2"));
    t.Text4_4 = p->findChild<QLineEdit*>(QStringLiteral("Text4_4"));
    for (int i = 0; i < 3; ++i) t.Option5[std::size_t(i)] = p->findChild<QRadioButton*>(ControlName("Option5", i));
    for (int i = 0; i < 4; ++i) t.Command1[std::size_t(i)] = p->findChild<QPushButton*>(ControlName("Command1", i + 6));
    t.Image3 = p->findChild<QToolButton*>(QStringLiteral("Image3"));
    return t;
}

struct ResizeWidgets {
    QLabel *Label6_5 = nullptr, *Label6_6 = nullptr;
    std::array<QLineEdit*, 2> Text7{};
    QPushButton* Command7_0 = nullptr;   // 全部修改
};

// All null while the window has not built the panel.
inline ResizeWidgets ResizePanelOf(const Form1& window) {
    ResizeWidgets r;
    const FloatingPanel* p = window.builtPanel(PanelId::Resize);
    if (!p) return r;
    r.Label6_5 = p->findChild<QLabel*>(QStringLiteral("Label6_5"));
    r.Label6_6 = p->findChild<QLabel*>(QStringLiteral("Label6_6"));
    for (int i = 0; i < 2; ++i) r.Text7[std::size_t(i)] = p->findChild<QLineEdit*>(ControlName("Text7", i));
    r.Command7_0 = p->findChild<QPushButton*>(QStringLiteral("Command7_0"));
    return r;
}

struct DuctWidgets {
    QComboBox* wkgs = nullptr;           // "外围孔的个数": 5 or 6
    QLineEdit* Text19_0 = nullptr;       // "中心圆直径(3-500)"
    std::array<QCheckBox*, 2> kzt{};     // "含中间小孔", "含外围保护管道"
    std::array<QPushButton*, 2> mhok{};  // "确定", "关闭"
};

// All null while the window has not built the panel.
inline DuctWidgets DuctPanelOf(const Form1& window) {
    DuctWidgets d;
    const FloatingPanel* p = window.builtPanel(PanelId::Duct);
    if (!p) return d;
    d.wkgs = p->findChild<QComboBox*>(QStringLiteral("wkgs"));
    d.Text19_0 = p->findChild<QLineEdit*>(QStringLiteral("Text19_0"));
    for (int i = 0; i < 2; ++i) {
        d.kzt[std::size_t(i)] = p->findChild<QCheckBox*>(ControlName("kzt", i));
        d.mhok[std::size_t(i)] = p->findChild<QPushButton*>(ControlName("mhok", i));
    }
    return d;
}
