// What one running copy of Zarn knows of the drawing file it has open, so that no save loses
// what another copy or another program put there.
//
// The claim: the copy that opens a drawing for editing holds a lock file beside it (hidden,
// ".<name>.lock"), so every copy sees it, whatever program folder it runs from. A copy that
// finds the claim held by another live copy opens the drawing read-only. The claim ends with
// its process: a lock whose owner has died is taken over by the next copy that asks.
//
// The stamp: the drawing file's identity and modification time as this copy opened or last
// saved it. A file on disk that no longer matches was changed by someone else since.
#pragma once

#include <QString>

#include <cstdint>
#include <memory>

class QLockFile;

struct DrawingClaim {
    QString drawing;                   // the claimed drawing, links followed; empty: none
    std::shared_ptr<QLockFile> lock;   // shared, so that a file state kept to undo a command keeps it too
    bool held() const { return lock != nullptr; }
};

enum class ClaimResult {
    Taken,           // this copy holds it (or already held it)
    HeldElsewhere,   // another running copy holds it
    NotPossible,     // no lock can be made there (a read-only folder or medium): nobody can claim it
};

// The lock file of the drawing at drawingPath: beside the file the path finally names.
QString DrawingClaimPath(const QString& drawingPath);

// Claims the drawing at drawingPath into out. `current`, this copy's claim, is reused when it
// names the same drawing; out is left empty unless the result is Taken.
ClaimResult ClaimDrawing(const QString& drawingPath, const DrawingClaim& current, DrawingClaim& out);

struct DiskStamp {
    bool exists = false;
    std::uint64_t device = 0, inode = 0;
    std::int64_t size = 0, modifiedNs = 0;
    bool operator==(const DiskStamp&) const = default;
};

// The stamp of the file path finally names, or of an open file.
DiskStamp StampOfFile(const QString& path);
DiskStamp StampOfOpenFile(int fd);
