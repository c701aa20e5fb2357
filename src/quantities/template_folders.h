// Which library folder holds a placed template: the overview, the find-and-replace pick and
// the batch commands classify a template by the sub-folder of "元素" that holds its file
// (poles in "1.杆型", lines in "2.线路", equipment in "3.设备", guy wires in "4.拉线").
//
// The folders are listed once when the index is made, so that a page of thousands of
// templates costs one listing, not one directory search per template; an index lives for
// one command, and the next command sees files added since.
#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <vector>

// The overview's classes of templates.
namespace OverviewCategory {
enum : int { None = 0, Pole = 1, Line = 2, Equipment = 3, GuyWire = 4, Other = 9 };
}

class TemplateFolders {
public:
    // Lists the sub-folders of "<appDir>/元素" in name order and the template files of each.
    explicit TemplateFolders(const QString& appDir);

    struct Lookup {
        QString path;         // the file found, or the path tried in the last sub-folder
        QString relative;     // the same below "元素" ("1.杆型/Z-12.mx"): what classifies it
        QString folder;       // the sub-folder's name ("1.杆型"), empty when none holds it
        bool found = false;
    };
    // The first sub-folder holding "<name>.mx" spelt exactly so, the name trimmed and its "/"
    // written "／". Without one, path is the file's path in the last sub-folder.
    Lookup find(const QString& templateName) const;

    // The template names of a sub-folder ("／" shown as "/"), in name order.
    QStringList templateNames(const QString& folder) const;
    const QStringList& folders() const { return folders_; }

private:
    QString root_;
    QStringList folders_;
    std::vector<QSet<QString>> files_;   // per folder, the file names
    std::vector<QStringList> sorted_;    // per folder, the file names in listing order
};

// The overview's class of a path: "1.杆型" pole, "2.线" line, "3.设备" equipment, "4.拉线"
// guy wire, anything else other.
int CategoryOfPath(const QString& path);

// The batch commands' reading of a folder path.
bool IsPoleFolder(const QString& path);   // holds "1.杆型"
bool IsLineFolder(const QString& path);   // holds "2.线路"
