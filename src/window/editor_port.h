// What the main window needs of the program's binding of the editor. The window sits above
// the editor and runs the editor's commands on it itself; the binding owns the editor and
// the tool groups' state, and attaches itself to the window before the load. Through it go
// the editor the window works on, showing the editor's state again after a command, and the
// commands that need state only the binding holds (the palette, the library panel's search
// and restore list, the text group's model list, the title-block frames), so there is one
// path for each.
#pragma once

#include "common/element_record.h"

#include <QString>


struct EditorContext;

class EditorPort {
public:
    virtual ~EditorPort() = default;

    // The editor the window's commands run on.
    virtual EditorContext& context() = 0;
    // The editor's state is shown again on the window (after a command changed it).
    virtual void refresh() = 0;

    // The one palette path: the palette buttons, the 绘图 menu, the print preview, the
    // main-material editor's Esc and the start-up all choose a tool group here.
    virtual void chooseToolGroup(int group) = 0;
    // Esc where the canvas does not have the keys (a box of a panel, the window): the model
    // list Combo2 is put away, the running command ends and the select tool is chosen, as
    // Esc on the canvas does.
    virtual void escapePressed() = 0;
    // SCM3(1) "恢复删除元素" with backups made: the library panel lists the delete backups
    // ("dell/*.del") to put one back on the page.
    virtual void restorePressed() = 0;
    // Command5 "确定" of the title-block panel: the frames of "符号/1.常用" are made from the
    // masters in "图框" with the fields Text8(0..7) and the stage Combo17(0) the panel shows,
    // then "cs.txt" keeps them and the frames on the page take them, with the drawing's scale
    // in their 比例 cell; the settings panel's stage follows. False when the user chose to
    // keep the old frames: the panel stays open.
    virtual bool titleBlockConfirmed() = 0;
    // The print preview's frame: shown around `frame` in the given style (0 puts it away),
    // with nothing selected.
    virtual void showFrameAround(const BoxRect& frame, int style) = 0;
    // 初始化设置 confirmed: the 比例 cell of the frames on the page reads 1:scale.
    virtual void drawingScaleConfirmed(const QString& scale) = 0;
    // The drawing's scale set on the window (初始化设置 confirmed, a drawing opened): the
    // quick-drawing panel's "A)比例" Text6(0) holds it.
    virtual void routeScaleSet(const QString& scale) = 0;
    // The scale "A)比例" shows, which a saved drawing keeps (the panel may not be built).
    virtual QString routeScale() = 0;
    // A project button pressed: the numbering box "设定编号" starts again at number 1 and
    // quick drawing's step counter at 0.
    virtual void restartNumbering() = 0;
    // A project button pressed (but 打印输出): the route lines quick drawing logged since the
    // last press go into the route log "ZARN.TXT" with the date and time, and are forgotten
    // once written (a log that cannot be written keeps them for the next press).
    virtual void logPendingRoutes() = 0;
};
