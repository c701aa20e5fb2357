// The page store: only the current page is in memory (PageElements); every page of the open
// drawing, the current one included, also lives in its page file "<n>.tmp" in
// DocumentState::PageFolder. The same two routines move a page between memory and either its
// page file or the open drawing file, so a drawing is always split and rebuilt the same way.
//
// This file also holds the element clipboard "dell\memo.dbf" and the page read-outs.
#pragma once

#include "model/document.h"

#include <QLockFile>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

// Error codes of the page routines beyond the record reader's (RecordReadError).
namespace PageIoError {
enum : int {
    BadPageNumber = 9,     // a page index outside 0..19, or a negative record count
    NoDrawingStream = 52,  // the drawing branch was asked for without an open drawing stream
    FileNotFound = 53,
    AccessError = 75,      // the file could not be read or written
};
}

// "<folder>/<page>.tmp"
QString PageTempFile(const QString& pageFolder, int page);

// Loads the page IoPage names. IoPage 20 + n reads page n from drawingIn (positioned at its
// page line) and leaves the reader after the page; IoPage 0..19 reads the page file. The
// page line's count becomes the page's PageCounts entry, PageElements.Items is replaced by
// the records read (on a failure: those read completely) and IoPage is left at the page
// index. PageElements.Count is left to the caller. Returns 0 or an error code;
// doc.RecordIo tells how many records were complete and which was the last.
int LoadPage(DocumentState& doc, ItemReader* drawingIn = nullptr);

// Writes PageElements items 1..PageCounts(page) as the page IoPage names: IoPage 20 + n
// appends page n to drawingOut, IoPage 0..19 replaces the page file as a whole (through a
// temporary file, so a failed write keeps the old page file) and, when written is given,
// leaves the bytes written there too. A page file that is still the one last written with
// the same records is left as it is, and written untouched. Returns 0 or an error code.
int SavePage(DocumentState& doc, QByteArray* drawingOut = nullptr, QByteArray* written = nullptr);

// True when bytes, the page file of page holding count records, go into the drawing file as
// they are: they start with the page line the drawing file gives that page, end a line and
// hold no text macro ("&自动…", which a save fills in).
bool PageGoesAsWritten(QByteArrayView bytes, int page, int count);
// What is known of the page file of page in pageFolder, just written with bytes for a page of
// count records; not known when the file is not there or not that long.
PageFileFacts PageFileFactsOf(const QString& pageFolder, int page, QByteArrayView bytes, int count);
// Remembers what page's file, just written with bytes, is (doc.PageFiles).
void NotePageFile(DocumentState& doc, int page, QByteArrayView bytes);
// What is known of page's file while it is still the file noted; nullptr when nothing is (a
// file written by anyone else since, or never noted).
const PageFileFacts* KnownPageFile(const DocumentState& doc, int page);

// The page line and the records of a page, as SavePage writes them.
QByteArray EncodePage(int page, ElementList& records, int count, RecordFileState& state);
// "0,0,0": the page file of a page without records.
QByteArray BlankPageFile();

// Replaces the file at path by bytes through a temporary file in the same folder, so that
// the old file stays whole when anything fails. syncToDisk flushes before the rename. On
// failure why, when given, gets the reason in words.
bool ReplaceFileContents(const QString& path, const QByteArray& bytes, bool syncToDisk = false, QString* why = nullptr);

// The page files of one running copy of Zarn. A second copy running at the same time gets
// a folder of its own, so neither overwrites the pages of the other: the first free of
// "图纸", "图纸_2", … "图纸_<maxCopies>" under appDir, held by a lock file inside it for as
// long as the claim lives. folder is empty when every folder is taken or none can be made.
struct PageFolderClaim {
    QString folder;
    std::unique_ptr<QLockFile> lock;
    bool valid() const { return !folder.isEmpty(); }
};
PageFolderClaim ClaimPageFolder(const QString& appDir, int maxCopies = 8);
// True when a running copy other than the owner of ownFolder holds one of the page folders
// under appDir (a folder whose owner has died counts as free).
bool AnotherCopyHoldsAPageFolder(const QString& appDir, const QString& ownFolder, int maxCopies = 8);

// The print preview lives with printing; the page turn calls it through this seam. While
// active() the page left is not written back (the preview shows it moved and scaled).
class PrintPreviewSeam {
public:
    virtual ~PrintPreviewSeam() = default;
    virtual bool active() const = 0;
    // Before the turn, with the page left still loaded: keep its print area.
    virtual void leavePage(DocumentState& doc) = 0;
    // After the page turned to has been loaded: printer set-up, fitting, sheet lines.
    virtual void enterPage(DocumentState& doc) = 0;
};

enum class PageTurnOutcome { Nothing, Turned, NewPage, Failed };

struct PageTurnResult {
    PageTurnOutcome outcome = PageTurnOutcome::Nothing;
    QString message;                 // for a box (failures and the page limit); empty otherwise
    bool restoreButtonEnabled = false;   // SCM3(1): there are delete backups to restore
};

// Page turn: direction 1 = next page (a new page after a non-empty last page), 0 = previous.
// On Turned and NewPage the caller empties its snap list and repaints. A page that cannot be
// saved or loaded leaves the current page as it was. Never more than kMaxPages pages.
PageTurnResult fanye(DocumentState& doc, int direction, PrintPreviewSeam* preview = nullptr);

// "<appDir>/dell/memo.dbf"
QString ClipboardFile(const QString& appDir);

struct ClipboardResult {
    bool done = false;
    QString message;   // for the message line Label22
};

// Writes the records at selectedIndexes (page indexes, selection order) of the current page
// to the clipboard file behind a header record that carries frame (Boxes item 1). Does
// nothing unless selectionPage is the current page and something is selected. On done the
// caller empties its selection.
ClipboardResult CopySelection(const DocumentState& doc, int selectionPage, const std::vector<int>& selectedIndexes,
                              const BoxRect& frame, const QString& clipboardPath);

// Moves records first..last of list by delta; the transforms supply the real one.
using MoveElementsFn = std::function<void(ElementList& list, int first, int last, WorldPoint delta)>;
// Every point and the box of each record moved by delta.
void TranslateRecords(ElementList& list, int first, int last, WorldPoint delta);

struct PasteResult {
    bool done = false;
    QString message;        // for Label22
    int first = 0, last = 0;   // page indexes of the pasted records
    BoxRect frame;          // the copy's frame, moved with it
};

// Appends the copied records of the clipboard file (not its header record) to the current
// page, centred on cursor, all with one new group number. The caller recomputes its selection frame around
// first..last, repaints and leaves its selection empty.
PasteResult PasteElements(DocumentState& doc, WorldPoint cursor, const QString& clipboardPath,
                          const MoveElementsFn& moveElements = TranslateRecords);

struct PageStatusTexts {
    QString recordCount;   // Label1(3)
    QString pages;         // Label1(1): "共3页-第1页"
};
PageStatusTexts ShowPageStatus(const DocumentState& doc);

// Label1(4): the name of the kind of the first selected record.
QString ShowKindName(const ElementRecord& firstSelected);
