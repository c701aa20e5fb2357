// The drawing file "*.tz": a header line, a page table and every page's records, in the
// element-record text. Reading checks the whole file in memory before anything of the open
// drawing is touched; writing goes through the page routines' drawing branch.
#pragma once

#include "model/document.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <utility>
#include <vector>

// What the header carries besides the page count; the window shows them in its controls
// (Text5, Com3, the paper options, Check8, Text6(0)).
struct DrawingSettings {
    double DrawingScale = 1;
    double UnitIndex = 0;
    int PaperIndex = 3;
    bool ShowPageLines = true;   // "显示页面线": page-line flag 10, else 20
    QString ScaleText;           // written as "3000" when empty
    bool operator==(const DrawingSettings&) const = default;
};

// Header line and page table of doc's pages; the page table's first item is captionPrefix.
QByteArray EncodeDrawingHead(const DrawingSettings& settings, const DocumentState& doc, const QString& captionPrefix);

struct DrawingContent {
    DrawingSettings settings;
    int LastPage = 0;
    std::array<int, kMaxPages> TableCounts{};   // record counts of the page table
    std::array<BoxRect, kMaxPages> PrintAreas{};
    // 0..LastPage with Count set; records are held for page 0 and for a page cut short only.
    std::vector<ElementList> pages;
    // Where each page read whole lies in the file (offset, length): its page line and records,
    // which are already the page file's form.
    std::vector<std::pair<qsizetype, qsizetype>> pageSpans;
};

struct DrawingReadResult {
    int error = 0;              // 0, or the code the read stopped with
    int failedPage = 0;         // the page being read (0 while in the header or page table)
    bool repairable = false;    // cut off inside the records of the last page: keep what is whole
    int recordsKept = 0;        // records of the failed page read completely
    QString diagnostic;         // the reader's ReadDiagnostic
};

enum class BackupStep {
    MakeNew,   // the file being replaced becomes backupPath
    KeepOld,   // backupPath stays as it is
};

// Writes a drawing file so that path holds a complete drawing at every moment: the new file
// is written beside the file path names (links followed) and flushed to disk with the old
// file's permissions, the old file is linked as backupPath (an older backup replaced in one
// step) unless the backup is kept, and only then the new file is renamed into place. false,
// with path and backupPath as they were, nothing left behind and why (when given) saying
// why in words, when any step fails.
bool WriteDrawingWithBackup(const QString& path, const QString& backupPath, const std::vector<QByteArray>& chunks,
                            BackupStep backup = BackupStep::MakeNew, QString* why = nullptr);

// A piece of a drawing file being written: bytes, or a page file of a known size copied whole.
struct DrawingChunk {
    QByteArray bytes;
    QString file;
    qint64 fileSize = 0;
};
bool WriteDrawingWithBackup(const QString& path, const QString& backupPath, const std::vector<DrawingChunk>& chunks,
                            BackupStep backup = BackupStep::MakeNew, QString* why = nullptr);

// Parses and checks a whole drawing file. With a repairable result the last page holds its
// complete records only.
DrawingReadResult ReadDrawing(const QByteArray& bytes, DrawingContent& content);
