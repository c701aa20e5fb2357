// Invariant: what the viewer takes off a drawing built from the shipped library is exactly what
// the placed templates list: a pole gives its pole and every material of its list (its quota
// items are not materials), a span of a line template gives the conductor for the length its
// span label says (kilometres for insulated conductors, metres for the weighed steel-cored
// ones), all of it new work, and nothing fails.
#include "companions/viewer/material_build.h"

#include "common/element_record_text.h"
#include "common/gbk.h"
#include "common/material_list.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <map>

namespace {

const QString kData = QStringLiteral(ZARN_SOURCE_DATA_DIR);

// Records 2..n of a shipped template, as a placement appends them: one group number.
std::vector<ElementRecord> placed(const QString& relative, int group) {
    QFile f(kData + u'/' + relative);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << relative.toStdString();
    const QByteArray bytes = f.readAll();
    GbkCodec codec;
    RecordFileState state;
    ItemReader first(bytes);
    ElementList head;
    ReadElementRecords(first, head, 1, state, codec);
    ItemReader in(bytes);
    ElementList list;
    EXPECT_EQ(ReadElementRecords(in, list, head[1].LineStyle, state, codec), RecordReadError::None);
    std::vector<ElementRecord> out;
    for (int i = 2; i <= head[1].LineStyle; ++i) {
        ElementRecord r = list[i];
        r.GroupNo = group;
        out.push_back(r);
    }
    return out;
}

ElementList pageOf(const std::vector<std::vector<ElementRecord>>& groups) {
    ElementList page;
    for (const auto& g : groups)
        for (const ElementRecord& r : g) page.append(r);
    return page;
}

std::map<QString, double> sums(const MaterialTakeOff& t) {
    std::map<QString, double> out;
    for (const TakeoffRow& r : t.Rows) out[r.DH] += r.SL;
    return out;
}

std::map<QString, double> listed(const QString& materialList, double kmFactorOfMain = 1) {
    const MaterialListText list = MaterialListText::parse(materialList);
    std::map<QString, double> out;
    out[list.mainCode] += QuantityParts::parse(list.mainQuantity).amount.toDouble() * kmFactorOfMain;
    // Quota items are the quota book's, not materials: the take-off leaves them out.
    for (const MaterialEntry& e : list.entries)
        if (e.marker() != QuantityMarker::Quota) out[e.code] += e.amount().toDouble();
    return out;
}

TEST(ShippedTemplatesTakeOff, APoleAndItsSpanGiveTheirListsAndTheConductorOfTheSpan) {
    auto pole = placed(QStringLiteral("元素/1.杆型/10kV直线杆Z-12.mx"), 1);
    auto line = placed(QStringLiteral("元素/2.线路/JKLYJ-10／70.mx"), 2);
    for (ElementRecord& r : line)
        if (r.Role == ElementRole::Span) r.Text = QStringLiteral("80");
    LengthLookup lengths;
    const MaterialListText lineList = MaterialListText::parse(line[0].Text);
    lengths.add(lineList.mainCode, QStringLiteral("JKLYJ-10/70"), QStringLiteral("千米"));
    MaterialTakeOff t;
    takeOffPage(t, pageOf({pole, line}), 0, lengths);
    flushPending(t);
    EXPECT_TRUE(t.Failures.empty());
    // As placed from the library the templates carry no status: all of it is new work, the
    // main materials as well as their fittings.
    for (const auto* group : {&pole, &line})
        EXPECT_TRUE((*group)[0].ObjectCode % 100 < 11 || (*group)[0].ObjectCode % 100 > 15) << (*group)[0].ObjectCode;
    for (const TakeoffRow& r : t.Rows) EXPECT_EQ(r.ZT, QStringLiteral("新建")) << r.DH.toStdString();
    std::map<QString, double> expected = listed(pole[0].Text);
    expected[lineList.mainCode] += 3 * 80 * 0.001;
    const auto got = sums(t);
    ASSERT_EQ(got.size(), expected.size());
    for (const auto& [code, qty] : expected) {
        ASSERT_TRUE(got.count(code)) << code.toStdString();
        EXPECT_NEAR(got.at(code), qty, 1e-9) << code.toStdString();
    }
    for (const TakeoffRow& r : t.Rows) EXPECT_EQ(r.GCLX, 1) << r.DH.toStdString();   // all on the 10 kV tab
}

TEST(ShippedTemplatesTakeOff, LowVoltageTemplatesGoToThe400VTabAndStationsToTheDistrict) {
    auto pole = placed(QStringLiteral("元素/1.杆型/400V直线杆Z4-10.mx"), 1);
    auto line = placed(QStringLiteral("元素/2.线路/JKLYJ-1／70.mx"), 2);
    auto station = placed(QStringLiteral("元素/3.设备/S11-M-200／10杆上变台.mx"), 3);
    auto guy = placed(QStringLiteral("元素/4.拉线/普通拉线GJ-50.mx"), 4);
    MaterialTakeOff t;
    takeOffPage(t, pageOf({pole, line, station, guy}), 0, LengthLookup{});
    flushPending(t);
    EXPECT_TRUE(t.Failures.empty());
    const QString lineCode = MaterialListText::parse(line[0].Text).mainCode;
    const QString stationCode = MaterialListText::parse(station[0].Text).mainCode;
    const QString poleCode = MaterialListText::parse(pole[0].Text).mainCode;
    for (const TakeoffRow& r : t.Rows) {
        if (r.DH == lineCode) {
            EXPECT_EQ(r.GCLX, 2);
            EXPECT_NEAR(r.SL, 4 * 50, 1e-9);   // metres: no kilometre row was given
        }
        if (r.DH == stationCode) {
            EXPECT_EQ(r.GCLX, 3);
        }
        if (r.DH == poleCode) {
            EXPECT_EQ(r.GCLX, 2);
        }
    }
    const auto got = sums(t);
    for (const auto& [code, qty] : listed(guy[0].Text)) EXPECT_NEAR(got.at(code), qty, 1e-9) << code.toStdString();
}

}  // namespace
