/*
 * Decodes a drawing on one thread and hands its pages to a sink on the caller's. The pages pass
 * through a bounded queue; one mutex and one condition variable guard it together with the header,
 * the result and the stop flag. The result is given out only once the queue is empty.
 */
#include "common/drawing_read_ahead.h"

#include <utility>

namespace {

// The header and the page table of data, without its pages.
PlotData headOf(const PlotData& data) {
    PlotData head;
    head.LastPage = data.LastPage;
    head.HeaderNumbers = data.HeaderNumbers;
    head.HeaderTexts = data.HeaderTexts;
    head.PageTable = data.PageTable;
    return head;
}

}  // namespace

PlotPagesAhead::PlotPagesAhead(QString path, std::size_t pagesAhead)
    : path_(std::move(path)), room_(pagesAhead < 1 ? 1 : pagesAhead), thread_([this] { run(); }) {}

// thread_ joins when it is destroyed, after this body. A run() waiting for room looks only at
// stopped_, so without stop() that join could hang.
PlotPagesAhead::~PlotPagesAhead() { stop(); }

void PlotPagesAhead::stop() {
    {
        std::lock_guard lock(mutex_);
        stopped_ = true;
    }
    changed_.notify_all();
}

void PlotPagesAhead::run() {
    PlotData data;
    bool headKnown = false;
    const PlotReadResult result = ReadPlotFile(path_, data, [&](int p, ElementList& page) {
        std::unique_lock lock(mutex_);
        if (!headKnown) {
            head_ = headOf(data);
            headKnown = true;
        }
        // With room_ 2, the third page waits here, already decoded, until read() takes the first.
        changed_.wait(lock, [&] { return stopped_ || pages_.size() < room_; });
        if (stopped_) return false;
        pages_.push_back({p, std::move(page)});
        page = ElementList{};   // the reader reads the next page into a list of its own
        changed_.notify_all();
        return true;
    });
    {
        std::lock_guard lock(mutex_);
        // Needed for a read that fails before its first page, when the sink never ran.
        head_ = headOf(data);
        end_ = result;
    }
    changed_.notify_all();
}

PlotReadResult PlotPagesAhead::read(PlotData& data, const PlotPageSink& sink) {
    data = PlotData{};
    bool headTaken = false;
    for (;;) {
        Page page;
        {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [&] { return !pages_.empty() || end_.has_value(); });
            if (pages_.empty()) {
                data = head_;
                return *end_;
            }
            if (!headTaken) {
                data = head_;
                headTaken = true;
            }
            page = std::move(pages_.front());
            pages_.pop_front();
        }
        changed_.notify_all();
        // Called without the lock, so run() can queue further pages while the sink works.
        if (!sink(page.index, page.records)) {
            stop();
            return {false, {}, true};
        }
    }
}
