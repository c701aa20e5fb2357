// Reads a saved drawing file for the companions: the header line, the page table and every
// page's records, through the same element-record reader the editor uses, so a file the
// editor writes (multi-line texts of any kind included) is read the same way here.
#pragma once

#include "common/element_record.h"

#include <QString>
#include <array>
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
    QString error;   // for the user: what went wrong and where
};

// True when text is not empty and every character is "-", "." or an ASCII digit.
bool IsNumber(const QString& text);

// Reads the whole drawing file at path into data (all pages, in order).
PlotReadResult ReadPlotFile(const QString& path, PlotData& data);
PlotReadResult ReadPlotBytes(const QByteArray& bytes, PlotData& data);

// Group numbers restart on every page; the companions add this stride times the page index
// so that a group number names one group of the whole drawing. Page 0 keeps its numbers.
inline constexpr int kPageGroupStride = 100000;
