/*
 * Shows a GBK text file in a dialog and writes it back on request. The constructor loads the file,
 * and the status line below the text reports the path and the outcome of opening or saving. Line
 * ends are LF while editing and CR LF on disk.
 */
#include "window/text_window.h"

#include "common/gbk.h"
#include "model/shell_settings.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

GbkTextWindow::GbkTextWindow(const QString& path, QWidget* parent) : QDialog(parent), path_(path) {
    setObjectName(QStringLiteral("GbkTextWindow"));
    setWindowTitle(QFileInfo(path).fileName() + QStringLiteral(" - 记事本"));
    // Closing only hides the dialog, so its text can still be read until the owner deletes it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    resize(720, 520);
    auto* layout = new QVBoxLayout(this);
    edit_ = new QPlainTextEdit(this);
    edit_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    layout->addWidget(edit_);
    status_ = new QLabel(path, this);
    layout->addWidget(status_);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* saveButton = buttons->addButton(QStringLiteral("保存"), QDialogButtonBox::AcceptRole);
    QPushButton* closeButton = buttons->addButton(QStringLiteral("关闭"), QDialogButtonBox::RejectRole);
    layout->addWidget(buttons);
    // Saving leaves the dialog open, so the user sees the result and can go on editing.
    connect(saveButton, &QPushButton::clicked, this, [this] {
        status_->setText(save() ? QStringLiteral("已保存: ") + path_ : QStringLiteral("保存失败: ") + path_);
    });
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);

    QFile f(path);
    if (f.open(QIODevice::ReadOnly)) {
        QString text = fromGbk(f.readAll());
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        edit_->setPlainText(text);
        loaded_ = true;
    } else if (!f.exists()) {
        loaded_ = true;   // a new file, as Notepad offers
        status_->setText(QStringLiteral("新文件: ") + path);
    } else {
        // The file exists but could not be read: loaded() stays false, which tells this case from
        // a new file.
        status_->setText(QStringLiteral("不能打开: ") + path);
    }
}

QString GbkTextWindow::text() const {
    return edit_->toPlainText();
}

bool GbkTextWindow::save() {
    QString body = edit_->toPlainText();
    // The editor's text has bare LF only, so no CR is doubled: "a\nb" becomes "a\r\nb".
    body.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return WriteSettingsFile(path_, toGbk(body));
}
