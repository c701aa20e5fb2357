// The indexes of the window's button and menu arrays, named for what each control does. The
// arrays keep their control names (SCM1, SCM3, Command3, f1, B1); the editor never needs
// these, so they live with the window that builds the controls. The floating panels are
// named by PanelId beside the editor's panel state, which opens and closes them.
#pragma once

// SCM1(i): the project buttons.
namespace ProjectButton {
enum : int { NewOrOpen = 0, Open = 1, Save = 2, Print = 3, Count = 4 };
}

// SCM3(i): the side buttons.
namespace SideButton {
enum : int {
    PrintPreview = 0,        // 打印设置及预览
    RestoreDeleted = 1,      // 恢复删除元素
    Parameters = 2,          // 设置绘图参数: the parameter panel
    CheckPage = 3,           // 检查修改错误
    KeepTemplateShape = 4,   // 画和修改模板时图形是否改变
    Materials = 5,           // 统计主要材料: the material viewer
    Count = 6
};
}

// Command3(i): the bottom buttons.
namespace BottomButton {
enum : int {
    Coordinates = 0,   // 坐标: keeps the coordinate panel up
    Snap = 1,          // 捕捉
    PageForward = 2,   // 页+
    PageBack = 3,      // 页-
    CursorReadOut = 4, // 参数: the cursor read-out Label5(0)
    ToolHint = 5,      // 帮助: the tool hint Label5(2)
    Count = 6
};
}

// f1(i): the items of the 文件 menu (the others are separators).
namespace FileMenu {
enum : int { New = 0, Open = 1, Save = 3, SaveAs = 4, Print = 6, Exit = 8, FirstRecent = 10, Count = 14 };
}

// B1(i): the items of the 帮助 menu.
namespace HelpMenu {
enum : int { Help = 0, Demo = 1, About = 2, Count = 3 };
}
