// What the editor asks of the main window and of the subsystems above editing (the text
// measure of the text tools, the template library, the main-material tests). The program's
// binding implements all of it; tests implement it with their own stand-ins. Every
// function is pure virtual, so a service nobody provides does not compile.
#pragma once

#include "common/element_record.h"
#include "shell/surface.h"

#include <QPoint>
#include <QString>

#include <optional>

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

    // The template library: a template by name into TemplateBuffer (its extent into
    // Boxes[2]); returns the head's material list, empty when there is no such template.
    virtual QString loadTemplateByName(QString& name, int libraryFlag) = 0;
    virtual void listLibraryFolder(const QString& folder, int combo) = 0;
    virtual void showLibraryFiles(const QString& folder) = 0;
    virtual void enterQuickTemplateMode() = 0;
    // The template named `name` (shown form, "/" kept) from the sub-folders of 元素
    // (libraryFlag 0) or 符号 into `buffer`: the material list of its first template head,
    // "" when it has none; nullopt, with the buffer untouched, when there is no such template.
    virtual std::optional<QString> DymxF1(const QString& name, int libraryFlag, ElementList& buffer) = 0;
    // Reads the template file at `path` (inside the element or symbol library) into `list`
    // (records 1..n, Count n) and its frame; n, or -1 when it cannot be read.
    virtual int LoadTemplateFile(const QString& path, ElementList& list, BoxRect& frame) = 0;
    // The label preview picture box Pic2 of the multi-line panel.
    virtual Surface& Pic2() = 0;
    // The annotation library: the template fileName ("尺寸标注c.mx") of folder, a sub-folder
    // of "标注" given from the program folder ("标注/平直标注/"), head first; with fileName
    // empty the folder's first template by name, the one its file list opens on. An empty
    // list when there is no such file or it cannot be read whole.
    virtual ElementList loadAnnotationTemplate(const QString& folder, const QString& fileName) = 0;

    // The main-material tests.
    virtual bool is400VMaterial(const QString& text) = 0;
    virtual bool is10kVMaterial(const QString& text) = 0;
};
