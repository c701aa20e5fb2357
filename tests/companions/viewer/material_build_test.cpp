// Invariant: the material take-off turns every template of every page into the rows a
// designer expects — spans applied to "L" as a token (kilometre materials scaled), each line
// quantity with its own group's span and never another group's at the end of a page (those
// groups named), quota and module templates skipped, classes and statuses from the letters —
// and the database build stores them with the library's names, tonnes for every weighed
// conductor whose mass is known, rounded sums, the same rows and IDs on every build, and
// nothing of an earlier drawing after a failed build.
#include "../companion_fixtures.h"
#include "common/drawing_read_ahead.h"
#include "common/drawing_reader.h"
#include "companions/viewer/material_build.h"
#include "support/scripted_prompts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <future>
#include <memory>

using namespace fixtures;

namespace {

LengthLookup lengths() {
    LengthLookup l;
    l.add(QStringLiteral("C070"), QStringLiteral("JKLYJ-10/70"), QStringLiteral("千米"));
    l.add(QStringLiteral("C095"), QStringLiteral("LGJ-95/20"), QStringLiteral("吨"));
    l.add(QStringLiteral("C071"), QStringLiteral("LGJ-70/10"), QStringLiteral("千米"));
    l.add(QStringLiteral("C035"), QStringLiteral("LGJ-35"), QStringLiteral("km"));
    return l;
}

MaterialTakeOff takeOff(const std::vector<ElementRecord>& records) {
    MaterialTakeOff t;
    takeOffPage(t, pageOf(records), 0, lengths());
    finishTakeOffPage(t, 0);
    return t;
}

const TakeoffRow* rowOf(const MaterialTakeOff& t, const QString& dh) {
    for (const TakeoffRow& r : t.Rows)
        if (r.DH == dh) return &r;
    return nullptr;
}

}  // namespace

TEST(MaterialTakeOff, SpanQuantitiesTakeTheSpanAsToken) {
    struct Case {
        QString headText;
        QString span;
        QString code;
        double sl;
    } cases[] = {
        {QStringLiteral("线,,,H001,3*L,0"), QStringLiteral("50m"), QStringLiteral("H001"), 150},
        {QStringLiteral("线,,,C070,3*L,0"), QStringLiteral("50m"), QStringLiteral("C070"), 0.15},
        {QStringLiteral("线,,,H001,1,0,C070[2L"), QStringLiteral("50"), QStringLiteral("C070"), 0.1},
        {QStringLiteral("线,,,H001,1,0,C070[3/L"), QStringLiteral("50"), QStringLiteral("C070"), 60},
        {QStringLiteral("线,,,H001,1,0,H002[(L+10)*2G"), QStringLiteral("45m"), QStringLiteral("H002"), 110},
    };
    for (const Case& c : cases) {
        const MaterialTakeOff t = takeOff({head(3, c.headText), text(3, c.span, ElementRole::Span)});
        const TakeoffRow* r = rowOf(t, c.code);
        ASSERT_NE(r, nullptr) << c.headText.toStdString();
        EXPECT_NEAR(r->SL, c.sl, 1e-9) << c.headText.toStdString();
        EXPECT_TRUE(t.Failures.empty());
    }
    const MaterialTakeOff t = takeOff({head(3, QStringLiteral("线,,,H001,3*L,0")), text(3, QStringLiteral("50m"), ElementRole::Span)});
    EXPECT_EQ(t.Rows[0].ZLID, QStringLiteral("FL00001"));
    EXPECT_EQ(t.Rows[0].CLLX, 1);
}

TEST(MaterialTakeOff, QuotaAndModuleHeadsAddNothing) {
    for (const QString& main : {QStringLiteral("D1G"), QStringLiteral("M1")}) {
        const MaterialTakeOff t = takeOff({head(3, QStringLiteral("X,,,A001,") + main + QStringLiteral(",0,B002[2G,B003[L"))});
        EXPECT_TRUE(t.Rows.empty()) << main.toStdString();
        EXPECT_EQ(t.FlCounter, 0);
    }
}

TEST(MaterialTakeOff, EntriesTakeStatusClassAndLeadingNumber) {
    const MaterialTakeOff t = takeOff({head(3, QStringLiteral("杆,,,A001,1.5*2,0,B002[-2G,B003[C2G,H001[1.5*2,K001[D1G,H002[Y2,X9[M1"), 12, 1000)});
    ASSERT_EQ(t.Rows.size(), 5u);
    EXPECT_DOUBLE_EQ(t.Rows[0].SL, 3);        // the main quantity is evaluated
    EXPECT_EQ(t.Rows[0].GCLX, 2);             // SubGroupNo 1000: a 400 V template
    EXPECT_EQ(t.Rows[1].DH, QStringLiteral("B002"));
    EXPECT_EQ(t.Rows[1].ZT, QStringLiteral("新建"));
    EXPECT_DOUBLE_EQ(t.Rows[1].SL, 2);
    EXPECT_EQ(t.Rows[1].CLLX, 2);
    EXPECT_EQ(t.Rows[1].ZLID, QStringLiteral("ZL00001"));
    EXPECT_EQ(t.Rows[1].FLID, QStringLiteral("FL00001"));
    EXPECT_EQ(t.Rows[2].ZT, QStringLiteral("拆除"));
    EXPECT_DOUBLE_EQ(t.Rows[3].SL, 1.5);      // an entry keeps its leading number only
    EXPECT_EQ(t.Rows[4].DH, QStringLiteral("X9"));  // modules in the entries stay rows
    EXPECT_EQ(t.Rows[4].GCLX, 2);
}

TEST(MaterialTakeOff, AMainMaterialRowTakesItsTemplatesStatusAndNoneIsNewWork) {
    // A template placed from the library or put in place of another carries no status code:
    // its main material is new work like its fittings, on every kind of main row.
    struct Case {
        int objectCode;
        QString headText;
        QString status;
    };
    const Case cases[] = {
        {0, QStringLiteral("杆,,,A001,1,0,B002[1"), QStringLiteral("新建")},
        {300, QStringLiteral("线,,,H001,3*L,0,B002[1"), QStringLiteral("新建")},
        {7, QStringLiteral("S11-M-200／10杆上变台,,,T001,1T,0,B002[1"), QStringLiteral("新建")},
        {12, QStringLiteral("杆,,,A001,1,0,B002[1"), QStringLiteral("新建")},
        {311, QStringLiteral("杆,,,A001,C1,0,B002[C1"), QStringLiteral("拆除")},
        {14, QStringLiteral("杆,,,A001,1,0,B002[1"), QStringLiteral("更换")},
    };
    for (const Case& c : cases) {
        const MaterialTakeOff t = takeOff({head(3, c.headText, c.objectCode), text(3, QStringLiteral("50m"), ElementRole::Span)});
        ASSERT_EQ(t.Rows.size(), 2u) << c.headText.toStdString();
        const TakeoffRow& main = t.Rows[0].FLID == t.Rows[0].ZLID ? t.Rows[0] : t.Rows[1];
        EXPECT_EQ(main.ZLID, QStringLiteral("FL00001")) << c.headText.toStdString();
        EXPECT_EQ(main.ZT, c.status) << c.objectCode << " " << c.headText.toStdString();
    }
}

TEST(MaterialTakeOff, LineQuantitiesTakeTheirOwnGroupsSpan) {
    // Two line templates before any label: neither main row is lost; group 3 has no label of
    // its own and takes the first span that follows on the page.
    MaterialTakeOff t = takeOff({head(3, QStringLiteral("L1,,,H001,2*L,0,C070[3*L")),
                                 head(4, QStringLiteral("L2,,,H002,L,0,C071[L")),
                                 text(4, QStringLiteral("40m"), ElementRole::Span)});
    ASSERT_EQ(t.Rows.size(), 4u);
    EXPECT_EQ(t.Rows[0].DH, QStringLiteral("H001"));
    EXPECT_DOUBLE_EQ(t.Rows[0].SL, 80);
    EXPECT_NEAR(t.Rows[1].SL, 0.12, 1e-12);
    EXPECT_DOUBLE_EQ(t.Rows[2].SL, 40);
    EXPECT_NEAR(t.Rows[3].SL, 0.04, 1e-12);
    EXPECT_TRUE(t.GroupsWithoutSpan.empty());

    // A group's own label counts even when it stands before the template and another group's
    // label comes first to store it.
    t = takeOff({text(5, QStringLiteral("50m"), ElementRole::Span), head(5, QStringLiteral("L1,,,H001,2*L,0")),
                 head(6, QStringLiteral("L2,,,H002,3*L,0")), text(6, QStringLiteral("70m"), ElementRole::Span)});
    ASSERT_EQ(t.Rows.size(), 2u);
    EXPECT_DOUBLE_EQ(t.Rows[0].SL, 100);
    EXPECT_DOUBLE_EQ(t.Rows[1].SL, 210);

    // A pole after a waiting line stores it with the span met last on the page (a second
    // circuit shares the span of the line before it); a line still waiting at the end of the
    // page never takes another group's span: it counts 0 and its group is named.
    t = takeOff({text(1, QStringLiteral("1000m"), ElementRole::Span), head(2, QStringLiteral("L1,,,H001,2*L,0")),
                 head(3, QStringLiteral("杆,,,A001,1,0")), head(4, QStringLiteral("L2,,,C070,2*L,0,B002[L"))});
    ASSERT_EQ(t.Rows.size(), 4u);
    EXPECT_EQ(t.Rows[0].DH, QStringLiteral("A001"));
    EXPECT_DOUBLE_EQ(t.Rows[1].SL, 2000);
    EXPECT_EQ(t.Rows[2].DH, QStringLiteral("C070"));
    EXPECT_DOUBLE_EQ(t.Rows[2].SL, 0);   // not 2 km from group 1's 1000 m
    EXPECT_DOUBLE_EQ(t.Rows[3].SL, 0);
    ASSERT_EQ(t.GroupsWithoutSpan.size(), 1u);
    EXPECT_EQ(t.GroupsWithoutSpan[0].GroupNo, 4);
    EXPECT_EQ(t.GroupsWithoutSpan[0].Template, QStringLiteral("L2"));
    EXPECT_TRUE(unspannedGroupsMessage(t.GroupsWithoutSpan).contains(QStringLiteral("第1页 组号4 L2")));

    // A span label never reaches over to the next page.
    t = MaterialTakeOff{};
    takeOffPage(t, pageOf({head(1, QStringLiteral("L1,,,H001,L,0")), text(1, QStringLiteral("35m"), ElementRole::Span)}), 0,
                lengths());
    finishTakeOffPage(t, 0);
    takeOffPage(t, pageOf({head(1, QStringLiteral("L1,,,H001,L,0")), head(2, QStringLiteral("杆,,,A001,1,0"))}),
                kPageGroupStride, lengths());
    finishTakeOffPage(t, 1);
    ASSERT_EQ(t.Rows.size(), 3u);
    EXPECT_DOUBLE_EQ(t.Rows[0].SL, 35);
    EXPECT_EQ(t.Rows[2].DH, QStringLiteral("H001"));
    EXPECT_DOUBLE_EQ(t.Rows[2].SL, 0);
    ASSERT_EQ(t.GroupsWithoutSpan.size(), 1u);
    EXPECT_EQ(t.GroupsWithoutSpan[0].Page, 1);
    EXPECT_EQ(t.GroupsWithoutSpan[0].GroupNo, 1);
}

TEST(MaterialTakeOff, ExistingTransformerReservedAndPoleNumbers) {
    MaterialTakeOff t = takeOff({head(5, QStringLiteral("S11-M-200/10,,,T200,1G,0,K001[3")),
                                 head(6, QStringLiteral("杆,,,A001,Y1G,0,B002[2G")),
                                 text(6, QStringLiteral("N12"), ElementRole::Number),
                                 text(7, QStringLiteral("预留：LGJ-70/10[10kV] 30m*3,LGJ-35[400V] 20m*4,X[10kV] 5,GJ-50[10kV] 9"), 0,
                                      ObjectMarker::ReserveLengthList)});
    ASSERT_EQ(t.Rows.size(), 5u);
    EXPECT_EQ(t.Rows[0].GCLX, 3);
    EXPECT_EQ(t.Rows[0].CLLX, 2);
    EXPECT_EQ(t.Rows[1].GCLX, 3);                    // the transformer's entries follow it
    EXPECT_EQ(t.Rows[2].DH, QStringLiteral("B002")); // an existing pole buys only its entries
    EXPECT_EQ(t.Rows[2].GH, QStringLiteral("N12"));
    EXPECT_EQ(t.Rows[3].GTXH, QStringLiteral("预留"));
    EXPECT_EQ(t.Rows[3].DH, QStringLiteral("C071"));
    EXPECT_NEAR(t.Rows[3].SL, 0.09, 1e-12);
    EXPECT_EQ(t.Rows[3].GCLX, 1);
    EXPECT_FALSE(t.Rows[3].ZH.has_value());
    EXPECT_NEAR(t.Rows[4].SL, 0.08, 1e-12);
    EXPECT_EQ(t.Rows[4].GCLX, 2);
    EXPECT_EQ(t.Rows[4].ZLID, QStringLiteral("FL00004"));
}

TEST(MaterialTakeOff, UnevaluableQuantityIsReportedAndSkipped) {
    const MaterialTakeOff t = takeOff({head(3, QStringLiteral("X,,,A001,AB,0,B002[2"))});
    ASSERT_EQ(t.Failures.size(), 1u);
    EXPECT_EQ(t.Failures[0].Template, QStringLiteral("X"));
    EXPECT_EQ(t.Failures[0].GroupNo, 3);
    EXPECT_EQ(t.Failures[0].Code, QStringLiteral("A001"));
    EXPECT_EQ(t.Failures[0].Quantity, QStringLiteral("AB"));
    ASSERT_EQ(t.Rows.size(), 1u);
    EXPECT_EQ(t.Rows[0].DH, QStringLiteral("B002"));
    EXPECT_EQ(NumericPrefix(QStringLiteral("2.5*L")), QStringLiteral("2.5"));
    EXPECT_EQ(NumericPrefix(QStringLiteral("G")), QStringLiteral("0"));
    EXPECT_EQ(SplitItemCode(QStringLiteral("B002[C2G"), 1), QStringLiteral("2G"));
    EXPECT_EQ(SplitItemCode(QStringLiteral("plain"), 0), QString());
}

namespace {

QueryResult clmx(DatabaseConnection& db) {
    return runQuery(db, QStringLiteral("SELECT ID,ZLID,DH,SL,MC,GG,DW,GCLX,CLLX,ZT,GH,ZH FROM CLMX ORDER BY ID"));
}

}  // namespace

TEST(BuildMaterials, DatabaseRowsNamesTonnesRoundingAndRepeatability) {
    World w;
    const QString drawing = w.drawing(QStringLiteral("工程 一.tz"), {
        {head(1, QStringLiteral("导线,,,C095,1000,0")), head(2, QStringLiteral("杆,,,A001,-1G,0,B002[2G")),
         text(2, QStringLiteral("N1"), ElementRole::Number), head(4, QStringLiteral("底,,,B002,1/3,0"))},
        {head(3, QStringLiteral("线,,,C070,3*L,0,H001[L")), text(3, QStringLiteral("50m"), ElementRole::Span)},
    });
    ScriptedPrompts ui;
    auto db = w.tolm();
    ASSERT_TRUE(BuildMaterials(w.context(ui, drawing), *db)) << ui.texts().join(u'|').toStdString();
    EXPECT_TRUE(ui.shown.empty()) << ui.texts().join(u'|').toStdString();
    const QueryResult first = clmx(*db);
    ASSERT_EQ(first.rowCount(), 6);
    EXPECT_EQ(first.value(0, QStringLiteral("ID")).toInt(), 1);
    EXPECT_NEAR(first.value(0, QStringLiteral("SL")).toDouble(), 0.4089, 1e-12);   // 1000 m LGJ-95/20 in tonnes
    EXPECT_EQ(first.value(0, QStringLiteral("MC")).toString(), QStringLiteral("钢芯铝绞线"));
    EXPECT_DOUBLE_EQ(first.value(1, QStringLiteral("SL")).toDouble(), 1);       // made positive
    EXPECT_EQ(first.value(1, QStringLiteral("GH")).toString(), QStringLiteral("N1"));
    EXPECT_DOUBLE_EQ(first.value(3, QStringLiteral("SL")).toDouble(), 0.33333);  // five decimals
    EXPECT_EQ(first.value(3, QStringLiteral("GG")).toString(), QStringLiteral("DP-6"));
    EXPECT_NEAR(first.value(4, QStringLiteral("SL")).toDouble(), 0.15, 1e-12);   // the second page counts too
    EXPECT_EQ(first.value(4, QStringLiteral("ZH")).toInt(), kPageGroupStride + 3);

    QueryResult sums = runQuery(*db, QStringLiteral("SELECT DH,SL,SCJG,JE,PX,GCLX,CLLX FROM CLHZ ORDER BY ID"));
    ASSERT_TRUE(sums.ok);
    QHash<QString, int> byCode;
    for (int i = 0; i < sums.rowCount(); ++i) byCode[sums.value(i, QStringLiteral("DH")).toString() + sums.value(i, QStringLiteral("CLLX")).toString()] = i;
    const int conductor = byCode.value(QStringLiteral("C0951"), -1);
    ASSERT_GE(conductor, 0);
    EXPECT_DOUBLE_EQ(sums.value(conductor, QStringLiteral("SL")).toDouble(), 0.409);   // three decimals
    EXPECT_DOUBLE_EQ(sums.value(conductor, QStringLiteral("JE")).toDouble(), 0.409 * 21000);
    EXPECT_DOUBLE_EQ(sums.value(conductor, QStringLiteral("PX")).toDouble(), 6);
    const int basePlates = byCode.value(QStringLiteral("B0021"), -1);
    ASSERT_GE(basePlates, 0);
    EXPECT_DOUBLE_EQ(sums.value(basePlates, QStringLiteral("SL")).toDouble(), 0.333);

    ASSERT_TRUE(BuildMaterials(w.context(ui, drawing), *db));
    const QueryResult second = clmx(*db);
    EXPECT_EQ(second.rows, first.rows);
}

// A start reads the drawing and the library while its window is made: the take-off from what
// was read ahead stores the rows a take-off reading for itself stores; pages begun on another
// drawing are left, and a library that could not be read ahead is read again to say why.
TEST(BuildMaterials, ATakeOffFromWhatWasReadAheadStoresTheSameRows) {
    World w;
    const QString drawing = w.drawing(QStringLiteral("先读.tz"), {
        {head(1, QStringLiteral("导线,,,C095,1000,0")), head(2, QStringLiteral("杆,,,A001,-1G,0,B002[2G")),
         text(2, QStringLiteral("N1"), ElementRole::Number)},
        {head(3, QStringLiteral("线,,,C070,3*L,0,H001[L")), text(3, QStringLiteral("50m"), ElementRole::Span)},
        {head(1, QStringLiteral("底,,,B002,1/3,0"))},
    });
    const QString other = w.drawing(QStringLiteral("别的.tz"), {{head(1, QStringLiteral("杆,,,A001,1,0"))}});
    ScriptedPrompts ui;
    auto db = w.tolm();
    const CompanionContext ctx = w.context(ui, drawing);
    const auto sums = [&] { return runQuery(*db, QStringLiteral("SELECT DH,SL,JE,GCLX,CLLX FROM CLHZ ORDER BY ID")).rows; };
    ASSERT_TRUE(BuildMaterials(ctx, *db));
    const QueryResult readInTurn = clmx(*db);
    const auto summedInTurn = sums();
    ASSERT_EQ(readInTurn.rowCount(), 6);
    for (const QString& begunOn : {drawing, other}) {
        SCOPED_TRACE(begunOn.toStdString());
        TakeOffAhead ahead{std::make_unique<PlotPagesAhead>(begunOn, 1),
                           std::async(std::launch::async, ReadMaterialLibrary, ctx.InstallRoot)};
        ASSERT_TRUE(BuildMaterials(ctx, *db, ahead)) << ui.texts().join(u'|').toStdString();
        EXPECT_EQ(clmx(*db).rows, readInTurn.rows);
        EXPECT_EQ(sums(), summedInTurn);
    }
    CompanionContext nowhere = ctx;
    nowhere.InstallRoot = w.dir.path() + QStringLiteral("/nowhere");
    TakeOffAhead unread{std::make_unique<PlotPagesAhead>(drawing), std::async(std::launch::async, ReadMaterialLibrary, nowhere.InstallRoot)};
    EXPECT_FALSE(BuildMaterials(nowhere, *db, unread));
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_TRUE(ui.shown[0].text.contains(QStringLiteral("通用.pck")));
    EXPECT_EQ(clmx(*db).rowCount(), 0);
}

TEST(BuildMaterials, FailedBuildShowsNothingOfAnEarlierDrawing) {
    World w;
    const QString drawing = w.drawing(QStringLiteral("a.tz"), {{head(1, QStringLiteral("杆,,,A001,1,0"))}});
    ScriptedPrompts ui;
    auto db = w.tolm();
    ASSERT_TRUE(BuildMaterials(w.context(ui, drawing), *db));
    ASSERT_EQ(clmx(*db).rowCount(), 1);
    CompanionContext ctx = w.context(ui, drawing);
    ctx.InstallRoot = w.dir.path() + QStringLiteral("/nowhere");
    EXPECT_FALSE(BuildMaterials(ctx, *db));
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_TRUE(ui.shown[0].text.contains(QStringLiteral("通用.pck")));
    EXPECT_EQ(clmx(*db).rowCount(), 0);
    EXPECT_EQ(runQuery(*db, QStringLiteral("SELECT count(*) FROM CLHZ")).rows[0][0].toInt(), 0);

    ASSERT_TRUE(BuildMaterials(w.context(ui, drawing), *db));
    EXPECT_FALSE(BuildMaterials(w.context(ui, w.dir.path() + QStringLiteral("/missing.tz")), *db));
    EXPECT_EQ(clmx(*db).rowCount(), 0);
}

TEST(BuildMaterials, WeighedConductorsBecomeTonnesOrAreNamed) {
    World w;
    // 150 m of each: LGJ-150/25 at 601.0 kg/km, LGJ-300/40 of unknown mass, cement in 吨 too.
    const QString drawing = w.drawing(QStringLiteral("吨.tz"), {{head(1, QStringLiteral("线,,,C150,3*L,0,C300[3*L,P001[2")),
                                                               text(1, QStringLiteral("50m"), ElementRole::Span)}});
    ScriptedPrompts ui;
    auto db = w.tolm();
    ASSERT_TRUE(BuildMaterials(w.context(ui, drawing), *db));
    const QueryResult rows = clmx(*db);
    ASSERT_EQ(rows.rowCount(), 3);
    QHash<QString, double> byCode;
    for (int i = 0; i < rows.rowCount(); ++i)
        byCode[rows.value(i, QStringLiteral("DH")).toString()] = rows.value(i, QStringLiteral("SL")).toDouble();
    EXPECT_DOUBLE_EQ(byCode[QStringLiteral("C150")], 0.09015);
    EXPECT_DOUBLE_EQ(byCode[QStringLiteral("C300")], 150);
    EXPECT_DOUBLE_EQ(byCode[QStringLiteral("P001")], 2);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_TRUE(ui.shown[0].text.contains(QStringLiteral("LGJ-300/40"))) << ui.shown[0].text.toStdString();
    EXPECT_FALSE(ui.shown[0].text.contains(QStringLiteral("LGJ-150/25")));
}

TEST(BuildMaterials, StoresTheRowsOfTheWholeDrawingTakenOffInMemory) {
    // Pages of several kinds in turn, some with a span and pole numbers, one with a line
    // template and no span, one with a quantity that cannot be computed and one with reserve
    // lengths: the build reads and stores a page at a time, and must store exactly the rows,
    // in the order, that the take-off of the whole drawing held in memory gives. In the second
    // drawing group numbers reach over into other pages' groups, so that a later page's pole
    // number lands on rows of an earlier page.
    const QString reachingBack = QStringLiteral("N-back"), reachingOn = QStringLiteral("N-on");
    for (const bool crossing : {false, true}) {
        SCOPED_TRACE(crossing ? "group numbers reach into other pages" : "group numbers stay on their pages");
        std::vector<std::vector<ElementRecord>> pages;
        for (int p = 0; p < 7; ++p) {
            std::vector<ElementRecord> page;
            for (int g = 1; g <= 3 + p; ++g) {
                if ((g + p) % 3 == 0) {
                    page.push_back(head(g, QStringLiteral("线,,,C070,3*L,0,H001[L")));
                    if (p != 4) page.push_back(text(g, QStringLiteral("%1m").arg(30 + g), ElementRole::Span));
                } else {
                    page.push_back(head(g, p == 5 && g == 2 ? QStringLiteral("杆,,,A001,AB,0,B002[2") : QStringLiteral("杆,,,A001,1,0,B002[2G,C[2")));
                    page.push_back(text(g, QStringLiteral("N%1-%2").arg(p).arg(g), ElementRole::Number));
                }
            }
            if (p == 6)
                page.push_back(text(20, QStringLiteral("预留：LGJ-70/10[10kV] 30m*3"), 0, ObjectMarker::ReserveLengthList));
            if (crossing && p == 1) page.push_back(head(kPageGroupStride + 30, QStringLiteral("杆,,,A001,1,0,B002[2G")));
            if (crossing && p == 2) page.push_back(text(30, reachingOn, ElementRole::Number));
            if (crossing && p == 3) page.push_back(text(1 - kPageGroupStride, reachingBack, ElementRole::Number));
            pages.push_back(page);
        }
        World w;
        const QString drawing = w.drawing(QStringLiteral("多页.tz"), pages);
        ScriptedPrompts ui;
        auto db = w.tolm();
        ASSERT_TRUE(BuildMaterials(w.context(ui, drawing), *db)) << ui.texts().join(u'|').toStdString();

        PlotData plot;
        ASSERT_TRUE(ReadPlotFile(drawing, plot).ok);
        ASSERT_TRUE(attachMaterialLibrary(*db, w.appDir).ok);
        LengthLookup lookup;
        QString error;
        ASSERT_TRUE(loadLengthLookup(*db, lookup, &error)) << error.toStdString();
        detachMaterialLibrary(*db);
        MaterialTakeOff t;
        for (std::size_t p = 0; p < plot.Pages.size(); ++p) {
            takeOffPage(t, plot.Pages[p], int(p) * kPageGroupStride, lookup);
            finishTakeOffPage(t, int(p));
        }
        ASSERT_FALSE(t.Failures.empty());
        ASSERT_FALSE(t.GroupsWithoutSpan.empty());
        if (crossing) {
            for (const QString& number : {reachingBack, reachingOn}) {
                EXPECT_TRUE(std::any_of(t.Rows.begin(), t.Rows.end(), [&](const TakeoffRow& r) { return r.GH == number; }))
                    << number.toStdString();
            }
        }

        const QueryResult stored = runQuery(*db, QStringLiteral("SELECT ID,ZLID,FLID,GTXH,ZT,BM,ZH,GCLX,CLLX,GH FROM CLMX ORDER BY ID"));
        ASSERT_TRUE(stored.ok) << stored.error.toStdString();
        ASSERT_EQ(stored.rows.size(), t.Rows.size());
        for (std::size_t i = 0; i < t.Rows.size(); ++i) {
            const TakeoffRow& r = t.Rows[i];
            const QVariantList expected{qint64(i + 1), r.ZLID, r.FLID, r.GTXH, r.ZT, r.DH, r.ZH ? QVariant(qint64(*r.ZH)) : QVariant(),
                                        qint64(r.GCLX), qint64(r.CLLX), r.GH.isNull() ? QVariant() : QVariant(r.GH)};
            for (qsizetype c = 0; c < expected.size(); ++c)
                EXPECT_EQ(stored.rows[i][c].toString(), expected[c].toString()) << "row " << i << " column " << c;
        }
        const QueryResult sums = runQuery(*db, QStringLiteral("SELECT count(*) FROM CLHZ"));
        EXPECT_GT(sums.rows[0][0].toInt(), 0);
    }
}
