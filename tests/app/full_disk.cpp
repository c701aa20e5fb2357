/*
 * The constructor stores a path prefix and raises a flag; write() then resolves its descriptor to
 * a path and compares the two.
 */
#include "full_disk.h"

#include <QDir>
#include <QFile>

#include <atomic>
#include <cerrno>
#include <dlfcn.h>
#include <limits.h>
#include <mutex>
#include <string>
#include <unistd.h>

namespace {

// The folder that is full; empty when no test asks for one.
std::mutex folderLock;
// Holds one folder: a second FullDiskIn replaces it, and the first destroyed ends the effect for
// both.
std::string fullFolder;
std::atomic<bool> active{false};

bool inFullFolder(int fd) {
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char target[PATH_MAX];
    const ssize_t n = ::readlink(link, target, sizeof target - 1);
    if (n <= 0) return false;
    const std::string file(target, std::size_t(n));
    std::lock_guard<std::mutex> hold(folderLock);
    return !fullFolder.empty() && file.rfind(fullFolder, 0) == 0;
}

}  // namespace

extern "C" ssize_t write(int fd, const void* buffer, size_t count) {
    using Write = ssize_t (*)(int, const void*, size_t);
    static const Write next = reinterpret_cast<Write>(::dlsym(RTLD_NEXT, "write"));
    // The flag comes first, so ordinary writes skip the lock and readlink.
    if (active.load() && count > 0 && inFullFolder(fd)) {
        errno = ENOSPC;
        return -1;
    }
    return next(fd, buffer, count);
}

FullDiskIn::FullDiskIn(const QString& folder) {
    std::lock_guard<std::mutex> hold(folderLock);
    // /proc gives resolved paths, so symlinks must be resolved here too; the slash keeps /tmp/a
    // from matching /tmp/ab/x.
    fullFolder = QFile::encodeName(QDir(folder).canonicalPath() + u'/').toStdString();
    active = true;
}

FullDiskIn::~FullDiskIn() {
    active = false;
    std::lock_guard<std::mutex> hold(folderLock);
    fullFolder.clear();
}
