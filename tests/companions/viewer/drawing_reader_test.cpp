// Invariant: the companions read a drawing file exactly as the editor wrote it — every page in
// page order, multi-line texts whole with their later fields, parameter lines consumed to
// the last value — and the command line gives back a drawing path that held blanks.
#include "../companion_fixtures.h"
#include "common/drawing_read_ahead.h"
#include "common/drawing_reader.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace fixtures;

TEST(DrawingReader, ReadsEveryPageInOrderWithMultiLineTextsAndParameters) {
    ElementRecord note = text(2, QStringLiteral("第一行\r\n第二, 行 \r\n第三,\"行\" ,"), ElementRole::Ordinary);
    note.FillStyle = 7;
    note.LineColor = 8421504;
    note.Box = {10, 20, 30, 5};
    ElementRecord civil = head(3, QStringLiteral("人孔,,,A001,1,0"), 112);
    civil.Params = {1.5, 2, 3, 4, 5};
    ElementRecord after = text(4, QStringLiteral("50m"), ElementRole::Span);
    const QByteArray bytes = drawingBytes({{head(1, QStringLiteral("P0"))},
                                           {line(1), head(2, QStringLiteral("P1"))},
                                           {note, civil, after}});
    PlotData data;
    const PlotReadResult r = ReadPlotBytes(bytes, data);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    ASSERT_EQ(data.Pages.size(), 3u);
    EXPECT_EQ(data.LastPage, 2);
    EXPECT_EQ(data.Pages[0].Count, 1);
    EXPECT_EQ(data.Pages[0][1].Text, QStringLiteral("P0"));
    EXPECT_EQ(data.Pages[1].Count, 2);
    EXPECT_EQ(data.Pages[1][2].Text, QStringLiteral("P1"));
    const ElementList& last = data.Pages[2];
    ASSERT_EQ(last.Count, 3);
    // The writer turns the straight quotes into full-width ones; the lines stay whole.
    EXPECT_EQ(last[1].Text.count(QStringLiteral("\r\n")), 2);
    EXPECT_TRUE(last[1].Text.startsWith(QStringLiteral("第一行\r\n第二, 行 \r\n第三,")));
    EXPECT_EQ(last[1].FillStyle, 7);
    EXPECT_EQ(last[1].LineColor, 8421504u);
    EXPECT_EQ(last[1].Box, (BoxRect{10, 20, 30, 5}));
    EXPECT_EQ(last[2].Params, (std::vector<double>{1.5, 2, 3, 4, 5}));
    EXPECT_EQ(last[3].Text, QStringLiteral("50m"));
    EXPECT_EQ(last[3].Role, ElementRole::Span);
    EXPECT_EQ(data.PageTable.size(), 3u);
    EXPECT_EQ(data.PageTable[1].Count, 2);
}

TEST(DrawingReader, PagesHandedToASinkMatchThePagesKeptWhole) {
    // A long first page with texts, points and parameters, then shorter pages of other kinds:
    // the one list the sink is handed is read over, and must show nothing of a page before.
    ElementRecord civil = head(3, QStringLiteral("人孔,,,A001,1,0"), 112);
    civil.Params = {1.5, 2, 3, 4, 5};
    ElementRecord wide = line(5);
    wide.setPointCount(4);
    wide.LineColor = 255;
    const QByteArray bytes = drawingBytes({{head(1, QStringLiteral("P0")), civil, wide, text(1, QStringLiteral("12#"), ElementRole::Number)},
                                           {line(1)},
                                           {},
                                           {text(2, QStringLiteral("50m"), ElementRole::Span), head(2, QStringLiteral("P3"))}});
    PlotData whole;
    ASSERT_TRUE(ReadPlotBytes(bytes, whole).ok);
    PlotData streamed;
    std::vector<ElementList> handed;
    std::vector<int> order;
    ASSERT_TRUE(ReadPlotBytes(bytes, streamed, [&](int p, ElementList& page) {
                    order.push_back(p);
                    handed.push_back(page);
                    return true;
                }).ok);
    EXPECT_TRUE(streamed.Pages.empty());
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3}));
    ASSERT_EQ(handed.size(), whole.Pages.size());
    for (std::size_t p = 0; p < handed.size(); ++p) {
        ASSERT_EQ(handed[p].Count, whole.Pages[p].Count) << p;
        for (int i = 1; i <= handed[p].Count; ++i) EXPECT_EQ(handed[p][i], whole.Pages[p][i]) << p << ' ' << i;
    }
    EXPECT_EQ(streamed.PageTable.size(), whole.PageTable.size());
    EXPECT_EQ(PlotRecordCount(streamed), 7);
    // A sink that says stop at page 1 is handed no page after it.
    order.clear();
    const PlotReadResult stopped = ReadPlotBytes(bytes, streamed, [&](int p, ElementList&) {
        order.push_back(p);
        return p < 1;
    });
    EXPECT_FALSE(stopped.ok);
    EXPECT_TRUE(stopped.stopped);
    EXPECT_TRUE(stopped.error.isEmpty());
    EXPECT_EQ(order, (std::vector<int>{0, 1}));
}

// Read in runs of a few records, every page comes whole and in order, run after run, each run
// telling where it lies; a page cut inside a record is reported as the whole read reports it,
// counting the records of the page, whatever run it falls in.
TEST(DrawingReader, RunsOfAPageMakeUpThePageAndItsDamageIsNamedAsTheWholeReadNamesIt) {
    std::vector<ElementRecord> long0;
    for (int g = 1; g <= 7; ++g) {
        long0.push_back(head(g, QStringLiteral("P%1").arg(g)));
        long0.push_back(text(g, QStringLiteral("%1#").arg(g), ElementRole::Number));
    }
    const std::vector<std::vector<ElementRecord>> pages{long0, {line(1)}, {}, {head(2, QStringLiteral("P3")), line(2), line(2)}};
    const QByteArray bytes = drawingBytes(pages);
    PlotData whole;
    ASSERT_TRUE(ReadPlotBytes(bytes, whole).ok);
    for (const int runRecords : {1, 2, 3, 14, 100}) {
        PlotData data;
        std::vector<std::vector<ElementRecord>> got(pages.size());
        std::vector<int> ends;   // the pages whose last run came
        const PlotReadResult r = ReadPlotBytes(bytes, data, runRecords, [&](const PlotRun& run, ElementList& records) {
            auto& page = got[std::size_t(run.page)];
            EXPECT_EQ(run.first, int(page.size()) + 1) << "runs come in order";
            EXPECT_LE(records.Count, runRecords);
            EXPECT_TRUE(records.Count > 0 || run.endsPage) << "only an empty page gives an empty run";
            for (int i = 1; i <= records.Count; ++i) page.push_back(records[i]);
            if (run.endsPage) ends.push_back(run.page);
            return true;
        });
        ASSERT_TRUE(r.ok) << runRecords << ' ' << r.error.toStdString();
        EXPECT_EQ(ends, (std::vector<int>{0, 1, 2, 3})) << runRecords;
        EXPECT_EQ(PlotRecordCount(data), PlotRecordCount(whole));
        for (std::size_t p = 0; p < got.size(); ++p) {
            ASSERT_EQ(int(got[p].size()), whole.Pages[p].Count) << runRecords << ' ' << p;
            for (int i = 1; i <= whole.Pages[p].Count; ++i) EXPECT_EQ(got[p][std::size_t(i - 1)], whole.Pages[p][i]) << p << ' ' << i;
        }
        // A sink that stops at the run holding page 0's sixth record is handed nothing after.
        int runs = 0;
        const PlotReadResult stopped = ReadPlotBytes(bytes, data, runRecords, [&](const PlotRun& run, ElementList& records) {
            ++runs;
            return !(run.page == 0 && run.first <= 6 && 6 < run.first + records.Count);
        });
        EXPECT_TRUE(stopped.stopped);
        EXPECT_TRUE(stopped.error.isEmpty());
        EXPECT_EQ(runs, (6 - 1) / runRecords + 1) << runRecords;
    }

    // Page 0 cut inside its fifth, its eighth and its fourteenth record.
    for (const int cutIn : {5, 8, 14}) {
        QByteArray damaged = drawingBytes({long0});
        ElementList before = pageOf(std::vector<ElementRecord>(long0.begin(), long0.begin() + cutIn - 1));
        GbkCodec codec;
        RecordFileState state;
        QByteArray kept;
        WriteElementRecords(kept, before, before.Count, state, codec);
        damaged.truncate(damaged.indexOf(kept) + kept.size() + 8);
        PlotData data;
        const PlotReadResult once = ReadPlotBytes(damaged, data);
        ASSERT_FALSE(once.ok);
        EXPECT_TRUE(once.error.contains(QStringLiteral("第1页第%1个元素读不出").arg(cutIn))) << once.error.toStdString();
        for (const int runRecords : {1, 2, 3, 4, 7, 100}) {
            const PlotReadResult inRuns = ReadPlotBytes(damaged, data, runRecords, [](const PlotRun&, ElementList&) { return true; });
            EXPECT_FALSE(inRuns.ok);
            EXPECT_EQ(inRuns.error, once.error) << cutIn << ' ' << runRecords;
        }
    }
}

TEST(DrawingReader, HeaderWithEmptyPageFieldIsOnePageAndDamageIsReported) {
    QByteArray bytes = drawingBytes({{head(1, QStringLiteral("P0"))}});
    bytes.replace(0, 1, "");  // "0,1,..." becomes ",1,..."
    PlotData data;
    ASSERT_TRUE(ReadPlotBytes(bytes, data).ok);
    EXPECT_EQ(data.Pages.size(), 1u);

    QByteArray damaged = drawingBytes({{head(1, QStringLiteral("P0"))}, {head(1, QStringLiteral("P1"))}});
    damaged.chop(30);  // the last page is cut inside its record
    EXPECT_FALSE(ReadPlotBytes(damaged, data).ok);
    QByteArray badNumber = drawingBytes({{head(1, QStringLiteral("P0"))}});
    badNumber.replace("\r\n1,0,12,", "\r\nx,0,12,");
    const PlotReadResult r = ReadPlotBytes(badNumber, data);
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.isEmpty());
    EXPECT_FALSE(ReadPlotFile(QStringLiteral("/nonexistent/图纸.tz"), data).ok);
}

TEST(CompanionStart, ArgumentsJoinBackIntoTheDrawingPath) {
    struct Case {
        QStringList args;
        QString path;
    } cases[] = {
        {{QStringLiteral("/home/u/My"), QStringLiteral("Drawings/a.tz")}, QStringLiteral("/home/u/My Drawings/a.tz")},
        {{QStringLiteral("/a"), QStringLiteral(""), QStringLiteral("b.tz")}, QStringLiteral("/a  b.tz")},
        {{QStringLiteral("  /x/工程 1.tz "), QStringLiteral("\t")}, QStringLiteral("/x/工程 1.tz")},
        {{QStringLiteral("/only.tz")}, QStringLiteral("/only.tz")},
    };
    for (const Case& c : cases) EXPECT_EQ(joinDrawingPath(c.args), c.path) << c.path.toStdString();
}

TEST(CompanionStart, NumbersStatusTextsAndWorkbookNames) {
    EXPECT_TRUE(IsNumber(QStringLiteral("1-2.")));
    EXPECT_TRUE(IsNumber(QStringLiteral("45.6")));
    EXPECT_FALSE(IsNumber(QString()));
    EXPECT_FALSE(IsNumber(QStringLiteral("4m")));
    EXPECT_EQ(statusText(11), QStringLiteral("拆除"));
    EXPECT_EQ(statusText(112), QStringLiteral("新建"));
    EXPECT_EQ(statusText(15), QStringLiteral("原有"));
    EXPECT_EQ(statusText(0), QStringLiteral("新建")) << "a template without a status is new work";
    EXPECT_EQ(statusText(116), QStringLiteral("新建"));
    EXPECT_EQ(workbookPath(QStringLiteral("/r/report")), QStringLiteral("/r/report.xlsx"));
    EXPECT_EQ(workbookPath(QStringLiteral("/r/report.XLS")), QStringLiteral("/r/report.XLSx"));
    EXPECT_EQ(workbookPath(QStringLiteral("/r/report.xlsx")), QStringLiteral("/r/report.xlsx"));
    EXPECT_EQ(drawingBaseName(QStringLiteral("/a b/工程.一.tz")), QStringLiteral("工程.一"));
}

// A read ahead on its own thread must hand over what a read in turn gives: every page in
// order, the header, the same failure after the same pages, and a stop that ends the thread.
TEST(DrawingReader, PagesReadAheadAreThePagesReadInTurn) {
    QTemporaryDir dir;
    const auto file = [&](const QString& name, const QByteArray& bytes) {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    };
    std::vector<std::vector<ElementRecord>> pages;
    for (int p = 0; p < 6; ++p)
        pages.push_back({head(1, QStringLiteral("P%1").arg(p)), line(1), text(1, QStringLiteral("%1#").arg(p), ElementRole::Number)});
    QByteArray damaged = drawingBytes(pages);
    damaged.chop(30);   // the last page is cut inside its record
    struct Case {
        const char* what;
        QString path;
        std::size_t pagesAhead;
        int stopAfter;   // the sink says stop at this page; -1 never
    } cases[] = {
        {"six pages, one waiting", file(QStringLiteral("六页.tz"), drawingBytes(pages)), 1, -1},
        {"six pages, two waiting", file(QStringLiteral("六页.tz"), drawingBytes(pages)), 2, -1},
        {"cut in its last page", file(QStringLiteral("坏.tz"), damaged), 2, -1},
        {"stopped at page 1", file(QStringLiteral("停.tz"), drawingBytes(pages)), 1, 1},
        {"no such file", dir.filePath(QStringLiteral("无.tz")), 2, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::pair<int, ElementList>> inTurn, ahead;
        const auto sinkInto = [&](std::vector<std::pair<int, ElementList>>& out) {
            return [&out, &c](int p, ElementList& page) {
                out.emplace_back(p, page);
                return p != c.stopAfter;
            };
        };
        PlotData turnData, aheadData;
        const PlotReadResult turn = ReadPlotFile(c.path, turnData, sinkInto(inTurn));
        PlotPagesAhead reader(c.path, c.pagesAhead);
        const PlotReadResult read = reader.read(aheadData, sinkInto(ahead));
        EXPECT_EQ(read.ok, turn.ok);
        EXPECT_EQ(read.stopped, turn.stopped);
        EXPECT_EQ(read.error, turn.error);
        EXPECT_EQ(aheadData.LastPage, turnData.LastPage);
        EXPECT_EQ(PlotRecordCount(aheadData), PlotRecordCount(turnData));
        EXPECT_EQ(aheadData.HeaderTexts, turnData.HeaderTexts);
        ASSERT_EQ(ahead.size(), inTurn.size());
        for (std::size_t k = 0; k < ahead.size(); ++k) {
            EXPECT_EQ(ahead[k].first, inTurn[k].first);
            ASSERT_EQ(ahead[k].second.Count, inTurn[k].second.Count);
            for (int i = 1; i <= ahead[k].second.Count; ++i) EXPECT_EQ(ahead[k].second[i], inTurn[k].second[i]);
        }
    }
    // Never taken, the read stops with its owner: the thread waiting for room ends.
    { PlotPagesAhead untaken(cases[0].path, 1); }
}
