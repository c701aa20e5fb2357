// Invariant: 帮助 → 帮助 opens the shipped manual in the program's own help window, every
// picture it shows loads from the program folder, every link inside it leads to a heading of
// it, and it names every tool group and every sub-tool the palette offers, so a tool added
// without a word in the manual fails here. With $ZARN_SCREENSHOT_DIR set, each group's
// column of sub-tool buttons is saved for the manual (tools/make_manual_pictures.sh).
#include "editing/editing_state.h"
#include "library_window_fixture.h"
#include "x11_script.h"

#include "window/help_window.h"

#include <QAction>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolButton>

namespace {

class HelpManual : public LibraryWindowFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(openSeededWindow());
        newDrawing(QStringLiteral("手册.tz"));   // the palette answers only with a drawing open
    }
    HelpWindow* openHelp() {
        form_->B1[0]->trigger();   // 帮助 → 帮助
        QApplication::processEvents();
        return form_->findChild<HelpWindow*>(QStringLiteral("HelpWindow"));
    }
    static QString manualHtml() {
        QFile f(QStringLiteral(ZARN_SOURCE_DATA_DIR) + QStringLiteral("/帮助/index.html"));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return QString::fromUtf8(f.readAll());
    }
    static QStringList captures(const QString& html, const QString& pattern) {
        QStringList out;
        for (const QRegularExpressionMatch& m : QRegularExpression(pattern).globalMatch(html)) out << m.captured(1);
        return out;
    }
};

TEST_F(HelpManual, OpensFromTheMenuWithItsPicturesLinksAndEveryToolNamed) {
    HelpWindow* help = openHelp();
    ASSERT_NE(help, nullptr);
    ASSERT_TRUE(help->isVisible());
    QTextDocument* doc = help->browser()->document();
    const QString text = doc->toPlainText();
    const QString html = manualHtml();

    const QStringList pictures = captures(html, QStringLiteral("<img src=\"([^\"]+)\""));
    EXPECT_GE(pictures.size(), 10) << "the manual shows the window";
    for (const QString& src : pictures) {
        const QVariant image = doc->resource(QTextDocument::ImageResource, QUrl(src));
        const QImage loaded = image.value<QImage>().isNull() ? image.value<QPixmap>().toImage() : image.value<QImage>();
        EXPECT_FALSE(loaded.isNull()) << src.toStdString() << " is not loaded from the program folder";
        // The window's pictures are whole screens; the button columns are one button wide.
        if (!src.contains(QStringLiteral("子工具"))) {
            EXPECT_GE(loaded.width(), 600) << src.toStdString();
        }
    }
    const QStringList ids = captures(html, QStringLiteral("id=\"([^\"]+)\""));
    for (const QString& link : captures(html, QStringLiteral("href=\"#([^\"]+)\"")))
        EXPECT_TRUE(ids.contains(link)) << "a link to #" << link.toStdString() << " leads nowhere";

    // Every group and every sub-tool of the palette, by the names their buttons show on hover.
    const QByteArray shots = qgetenv("ZARN_SCREENSHOT_DIR");
    for (int g = 0; g < 13; ++g) {
        QToolButton* group = form_->srb1[std::size_t(g)];
        EXPECT_TRUE(text.contains(group->toolTip())) << "group " << g << " " << group->toolTip().toStdString();
        group->click();
        QApplication::processEvents();
        ASSERT_EQ(ed().ToolGroup, g);
        for (QToolButton* b : form_->SRB3) {
            if (!b->isVisibleTo(form_.get()) || b->toolTip().isEmpty()) continue;
            // A trim tool's tip goes on to say how it is used; its name is before the colon.
            const QString name = b->toolTip().section(u':', 0, 0);
            EXPECT_TRUE(text.contains(name)) << "group " << g << " sub-tool " << name.toStdString();
        }
        if (!shots.isEmpty()) {
            QWidget* column = form_->findChild<QWidget*>(QStringLiteral("shzp14"));
            column->grab().save(QString::fromLocal8Bit(shots) + QStringLiteral("/manual-subtools-%1.png").arg(g, 2, 10, QLatin1Char('0')));
        }
    }
    help->close();
}

// The manual in the window a user gets from the menu bar with the keyboard: Alt+H, Enter; a
// click on an entry of the contents turns to its chapter.
TEST_F(HelpManual, TheMenuKeysOpenItAndTheContentsTurnToAChapterUnderX11) {
    REQUIRE_X11_SCRIPT();
    form_->move(0, 0);
    form_->activateWindow();
    QApplication::processEvents();
    XScript x;
    x.focus(QString::number(form_->winId()));
    x.key(QStringLiteral("alt+h"));
    x.key(QStringLiteral("Return"));
    x.pause(0.5);
    x.run();
    auto* help = form_->findChild<HelpWindow*>(QStringLiteral("HelpWindow"));
    ASSERT_NE(help, nullptr);
    ASSERT_TRUE(help->isVisible());
    QTextBrowser* b = help->browser();
    ASSERT_EQ(b->verticalScrollBar()->value(), 0);
    // The contents entry of the quick-drawing chapter: the cursor rectangle is at its end.
    const QTextCursor entry = b->document()->find(QStringLiteral("快速绘制线路"));
    ASSERT_FALSE(entry.isNull());
    const QRect at = b->cursorRect(entry);
    x.clickAt(b->viewport()->mapToGlobal(at.center() - QPoint(8, 0)));
    x.pause(0.5);
    x.run();
    EXPECT_GT(b->verticalScrollBar()->value(), 0) << "the contents entry turns to its chapter";
    if (!qgetenv("ZARN_SCREENSHOT_DIR").isEmpty())
        QProcess::execute(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"),
                                                     QString::fromLocal8Bit(qgetenv("ZARN_SCREENSHOT_DIR")) + QStringLiteral("/manual-help-window-root.png")});
    help->close();
}

}  // namespace
