// Reads a saved drawing file for the companions: the header line, the page table and every
// page's records, through the same element-record reader the editor uses, so a file the
// editor writes (multi-line texts of any kind included) is read the same way here.
#pragma once

#include "common/element_record.h"

#include <QString>
#include <array>
#include <functional>
#include <vector>

struct PlotPageInfo {
    QString Caption;
    int Count = 0;
    std::array<int, 4> PrintArea{};
};

struct PlotData {
    int LastPage = 0;
    std::array<int, 2> HeaderNumbers{};   // header fields 1 and 2
    std::array<QString, 4> HeaderTexts;   // header fields 3 to 6
    std::vector<PlotPageInfo> PageTable;
    std::vector<ElementList> Pages;       // every page, in page order
};

struct PlotReadResult {
    bool ok = false;
    QString error;          // for the user: what went wrong and where
    bool stopped = false;   // a sink ended the read (not ok, no error)
};

// True when text is not empty and every character is "-", "." or an ASCII digit.
bool IsNumber(const QString& text);

// Takes each page's records as they are read, in page order. The list is the reader's own
// and is read over by the next page: a sink that keeps the records moves them out. A sink
// returning false ends the read there (the user stopped the work it does): the pages after
// are not read and the result says stopped.
using PlotPageSink = std::function<bool(int page, ElementList& records)>;

// Reads the whole drawing file at path into data (all pages, in order).
PlotReadResult ReadPlotFile(const QString& path, PlotData& data);
PlotReadResult ReadPlotBytes(const QByteArray& bytes, PlotData& data);
// Reads the drawing's header and page table into data and hands every page to sink instead
// of keeping it (data.Pages stays empty): one page's records are in memory at a time, so a
// large drawing is read in the memory of its largest page. A page that cannot be read ends
// the read with the same message as above; the pages before it have reached the sink.
PlotReadResult ReadPlotBytes(const QByteArray& bytes, PlotData& data, const PlotPageSink& sink);
PlotReadResult ReadPlotFile(const QString& path, PlotData& data, const PlotPageSink& sink);

// Where a run of a page's records lies: records 1..Count of the list are the page's records
// first..first+Count-1.
struct PlotRun {
    int page = 0;
    int first = 1;
    bool endsPage = false;   // the run holds the page's last record
};
// Takes the records a run of at most runRecords at a time as they are read, every page's runs
// in order and every page in page order; a page without records gives one empty run. The list
// is the reader's own and is read over by the next run. A sink returning false ends the read
// there (the user stopped the work it does) and the result says stopped. Work that goes along
// with the read can take its progress and its stop between runs: a page of hundreds of
// thousands of records then never holds it up, and never has to be in memory all at once.
using PlotRunSink = std::function<bool(const PlotRun& run, ElementList& records)>;
PlotReadResult ReadPlotBytes(const QByteArray& bytes, PlotData& data, int runRecords, const PlotRunSink& sink);
PlotReadResult ReadPlotFile(const QString& path, PlotData& data, int runRecords, const PlotRunSink& sink);

// The records of every page as the page table gives them: what a take-off counts its
// progress against.
int PlotRecordCount(const PlotData& data);

// Group numbers restart on every page; the companions add this stride times the page index
// so that a group number names one group of the whole drawing. Page 0 keeps its numbers.
inline constexpr int kPageGroupStride = 100000;
