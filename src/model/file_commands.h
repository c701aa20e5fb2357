// The file commands of the File menu and the project buttons: save, open, new, save as and
// quit, built on the page store and the drawing file.
//
// The open drawing is never put at risk: a save writes a complete new file before the old one
// becomes the ".bak" copy, a failed save is reported as a failure, every way of opening another
// drawing asks the save question first, and an open that fails leaves the open drawing, its
// page files and the recent-file list as they were. Nor is another's work: a drawing another
// running copy has open is opened read-only, and a save never replaces without asking a file
// that changed on disk since this copy opened or last saved it.
#pragma once

#include "common/prompts.h"
#include "model/auto_save.h"
#include "model/document.h"
#include "model/drawing_claim.h"
#include "model/drawing_file.h"
#include "model/recent_files.h"

#include <QDate>
#include <QString>
#include <functional>
#include <optional>

// What the main window does around the file commands. Every call is optional: a headless
// caller keeps the defaults.
class FileCommandView {
public:
    virtual ~FileCommandView() = default;
    // The recent-file menu items f1(10..13) and the window caption.
    virtual void updateCaptions(const RecentCaptions&) {}
    // Before a save: take Text5, Com3, the paper option, Check8 and Text6(0) into settings.
    virtual void collectDrawingSettings(DrawingSettings&) {}
    // After an open: show the drawing's settings in those controls and set the page lines
    // from the paper (the 比例初始化 command without its panel).
    virtual void applyDrawingSettings(const DrawingSettings&) {}
    // A new drawing: the initial-settings panel shzp(PanelId::InitialSettings) at (2000, 8000), Check8 ticked.
    virtual void showInitialSettings() {}
    virtual void setBusy(bool) {}
    virtual void selectZoomEntry(int) {}
    virtual void redrawPage() {}
    // A drawing that would not open: the quick-drawing panel shzp(PanelId::QuickDraw) shows the diagnostic in Combo3.
    virtual void showOpenDiagnostic(const QString&) {}
};

// What saves do with the ".bak" copy. As a rule each save makes the file it replaces the
// ".bak". Once the page check has taken damaged records out of the drawing as it was read,
// the ".bak" the next save makes is the only copy that still holds them: later saves of the
// same drawing in this session leave it alone. Opening, starting or renaming a drawing ends
// the hold. The check may run while an opened drawing is first shown: the drawing is the open
// one by then, so the hold is its own.
enum class BackupHold { None, AtNextSave, Held };

struct FileState {
    QString AppDir;
    QString FileToOpen;          // the open drawing's path; empty = no drawing open
    RecentFileList Recent;       // Recent.CurrentFile is the file saves write to
    QString CaptionPrefix;
    DrawingSettings Settings;
    bool QuitCancelled = false;  // read by the window's close handler
    AutoSaveState AutoSave;
    BackupHold Backup = BackupHold::None;
    DrawingClaim Claim;          // this copy's claim on the open drawing
    bool ReadOnly = false;       // another copy held the drawing when it was opened: saves are refused
    std::optional<DiskStamp> OnDisk;   // the drawing file as opened or last saved; unknown: none
    bool SaveDeclined = false;   // the last save was not made because the user kept the file on disk
    std::function<QDate()> Today = [] { return QDate::currentDate(); };
};

struct FileSession {
    DocumentState& doc;
    FileState& files;
    Prompts& prompts;
    FileCommandView& view;
};

// SAVE_FILL's result when the save failed; other results leave it unchanged.
constexpr int kSaveFailed = 100;

// Writes "ht.ini", then (with a drawing open) the drawing file from the page files.
void SAVE_FILL(FileSession& s, int& result);
// The save button SCM1(2): saves and returns the text for the message line Label22.
QString SaveProjectCommand(FileSession& s);

// Opens the drawing at path (the caller has asked the save question). True when it is open.
bool openfile_A(FileSession& s, const QString& path);
// The Open command: the save question, then the open dialog until a ".tz" file is chosen.
void open_file(FileSession& s);
// A recent-file menu item f1(10 + entry), entry 0..3: the save question, then opens it.
void openRecentFile(FileSession& s, int entry);
// The New command: the save question, then a new drawing (or an existing one opened).
void NEW_FILE(FileSession& s);
// Save as: saves the drawing under a new name, which becomes the open drawing.
void gaifilename(FileSession& s);

// Quitting: the save question (Yes/No/Cancel). True when the window may close; false leaves
// everything as it was and sets QuitCancelled. The deleted-element backups "dell\*.DEL" are
// removed only once the quit is certain.
bool QUIT(FileSession& s);

// The file of page i's drawing-file backup: the path with its last 3 characters -> ".bak".
QString BackupPath(const QString& drawingPath);
// The ".bak" a save of the open drawing writes: beside the file the drawing's path names,
// links followed.
QString DrawingBackupPath(const FileState& files);
// Records were taken off the open drawing's pages by the page check after the painter found
// them damaged: the ".bak" of the next save is kept for the rest of the session.
void HoldBackupAfterCheck(FileState& files);
