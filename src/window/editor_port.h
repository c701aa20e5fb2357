// What the main window asks of the editor and of the subsystems above the shell. The
// program's binding implements it and attaches itself to the window before the load; the
// window's commands that belong to the editor (the palette, the menus that choose a tool,
// the bottom buttons of the coordinate panel and the snap mode, a page turn, the pick
// lists' reveal, the main-material editor) go through it, so there is one path for each.
#pragma once

#include "common/element_record.h"

#include <QString>

#include <array>

class EditorPort {
public:
    virtual ~EditorPort() = default;

    // The one palette path: the palette buttons, the 绘图 menu, the print preview, the
    // main-material editor's Esc and the start-up all choose a tool group here.
    virtual void chooseToolGroup(int group) = 0;
    virtual void chooseSubTool(int subTool) = 0;
    // Esc where the canvas does not have the keys (a box of a panel, the window): the model
    // list Combo2 is put away, the running command ends and the select tool is chosen, as
    // Esc on the canvas does.
    virtual void escapePressed() = 0;
    virtual int toolGroup() const = 0;
    virtual int subTool() const = 0;

    // Command3(0): the coordinate panel kept up or put away.
    virtual void coordinatePanelPressed(bool on) = 0;
    // SCM3(2): the drawing-parameter panel up or away.
    virtual void parameterPanelPressed() = 0;
    // Command3(1): snapping to key points on or off.
    virtual void snapModePressed(bool on) = 0;
    // Another page, a new or an opened drawing is now on the canvas.
    virtual void pageReplaced() = 0;
    // The pick lists Picture3: shown or closed from the window, or revealed by the pointer
    // leaving the canvas over the vertical ruler (the next canvas move puts them away).
    virtual void showPickLists(bool on) = 0;
    virtual void pickListsRevealed() = 0;
    // 圆的处理: the submenu is enabled only with the select tool and a circle selected; its
    // fill items only when the first selected record is unfilled. circleCommand(i) runs
    // item i (填充, 撤消圆填充, 圆内添加同心圆, 圆内添加圆环并填充, 圆内添加内接矩形).
    virtual bool circleSelected() const = 0;
    virtual bool firstSelectedUnfilled() const = 0;
    virtual void circleCommand(int index) = 0;
    // 维护主材: the main-material editor, whose edits reload the pick lists when it closes.
    virtual void openMainMaterialEditor() = 0;
    // SCM3(1) "恢复删除元素" with backups made: the library panel lists the delete backups
    // ("dell/*.del") to put one back on the page.
    virtual void restorePressed() = 0;
    // Command5 "确定" of the title-block panel: the frames of "符号/1.常用" are made from the
    // masters in "图框" with the fields Text8(0..7) and the stage, then "cs.txt" keeps them
    // and the frames on the page take them, with the drawing's scale in their 比例 cell.
    // False when the user chose to keep the old frames: the panel stays open.
    virtual bool titleBlockConfirmed(const std::array<QString, 8>& fields, const QString& stage,
                                     const QString& scale) = 0;
    // The print preview's frame: shown around `frame` in the given style (0 puts it away),
    // with nothing selected.
    virtual void showFrameAround(const BoxRect& frame, int style) = 0;
    // 初始化设置 confirmed: the 比例 cell of the frames on the page reads 1:scale.
    virtual void drawingScaleConfirmed(const QString& scale) = 0;
    // 转换文字为可自动排序: the selected numeric text (or the first numeric member after a
    // template's first text) is marked renumberable.
    virtual void makeTextsAutoSortable() = 0;
    // The project buttons: the numbering field Text11(7) back to number 1, quick drawing's
    // pole counter to 0.
    virtual void resetNumbering() = 0;
    // The editor's state is shown again on the window (after a command changed it).
    virtual void refresh() = 0;
};
