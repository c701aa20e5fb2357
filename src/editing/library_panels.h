// The library panel "元素及符号库" shzp(PanelId::Library) and the template panel "模板参数"
// shzp(PanelId::TemplateParameters), which the select, edit, templates, dimensions and quick
// drawing groups all dress: the template panel's captions Label6(0..4) (title, name, 连接路径,
// 定位坐标 and its step or point) and the library panel's mode caption Label6(9); the buttons
// Command2 (0 save and 3 next step of the template panel, 1 confirm and 2 the second button
// of the library panel); whether the root buttons sele(0..2) are shown (which one is chosen
// is the library's own state); the "块" box Check9; the library root LibraryFolder, relative
// to the program folder and ending in "/" ("元素/", "点/", "标注/其他标注/", "自动/",
// "dell/"); the template panel at half height (without the material frames); how many
// locating points its 定位坐标 stands for.
#pragma once

#include "editing/panel_fields.h"

#include <array>

struct LibraryPanels {
    // The template panel's captions Label6(0..4); the library panel's mode Label6(9) shows
    // only while a mode needs it.
    std::array<Control, 5> Label6{Control{QStringLiteral("添加元素")}, Control{QStringLiteral("添加名称")},
                                  Control{QStringLiteral("连接路径:")}, Control{QStringLiteral("定位坐标")},
                                  Control{QStringLiteral(" x:   y:")}};
    Control Label6_9{{}, false};
    // "确      定" and "下 一  步" of the template panel (the second shown in its steps), "确定"
    // and "删除" of the library panel.
    std::array<Control, 4> Command2{Control{QStringLiteral("确      定")}, Control{QStringLiteral("确定")},
                                    Control{QStringLiteral("删除")}, Control{QStringLiteral("下 一  步"), false}};
    Control sele, LibraryFolder;
    Toggle Check9;
    bool TemplatePanelHalfHeight = false;
    // How many locating points, from TrackSlot::SnapStart on, the point beside 定位坐标
    // stands for: the template writer writes them into a new template's head. The clicks that
    // set the point set 1 with its caption; the quick template mode and quick drawing's
    // route set-up 0.
    int LocatingPointCount = 0;

    template <class F, class... P>
    static void describe(F&& f, P&... p) {
        for (std::size_t i = 0; i < 5; ++i) f(ControlName("Label6", int(i)), ControlKind::Label, p.Label6[i]...);
        f(QStringLiteral("Label6_9"), ControlKind::Label, p.Label6_9...);
        for (std::size_t i = 0; i < 4; ++i) f(ControlName("Command2", int(i)), ControlKind::Button, p.Command2[i]...);
        f(QStringLiteral("Check9"), ControlKind::Check, p.Check9...);
    }
};
