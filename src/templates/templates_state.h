// State of the template library that neither the editing state nor the editor's panels
// hold: the lists and the preview of the library panel shzp(PanelId::Library), the lists of the
// template-parameter panel shzp(PanelId::TemplateParameters) that saves templates, the grid of the attribute panel
// shzp(PanelId::Attributes), and the quick-drawing panel fields that quick template mode fills.
// What the tool set-ups dress as well (which panels are up,
// the captions Label6, the buttons Command2, the root buttons sele shown, the "块" box
// Check9, the library root LibraryFolder, the template panel's height, the quick-drawing
// box Check4(1) and the pick lists Picture3) lives once, in EditorPanels (its units Library
// and QuickDraw). Each control the logic reads or sets has a typed field named after it;
// the window shows these fields and feeds user input back through the handlers of the
// templates files. One TemplatesState
// lives beside each EditingState; tests build their own.
//
// What other parts of the program do for the library (measuring texts, replacing a placed
// template, choosing a sub-tool, opening the template-making form) comes through the
// TemplateServices interface, so that a missing service cannot go unnoticed.
#pragma once

#include "common/element_record.h"
#include "editing/combo_model.h"
#include "editing/panel_fields.h"
#include "paint/painter.h"
#include "paint/surface.h"
#include "editing/quick_placing.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <vector>

struct EditorContext;

// The library panel's modes, by the tool that opened it.
enum class LibraryMode {
    AddElement,      // sele(0..2): "元素", "符号", "定额"
    QuickTemplate,   // "自动": "快速绘制模板"
    AddPoint,        // point tool sub-tool 0: "添加点"
    ReplacePoint,    // edit tool sub-tool 0: "替换点"
    Annotation,      // dimensions tool sub-tools 0..2: "选择标注类型"
    Restore,         // restore deleted elements: "选择恢复元素"
    PoleUses,        // "一杆多用" of the adjust form
};

// The button of the panel that Enter presses (a Qt default button).
enum class DefaultButton { None, Confirm, Place };

struct LibraryPanelState {
    LibraryMode Mode = LibraryMode::AddElement;
    // The tool that was on when "一杆多用" opened the panel: the mode lasts while it is.
    int PoleUsesToolGroup = -1, PoleUsesSubTool = -1;
    int sele = 0;                       // the chosen sele(0..2): 0 "元素", 1 "符号", 2 "定额"
    DefaultButton defaultButton = DefaultButton::None;

    // Com1(1): the root's sub-folders; typing words and Enter searches them.
    QStringList Com1_1;
    int Com1_1Index = -1;
    QString Com1_1Text;

    // File2: the templates of the chosen sub-folder.
    QString File2Path;                  // folder shown, without a trailing "/"
    QString File2Pattern = QStringLiteral("*.mx");
    QStringList File2;
    int File2Index = -1;
    bool File2Shown = true;

    // filelist: search results, LibraryListPaths the full path of each entry.
    QStringList filelist;
    QStringList LibraryListPaths;
    int filelistIndex = -1;
    bool filelistShown = false;

    // Pic2: the preview of the file last picked, and the painter state that paints it: its
    // fonts and laid-out texts serve the next preview (picking a file again, or the next
    // backup of a repeated undo) instead of being made anew for every picture.
    ImageSurface Pic2{QSize(240, 180)};
    PainterState Pic2Painter;
    // The bytes of the file last picked, kept so that the next pick reads into memory already
    // in use instead of megabytes newly handed out by the system (a large delete backup).
    QByteArray FileBytes;

    // What the panel remembers (its root is EditorPanels::LibraryFolder).
    QString LibraryFilePath, LibraryFileName, PreviewFileName;
    int HeaderRecordCount = 0;
    int QuickTemplateIndex = 0;
    QString QuickTemplateFolder, QuickTemplateFile;
    int LastTemplateItem = 0;
};

// The template-parameter panel shzp(PanelId::TemplateParameters) and what the template writer keeps.
// Its title, name caption and step caption are Label6(0), (1) and (4), its buttons
// Command2(0) and (3), the "块" box Check9 (EditorPanels).
struct TemplatePanelState {
    QStringList Com1_0;                 // sub-folders of SubLibraryFolder
    QString Com1_0Text;
    QStringList ma1_0;                  // names already in that sub-folder
    QString ma1_0Text;
    bool Option4Shown = false;
    int Option4 = -1;                   // 0 "人孔", 1 "手孔", 2 "非管道", 3 "管沟"; -1 none set
    QString Text21, Text22;             // "已连主材", "添加主材"
    QString SubLibraryFolder;           // root path ending in "/"
    QString LibraryFolderName;          // sub-folder the last write went to
    std::vector<int> WizardIndexes{0};  // page indexes parallel to PlaceBuffer in the seven steps
};

// The type boxes of the quick-drawing panel shzp(PanelId::QuickDraw) and the pick grids that
// quick template mode sets. The boxes are a panel unit (editing/panel_fields.h): the pole
// type "杆型" Combo15, the line types "线型" Label11/Combo4 and Label12/Combo5 and their
// "虚线" Check4(5)/Check4(6), each combo with its list. Quick template mode
// sets them up from the library's confirm, so they live with the templates' state; the
// route values are the quick-drawing group's (QuickRouteSettings), the panel itself
// (shzp(PanelId::QuickDraw)), its box "F)添加元素" (Check4(1)) and the pick lists (Picture3)
// are EditorPanels'.
struct QuickPanelState {
    // The pole types and the line types (Combo4 usable: it names a collected assembly).
    ComboModel Combo15, Combo4, Combo5;
    Control Label11{QStringLiteral("线型")}, Label12{QStringLiteral("线型")};
    Toggle Check4_5, Check4_6;          // "虚线": the line group drawn dotted
    std::array<bool, 4> SSTAB1TabVisible{true, true, true, true};
    int SSTAB1Tab = 0;
    int gridFocus = 1;                  // fa1..fa4
    int gridHeightLess = 600;           // the grids' height is SSTAB1's less this (twips)
    bool placeIsDefault = false;        // "放置" is the default button
    QString LastPoleType, LastLineType, LastLineType2;
    // Image2: collects the assembly the panel was set up from into "自动/2.常用".
    Control Image2{QStringLiteral("收藏")};

    template <class F, class... P>
    static void describe(F&& f, P&... p) {
        f(QStringLiteral("Combo15"), ControlKind::Combo, p.Combo15...);
        f(QStringLiteral("Label11"), ControlKind::Label, p.Label11...);
        f(QStringLiteral("Combo4"), ControlKind::Combo, p.Combo4...);
        f(QStringLiteral("Check4_5"), ControlKind::Check, p.Check4_5...);
        f(QStringLiteral("Label12"), ControlKind::Label, p.Label12...);
        f(QStringLiteral("Combo5"), ControlKind::Combo, p.Combo5...);
        f(QStringLiteral("Check4_6"), ControlKind::Check, p.Check4_6...);
        f(QStringLiteral("Image2"), ControlKind::Button, p.Image2...);
    }
};

// The roles a template element takes, in the order of their codes 0..6: the entries of the
// attribute panel's role combo sxxz.
inline QStringList RoleNames() {
    return {QStringLiteral("普通"), QStringLiteral("两点间"), QStringLiteral("连线"), QStringLiteral("档距"),
            QStringLiteral("主型号"), QStringLiteral("居中主型号"), QStringLiteral("编号")};
}

// One data row of Grid1 of the attribute panel.
struct AttributeRow {
    QString key;        // "直线", "圆" or the trimmed text
    QString roleName;   // column 1
    int lineWidth = 0;  // column 2 (hidden)
    int index = 0;      // column 3 (hidden): index in PlaceBuffer
    int kind = 0;       // column 4 (hidden)
};

// The attribute panel shzp(PanelId::Attributes) "模板元素处理", a panel unit
// (editing/panel_fields.h) held by the templates state (TemplatesState::attributes): the
// title Label49(0), the role combo sxxz (the role names; shown over the role cell of row
// sxxzRow, the role it shows the one chosen), the name Text24, "文件改名" Image6,
// "复制-文件" Command24, "粘贴-文件" Command25 (usable once a file was copied), "保存属性"
// Command26, "关闭" Command27 and the message Label49(1). The element rows Grid1 are a grid,
// which the vocabulary has no kind for: the library panel's binding shows them, and lays
// sxxz over the row's cell.
struct AttributePanelState {
    std::vector<AttributeRow> Grid1;
    ComboModel sxxz{RoleNames(), {}, {}, false, true};
    int sxxzRow = -1;                   // the row whose role the combo edits
    std::array<Control, 2> Label49{};
    Control Text24;                     // the template's name, also the new name of a rename
    Control Image6{QStringLiteral("文件改名")};
    Control Command24{QStringLiteral("复制-文件")}, Command25{QStringLiteral("粘贴-文件"), true, false},
        Command26{QStringLiteral("保存属性")}, Command27{QStringLiteral("关闭")};
    QString shownFilePath;              // the file the panel opened on
    ElementList records;                // that file as read when the panel opened: what is saved
    QString CopyRoot, CopySubFolder, CopyFileName;

    template <class F, class... P>
    static void describe(F&& f, P&... p) {
        f(QStringLiteral("Label49_0"), ControlKind::Label, p.Label49[0]...);
        f(QStringLiteral("sxxz"), ControlKind::Combo, p.sxxz...);
        f(QStringLiteral("Text24"), ControlKind::Box, p.Text24...);
        f(QStringLiteral("Image6"), ControlKind::Button, p.Image6...);
        f(QStringLiteral("Command24"), ControlKind::Button, p.Command24...);
        f(QStringLiteral("Command25"), ControlKind::Button, p.Command25...);
        f(QStringLiteral("Command26"), ControlKind::Button, p.Command26...);
        f(QStringLiteral("Command27"), ControlKind::Button, p.Command27...);
        f(QStringLiteral("Label49_1"), ControlKind::Label, p.Label49[1]...);
    }
};

// The TrackPoints slots the template tools keep for themselves.
namespace TemplateSlot {
enum : int {
    QuickInsertion = 5,    // quick template mode: the chosen file's insertion point
    WizardFrameNear = 12,  // the template wizard: the picked records' frame, top-left ...
    WizardFrameFar = 13,   // ... and bottom-right, until the locating centre takes the slot
    // The head's locating points, one a slot from here (TrackSlot::SnapStart, where
    // InsertTemplateHead reads them): the wizard's locating centre is the first.
    LocatingPoints = 13,
};
}  // namespace TemplateSlot

class TemplateServices;

struct TemplatesState {
    explicit TemplatesState(QuickPlacing& quickPlacing) : placing(quickPlacing) {}
    TemplatesState(const TemplatesState&) = delete;
    TemplatesState& operator=(const TemplatesState&) = delete;

    QString AppDir;                     // the program folder (AppDir)
    LibraryPanelState library;
    TemplatePanelState templatePanel;
    QuickPanelState quick;
    AttributePanelState attributes;
    bool materialLibraryExists = true;  // MaterialLibraryPath names an existing file
    // The template DymxF1 last loaded by name: the model combo reads its model text.
    ElementList TemplateBuffer;
    // The template wizard (quick drawing sub-tool 0) shows its rubber box: its click ends the
    // band rather than picking.
    bool wizardBandShown = false;
    // The window's adjust form, opened on the template head at that page index.
    std::function<void(EditorContext&, int)> OpenAdjustForm;
    // What the library needs of the rest of the program: the window's library binding, which
    // the window's commands hand to the library's functions.
    TemplateServices* Services = nullptr;
    // Quick drawing's, whose template sub-tools these are: the span template quick template
    // mode makes, the buffer's last placement a library pick forgets, the choice it remembers.
    QuickPlacing& placing;
};

// What the library needs of other parts of the program.
class TemplateServices {
public:
    virtual ~TemplateServices() = default;
    // MeasureTextElement: the text's extent, corner points and box from its font.
    virtual void MeasureTextElement(ElementRecord& text) = 0;
    // ReplaceTemplate: the placed template at page index headIndex becomes newName. False when
    // nothing changed (the same model, or a name the library lacks).
    virtual bool ReplaceTemplate(EditorContext& cx, int headIndex, const QString& oldName, const QString& newName) = 0;
    // ReplaceSymbols over page indexes first..last ("全替").
    virtual void ReplaceSymbols(EditorContext& cx, int first, int last) = 0;
    // Selecting a sub-tool button from code (SRB3(index)), which runs its set-up.
    virtual void SelectSubTool(EditorContext& cx, int index) = 0;
    // The template-making form zzmb, shown modeless on LibraryFilePath.
    virtual void OpenTemplateMakingForm(EditorContext& cx) = 0;
};
