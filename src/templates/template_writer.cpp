/*
 * Turns the elements selected on the page into a template file. The panel functions offer folder
 * and name; the two button handlers check the input, choose the kind of head and call
 * zucheng_moban, which puts a head record in front of the selection, moves everything to the
 * file's origin and writes it. The work is done on ed.Selection itself, with SelectedIndexes as
 * its parallel list, both counted from 1, so the handlers clear the selection afterwards. Boxes[3]
 * keeps the frame while Boxes[1] is in use.
 */
#include "templates/template_writer.h"

#include "common/app_paths.h"
#include "common/string_helpers.h"
#include "editing/editing_state.h"
#include "editing/transforms.h"
#include "model/geometry.h"
#include "common/template_file.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <array>

namespace {

// Command2_0_Click compares the panel's caption with this text to learn that no locating point is
// set, so every space in it counts.
const QString kNoLocatingPoint = QStringLiteral(" x:   y:");
const QString kSaveCaption = QStringLiteral("确      定");

// Civil kinds of a material head: object code and number of parameter values.
struct CivilKind {
    std::int16_t objectCode;
    int params;
};
std::optional<CivilKind> civilKind(int option) {
    switch (option) {
    case 0: return CivilKind{100, 13};   // 人孔
    case 1: return CivilKind{300, 13};   // 手孔
    case 3: return CivilKind{200, 18};   // 管沟
    default: return std::nullopt;         // 非管道, or none set
    }
}

// The working selection's page indexes, one per selected record.
std::vector<int>& selectionIndexes(EditingState& ed) {
    // Slot 0 is unused, hence one entry more than records. Missing entries become 0, which stands
    // for no page element.
    ed.SelectedIndexes.resize(std::size_t(ed.Selection.Count) + 1, 0);
    return ed.SelectedIndexes;
}

bool selectionStartsWithCoveringBlock(const EditingState& ed) {
    if (ed.Selection.Count <= 0) return false;
    const ElementRecord& first = ed.Selection[1];
    // A head's LineStyle holds the number of records it spans, itself included. Of 5 selected
    // records, a block head with 5 covers them all; one with 4 leaves a record outside.
    return first.Kind == ElementKind::BlockHead && first.LineStyle >= ed.Selection.Count;
}

// Packs the records that are not heads to the front, in order, and moves their page indexes along
// with them. Head, line, head, text becomes line, text: Count is 2 and both lists end with 3
// entries, slot 0 included.
void removeHeads(ElementList& list, std::vector<int>& indexes) {
    int kept = 0;
    for (int i = 1; i <= list.Count; ++i) {
        if (list[i].Kind >= ElementKind::TemplateHead) continue;
        ++kept;
        if (kept != i) {
            list[kept] = list[i];
            indexes[std::size_t(kept)] = indexes[std::size_t(i)];
        }
    }
    list.Count = kept;
    list.Items.resize(std::size_t(kept) + 1);
    indexes.resize(std::size_t(kept) + 1);
}

// The file an existing template of that name lives in, letter case ignored, or empty.
QString existingFile(const QString& folder, const QString& fileName) {
    const QString found = matchNameInFolder(folder, fileName, QDir::Files);
    return found.isEmpty() ? QString() : QDir(folder).filePath(found);
}

bool isSelected(const EditingState& ed, int pageIndex) {
    for (int i = 1; i <= ed.Selection.Count && i < int(ed.SelectedIndexes.size()); ++i)
        if (ed.SelectedIndexes[std::size_t(i)] == pageIndex) return true;
    return false;
}

// Steps 3 to 6: records of the step-1 copy selected again get role, when kind fits.
void assignRoles(EditorContext& cx, TemplatesState& ts, std::int16_t role, int onlyKind) {
    EditingState& ed = cx.ed;
    std::vector<int>& wizard = ts.templatePanel.WizardIndexes;
    for (int i = 1; i <= ed.PlaceBuffer.Count && i < int(wizard.size()); ++i) {
        // A negative onlyKind lets every kind through.
        if (onlyKind >= 0 && ed.PlaceBuffer[i].Kind != onlyKind) continue;
        // The copy has no link to the page but its index list, so a record is recognised by the
        // page index it was copied from. An element picked in two steps keeps the later role that
        // fits it.
        if (isSelected(ed, wizard[std::size_t(i)])) ed.PlaceBuffer[i].Role = role;
    }
}

}  // namespace

void ListTemplatePanelFolders(TemplatesState& ts, const QString& subLibraryFolder) {
    TemplatePanelState& tp = ts.templatePanel;
    // The folder must end with a slash, because sub-folder names are appended to it directly.
    tp.SubLibraryFolder = subLibraryFolder;
    tp.Com1_0 = ListSubfolders(subLibraryFolder);
    tp.Com1_0Text.clear();
    tp.ma1_0.clear();
    tp.ma1_0Text.clear();
}

void Com1_0_Click(EditorContext& cx, TemplatesState& ts, int index) {
    TemplatePanelState& tp = ts.templatePanel;
    if (index < 0 || index >= tp.Com1_0.size()) return;
    tp.Com1_0Text = tp.Com1_0[index];
    // Depends on the panel's title, which therefore has to be set before a folder is chosen.
    tp.Option4Shown =
        cx.panels.Library.Label6[0].Caption == QStringLiteral("添加元素") && tp.Com1_0Text.contains(QStringLiteral("管道"));
    tp.ma1_0.clear();
    const QDir folder(tp.SubLibraryFolder + tp.Com1_0Text);
    // Names are cut at their first dot, so "a.b.mx" would be listed as "a".
    for (const QString& f : folder.entryList({QStringLiteral("*.m*")}, QDir::Files, QDir::Name | QDir::IgnoreCase))
        tp.ma1_0 << FullWidthToSlash(f.section(u'.', 0, 0));
    const auto it = std::find_if(tp.ma1_0.begin(), tp.ma1_0.end(),
                                 [](const QString& n) { return n.toLower() == QStringLiteral("ma1"); });
    // The default name is offered even when no such file exists. A file "MA1" counts as present,
    // yet the name field still gets "ma1".
    if (it == tp.ma1_0.end()) tp.ma1_0 << QStringLiteral("ma1");
    tp.ma1_0Text = QStringLiteral("ma1");
}

void SetUpElementTemplatePanel(EditorContext& cx, TemplatesState& ts) {
    EditorPanels& p = cx.panels;
    TemplatePanelState& tp = ts.templatePanel;
    static constexpr const char16_t* kTitles[] = {u"添加元素", u"添加图形符号", u"添加定额"};
    static constexpr const char16_t* kRoots[] = {u"元素", u"符号", u"定额"};
    // A value outside 0 to 2 takes the nearest library, which keeps both tables within bounds.
    const int sele = std::clamp(ts.library.sele, 0, 2);
    const QString title = QString::fromUtf16(kTitles[sele]);
    p.Library.Check9.Visible = sele == 1;
    p.Library.Label6[0].Caption = title;
    p.Library.Label6[1].Caption = QStringLiteral("添加名称");
    ListTemplatePanelFolders(ts, QDir(ts.AppDir).filePath(QString::fromUtf16(kRoots[sele])) + u'/');
    // Graphic symbols carry no material list: their panel stands at half height.
    p.Library.TemplatePanelHalfHeight = sele == 1;
    // The first folder is chosen for the user, which also fills the name list and decides whether
    // the civil options show.
    if (!tp.Com1_0.isEmpty()) Com1_0_Click(cx, ts, 0);
    if (!tp.Option4Shown) {
        tp.Text21.clear();
        tp.Text22.clear();
    }
    p.shzp[PanelId::TemplateParameters] = true;
}

// Puts a new record 1 in front of the list and gives it the frame and the locating points. Kind
// and Text are left to the caller, since the new record starts as a copy of the former first one.
void InsertTemplateHead(EditorContext& cx, ElementList& list, std::vector<int>& indexes) {
    EditingState& ed = cx.ed;
    ElementRecord head = list.Count > 0 ? list[1] : ElementRecord{};
    // zucheng_moban restores Boxes[1] from this copy after it has moved the elements.
    ed.Boxes[3] = ed.Boxes[1];
    const BoxRect f = ed.Boxes[1];
    list.Items.insert(list.Items.begin() + 1, head);
    ++list.Count;
    // Count already includes the head here. The list is first padded to cover the old records,
    // then gets a 0 for the head, which has no element on the page; with 4 records it goes from 5
    // entries to 6.
    indexes.resize(std::max<std::size_t>(indexes.size(), std::size_t(list.Count)), 0);
    indexes.insert(indexes.begin() + 1, 0);
    indexes.resize(std::size_t(list.Count) + 1);
    ElementRecord& h = list[1];
    h.LineStyle = std::int16_t(list.Count);
    h.LineWidth = 1;
    // Points 1 and 2 are the frame's corners and the locating points follow. One locating point
    // gives 3 points, the third read from the SnapStart slot; two give 4, the last from the slot
    // after it.
    const int points = std::max(cx.panels.Library.LocatingPointCount, 0) + 2;
    ed.track(points + 10);
    h.setPointCount(points);
    h.Box = f;
    h.Points[0] = h.Points[1] = {f.Left, f.Top};
    h.Points[2] = {f.Right, f.Bottom};
    for (int k = 3; k <= points; ++k) h.Points[std::size_t(k)] = ed.track(TrackSlot::SnapStart + k - 3);
}

// Builds and writes the template, with aa as the kind of its head and mc as the word used in the
// question. Returns true only when the file was written. All refusals come before the selection is
// touched; after them it holds the file's records and no longer the page's.
bool zucheng_moban(EditorContext& cx, TemplatesState& ts, TemplateServices& services, int aa, QString mc) {
    EditingState& ed = cx.ed;
    TemplatePanelState& tp = ts.templatePanel;
    tp.LibraryFolderName = tp.Com1_0Text;
    if (tp.LibraryFolderName.isEmpty()) {
        cx.prompts.showMessage(QStringLiteral("没有子目录，请创建！"), QString());
        return false;
    }
    if (!IsUsableTemplateName(tp.ma1_0Text)) {
        cx.prompts.showMessage(QStringLiteral("模板名称「%1」不能作为文件名!").arg(tp.ma1_0Text) + u'(' +
                                   TemplateNameProblem(tp.ma1_0Text) + u')',
                               QString());
        return false;
    }
    const QString folder = tp.SubLibraryFolder + tp.LibraryFolderName;
    const QString fileName = TemplateFileName(tp.ma1_0Text.trimmed());
    QString path = QDir(folder).filePath(fileName);
    ts.library.LibraryFileName = fileName;
    // More than wording: the new word steers the block branch below, and filling the second text
    // while emptying the first opens that branch for symbols.
    if (mc == QStringLiteral("元素")) {
        if (ts.library.sele == 1) {
            mc = QStringLiteral("图形符号");
            tp.Text22 = QStringLiteral("块");
            tp.Text21.clear();
        } else if (ts.library.sele == 2) {
            mc = QStringLiteral("定额模型");
        }
    }
    // The look-up ignores letter case, so "MA1.mx" is found for "ma1.mx" and overwritten under its
    // own spelling instead of getting a twin.
    if (const QString existing = existingFile(folder, fileName); !existing.isEmpty()) {
        if (cx.prompts.ask(QStringLiteral("确认更新现有同名「%1」吗?").arg(mc), QStringLiteral("请慎重!"), AskButtons::OkCancel) !=
            Answer::Ok) {
            ts.library.LibraryFileName.clear();
            return false;
        }
        path = existing;   // the file of that name, as it is spelled on disk
    }
    ElementList& list = ed.Selection;
    std::vector<int>& indexes = selectionIndexes(ed);
    // A graphic symbol with "块" becomes one block, unless it already is one; an element on
    // the full panel carries the material list typed into Text22.
    if (cx.panels.shzp[PanelId::TemplateParameters] && !tp.Text22.isEmpty() && tp.Text21.isEmpty()) {
        const bool symbol = mc == QStringLiteral("图形符号");
        if (symbol && cx.panels.Library.Check9.Value && !selectionStartsWithCoveringBlock(ed)) {
            InsertTemplateHead(cx, list, indexes);
            list[1].Kind = ElementKind::BlockHead;
            list[1].Text = QStringLiteral("块");
        } else if (!symbol && !cx.panels.Library.TemplatePanelHalfHeight) {
            InsertTemplateHead(cx, list, indexes);
            ElementRecord& h = list[1];
            h.Kind = ElementKind::TemplateHead;
            QString text = tp.Text22;
            // One closing line break of the text box is dropped, as it is not part of the material
            // list.
            if (text.endsWith(QStringLiteral("\r\n"))) text.chop(2);
            h.Text = text;
            // Option 3, for example, gives object code 200 and room for 18 values. Options outside
            // 0, 1 and 3 leave the head's code and values alone.
            if (const auto civil = civilKind(tp.Option4)) {
                h.ObjectCode = civil->objectCode;
                h.Params.resize(std::size_t(civil->params), 0.0);
            }
        }
        tp.Text21.clear();
        tp.Text22.clear();
    }
    // A kind above 0 allows no heads within the template, so they go before the new one is put in
    // front. Otherwise nested heads stay.
    if (aa > 0) removeHeads(list, indexes);
    InsertTemplateHead(cx, list, indexes);
    list[1].Kind = std::int16_t(aa);
    list[1].Text = FullWidthToSlash(tp.ma1_0Text.trimmed());
    // A copy of the frame is taken as the starting point of the move: its Left and Top corner goes
    // to 0 and the sheet extent, so a file does not depend on where the elements were drawn.
    const BoxRect frame = ed.Boxes[1];
    MoveElements(cx, nullptr, list, 1, list.Count, {}, {frame.Left, frame.Top}, {0, cx.doc.SheetExtent});
    for (int i = 1; i <= list.Count; ++i) {
        if (list[i].Kind == ElementKind::Text) services.MeasureTextElement(list[i]);
        // Group numbers belong to the page and are not carried into the file.
        list[i].GroupNo = 0;
    }
    const bool written = WriteTemplateFile(path, list, list.Count, true);
    // Restored before the result is looked at, so a failed write leaves the frame as it was too.
    ed.Boxes[1] = ed.Boxes[3];
    if (!written) {
        cx.prompts.showMessage(QStringLiteral("模板文件「%1」不能写入!").arg(QDir::toNativeSeparators(path)),
                               QStringLiteral("错误!"), Icon::Critical);
        ts.library.LibraryFileName.clear();
    }
    return written;
}

// The save button of the panel. The open tool and sub-tool decide which kind of head is written;
// with another tool nothing is written, but the selection is still dropped.
void Command2_0_Click(EditorContext& cx, TemplatesState& ts, TemplateServices& services) {
    EditingState& ed = cx.ed;
    TemplatePanelState& tp = ts.templatePanel;
    Control& save = cx.panels.Library.Command2[0];
    if (tp.Com1_0Text.isEmpty()) return;
    if (cx.panels.Library.Label6[4].Caption == kNoLocatingPoint) {
        save.Caption = QStringLiteral("框选元素并确定定位坐标-确定");
        return;
    }
    // Two filled texts would mean two material lists. The typed one is emptied and the caption
    // says so; the next press then finds one text and goes on.
    if (!tp.Text21.isEmpty() && !tp.Text22.isEmpty()) {
        tp.Text22.clear();
        save.Caption = QStringLiteral("拒绝连接多模板-确定");
        return;
    }
    save.Caption = kSaveCaption;
    QDir().mkpath(tp.SubLibraryFolder + tp.Com1_0Text);
    const WorldPoint locating = ed.track(TrackSlot::DragStart);
    // A locating point with both coordinates below 1 counts as not set; one coordinate of 1 or
    // more is enough.
    if (tp.ma1_0Text.isEmpty() || ed.Selection.Count <= 0 || (locating.X < 1 && locating.Y < 1)) return;
    if (ed.ToolGroup == ToolGroupId::Edit && ed.SubTool == 7) {
        zucheng_moban(cx, ts, services, ElementKind::PointHead, QStringLiteral("点"));
    } else if (ed.ToolGroup == ToolGroupId::Dimensions && ed.SubTool == 6) {
        zucheng_moban(cx, ts, services, ElementKind::AnnotationHead, QStringLiteral("标注"));
    } else if (ed.ToolGroup == ToolGroupId::QuickDraw && ed.SubTool == 4) {
        // The boxes of what is written, so that the placed template is picked where it is.
        for (int i = 1; i <= ed.Selection.Count; ++i)
            ed.Selection[i].Box = ComputeElementBox(ed.Selection[i], cx.doc.SheetExtent);
        zucheng_moban(cx, ts, services, ElementKind::HeaderRecord, QStringLiteral("元素"));
    }
    // Reached whatever the save returned, a cancelled question included, so the elements must be
    // selected again for another try. The redraw comes last to show the cleared state.
    ed.DragPhase = 0;
    ClearSelection(ed);
    cx.painter.SnapMode = 0;
    cx.painter.SnapCount = 0;
    ed.SnappedIndex = 0;
    cx.FrameStyle() = 0;
    RedrawCanvas(cx);
}

// One button for the seven steps, with DragPhase as the step counter. Step 1 copies the selection,
// steps 2 to 6 add the centre and the roles to that copy, and step 7 writes it. A step whose input
// is missing returns early, so neither the counter nor the selection changes.
void Command2_3_Click(EditorContext& cx, TemplatesState& ts, TemplateServices& services) {
    EditingState& ed = cx.ed;
    TemplatePanelState& tp = ts.templatePanel;
    QString& step = cx.panels.Library.Label6[4].Caption;
    selectionIndexes(ed);
    switch (ed.DragPhase) {
    case 1: {
        if (ed.Selection.Count <= 0) return;
        ed.Boxes[3] = ed.Boxes[1];
        ed.track(TemplateSlot::WizardFrameNear) = {ed.Boxes[1].Left, ed.Boxes[1].Top};
        ed.track(TemplateSlot::WizardFrameFar) = {ed.Boxes[1].Right, ed.Boxes[1].Bottom};
        // Later steps need the live selection for their own picks, so the elements, their page
        // indexes and the frame are put aside together.
        ed.PlaceBuffer = ed.Selection;
        tp.WizardIndexes = ed.SelectedIndexes;
        for (int i = 1; i <= ed.PlaceBuffer.Count; ++i) {
            ElementRecord& r = ed.PlaceBuffer[i];
            // Template heads and texts keep the role they already have; other kinds start as
            // ordinary, which removes roles from an earlier template.
            if (r.Kind != ElementKind::TemplateHead && r.Kind != ElementKind::Text) r.Role = ElementRole::Ordinary;
        }
        ed.DragPhase = 2;
        step = QStringLiteral("第2步:确定定位中心坐标");
        break;
    }
    case 2: {
        const WorldPoint c = ed.track(TrackSlot::DragStart), a = ed.track(TemplateSlot::WizardFrameNear),
                         b = ed.track(TemplateSlot::WizardFrameFar);
        // The centre must lie strictly within the frame, whichever corner was drawn first. Between
        // X 100 and 300, a click at 300 is refused and the step stays 2.
        const bool inside = c.X > std::min(a.X, b.X) && c.X < std::max(a.X, b.X) && c.Y > std::min(a.Y, b.Y) &&
                            c.Y < std::max(a.Y, b.Y);
        if (!inside) return;
        ed.track(TemplateSlot::LocatingPoints) = c;
        ed.DragPhase = 3;
        step = QStringLiteral("第3步:确定2点中心的元素");
        break;
    }
    case 3:
    case 4:
    case 5:
    case 6: {
        // Steps 3 to 6 each give the picked elements one role, taken only by the kind of
        // element it fits (-1: any), and name the next step.
        struct RoleStep {
            std::int16_t role;
            int onlyKind;
            QString next;
        };
        const std::array<RoleStep, 4> roleSteps{{
            {ElementRole::BetweenPoints, -1, QStringLiteral("第4步:确定连接2点的直线")},
            {ElementRole::ConnectingLine, ElementKind::Line, QStringLiteral("第5步:确定要居中的主型号")},
            {ElementRole::CentredMainModel, ElementKind::Text, QStringLiteral("第6步:确定要替换距离的字")},
            {ElementRole::Span, ElementKind::Text, QStringLiteral("第7步:完成")},
        }};
        // Steps 3 to 6 map to entries 0 to 3. Nothing has to be picked: an empty selection gives
        // no role and still moves on, which is how a role is left out.
        const RoleStep& r = roleSteps[std::size_t(ed.DragPhase - 3)];
        assignRoles(cx, ts, r.role, r.onlyKind);
        ed.DragPhase += 1;
        step = r.next;
        break;
    }
    case 7: {
        // A missing folder or name keeps the step at 7, so the button can be pressed again once it
        // is filled in.
        if (tp.Com1_0Text.isEmpty()) {
            cx.prompts.showMessage(QStringLiteral("没有路径名！"), QString());
            return;
        }
        QDir().mkpath(tp.SubLibraryFolder + tp.Com1_0Text);
        if (tp.ma1_0Text.isEmpty()) {
            cx.prompts.showMessage(QStringLiteral("没有模板名称!"), QString());
            return;
        }
        // The earlier steps cleared the selection, so the copy with its roles, its page indexes
        // and its frame must be back before the template is built.
        ed.Selection = ed.PlaceBuffer;
        ed.SelectedIndexes = tp.WizardIndexes;
        ed.Boxes[1] = ed.Boxes[3];
        // The wizard sets exactly one centre, which gives the head three points.
        cx.panels.Library.LocatingPointCount = 1;
        zucheng_moban(cx, ts, services, ElementKind::HeaderRecord, QStringLiteral("模板"));
        ed.DragPhase = 0;
        ClearSelection(ed);
        ed.PlaceBuffer.clear();
        cx.panels.shzp[PanelId::TemplateParameters] = false;
        services.SelectSubTool(cx, 1);
        RedrawCanvas(cx);
        return;
    }
    default: return;
    }
    // Every step that went through ends here, so the next one starts with an empty pick and cannot
    // give its role to the elements of the last.
    ClearSelection(ed);
}
