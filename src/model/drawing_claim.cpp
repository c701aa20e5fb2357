/*
 * Claims a drawing through a lock file and takes stamps that show whether a file on disk has
 * changed. Drawing paths are resolved by FinalFilePath first, so a link and the file it names lead
 * to the same lock and the same stamp.
 */
#include "model/drawing_claim.h"

#include "common/whole_file.h"

#include <QFile>
#include <QFileInfo>
#include <QLockFile>

#include <sys/stat.h>

QString DrawingClaimPath(const QString& drawingPath) {
    const QFileInfo file(FinalFilePath(drawingPath));
    return file.absolutePath() + QStringLiteral("/.") + file.fileName() + QStringLiteral(".lock");
}

ClaimResult ClaimDrawing(const QString& drawingPath, const DrawingClaim& current, DrawingClaim& out) {
    // Emptied before `current` is read, so the two must be different objects.
    out = {};
    const QString drawing = FinalFilePath(drawingPath);
    // Asking for a second lock would fail against this process's own one. The copy shares the
    // lock, which is released when its last holder goes.
    if (current.held() && current.drawing == drawing) {
        out = current;
        return ClaimResult::Taken;
    }
    auto lock = std::make_shared<QLockFile>(DrawingClaimPath(drawing));
    // A copy that has had the drawing open for hours still holds it; only a dead owner frees it.
    lock->setStaleLockTime(0);
    if (lock->tryLock(0)) {
        out = DrawingClaim{drawing, std::move(lock)};
        return ClaimResult::Taken;
    }
    return lock->error() == QLockFile::LockFailedError ? ClaimResult::HeldElsewhere : ClaimResult::NotPossible;
}

namespace {

DiskStamp stampOf(const struct stat& st) {
    // Seconds and nanoseconds become one number: 2 s and 5 ns give 2000000005.
    return DiskStamp{true, std::uint64_t(st.st_dev), std::uint64_t(st.st_ino), std::int64_t(st.st_size),
                     std::int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

}  // namespace

DiskStamp StampOfFile(const QString& path) {
    struct stat st {};
    // A failed stat gives the default stamp with `exists` false, so two files that cannot be
    // reached compare equal.
    if (::stat(QFile::encodeName(FinalFilePath(path)).constData(), &st) != 0) return {};
    return stampOf(st);
}

DiskStamp StampOfOpenFile(int fd) {
    struct stat st {};
    // fstat describes the file behind the descriptor, even if its name has since been given to
    // another file.
    if (fd < 0 || ::fstat(fd, &st) != 0) return {};
    return stampOf(st);
}
