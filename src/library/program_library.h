// The libraries of one program folder as the editor's groups and the template forms look
// things up in them: a template by name (DymxF1), a template file a tool names itself, the
// annotation templates of "标注", the main-material tests of "图标\主材.txt" and where the
// material library and the quota database are. These are look-ups in files, not window
// calls, so the groups and forms ask this value directly. It holds nothing but the folder:
// every look-up reads the files afresh (the library panel and the main-material editor may
// have changed them since the last one). A library made on no folder finds nothing.
#pragma once

#include "common/element_record.h"

#include <QString>

#include <optional>

class Prompts;

// A template looked up by name. found: a file of that name exists; problem: why it could
// not be read whole, naming the file (the caller shows it); empty when the template was read.
struct NamedLookup {
    bool found = false;
    QString problem;
    ElementList records;    // records 1..Count, the file head first
    BoxRect frame;
    QString materialList;   // the Text of its first template head (kind 10), "" without one

    bool read() const { return found && problem.isEmpty(); }
};

class ProgramLibrary {
public:
    ProgramLibrary() = default;
    explicit ProgramLibrary(QString appDir) : appDir_(std::move(appDir)) {}

    const QString& folder() const { return appDir_; }

    // DymxF1: the template called name (shown form, "/" kept) from the sub-folders of "元素"
    // (libraryFlag 0) or "符号" (otherwise): the first sub-folder in name order that holds a
    // file spelt exactly "<name>.mx" ("／" for "/"). Files lying directly in the root are
    // never found.
    NamedLookup templateByName(const QString& name, int libraryFlag) const;

    // The template file at path read for a tool that names the file itself: only a file
    // inside the element or symbol library (links resolved) is read, and only whole. Returns
    // its record count with list (records 1..n, Count n) and frame filled, or -1 with both
    // untouched.
    int readTemplateFile(const QString& path, ElementList& list, BoxRect& frame) const;

    // The annotation library: the template fileName ("尺寸标注c.mx") of folder, a sub-folder
    // of "标注" given from the program folder ("标注/平直标注/"), head first, Count = the
    // head's record count; with fileName empty the folder's first ".mx" file by name, the one
    // its file list opens on. A folder outside "标注", a name with a path in it, a missing or
    // damaged file give an empty list.
    ElementList annotationTemplate(const QString& folder, const QString& fileName) const;

    // The main-material tests (IsPoleMaterial, Is400VMaterial, Is10kVMaterial) on the list
    // of this folder, read for each call; false without a list.
    bool isPoleMaterial(const QString& text) const;
    bool is400VMaterial(const QString& text) const;
    bool is10kVMaterial(const QString& text) const;

    // The material library and the quota database of this folder, located at each call: the
    // library may be installed while the program runs. The library path may name no file.
    QString materialLibraryPath() const;
    QString quotaDatabasePath() const;

private:
    QString appDir_;
};

// DymxF1 as the tools use it: the template called name into buffer, returning its material
// list ("" without a template head); nullopt, with the buffer untouched, when there is no
// such template or its file is damaged, in which case the problem is shown through prompts.
std::optional<QString> LoadNamedTemplate(const ProgramLibrary& library, Prompts& prompts, const QString& name,
                                         int libraryFlag, ElementList& buffer);

// The material list of the library template called name (DymxF1 from "元素"), without
// keeping its records; "" when there is none, a damaged file's problem shown through prompts.
QString LibraryTemplateList(const ProgramLibrary& library, Prompts& prompts, const QString& name);
