// The template file ("<name>.mx") and the library folders it lives in: reading a template
// into an element list, writing one without ever leaving a half-written file, the names
// (a "/" of a model is kept as the full-width "／" in file names), the sub-folders of a
// library root, the "Default" file that remembers a root's last sub-folder, and the
// look-up of a template by name (DymxF1).
//
// A template file is nothing but element records: record 1 is the file head (kind 0, 30
// or 40), whose LineStyle counts the records of the file, whose Box is the template's frame
// and whose point 3 is the insertion point. Element templates carry a kind-10 template head
// with the material list as record 2.
//
// Listings are sorted by name ignoring letter case, as the old file system listed them, so
// that "the first sub-folder" and "the file list order" are the same on every machine.
#pragma once

#include "common/element_record.h"

#include <QString>
#include <QStringList>

#include <optional>

class GbkCodec;

// The library roots directly under the program folder.
namespace LibraryRoot {
inline const QString Elements = QStringLiteral("元素");
inline const QString Symbols = QStringLiteral("符号");
inline const QString Quotas = QStringLiteral("定额");
inline const QString Automatic = QStringLiteral("自动");
inline const QString Annotations = QStringLiteral("标注");
inline const QString Points = QStringLiteral("点");
inline const QString FrameMasters = QStringLiteral("图框");
inline const QString DeletedElements = QStringLiteral("dell");
}  // namespace LibraryRoot

// Sub-folders of "元素" the program uses by name.
namespace ElementFolder {
inline const QString Poles = QStringLiteral("1.杆型");
inline const QString Lines = QStringLiteral("2.线路");
inline const QString Equipment = QStringLiteral("3.设备");
inline const QString GuyWires = QStringLiteral("4.拉线");
inline const QString Labels = QStringLiteral("8.标注");          // shows the templates of "2.线路"
inline const QString Others = QStringLiteral("9.其它");
inline const QString Modules = QStringLiteral("A.工程模块");
inline const QString Photos = QStringLiteral("T.照片");
inline const QString InstallDrawings = QStringLiteral("Z.安装图");
inline const QString PartDrawings = QStringLiteral("Z.部件图");
}  // namespace ElementFolder

inline const QString kTemplateExtension = QStringLiteral(".mx");

// The head text of a delete backup ("dell<n>.del", read like a template). The head's record
// count is 16 bits wide: a backup of more records than it can count holds 0 there, and then
// every record of the file belongs to it.
inline const QString kDeleteBackupHeadText = QStringLiteral("删除");
inline const QString kDefaultFileName = QStringLiteral("Default");

// "Z-12/10" -> "Z-12／10.mx".
QString TemplateFileName(const QString& templateName);
// "Z-12／10.mx" -> "Z-12/10": every ".mx" removed, "／" turned back.
QString TemplateDisplayName(const QString& fileName);

// A template file read into memory. On failure ok is false, records is empty and error says
// what is wrong with the file (missing, unreadable, or holding fewer records than its head
// announces); a damaged file never yields part of a template.
struct LoadedTemplate {
    bool ok = false;
    ElementList records;   // records 1..Count; Count = the head's LineStyle
    BoxRect frame;         // values 15..18 of the head
    QString error;
    int count() const { return records.Count; }
};

LoadedTemplate LoadTemplateFile(const QString& path);
LoadedTemplate LoadTemplateFile(const QString& path, GbkCodec& codec);
// The same for a reader of file after file (the library panel): the file is read into bytes
// and its records into storage's slots, both kept from the last file, so that a large file
// (a delete backup of tens of thousands of records) does not fill newly allocated memory,
// page by page, each time. storage's records are dropped; its capacity goes to the result.
LoadedTemplate LoadTemplateFile(const QString& path, GbkCodec& codec, QByteArray& bytes, ElementList storage);
// The same from bytes already read (what names the file in error is the caller's).
LoadedTemplate ParseTemplateFile(const QByteArray& bytes, GbkCodec& codec, ElementList storage = {});

// "模板文件「<file>」不存在" / "...已损坏" etc., naming the file.
QString TemplateFileProblem(const QString& path, const LoadedTemplate& loaded);

// The element-record text of records 1..count. cutCivilTexts cuts the text of a record with
// 13 or 18 parameter values (a civil head) at its first "?": the parameter fields of such a
// head are not stored, the reader restores the separators. Other texts are written whole,
// so a label holding "?" survives.
QByteArray EncodeTemplateRecords(const ElementList& list, int count, bool cutCivilTexts);
// Writes the file through a temporary file renamed over the old one, creating its folder.
// False (and the old file untouched) when anything fails.
bool WriteTemplateFile(const QString& path, const ElementList& list, int count, bool cutCivilTexts);

// The sub-folders of root, sorted; never one named "Default". A root that does not exist is
// created and lists nothing.
QStringList ListSubfolders(const QString& root);
// The files of folder whose names match pattern ("*.mx", "*.del"), sorted; empty when the
// folder does not exist.
QStringList ListTemplateFiles(const QString& folder, const QString& pattern = QStringLiteral("*.mx"));

// The one value of the root's "Default" file (up to a comma), or empty when there is none.
QString ReadDefaultFile(const QString& root);
// Rewrites "Default" with one line naming subFolder. False when it cannot be written.
bool WriteDefaultFile(const QString& root, const QString& subFolder);

// Where DymxF1 finds the template named name: the first sub-folder of "<appDir>/元素"
// (ysfh 0) or "<appDir>/符号" (ysfh not 0), in listing order, holding "<name>.mx" spelled
// exactly so. Files lying directly in the root are never found.
std::optional<QString> FindTemplateFile(const QString& appDir, const QString& name, int ysfh);

// The template loaded by name: the file's records, its frame, and the Text of its first
// kind-10 record (empty when it has none). nullopt when no such file exists; a damaged file
// gives ok false with its error.
struct NamedTemplate {
    QString path;
    LoadedTemplate loaded;
    QString materialList;
};
std::optional<NamedTemplate> LoadTemplateByName(const QString& appDir, const QString& name, int ysfh);

// True when path lies inside folder (after resolving "." and ".."): library file commands
// act on nothing outside the library they were asked for.
bool PathIsInside(const QString& path, const QString& folder);
// A template name the file commands accept: not empty, no "\" or "," or control character,
// and not starting with "." (a file "..／x.mx" or ".hidden.mx" would be hidden: never listed,
// never found by name, and overwritten without the question). "/" is kept as "／".
bool IsUsableTemplateName(const QString& name);
// Why name is not usable, in words for the message; empty when it is.
QString TemplateNameProblem(const QString& name);
