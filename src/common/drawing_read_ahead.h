// A drawing read on a thread of its own, a few pages ahead of the one who takes its pages: a
// companion starts it with the process, so that the file is read and decoded while Qt starts
// and the window is made, and its take-off finds the first pages waiting.
#pragma once

#include "common/drawing_reader.h"

#include <QString>

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>

class PlotPagesAhead {
public:
    // At most pagesAhead pages wait to be taken: the read never holds much more of a large
    // drawing than a take-off page by page would.
    explicit PlotPagesAhead(QString path, std::size_t pagesAhead = 2);
    // Stops the read where it is.
    ~PlotPagesAhead();
    PlotPagesAhead(const PlotPagesAhead&) = delete;
    PlotPagesAhead& operator=(const PlotPagesAhead&) = delete;

    const QString& path() const { return path_; }
    // What ReadPlotFile(path, data, sink) gives: the header and page table into data, every
    // page to sink in order, the same result. Taken once; a sink returning false stops the
    // read behind it too.
    PlotReadResult read(PlotData& data, const PlotPageSink& sink);

private:
    struct Page {
        int index = 0;
        ElementList records;
    };
    void run();
    void stop();

    const QString path_;
    const std::size_t room_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Page> pages_;
    PlotData head_;   // header and page table, once the first page or the end is there
    std::optional<PlotReadResult> end_;
    bool stopped_ = false;
    std::jthread thread_;   // last: it starts once everything above exists
};
