/*
 * Shows the lines, circles and texts of the previewed template with their roles, saves changed
 * roles, and renames or copies the template file. OpenAttributePanel loads the file into
 * AttributePanelState, where shownFilePath names the file that the later commands act on. A role
 * chosen through sxxz changes only its Grid1 row; Command26_Click carries the rows into the
 * records and the file. Copying takes two steps: Command24_Click notes the source and
 * Command25_Click creates the new file in the folder then selected.
 */
#include "templates/template_attributes.h"

#include "common/app_paths.h"
#include "common/string_helpers.h"
#include "editing/editing_state.h"
#include "templates/adjust_grid.h"
#include "templates/library_panel.h"
#include "templates/library_preview.h"
#include "templates/material_head.h"
#include "common/template_file.h"

#include "common/whole_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QString kFileErrorTitle = QStringLiteral("错误!");

// The folder the file commands work in: the panel's own root, so that rename, copy and
// paste never reach into another library than the one the preview came from.
QString fileRoot(const EditorContext& cx, const TemplatesState& ts) { return LibraryFolderPath(cx, ts); }

// Restore mode lists delete backups, which are not templates to rename or copy; without a shown
// file there is nothing to act on.
bool fileCommandsAllowed(const TemplatesState& ts) {
    return ts.library.Mode != LibraryMode::Restore && !ts.attributes.shownFilePath.isEmpty();
}

// Lists File2 again and picks index (or the first file).
void refreshFiles(EditorContext& cx, TemplatesState& ts, int index) {
    // An empty list returns before the clamp, whose upper bound would be -1 and below the lower
    // one. With three files, index 7 picks the last and -1 the first.
    LibraryPanelState& lib = ts.library;
    lib.File2 = ListTemplateFiles(lib.File2Path, lib.File2Pattern);
    lib.File2Index = -1;
    if (lib.File2.isEmpty()) return;
    File2_Click(cx, ts, std::clamp(index, 0, int(lib.File2.size()) - 1));
}

// A copy under a new name that never replaces a file already there; a failed copy leaves
// nothing.
bool copyFileSafely(const QString& from, const QString& to) {
    // The source is read whole before the target is created, so a source that cannot be opened
    // leaves no new file.
    QFile src(from);
    if (!src.open(QIODevice::ReadOnly)) return false;
    return CreateFileWhole(to, src.readAll()) == CreateOutcome::Created;
}

}  // namespace

// An unknown name gives 0, the same entry RoleNameOf uses for a code outside the list. Converting
// such a code to a name and back therefore yields 0, not the original code.
int RoleCodeFromName(const QString& name) {
    const qsizetype at = RoleNames().indexOf(name.trimmed());
    return at < 0 ? 0 : int(at);
}

QString RoleNameOf(int role) {
    const QStringList names = RoleNames();
    return role >= 0 && role < names.size() ? names[role] : names[0];
}

void OpenAttributePanel(EditorContext& cx, TemplatesState& ts) {
    LibraryPanelState& lib = ts.library;
    AttributePanelState& at = ts.attributes;
    if (lib.LibraryFilePath.isEmpty()) return;
    LoadedTemplate loaded = LoadTemplateFile(lib.LibraryFilePath);
    if (!loaded.ok) {
        cx.prompts.showMessage(TemplateFileProblem(lib.LibraryFilePath, loaded), kFileErrorTitle, Icon::Critical);
        return;
    }
    // The buffer is copied and the count taken before the move below, which hands the records to
    // the panel and leaves loaded without them.
    cx.ed.PlaceBuffer = loaded.records;
    lib.HeaderRecordCount = loaded.count();
    at.records = std::move(loaded.records);
    at.shownFilePath = lib.LibraryFilePath;
    cx.panels.shzp[PanelId::Attributes] = true;
    at.sxxz.Visible = false;
    at.sxxzRow = -1;
    at.Text24.Caption = TemplateDisplayName(QFileInfo(lib.LibraryFilePath).fileName());
    // Only the part after the first dot of the sub-folder is shown, so "2.常用" appears as "常用".
    at.Label49[0].Caption = lib.Com1_1Text.section(u'.', 1) + QStringLiteral("-「") + at.Text24.Caption + QStringLiteral("」");
    at.Grid1.clear();
    for (int i = 1; i <= at.records.Count; ++i) {
        const ElementRecord& r = at.records[i];
        QString key;
        if (r.Kind == ElementKind::Line) key = QStringLiteral("直线");
        else if (r.Kind == ElementKind::Circle) key = QStringLiteral("圆");
        else if (r.Kind == ElementKind::Text) key = r.Text.trimmed();
        else continue;
        // The record number is stored because skipped kinds make rows and records drift apart: if
        // record 1 is a head and record 2 a line, row 0 carries index 2.
        at.Grid1.push_back({key, RoleNameOf(r.Role), r.LineWidth, i, r.Kind});
    }
}

// Only column 1 holds roles, so entering any other cell, or a row outside the grid, hides the
// list. Otherwise the list opens on the row's present role and sxxzRow remembers where the choice
// belongs.
void Grid1_EnterCell(TemplatesState& ts, int row, int column) {
    AttributePanelState& at = ts.attributes;
    if (column != 1 || row < 0 || row >= int(at.Grid1.size())) {
        at.sxxz.Visible = false;
        return;
    }
    at.sxxz.Visible = true;
    at.sxxzRow = row;
    at.sxxz.Text = RoleNameOf(RoleCodeFromName(at.Grid1[std::size_t(row)].roleName));
}

// The list closes on any choice, even one refused below. The connecting-line role is accepted only
// for lines, and roles from Span upwards only for texts; a refused choice leaves the row as it
// was.
void sxxz_Click(TemplatesState& ts) {
    AttributePanelState& at = ts.attributes;
    if (!at.sxxz.Visible || at.sxxzRow < 0 || at.sxxzRow >= int(at.Grid1.size())) return;
    at.sxxz.Visible = false;
    AttributeRow& row = at.Grid1[std::size_t(at.sxxzRow)];
    const int entry = at.sxxz.index();
    if (entry < 0 || entry >= RoleNames().size()) return;
    if (entry == ElementRole::ConnectingLine && row.kind != ElementKind::Line) return;
    if (entry >= ElementRole::Span && row.kind != ElementKind::Text) return;
    row.roleName = RoleNames()[entry];
}

void sxxz_LostFocus(TemplatesState& ts) { ts.attributes.sxxz.Visible = false; }

// Saves after a confirmation. The rows find their records through the stored index, and only rows
// whose role name differs from the record's are carried over.
void Command26_Click(EditorContext& cx, TemplatesState& ts) {
    AttributePanelState& at = ts.attributes;
    if (at.shownFilePath.isEmpty() || at.records.Count <= 0) return;
    if (cx.prompts.ask(QStringLiteral("确认替换模型吗?"), kChooseTitle) != Answer::Yes) return;
    // A role the list does not name (the status mark 9) shows as "普通"; it is kept unless
    // the user chose another role for that row.
    for (const AttributeRow& row : at.Grid1) {
        if (row.index < 1 || row.index > at.records.Count) continue;
        ElementRecord& r = at.records[row.index];
        if (row.roleName != RoleNameOf(r.Role)) r.Role = std::int16_t(RoleCodeFromName(row.roleName));
    }
    if (!WriteTemplateFile(at.shownFilePath, at.records, at.records.Count, false)) {
        cx.prompts.showMessage(QStringLiteral("模板文件「%1」不能写入!").arg(QDir::toNativeSeparators(at.shownFilePath)),
                               kFileErrorTitle, Icon::Critical);
        return;
    }
    // Reached only after a successful write, so a failed one leaves the buffer with its former
    // roles.
    cx.ed.PlaceBuffer = at.records;
}

// Renames the file first and then the name inside it. All checks and the question come before the
// disk is touched, so a refusal leaves the file as it was.
void Image6_Click(EditorContext& cx, TemplatesState& ts) {
    AttributePanelState& at = ts.attributes;
    if (!fileCommandsAllowed(ts)) return;
    const QString newName = at.Text24.Caption.trimmed();
    if (!IsUsableTemplateName(newName)) {
        cx.prompts.showMessage(QStringLiteral("模板名称「%1」不能作为文件名!").arg(newName) + u'(' + TemplateNameProblem(newName) + u')',
                               QString());
        return;
    }
    const QString oldPath = at.shownFilePath;
    const QString folder = QFileInfo(oldPath).absolutePath();
    const QString newFile = TemplateFileName(newName);
    const QString oldName = TemplateDisplayName(QFileInfo(oldPath).fileName());
    // The search also finds the shown file itself, so an unchanged name is refused here as well.
    if (!matchNameInFolder(folder, newFile, QDir::Files).isEmpty()) {
        cx.prompts.showMessage(QStringLiteral("有重名文件存在!"), QString());
        return;
    }
    if (cx.prompts.ask(QStringLiteral("确认将模板「%1」改名为「%2」吗?").arg(oldName, newName), kChooseTitle) != Answer::Yes) return;
    const QString newPath = QDir(folder).filePath(newFile);
    if (!QFile::rename(oldPath, newPath)) {
        cx.prompts.showMessage(QStringLiteral("模板文件「%1」不能改名!").arg(QDir::toNativeSeparators(oldPath)), kFileErrorTitle,
                               Icon::Critical);
        return;
    }
    // The head and the material list name the template too: the file keeps its name inside.
    LoadedTemplate renamed = LoadTemplateFile(newPath);
    if (renamed.ok && RenameTemplateRecords(renamed.records, oldName, newName))
        WriteTemplateFile(newPath, renamed.records, renamed.count(), false);
    // Both paths must follow the rename, since later commands would otherwise work on a file that
    // no longer exists under the old name.
    at.shownFilePath = newPath;
    ts.library.LibraryFilePath = newPath;
    refreshFiles(cx, ts, ts.library.File2Index);
}

void Command24_Click(EditorContext& cx, TemplatesState& ts) {
    AttributePanelState& at = ts.attributes;
    if (!fileCommandsAllowed(ts)) return;
    const QString root = QDir::cleanPath(fileRoot(cx, ts));
    if (!PathIsInside(at.shownFilePath, root)) return;
    // The path is split relative to the root: "2.常用/a.mx" gives the file name "a.mx" and the
    // sub-folder "2.常用/", while a file directly in the root gives an empty sub-folder.
    const QString relative = QDir(root).relativeFilePath(at.shownFilePath);
    at.Command25.Enabled = true;
    at.CopyRoot = root + u'/';
    at.CopyFileName = relative.section(u'/', -1);
    at.CopySubFolder = relative.contains(u'/') ? relative.section(u'/', 0, -2) + u'/' : QString();
    at.Label49[1].Caption = QStringLiteral("待粘贴-文件名：") + at.CopyFileName;
}

// The source is rebuilt from the parts Command24_Click stored, so the user may change sub-folder
// in between. A successful paste disables the button, and another copy is needed before the next
// paste.
void Command25_Click(EditorContext& cx, TemplatesState& ts) {
    AttributePanelState& at = ts.attributes;
    LibraryPanelState& lib = ts.library;
    if (!at.Command25.Enabled || at.CopyFileName.isEmpty()) return;
    const QString source = QDir::cleanPath(at.CopyRoot + at.CopySubFolder + at.CopyFileName);
    const QString root = fileRoot(cx, ts);
    QString folder = lib.Com1_1Text.isEmpty() ? QDir::cleanPath(root) : SubFolderFilePath(root, lib.Com1_1Text);
    // A target folder that is missing or holds no files is replaced by the source's own folder,
    // where the copy then gets a new name.
    if (!QDir(folder).exists() || QDir(folder).entryList(QDir::Files).isEmpty())
        folder = QDir::cleanPath(at.CopyRoot + at.CopySubFolder);
    // The added "/x" makes the check concern a file within the folder, not the folder itself,
    // which may be the root.
    if (!PathIsInside(source, at.CopyRoot) || !PathIsInside(folder + QStringLiteral("/x"), root)) return;
    // The prefix is repeated until the name is free: "a.mx" becomes "复制a.mx", then "复制复制a.mx".
    QString name = at.CopyFileName;
    while (QFileInfo::exists(QDir(folder).filePath(name))) name = QStringLiteral("复制") + name;
    if (QFileInfo(source).isFile()) {
        if (!copyFileSafely(source, QDir(folder).filePath(name))) {
            cx.prompts.showMessage(QStringLiteral("模板文件「%1」不能复制!").arg(QDir::toNativeSeparators(source)), kFileErrorTitle,
                                   Icon::Critical);
            return;
        }
        at.Label49[1].Caption = QStringLiteral("新文件-") + name;
        at.Command25.Enabled = false;
    }
    ClearPreview(lib.Pic2);
    refreshFiles(cx, ts, 0);
}
