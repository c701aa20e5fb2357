// The main window of Zarn: menus, tool palette, project, side and bottom buttons, the
// canvas, the floating option panels and the four main-material pick lists
// (PickListsPanel). Controls keep the names the rest of the program knows them by; handlers
// are named after control and event and can be called directly, as the tools do when they
// "press" a button from code.
#pragma once

#include "common/prompts.h"
#include "editing/editor_panels.h"
#include "window/editor_port.h"
#include "model/file_commands.h"
#include "window/control_ids.h"
#include "window/form1_civil_panels.h"
#include "window/form1_library_panels.h"
#include "window/form1_multi_line_panel.h"
#include "window/form1_parameter_panel.h"
#include "window/form1_quick_draw_panel.h"
#include "window/form1_text_panels.h"
#include "model/page_store.h"
#include "window/zarn_context.h"

#include <QMainWindow>
#include <QStringList>

#include <array>
#include <functional>
#include <future>
#include <memory>
#include <span>
#include <utility>
#include <vector>

class PanelWidgets;
struct PanelDescriptor;
class QAction;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;
class QToolButton;
class QWidget;
class FloatingPanel;
class CanvasPanel;
class PickListsPanel;
class QTimer;

// Back colours that show a button's state.
constexpr unsigned kPressedColor = 0xFFC0FF;    // &HFFC0FF, also written 16761087
constexpr unsigned kSideReleased = 0xC0C0C0;    // the side buttons' released grey
constexpr unsigned kModeReleased = 0xE0E0E0;    // the mode buttons' released grey

class PrintController;
class PrinterPort;

// The panels that start hidden and that most sessions never open, in groups built together:
// each group is made the first time anything needs one of its panels (shown, placed or
// looked up), so that a start makes only what the window shows. The text editor on the
// canvas with its model list is made so too. Each group is one row of the window's table
// (Form1::panelGroups, form1_panel_groups.cpp) and one of the app's (app/panel_group_binding.h).
enum class PanelGroup { TitleBlock, TextPanels, CanvasEditor, InitialSettings, Library, Resize, TemplateFind, QuickDraw, Civil, PickLists, MultiLine, Coordinates, Count };

class Form1 : public QMainWindow, public FileCommandView {
    Q_OBJECT
public:
    Form1(ZarnContext& cx, Prompts& prompts, QWidget* parent = nullptr);
    ~Form1() override;
    // The icons of the folder 图标 that the window puts on its buttons, in the order it builds
    // them: the start reads them ahead in that order.
    static QStringList StartIcons();

    // Initialisation and load, in the fixed start-up order. Call once, before show(); the
    // editor attaches itself between the two, once the settings it starts from are read.
    void Form1_Initialize();
    void Form1_Load();
    // A page folder being claimed while the window is built; the load takes it rather than
    // claiming one itself.
    void claimPageFolderAhead(std::future<PageFolderClaim> claim) { pageClaimAhead_ = std::move(claim); }
    void attachEditor(EditorPort& editor) { editor_ = &editor; }
    // The editor this window works with; there is always one once the window is loaded.
    EditorPort& editor() const;
    // Runs one of the editor's commands on that editor, then shows the editor's state again.
    template <class Command, class... Args>
    void runEditor(Command&& command, Args&&... args) {
        command(editor().context(), std::forward<Args>(args)...);
        editor().refresh();
    }
    // The unload: writes the pick lists and "xgmb.txt". Runs from the close event once
    // the quit routine agreed; tests may call it directly.
    void Form1_Unload();

    // Ways out of the process, replaceable by tests.
    std::function<bool(const QString& program, const QStringList& args)> StartProcess;
    // The printer printing uses; unset means the system's printer with its dialog.
    std::function<std::unique_ptr<PrinterPort>()> MakePrinter;
    // The print panel, the print jobs and the preview.
    PrintController& printing();
    std::function<void(const QString& path)> OpenTextFile;

    // Menu and button handlers (indexes as on the window).
    void f1_Click(int Index);
    void h1_Click(int Index);
    void SCM1_Click(int Index);
    void SCM3_Click(int Index);
    void Command3_Click(int Index);
    void SRb1_Click(int Index);
    void SRb3_Click(int Index);
    void wlcs_Click();
    void link_Click();
    void B1_Click(int Index);

    // Quick-draw sub-tool 7: save, then start the pole table program on the saved file.
    void startPoleTable();

    // FileCommandView
    void updateCaptions(const RecentCaptions& captions) override;
    void collectDrawingSettings(DrawingSettings& settings) override;
    void applyDrawingSettings(const DrawingSettings& settings) override;
    void showInitialSettings() override;
    // Check8 ticked or cleared from code (the print preview clears it): the page follows.
    void showPageLines(bool on);
    void redrawPage() override;
    void selectZoomEntry(int index) override;
    // The page number and the records on it, in the status line.
    void showPageStatus();

    ZarnContext& context() { return cx_; }
    // A button's back colour (a COLORREF), which also tells its pressed state.
    void setButtonColor(QWidget* button, unsigned colorRef);
    // The run-time panels shzp(i), their group built first when it is not yet; nullptr for
    // panels other subsystems have not built.
    FloatingPanel* panel(int i);
    // The panel if it is built already: what is not built is hidden and was never placed.
    FloatingPanel* builtPanel(int i) const { return shzp[std::size_t(i)]; }
    // Builds the group's panels once, then tells PanelsBuilt, which binds them to the editor.
    void ensurePanels(PanelGroup group);
    bool panelsBuilt(PanelGroup group) const { return panelsBuilt_[std::size_t(group)]; }
    // Every group, in the order the window lists them (tests that reach a panel's widgets
    // before anything showed it).
    void buildAllPanels();
    std::function<void(PanelGroup)> PanelsBuilt;
    // A panel a registered group brings (GroupDescriptor::panels), built with the window or
    // the first time it is needed; then RegisteredPanelBuilt binds its unit.
    void ensureRegisteredPanel(int id);
    std::function<void(int id)> RegisteredPanelBuilt;
    // Where a panel opens: in the panel column PanelSide beside the canvas, at the first
    // height where it covers no other panel shown there (the coordinate panel from the
    // column's foot up), so no panel ever covers the drawing or the canvas's own controls.
    void placeFloatingPanel(int index);
    // The panel sized to what it holds, placed by placeFloatingPanel, shown and raised.
    void openPanel(int index);

    // Controls (public so that the subsystems and tests reach them by name).
    std::array<QAction*, FileMenu::Count> f1{};
    std::vector<QAction*> h1;   // by palette slot; none for a group without an item
    std::array<QAction*, HelpMenu::Count> B1{};
    // 绘图 and its "圆的处理": which items can be chosen, and what they run, is the select
    // group's (the app's binding connects them).
    QMenu* huitu = nullptr;
    std::array<QAction*, 5> gtgggItems{};
    QMenu* gtggg = nullptr;
    // 维护 and the quincunx duct of 绘图; the items that open a group's panel or change its
    // files (mhg, csh, blcsh, whmb, cd_whzc) are connected by that group's binding.
    QAction *mhg = nullptr, *csh = nullptr, *blcsh = nullptr, *prnmodechang = nullptr, *zhwzpx = nullptr,
            *zdcp = nullptr, *whmb = nullptr, *cd_whzc = nullptr, *Tscreen = nullptr, *wlcs = nullptr,
            *link = nullptr;
    std::array<QToolButton*, ProjectButton::Count> SCM1{};
    std::array<QToolButton*, SideButton::Count> SCM3{};
    std::array<QToolButton*, BottomButton::Count> Command3{};
    std::vector<QToolButton*> srb1;   // one per registered group, in palette order
    QToolButton* hand = nullptr;
    std::array<QToolButton*, 12> SRB3{};
    std::array<QPushButton*, 4> SCM6{};
    ParameterPanelControls ParamPanel;           // the swatches and the picker of shzp(PanelId::Parameters) and shzp(PanelId::ParameterPicker)
    std::array<QLabel*, 12> Lab{};
    std::array<QLineEdit*, 12> TEX{};
    std::array<QPushButton*, 2> SCM7{};
    // The set-up panels' widgets; what they show is the editor's (EditorPanels::TitleBlock,
    // EditorPanels::InitialSettings).
    std::array<QLineEdit*, 8> Text8{};
    std::array<QComboBox*, 2> Combo17{};
    std::array<QRadioButton*, 18> PaperOptions{};   // 打印纸
    std::array<QRadioButton*, 2> OrientationOptions{};   // 打印方式
    QComboBox* Combo13 = nullptr;
    QLineEdit* RealLength = nullptr;                 // 实际长度
    QCheckBox* Check8 = nullptr;
    QLineEdit* Text6_0 = nullptr;                    // the route scale
    std::array<QLabel*, 3> Label5{};
    QLabel* Label22 = nullptr;
    QLabel* PageStatus = nullptr;
    QLabel* Label1_4 = nullptr;                      // the kind of the first selected record
    std::array<QLabel*, 2> Label2{};                 // the cursor in drawing units, X and Y
    // The number boxes Text3 and their captions Label3, one control array over the copy
    // panel (2..5, 12, 13) and the line panels (0, 1, 6..8).
    std::array<QLineEdit*, 9> Text3{};
    std::array<QLabel*, 14> Label3{};
    // The side options: 0, 1 of the double-line panel, 2, 3 of the multi-line panel.
    std::array<QRadioButton*, 4> Option1{};
    // The rest of the multi-line panel shzp(PanelId::MultiLine) and the road panel shzp(PanelId::Roads).
    MultiLinePanelControls multiLine;
    // The array-copy panel shzp(PanelId::ArrayCopy) and the small turn-and-scale panel shzp(PanelId::TurnAndScale).
    std::array<QRadioButton*, 3> SRB6{};
    QCheckBox* Check1 = nullptr;
    std::array<QPushButton*, 2> SCM5{};
    std::array<QPushButton*, 4> Command6{};
    // The text tools' panels and editor, and the numbering panel.
    TextPanelControls textPanels;
    QWidget* Pic0 = nullptr;
    // The column at the right of the canvas where the floating panels stand; the canvas
    // never shrinks or grows when one opens.
    QWidget* PanelSide = nullptr;
    QWidget* Pic1 = nullptr;
    CanvasPanel* Canvas = nullptr;                   // Pic1 with its rulers, scroll bars and zoom list
    // The main-material pick lists Picture3 over the canvas's left edge, their controls
    // built with their group (PanelGroup::PickLists).
    PickListsPanel& pickLists() const { return *pickLists_; }
    LibraryPanelControls libraryPanels;              // shzp(PanelId::Library), shzp(PanelId::TemplateParameters) and shzp(PanelId::Attributes)
    QuickDrawPanelControls quickDraw;                // shzp(PanelId::QuickDraw)
    CivilPanelControls civilPanels;                  // shzp(PanelId::ManholeParams) and shzp(PanelId::TrenchParams), the civil calculators
    QTimer* Timer2 = nullptr;                        // the auto-save reminder, one tick a minute

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Esc that no box or list took (the window's own KeyPress handler).
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildMenus();
    void buildHelpMenu();
    void buildLeftButtons(QWidget* host);
    void buildBottomButtons(QWidget* host);
    void buildPalette(QWidget* host);
    void buildSubToolPanel(QWidget* host);
    void buildCanvas(QWidget* host);
    void buildParameterPanel();
    void buildCoordinatePanel();
    void buildTitleBlockPanel();
    void buildInitialSettingsPanel();
    // The number boxes Text3 and captions Label3 span the copy and the multi-line panels
    // (CopyLineBoxes): each builder makes and lays out its part.
    void buildArrayCopyPanel();
    void buildPlacePanel();
    void buildLibraryPanels();
    void buildMultiLinePanels();
    void buildCanvasEditor();
    void buildQuickDrawPanel();
    // A registered panel as its descriptor lays it out, bound at once (RegisteredPanelBuilt).
    void buildRegisteredPanel(const PanelDescriptor& described);
    void buildCivilPanels();
    // The pick lists' group: the lists built, placed and filled as loaded at the start.
    void buildPickListGroup();
    FloatingPanel* makePanel(int index, const QString& caption);
    // A group of panels built together: the panels (PanelId) it holds, its builder, and what
    // moves what it made in the focus chain apart from the rest of it, if anything does.
    struct PanelGroupBuild {
        PanelGroup group;
        std::array<int, 3> panels;   // kNoPanel past the group's last
        void (Form1::*build)();   // none: the group's panels are all registered ones
        void (Form1::*placeMade)(QList<QWidget*>& made) = nullptr;
    };
    static constexpr int kNoPanel = -1;
    // Every group the window builds after the start, one row each, in PanelGroup's order.
    static std::span<const PanelGroupBuild> panelGroups();
    // The group of a panel built after the start; none for the panels built with the window.
    static const PanelGroupBuild* panelGroupOf(int panel);
    // The widget a group built after the start stands before in the focus chain: where Tab
    // reached it when the window built all groups with itself. None when nothing after it
    // exists yet.
    QWidget* focusPlaceOf(PanelGroup group) const;
    void moveIntoFocusPlace(const QList<QWidget*>& made, QWidget* next);
    // The boxes the multi-line panel shares with the array-copy panel, taken out of `made`
    // and put among that panel's.
    void placeSharedBoxes(QList<QWidget*>& made);
    void layoutWindow();

    QString companionProgram(const QString& name) const;
    QString shippedPath(const QString& relative) const;
    // A small picture on a panel, help.png of 图标, that a click opens a file from (its
    // group's binding connects it); a plain framed box when the picture is missing.
    QLabel* makeHelpPicture(QWidget* parent, const QString& name, const QString& tip);
    FileSession fileSession();
    // The page check (SCM3(3)); returns how many records it took off the page.
    int checkPageRecords();
    // The page check a paint asks for after finding damaged records: the user is told.
    void checkPageAfterRepair();
    // Runs the page check when a repaint has marked records broken since the last one.
    void settlePageRepairs();
    // The edit the active tool has under way is written to the page (before a save or a
    // page turn).
    void keepEditUnderWay();
    void Timer2_Timer();

    ZarnContext& cx_;
    std::unique_ptr<PrintController> printing_;
    std::unique_ptr<PickListsPanel> pickLists_;
    Prompts& prompts_;
    EditorPort* editor_ = nullptr;
    std::array<FloatingPanel*, kPanelSlots> shzp{};
    std::array<bool, std::size_t(PanelGroup::Count)> panelsBuilt_{};
    std::array<QWidget*, std::size_t(PanelGroup::Count)> firstMade_{};   // a group's first Tab stop, once built
    QObject* disabledBoxKeys_ = nullptr;   // keeps keys typed at a disabled panel box off the canvas
    QButtonGroup* srb1Group_ = nullptr;
    QButtonGroup* srb3Group_ = nullptr;
    PageFolderClaim pageClaim_;
    std::future<PageFolderClaim> pageClaimAhead_;
    bool initializeSkippedLookups_ = false;
    bool unloaded_ = false;
};
