// What the window shows beside the canvas, as the editor sets it: which floating panels
// shzp(i) are up, and the panel units the tools dress (each a struct listing its controls
// once, with the window's names). A control array that spans several panels (Text3, Label3)
// is one unit. Headless, so that set-ups can be tested; the main window's binding shows
// every unit through its descriptor.
#pragma once

#include "common/element_record.h"
#include "editing/panel_fields.h"
#include "editing/coordinate_boxes.h"
#include "editing/copy_line_boxes.h"
#include "editing/drawing_setup_panels.h"
#include "editing/library_panels.h"
#include "editing/parameter_panel.h"
#include "editing/quick_draw_options.h"
#include "editing/status_line.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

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
// Room for the panels groups bring: their ids are handed out from PanelId::Count on when
// they register (editing/group_descriptor.h).
constexpr int kPanelSlots = 48;

struct EditorPanels {
    std::array<bool, kPanelSlots> shzp{};

    // The panel units every group dresses, each with its descriptor (editing/panel_fields.h).
    CoordinateBoxes Coordinates;   // "输入参数" (editing/coordinate_boxes.h)
    ParameterPanel Parameters;     // "绘图参数" and its picker (editing/parameter_panel.h)
    CopyLineBoxes CopyLine;        // the copy and line panels' Text3/Label3 (editing/copy_line_boxes.h)
    LibraryPanels Library;         // the library and template panels (editing/library_panels.h)
    StatusLine Status;             // the status line's read-outs (editing/status_line.h)
    QuickDrawOptions QuickDraw;    // "快速绘制"'s Check4(0..3) (editing/quick_draw_options.h)
    // The drawing's title block and its paper, scale and page lines (editing/drawing_setup_panels.h).
    TitleBlockPanel TitleBlock;               // "初始化图框数据"
    InitialSettingsPanel InitialSettings;     // "初始化设置"

    // The pick lists Picture3, the kind of the last pick (Label1_4) and where the ruler
    // cross-hair lines meet.
    Control Picture3;
    QString KindName;
    WorldPoint CrossHair;

    // The sub-tool buttons SRB3: how many are shown (8, 10 or 12) and which shows as chosen.
    int SubToolButtonsShown = 8;
    int SelectedSubToolButton = 0;

    // The box that takes the keyboard focus when the window next shows the panels (a control
    // of one of the units above, or of a group's unit), or nullptr.
    Control* Focus = nullptr;
};
