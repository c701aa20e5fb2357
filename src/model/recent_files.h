// The recent-file list "ht.ini": four paths, the first (CurrentFile) being the drawing that is
// open, the one every save writes to.
#pragma once

#include <QString>
#include <QStringList>

struct RecentFileList {
    QString CurrentFile, RecentFile2, RecentFile3, RecentFile4;
    bool operator==(const RecentFileList&) const = default;
};

// path moves to the front; the entries before its old place move down one, and a path that
// was not in the list pushes the fourth entry out.
void PushOpenedFile(RecentFileList& list, const QString& path);
// A new or renamed drawing goes to the front and every entry moves down, whether or not the
// path was in the list already.
void PushNewFile(RecentFileList& list, const QString& path);
// Takes every entry equal to path out of the list, closing the gap; the last entries become empty.
void RemoveRecentFile(RecentFileList& list, const QString& path);

// "<appDir>/ht.ini", in whatever letter case the file has on disk.
QString RecentListPath(const QString& appDir);
// The list file's one line: four quoted strings.
QByteArray EncodeRecentList(const RecentFileList& list);
// Writes "ht.ini" through a temporary file; false when it could not be written.
bool WriteRecentList(const RecentFileList& list, const QString& appDir);

// Start-up: reads "ht.ini" into list. When the file is missing or cannot be read the list
// is emptied and a fresh file of four empty strings is written. True when the file was read.
bool File_A(RecentFileList& list, const QString& appDir);

// The texts f1_10_13 puts on the recent-file menu items f1(10..13) and on the window.
struct RecentCaptions {
    QStringList menuItems;   // "&1 " + CurrentFile, … "&4 " + RecentFile4
    QString windowCaption;   // CaptionPrefix + caption
};
RecentCaptions f1_10_13(const RecentFileList& list, const QString& captionPrefix, const QString& caption);
