// The one way every file of the suite is saved: the new contents go to a hidden temporary
// file of a unique name in the target's own folder (created exclusively, so nothing planted
// there is ever followed), are flushed to disk when they are the user's data, and are renamed
// over the target only once complete. A save through a symbolic link writes the file the link
// names, with that file's permissions. A failed or interrupted write leaves the old file
// whole, and the temporaries a killed writer left behind are removed at the next save of the
// same file.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>

enum class Durability {
    Scratch,    // a working copy the program can make again (page files, clipboard, lists)
    UserData,   // the user's work: flushed to disk, file and folder, before it counts as saved
};

enum class IfPresent {
    Replace,    // the new file takes the old one's place
    Keep,       // a file already there stays; the write then counts as not done
    NextNumber, // a file already there stays; the new one takes the first name of
                // NumberedFileName that is free at the moment it is put in place
};

// path with "(n)" before its extension, as "<folder>/<name>(n).<ext>"; path itself for n <= 1.
QString NumberedFileName(const QString& path, int n);

enum class FileOperation { Read, Write };

// Why a file operation failed, in words a user understands ("磁盘已满", "文件夹只读",
// "没有读取权限" ...), from the error number it failed with.
QString FileErrorReason(int error, FileOperation operation);

// path with every symbolic link followed to the file it finally names (which need not exist);
// path itself when it is no link or the links run in a circle.
QString FinalFilePath(const QString& path);

// Removes the temporaries of target (".<name>.saving-<pid>.<start>-…") whose writing process
// has ended, so that a save killed half-way leaves nothing behind for long. The writer's start
// time tells a process that took over a dead writer's id from the writer itself.
void RemoveStaleTemporaries(const QString& target);

// A fresh hidden name beside target, of the same form as the writer's temporaries (so that one
// left behind is removed with them); nothing is created.
QString TemporaryNameFor(const QString& target);

class WholeFileWriter {
public:
    WholeFileWriter(const QString& path, Durability durability, IfPresent ifPresent = IfPresent::Replace);
    ~WholeFileWriter();
    WholeFileWriter(const WholeFileWriter&) = delete;
    WholeFileWriter& operator=(const WholeFileWriter&) = delete;

    // False once anything failed; the error stays.
    bool ok() const { return error_ == 0; }
    bool write(QByteArrayView bytes);
    // Appends the contents of the file at path, which must be size bytes long, without
    // bringing them into this process where the system can move them itself.
    bool writeFileContents(const QString& path, qint64 size);
    // The file that takes the new contents and the one it will replace (with NextNumber, after
    // a commit, the name the file took). A writer that fills the temporary itself (a database,
    // a workbook) opens it by this name and writes in place.
    const QString& temporaryPath() const { return temporary_; }
    const QString& target() const { return target_; }
    // Puts the new file in place; beforeRename runs once the new contents are complete and
    // may refuse. The temporary is gone afterwards either way.
    bool commit(const std::function<bool()>& beforeRename = {});
    // The error number of the first failure (EEXIST when IfPresent::Keep met a file) and the
    // reason in words.
    int errorCode() const { return error_; }
    QString errorText() const;

private:
    bool fail(int error);
    bool putInPlace();
    void removeTemporary();

    QString target_;
    QString temporary_;
    Durability durability_;
    IfPresent ifPresent_;
    int fd_ = -1;
    int error_ = 0;
    int keptMode_ = -1;   // the old file's permissions, or -1 for a new file
    bool done_ = false;
};

// Writes the bytes through a WholeFileWriter; on failure `error`, when given, gets the reason.
bool ReplaceFileWhole(const QString& path, const QByteArray& bytes, QString* error = nullptr,
                      Durability durability = Durability::UserData);

// A read-only file is made writable again when that is all that stops our own write of it.
void MakeWritable(const QString& path);

enum class CreateOutcome { Created, AlreadyThere, Failed };
// Creates path with the bytes unless a file of that name is already there (then it is left
// alone, also when another process put it there a moment ago).
CreateOutcome CreateFileWhole(const QString& path, const QByteArray& bytes, QString* error = nullptr,
                              Durability durability = Durability::UserData);
