// The two panels a drawing is set up with: "初始化图框数据" shzp(PanelId::TitleBlock), the
// title-block fields Text8(0..7) and the stage Combo17(0) with 确定 Command5 and 关闭 Command8,
// and "初始化设置" shzp(PanelId::InitialSettings), the paper PaperOption(0..17), the
// orientation Orientation(0/1), the scale Combo13, the real length of a sheet RealLength, the
// page lines Check8, the stage Combo17(1) and 确认 InitConfirm. What they show is the
// drawing's paper, scale and title-block data: the sheet size, the frame placed on a new
// drawing, the print set-up and the drawing file's header all read them here, so neither the
// window nor anyone else keeps a copy. The editor holds both (EditorPanels).
#pragma once

#include "editing/combo_model.h"
#include "editing/panel_fields.h"
#include "model/paper_setup.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

struct DrawingSettings;
struct TitleBlockData;
struct EditorContext;
struct EditorPanels;

// The stages of Combo17(0/1).
inline const QStringList kProjectStages{QStringLiteral("可行性研究"), QStringLiteral("初步设计"),
                                        QStringLiteral("施工图设计"), QStringLiteral("竣工图")};
inline const QString kSampleDesignUnit = QStringLiteral("XX电力勘察设计有限公司");
inline const QString kSampleProjectName = QStringLiteral("XX县XX年农网改造升级工程");

struct TitleBlockPanel {
    // 设计单位, 审定, 审核, 主要设计, 校对, 制图人, 设计证号, 工程名称 ("cs.txt" lines 1..8).
    std::array<Control, 8> Text8{};
    ComboModel Combo17_0{kProjectStages, {}, QStringLiteral("施工图设计")};
    Control Command5{QStringLiteral("确定")};
    Control Command8{QStringLiteral("关闭")};

    template <class F, class... P>
    static void describe(F&& f, P&... p) {
        for (std::size_t i = 0; i < 8; ++i) f(ControlName("Text8", int(i)), ControlKind::Box, p.Text8[i]...);
        f(QStringLiteral("Combo17_0"), ControlKind::Combo, p.Combo17_0...);
        f(QStringLiteral("Command5"), ControlKind::Button, p.Command5...);
        f(QStringLiteral("Command8"), ControlKind::Button, p.Command8...);
    }
};

struct InitialSettingsPanel {
    // A3, landscape: the paper and orientation a drawing starts with.
    std::array<Toggle, kPaperOptionCount> PaperOption{};
    std::array<Toggle, 2> Orientation{};
    // The scale: one of ScaleChoices() or any number typed.
    ComboModel Combo13{ScaleChoices(), {}, QStringLiteral("3000")};
    // 实际长度: metres one sheet width stands for at that scale.
    Control RealLength{QStringLiteral("891")};
    Toggle Check8;   // 显示页面线
    ComboModel Combo17_1{kProjectStages, {}, QStringLiteral("施工图设计")};
    Control InitConfirm{QStringLiteral("确认")};

    InitialSettingsPanel() {
        PaperOption[std::size_t(kDefaultPaperIndex)].Value = true;
        Orientation[std::size_t(kLandscape)].Value = true;
    }

    template <class F, class... P>
    static void describe(F&& f, P&... p) {
        for (std::size_t i = 0; i < std::size_t(kPaperOptionCount); ++i)
            f(ControlName("PaperOption", int(i)), ControlKind::Option, p.PaperOption[i]...);
        for (std::size_t i = 0; i < 2; ++i) f(ControlName("Orientation", int(i)), ControlKind::Option, p.Orientation[i]...);
        f(QStringLiteral("Combo13"), ControlKind::Combo, p.Combo13...);
        f(QStringLiteral("RealLength"), ControlKind::Box, p.RealLength...);
        f(QStringLiteral("Check8"), ControlKind::Check, p.Check8...);
        f(QStringLiteral("Combo17_1"), ControlKind::Combo, p.Combo17_1...);
        f(QStringLiteral("InitConfirm"), ControlKind::Button, p.InitConfirm...);
    }
};

// The option ticked; nullopt when none is.
std::optional<int> ChosenPaper(const InitialSettingsPanel& p);
std::optional<int> ChosenOrientation(const InitialSettingsPanel& p);
// "A3标准横放图框" ...: the frame template of the paper and orientation ticked.
QString ChosenFrameTemplate(const InitialSettingsPanel& p);
// The title-block fields Text8(0..7) as typed.
std::array<QString, 8> TitleBlockTexts(const TitleBlockPanel& p);

// The stage chosen in Combo17(from) is the other panel's stage too.
void CopyStage(EditorPanels& panels, int from);

// ---- 初始化设置 ----
// The sheet follows the page lines: with Check8 ticked it is the paper's size, without it
// has no height (no page lines are drawn).
void ApplyPageLines(EditorContext& cx);
// Check8 set from code (a new drawing ticks it, the print preview may clear it): false
// when it already was so and nothing changed.
bool SetPageLines(EditorContext& cx, bool on);
// 比例初始化: the panel opens with the title block's stage; the sheet follows the page lines.
void InitialSettingsOpened(EditorContext& cx);
// The real length box shows the length of one sheet width of the paper and orientation
// ticked, at the scale shown; the sheet itself is left as it is.
void ShowTickedRealLength(EditorContext& cx);
// A paper or orientation option clicked: the sheet is that paper's, the real length is that
// of its width, and without page lines the sheet has no height.
void SheetOptionClicked(EditorContext& cx);
// An entry of Combo13 chosen: the sheet is the paper's and the real length follows.
void ScaleChosen(EditorContext& cx);
// Enter in Combo13: the typed scale, confirmed outside 1500..3000 and rounded up, then as
// chosen.
void ScaleTyped(EditorContext& cx);
// Enter in RealLength: the scale that makes one sheet width that long (both boxes stay when
// nothing usable was typed).
void RealLengthTyped(EditorContext& cx);
// The scale InitConfirm gives the drawing: Combo13's text, "2000" when it is empty.
QString ConfirmedScale(const InitialSettingsPanel& p);

struct InitialFrame {
    FramePlacement placement = FramePlacement::AlreadyFramed;
    int SheetWidth = 0, SheetHeight = 0;   // the sheet the frame was placed on
};
// InitConfirm: "cs.txt" (csPath) keeps the title-block fields with this panel's stage, which
// the title block takes too; then a page without a frame gets the template of the paper
// (under appDir's "符号"), placed on its first sheet, whose size is the paper's even with the
// page lines off. A missing template is reported.
InitialFrame ConfirmInitialSettings(EditorContext& cx, const QString& csPath, const QString& appDir);

// ---- 初始化图框数据 ----
// 图框设置: an empty project name shows the sample.
void TitleBlockOpened(TitleBlockPanel& p);
// A double click on the design unit or the project name fills in the sample.
void TitleBlockFieldDoubleClicked(TitleBlockPanel& p, int index);
// The fields "cs.txt" gave at the start: its first eight lines, as many as it had, and the
// stage from a ninth.
void TitleBlockAsRead(TitleBlockPanel& p, const TitleBlockData& read);

// ---- The drawing file's header ----
// The paper ticked (A3 when none is) and the page lines; the scale is the route's (routeScale).
void CollectDrawingSettings(const EditorContext& cx, const QString& routeScale, DrawingSettings& settings);
// A drawing opened: its paper ticked when it names one, its coordinate scale and unit, the
// view centred on what the page holds and its page lines ticked (ApplyPageLines then sizes
// the sheet).
void ApplyDrawingSettings(EditorContext& cx, const DrawingSettings& settings);
