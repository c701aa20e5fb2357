// The template-making form's commands over every template file of the folder of the template
// the form shows: "所有模板-按此附量统一" (one item's quantity in every template of the
// same class of file) and "杆塔-统一土质" (the soil of every template head). They work on the
// files on disk, one at a time: a file is rewritten only when one of its heads changed, through
// a temporary file renamed over it, and the user learns how many files changed and which
// could not be read or written. The question names the folder, so that the user knows which
// library folder Yes rewrites. Both show their progress file by file; stopped by the user,
// they put every file they rewrote back as it was.
#pragma once

#include <QString>
#include <QStringList>

class Prompts;

struct BatchOutcome {
    bool started = false;          // false: refused, or answered No
    bool stopped = false;          // the user stopped it: the files rewritten are put back
    int changedFiles = 0;          // stopped: the files that could not be put back
    QStringList failedFiles;       // names of files that could not be read or written (put back)
};

// The folder a batch command works on: that of the template file the form shows.
struct BatchFolder {
    QString path;           // the folder
    QStringList files;      // its template files
    QString selectedFile;   // the form's own file, whose class "所有模板-按此附量统一" keeps to
    QString shownName;      // the folder as the question names it
};

// The folder of templatePath, named from the program folder appDir when it lies inside it.
BatchFolder FolderOfTemplate(const QString& templatePath, const QString& appDir);

// The class of a file: its first character when that is a digit 1 to 9; every other file is
// of one class of its own (0).
int TemplateFileClass(const QString& fileName);

// "所有模板-按此附量统一" for the entry with code and the quantity q as the grid shows it
// (marker and amount). itemName names the item in the question. The first entry of code in
// every head of every file of the folder of selectedFile's class takes the amount and keeps
// its "[-", its status and its class letter. A row marked deleted (q "×") is refused.
BatchOutcome UnifyEntryInFolder(const BatchFolder& folder, const QString& code, const QString& q,
                                const QString& itemName, Prompts& prompts);

// "杆塔-统一土质": field 1 of every template head of the folder that has at least three fields.
BatchOutcome UnifySoilInFolder(const BatchFolder& folder, const QString& soil, Prompts& prompts);

// "已修改 N 个模板文件。", with the files that failed. A stopped run names only the files it
// could not put back, and has nothing to report (empty) when it put back every one.
QString BatchReport(const BatchOutcome& outcome);
