// What the two template forms need of the rest of the program. The forms are windows of
// their own beside the main window. What they look up in the program folder they ask the
// folder's libraries themselves (TemplateFormProgram, values a test points at a folder of
// its own); the page they read and change and the main window's calls are two small
// interfaces the program implements once and tests with stand-ins. Every function is pure
// virtual, so a service nobody provides does not compile.
#pragma once

#include "common/element_record.h"
#include "templates/page_text_change.h"

#include <QString>


class LibraryLookupsOnDemand;
class ProgramLibrary;
class Prompts;

// The installation drawing a form asks the viewer to show: the drawing file, the name it
// shows, the photo folder of the template, and which form the viewer gives the focus back to.
struct InstallationDrawingRequest {
    QString drawingPath;   // "<AppDir>/元素/Z.安装图/<name>.mx"
    QString name;          // shown with "/"
    QString photoFolder;   // "<AppDir>/元素/T.照片/<PhotoFolderName>"
    bool fromAdjustForm = true;
};


// Height, top and left of a form window, in twips.
struct FormPlace {
    double height = 0, top = 0, left = 0;
};

// What the forms read of the program: the libraries of the program folder (looked up afresh
// at each use), the look-ups of the material library found at start (its foundation parts,
// read once for the session) and the message boxes. The context holds all three for the
// forms' whole life.
struct TemplateFormProgram {
    const ProgramLibrary& library;
    const LibraryLookupsOnDemand& lookups;
    Prompts& prompts;
};

// The current page as the adjust form reads and changes it.
class TemplateFormPage {
public:
    virtual ~TemplateFormPage() = default;

    // Its records 1..count and its index.
    virtual const ElementList& pageElements() const = 0;
    virtual int pageCount() const = 0;
    virtual int currentPage() const = 0;
    // New texts for elements of the current page, as one step the user can undo; the page is
    // repainted. False when nothing was changed.
    virtual bool changePageTexts(const PageTextChanges& changes) = 0;
    // The placed template at headIndex becomes the library template newName, keeping its
    // place, size, turn and the user's data. False when it was refused or failed.
    virtual bool replaceTemplate(int headIndex, const QString& oldName, const QString& newName) = 0;
};

// The main window's calls the forms make.
class TemplateFormHost {
public:
    virtual ~TemplateFormHost() = default;

    // The main window's message line Label22.
    virtual void showStatus(const QString& text) = 0;
    // The template heads of the page marked, the adjusted one apart.
    virtual void highlightTemplates(int adjustedIndex) = 0;
    // Esc closed a form: the main window chooses its selection tool.
    virtual void formClosedByEscape() = 0;
    // The adjust form's remembered place ("xgmb.txt").
    virtual FormPlace adjustFormPlace() const = 0;
    virtual void setAdjustFormPlace(const FormPlace& place) = 0;
    virtual int mainWindowWidth() const = 0;

    // "一杆多用": the library panel on the pole templates; its confirm hands the chosen pole's
    // list back to the adjust form.
    virtual void openPoleLibrary() = 0;
    // "借用其它工程自维附材": the borrow form.
    virtual void openBorrowForm() = 0;
    // The installation-drawing viewer.
    virtual void showInstallationDrawing(const InstallationDrawingRequest& request) = 0;

    // The template-making form wrote a library template file: whatever holds that file's
    // records (the template being placed) takes them.
    virtual void templateFileSaved(const QString& path, const ElementList& records) = 0;
};
