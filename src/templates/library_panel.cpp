/*
 * Drives the template library panel: it opens the panel in a mode, lists folders and files,
 * searches by initials, loads the picked file for placing, and carries out the panel's buttons.
 * The root folder is kept in the LibraryFolder caption, so an opener sets that caption before it
 * lists anything. Picks from the file list and from the search results both end in pickFile, which
 * fills PlaceBuffer, the record counts and the preview. Confirming then works on that buffer
 * according to the tool in hand, and remembers the choice for quick template mode.
 */
#include "templates/library_panel.h"

#include "common/gbk.h"
#include "common/string_helpers.h"
#include "editing/copy_array.h"
#include "editing/editing_state.h"
#include "templates/library_preview.h"
#include "templates/quick_template.h"
#include "common/template_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <utility>

namespace {

const QString kWrongPath = QStringLiteral("选择的路径不对!");
const QString kErrorTitle = QStringLiteral("错误!");

void setRoot(EditorContext& cx, const QString& relative) { cx.panels.Library.LibraryFolder.Caption = relative; }

void showPanel(EditorContext& cx, bool on) { cx.panels.shzp[PanelId::Library] = on; }

QString selectedRoot(int sele) {
    switch (sele) {
    case 1: return LibraryRoot::Symbols;
    case 2: return LibraryRoot::Quotas;
    default: return LibraryRoot::Elements;
    }
}

// Drops the selection with the old list, since an index into it would name another file in the new
// one. cleanPath removes a trailing slash, so a later File2Path + "/" + name has just one.
void showFiles(LibraryPanelState& lib, const QString& folder, const QString& pattern = QStringLiteral("*.mx")) {
    lib.File2Path = QDir::cleanPath(folder);
    lib.File2Pattern = pattern;
    lib.File2 = ListTemplateFiles(lib.File2Path, pattern);
    lib.File2Index = -1;
}

// Puts the search results away and brings the file list back. filelist and LibraryListPaths are
// parallel, entry for entry, so they are emptied together.
void showFileList(LibraryPanelState& lib) {
    lib.File2Shown = true;
    lib.filelist.clear();
    lib.LibraryListPaths.clear();
    lib.filelistIndex = -1;
    lib.filelistShown = false;
}

// Reads the root through LibraryFolderPath, so setRoot must have run before it. It leaves no
// subfolder chosen; the caller chooses one if it wants to.
void listSubfoldersInto(EditorContext& cx, TemplatesState& ts) {
    LibraryPanelState& lib = ts.library;
    lib.Com1_1 = ListSubfolders(LibraryFolderPath(cx, ts));
    lib.Com1_1Index = -1;
    lib.Com1_1Text.clear();
}

// The common opening of the modes that relabel the panel.
void openRelabelled(EditorContext& cx, TemplatesState& ts, LibraryMode mode, const QString& caption,
                    const QString& confirm, const QString& second) {
    LibraryPanelState& lib = ts.library;
    EditorPanels& p = cx.panels;
    lib.Mode = mode;
    p.Library.Command2[1].Caption = confirm;
    p.Library.Command2[2].Caption = second;
    p.Library.sele.Visible = false;
    p.Library.Label6_9 = Control{caption, true, true};
    // The subfolders of the previous root go here; the caller sets its own root afterwards and
    // fills the lists from it.
    lib.Com1_1.clear();
    lib.Com1_1Index = -1;
    lib.Com1_1Text.clear();
    showFileList(lib);
    ClearPreview(lib.Pic2);
    cx.ed.RestartArmed = -1;
}

void pickFirstFile(EditorContext& cx, TemplatesState& ts) {
    if (!ts.library.File2.isEmpty()) File2_Click(cx, ts, 0);
}

// Loads path into PlaceBuffer and previews it; a file that is missing or damaged leaves an
// empty buffer (nothing can be placed) and names itself in the message.
void pickFile(EditorContext& cx, TemplatesState& ts, const QString& path, const QString& name, bool fromFile2) {
    LibraryPanelState& lib = ts.library;
    EditingState& ed = cx.ed;
    lib.LibraryFileName = name;
    // Any placing under way ends before the buffer it draws from is replaced. This happens for an
    // empty name too, which otherwise leaves buffer and preview as they are.
    ed.DragPhase = 0;
    ed.RestartArmed = -1;
    ts.placing.LastPlacedAt.reset();
    if (name.isEmpty()) return;
    lib.PreviewFileName = name;
    // Set before the load, so a damaged file remains the chosen one and deletePickedFile can still
    // remove it.
    lib.LibraryFilePath = path;
    // The records go into the buffer's own slots, whose records are replaced either way; the
    // buffer stays a list (empty) while they are read.
    GbkCodec codec;
    LoadedTemplate loaded = LoadTemplateFile(path, codec, lib.FileBytes, std::exchange(ed.PlaceBuffer, ElementList{}));
    if (!loaded.ok) {
        ed.PlaceBuffer.clear();
        lib.HeaderRecordCount = 0;
        ClearPreview(lib.Pic2);
        cx.prompts.showMessage(kWrongPath + u'\n' + TemplateFileProblem(path, loaded), kErrorTitle, Icon::Critical);
        return;
    }
    ed.PlaceBuffer = std::move(loaded.records);
    int n = ed.PlaceBuffer.Count;
    // The labels entry shows the files of the lines folder (see SubFolderFilePath), so a file
    // picked there is cut down to its label records. A search result is loaded whole.
    if (fromFile2 && lib.Com1_1Text == ElementFolder::Labels) n = KeepLineLabels(ed.PlaceBuffer, n);
    lib.HeaderRecordCount = n;
    // n is the count after any cutting down, so the page count, HeaderRecordCount and the buffer's
    // own Count agree. The frame below remains that of the whole file.
    cx.doc.PageRecordCount = n;
    ed.Boxes[1] = loaded.frame;
    PaintLibraryPreview(lib.Pic2, lib.Pic2Painter, ed.PlaceBuffer, n, loaded.frame);
    const ElementRecord& head = ed.PlaceBuffer[1];
    // The head's third point becomes the start of the drag; a head with fewer points leaves the
    // earlier start in place.
    if (head.PointCount() >= 3) ed.track(TrackSlot::DragStart) = head.Points[3];
    if (!fromFile2) lib.defaultButton = DefaultButton::Confirm;
}

// The confirm's common tail: the choice is remembered for quick template mode.
void rememberChoice(EditorContext& cx, TemplatesState& ts) {
    LibraryPanelState& lib = ts.library;
    EditingState& ed = cx.ed;
    ts.placing.LastTemplateToolGroup = ed.ToolGroup;
    ts.placing.LastTemplateSubTool = ed.SubTool;
    lib.QuickTemplateFolder = lib.Com1_1Text;
    // After a search File2Index is -1, because SearchLibrary refills File2 folder by folder. A
    // confirmed search result is therefore remembered with an empty file name and item -1.
    lib.QuickTemplateFile = lib.File2Index >= 0 && lib.File2Index < lib.File2.size() ? lib.File2[lib.File2Index] : QString();
    lib.LastTemplateItem = lib.File2Index;
    lib.QuickTemplateIndex = lib.Com1_1Index;
    if (ed.ToolGroup == ToolGroupId::QuickDraw && ed.SubTool == 1) showFileList(lib);
}

void deletePickedFile(EditorContext& cx, TemplatesState& ts) {
    LibraryPanelState& lib = ts.library;
    const QString path = lib.LibraryFilePath;
    // The file deleted is the one the preview shows, never one of another folder.
    if (path.isEmpty() || !QFileInfo(path).isFile() || !PathIsInside(path, LibraryFolderPath(cx, ts))) return;
    const QString name = TemplateDisplayName(QFileInfo(path).fileName());
    if (cx.prompts.ask(QStringLiteral("确认删除选定模型「%1」吗?").arg(name), QStringLiteral("请选择")) != Answer::Yes) return;
    if (!QFile::remove(path)) {
        cx.prompts.showMessage(QStringLiteral("模板文件「%1」不能删除!").arg(QDir::toNativeSeparators(path)), kErrorTitle,
                               Icon::Critical);
        return;
    }
    // The local copy of the path is still needed below to find the entry among the search results,
    // so clearing the state here does no harm.
    lib.LibraryFilePath.clear();
    lib.LibraryFileName.clear();
    cx.ed.PlaceBuffer.clear();
    lib.HeaderRecordCount = 0;
    ClearPreview(lib.Pic2);
    if (lib.filelistShown) {
        const qsizetype at = lib.LibraryListPaths.indexOf(path);
        if (at >= 0) {
            lib.LibraryListPaths.removeAt(at);
            lib.filelist.removeAt(at);
        }
        // The entries after the removed one have moved up, so the old index no longer fits. The
        // first remaining result is picked instead, and the search stays open.
        lib.filelistIndex = -1;
        if (!lib.filelist.isEmpty()) filelist_Click(cx, ts, 0);
        return;
    }
    // The folder is read again with the pattern it was listed with, so a narrowed list stays
    // narrowed after the deletion.
    showFiles(lib, lib.File2Path, lib.File2Pattern);
    pickFirstFile(cx, ts);
}

}  // namespace

// The result ends in a slash whenever the caption is not empty, and callers rely on that when they
// append a subfolder name directly. With AppDir "/app", both "lib" and "lib/" give "/app/lib/".
QString LibraryFolderPath(const EditorContext& cx, const TemplatesState& ts) {
    QString relative = cx.panels.Library.LibraryFolder.Caption;
    if (!relative.isEmpty() && !relative.endsWith(u'/')) relative += u'/';
    return QDir(ts.AppDir).filePath(relative);
}

// libraryFolder must already end in a slash. Labels have no files of their own here: that entry
// leads to the lines folder, and pickFile then keeps only the label records.
QString SubFolderFilePath(const QString& libraryFolder, const QString& subFolder) {
    const QString sub = subFolder == ElementFolder::Labels ? ElementFolder::Lines : subFolder;
    return QDir::cleanPath(libraryFolder + sub);
}

// Packs the kept records to the front, in order, within the same list. Record 1 stays whatever it
// is. The write position never passes the read position, so no unread record is overwritten. With
// a count of 5 where only 2 and 4 qualify, record 4 moves to place 3 and the count becomes 3; a
// count of 0 stays 0.
int KeepLineLabels(ElementList& buffer, int count) {
    int kept = std::min(count, 1);
    for (int i = 2; i <= count; ++i) {
        const ElementRecord& r = buffer[i];
        // A span counts whatever its kind, while a main model counts only when it is a text.
        const bool keep = r.Kind == ElementKind::TemplateHead || r.Role == ElementRole::Span ||
                          (r.Kind == ElementKind::Text && r.Role == ElementRole::CentredMainModel);
        if (keep) buffer[++kept] = buffer[i];
    }
    buffer.Count = kept;
    return kept;
}

void tianjiayuansu(EditorContext& cx, TemplatesState& ts) {
    LibraryPanelState& lib = ts.library;
    lib.Mode = LibraryMode::AddElement;
    cx.ed.RestartArmed = -1;
    cx.panels.Library.Label6_9.Visible = false;
    cx.panels.Library.sele.Visible = true;
    // mkpath succeeds without change when the folder is already there, so this matters only on a
    // first run.
    QDir().mkpath(QDir(ts.AppDir).filePath(LibraryRoot::Elements));
    setRoot(cx, selectedRoot(lib.sele) + u'/');
    const QString root = LibraryFolderPath(cx, ts);
    listSubfoldersInto(cx, ts);
    // The default file holds the subfolder last chosen in this root, as Com1_1_Click wrote it. If
    // that subfolder is gone, indexOf gives -1 and the first one is taken below.
    if (QFileInfo(root + kDefaultFileName).isFile()) {
        const qsizetype at = lib.Com1_1.indexOf(ReadDefaultFile(root));
        if (at >= 0) {
            lib.Com1_1Index = int(at);
            lib.QuickTemplateIndex = int(at);
        }
    }
    if (lib.Com1_1Index < 0 && !lib.Com1_1.isEmpty()) lib.Com1_1Index = 0;
    if (lib.Com1_1Index >= 0) lib.Com1_1Text = lib.Com1_1[lib.Com1_1Index];
    showFileList(lib);
    // With no subfolders the text is empty and the path is the root itself, so the root's own
    // files are listed.
    showFiles(lib, SubFolderFilePath(root, lib.Com1_1Text));
    ClearPreview(lib.Pic2);
    showPanel(cx, true);
    cx.panels.shzp[PanelId::TurnAndScale] = true;
    // Comes last, because it paints the preview that ClearPreview wiped above and needs the list
    // from showFiles.
    pickFirstFile(cx, ts);
}

void OpenLibraryForPoints(EditorContext& cx, TemplatesState& ts, bool replace) {
    openRelabelled(cx, ts, replace ? LibraryMode::ReplacePoint : LibraryMode::AddPoint,
                   replace ? QStringLiteral("替换点") : QStringLiteral("添加点"),
                   replace ? QStringLiteral("单替") : QStringLiteral("确定"),
                   replace ? QStringLiteral("全替") : QStringLiteral("删除"));
    setRoot(cx, LibraryRoot::Points + u'/');
    listSubfoldersInto(cx, ts);
    // Lists the files lying directly in the points folder and picks none, so PlaceBuffer is left
    // as it was until the user chooses.
    showFiles(ts.library, LibraryFolderPath(cx, ts));
    showPanel(cx, true);
}

void OpenLibraryForAnnotation(EditorContext& cx, TemplatesState& ts, int subTool) {
    openRelabelled(cx, ts, LibraryMode::Annotation, QStringLiteral("选择标注类型"), QStringLiteral("确定"),
                   QStringLiteral("关闭"));
    setRoot(cx, LibraryRoot::Annotations + u'/' +
                    (subTool == 0 ? QStringLiteral("其他标注/") : QStringLiteral("平直标注/")));
    // Emptied before the first file is picked, so an empty folder leaves nothing from an earlier
    // pick to be placed.
    cx.ed.PlaceBuffer.clear();
    showFiles(ts.library, LibraryFolderPath(cx, ts));
    showPanel(cx, true);
    pickFirstFile(cx, ts);
}

void OpenLibraryForPoleUses(EditorContext& cx, TemplatesState& ts) {
    LibraryPanelState& lib = ts.library;
    lib.Mode = LibraryMode::PoleUses;
    // The tool in hand is noted together with the mode; ConfirmsPoleUses compares against it
    // later.
    lib.PoleUsesToolGroup = cx.ed.ToolGroup;
    lib.PoleUsesSubTool = cx.ed.SubTool;
    setRoot(cx, LibraryRoot::Elements + u'/');
    listSubfoldersInto(cx, ts);
    if (!lib.Com1_1.isEmpty()) {
        lib.Com1_1Index = 0;
        lib.Com1_1Text = lib.Com1_1[0];
    }
    showFileList(lib);
    showFiles(lib, LibraryFolderPath(cx, ts) + ElementFolder::Poles);
    ClearPreview(lib.Pic2);
    showPanel(cx, true);
    cx.ed.RestartArmed = -1;
}

// The mode alone would not do: it stays PoleUses until another opener changes it, even when the
// user has since taken up a different tool.
bool ConfirmsPoleUses(const EditorContext& cx, const TemplatesState& ts) {
    const LibraryPanelState& lib = ts.library;
    return lib.Mode == LibraryMode::PoleUses && cx.ed.ToolGroup == lib.PoleUsesToolGroup &&
           cx.ed.SubTool == lib.PoleUsesSubTool;
}

void ClearLibrarySearch(TemplatesState& ts) {
    showFileList(ts.library);
    ClearPreview(ts.library.Pic2);
}

void Com1_1_Click(EditorContext& cx, TemplatesState& ts, int index) {
    LibraryPanelState& lib = ts.library;
    if (index < 0 || index >= lib.Com1_1.size()) return;
    lib.Com1_1Index = index;
    lib.Com1_1Text = lib.Com1_1[index];
    const QString root = LibraryFolderPath(cx, ts);
    showFiles(lib, SubFolderFilePath(root, lib.Com1_1Text), lib.File2Pattern);
    // The preview is wiped before pickFirstFile paints the new one; the other way round the new
    // preview would be lost. In a folder without files it stays blank.
    ClearPreview(lib.Pic2);
    showFileList(lib);
    pickFirstFile(cx, ts);
    lib.defaultButton = DefaultButton::Confirm;
    // This is what tianjiayuansu reads to reopen the same subfolder. A failed write only brings a
    // warning, since the folder is already open by then.
    if (!WriteDefaultFile(root, lib.Com1_1Text))
        cx.prompts.showMessage(QStringLiteral("「%1」不能写入!").arg(QDir::toNativeSeparators(root + kDefaultFileName)),
                               kErrorTitle, Icon::Warning);
}

// Takes the default away from the confirm button and leaves a different default alone. Clicking a
// subfolder, focusing the file list or picking a search result gives it back.
void Com1_1_KeyOther(TemplatesState& ts) {
    if (ts.library.defaultButton == DefaultButton::Confirm) ts.library.defaultButton = DefaultButton::None;
    ClearPreview(ts.library.Pic2);
}

void Com1_1_Enter(EditorContext& cx, TemplatesState& ts) {
    LibraryPanelState& lib = ts.library;
    if (cx.ed.ToolGroup == ToolGroupId::Dimensions) {
        lib.Com1_1Text.clear();
        return;
    }
    // Text that is exactly a listed subfolder is no search; anything else is taken as search
    // words.
    if (lib.Com1_1.contains(lib.Com1_1Text)) return;
    SearchLibrary(cx, ts, lib.Com1_1Text);
}

// Goes through every listed subfolder with showFiles, which overwrites File2 and File2Path on the
// way, and collects the matching names with their full paths. A blank text, or a root without
// subfolders, returns before any list is touched.
void SearchLibrary(EditorContext& cx, TemplatesState& ts, const QString& typed) {
    LibraryPanelState& lib = ts.library;
    const QString text = typed.trimmed().toLower();
    if (text.isEmpty() || lib.Com1_1.isEmpty()) return;
    lib.File2Shown = false;
    lib.filelistShown = true;
    lib.filelist.clear();
    lib.LibraryListPaths.clear();
    lib.filelistIndex = -1;
    const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QString root = LibraryFolderPath(cx, ts);
    GbkCodec codec;
    for (const QString& sub : std::as_const(lib.Com1_1)) {
        // The subfolder is taken by its own name, without the swap in SubFolderFilePath, so line
        // files do not turn up a second time as labels.
        showFiles(lib, root + sub);
        for (const QString& file : std::as_const(lib.File2)) {
            // Only names with the extension go on, so the chop below removes exactly the
            // extension.
            if (!file.endsWith(kTemplateExtension, Qt::CaseInsensitive)) continue;
            // Initials keep the letters of the name as written; the typed words are lower
            // case, so the initials are compared in lower case too ("A3图框" by "a3tk").
            const QString initials = PinyinInitials(file.chopped(kTemplateExtension.size()), codec).toLower();
            // Each word has to occur somewhere in the initials, in any order: "tk a3" finds the
            // same file as "a3 tk".
            bool all = true;
            for (const QString& w : words)
                if (!initials.contains(w)) {
                    all = false;
                    break;
                }
            if (!all) continue;
            // Both lists grow together, so one index gives the name to show and the path to load.
            lib.filelist << file;
            lib.LibraryListPaths << lib.File2Path + u'/' + file;
        }
    }
    if (!lib.filelist.isEmpty()) filelist_Click(cx, ts, 0);
}

QStringList SearchResultCaptions(const EditorContext& cx, const TemplatesState& ts) {
    const LibraryPanelState& lib = ts.library;
    const QDir root(LibraryFolderPath(cx, ts));
    QStringList out;
    for (int i = 0; i < lib.filelist.size(); ++i) {
        const QString path = i < lib.LibraryListPaths.size() ? lib.LibraryListPaths[i] : QString();
        // A result in subfolder "a" is shown as "a/x.mx", which tells apart files of the same
        // name. For a file directly in the root, path() gives "." and the bare name is used.
        const QString folder = QFileInfo(root.relativeFilePath(path)).path();
        out << (folder.isEmpty() || folder == QStringLiteral(".") ? lib.filelist[i] : folder + u'/' + lib.filelist[i]);
    }
    return out;
}

QString File2FilePath(const LibraryPanelState& lib) {
    if (lib.File2Index < 0 || lib.File2Index >= lib.File2.size()) return {};
    return lib.File2Path + u'/' + lib.File2[lib.File2Index];
}

void File2_Click(EditorContext& cx, TemplatesState& ts, int index) {
    LibraryPanelState& lib = ts.library;
    if (index < 0 || index >= lib.File2.size()) return;
    lib.File2Index = index;
    pickFile(cx, ts, File2FilePath(lib), lib.File2[index], true);
}

void filelist_Click(EditorContext& cx, TemplatesState& ts, int index) {
    LibraryPanelState& lib = ts.library;
    // Both lists are checked because both are read below.
    if (index < 0 || index >= lib.filelist.size() || index >= lib.LibraryListPaths.size()) return;
    lib.filelistIndex = index;
    pickFile(cx, ts, lib.LibraryListPaths[index], lib.filelist[index], false);
}

void File2_GotFocus(TemplatesState& ts) { ts.library.defaultButton = DefaultButton::Confirm; }

void LibraryList_LeftMouseUp(EditorContext& cx) { cx.panels.shzp[PanelId::Attributes] = false; }

// Chooses by tool group and sub tool what happens to the loaded buffer, mostly by setting the drag
// phase from which placing goes on. The quick draw and restore branches need loaded records.
void Command2_1_Click(EditorContext& cx, TemplatesState& ts, TemplateServices&) {
    EditingState& ed = cx.ed;
    // "一杆多用": the adjust form takes the pole's items; it wires this confirm itself.
    if (ConfirmsPoleUses(cx, ts)) return;
    cx.panels.shzp[PanelId::Attributes] = false;
    const bool loaded = ed.PlaceBuffer.Count > 0;
    if (ed.ToolGroup == ToolGroupId::Dimensions) {
        ed.DragPhase = ed.SubTool == 0 ? 1 : 0;
    } else if (ed.ToolGroup == ToolGroupId::Points) {
        ed.DragPhase = 1;
    } else if (ed.ToolGroup == ToolGroupId::Edit) {
        ed.DragPhase = 2;
    } else if (ed.ToolGroup == ToolGroupId::QuickDraw && (ed.SubTool == 1 || ed.SubTool == 6) && loaded) {
        if (cx.panels.QuickDraw.Check4[1].Value) {
            cx.panels.shzp[PanelId::TurnAndScale] = true;
            ed.DragPhase = 2;
            // The cursor slot is moved to the quick pen before the drag call, so that the buffer
            // is dragged to the pen and not to where the pointer last was.
            ed.track(TrackSlot::Cursor) = ed.track(TrackSlot::QuickPen);
            DragPlaceBuffer(cx);
            showPanel(cx, false);
        } else {
            SetUpQuickPanel(cx, ts);
        }
    } else if (ed.ToolGroup == ToolGroupId::QuickDraw && ed.SubTool == 5 && loaded) {
        ed.RestartArmed = -1;
        cx.panels.shzp[PanelId::TurnAndScale] = true;
        ed.DragPhase = 1;
    } else if (ed.ToolGroup >= ToolGroupId::RestoreOffset && loaded) {
        RestoreDeletedElements(cx, ts);
    }
    // Reached from every branch, and also when none applied; only the pole-uses confirm returns
    // before it.
    rememberChoice(cx, ts);
}

// Goes by the tool in hand, not by the caption or the panel's mode. Replacing covers page 1 to the
// last page and needs a loaded buffer; without one, the Edit tool falls through to the tests
// below.
void Command2_2_Click(EditorContext& cx, TemplatesState& ts, TemplateServices& services) {
    EditingState& ed = cx.ed;
    if (ed.ToolGroup == ToolGroupId::Edit && ed.SubTool == 0 && ed.PlaceBuffer.Count > 0) {
        services.ReplaceSymbols(cx, 1, cx.pageCount());
    } else if (ed.ToolGroup == ToolGroupId::Dimensions) {
        showPanel(cx, false);
    } else if (ed.ToolGroup < ToolGroupId::RestoreOffset) {
        deletePickedFile(cx, ts);
    } else {
        ExitRestoreMode(cx, ts);
    }
}

void Pic2_DblClick(EditorContext& cx, TemplatesState& ts, TemplateServices& services) {
    LibraryPanelState& lib = ts.library;
    if (lib.File2Path.contains(LibraryRoot::Symbols) || lib.LibraryFilePath.isEmpty()) return;
    // The file is read again, so the form gets all its records even if pickFile had cut the buffer
    // down to line labels. If the load fails, the buffer keeps what it held.
    LoadedTemplate loaded = LoadTemplateFile(lib.LibraryFilePath);
    if (!loaded.ok) {
        cx.prompts.showMessage(TemplateFileProblem(lib.LibraryFilePath, loaded), kErrorTitle, Icon::Critical);
        return;
    }
    cx.ed.PlaceBuffer = std::move(loaded.records);
    lib.HeaderRecordCount = cx.ed.PlaceBuffer.Count;
    cx.ed.Boxes[1] = loaded.frame;
    if (!ts.materialLibraryExists) {
        cx.prompts.showMessage(QStringLiteral("概预算中缺失「通用」材料库!"), QStringLiteral("警告"), Icon::Warning);
        return;
    }
    services.OpenTemplateMakingForm(cx);
}
