// The print preview: the page is shown moved and scaled as it will be printed, with the
// sheet lines of the chosen paper. The page records shown are fitted in memory only: the page
// as drawn is kept beside them, and leaving the preview puts that copy back. Nothing is
// read back from the page file, which may be older than the page on screen, and a printer
// set-up cancelled on the way in leaves the page untouched.
#pragma once

#include "model/page_store.h"
#include "paint/printing.h"

#include <functional>

struct PreviewHooks {
    // true: the preview's button states (SCM3(0) pressed, print and palette buttons
    // disabled, option panels hidden, tool group 0); false: print_jinzhi and SCM3(0) released.
    std::function<void(bool on)> previewButtons;
    std::function<void()> clearPageLinesOption;   // Check8 cleared
    // The selection frame shown around the fitted page (style 1) or put away (style 0): the
    // frame is the page's select-all frame, never one left over from the editor.
    std::function<void(int FrameStyle, const BoxRect& frame)> showFrame;
    std::function<void()> redraw;
    std::function<void()> showPageStatus;
    std::function<void(bool visible)> showPrintPanel;
};

class PrintPreview : public PrintPreviewSeam {
public:
    PrintPreview(DocumentState& doc, ViewState& view, Prompts& prompts, PrintJob& job, PreviewHooks hooks = {});

    bool active() const override { return on_; }
    void leavePage(DocumentState& doc) override;
    void enterPage(DocumentState& doc) override;

    // SCM3(0): enter or leave.
    void SCM3_0_Click();
    void enter();
    void leave();

private:
    void storePrintArea(DocumentState& doc);
    bool paperKnown() const;
    void sheetLinesFromPaper();
    void frameStyle(int style);
    // The page shown, as drawn, before the preview fits it.
    void keepAsDrawn();
    void putBackAsDrawn();

    DocumentState& doc_;
    ViewState& view_;
    Prompts& prompts_;
    PrintJob& job_;
    PreviewHooks hooks_;
    bool on_ = false;
    ElementList asDrawn_;
    int asDrawnPage_ = -1;
    int asDrawnCount_ = 0;
};
