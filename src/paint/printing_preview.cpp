#include "paint/printing_preview.h"

#include "common/vb_numeric.h"
#include "model/page_store_door.h"

#include <algorithm>
#include <utility>

namespace {

int currentCount(const DocumentState& doc) {
    return std::min(doc.PageCounts[std::size_t(std::clamp(doc.CurrentPage, 0, kMaxPages - 1))],
                    int(doc.PageElements.Items.size()) - 1);
}

// The frame a select-all takes: everything but the reserve-length lists.
BoxRect selectAllFrame(const DocumentState& doc) {
    ElementList all;
    const int n = currentCount(doc);
    for (int i = 1; i <= n; ++i)
        if (doc.PageElements[i].ObjectCode != ObjectMarker::ReserveLengthList) all.append(doc.PageElements[i]);
    return RecordsFrame(all, all.Count);
}

}  // namespace

PrintPreview::PrintPreview(DocumentState& doc, ViewState& view, Prompts& prompts, PrintJob& job, PreviewHooks hooks)
    : doc_(doc), view_(view), prompts_(prompts), job_(job), hooks_(std::move(hooks)) {}

void PrintPreview::storePrintArea(DocumentState& doc) {
    doc.PrintAreas[std::size_t(std::clamp(doc.CurrentPage, 0, kMaxPages - 1))] = selectAllFrame(doc);
}

bool PrintPreview::paperKnown() const {
    const PrintState& st = job_.state();
    return !st.SetupFailed && st.PaperWidthMm != 0 && st.PaperHeightMm != 0;
}

void PrintPreview::sheetLinesFromPaper() {
    view_.SheetHeight = int(vbRound(100 * job_.state().PaperHeightMm));
    view_.SheetWidth = int(vbRound(100 * job_.state().PaperWidthMm));
}

void PrintPreview::frameStyle(int style) {
    if (hooks_.showFrame) hooks_.showFrame(style, style != 0 ? selectAllFrame(doc_) : BoxRect{});
}

void PrintPreview::keepAsDrawn() {
    asDrawn_ = doc_.PageElements;
    asDrawnPage_ = doc_.CurrentPage;
    asDrawnCount_ = doc_.PageCounts[std::size_t(std::clamp(doc_.CurrentPage, 0, kMaxPages - 1))];
}

void PrintPreview::putBackAsDrawn() {
    // Only the page kept: a page turn that failed leaves the page it was on, whose copy is kept.
    if (asDrawnPage_ != doc_.CurrentPage || asDrawnPage_ < 0) return;
    PageRecordsToLoad(PageStoreDoor::key(), doc_) = std::move(asDrawn_);
    doc_.PageCounts[std::size_t(std::clamp(asDrawnPage_, 0, kMaxPages - 1))] = asDrawnCount_;
    MatchListCount(doc_);
    asDrawn_ = ElementList{};
    asDrawnPage_ = -1;
}

void PrintPreview::leavePage(DocumentState& doc) { storePrintArea(doc); }

void PrintPreview::enterPage(DocumentState& doc) {
    // The printer chosen on entering the preview stays: no dialog at every page turn.
    job_.print_a(0, false);
    if (hooks_.showPrintPanel) hooks_.showPrintPanel(false);
    keepAsDrawn();
    if (!paperKnown()) {
        view_.SheetHeight = 0;
    } else {
        sheetLinesFromPaper();
        // The preview shows the page moved and scaled; leaving puts the kept page back.
        print_fs(PageRecordsToLoad(PageStoreDoor::key(), doc), currentCount(doc), doc.PrintAreas[std::size_t(doc.CurrentPage)]);
        frameStyle(1);
    }
    if (hooks_.redraw) hooks_.redraw();
    if (hooks_.showPageStatus) hooks_.showPageStatus();
}

void PrintPreview::SCM3_0_Click() {
    if (on_) leave();
    else enter();
}

void PrintPreview::enter() {
    if (hooks_.previewButtons) hooks_.previewButtons(true);
    job_.print_a(0);
    if (hooks_.showPrintPanel) hooks_.showPrintPanel(false);
    if (!paperKnown()) {
        // A cancelled or failed set-up has moved nothing: the page in memory stays as it is,
        // newer than its page file may be.
        view_.SheetHeight = 0;
        if (hooks_.redraw) hooks_.redraw();
        if (hooks_.previewButtons) hooks_.previewButtons(false);
        return;
    }
    keepAsDrawn();
    const BoxRect area = doc_.PrintAreas[std::size_t(doc_.CurrentPage)];
    if (HasPrintArea(area) &&
        prompts_.ask(QStringLiteral("保留原打印设置(Y),按现有页面设置(N)"), QStringLiteral("选择页面设置"),
                     AskButtons::YesNo, Icon::Question) == Answer::Yes)
        // The preview shows the page moved and scaled; leaving puts the kept page back.
        print_fs(PageRecordsToLoad(PageStoreDoor::key(), doc_), currentCount(doc_), area);
    on_ = true;
    storePrintArea(doc_);
    sheetLinesFromPaper();
    frameStyle(1);
    if (hooks_.redraw) hooks_.redraw();
}

void PrintPreview::leave() {
    storePrintArea(doc_);
    on_ = false;
    if (hooks_.previewButtons) hooks_.previewButtons(false);
    // Drops the moves and scalings of the preview from the copy kept in memory, never from the
    // page file, which may be older than the page.
    putBackAsDrawn();
    if (prompts_.ask(QStringLiteral("保留页面纸线(Y),清除页面纸线(N)"), QStringLiteral("选择是否保留页面纸线"),
                     AskButtons::YesNo, Icon::Question) == Answer::Yes) {
        sheetLinesFromPaper();
    } else {
        if (hooks_.clearPageLinesOption) hooks_.clearPageLinesOption();
        view_.SheetHeight = 0;
        view_.SheetWidth = 0;
    }
    frameStyle(0);
    if (hooks_.redraw) hooks_.redraw();
    if (hooks_.showPageStatus) hooks_.showPageStatus();
}
