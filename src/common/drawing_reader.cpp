#include "common/drawing_reader.h"

#include "common/element_record_text.h"
#include "common/gbk.h"
#include "common/vb_numeric.h"

#include <QFile>
#include <algorithm>
#include <limits>

namespace {

// The items of one physical line (quoted items keep their commas).
QStringList lineItems(const QByteArray& line, GbkCodec& codec) {
    ItemReader items(line);
    QStringList out;
    while (auto item = items.next()) out << codec.decode(item->bytes);
    return out;
}

// A whole number within the range of int: a field of digits may be longer than any count.
int clampedWhole(double value) {
    const double r = vbRound(value);
    if (!(r == r)) return 0;
    return int(std::clamp(r, double(std::numeric_limits<int>::min()), double(std::numeric_limits<int>::max())));
}

int wholeOrZero(const QStringList& items, int index) {
    if (index >= items.size() || !IsNumber(items[index].trimmed())) return 0;
    return clampedWhole(Val(items[index]));
}

// The next line that holds anything: a record that ends with a separator leaves an empty
// rest of line behind it.
std::optional<QByteArray> nextNonEmptyLine(ItemReader& in) {
    while (auto line = in.readLine())
        if (!line->trimmed().isEmpty()) return line;
    return std::nullopt;
}

PlotReadResult failure(const QString& text) { return {false, text}; }

// A read through a page sink that keeps every page in data.Pages, also those read before a
// page that failed.
template <class Read>
PlotReadResult keepingPages(PlotData& data, Read read) {
    std::vector<ElementList> pages;
    const PlotReadResult r = read([&pages](int, ElementList& page) {
        pages.push_back(std::move(page));
        return true;
    });
    data.Pages = std::move(pages);
    return r;
}

}  // namespace

int PlotRecordCount(const PlotData& data) {
    long long n = 0;
    for (const PlotPageInfo& page : data.PageTable) n += std::max(0, page.Count);
    return int(std::min<long long>(n, std::numeric_limits<int>::max()));
}

bool IsNumber(const QString& text) {
    if (text.isEmpty()) return false;
    for (QChar c : text)
        if (c != u'-' && c != u'.' && (c < u'0' || c > u'9')) return false;
    return true;
}

PlotReadResult ReadPlotFile(const QString& path, PlotData& data) {
    return keepingPages(data, [&](const PlotPageSink& sink) { return ReadPlotFile(path, data, sink); });
}

PlotReadResult ReadPlotFile(const QString& path, PlotData& data, const PlotPageSink& sink) {
    return ReadPlotFile(path, data, std::numeric_limits<int>::max(),
                        [&sink](const PlotRun& run, ElementList& page) { return sink(run.page, page); });
}

PlotReadResult ReadPlotFile(const QString& path, PlotData& data, int runRecords, const PlotRunSink& sink) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return failure(QStringLiteral("无法打开图纸文件：") + path);
    return ReadPlotBytes(file.readAll(), data, runRecords, sink);
}

PlotReadResult ReadPlotBytes(const QByteArray& bytes, PlotData& data) {
    return keepingPages(data, [&](const PlotPageSink& sink) { return ReadPlotBytes(bytes, data, sink); });
}

PlotReadResult ReadPlotBytes(const QByteArray& bytes, PlotData& data, const PlotPageSink& sink) {
    // A run as long as any page is the whole page.
    return ReadPlotBytes(bytes, data, std::numeric_limits<int>::max(),
                         [&sink](const PlotRun& run, ElementList& page) { return sink(run.page, page); });
}

PlotReadResult ReadPlotBytes(const QByteArray& bytes, PlotData& data, int runRecords, const PlotRunSink& sink) {
    data = PlotData{};
    runRecords = std::max(1, runRecords);
    GbkCodec codec;
    ItemReader in(bytes);
    auto header = in.readLine();
    if (!header) return failure(QStringLiteral("图纸文件是空的"));
    const QStringList head = lineItems(*header, codec);
    data.LastPage = std::max(0, wholeOrZero(head, 0));
    data.HeaderNumbers = {wholeOrZero(head, 1), wholeOrZero(head, 2)};
    for (int i = 0; i < 4; ++i) data.HeaderTexts[std::size_t(i)] = head.value(3 + i);

    for (int p = 0; p <= data.LastPage; ++p) {
        auto line = nextNonEmptyLine(in);
        if (!line) return failure(QStringLiteral("图纸文件的页表不完整（第%1页）").arg(p + 1));
        const QStringList items = lineItems(*line, codec);
        PlotPageInfo info;
        info.Caption = items.value(0);
        info.Count = wholeOrZero(items, 1);
        for (int k = 0; k < 4; ++k) info.PrintArea[std::size_t(k)] = wholeOrZero(items, 2 + k);
        data.PageTable.push_back(info);
    }

    RecordFileState state;
    // One list for every run: its records and their point lists are read over in memory
    // already in use, where a new list per run would fault in fresh pages each time. The
    // records of the run before are overwritten, not emptied and made again, so that the
    // point list of each keeps its room; only records 1..Count are the run's.
    ElementList run;
    for (int p = 0; p <= data.LastPage; ++p) {
        auto line = nextNonEmptyLine(in);
        if (!line) return failure(QStringLiteral("图纸文件在第%1页前结束").arg(p + 1));
        const QStringList items = lineItems(*line, codec);
        const QString countText = items.value(1).trimmed();
        if (!IsNumber(countText) || Val(countText) < 0)
            return failure(QStringLiteral("第%1页的页首行不对：%2").arg(p + 1).arg(codec.decode(line->constData())));
        const int count = clampedWhole(Val(countText));
        int first = 1;
        do {
            const int n = std::min(runRecords, count - first + 1);
            run.Count = 0;
            // Room for the records up front (growing one record at a time moves every record
            // again and again), but never more than the bytes left could hold: a damaged count
            // must not make us allocate for records that are not there.
            const qsizetype left = bytes.size() - in.position();
            run.Items.reserve(std::size_t(std::min<long long>(n, left / 32)) + 1);
            const int e = ReadElementRecords(in, run, n, state, codec);
            // The reader numbers the records of the run; the message counts those of the page.
            const int read = int(state.RecordsRead);
            if (first > 1 && read >= 1) state.ReadDiagnostic = recordDiagnostic(run[read], first - 1 + read);
            if (e) {
                return failure(QStringLiteral("第%1页第%2个元素读不出（错误%3）%4")
                                   .arg(p + 1).arg(first + read).arg(e).arg(state.ReadDiagnostic));
            }
            run.Count = n;
            const bool endsPage = first - 1 + n >= count;
            if (!sink({p, first, endsPage}, run)) return {false, {}, true};
            first += n;
        } while (first <= count);
    }
    return {true, {}};
}
