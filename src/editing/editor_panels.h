// What the window shows beside the canvas, as the editor sets it: which floating panels
// shzp(i) are up, and the captions, visibility, enabled state and check marks of the
// controls the tools dress. Controls keep the window's names; a control array that spans
// several panels (Label6, Text3, Command2, ...) is one array here as it is on the window.
// Headless, so that set-ups can be tested; the main window's binding shows every field.
#pragma once

#include "common/element_record.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

// A label, text box or button: its text or caption, and whether it is shown and usable.
struct Control {
    QString Caption;
    bool Visible = true;
    bool Enabled = true;
    bool operator==(const Control&) const = default;
};

// A check box or option button.
struct Toggle {
    bool Value = false;
    bool Visible = true;
    bool Enabled = true;
    bool operator==(const Toggle&) const = default;
};

// The floating panels by index (shzp(i)), named for what each is. The editor opens and
// closes them; the window builds the panel of each index.
namespace PanelId {
enum : int {
    Parameters = 0,          // 绘图参数: the pen swatches and the mode buttons
    ParameterPicker = 1,     // 参数选择: the presets of the parameter a swatch opened
    ArrayCopy = 2,           // 阵列复制
    DoubleLine = 3,          // the double-line crossing state of 小正交模
    FindText = 4,            // 查找替换: text find and replace
    Print = 5,               // the print panel
    TemplateParameters = 6,  // 模板参数: the template panel
    Library = 7,             // 元素及符号库
    TextSettings = 8,        // 文字设置
    TextFile = 9,            // 文本文件: texts read from a file
    QuickDraw = 10,          // 快速绘制
    TurnAndScale = 11,       // 处理元素及符号: rotate and scale what was placed
    Resize = 12,             // 字、线放缩
    Coordinates = 13,        // 输入参数: typed coordinates
    SubTools = 14,           // the sub-tool buttons
    TemplateFind = 15,       // 查找替换当前页的模板
    TitleBlock = 16,         // 初始化图框数据
    MultiLine = 17,          // 多线
    GuyWire = 18,            // 拉线
    PoleTable = 19,          // the pole table of quick drawing
    ManholeParams = 20,      // 人孔参数: the manhole calculator
    TrenchParams = 21,       // 管沟参数: the trench calculator
    InitialSettings = 22,    // 初始化设置
    Roads = 23,              // 道路参数
    Duct = 24,               // 梅花管道参数设置
    CircleTreatment = 25,    // 圆处理
    NumberNext = 26,         // 设定编号
    Attributes = 27,         // 模板元素处理
    ModelTexts = 28,         // 查找替换模板中的型号
};
constexpr int Count = 29;
}  // namespace PanelId

struct EditorPanels {
    std::array<bool, PanelId::Count> shzp{};

    // The coordinate panel "输入参数": labels and boxes of the active sub-tool, its buttons,
    // and the bottom button Command3(0) that keeps it up. TEXTyped(i) is true while box i
    // holds what the user typed there (a focus never replaces that); TEXFocus is the box
    // that must take the focus now (a refused value, a hot key), -1 for none: the window
    // gives the focus and clears it.
    std::array<Control, 12> Lab, TEX;
    std::array<bool, 12> TEXTyped{};
    int TEXFocus = -1;
    std::array<Control, 2> SCM7;
    bool CoordinatePanelOn = false;

    // The drawing-parameter panel "绘图参数": the captions of the mode buttons SCM6 "小正交模",
    // "正交模式", "修改选择", "透明填充" (whether they are pressed, and what the swatches
    // shzp1(0..5) show, is the editor's state: ModeButtonColor, PenValue). The picker
    // shzp(PanelId::ParameterPicker): the parameter it sets, its title Labelsh(0), the swatches shzp2(k), the
    // caption Labelsh(1) "自定义" and the box Textsh(0).
    std::array<Control, 4> SCM6{Control{QStringLiteral("小正交模")}, Control{QStringLiteral("正交模式")},
                                Control{QStringLiteral("修改选择")}, Control{QStringLiteral("透明填充")}};
    int ParamPanelIndex = 0;
    std::array<Control, 2> Labelsh;
    std::array<Control, 8> shzp2;
    Control Textsh;

    // Number boxes shared by the copy panel (2..5) and the line panels (0, 1, 6, 7, 8).
    std::array<Control, 9> Text3;
    std::array<Control, 14> Label3;            // 12, 13: the copy panel's base point
    Toggle Check1;                             // the copy panel's "对象旋转："
    std::array<Toggle, 3> SRB6;                // the copy panel's modes
    std::array<Toggle, 4> Option1;             // double-line side (0, 1) and multi-line side (2, 3)
    std::array<Toggle, 2> Option3;             // road side
    std::array<Toggle, 4> Check4;              // 1: quick drawing adds elements, 3: its second mode

    // The multi-line panel shzp(PanelId::MultiLine) beside its Text3 boxes: the fixed length "按比例画线 1:"
    // (Check7) at the scale Text12, the line model Combo9 and the label style Combo7 with
    // their lists, the node marks "节点加" (Check6) of the kind Combo12, and the buttons
    // "标注" (Command9), "分叉" (Command12), "结束" (Command21), "注释" (Command23).
    Toggle Check7, Check6;
    Control Text12, Combo9, Combo7, Combo12;
    QStringList Combo9Items, Combo7Items;
    Control Command9, Command12, Command21, Command23;
    // The road panel shzp(PanelId::Roads): the width box "宽度".
    Control Text16;

    // The library panel shzp(PanelId::Library) and the template panel shzp(PanelId::TemplateParameters): the captions Label6(0..4) of
    // the template panel and Label6(9) of the library panel (5 and 6 are the resize panel's);
    // the buttons Command2 (0 save and 3 next step of the template panel, 1 confirm and 2 the
    // second button of the library panel); whether the root buttons sele(0..2) are shown
    // (which one is chosen is the library's own state); the "块" box Check9; the library
    // root LibraryFolder, relative to the program folder and ending in "/" ("元素/", "点/",
    // "标注/其他标注/", "自动/", "dell/"); the template panel at half height (without the
    // material frames).
    std::array<Control, 10> Label6;
    std::array<Control, 4> Command2;
    Control sele, LibraryFolder;
    Toggle Check9;
    bool TemplatePanelHalfHeight = false;

    // Text find (Label7(0), Text4(0), Text4(1)), the quantities sum box Text4(3), the resize
    // panel (Text7), the guy-wire kind Combo18.
    Control Label7;
    std::array<Control, 4> Text4;
    std::array<Control, 2> Text7;
    Control Combo18;
    // The numbering boxes: Text11(7) "设定编号" of shzp(PanelId::NumberNext), the next number a click gives a
    // number label.
    std::array<Control, 8> Text11;

    // Status line and read-outs: Label5(1) the running sum, Label5(2) the tool hint,
    // Label2(0/1) the cursor in drawing units, Label10, the pick lists Picture3, the kind of
    // the last pick and where the ruler cross-hair lines meet. The message line and the
    // floating cursor label live in EditingState (Label22, CursorLabel).
    std::array<Control, 3> Label5;
    std::array<Control, 2> Label2;
    Control Label10, Picture3;
    QString KindName;
    WorldPoint CrossHair;

    // The sub-tool buttons SRB3: how many are shown (8, 10 or 12) and which shows as chosen.
    int SubToolButtonsShown = 8;
    int SelectedSubToolButton = 0;

    // The box that takes the keyboard focus when the window next shows the panels (a field
    // of this struct), or nullptr.
    Control* Focus = nullptr;
};
