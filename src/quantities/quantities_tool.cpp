/*
 * Carries out the clicks and drags of the quantities tool, chosen by the current sub-tool. A drag
 * only extends the band and notes that it happened; the click that follows ends the band and acts
 * on its selection, so the two entry points at the end must run in that order. What has to survive
 * between events is kept in QuantitiesState, while the picked records pass through the editor's
 * shared selection, which handlers copy out before clearing it. Page changes go through an
 * EditStep and are followed by a redraw, and marks drawn straight on the canvas come after that
 * redraw.
 */
#include "quantities/quantities_tool.h"

#include "common/colorref.h"
#include "common/main_material_list.h"
#include "editing/edit_undo.h"
#include "editing/editing_state.h"
#include "editing/picking.h"
#include "editing/text_pick.h"
#include "editing/selection.h"
#include "editing/tool_palette.h"
#include "quantities/dissolve.h"
#include "quantities/page_picture.h"
#include "quantities/project_overview.h"
#include "quantities/template_picks.h"
#include "model/geometry.h"
#include "model/paper_setup.h"

#include <QDir>
#include <QFile>

namespace {

using OverviewStep = QuantitiesState::OverviewStep;
const QString kChooseTitle = QStringLiteral("请选择");

// The picks count from 1, since entry 0 holds the record under the cursor. The second bound guards
// against a list shorter than the count: with a count of 3 and a list of size 3, only entries 1
// and 2 are returned.
std::vector<int> selectedIndexes(const EditingState& ed) {
    std::vector<int> out;
    for (int i = 1; i <= ed.Selection.Count && i < int(ed.SelectedIndexes.size()); ++i)
        out.push_back(ed.SelectedIndexes[std::size_t(i)]);
    return out;
}

// Replaces the page by a changed copy as one edit step: only records that differ are kept.
void storeChangedPage(EditorContext& cx, ElementList& changed, int changedCount) {
    const ElementList& page = cx.doc.PageElements;
    const int before = cx.pageCount();
    EditStep step(cx);
    std::vector<int> differing;
    // Records past the new end count as differing too, so that they are kept before being cut.
    // With 10 records before and 8 after, 9 and 10 are listed whatever they hold.
    for (int i = 1; i <= before; ++i)
        if (i > changedCount || !(changed[i] == page[i])) differing.push_back(i);
    KeptRecords kept = step.keepEach(differing);
    for (auto [i, record] : kept)
        if (i <= changedCount) record = std::move(changed[i]);
    kept.cutTo(changedCount);
    // Runs only when the page grew: from 10 records to 12, it appends 11 and 12 in that order, so
    // their indexes match those in the changed copy.
    for (int i = before + 1; i <= changedCount; ++i) AppendToPage(cx.doc, std::move(changed[i]));
    step.commit();
}

void eraseFrame(EditorContext& cx) {
    // The style is held by reference, so the offset changes the editor's own frame style and not a
    // local copy. Styles outside 1 to 9 are left alone and nothing is drawn.
    if (int& style = cx.FrameStyle(); style >= 1 && style <= 9) {
        style += FrameStyleCode::EraseOffset;
        DrawSelectionFrame(cx, style, DrawModeCode::Mask);
    }
}

// ---- Sub-tool 0: the project overview ----

void runOverview(EditorContext& cx, QuantitiesState& qs, std::optional<std::vector<int>> scope) {
    const QString appDir = qs.AppDir;
    LibrarySession library(qs.materialLibraryPath ? qs.materialLibraryPath() : QString());
    if (!library.isOpen()) {
        cx.prompts.showMessage(QStringLiteral("概预算中缺失「通用」材料库!\n") + library.error(), QStringLiteral("警告"),
                               Icon::Warning);
        return;
    }
    const std::optional<QString> text = ReadOverviewTemplate(QDir(appDir).filePath(QStringLiteral("图标/gcgk.txt")));
    if (!text) {
        cx.prompts.showMessage(QStringLiteral("工程概况模板文件不存在或无法读取:\n") +
                                   QDir(appDir).filePath(QStringLiteral("图标/gcgk.txt")),
                               QStringLiteral("警告"), Icon::Warning);
        return;
    }
    const TemplateFolders folders(appDir);
    const MainMaterialLines mains = MainMaterialLines::read(mainMaterialListPath(appDir));
    OverviewEnvironment env{folders, library, mains, *text,
                            [&](const QString& name) { return LoadSymbolTemplate(appDir, name); },
                            [&](ElementRecord& r) { cx.services.measureText(r); }};
    // The overview is built on a copy, because storeChangedPage finds the differing records by
    // comparing it with the page as it still stands.
    ElementList work = cx.doc.PageElements;
    int count = cx.pageCount();
    work.ensureUpper(count);
    OverviewPage target{work, count, cx.doc.SheetExtent, cx.view.SheetWidth, cx.view.SheetHeight};
    const OverviewResult r =
        BuildProjectOverview(target,
                             {cx.ed.track(TrackSlot::Cursor), std::move(scope), qs.frameName ? qs.frameName() : QString()},
                             env);
    storeChangedPage(cx, work, count);
    cx.FrameStyle() = 0;
    RedrawCanvas(cx);
    // Shown after the page is stored: a build that stops early still leaves its changes on the
    // page, as one edit step.
    if (!r.stopMessage.isEmpty()) cx.prompts.showMessage(r.stopMessage, QString());
}

void overviewClick(EditorContext& cx, QuantitiesState& qs) {
    EditingState& ed = cx.ed;
    if (qs.overviewStep == OverviewStep::BandDragged) {
        ed.track(TrackSlot::End) = ed.track(TrackSlot::Cursor);
        EndSelectBand(cx);
        if (ed.Selection.Count > 0) {
            // The band's selection is the scope of the next click; it stays shown until then.
            qs.overviewStep = OverviewStep::SelectionWaits;
            qs.overviewScope = selectedIndexes(ed);
            ComputeSelectionBox(cx, 0);
            DrawFrameStyle(cx, FrameStyleCode::FrameOnly, DrawModeCode::CopyPen);
            return;
        }
        // A band that caught nothing does not use up the click: it goes straight on to the
        // question below, with no scope.
        qs.overviewStep = OverviewStep::Page;
    }
    std::optional<std::vector<int>> scope;
    if (qs.overviewStep == OverviewStep::SelectionWaits) scope = qs.overviewScope;
    // A refusal leaves the step and the scope as they are, so a waiting selection is offered again
    // at the next click.
    if (cx.prompts.ask(kConfirmOverview, kChooseTitle) != Answer::Yes) return;
    qs.overviewStep = OverviewStep::Page;
    qs.overviewScope.reset();
    ClearSelection(ed);
    runOverview(cx, qs, std::move(scope));
    SRb1_Click(cx, ToolGroupId::Select);
}

// ---- Sub-tool 1: dissolving a composite ----

void dissolveClick(EditorContext& cx) {
    EditingState& ed = cx.ed;
    ed.track(TrackSlot::Press) = ed.track(TrackSlot::Cursor);
    eraseFrame(cx);
    PickAtCursor(cx, CursorPickMode::Ordinary);
    if (ed.Selection.Count < 1) return;
    const std::optional<DissolvePlan> plan =
        PlanDissolve(cx.doc.PageElements, cx.pageCount(), selectedIndexes(ed), ed.track(TrackSlot::Cursor));
    // The plan has already been worked out from the selection, so clearing it here is harmless,
    // and the early returns below leave no selection behind.
    ClearSelection(ed);
    if (!plan) return;
    if (plan->isTemplate) {
        const QString name = ShownTemplateName(cx.doc.PageElements[plan->head].Text);
        if (cx.prompts.ask(DissolveQuestion(name), kChooseTitle) != Answer::Yes) return;
    }
    EditStep step(cx);
    // The records from the head on move up by one: all of them are kept, so undo puts the
    // head and its material list back where they were. The thinned members follow the head.
    ApplyDissolve(step.keepRest(plan->head), *plan);
    step.commit();
    cx.FrameStyle() = 0;
    RedrawCanvas(cx);
    // The dot is drawn directly on the canvas, so it has to follow the redraw, which would
    // otherwise paint over it.
    cx.canvas.DrawMode = DrawModeCode::CopyPen;
    cx.canvas.transform = cx.view.transform();
    DrawDot(cx.canvas, plan->dot, NamedColor::Red);
    cx.services.canvasChanged();
}

// ---- Sub-tool 4: the page picture ----

void pictureClick(EditorContext& cx, QuantitiesState& qs) {
    EditingState& ed = cx.ed;
    if (ed.DragPhase != 1) return;
    EndSelectBand(cx);
    // Without a caught record the whole page is offered. The export flag is raised only around the
    // select-all call, so later selections do not see it.
    if (ed.Selection.Count == 0) {
        ed.SelectAllForExport = -1;
        quanxuan(cx);
        ed.SelectAllForExport = 0;
        if (ed.Selection.Count == 0) {
            cx.prompts.showMessage(kNothingToExport, QString());
            return;
        }
        if (cx.prompts.ask(kWholePageQuestion, kWholePageTitle) != Answer::Yes) {
            ClearSelection(ed);
            RedrawCanvas(cx);
            return;
        }
    }
    ComputeSelectionBox(cx, 0);
    // Frame, plan and view are all taken before the selection is cleared and the page redrawn.
    const BoxRect frame = ed.Boxes[1];
    const PicturePlan plan = PlanPicture(cx.doc.PageElements, selectedIndexes(ed), frame, cx.doc.SheetExtent);
    const ViewState pictureView = PictureView(cx.view, frame, cx.doc.SheetExtent);
    const QSize size = PictureSize(frame, pictureView.UnitsPerPixelX, pictureView.UnitsPerPixelY);
    ClearSelection(ed);
    cx.FrameStyle() = 0;
    RedrawCanvas(cx);
    // Widened before multiplying: 70000 by 70000 pixels is 4.9 billion, more than a 32-bit int
    // holds. The test comes before rendering, so an oversized picture is never painted.
    if (qint64(size.width()) * size.height() > kMaxPicturePixels) {
        cx.prompts.showMessage(QStringLiteral("图片过大，请缩小显示比例后再输出"), QString(), Icon::Warning);
        return;
    }
    const QImage picture = RenderPicture(plan, pictureView, cx.doc.SheetExtent);
    const QString proposed = ProposedPictureName(qs.AppDir, qs.drawingPath ? qs.drawingPath() : QString());
    const std::optional<QString> answer = AskPictureName(cx.prompts, proposed);
    if (!answer) return;
    const QString& path = *answer;
    switch (WritePicture(picture, path, qs.AppDir)) {
    case PictureWrite::Written: break;
    case PictureWrite::TransferFailed:
        cx.prompts.showMessage(QStringLiteral("无法写入程序目录中的「图片」文件夹"), QString(), Icon::Warning);
        break;
    case PictureWrite::OutputFailed:
        cx.prompts.showMessage(QStringLiteral("图片文件未能写出:\n") + path, QString(), Icon::Warning);
        break;
    }
}

// ---- Sub-tool 7: the running sum ----

void paintSummed(EditorContext& cx, const QuantitiesState& qs) {
    PaintContext pc = cx.paint();
    for (const ElementRecord& t : qs.sum.texts()) DrawElementInColor(pc, t, NamedColor::Red);
    cx.services.canvasChanged();
}

void sumClick(EditorContext& cx, QuantitiesState& qs) {
    EditingState& ed = cx.ed;
    ed.track(TrackSlot::End) = ed.track(TrackSlot::Cursor);
    // Where a number lies under another text (a span length under a pole's type label), the
    // number is what the sum wants.
    if (!PickTextAtCursor(cx, IsNumberText)) return;
    // Entry 0 is the text under the cursor; it is read before the selection is cleared.
    const int index = ed.SelectedIndexes[0];
    ClearSelection(ed);
    if (index < 1 || index > cx.pageCount()) return;
    qs.sum.toggle(index, cx.doc.PageElements[index]);
    cx.panels.Status.Label5[1].Caption = qs.sum.caption();
    cx.panels.Status.Label5[1].Visible = true;
    // The redraw comes first, then the texts now in the sum are painted red over it.
    RedrawCanvas(cx);
    paintSummed(cx, qs);
}

}  // namespace

// Sub-tool 3 has no case, since its count is done when it is set up.
void QuantitiesToolClick(EditorContext& cx, QuantitiesState& qs) {
    switch (cx.ed.SubTool) {
    case 0: overviewClick(cx, qs); break;
    case 1: dissolveClick(cx); break;
    case 2: FindReplaceClick(cx, qs); break;
    case 4: pictureClick(cx, qs); break;
    case 5:
    case 6: MaterialsClick(cx, qs); break;
    case 7: sumClick(cx, qs); break;
    default: break;
    }
}

void QuantitiesToolMove(EditorContext& cx, QuantitiesState& qs) {
    EditingState& ed = cx.ed;
    switch (ed.SubTool) {
    case 0:
        TrackSelectBand(cx);
        // This also replaces a waiting selection: a new drag drops the earlier scope, and the next
        // click takes the new band instead.
        qs.overviewStep = OverviewStep::BandDragged;
        break;
    case 2:
    case 5:
        // FindReplaceClick and MaterialsClick test this flag first and end the band instead of
        // picking. Sub-tool 6 draws no band, so it never sets it.
        qs.bandDragged = true;
        TrackSelectBand(cx);
        break;
    case 4: TrackSelectBand(cx); break;
    default: break;
    }
}
