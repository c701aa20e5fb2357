#include "companions/poletable/pole_window.h"

#include "common/app_paths.h"
#include "common/prompts.h"
#include "companions/companion_start.h"
#include "companions/poletable/pole_build.h"
#include "companions/poletable/pole_sheet.h"

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QUrl>

namespace tolm {

namespace {

// The style's folder picture asks the icon theme first, and reading the theme's index costs
// about a fifth of Tolm's start. Qt's own picture, which the style falls back to where no
// theme has one, is taken directly; the style is asked only if a Qt build lacks it.
QIcon folderPicture(const QStyle& style) {
    const QString own = QStringLiteral(":/qt-project.org/styles/commonstyle/images/diropen-%1.png");
    if (!QFile::exists(own.arg(16))) return style.standardIcon(QStyle::SP_DirOpenIcon);
    QIcon icon;
    for (const int size : {16, 32, 128}) icon.addFile(own.arg(size), QSize(size, size));
    return icon;
}

}  // namespace

Tfrm_main::Tfrm_main(CompanionContext ctx, std::unique_ptr<DatabaseConnection> db, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint),
      ctx_(std::move(ctx)), db_(std::move(db)) {
    setWindowTitle(QStringLiteral("生成杆塔明细"));
    setFont(windowFont());
    setFixedSize(445, 101);
    OpenDocument = [](const QString& path) { return QDesktopServices::openUrl(QUrl::fromLocalFile(path)); };

    Label1 = new QLabel(QStringLiteral("路径"), this);
    Label1->setGeometry(12, 16, 30, 21);
    dxButtonEdit1 = new QLineEdit(this);
    dxButtonEdit1->setGeometry(46, 14, 387, 23);
    QAction* browse = dxButtonEdit1->addAction(folderPicture(*style()), QLineEdit::TrailingPosition);
    Label2 = new QLabel(QStringLiteral("正在生成杆塔明细表，请稍等..."), this);
    Label2->setGeometry(46, 44, 387, 18);
    Label2->setStyleSheet(QStringLiteral("color:blue;"));
    Label2->hide();
    Button1 = new QPushButton(QStringLiteral("确定"), this);
    Button1->setGeometry(270, 66, 75, 25);
    Button2 = new QPushButton(QStringLiteral("取消"), this);
    Button2->setGeometry(358, 66, 75, 25);

    connect(browse, &QAction::triggered, this, [this] { dxButtonEdit1ButtonClick(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
}

Tfrm_main::~Tfrm_main() = default;

QFont Tfrm_main::windowFont() { return QFont(QStringLiteral("宋体"), 9); }

void Tfrm_main::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!shown_) FormShow();
}

void Tfrm_main::FormShow() {
    shown_ = true;
    if (db_) LoadMainMaterials(*db_, *ctx_.Ui, ctx_.AppDir);
    dxButtonEdit1->setText(ReportsFolder() + u'/' + drawingBaseName(ctx_.DrawingPath) + QStringLiteral("_杆塔明细.xlsx"));
    dxButtonEdit1->setFocus();
    dxButtonEdit1->setCursorPosition(int(dxButtonEdit1->text().size()));
}

void Tfrm_main::dxButtonEdit1ButtonClick() {
    const auto chosen = ctx_.Ui->chooseSaveFile(QStringLiteral("杆塔明细"), dxButtonEdit1->text(),
                                                QStringLiteral("杆塔明细 (*.xlsx)"));
    if (chosen && !chosen->trimmed().isEmpty()) dxButtonEdit1->setText(workbookPath(*chosen));
    dxButtonEdit1->setFocus();
    dxButtonEdit1->setCursorPosition(int(dxButtonEdit1->text().size()));
}

void Tfrm_main::setBusy(bool busy) {
    Label2->setVisible(busy);
    for (QWidget* w : {static_cast<QWidget*>(Label1), static_cast<QWidget*>(dxButtonEdit1),
                       static_cast<QWidget*>(Button1), static_cast<QWidget*>(Button2)})
        w->setEnabled(!busy);
    if (busy) QApplication::setOverrideCursor(Qt::WaitCursor);
    else QApplication::restoreOverrideCursor();
    repaint();
}

bool Tfrm_main::Button1Click() {
    dxButtonEdit1->setText(dxButtonEdit1->text().trimmed());
    if (dxButtonEdit1->text().isEmpty()) {
        ctx_.Ui->showMessage(QStringLiteral("导出路径不能为空。"), QStringLiteral("提示"), Icon::Information);
        return false;
    }
    const QString path = workbookPath(dxButtonEdit1->text());
    dxButtonEdit1->setText(path);
    // The window stays for another path when the user keeps the report that is there.
    if (!MayReplaceReport(*ctx_.Ui, path, {})) return false;
    return writeReport(path, IfPresent::Replace);
}

bool Tfrm_main::writeNewReport() { return writeReport(workbookPath(dxButtonEdit1->text().trimmed()), IfPresent::NextNumber); }

bool Tfrm_main::writeReport(const QString& wanted, IfPresent ifPresent) {
    setBusy(true);
    QString error;
    QString path = wanted;
    bool stopped = false;
    // One box covers the build and the workbook; the shared tables take the build only with it.
    const bool ok = db_ && BuildPoleReport(ctx_, *db_, {wanted, ifPresent, drawingBaseName(ctx_.DrawingPath), QDate::currentDate()},
                                           &path, &error, &stopped);
    setBusy(false);
    // Stopped by the user: no workbook, and the window stays for another try.
    if (stopped) return false;
    if (!ok) {
        ctx_.Ui->showMessage(QStringLiteral("导出失败，请检查。") + (error.isEmpty() ? QString() : u'\n' + error),
                             QStringLiteral("提示"), Icon::Information);
        return false;
    }
    if (QFileInfo(path) != QFileInfo(wanted)) {
        ctx_.Ui->showMessage(QStringLiteral("报表“%1”已存在，本次报表保存为“%2”。")
                                 .arg(QDir::toNativeSeparators(wanted), QDir::toNativeSeparators(path)),
                             QStringLiteral("提示"), Icon::Information);
        dxButtonEdit1->setText(path);
    }
    // Without a program to open the workbook the user must still learn where it went.
    if (OpenDocument && !OpenDocument(path))
        ctx_.Ui->showMessage(QStringLiteral("报表已保存到：") + QDir::toNativeSeparators(path), QStringLiteral("提示"),
                             Icon::Information);
    accept();
    return true;
}

void Tfrm_main::Button2Click() { reject(); }

}  // namespace tolm

int runTolm(const QStringList& arguments, CompanionAhead ahead) {
    CompanionStart start;
    if (!StartCompanion(start, arguments, ahead)) return 1;
    // The window measures its first text as it is made: fontconfig must have finished loading.
    if (ahead.fontConfig.joinable()) ahead.fontConfig.join();
    const CompanionContext& ctx = start.ctx;
    // A line edit lays its empty text out in the application's font before it takes the
    // window's, and that loads the interface's CJK face, which this window never draws, on top
    // of the one it does. Made while the application's font is the window's, the start loads
    // one face; the boxes, which take the application's font, get the interface's back.
    const QFont interfaceFont = QApplication::font();
    QApplication::setFont(tolm::Tfrm_main::windowFont());
    tolm::Tfrm_main window(ctx, std::move(start.db));
    QApplication::setFont(interfaceFont);
    start.boxes.setParent(&window);
    if (start.autorun) {
        window.OpenDocument = nullptr;
        window.FormShow();
        return window.writeNewReport() ? 0 : 1;
    }
    window.show();
    return QApplication::exec();
}
