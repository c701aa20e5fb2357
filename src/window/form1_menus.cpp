// The menu bar of the main window and the commands of the items that are its own; an item
// that opens a group's panel or works on its files is connected by that group's binding.
#include "editing/editor_context.h"
#include "tools/text_numbering.h"
#include "model/auto_save.h"
#include "window/floating_panel.h"
#include "editing/group_descriptor.h"
#include "window/form1.h"
#include "window/help_window.h"
#include "window/print_panel.h"
#include "model/paper_setup.h"
#include "model/settings_commands.h"

#include <QAction>
#include <QCheckBox>
#include <QToolButton>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QUrl>

// Fills the menu bar and routes its clicks. The numbered families f1, h1 and B1 each go to one
// handler that gets the item's number, so the order of a caption list and the constants its
// handler switches on must change together. Other items call a free function on the settings or
// files in cx_, or go through runEditor, and a few are only stored in members with no command
// connected here. The auto-save item and Timer2_Timer share cx_.Files.AutoSave: the first starts
// or stops Timer2, the second acts on its ticks.
void Form1::buildMenus() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("文件(&F)"));
    const QStringList fileItems{QStringLiteral("新建"), QStringLiteral("打开"), QStringLiteral("-"),
                                QStringLiteral("保存"), QStringLiteral("另存为..."), QStringLiteral("-"),
                                QStringLiteral("打印"), QStringLiteral("-"), QStringLiteral("退出"),
                                QStringLiteral("-"), QStringLiteral("1"), QStringLiteral("2"),
                                QStringLiteral("3"), QStringLiteral("4")};
    for (int i = 0; i < fileItems.size(); ++i) {
        // A separator takes a number like any item, so the position in the list is the number
        // f1_Click gets: "打印" is 6 and "退出" is 8. Adding or removing a "-" shifts everything after
        // it.
        QAction* a = fileItems[i] == QStringLiteral("-") ? file->addSeparator() : file->addAction(fileItems[i]);
        a->setObjectName(QStringLiteral("f1_%1").arg(i));
        f1[std::size_t(i)] = a;
        if (!a->isSeparator()) connect(a, &QAction::triggered, this, [this, i] { f1_Click(i); });
    }

    huitu = menuBar()->addMenu(QStringLiteral("绘图(&E)"));
    QMenu* draw = huitu;
    mhg = draw->addAction(QStringLiteral("绘制梅花管道"));
    mhg->setObjectName(QStringLiteral("mhg"));
    gtggg = draw->addMenu(QStringLiteral("圆的处理"));
    const QStringList circleItems{QStringLiteral("填充"), QStringLiteral("撤消圆填充"), QStringLiteral("圆内添加同心圆"),
                                  QStringLiteral("圆内添加圆环并填充"), QStringLiteral("圆内添加内接矩形")};
    for (int i = 0; i < 5; ++i) gtgggItems[std::size_t(i)] = gtggg->addAction(circleItems[i]);
    draw->addSeparator();
    // One item per registered group whose descriptor names one (the templates and the roads
    // have none).
    h1.assign(cx_.Groups.groups().size(), nullptr);
    for (const GroupDescriptor& group : cx_.Groups.groups()) {
        // A group without a menu entry leaves its place in h1 null, so a reader of h1 has to test
        // an entry before using it.
        if (group.menuEntry.isEmpty()) continue;
        const int g = group.slot;
        QAction* a = draw->addAction(group.menuEntry);
        a->setObjectName(QStringLiteral("h1_%1").arg(g));
        // The place is the group's slot, not its turn in the loop, so each slot must be below the
        // number of registered groups that h1 was sized to.
        h1[std::size_t(g)] = a;
        connect(a, &QAction::triggered, this, [this, g] { h1_Click(g); });
    }

    QMenu* maint = menuBar()->addMenu(QStringLiteral("维护(&W)"));
    csh = maint->addAction(QStringLiteral("图框设置"));
    blcsh = maint->addAction(QStringLiteral("比例初始化"));
    prnmodechang = maint->addAction(QStringLiteral("打印模式转换"), this, [this] { ::prnmodechang_Click(cx_.Settings, prompts_); });
    zhwzpx = maint->addAction(QStringLiteral("转换文字为可自动排序"), this, [this] { runEditor(zhwzpx_Click); });
    // The timer is matched to the running flag after the prompts, whatever the user answered.
    // Starting a QTimer that already runs begins its interval again.
    zdcp = maint->addAction(QStringLiteral("自动存盘设置"), this, [this] {
        ::zdcp_Click(cx_.Files.AutoSave, prompts_);
        if (cx_.Files.AutoSave.running) Timer2->start(kAutoSaveTickMs);
        else Timer2->stop();
    });
    whmb = maint->addAction(QStringLiteral("清空路由记录"));
    cd_whzc = maint->addAction(QStringLiteral("维护主材"));
    Tscreen = maint->addAction(QStringLiteral("调整屏幕有效尺寸"), this, [this] {
        ::Tscreen_Click(cx_.Settings, prompts_, shippedPath(QStringLiteral("screen.txt")));
    });

    QMenu* net = menuBar()->addMenu(QStringLiteral("网络传输(&N)"));
    wlcs = net->addAction(QStringLiteral("上传和下载文件"), this, &Form1::wlcs_Click);
    link = net->addAction(QStringLiteral("文件升级"), this, &Form1::link_Click);

    buildHelpMenu();
}

void Form1::buildHelpMenu() {
    QMenu* help = menuBar()->addMenu(QStringLiteral("帮助(&H)"));
    const QStringList helpItems{QStringLiteral("帮助"), QStringLiteral("教学演示"), QStringLiteral("关于本系统")};
    for (int i = 0; i < 3; ++i) {
        B1[std::size_t(i)] = help->addAction(helpItems[i]);
        B1[std::size_t(i)]->setObjectName(QStringLiteral("B1_%1").arg(i));
        connect(B1[std::size_t(i)], &QAction::triggered, this, [this, i] { B1_Click(i); });
    }
}

// Every command, even one that changed nothing, ends in the status and redraw at the bottom, so
// the cases themselves need not refresh the page.
void Form1::f1_Click(int Index) {
    FileSession s = fileSession();
    switch (Index) {
    case FileMenu::New: NEW_FILE(s); break;
    case FileMenu::Open: open_file(s); break;
    case FileMenu::Save: {
        int result = 0;
        SAVE_FILL(s, result);
        break;
    }
    case FileMenu::SaveAs: gaifilename(s); break;
    case FileMenu::Print: printing().print_a(1); break;
    case FileMenu::Exit: close(); break;
    default:
        // The first recent file is file 0. The caption "1" stands at position 10 in buildMenus, so
        // FirstRecent has to be 10 for it to fit; the caption "3" at 12 then opens file 2.
        if (Index >= FileMenu::FirstRecent && Index < FileMenu::Count) openRecentFile(s, Index - FileMenu::FirstRecent);
        break;
    }
    showPageStatus();
    redrawPage();
}

void Form1::h1_Click(int Index) {
    // A slot may be out of range or have no button; such a click does nothing.
    if (Index < 0 || Index >= int(srb1.size()) || !srb1[std::size_t(Index)]) return;
    // Ticking a Qt button from code emits no clicked signal, so the group's handler is called by
    // hand after it. The button is ticked first, so SRb1_Click already finds the new choice.
    srb1[std::size_t(Index)]->setChecked(true);
    SRb1_Click(Index);
}

namespace {

// The network programs ship apart from the editor: a copy without one says so, under the
// menu item's own title, and one that will not start says that under the error title.
void startNetworkProgram(Prompts& prompts, const std::function<bool(const QString&, const QStringList&)>& start,
                         const QString& program, const QString& missing, const QString& title, const QString& errorTitle) {
    // An empty path stands for a program that was not found, and start is then not tried at all.
    if (program.isEmpty()) {
        prompts.showMessage(missing, title);
        return;
    }
    // The program gets no arguments, and only a false result from start is reported; nothing here
    // waits for the program to end.
    if (!start(program, {})) prompts.showMessage(QStringLiteral("0,不能启动程序"), errorTitle);
}

}  // namespace

void Form1::wlcs_Click() {
    startNetworkProgram(prompts_, StartProcess, companionProgram(QStringLiteral("ZarnNet")), QStringLiteral("本版本不包含网络传输程序。"),
                        QStringLiteral("网络传输"), QStringLiteral("网络传输错误提示"));
}

void Form1::link_Click() {
    startNetworkProgram(prompts_, StartProcess, companionProgram(QStringLiteral("Link")), QStringLiteral("本版本不包含文件升级程序。"),
                        QStringLiteral("文件升级"), QStringLiteral("升级错误提示"));
}

void Form1::B1_Click(int Index) {
    switch (Index) {
    case HelpMenu::Help: {
        const QString manual = shippedPath(QStringLiteral("帮助/index.html"));
        // The manual is looked for before a window is made, so a missing one gives a message with
        // the full path instead of an empty window. Each successful click makes another
        // HelpWindow.
        if (!QFileInfo::exists(manual)) {
            prompts_.showMessage(QStringLiteral("找不到帮助文件:") + manual, QStringLiteral("帮助"));
            break;
        }
        (new HelpWindow(manual, this))->show();
        break;
    }
    case HelpMenu::Demo:
        prompts_.showMessage(QStringLiteral("本版本没有附带教学演示程序,请阅读帮助中的操作说明。"),
                             QStringLiteral("教学演示"));
        break;
    case HelpMenu::About:
        prompts_.showMessage(QStringLiteral("本软件用于10kV及400V配电网工程的设计绘图与工程量统计。\n"
                                            "制作: Zarn 配网设计软件开发组\n"
                                            "联系: 请通过项目主页提交问题\n"
                                            "版本: 2008 Linux 版 1.0"),
                             QStringLiteral("关于本系统!"));
        break;
    default: break;
    }
}

void Form1::Timer2_Timer() {
    // The preview state is read from the button's colour property, so whatever presses or releases
    // that button must keep backColor up to date. A property never set reads as 0.
    const bool preview = SCM3[SideButton::PrintPreview]->property("backColor").toUInt() == kPressedColor;
    // The leading :: is needed: the plain name would find this member itself. The free function
    // gets the preview state and decides whether this tick saves; a save then takes the same path
    // as a click on the project's save button.
    if (!::Timer2_Timer(cx_.Files.AutoSave, prompts_, preview)) return;
    SCM1_Click(ProjectButton::Save);
}
