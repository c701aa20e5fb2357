/*
 * Puts the library panel into quick template mode, fills the quick-drawing panel from the template
 * in PlaceBuffer, and collects or refreshes quick templates on disk. SetUpQuickPanel is the link
 * between choosing and collecting: it copies the template's texts into the combos and its elements
 * into AssemblyBuffer, and CollectAssembly later builds a file from those two. It must therefore
 * run before an assembly can be collected. RefreshQuickTemplates works on the files of the listed
 * sub-folder alone and touches neither PlaceBuffer nor AssemblyBuffer.
 */
#include "templates/quick_template.h"

#include "common/app_paths.h"
#include "common/string_helpers.h"
#include "editing/editing_state.h"
#include "model/geometry.h"
#include "templates/adjust_grid.h"
#include "templates/library_panel.h"
#include "templates/library_preview.h"
#include "common/template_file.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Serves both as the label's text and as the mark of the mode: EnterQuickTemplateMode writes it
// and quickModeOn compares with it, so both must use this one constant.
const QString kQuickCaption = QStringLiteral("快速绘制模板");

// Ends in a slash because callers append folder names to it directly.
QString automaticRoot(const TemplatesState& ts) { return QDir(ts.AppDir).filePath(LibraryRoot::Automatic) + u'/'; }

bool quickModeOn(const EditorPanels& p) { return p.Library.Label6_9.Visible && p.Library.Label6_9.Caption == kQuickCaption; }

// The remembered quick template still exists (names compared ignoring letter case).
bool rememberedFileExists(const TemplatesState& ts) {
    const LibraryPanelState& lib = ts.library;
    if (lib.QuickTemplateFolder.isEmpty() || lib.QuickTemplateFile.isEmpty()) return false;
    // The name found on disk, not the remembered spelling, builds the next path, so the file
    // search also works where the file system distinguishes letter case.
    const QString folder = matchNameInFolder(automaticRoot(ts), lib.QuickTemplateFolder, QDir::Dirs | QDir::NoDotAndDotDot);
    if (folder.isEmpty()) return false;
    return !matchNameInFolder(automaticRoot(ts) + folder, lib.QuickTemplateFile, QDir::Files).isEmpty();
}

QStringList templateNames(const QString& folder) {
    QStringList names;
    for (const QString& f : ListTemplateFiles(folder)) names << TemplateDisplayName(f);
    return names;
}

// One centred text shows the first line-type group, two show both, and none hides both. With three
// or more the function returns at once and the controls keep the visibility they had.
void showLineTypes(QuickPanelState& q, int centredTexts) {
    if (centredTexts >= 3) return;
    const bool first = centredTexts >= 1, second = centredTexts >= 2;
    q.Label11.Visible = q.Combo4.Visible = q.Check4_5.Visible = first;
    q.Label12.Visible = q.Combo5.Visible = q.Check4_6.Visible = second;
    if (first) q.Label11.Caption = QStringLiteral("线型");
}

// Picks the tab from the voltage in the template's path. A 400V path leaves tabs 1 and 3 visible,
// a 10kV path tabs 0 and 2, and any other path all four. 400V is tested first and so wins if a
// path contains both.
void chooseGridTab(QuickPanelState& q, const QString& path) {
    // All tabs are shown again first, since the branches only hide tabs and an earlier template's
    // choice would otherwise remain.
    q.SSTAB1TabVisible = {true, true, true, true};
    if (path.contains(QStringLiteral("400V"))) {
        q.SSTAB1Tab = 1;
        q.gridFocus = 2;
        q.SSTAB1TabVisible[0] = q.SSTAB1TabVisible[2] = false;
        q.gridHeightLess = 300;
    } else if (path.contains(QStringLiteral("10kV"))) {
        q.SSTAB1Tab = 0;
        q.gridFocus = 1;
        q.SSTAB1TabVisible[1] = q.SSTAB1TabVisible[3] = false;
        q.gridHeightLess = 300;
    } else {
        q.SSTAB1Tab = 0;
        q.gridFocus = 1;
        q.gridHeightLess = 600;
    }
}

}  // namespace

// Takes a short way back when the mode is still on, the tool and sub-tool are those of the last
// template, and its file still exists: the remembered sub-folder and item are clicked again.
// Otherwise the panel is built from scratch and the first file of the starting sub-folder is
// clicked.
void EnterQuickTemplateMode(EditorContext& cx, TemplatesState& ts) {
    LibraryPanelState& lib = ts.library;
    EditingState& ed = cx.ed;
    EditorPanels& p = cx.panels;
    if (quickModeOn(p) && ed.ToolGroup == ts.placing.LastTemplateToolGroup && ed.SubTool == ts.placing.LastTemplateSubTool &&
        rememberedFileExists(ts)) {
        // Copied before the clicks below, so that a change they make to LastTemplateItem cannot
        // alter which file is picked.
        const int item = lib.LastTemplateItem;
        ClearPreview(lib.Pic2);
        p.shzp[PanelId::QuickDraw] = false;
        p.shzp[PanelId::Library] = true;
        Com1_1_Click(cx, ts, lib.QuickTemplateIndex);
        lib.File2Index = -1;
        File2_Click(cx, ts, item);
    } else {
        // The root is created if absent, so a new installation gets an empty list instead of a
        // missing folder.
        QDir().mkpath(automaticRoot(ts));
        p.QuickDraw.Check4[1].Value = false;
        p.Library.LocatingPointCount = 0;
        lib.Mode = LibraryMode::QuickTemplate;
        p.Library.Command2[1].Caption = QStringLiteral("确定");
        p.Library.Command2[2].Caption = QStringLiteral("删除");
        p.Library.sele.Visible = false;
        p.Library.Label6_9 = Control{kQuickCaption, true, true};
        ts.quick.placeIsDefault = true;
        ed.Label22 = QStringLiteral("选择起点坐标");
        p.Library.LibraryFolder.Caption = LibraryRoot::Automatic + u'/';
        const QString root = automaticRoot(ts);
        lib.Com1_1 = ListSubfolders(root);
        lib.Com1_1Index = -1;
        lib.Com1_1Text.clear();
        // The sub-folder named by the default file is preferred, then the first one. With no
        // sub-folders the index stays -1 and the text empty, which keeps the list access below in
        // range.
        const qsizetype at = lib.Com1_1.indexOf(ReadDefaultFile(root));
        if (at >= 0) lib.Com1_1Index = lib.QuickTemplateIndex = int(at);
        if (lib.Com1_1Index < 0 && !lib.Com1_1.isEmpty()) lib.Com1_1Index = 0;
        if (lib.Com1_1Index >= 0) lib.Com1_1Text = lib.Com1_1[lib.Com1_1Index];
        lib.File2Path = SubFolderFilePath(root, lib.Com1_1Text);
        lib.File2Pattern = QStringLiteral("*.mx");
        lib.File2 = ListTemplateFiles(lib.File2Path);
        lib.File2Index = -1;
        lib.File2Shown = true;
        lib.filelistShown = false;
        ClearPreview(lib.Pic2);
        p.shzp[PanelId::QuickDraw] = false;
        p.shzp[PanelId::Library] = true;
        if (!lib.File2.isEmpty()) File2_Click(cx, ts, 0);
    }
    lib.defaultButton = DefaultButton::Confirm;
}

// Resets the combos, then reads the roles of the buffered records to fill them. The grid tab and
// control visibility are settled before the quick-drawing panel is shown, and the assembly is
// copied last.
void SetUpQuickPanel(EditorContext& cx, TemplatesState& ts) {
    EditingState& ed = cx.ed;
    QuickPanelState& q = ts.quick;
    const QString elements = QDir(ts.AppDir).filePath(LibraryRoot::Elements) + u'/';
    q.Combo4.List = q.Combo5.List = templateNames(elements + ElementFolder::Lines);
    q.Combo15.List = templateNames(elements + ElementFolder::Poles);
    q.Combo4.Text.clear();
    q.Combo5.Text.clear();
    q.Combo15.Text.clear();
    q.Check4_5.Value = q.Check4_6.Value = false;
    int centred = 0;
    bool mainModel = false;
    const ElementList& buf = ed.PlaceBuffer;
    for (int i = 1; i <= buf.Count; ++i) {
        const ElementRecord& r = buf[i];
        if (r.Kind == ElementKind::Text && r.Role == ElementRole::CentredMainModel) {
            ++centred;
            // Record order decides the combos: the first centred text goes to Combo4, the second
            // to Combo5, and further ones are only counted for showLineTypes.
            if (centred == 1) q.LastLineType = q.Combo4.Text = FullWidthToSlash(r.Text);
            else if (centred == 2) q.LastLineType2 = q.Combo5.Text = FullWidthToSlash(r.Text);
        } else if (r.Kind == ElementKind::Text && r.Role == ElementRole::MainModel) {
            mainModel = true;
            q.LastPoleType = FullWidthToSlash(r.Text);
            q.Combo15.Text = r.Text;
        } else if (r.Kind == ElementKind::Line && r.Role == ElementRole::ConnectingLine && r.PointCount() >= 2) {
            // The sum is formed in 64 bits because two large coordinates could overflow an int.
            // For 100 and 301 the result is 401 / 2 = 200.
            ts.placing.QuickLineMidX = int((std::int64_t(r.Points[2].X) + r.Points[1].X) / 2);
        }
    }
    q.placeIsDefault = true;
    q.Combo15.Enabled = mainModel;
    showLineTypes(q, centred);
    cx.panels.shzp[PanelId::Library] = false;
    cx.panels.Picture3.Visible = true;
    ed.MouseOffCanvas = false;
    chooseGridTab(q, ts.library.LibraryFilePath);
    cx.panels.shzp[PanelId::QuickDraw] = true;
    ed.DragPhase = 0;
    // Kept as the insertion point that CollectAssembly falls back on when the first element has
    // fewer than three points.
    ed.track(TemplateSlot::QuickInsertion) = ed.track(TrackSlot::DragStart);
    const int m = std::min(cx.doc.PageRecordCount, buf.Count);
    ElementList assembly;
    assembly.Items.assign(std::size_t(std::max(m, 1)), ElementRecord{});
    // Record 1 moves to item 0 and Count becomes m - 1, so the first record is not counted as an
    // element. With m = 5, items 0 to 4 are filled and Count is 4. At least one item is allocated
    // even for an empty buffer.
    for (int i = 0; i < m; ++i) assembly.Items[std::size_t(i)] = buf[i + 1];
    assembly.Count = std::max(m - 1, 0);
    ts.placing.AssemblyBuffer = std::move(assembly);
}

QString CollectedAssemblyName(const QuickPanelState& quick) {
    QString name = quick.Combo15.Text;
    if (quick.Combo4.Enabled) name += u'-' + quick.Combo4.Text;
    if (quick.Combo5.Visible) name += u'-' + quick.Combo5.Text;
    return name.trimmed();
}

void CollectAssembly(EditorContext& cx, TemplatesState& ts) {
    EditingState& ed = cx.ed;
    if (cx.prompts.ask(QStringLiteral("确认将此组装模式收藏到常用模板」吗?"), kChooseTitle) != Answer::Yes) return;
    const QString name = CollectedAssemblyName(ts.quick);
    if (!IsUsableTemplateName(name) || ts.placing.AssemblyBuffer.Count <= 0) {
        cx.prompts.showMessage(QStringLiteral("没有模板名称!"), QString());
        return;
    }
    const QString path = automaticRoot(ts) + QStringLiteral("2.常用/") + TemplateFileName(name);
    // The second question is asked only when the file exists; any answer but Ok leaves it
    // untouched.
    if (QFileInfo(path).exists() &&
        cx.prompts.ask(QStringLiteral("确认更新现有同名「模板」吗?"), QStringLiteral("请慎重!"), AskButtons::OkCancel) != Answer::Ok)
        return;
    const ElementList& a = ts.placing.AssemblyBuffer;
    BoxRect frame = InvertedBox(cx.doc.SheetExtent);
    for (int i = 1; i <= a.Count; ++i) GrowBox(frame, a[i].Box);
    const double ux = cx.view.UnitsPerPixelX, uy = cx.view.UnitsPerPixelY;
    // A frame narrower than four pixels gains two on each side. With 10 units per pixel, 100 to
    // 110 becomes 80 to 130. The height is treated alike below, with Top as the larger value.
    if (frame.Right - frame.Left < 4 * ux) {
        frame.Left = roundToLong(frame.Left - 2 * ux);
        frame.Right = roundToLong(frame.Right + 2 * ux);
    }
    if (frame.Top - frame.Bottom < 4 * uy) {
        frame.Top = roundToLong(frame.Top + 2 * uy);
        frame.Bottom = roundToLong(frame.Bottom - 2 * uy);
    }
    ElementRecord head;
    head.Kind = ElementKind::HeaderRecord;
    head.Text = name;
    head.LineWidth = 1;
    // The head stores the record count including itself, so three elements give 4.
    head.LineStyle = std::int16_t(a.Count + 1);
    head.Box = frame;
    // The insertion point is the pole's reference point; a first record without one (a
    // plain element) leaves the template's own reference point.
    const WorldPoint insertion = a[1].PointCount() >= 3 ? a[1].Points[3] : ed.track(TemplateSlot::QuickInsertion);
    head.Points = {{frame.Left, frame.Top}, {frame.Left, frame.Top}, {frame.Right, frame.Bottom}, insertion};
    ElementList file;
    file.append(head);
    for (int i = 1; i <= a.Count; ++i) file.append(a[i]);
    if (!WriteTemplateFile(path, file, file.Count, false))
        cx.prompts.showMessage(QStringLiteral("模板文件「%1」不能写入!").arg(QDir::toNativeSeparators(path)),
                               QStringLiteral("错误!"), Icon::Critical);
}

void RefreshQuickTemplates(EditorContext& cx, TemplatesState& ts) {
    LibraryPanelState& lib = ts.library;
    if (!cx.panels.Library.LibraryFolder.Caption.contains(LibraryRoot::Automatic)) return;
    if (cx.prompts.ask(QStringLiteral("确认刷新自动模型吗?"), kChooseTitle) != Answer::Yes) return;
    QStringList missing, failed;
    for (const QString& file : std::as_const(lib.File2)) {
        const QString path = lib.File2Path + u'/' + file;
        // Each file is handled on its own: one that cannot be read or written goes into the failed
        // list and the loop carries on.
        LoadedTemplate loaded = LoadTemplateFile(path);
        if (!loaded.ok) {
            failed << file;
            continue;
        }
        ElementList& buf = loaded.records;
        for (int i = 1; i <= buf.Count; ++i) {
            ElementRecord& r = buf[i];
            if (r.Kind != ElementKind::TemplateHead || r.Role != ElementRole::Ordinary) continue;
            // The template's name is the part of its material list before the first comma; that
            // name finds the library standard whose list replaces the whole text.
            const QString name = r.Text.section(u',', 0, 0).trimmed();
            const auto standard = LoadTemplateByName(ts.AppDir, name, 0);
            // A template the library no longer has keeps the list it was collected with.
            if (!standard || !standard->loaded.ok || standard->materialList.isEmpty()) {
                if (!missing.contains(name)) missing << name;
                continue;
            }
            r.Text = standard->materialList;
        }
        if (!WriteTemplateFile(path, buf, buf.Count, false)) failed << file;
    }
    QString text = lib.Com1_1Text + QStringLiteral("\\下的所有自动模板已刷新！");
    if (!missing.isEmpty()) text += QStringLiteral("\n元素库中没有的模板保留原材料表：") + missing.join(QStringLiteral("、"));
    if (!failed.isEmpty()) text += QStringLiteral("\n不能刷新的文件：") + failed.join(QStringLiteral("、"));
    cx.prompts.showMessage(text, QString());
}
