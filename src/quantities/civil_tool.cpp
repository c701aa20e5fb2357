/*
 * Connects clicks, buttons and the library preview to the quantity take-off, the two parameter
 * panels and the elevation profile. Sub-tool 8 works in two phases split by pipelineHeadPick: a
 * click sums the page while it is false, and picks a head once the report has been declined.
 * CivilUpdateClick finds its target through PreviewTemplatePath, which a pick on the page empties
 * and opening from the preview sets. The handlers share one CivilState by reference, so it must
 * outlive them. It holds page indexes, which are checked against the page again before use because
 * the page can change between events.
 */
#include "quantities/civil_tool.h"

#include "common/prompts.h"
#include "editing/edit_undo.h"
#include "editing/editing_state.h"
#include "editing/picking.h"
#include "quantities/civil_heads.h"
#include "quantities/civil_library_update.h"
#include "quantities/profile_command.h"
#include "quantities/profile_measure.h"
#include "model/document.h"
#include "paint/display_marks.h"
#include "paint/painter.h"
#include "editing/text_element.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace {

constexpr int kPipelineSubTool = 8;
const QString kTip = QStringLiteral("提示");

// Both parts are needed, because sub-tool numbers are counted within a tool group and another
// group can have its own number 8.
bool pipelineToolActive(const EditorContext& cx) {
    return cx.ed.ToolGroup == ToolGroupId::QuickDraw && cx.ed.SubTool == kPipelineSubTool;
}

// The smaller bound wins, so a count that runs ahead of the stored records cannot lead past the
// end: a page count of 12 with 11 items gives 10. With no items the result is -1, and the index
// checks that use it then fail.
int lastPageIndex(const EditorContext& cx) {
    return std::min(cx.pageCount(), int(cx.doc.PageElements.Items.size()) - 1);
}

// Marks the members that follow the head, not the head record itself. A template whose last index
// equals its head gets no marks.
void markTemplate(std::vector<DisplayMark>& marks, const ElementList& page, int head, int last, std::uint32_t color) {
    for (int j = head + 1; j <= last; ++j) marks.push_back(MarkRecord(page, j, color, color, MarkWay::Highlight));
}

// The counted templates in red and the picked one in green, laid over the page as marks.
void layPipelineMarks(EditorContext& cx, const CivilState& civil) {
    std::vector<DisplayMark> marks;
    const ElementList& page = cx.doc.PageElements;
    const int n = lastPageIndex(cx);
    // The stored range dates from the take-off. An index that has since left the page or no longer
    // holds a civil head is skipped, and the end is cut to the page: members up to 40 on a page
    // ending at 35 are marked up to 35.
    for (const CountedTemplate& t : civil.counted) {
        if (t.head > n || !IsCivilHead(page[t.head])) continue;   // the page changed since
        markTemplate(marks, page, t.head, std::min(t.lastMember, n), kCountedColor);
    }
    // Index 0 means no pick. These marks are appended after the red ones, and the end of the
    // template is worked out from the present page instead of taken from the take-off.
    if (civil.pickedHead > 0 && civil.pickedHead <= n && IsCivilHead(page[civil.pickedHead]))
        markTemplate(marks, page, civil.pickedHead, LastMemberOf(page, civil.pickedHead, n), kPickedColor);
    cx.painter.Marks.lay(MarkOwner::Pipelines, cx.doc, std::move(marks));
}

// The marks are rebuilt from the state before the redraw, so a caller must set counted and
// pickedHead first.
void repaintWithOverlay(EditorContext& cx, const CivilState& civil) {
    layPipelineMarks(cx, civil);
    RedrawCanvas(cx);
}

// The first click: the sums over the page, the question, and the report on the page.
void takeOff(EditorContext& cx, CivilState& civil, TextMetrics& metrics) {
    const int n = lastPageIndex(cx);
    const PipelineTakeOff t = TakeOffPipelineQuantities(cx.doc.PageElements, n);
    // Results of an earlier take-off are dropped before the test below, so a page without pipeline
    // templates leaves no old indexes in the state.
    civil.counted.clear();
    civil.pickedHead = 0;
    if (!t.found()) {
        cx.prompts.showMessage(kNoPipelineTemplates, kTip, Icon::Information);
        return;
    }
    // The counted templates show in red while the question is up; the page keeps its colours.
    civil.counted = t.counted;
    repaintWithOverlay(cx, civil);
    const QString report = PipelineReportText(t.sums);
    // Yes places the report and leaves pipelineHeadPick false, so the next click takes off again.
    // Any other answer moves the tool on to picking heads.
    if (cx.prompts.ask(PipelineQuestionText(report), kPipelineQuestionTitle, AskButtons::YesNo) == Answer::Yes) {
        civil.counted.clear();
        cx.painter.Marks.lift(MarkOwner::Pipelines);
        // Placing the report is one edit step. AddElementToPage is passed no element, so MakeText
        // has to come before it.
        EditStep step(cx);
        MakeText(cx, metrics, report, 0, cx.ed.track(TrackSlot::Cursor));
        AddElementToPage(cx.doc);
        step.commit();
        if (cx.doc.ShowPageStatus) cx.doc.ShowPageStatus();
        RedrawCanvas(cx);
        return;
    }
    // From here each click goes to pickHead, until a sub-tool is chosen in quick drawing and the
    // flag is cleared.
    civil.pipelineHeadPick = true;
    repaintWithOverlay(cx, civil);
}

// The number text of the manhole whose head is at `head` ("2#"): its first member text that
// is a number followed by "#"; empty when it has none.
QString manholeNumber(const ElementList& page, int head, int last) {
    for (int j = head + 1; j <= last; ++j) {
        const ElementRecord& r = page[j];
        if (r.Kind != ElementKind::Text || r.Role == ElementRole::Span) continue;
        const qsizetype hash = r.Text.indexOf(u'#');
        // For "2#" the sign is at 1 and "2" is tested as a number. A text starting with the sign,
        // such as "#5", is accepted without that test. What follows the sign is not examined, and
        // the whole text is returned trimmed.
        if (hash >= 0 && (hash == 0 || IsPlainNumber(r.Text.left(hash)))) return r.Text.trimmed();
    }
    return {};
}

// The editing click: the civil head under the pointer fills its panel.
void pickHead(EditorContext& cx, CivilState& civil) {
    if (cx.panels.Status.Label5[1].Visible && !cx.panels.Status.Label5[1].Caption.isEmpty()) return;
    EditingState& ed = cx.ed;
    ed.track(TrackSlot::End) = ed.track(TrackSlot::Cursor);
    PickAtCursor(cx, CursorPickMode::Ordinary);
    // Entries of the selection count from 1. A click that hits no civil head leaves the panels,
    // their caption and pickedHead as they were.
    if (ed.Selection.Count < 1 || !IsCivilHead(ed.Selection[1])) return;
    // The type boxes need their lists before the head is shown, since an update is refused when
    // the type is not in its list.
    FillCivilTypeBoxes(civil, cx.prompts);
    const CivilCatalogue manholes = ReadCivilCatalogue(civil.AppDir, CivilCatalogueKind::Manholes);
    const CivilCatalogue trenches = ReadCivilCatalogue(civil.AppDir, CivilCatalogueKind::Trenches);
    // The head passed here is the selection's entry. An empty suffix added to it stays off the
    // page until the panel is written back.
    const CivilKind kind = FillFromPickedHead(civil.panels, ed.Selection[1], manholes, trenches);
    // With the path empty, CivilUpdateClick writes to the page and not to a library template.
    civil.PreviewTemplatePath.clear();
    civil.pickedHead = ed.SelectedIndexes[1];
    const int n = lastPageIndex(cx);
    civil.panels.ManholeCaption.Caption =
        ManholePanelCaption(manholeNumber(cx.doc.PageElements, civil.pickedHead, LastMemberOf(cx.doc.PageElements, civil.pickedHead, n)));
    // The kind decides both flags, so one panel opens and the other is hidden. A manhole and a
    // hand hole share the first panel.
    cx.panels.shzp[std::size_t(PanelId::ManholeParams)] = IsManholeOrHandHole(kind);
    cx.panels.shzp[std::size_t(PanelId::TrenchParams)] = kind == CivilKind::DuctTrench;
    repaintWithOverlay(cx, civil);
}

// "更新" into the head picked on the page, with the label text of its template, as one step.
bool updatePickedHead(EditorContext& cx, CivilState& civil) {
    EditingState& ed = cx.ed;
    // Slot 0 is not a pick, so the list needs at least two entries before index 1 may be read.
    const int at = ed.SelectedIndexes.size() > 1 ? ed.SelectedIndexes[1] : 0;
    if (ed.Selection.Count < 1 || at < 1 || at > lastPageIndex(cx) || !IsCivilHead(cx.doc.PageElements[at])) {
        cx.prompts.showMessage(QStringLiteral("请先在图上点选要更新的人孔、手孔或管沟。"), kTip, Icon::Information);
        return false;
    }
    const HeadUpdateResult r = UpdatePickedHead(civil.panels, ed.Selection[1]);
    // A refusal returns before the edit step is opened, and the panel stays up with its values so
    // the type can be corrected.
    if (!r.update) {
        cx.prompts.showMessage(r.refusal, kTip, Icon::Warning);
        return false;
    }
    const ElementList& page = cx.doc.PageElements;
    EditStep step(cx);
    // The new head goes to the page and to the selection alike, so a further update of the same
    // pick starts from the values just written.
    step.change(at) = r.update->head;
    ed.Selection[1] = r.update->head;
    const int label = LabelTextIndex(page, at, lastPageIndex(cx));
    // The label joins the step when the template has a label text and the new label is neither
    // empty nor already there. Otherwise the step holds the head alone.
    if (label > 0 && !r.update->label.isEmpty() && page[label].Text != r.update->label) {
        ElementRecord& text = step.change(label);
        text.Text = r.update->label;
        // The stored extent belongs to the old wording, so the text is measured again before the
        // step is committed.
        cx.services.measureText(text);
    }
    step.commit();
    // The panel goes away with its values written: the next click on the canvas picks the
    // next manhole instead of landing on the panel.
    CivilClose(cx);
    repaintWithOverlay(cx, civil);
    return true;
}

// The value -1 in ProfileCandidate is the signal that a band has just caught a manhole; 0 means
// there is nothing to offer.
bool bandCaughtManhole(const EditorContext& cx) {
    return cx.ed.SubTool == 0 && cx.ed.ProfileCandidate == -1 && cx.ed.Selection.Count > 0;
}

void offerProfile(EditorContext& cx, CivilState& civil, TextMetrics& metrics) {
    EditingState& ed = cx.ed;
    // The signal is cleared before the question, so declining it or getting no profile does not
    // bring the question back at the next click.
    ed.ProfileCandidate = 0;
    if (cx.prompts.ask(kProfileQuestion, kTip, AskButtons::OkCancel) != Answer::Ok) return;
    CanvasProfileMeasure measure(metrics);
    const int n = lastPageIndex(cx);
    // The fallback applies when no callback is installed. A text the callback returns, even an
    // empty one, is passed on unchanged.
    const QString scale = civil.ScaleText ? civil.ScaleText() : QStringLiteral("3000");
    std::vector<ElementRecord> profile = MakeElevationProfile(ed.Selection, ed.Selection.Count,
                                                              NextFreeGroupNo(cx.doc.PageElements, n), scale,
                                                              civil.AppDir, measure, cx.prompts);
    // Returning here keeps an empty profile from opening an edit step.
    if (profile.empty()) return;
    // The records of the profile are appended within one step, so they form a single page change.
    EditStep step(cx);
    for (ElementRecord& r : profile) AppendToPage(cx.doc, std::move(r));
    step.commit();
    if (cx.doc.ShowPageStatus) cx.doc.ShowPageStatus();
    RedrawCanvas(cx);
}

}  // namespace

void AddPipelineSubTool(ToolGroupHandlers& quickDraw, CivilState& civil, TextMetrics& metrics) {
    // A new choice of any sub-tool puts the calculators away and starts a fresh take-off.
    quickDraw.beforeSetUp.push_back([&civil](EditorContext& cx) {
        cx.panels.shzp[std::size_t(PanelId::ManholeParams)] = false;
        cx.panels.shzp[std::size_t(PanelId::TrenchParams)] = false;
        civil.counted.clear();
        civil.pickedHead = 0;
        // Clearing this flag makes the next click of sub-tool 8 a take-off again.
        civil.pipelineHeadPick = false;
        cx.painter.Marks.lift(MarkOwner::Pipelines);
    });
    quickDraw.subTools[kPipelineSubTool].left = [&civil](EditorContext& cx) {
        if (!civil.pipelineHeadPick) return;
        cx.panels.shzp[PanelId::GuyWire] = false;
        RedrawCanvas(cx);
    };
    // The flag is read at each click, so the same handler serves both phases.
    quickDraw.subTools[kPipelineSubTool].click = [&civil, &metrics](EditorContext& cx) {
        if (!civil.pipelineHeadPick) takeOff(cx, civil, metrics);
        else pickHead(cx, civil);
    };
}

void AddProfilePrompt(ToolGroupHandlers& select, CivilState& civil, TextMetrics& metrics) {
    // The band of sub-tool 0 that caught a manhole offers its profile after the selection.
    select.subTools[0].afterClick = [&civil, &metrics](EditorContext& cx) {
        if (bandCaughtManhole(cx)) offerProfile(cx, civil, metrics);
    };
    // Only a band of this stay in sub-tool 0 offers a profile.
    select.subTools[0].chosen = [](EditorContext& cx) { cx.ed.ProfileCandidate = 0; };
}

void FillCivilTypeBoxes(CivilState& civil, Prompts& prompts) {
    CivilPanels& p = civil.panels;
    // One empty list is enough to refill both boxes, which is harmless to a full one because
    // FillTypeBox clears first. While a catalogue yields no types, the files are read and their
    // problems reported again at each call.
    if (!p.Combo10.List.isEmpty() && !p.Combo11.List.isEmpty()) return;
    QStringList problems;
    for (const CivilCatalogueKind kind : {CivilCatalogueKind::Manholes, CivilCatalogueKind::Trenches}) {
        const CivilCatalogue c = ReadCivilCatalogue(civil.AppDir, kind);
        FillTypeBox(kind == CivilCatalogueKind::Manholes ? p.Combo10 : p.Combo11, c);
        if (!c.opened) problems << CatalogueMissingMessage(kind);
        problems << c.problems;
    }
    // Problems of both catalogues are gathered into one message, one to a line.
    if (!problems.isEmpty()) prompts.showMessage(problems.join(u'\n'), QStringLiteral("参数文件有误"), Icon::Warning);
}

void CivilTypeChosen(CivilState& civil, CivilCatalogueKind kind, int index) {
    // The boxes keep no quantities, so the catalogue is read again to look up the chosen entry.
    const CivilCatalogue c = ReadCivilCatalogue(civil.AppDir, kind);
    if (kind == CivilCatalogueKind::Manholes) ChooseManholeType(civil.panels, index, c);
    else ChooseTrenchType(civil.panels, index, c);
}

bool CivilUpdateClick(EditorContext& cx, CivilState& civil, const QString& previewedPath) {
    if (civil.PreviewTemplatePath.isEmpty()) {
        if (!pipelineToolActive(cx)) {
            cx.prompts.showMessage(QStringLiteral("请用快速绘制的“管道”工具点选图上的人孔、手孔或管沟，或在模板库预览中右击管道模板，再更新。"),
                                   kTip, Icon::Information);
            return false;
        }
        return updatePickedHead(cx, civil);
    }
    // Another template previewed since: its buffer is not the one the panels were filled from.
    if (previewedPath != civil.PreviewTemplatePath) {
        cx.prompts.showMessage(QStringLiteral("预览的模板已经改变，请在预览中右击要更新的管道模板，重新打开参数面板。"), kTip,
                               Icon::Information);
        return false;
    }
    // Any outcome but Written leaves the panels open with their values.
    if (UpdateLibraryTemplate(civil.panels, cx.ed.PlaceBuffer, civil.PreviewTemplatePath, cx.prompts) !=
        LibraryUpdateOutcome::Written)
        return false;
    CivilClose(cx);
    return true;
}

// Hides the panels and nothing more: field values, pickedHead, the template path and
// pipelineHeadPick stay, which lets the next click pick another head.
void CivilClose(EditorContext& cx) {
    cx.panels.shzp[std::size_t(PanelId::ManholeParams)] = false;
    cx.panels.shzp[std::size_t(PanelId::TrenchParams)] = false;
}

void OpenCivilPanelsFromPreview(EditorContext& cx, CivilState& civil, const ElementList& buffer, const QString& path) {
    FillCivilTypeBoxes(civil, cx.prompts);
    const CivilCatalogue manholes = ReadCivilCatalogue(civil.AppDir, CivilCatalogueKind::Manholes);
    const CivilCatalogue trenches = ReadCivilCatalogue(civil.AppDir, CivilCatalogueKind::Trenches);
    OpenFromPreview(civil.panels, buffer, manholes, trenches);
    // Setting the path sends the next update to this template, and the caption loses any manhole
    // number left from a pick on the page.
    civil.PreviewTemplatePath = path;
    civil.panels.ManholeCaption.Caption = kManholePanelCaption;
    cx.panels.shzp[std::size_t(PanelId::ManholeParams)] = true;
    cx.panels.shzp[std::size_t(PanelId::TrenchParams)] = true;
}
