#include "common/whole_file.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray native(const QString& path) { return QFile::encodeName(path); }

// The hidden name every temporary of target starts with. A long name is shortened so that
// the temporary (and a database's "-journal" beside it) still fits a file name.
QString temporaryPrefix(const QString& target) {
    QString name = QFileInfo(target).fileName();
    while (native(name).size() > 180) name.chop(1);
    return QLatin1Char('.') + name + QStringLiteral(".saving-");
}

// When a process started, in clock ticks since boot (the 22nd field of /proc/<pid>/stat), or -1
// when it cannot be read. The command name may hold blanks and parentheses: the fields that
// follow start after its last ')'.
long long processStartTime(long pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return -1;
    const QByteArray line = stat.readAll();
    const qsizetype close = line.lastIndexOf(')');
    if (close < 0) return -1;
    const QList<QByteArray> fields = line.mid(close + 1).simplified().split(' ');
    // fields[0] is the state, the 3rd field of the line; the start time is the 22nd.
    if (fields.size() < 20) return -1;
    bool ok = false;
    const long long start = fields[19].toLongLong(&ok);
    return ok ? start : -1;
}

// The writer named in a temporary: its process id, and the time it started where the name
// carries it (older names hold the id alone).
struct Writer {
    long pid = -1;
    long long start = -1;
};

// A process id alone is no proof: a killed writer's id is soon given to another process,
// whose temporaries these are not. The start time tells them apart.
bool processIsAlive(const Writer& w) {
    if (w.pid <= 0) return false;
    if (::kill(pid_t(w.pid), 0) != 0 && errno != EPERM) return false;
    if (w.start < 0) return true;
    const long long now = processStartTime(w.pid);
    return now < 0 || now == w.start;
}

// The writer in a temporary's name ("<pid>.<start>-…" or "<pid>-…"), pid -1 when the name
// carries none.
Writer writerOf(const QString& name, const QString& prefix) {
    const QString rest = name.mid(prefix.size());
    const qsizetype dash = rest.indexOf(QLatin1Char('-'));
    if (dash <= 0) return {};
    const QStringList parts = rest.left(dash).split(QLatin1Char('.'));
    Writer w;
    bool ok = false;
    w.pid = parts[0].toLong(&ok);
    if (!ok) return {};
    if (parts.size() == 2) {
        w.start = parts[1].toLongLong(&ok);
        if (!ok) return {};
    }
    return w;
}

void syncFolder(const QString& path) {
    const int fd = ::open(native(QFileInfo(path).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// A new name in place of the old one only when none is there; file systems without an
// atomic way get the next best.
int placeWithoutReplacing(const QByteArray& from, const QByteArray& to) {
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return errno;
    if (::link(from.constData(), to.constData()) == 0) {
        ::unlink(from.constData());
        return 0;
    }
    if (errno == EEXIST) return EEXIST;
    struct stat st {};
    if (::lstat(to.constData(), &st) == 0) return EEXIST;
    return ::rename(from.constData(), to.constData()) == 0 ? 0 : errno;
}

}  // namespace

QString FileErrorReason(int error, FileOperation operation) {
    const bool reading = operation == FileOperation::Read;
    switch (error) {
    case 0: return {};
    case ENOSPC:
    case EDQUOT: return QStringLiteral("磁盘已满");
    case EROFS: return QStringLiteral("文件夹只读");
    case EACCES:
    case EPERM: return reading ? QStringLiteral("没有读取权限") : QStringLiteral("文件夹只读");
    case ENOENT: return reading ? QStringLiteral("文件不存在") : QStringLiteral("文件夹不存在");
    case ENOTDIR: return QStringLiteral("路径中有一项不是文件夹");
    case EISDIR: return QStringLiteral("这是一个文件夹，不是文件");
    case ENAMETOOLONG: return QStringLiteral("文件名太长");
    case EFBIG: return QStringLiteral("文件太大");
    case EIO: return QStringLiteral("磁盘读写出错");
    case EMFILE:
    case ENFILE: return QStringLiteral("打开的文件太多");
    case ELOOP: return QStringLiteral("链接循环");
    case EEXIST: return QStringLiteral("文件已存在");
    default: return QStringLiteral("系统错误 %1（%2）").arg(error).arg(QString::fromLocal8Bit(std::strerror(error)));
    }
}

QString NumberedFileName(const QString& path, int n) {
    if (n <= 1) return path;
    const QFileInfo info(path);
    const QString suffix = info.suffix().isEmpty() ? QString() : u'.' + info.suffix();
    return info.absolutePath() + u'/' + info.completeBaseName() + QStringLiteral("(%1)").arg(n) + suffix;
}

QString FinalFilePath(const QString& path) {
    QFileInfo info(path);
    for (int depth = 0; depth < 40; ++depth) {
        if (!info.isSymLink()) return info.absoluteFilePath();
        info.setFile(info.symLinkTarget());
    }
    return QFileInfo(path).absoluteFilePath();
}

void RemoveStaleTemporaries(const QString& target) {
    const QFileInfo info(target);
    const QString prefix = temporaryPrefix(target);
    // No wildcard: a name holding "[" or "*" would not match itself.
    QDirIterator it(info.absolutePath(), QDir::Files | QDir::Hidden | QDir::System);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString name = QFileInfo(file).fileName();
        if (!name.startsWith(prefix)) continue;
        if (processIsAlive(writerOf(name, prefix))) continue;
        ::unlink(native(file).constData());
    }
}

QString TemporaryNameFor(const QString& target) {
    const long pid = long(::getpid());
    QString writer = QString::number(pid);
    if (const long long start = processStartTime(pid); start >= 0) writer += u'.' + QString::number(start);
    return QFileInfo(target).absolutePath() + u'/' + temporaryPrefix(target) + writer + u'-' +
           QString::number(QRandomGenerator::system()->generate(), 16);
}

WholeFileWriter::WholeFileWriter(const QString& path, Durability durability, IfPresent ifPresent)
    : target_(FinalFilePath(path)), durability_(durability), ifPresent_(ifPresent) {
    struct stat old {};
    if (ifPresent != IfPresent::NextNumber && ::stat(native(target_).constData(), &old) == 0) {
        if (!S_ISREG(old.st_mode)) {
            fail(S_ISDIR(old.st_mode) ? EISDIR : EINVAL);
            return;
        }
        if (ifPresent == IfPresent::Keep) {
            fail(EEXIST);
            return;
        }
        keptMode_ = int(old.st_mode & 07777);
    }
    RemoveStaleTemporaries(target_);
    for (int attempt = 0; attempt < 16 && fd_ < 0; ++attempt) {
        temporary_ = TemporaryNameFor(target_);
        fd_ = ::open(native(temporary_).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd_ < 0 && errno != EEXIST) break;
    }
    if (fd_ < 0) {
        const int why = errno;
        temporary_.clear();
        fail(why);
    }
}

WholeFileWriter::~WholeFileWriter() {
    if (!done_) removeTemporary();
}

bool WholeFileWriter::fail(int error) {
    if (error_ == 0) error_ = error ? error : EIO;
    return false;
}

void WholeFileWriter::removeTemporary() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!temporary_.isEmpty()) ::unlink(native(temporary_).constData());
    done_ = true;
}

bool WholeFileWriter::write(QByteArrayView bytes) {
    if (!ok()) return false;
    const char* p = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd_, p, size_t(left));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return fail(n < 0 ? errno : ENOSPC);
        p += n;
        left -= n;
    }
    return true;
}

bool WholeFileWriter::writeFileContents(const QString& path, qint64 size) {
    if (!ok()) return false;
    const int in = ::open(native(path).constData(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return fail(errno);
    // The bytes go from file to file through a pipe, without coming into this process. The
    // pipe is made large (it stays smaller where the system allows no more): the file system
    // takes what arrives from a pipe in pieces of the pipe's size, and a file filled a few
    // pages at a time, as the system's own copy between files fills it, takes markedly longer
    // to flush to disk and to free again.
    int pipeEnds[2] = {-1, -1};
    bool throughPipe = ::pipe2(pipeEnds, O_CLOEXEC) == 0;
    if (throughPipe) ::fcntl(pipeEnds[1], F_SETPIPE_SZ, 1 << 20);
    char buffer[1 << 16];
    qint64 left = size;
    while (ok() && left > 0) {
        ssize_t n = -1;
        if (throughPipe) {
            n = ::splice(in, nullptr, pipeEnds[1], nullptr, size_t(left), 0);
            // A file that cannot be read into a pipe is read the ordinary way from where it stands.
            if (n < 0 && (errno == EINVAL || errno == ENOSYS)) {
                throughPipe = false;
                continue;
            }
            for (ssize_t inPipe = n; inPipe > 0 && ok();) {
                ssize_t m = ::splice(pipeEnds[0], nullptr, fd_, nullptr, size_t(inPipe), 0);
                if (m < 0 && errno == EINTR) continue;
                // Where the new file takes nothing from a pipe, what the pipe holds is written.
                if (m < 0 && errno == EINVAL) {
                    m = ::read(pipeEnds[0], buffer, size_t(std::min<ssize_t>(inPipe, ssize_t(sizeof buffer))));
                    if (m > 0 && !write(QByteArrayView(buffer, m))) break;
                }
                if (m <= 0) fail(m < 0 ? errno : EIO);
                else inPipe -= m;
            }
        } else {
            n = ::read(in, buffer, size_t(std::min<qint64>(left, qint64(sizeof buffer))));
            if (n > 0 && !write(QByteArrayView(buffer, n))) break;
        }
        if (!ok()) break;
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            fail(n < 0 ? errno : EIO);   // a file shorter than it should be
            break;
        }
        left -= n;
    }
    for (const int end : pipeEnds)
        if (end >= 0) ::close(end);
    // A file longer than it should be is as wrong as a short one.
    char extra = 0;
    if (ok() && ::read(in, &extra, 1) != 0) fail(EIO);
    ::close(in);
    return ok();
}

QString WholeFileWriter::errorText() const { return FileErrorReason(error_, FileOperation::Write); }

bool WholeFileWriter::putInPlace() {
    const QByteArray from = native(temporary_), to = native(target_);
    if (ifPresent_ == IfPresent::Replace) return ::rename(from.constData(), to.constData()) == 0 || fail(errno);
    if (ifPresent_ == IfPresent::Keep) {
        const int e = placeWithoutReplacing(from, to);
        return e == 0 || fail(e);
    }
    // Each name is taken only where it is still free at this moment, so two writers that
    // chose the same free name a moment ago still end under two names.
    const QString wanted = target_;
    for (int n = 1; n < 100000; ++n) {
        const QString name = NumberedFileName(wanted, n);
        const int e = placeWithoutReplacing(from, native(name));
        if (e == 0) {
            target_ = name;
            return true;
        }
        if (e != EEXIST) return fail(e);
    }
    return fail(EEXIST);
}

bool WholeFileWriter::commit(const std::function<bool()>& beforeRename) {
    if (done_ || !ok()) {
        removeTemporary();
        return fail(EINVAL);
    }
    // An existing file keeps its permissions; a new one gets what the user's umask allows.
    if (keptMode_ >= 0 && ::fchmod(fd_, mode_t(keptMode_)) != 0) fail(errno);
    if (ok() && durability_ == Durability::UserData && ::fsync(fd_) != 0) fail(errno);
    const int closed = ::close(fd_);
    fd_ = -1;
    if (ok() && closed != 0) fail(errno);
    if (ok() && beforeRename && !beforeRename()) fail(EIO);
    const bool placed = ok() && putInPlace();
    if (!placed) {
        removeTemporary();
        return false;
    }
    done_ = true;
    if (durability_ == Durability::UserData) syncFolder(target_);
    return true;
}

bool ReplaceFileWhole(const QString& path, const QByteArray& bytes, QString* error, Durability durability) {
    WholeFileWriter w(path, durability);
    if (w.write(bytes) && w.commit()) return true;
    if (error) *error = w.errorText();
    return false;
}

CreateOutcome CreateFileWhole(const QString& path, const QByteArray& bytes, QString* error, Durability durability) {
    WholeFileWriter w(path, durability, IfPresent::Keep);
    if (w.write(bytes) && w.commit()) return CreateOutcome::Created;
    if (w.errorCode() == EEXIST) return CreateOutcome::AlreadyThere;
    if (error) *error = w.errorText();
    return CreateOutcome::Failed;
}

void MakeWritable(const QString& path) {
    QFile f(path);
    if (f.exists() && !(f.permissions() & QFileDevice::WriteOwner))
        f.setPermissions(f.permissions() | QFileDevice::WriteOwner);
}
