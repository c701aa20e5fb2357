// The print panel shzp(PanelId::Print) and the window's side of printing: the real printer with its
// set-up dialog, the print job and the print preview, wired to the main window's controls.
#pragma once

#include "common/prompts.h"
#include "window/floating_panel.h"
#include "paint/printing.h"
#include "paint/printing_preview.h"

#include <QPrinter>

#include <array>
#include <memory>

class Form1;
class QLabel;
class QPushButton;
class QRadioButton;
struct ZarnContext;

// shzp(PanelId::Print): progress labels Label4(1..5), buttons SCM2(0..2) and the options Option2(0..1).
class PrintPanel : public FloatingPanel {
    Q_OBJECT
public:
    explicit PrintPanel(QWidget* parent);
    // Shows the job's labels and enabled states.
    void showState(const PrintState& st);

    std::array<QLabel*, 6> Label4{};   // 1..5
    std::array<QPushButton*, 3> SCM2{};
    std::array<QRadioButton*, 2> Option2{};
};

// The system's printer with the Qt print dialog. Qt always offers printing to a PDF file,
// so a machine without printers still has somewhere to print.
class QtPrinterPort : public PrinterPort {
public:
    explicit QtPrinterPort(QWidget* dialogParent) : parent_(dialogParent), printer_(QPrinter::HighResolution) {}
    bool hasPrinter() const override { return true; }
    bool setup() override;
    QPrinter& printer() override { return printer_; }

private:
    QWidget* parent_;
    QPrinter printer_;
};

class PrintController {
public:
    // port: the printer to use; empty means the system's printer with the Qt print dialog.
    PrintController(Form1& form, ZarnContext& cx, Prompts& prompts, std::unique_ptr<PrinterPort> port = {});
    ~PrintController();

    // 文件→打印 and SCM1(3).
    void print_a(int mode);
    // SCM3(0).
    void SCM3_0_Click();
    // The page turn's seam (active only while the preview is on).
    PrintPreviewSeam* previewSeam() { return preview_.get(); }
    bool previewActive() const { return preview_->active(); }
    // Leaves the preview (the page as drawn comes back) before anything saves the drawing.
    void leavePreviewBeforeSave();

    PrintPanel* panel() const { return panel_; }
    PrintJob& job() { return *job_; }

private:
    void previewButtons(bool on);

    Form1& form_;
    ZarnContext& cx_;
    PrintPanel* panel_ = nullptr;
    std::unique_ptr<PrinterPort> port_;
    std::unique_ptr<PrintJob> job_;
    std::unique_ptr<PrintPreview> preview_;
};
