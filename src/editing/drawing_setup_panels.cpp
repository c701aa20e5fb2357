/*
 * Keeps the paper, orientation, scale, real length and stage on the two set-up panels in step with
 * the sheet size in cx.view. The click and scale handlers first derive the sheet from the ticked
 * options and then work out the length from its width, so that order matters. A sheet height of 0
 * stands for page lines switched off, while the width stays usable. Confirming writes the
 * title-block file, carries the stage across and places a frame on a page that has none. The last
 * two functions move the same values to and from the drawing file's settings.
 */
#include "editing/drawing_setup_panels.h"

#include "editing/editor_context.h"
#include "model/drawing_file.h"
#include "model/geometry.h"
#include "model/shell_settings.h"

#include <algorithm>

namespace {

// Gives the index of the first ticked toggle, so the lower one wins should two be set. None ticked
// is nullopt and not 0, since 0 is a real option.
template <std::size_t N>
std::optional<int> ticked(const std::array<Toggle, N>& options) {
    const auto at = std::find_if(options.begin(), options.end(), [](const Toggle& t) { return t.Value; });
    return at == options.end() ? std::nullopt : std::optional<int>(int(at - options.begin()));
}

// The sheet of the paper and orientation ticked (unchanged when either is not).
void sheetFromOptions(const InitialSettingsPanel& p, ViewState& view) {
    SetPaperSizeFromOptions(ChosenPaper(p), ChosenOrientation(p), view.SheetWidth, view.SheetHeight);
}

// The length is in metres for one sheet width: a portrait A3, 297 mm wide, at 3000 gives 891. The
// caller must have set SheetWidth first.
void showRealLength(InitialSettingsPanel& p, const ViewState& view) {
    p.RealLength.Caption = RealLengthText(view.SheetWidth, p.Combo13.Text.toDouble());
}

}  // namespace

std::optional<int> ChosenPaper(const InitialSettingsPanel& p) { return ticked(p.PaperOption); }

std::optional<int> ChosenOrientation(const InitialSettingsPanel& p) { return ticked(p.Orientation); }

QString ChosenFrameTemplate(const InitialSettingsPanel& p) { return FrameTemplateName(ChosenPaper(p), ChosenOrientation(p)); }

std::array<QString, 8> TitleBlockTexts(const TitleBlockPanel& p) {
    std::array<QString, 8> out;
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = p.Text8[i].Caption;
    return out;
}

// Copies one way only: from 0 the title block's stage goes to the settings panel, from 1 the
// reverse, and another value changes nothing.
void CopyStage(EditorPanels& panels, int from) {
    ComboModel& titleBlock = panels.TitleBlock.Combo17_0;
    ComboModel& settings = panels.InitialSettings.Combo17_1;
    if (from == 0) settings.Text = titleBlock.Text;
    else if (from == 1) titleBlock.Text = settings.Text;
}

void ApplyPageLines(EditorContext& cx) {
    if (cx.panels.InitialSettings.Check8.Value) sheetFromOptions(cx.panels.InitialSettings, cx.view);
    else cx.view.SheetHeight = 0;
}

bool SetPageLines(EditorContext& cx, bool on) {
    Toggle& lines = cx.panels.InitialSettings.Check8;
    // When the tick is already right the sheet is not recomputed either, so after a change of
    // paper call ApplyPageLines itself.
    if (lines.Value == on) return false;
    lines.Value = on;
    ApplyPageLines(cx);
    return true;
}

void InitialSettingsOpened(EditorContext& cx) {
    CopyStage(cx.panels, 0);
    ApplyPageLines(cx);
    ShowTickedRealLength(cx);
}

void ShowTickedRealLength(EditorContext& cx) {
    // The length shown is that of the paper and orientation ticked, whatever the box held
    // before (its first text is a portrait A3's while the panel ticks landscape).
    InitialSettingsPanel& p = cx.panels.InitialSettings;
    // Works on copies, so a height that ApplyPageLines set to 0 stays 0 in the view.
    int width = cx.view.SheetWidth, height = cx.view.SheetHeight;
    SetPaperSizeFromOptions(ChosenPaper(p), ChosenOrientation(p), width, height);
    p.RealLength.Caption = RealLengthText(width, p.Combo13.Text.toDouble());
}

void SheetOptionClicked(EditorContext& cx) {
    InitialSettingsPanel& p = cx.panels.InitialSettings;
    sheetFromOptions(p, cx.view);
    showRealLength(p, cx.view);
    // Cleared last, because sheetFromOptions has just given the sheet the paper's full height.
    if (!p.Check8.Value) cx.view.SheetHeight = 0;
}

void ScaleChosen(EditorContext& cx) {
    InitialSettingsPanel& p = cx.panels.InitialSettings;
    sheetFromOptions(p, cx.view);
    showRealLength(p, cx.view);
}

void ScaleTyped(EditorContext& cx) {
    InitialSettingsPanel& p = cx.panels.InitialSettings;
    // The confirmed text goes into the box before ScaleChosen reads it, so the length belongs to
    // the scale finally shown.
    p.Combo13.Text = ConfirmTypedScale(p.Combo13.Text, cx.prompts);
    ScaleChosen(cx);
}

void RealLengthTyped(EditorContext& cx) {
    InitialSettingsPanel& p = cx.panels.InitialSettings;
    // The scale is derived from the sheet's width, so the width must match the ticked paper first.
    sheetFromOptions(p, cx.view);
    const ScaleFromLength r = ScaleFromRealLength(cx.view.SheetWidth, p.RealLength.Caption, cx.prompts);
    if (!r.Changed) return;
    p.Combo13.Text = r.ScaleText;
    p.RealLength.Caption = r.RealLengthText;
}

QString ConfirmedScale(const InitialSettingsPanel& p) {
    return p.Combo13.Text.isEmpty() ? QStringLiteral("2000") : p.Combo13.Text;
}

InitialFrame ConfirmInitialSettings(EditorContext& cx, const QString& csPath, const QString& appDir) {
    const InitialSettingsPanel& p = cx.panels.InitialSettings;
    // Passes this panel's stage, because the title block takes it over only in the next step. A
    // failed write is reported but does not stop the stage copy or the frame.
    if (!WriteTitleBlock(csPath, TitleBlockTexts(cx.panels.TitleBlock), p.Combo17_1.Text))
        cx.prompts.showMessage(QStringLiteral("图框数据文件cs.txt不能写入!"), QString(), Icon::Warning);
    CopyStage(cx.panels, 1);
    InitialFrame out;
    // Returns the defaults, AlreadyFramed and a sheet of 0 by 0, so check placement before using
    // the size.
    if (PageHasFrame(cx.doc)) return out;
    // With the page lines off the sheet size is still the paper's, so the frame lands on it.
    out.SheetWidth = cx.view.SheetWidth;
    out.SheetHeight = cx.view.SheetHeight;
    // Fills in only the result; cx.view keeps its height of 0, so the page lines stay off.
    if (out.SheetHeight == 0) SetPaperSizeFromOptions(ChosenPaper(p), ChosenOrientation(p), out.SheetWidth, out.SheetHeight);
    out.placement = PlaceFrame(cx.doc, LoadSymbolTemplate(appDir, ChosenFrameTemplate(p)), out.SheetWidth, out.SheetHeight);
    if (out.placement == FramePlacement::TemplateMissing)
        cx.prompts.showMessage(QStringLiteral("请先在维护中进行「图框设置」!"), QString());
    return out;
}

void TitleBlockOpened(TitleBlockPanel& p) {
    if (p.Text8[7].Caption.isEmpty()) p.Text8[7].Caption = kSampleProjectName;
}

// Overwrites whatever the field holds, unlike TitleBlockOpened, which fills only an empty one.
void TitleBlockFieldDoubleClicked(TitleBlockPanel& p, int index) {
    if (index == 0) p.Text8[0].Caption = kSampleDesignUnit;
    else if (index == 7) p.Text8[7].Caption = kSampleProjectName;
}

// What was not read keeps its present text: with LinesRead 5, fields 0 to 4 are replaced while
// fields 5 to 7 and the stage stay.
void TitleBlockAsRead(TitleBlockPanel& p, const TitleBlockData& read) {
    for (int i = 0; i < read.LinesRead && i < 8; ++i) p.Text8[std::size_t(i)].Caption = read.Text8[std::size_t(i)];
    if (read.LinesRead >= 9) p.Combo17_0.Text = read.Stage;
}

void CollectDrawingSettings(const EditorContext& cx, const QString& routeScale, DrawingSettings& settings) {
    settings.PaperIndex = P3Num(ChosenPaper(cx.panels.InitialSettings));
    settings.ShowPageLines = cx.panels.InitialSettings.Check8.Value;
    settings.ScaleText = routeScale;
    settings.DrawingScale = cx.view.DrawingScale;
    settings.UnitIndex = cx.view.UnitIndex;
}

// The orientation ticks are left as they are. For the view centre the box edges are halved before
// they are added, which keeps the sum within the range of the coordinates.
void ApplyDrawingSettings(EditorContext& cx, const DrawingSettings& settings) {
    InitialSettingsPanel& p = cx.panels.InitialSettings;
    // An index out of range leaves the ticks alone; a valid one writes every toggle, so exactly
    // one ends up set.
    if (settings.PaperIndex >= 0 && settings.PaperIndex < kPaperOptionCount)
        for (std::size_t i = 0; i < p.PaperOption.size(); ++i) p.PaperOption[i].Value = int(i) == settings.PaperIndex;
    cx.view.DrawingScale = settings.DrawingScale;
    cx.view.UnitIndex = int(settings.UnitIndex);
    // The zoom that follows an open centres on ViewCentrePoint: make that the drawing's
    // content, so an opened drawing shows what it holds rather than an empty part of the sheet.
    if (const std::optional<BoxRect> box = ContentBox(cx.doc.PageElements, cx.doc.PageCounts[std::size_t(cx.doc.CurrentPage)]))
        cx.view.ViewCentrePoint = {box->Left / 2 + box->Right / 2, box->Top / 2 + box->Bottom / 2};
    p.Check8.Value = settings.ShowPageLines;
}
