// What the editor asks of the main window and of the subsystems above editing (the text
// measure of the text tools, the library panels). The look-ups in the program folder's
// libraries are no service: the groups ask the context's ProgramLibrary. The program's
// binding implements all of it; tests implement it with their own stand-ins. Every
// function is pure virtual, so a service nobody provides does not compile.
#pragma once

#include "common/element_record.h"
#include "paint/surface.h"

#include <QPoint>
#include <QString>


class EditorServices {
public:
    virtual ~EditorServices() = default;

    // The window around the canvas.
    virtual void canvasChanged() = 0;                   // the back buffer was painted
    // The mouse pointer onto a canvas pixel; reportMove posts the move the double-click
    // finish relies on after a click.
    virtual void putPointer(QPoint pixel, bool reportMove) = 0;
    virtual void viewScrolled() = 0;                    // scroll bars and rulers follow the view
    virtual void scrollToPoint() = 0;                   // centre on ViewCentrePoint, repaint, pointer
    virtual void setScrollValues(int hValue, int vValue) = 0;   // as a user sets the scroll bars
    virtual void setZoom(int zoom) = 0;                 // Combo1(0); 0 = an empty text
    virtual bool textEditorShown() = 0;                 // the in-canvas text editor Text2
    virtual void hideTextEditor() = 0;                  // Text2 put away, its text dropped
    virtual bool drawingOpen() = 0;                     // a drawing was created or opened

    // The pointer: where it is over the canvas, in canvas pixels.
    virtual QPoint pointerPixel() = 0;
    // The window's commands that keys give: the page buttons (1 next, 0 previous) and the
    // print button.
    virtual void turnPage(int direction) = 0;
    virtual void printPage() = 0;
    // Quick-draw sub-tool 7: save, then start the pole table program.
    virtual void startPoleTable() = 0;

    // The text tools: the box of a text element from its face, size and angle.
    virtual void measureText(ElementRecord& text) = 0;

    // ---- The library panels ----
    // The library panel shzp(PanelId::Library) on the point symbols "点/": points sub-tool 0 with
    // replace false ("添加点", "确定"/"删除"), edit sub-tool 0 with replace true ("替换点",
    // "单替"/"全替"). No file is picked until the user picks one.
    virtual void openPointLibrary(bool replace) = 0;
    // The library panel on the annotation templates for dimensions sub-tools 0..2
    // ("标注/其他标注/" for 0, "标注/平直标注/" for 1 and 2; "选择标注类型",
    // "确定"/"关闭"); PlaceBuffer is emptied and then holds the first file of the folder.
    virtual void openAnnotationLibrary(int subTool) = 0;
    // tianjiayuansu: the library panel in add-element mode on "元素", "符号" or "定额" by
    // the chosen root button, with the turn-and-scale panel shzp(PanelId::TurnAndScale) beside it (quick-draw
    // sub-tool 5, the quick panel's "F)添加元素").
    virtual void openElementLibrary() = 0;
    // The template panel shzp(PanelId::TemplateParameters): its sub-folder list Com1(0) from a root relative to the
    // program folder ("点/" for edit sub-tool 7, "标注/" for dimensions sub-tool 6, "自动/"
    // for quick-draw sub-tool 0), the name list emptied. The set-up shows the panel.
    virtual void listTemplateFolders(const QString& root) = 0;
    // Quick-draw sub-tool 4: the template panel for a new library element on the root of the
    // chosen root button, shown.
    virtual void setUpElementTemplatePanel() = 0;
    // Quick-draw sub-tools 1 and 6: the library panel on the quick templates of "自动/".
    virtual void enterQuickTemplateMode() = 0;
    // The label preview picture box Pic2 of the multi-line panel.
    virtual Surface& Pic2() = 0;
};
