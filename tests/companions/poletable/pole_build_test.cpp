// Invariant: the pole table's take-off numbers its rows with one counter ("G00001", "00002",
// "X00004"), gives every line group the span current when the group ends — the last group of
// a page only its own, never another group's — marks removed and existing entries, takes crossings from the seven crossing words, reads the main-material list whatever
// its flag format, and completes the rows from the library with burial depths, the same on
// every build.
#include "../companion_fixtures.h"
#include "common/drawing_reader.h"
#include "companions/poletable/pole_build.h"
#include "companions/poletable/pole_sheet.h"
#include "support/scripted_prompts.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QFileInfo>

using namespace fixtures;

namespace {

PoleTakeOff takeOff(const std::vector<ElementRecord>& records) {
    PoleTakeOff t;
    t.PoleModels = {QStringLiteral("Z-12"), QStringLiteral("NJ-12")};
    takeOffPolePage(t, pageOf(records), 0);
    finishPoleGroup(t);
    return t;
}

// The build as Tolm runs it: its tables, and its workbook beside the drawing.
bool buildPoleReport(const CompanionContext& ctx, DatabaseConnection& db, QString* error) {
    const QFileInfo drawing(ctx.DrawingPath);
    const PoleReport report{drawing.absolutePath() + u'/' + drawing.completeBaseName() + QStringLiteral("_杆塔明细.xlsx"),
                            IfPresent::Replace, drawing.completeBaseName(), QDate(2026, 1, 2)};
    QString writtenTo;
    bool stopped = false;
    return BuildPoleReport(ctx, db, report, &writtenTo, error, &stopped);
}

}  // namespace

TEST(PoleTakeOff, OneCounterNumbersPolesAuxiliariesAndLines) {
    const PoleTakeOff t = takeOff({head(3, QStringLiteral("Z-12,,,A001,1G,0,B002[-2G,B003[2*L")),
                                   head(3, QStringLiteral("导线,,,C070,3*L,0,B004[D1"))});
    ASSERT_EQ(t.Rows.size(), 5u);
    const QString ids[] = {QStringLiteral("G00001"), QStringLiteral("00002"), QStringLiteral("00003"),
                           QStringLiteral("X00004"), QStringLiteral("00005")};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(t.Rows[std::size_t(i)].ZLID, ids[i]);
    EXPECT_EQ(t.Rows[1].FLID, QStringLiteral("G00001"));
    EXPECT_EQ(t.Rows[4].FLID, QStringLiteral("X00004"));
    EXPECT_DOUBLE_EQ(t.Rows[0].SL.toDouble(), 1);
    EXPECT_DOUBLE_EQ(t.Rows[1].SL.toDouble(), 2);   // B002[-2G
    EXPECT_DOUBLE_EQ(t.Rows[2].SL.toDouble(), 0);   // B003[2*L
    EXPECT_DOUBLE_EQ(t.Rows[4].SL.toDouble(), 0);   // B004[D1
    EXPECT_EQ(t.Rows[0].ZT, QStringLiteral("新建"));
    EXPECT_EQ(t.Rows[3].XLCD, QStringLiteral("3*L"));
}

TEST(PoleTakeOff, EveryGroupGetsItsSpanTheLastOneIncluded) {
    const PoleTakeOff t = takeOff({
        head(3, QStringLiteral("Z-12,,,A001,1,0")), head(3, QStringLiteral("导线,,,C070,3*L,0")),
        text(3, QStringLiteral("50m"), ElementRole::Span), text(3, QStringLiteral("N1"), ElementRole::Number),
        head(4, QStringLiteral("Z-12,,,A001,1,0")), head(4, QStringLiteral("导线,,,C070,3*L,0")),
        text(4, QStringLiteral("60M"), ElementRole::Span),
        head(5, QStringLiteral("Z-12,,,A001,1,0")), head(5, QStringLiteral("导线,,,C070,3*L,0")),
    });
    std::vector<QVariant> spans;
    for (const PoleRow& r : t.Rows)
        if (r.ZLID.startsWith(u'X')) spans.push_back(r.SL);
    // Group 5, the last of the page, has no label of its own: it never takes group 4's 60 m,
    // and the user is told.
    ASSERT_EQ(spans.size(), 3u);
    EXPECT_DOUBLE_EQ(spans[0].toDouble(), 50);
    EXPECT_DOUBLE_EQ(spans[1].toDouble(), 60);
    EXPECT_TRUE(spans[2].isNull());
    ASSERT_EQ(t.GroupsWithoutSpan.size(), 1u);
    EXPECT_EQ(t.GroupsWithoutSpan[0].GroupNo, 5);
    EXPECT_TRUE(poleSpanMessage(t.GroupsWithoutSpan).contains(QStringLiteral("组号5")));
    EXPECT_EQ(t.Rows[0].GH, QStringLiteral("N1"));
    EXPECT_TRUE(t.Rows[2].GH.isEmpty());

    // The last group with a label of its own keeps it.
    const PoleTakeOff labelled = takeOff({head(3, QStringLiteral("导线,,,C070,3*L,0")), text(3, QStringLiteral("50m"), ElementRole::Span),
                                          head(4, QStringLiteral("导线,,,C070,3*L,0")), text(4, QStringLiteral("70m"), ElementRole::Span)});
    EXPECT_DOUBLE_EQ(labelled.Rows[1].SL.toDouble(), 70);
    EXPECT_TRUE(labelled.GroupsWithoutSpan.empty());
}

TEST(PoleTakeOff, RemovedAndExistingEntriesCarryTheirStatus) {
    const PoleTakeOff t = takeOff({head(3, QStringLiteral("Z-12,,,A001,1G,0,B002[C1,B003[-Y1,B004[2G,B005[-C2"))});
    ASSERT_EQ(t.Rows.size(), 5u);
    EXPECT_EQ(t.Rows[1].ZT, QStringLiteral("拆除"));
    EXPECT_EQ(t.Rows[2].ZT, QStringLiteral("原有"));
    EXPECT_TRUE(t.Rows[3].ZT.isEmpty());
    EXPECT_EQ(t.Rows[4].ZT, QStringLiteral("拆除"));
    EXPECT_DOUBLE_EQ(t.Rows[1].SL.toDouble(), 1);   // the quantity stays as listed
}

TEST(PoleTakeOff, CrossingsBranchesAndUnknownPoles) {
    const PoleTakeOff t = takeOff({
        head(6, QStringLiteral("跨越,5#,6#,跨公路,D1,0")),
        head(7, QStringLiteral("跨越,6#,7#,跨小溪,D1,0")),
        head(8, QStringLiteral("跨越,7#,8#,10kV电力线,D1,0")),
        // A crossing marked by the project overview keeps its soil in field 1.
        head(12, QStringLiteral("导线跨越铁路,坚土,8#~9#,导线跨越铁路,D1,0")),
        head(9, QStringLiteral("Z-12,,,A001,1,0"), 11, 0, -6),
        head(10, QStringLiteral("Z-15,,,A002,1,0"), 15, 0, 0),
        head(11, QStringLiteral("引线,,,C070,1,0")),
    });
    ASSERT_EQ(t.Crossings.size(), 3u);
    EXPECT_EQ(t.Crossings[0].GH1, QStringLiteral("5#"));
    EXPECT_EQ(t.Crossings[0].GH2, QStringLiteral("6#"));
    EXPECT_EQ(t.Crossings[0].KY, QStringLiteral("公路"));
    EXPECT_EQ(t.Crossings[1].KY, QStringLiteral("电力\r\n线路"));
    EXPECT_EQ(t.Crossings[2].GH1, QStringLiteral("8#"));
    EXPECT_EQ(t.Crossings[2].GH2, QStringLiteral("9#"));
    EXPECT_EQ(t.Crossings[2].KY, QStringLiteral("铁路"));
    ASSERT_EQ(t.Rows.size(), 1u);  // Z-15 is no pole model and has neither L nor D
    EXPECT_EQ(t.Rows[0].fzZH, 6);
    EXPECT_EQ(t.Rows[0].ZT, QStringLiteral("拆除"));
    EXPECT_EQ(crossingKind(QStringLiteral("经济作物")), QStringLiteral("经济\r\n作物"));
    EXPECT_EQ(crossingKind(QStringLiteral("通信线")), QStringLiteral("通信\r\n线路"));
    EXPECT_EQ(SplitSubItem(QStringLiteral("B002[Y-2G"), 1), QStringLiteral("2"));
    EXPECT_EQ(SplitSubItem(QStringLiteral("B002[1..2"), 1), QStringLiteral("0"));
}

TEST(PoleTakeOff, BurialDepthFromTheParameterText) {
    EXPECT_EQ(burialDepth(QStringLiteral("[附属材料]\r\nFSCL0=底盘\r\n[土石方量]\r\n坑深=1.8\r\n")), 1.8);
    EXPECT_EQ(burialDepth(QStringLiteral("[土石方量]\n地质类型=普通土\n")), 0.0);
    EXPECT_FALSE(burialDepth(QStringLiteral("[土石方量]\n坑深=深\n")).has_value());
}

// The take-off of a drawing as it is read, a step's worth of records at a time, is the
// take-off of its pages kept whole: pages longer than a step, with span labels, numbers and
// crossings on either side of where the runs meet, an empty page, and a page of one record.
TEST(PoleTakeOff, ADrawingTakenOffAsItIsReadIsTakenOffAsItsWholePages) {
    std::vector<std::vector<ElementRecord>> pages(4);
    for (int g = 1; g <= 700; ++g) {
        auto& page = pages[g <= 495 ? 0 : 3];   // page 0 ends on a line group without a span
        if (g % 3) {
            page.push_back(head(g, QStringLiteral("Z-12,,,A001,1G,0,B002[2G,B003[-Y1")));
            page.push_back(text(g, QStringLiteral("%1#").arg(g), ElementRole::Number));
            page.push_back(line(g));
        } else {
            page.push_back(head(g, QStringLiteral("导线,,,C070,3*L,0,B004[C1"), 12, 0, g % 7));
            if (g % 5) page.push_back(text(g, QStringLiteral("%1m").arg(30 + g % 20), ElementRole::Span));
            page.push_back(line(g));
        }
        if (g % 50 == 0) page.push_back(head(g, QStringLiteral("跨越公路,,%1#~%2#,公路,1D,0").arg(g - 1).arg(g)));
    }
    pages[1] = {head(1, QStringLiteral("NJ-12,,,A002,1G,0"))};
    ASSERT_GT(pages[0].size(), std::size_t(kTakeOffStepRecords));
    World w;
    const QString path = w.drawing(QStringLiteral("长.tz"), pages);

    PoleTakeOff whole;
    whole.PoleModels = {QStringLiteral("Z-12"), QStringLiteral("NJ-12")};
    PlotData plot;
    ASSERT_TRUE(ReadPlotFile(path, plot).ok);
    for (std::size_t p = 0; p < plot.Pages.size(); ++p) {
        ASSERT_TRUE(takeOffPolePage(whole, plot.Pages[p], int(p)));
        finishPoleGroup(whole);
    }
    ScriptedPrompts ui;
    PoleTakeOff read;
    read.PoleModels = whole.PoleModels;
    {
        ProgressScope progress(ui, QStringLiteral("杆塔"), 0);
        QString error;
        bool stopped = true;
        ASSERT_TRUE(takeOffPoleDrawing(path, read, progress, &error, &stopped)) << error.toStdString();
        EXPECT_FALSE(stopped);
    }
    ASSERT_EQ(read.Rows.size(), whole.Rows.size());
    ASSERT_GT(whole.Rows.size(), 1000u);
    for (std::size_t i = 0; i < whole.Rows.size(); ++i) {
        const PoleRow &a = read.Rows[i], &b = whole.Rows[i];
        EXPECT_TRUE(a.ZLID == b.ZLID && a.FLID == b.FLID && a.GTXH == b.GTXH && a.ZT == b.ZT && a.DH == b.DH &&
                    a.SL == b.SL && a.ZH == b.ZH && a.fzZH == b.fzZH && a.XLCD == b.XLCD && a.GH == b.GH)
            << i << ' ' << a.ZLID.toStdString() << ' ' << a.GH.toStdString() << ' ' << a.SL.toString().toStdString();
    }
    ASSERT_EQ(read.Crossings.size(), whole.Crossings.size());
    EXPECT_FALSE(whole.Crossings.empty());
    for (std::size_t i = 0; i < whole.Crossings.size(); ++i)
        EXPECT_TRUE(read.Crossings[i].GH1 == whole.Crossings[i].GH1 && read.Crossings[i].GH2 == whole.Crossings[i].GH2 &&
                    read.Crossings[i].KY == whole.Crossings[i].KY) << i;
    ASSERT_EQ(read.GroupsWithoutSpan.size(), whole.GroupsWithoutSpan.size());
    EXPECT_FALSE(whole.GroupsWithoutSpan.empty());
    EXPECT_EQ(poleSpanMessage(read.GroupsWithoutSpan), poleSpanMessage(whole.GroupsWithoutSpan));
    EXPECT_EQ(read.Failures.size(), whole.Failures.size());
    // The progress went over the drawing's records, the read included, a step at a time.
    ASSERT_FALSE(ui.progress.empty());
    const int records = PlotRecordCount(plot);
    EXPECT_EQ(ui.progress.back().total, records);
    std::vector<int> steps;
    for (const auto& s : ui.progress) steps.push_back(s.done);
    int expected = 0;
    std::vector<int> due{0};   // showProgress as the box opens, before the drawing's size is known
    for (const auto& page : plot.Pages) {
        due.push_back(expected);
        for (int i = kTakeOffStepRecords; i <= page.Count; i += kTakeOffStepRecords) due.push_back(expected + i);
        expected += page.Count;
    }
    EXPECT_EQ(steps, due);

    // The read goes no further than the take-off: stopped at its first step, the drawing cut
    // off near its end is stopped, never found unreadable; left to run, it is.
    const QByteArray bytes = ReadFileBytes(path);
    WriteFileBytes(path, bytes.left(bytes.size() * 9 / 10));
    for (const int stopAt : {1, -1}) {
        ScriptedPrompts stopping;
        stopping.stopProgressAt = stopAt;
        PoleTakeOff part;
        part.PoleModels = whole.PoleModels;
        ProgressScope progress(stopping, QStringLiteral("杆塔"), 0);
        QString error;
        bool stopped = false;
        EXPECT_FALSE(takeOffPoleDrawing(path, part, progress, &error, &stopped));
        EXPECT_EQ(stopped, stopAt > 0);
        EXPECT_EQ(error.contains(QStringLiteral("读不出")), stopAt < 0) << error.toStdString();
        if (stopAt > 0) {
            ASSERT_FALSE(stopping.progress.empty());
            EXPECT_EQ(stopping.progress.back().done, kTakeOffStepRecords);
        }
    }
}

TEST(BuildPoleReport, TablesCompletedFromListAndLibraryAndRepeatable) {
    World w;
    w.setMainMaterials(QStringLiteral("\"杆塔\",\"10kV\",\"Φ190×12m\",\"Z-12\",1\r\n"
                                      "\"杆塔\",\"10kV\",\"Φ190×15m\",\"NJ-15\",\"0\"\r\n"
                                      "\"缆线\",\"10kV\",\"架空绝缘导线\",\"JKLYJ-10/70\",0\r\n"));
    const QString drawing = w.drawing(QStringLiteral("杆 表.tz"), {
        {head(3, QStringLiteral("Z-12,,,A001,-1,0,B002[2")), text(3, QStringLiteral("1#"), ElementRole::Number),
         head(3, QStringLiteral("导线,,,C070,3*L,0")), text(3, QStringLiteral("45.6m"), ElementRole::Span)},
        {head(3, QStringLiteral("NJ-15,,,A002,1,0")), text(3, QStringLiteral("2#"), ElementRole::Number)},
    });
    ScriptedPrompts ui;
    auto db = w.tolm();
    LoadMainMaterials(*db, ui, w.appDir);
    QString error;
    ASSERT_TRUE(buildPoleReport(w.context(ui, drawing), *db, &error)) << error.toStdString();
    EXPECT_TRUE(ui.shown.empty()) << ui.texts().join(u'|').toStdString();
    const QString sql = QStringLiteral("SELECT ID,ZLID,GX,MC,GG,DW,SL,DGMS,GH,ZH FROM GXXX ORDER BY ID");
    const QueryResult rows = runQuery(*db, sql);
    ASSERT_EQ(rows.rowCount(), 4);
    EXPECT_EQ(rows.value(0, QStringLiteral("GX")).toString(), QStringLiteral("Φ190×12m"));
    EXPECT_EQ(rows.value(0, QStringLiteral("MC")).toString(), QStringLiteral("水泥杆"));
    EXPECT_DOUBLE_EQ(rows.value(0, QStringLiteral("SL")).toDouble(), 1);
    EXPECT_DOUBLE_EQ(rows.value(0, QStringLiteral("DGMS")).toDouble(), 1.8);
    EXPECT_EQ(rows.value(1, QStringLiteral("GG")).toString(), QStringLiteral("DP-6"));
    EXPECT_DOUBLE_EQ(rows.value(2, QStringLiteral("SL")).toDouble(), 45.6);
    // A002's parameter text is not taken (ppbz 1): no burial depth. Page 2's group is its own.
    EXPECT_TRUE(rows.value(3, QStringLiteral("DGMS")).isNull());
    EXPECT_EQ(rows.value(3, QStringLiteral("GH")).toString(), QStringLiteral("2#"));
    EXPECT_EQ(rows.value(3, QStringLiteral("ZH")).toInt(), kPageGroupStride + 3);

    ASSERT_TRUE(buildPoleReport(w.context(ui, drawing), *db, &error));
    EXPECT_EQ(runQuery(*db, sql).rows, rows.rows);
    EXPECT_EQ(runQuery(*db, QStringLiteral("SELECT count(*) FROM ZC WHERE ZL='杆塔'")).rows[0][0].toInt(), 2);

    // A list that went missing leaves ZC as it was.
    QFile::remove(w.appDir + QStringLiteral("/图标/主材.txt"));
    LoadMainMaterials(*db, ui, w.appDir);
    EXPECT_EQ(runQuery(*db, QStringLiteral("SELECT count(*) FROM ZC")).rows[0][0].toInt(), 3);
}

TEST(BuildPoleReport, TwoCopiesOnOneFolderLayOutTheirOwnDrawing) {
    World w;
    w.setMainMaterials(QStringLiteral("\"杆塔\",\"10kV\",\"Φ190×12m\",\"Z-12\",1\r\n"));
    const auto drawingOf = [&w](const QString& name, const QString& number) {
        return w.drawing(name, {{head(3, QStringLiteral("Z-12,,,A001,1,0,B002[2")), text(3, number, ElementRole::Number)}});
    };
    ScriptedPrompts ui;
    auto a = w.tolm();
    auto b = w.tolm();
    LoadMainMaterials(*a, ui, w.appDir);
    LoadMainMaterials(*b, ui, w.appDir);
    QString error;
    ASSERT_TRUE(buildPoleReport(w.context(ui, drawingOf(QStringLiteral("甲.tz"), QStringLiteral("A1#"))), *a, &error))
        << error.toStdString();
    ASSERT_TRUE(buildPoleReport(w.context(ui, drawingOf(QStringLiteral("乙.tz"), QStringLiteral("B1#"))), *b, &error))
        << error.toStdString();
    PoleTableData dataA, dataB;
    ASSERT_TRUE(loadPoleTableData(*a, dataA, &error));
    ASSERT_TRUE(loadPoleTableData(*b, dataB, &error));
    ASSERT_FALSE(dataA.Rows.empty());
    ASSERT_FALSE(dataB.Rows.empty());
    EXPECT_EQ(dataA.Rows[0].GH, QStringLiteral("A1#"));
    EXPECT_EQ(dataB.Rows[0].GH, QStringLiteral("B1#"));
    EXPECT_EQ(dataA.Rows[0].GX, QStringLiteral("Φ190×12m"));
    // The file holds the build that finished last.
    DatabaseConnection reader(w.appDir + QStringLiteral("/Tolm.mdb"));
    EXPECT_EQ(runQuery(reader, QStringLiteral("SELECT GH FROM GXXX WHERE ZLID LIKE 'G%'")).rows[0][0].toString(),
              QStringLiteral("B1#"));
}
