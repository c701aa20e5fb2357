#include "common/widgets/qt_prompts.h"

#include <algorithm>

#include <QColorDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>

namespace {

QMessageBox::Icon boxIcon(Icon icon) {
    switch (icon) {
    case Icon::Information: return QMessageBox::Information;
    case Icon::Warning: return QMessageBox::Warning;
    case Icon::Critical: return QMessageBox::Critical;
    case Icon::Question: return QMessageBox::Question;
    case Icon::None: break;
    }
    return QMessageBox::NoIcon;
}

// Work shorter than this goes without a box.
constexpr qint64 kProgressShownAfterMs = 1000;
// From then on the pace so far tells whether the work will take longer, and the box comes
// at once for work that will (as QProgressDialog's own estimate does).
constexpr qint64 kProgressEstimatedAfterMs = 100;

// Whether work that has done `done` of `total` steps in `elapsed` ms will, at this pace,
// take kProgressShownAfterMs in all.
bool takesLong(qint64 elapsed, int done, int total) {
    if (elapsed >= kProgressShownAfterMs) return true;
    if (elapsed < kProgressEstimatedAfterMs || done <= 0 || total <= done) return false;
    return double(elapsed) * total / done >= double(kProgressShownAfterMs);
}
// How often a shown box repaints and takes the user's 取消.
constexpr qint64 kProgressEventsEveryMs = 50;

}  // namespace

struct QtPrompts::ProgressBox {
    QElapsedTimer started, answered;
    std::unique_ptr<QProgressDialog> dialog;
    bool stopped = false;
};

QtPrompts::QtPrompts(QWidget* parent) : parent_(parent) {}

QtPrompts::~QtPrompts() = default;

bool QtPrompts::showProgress(const QString& what, int done, int total) {
    if (done == 0 || !progress_) {
        progress_ = std::make_unique<ProgressBox>();
        progress_->started.start();
    }
    ProgressBox& p = *progress_;
    if (p.stopped) return false;
    if (!p.dialog) {
        if (!takesLong(p.started.elapsed(), done, total)) return true;
        // Modal: while the work lets the box take events, nothing else can start another.
        p.dialog = std::make_unique<QProgressDialog>(what, QStringLiteral("取消"), 0, std::max(total, 1), parent_);
        p.dialog->setWindowTitle(QCoreApplication::applicationName());
        p.dialog->setWindowModality(Qt::ApplicationModal);
        p.dialog->setAutoClose(false);
        p.dialog->setAutoReset(false);
        p.dialog->setMinimumDuration(0);
        p.dialog->show();
    } else if (!p.answered.hasExpired(kProgressEventsEveryMs)) {
        return true;
    }
    if (p.dialog->labelText() != what) p.dialog->setLabelText(what);
    p.dialog->setMaximum(std::max(total, 1));
    p.dialog->setValue(std::clamp(done, 0, std::max(total, 1)));
    QCoreApplication::processEvents();
    p.answered.start();
    p.stopped = p.dialog->wasCanceled();
    return !p.stopped;
}

void QtPrompts::endProgress() {
    const QRect stood = progress_ && progress_->dialog ? progress_->dialog->frameGeometry() : QRect();
    progress_.reset();
    // The window under the box is painted again at once where the box stood: whatever the
    // program does next before it takes its events, no picture of the box stays over it.
    if (stood.isEmpty() || !parent_) return;
    QWidget* window = parent_->window();
    if (!window->isVisible()) return;
    const QRect over = QRect(window->mapFromGlobal(stood.topLeft()), stood.size()).intersected(window->rect());
    if (!over.isEmpty()) window->repaint(over);
}

void QtPrompts::showMessage(const QString& text, const QString& title, Icon icon) {
    QMessageBox box(boxIcon(icon), title.isEmpty() ? QCoreApplication::applicationName() : title, text, QMessageBox::NoButton,
                    parent_);
    box.addButton(QStringLiteral("确定"), QMessageBox::AcceptRole);
    box.exec();
}

Answer QtPrompts::ask(const QString& text, const QString& title, AskButtons buttons, Icon icon) {
    return askWithDetail(text, {}, title, buttons, icon);
}

Answer QtPrompts::askWithDetail(const QString& text, const QString& detail, const QString& title, AskButtons buttons,
                                Icon icon) {
    QMessageBox box(boxIcon(icon), title.isEmpty() ? QCoreApplication::applicationName() : title, text, QMessageBox::NoButton,
                    parent_);
    box.setInformativeText(detail);
    switch (buttons) {
    case AskButtons::YesNo:
        box.addButton(QStringLiteral("是(&Y)"), QMessageBox::YesRole)->setObjectName(QStringLiteral("yes"));
        box.addButton(QStringLiteral("否(&N)"), QMessageBox::NoRole)->setObjectName(QStringLiteral("no"));
        break;
    case AskButtons::YesNoCancel:
        box.addButton(QStringLiteral("是(&Y)"), QMessageBox::YesRole)->setObjectName(QStringLiteral("yes"));
        box.addButton(QStringLiteral("否(&N)"), QMessageBox::NoRole)->setObjectName(QStringLiteral("no"));
        box.addButton(QStringLiteral("取消"), QMessageBox::RejectRole)->setObjectName(QStringLiteral("cancel"));
        break;
    case AskButtons::OkCancel:
        box.addButton(QStringLiteral("确定"), QMessageBox::AcceptRole)->setObjectName(QStringLiteral("ok"));
        box.addButton(QStringLiteral("取消"), QMessageBox::RejectRole)->setObjectName(QStringLiteral("cancel"));
        break;
    }
    box.exec();
    const QString which = box.clickedButton() ? box.clickedButton()->objectName() : QStringLiteral("cancel");
    if (which == QStringLiteral("yes")) return Answer::Yes;
    if (which == QStringLiteral("no")) return Answer::No;
    if (which == QStringLiteral("ok")) return Answer::Ok;
    // Closing a Yes/No box without choosing counts as No: that box has no Cancel.
    return buttons == AskButtons::YesNo ? Answer::No : Answer::Cancel;
}

std::optional<QString> QtPrompts::inputText(const QString& prompt, const QString& title, const QString& initial) {
    bool ok = false;
    const QString text = QInputDialog::getText(parent_, title, prompt, QLineEdit::Normal, initial, &ok);
    if (!ok) return std::nullopt;
    return text;
}

std::optional<QString> QtPrompts::chooseOpenFile(const QString& title, const QString& folder, const QString& filter) {
    const QString path = QFileDialog::getOpenFileName(parent_, title, folder, filter);
    if (path.isEmpty()) return std::nullopt;
    return path;
}

std::optional<QString> QtPrompts::chooseSaveFile(const QString& title, const QString& folder, const QString& filter) {
    QFileDialog box(parent_, title, folder, filter);
    box.setAcceptMode(QFileDialog::AcceptSave);
    box.setOption(QFileDialog::DontConfirmOverwrite);
    // A name typed without an extension takes the chosen filter's, as the file box of the
    // system the drawings come from does: "plan" becomes "plan.tz".
    const auto takeSuffix = [&box](const QString& chosenFilter) {
        const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("\\*\\.(\\w+)")).match(chosenFilter);
        box.setDefaultSuffix(m.hasMatch() ? m.captured(1) : QString());
    };
    takeSuffix(box.selectedNameFilter());
    QObject::connect(&box, &QFileDialog::filterSelected, &box, takeSuffix);
    if (box.exec() != QDialog::Accepted || box.selectedFiles().isEmpty()) return std::nullopt;
    const QString path = box.selectedFiles().constFirst();
    if (path.isEmpty()) return std::nullopt;
    return path;
}

std::optional<QColor> QtPrompts::chooseColor(const QColor& initial, const QString& title) {
    const QColor c = QColorDialog::getColor(initial, parent_, title);
    if (!c.isValid()) return std::nullopt;
    return c;
}
