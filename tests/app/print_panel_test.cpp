// Invariant: the print panel and the print preview reach the main window: printing shows the
// panel with its progress labels and "返   回" hides it again; the preview presses SCM3(0)
// and locks the print button until the preview is left.
#include "common/gbk.h"
#include "window/form1.h"
#include "window/print_panel.h"
#include "support/window_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPageLayout>
#include <QPageSize>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Drives printing and preview on a real main window with a PDF printer standing in for the device.
// SetUp builds the printer first, then hands the window hooks that reach it through the fixture,
// so the printer lives as long as the tests use it. The tests then call the print controller
// directly and read the outcome from the panel's widgets, the window's buttons and the shared view
// state, where a sheet height of 0 means no sheet is laid out.
class PrintPanelTest : public WindowFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(seededProgramFolder());
        makePrinter();
        startWindow([this](Form1& window) {
            // Process launches through this hook are only reported as successful; nothing is
            // started.
            window.StartProcess = [](const QString&, const QStringList&) { return true; };
            window.MakePrinter = [this] { return std::make_unique<FixedPrinterPort>(*printer_); };
        });
        // Prompts raised during start-up are dropped, because the tests check exactly which
        // prompts their own steps raise.
        prompts_.shown.clear();
    }

    // A4 portrait without margins fixes the sizes the tests expect: 210 x 297 mm.
    void makePrinter() {
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer_->setOutputFormat(QPrinter::PdfFormat);
        printer_->setOutputFileName(root_.filePath(QStringLiteral("out.pdf")));
        printer_->setResolution(72);
        printer_->setPageSize(QPageSize(QPageSize::A4));
        printer_->setPageOrientation(QPageLayout::Portrait);
        printer_->setPageMargins(QMarginsF(0, 0, 0, 0));
    }

    PrintController& printing() { return form_->printing(); }
    std::unique_ptr<QPrinter> printer_;   // needs the application object first
};

TEST_F(PrintPanelTest, PrintingShowsThePanelAndReturnHidesIt) {
    PrintPanel* p = printing().panel();
    EXPECT_TRUE(p->isHidden());
    EXPECT_EQ(p->SCM2[0]->text(), QStringLiteral("继   续"));
    EXPECT_EQ(p->SCM2[1]->text(), QStringLiteral("跳过本张"));
    EXPECT_EQ(p->SCM2[2]->text(), QStringLiteral("返   回"));
    printing().print_a(1);
    EXPECT_FALSE(p->isHidden());
    EXPECT_EQ(p->Label4[3]->text(), QStringLiteral("打印纸面积: 210 X 297"));
    EXPECT_EQ(p->Label4[4]->text(), QStringLiteral("总计打印页: 1"));
    EXPECT_EQ(p->Label4[5]->text(), QStringLiteral("本页共打印 0 张"));
    // Sheet sizes are in hundredths of a millimetre: 210 mm gives 21000.
    EXPECT_EQ(zarn_->View.SheetWidth, 21000);
    EXPECT_FALSE(p->SCM2[1]->isEnabled()) << "skipping needs the pause mode";
    p->Option2[1]->click();
    EXPECT_TRUE(p->SCM2[1]->isEnabled());
    p->SCM2[2]->click();
    EXPECT_TRUE(p->isHidden());
    // Returning must also undo the sheet size that print_a stored, not just hide the panel.
    EXPECT_EQ(zarn_->View.SheetHeight, 0);
    EXPECT_EQ(zarn_->Doc.CurrentPage, 0);
    EXPECT_TRUE(prompts_.shown.empty()) << "an empty page asks nothing";
}

TEST_F(PrintPanelTest, PreviewPressesItsButtonAndLocksPrintingUntilLeft) {
    printing().SCM3_0_Click();
    EXPECT_TRUE(printing().previewActive());
    EXPECT_EQ(form_->SCM3[0]->property("backColor").toUInt(), 0xFFC0FFu);
    EXPECT_FALSE(form_->SCM1[3]->isEnabled());
    EXPECT_EQ(zarn_->View.SheetHeight, 29700);
    // The answer is queued beforehand because leaving the preview asks at once; No drops the sheet
    // lines, so the height checked below is back to 0.
    prompts_.answers.push_back(Answer::No);   // 清除页面纸线
    printing().leavePreviewBeforeSave();
    EXPECT_FALSE(printing().previewActive());
    EXPECT_EQ(form_->SCM3[0]->property("backColor").toUInt(), 0xC0C0C0u);
    EXPECT_TRUE(form_->SCM1[3]->isEnabled());
    form_->buildAllPanels();   // the settings panel, never opened, shows what it would have
    EXPECT_FALSE(form_->Check8->isChecked());
    EXPECT_EQ(zarn_->View.SheetHeight, 0);
    // One prompt in all: entering the preview asked nothing.
    ASSERT_EQ(prompts_.shown.size(), 1u);
    EXPECT_EQ(prompts_.shown[0].title, QStringLiteral("选择是否保留页面纸线"));
}

}  // namespace
