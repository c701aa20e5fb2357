// Invariant: the fittings of every shipped template list and installation bill are the ones
// a distribution-line designer would order. Hoops fit the pole they clamp; a code stands once
// in a list; strain strings are whole; insulated conductors take insulated clamps with covers
// and earthing rings, bare conductors bolted clamps, each sized for its conductor; the
// low-voltage cable of a pole-mounted station carries the transformer's rated current.
#include "shipped_data_fixture.h"

#include "common/ini_file.h"

#include <cmath>

namespace {

using namespace shipped;

class ShippedFittings : public ShippedDataTest {
protected:
    // A bill as the parts the checks read.
    static std::vector<Part> billParts(const std::vector<BillPart>& bill) {
        std::vector<Part> out;
        for (const BillPart& b : bill) {
            const LibraryRow* r = findRow(b.MC, b.GG);
            out.push_back({r ? r->BM : QString(), b.MC, b.GG, b.DW, b.SL});
        }
        return out;
    }
    static std::vector<Part> partsNamed(const std::vector<Part>& parts, const QString& mc) {
        std::vector<Part> out;
        for (const Part& p : parts)
            if (p.MC == mc) out.push_back(p);
        return out;
    }
    // The pole row of a main-material row's name ("Φ190×15m（双杆）" -> the Φ190×15m pole).
    static std::optional<std::pair<int, int>> poleOfMainRow(const MainMaterialRow& m) {
        return m.type == QStringLiteral("杆塔") ? poleSize(m.name) : std::nullopt;
    }
};

// The number a hoop's size ends in: "U16-190" and "Φ190" give 190.
int hoopSize(const QString& gg) {
    static const QRegularExpression re(QStringLiteral("(\\d+)$"));
    const auto m = re.match(gg);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// Hoops at a pole's head by its top diameter (mm). A concrete pole tapers 1:75: a hoop half a
// metre down clamps the top's size, an arm two metres down (the lower arms of a double-circuit
// or shared pole) a pole some 25 mm thicker. The sizes of steel tube poles are their own.
const std::map<int, QSet<int>> kHeadHoopsByTop{
    {150, {170}}, {190, {190, 210}}, {230, {230, 250}}, {325, {330}}, {377, {380}}};
const QStringList kHeadHoops{QStringLiteral("U形抱箍"), QStringLiteral("抱箍"), QStringLiteral("拉线抱箍"),
                             QStringLiteral("杆顶支座")};
// A guy's strand tells the pole it serves: GJ-35 the 400 V poles of Φ150 tops, GJ-50 and
// GJ-70 the 10 kV poles of Φ190 tops.
const QHash<QString, int> kGuyPoleTop{{QStringLiteral("GJ-35"), 150}, {QStringLiteral("GJ-50"), 190},
                                      {QStringLiteral("GJ-70"), 190}};

void expectHeadHoops(const std::string& where, int top, const std::vector<ShippedDataTest::Part>& parts, int& checked) {
    ASSERT_TRUE(kHeadHoopsByTop.count(top)) << where << ": no hoop sizes for a top of " << top;
    for (const auto& p : parts)
        if (kHeadHoops.contains(p.MC)) {
            EXPECT_TRUE(kHeadHoopsByTop.at(top).contains(hoopSize(p.GG)))
                << where << ": " << p.MC.toStdString() << " " << p.GG.toStdString() << " on a pole of Φ" << top;
            ++checked;
        }
}

TEST_F(ShippedFittings, HeadHoopsFitThePolesTop) {
    int checked = 0;
    for (const HeadList& h : data().lists) {
        const std::string where = h.file.toStdString();
        if (const LibraryRow* pole = poleOf(h.list)) {
            expectHeadHoops(where, poleSize(pole->GG)->first, materials(h.list, false), checked);
        } else if (const LibraryRow* main = row(h.list.mainCode); main && main->MC == QStringLiteral("钢绞线")) {
            ASSERT_TRUE(kGuyPoleTop.contains(main->GG)) << where << ": " << main->GG.toStdString();
            expectHeadHoops(where, kGuyPoleTop[main->GG], materials(h.list, false), checked);
        }
    }
    for (const MainMaterialRow& m : data().mainMaterials) {
        const auto size = poleOfMainRow(m);
        const auto bill = data().billsByName.find(m.model);
        if (size && bill != data().billsByName.end())
            expectHeadHoops("bill " + m.model.toStdString(), size->first, billParts(bill->second), checked);
    }
    EXPECT_GE(checked, 60);
}

// The chuck lies half a metre under the ground: its hoop clamps the pole where it is
// top + (length − burial depth + 0.5 m) / 75 thick, within the 20 mm steps of the sizes.
TEST_F(ShippedFittings, ChuckHoopsFitWhereTheChuckSits) {
    QHash<QString, QString> chuckHoopOfPole;   // pole code -> its chuck hoop
    for (const LibraryRow& r : data().library) {
        const auto size = poleSize(r.GG);
        if (r.ppbz <= 1 || !size || !r.Ini.contains(QStringLiteral("卡盘抱箍"))) continue;
        const double depth = findIniValue(toGbk(r.Ini), QStringLiteral("土石方量"), QStringLiteral("坑深"))->toDouble();
        const double at = size->first + (size->second - depth + 0.5) * 1000 / 75;
        const QString line = r.Ini.section(QStringLiteral("卡盘抱箍,"), 1).section(u',', 0, 0);
        EXPECT_NEAR(hoopSize(line), at, 25) << r.BM.toStdString() << " " << r.GG.toStdString() << " " << line.toStdString();
        chuckHoopOfPole.insert(r.BM, line);
    }
    EXPECT_GE(chuckHoopOfPole.size(), 10);
    int checked = 0;
    for (const HeadList& h : data().lists) {
        const LibraryRow* pole = poleOf(h.list);
        if (!pole) continue;
        for (const Part& p : materials(h.list, false))
            if (p.MC == QStringLiteral("卡盘抱箍")) {
                EXPECT_EQ(p.GG, chuckHoopOfPole.value(pole->BM)) << h.file.toStdString();
                ++checked;
            }
    }
    EXPECT_GE(checked, 20);
}

TEST_F(ShippedFittings, ACodeStandsOnceInAList) {
    for (const HeadList& h : data().lists) {
        QSet<QString> seen{h.list.mainCode};
        for (const MaterialEntry& e : h.list.entries) {
            EXPECT_FALSE(seen.contains(e.code)) << h.file.toStdString() << " lists " << e.code.toStdString() << " twice";
            seen.insert(e.code);
        }
    }
    for (const auto& [name, bill] : data().billsByName) {
        QSet<QString> seen;
        for (const BillPart& b : bill) {
            const QString key = b.MC + u'|' + b.GG;
            EXPECT_FALSE(seen.contains(key)) << "bill " << name.toStdString() << " lists " << key.toStdString() << " twice";
            seen.insert(key);
        }
    }
}

// A strain string: U-shackle, ball-eye, two XP-70 discs (or one composite insulator),
// socket-clevis and the strain clamp.
void expectWholeStrings(const std::string& where, const std::vector<ShippedDataTest::Part>& parts) {
    const auto n = [&](const char* mc) { return ShippedDataTest::count(parts, QString::fromUtf8(mc)); };
    const double strings = n("耐张线夹") + n("绝缘耐张线夹") + n("楔形耐张线夹");
    if (strings == 0) return;
    EXPECT_TRUE(n("悬式绝缘子") == 2 * strings || n("复合绝缘子") == strings) << where << ": insulators of " << strings;
    EXPECT_EQ(n("球头挂环"), strings) << where;
    EXPECT_EQ(n("碗头挂板"), strings) << where;
    EXPECT_EQ(n("U形挂环"), strings) << where;
}

TEST_F(ShippedFittings, StrainStringsAreWhole) {
    int strained = 0;
    for (const HeadList& h : data().lists) {
        const auto parts = materials(h.list);
        expectWholeStrings(h.file.toStdString(), parts);
        strained += count(parts, QStringLiteral("碗头挂板")) > 0;
    }
    for (const auto& [name, bill] : data().billsByName) expectWholeStrings("bill " + name.toStdString(), billParts(bill));
    EXPECT_GE(strained, 25);
}

// Strain clamps by the conductor cross-section they take (mm2).
struct ClampRange {
    int low, high;
};
const QHash<QString, ClampRange> kInsulatedClamps{{QStringLiteral("NXJG-1"), {35, 50}}, {QStringLiteral("NXJG-2"), {70, 95}},
                                                  {QStringLiteral("NXJG-3"), {120, 150}}, {QStringLiteral("NXJG-4"), {185, 240}}};
const QHash<QString, ClampRange> kBareClamps{{QStringLiteral("NLD-1"), {35, 50}}, {QStringLiteral("NLD-2"), {70, 95}},
                                             {QStringLiteral("NLD-3"), {120, 150}}, {QStringLiteral("NLD-4"), {185, 240}}};

// "JKLYJ-10/120" and "LGJ-120/20" -> 120.
int section(const QString& conductor) {
    if (conductor.startsWith(QStringLiteral("LGJ-"))) return conductor.mid(4).section(u'/', 0, 0).toInt();
    return conductor.section(u'/', -1).toInt();
}

void expectClampsFit(const std::string& where, const std::vector<ShippedDataTest::Part>& clamps,
                     const QHash<QString, ClampRange>& table, int mm2) {
    for (const auto& c : clamps) {
        ASSERT_TRUE(table.contains(c.GG)) << where << ": " << c.GG.toStdString();
        EXPECT_TRUE(table[c.GG].low <= mm2 && mm2 <= table[c.GG].high) << where << ": " << c.GG.toStdString() << " on " << mm2;
    }
}

// An insulated line: no bare clamps; a cover on every strain clamp and earthing rings for
// live-line testing at every strain point.
void expectInsulatedFittings(const std::string& where, const std::vector<ShippedDataTest::Part>& parts, int mm2) {
    const auto n = [&](const char* mc) { return ShippedDataTest::count(parts, QString::fromUtf8(mc)); };
    EXPECT_EQ(n("耐张线夹"), 0) << where << ": bolted clamps of a bare conductor";
    EXPECT_EQ(n("并沟线夹"), 0) << where << ": bare jumper clamps";
    std::vector<ShippedDataTest::Part> clamps;
    for (const auto& p : parts)
        if (p.MC == QStringLiteral("绝缘耐张线夹")) clamps.push_back(p);
    if (clamps.empty()) return;
    EXPECT_GE(n("绝缘罩"), n("绝缘耐张线夹")) << where << ": a cover on every strain clamp";
    EXPECT_GE(n("验电接地环"), 3) << where << ": earthing rings at the strain point";
    expectClampsFit(where, clamps, kInsulatedClamps, mm2);
}

void expectBareFittings(const std::string& where, const std::vector<ShippedDataTest::Part>& parts, int mm2) {
    std::vector<ShippedDataTest::Part> clamps;
    for (const auto& p : parts) {
        EXPECT_NE(p.MC, QStringLiteral("绝缘耐张线夹")) << where;
        if (p.MC == QStringLiteral("耐张线夹")) clamps.push_back(p);
    }
    expectClampsFit(where, clamps, kBareClamps, mm2);
}

TEST_F(ShippedFittings, InsulatedConductorsTakeInsulatedFittingsOfTheirSize) {
    // The library's 10 kV poles are fitted for the default 10 kV conductor of the pick lists.
    QString defaultConductor;
    for (const MainMaterialRow& m : data().mainMaterials)
        if (m.type == QStringLiteral("缆线") && m.voltage == QStringLiteral("10kV") && m.flag == QStringLiteral("1"))
            defaultConductor = m.model;
    ASSERT_TRUE(defaultConductor.startsWith(QStringLiteral("JKLYJ-10/"))) << defaultConductor.toStdString();
    std::map<QString, std::vector<const HeadList*>> byFile;
    for (const HeadList& h : data().lists) byFile[h.file].push_back(&h);
    int poles = 0;
    for (const auto& [file, lists] : byFile) {
        const bool library = file.startsWith(QStringLiteral("元素/1.杆型/")), quick = file.startsWith(QStringLiteral("自动/"));
        if (!library && !quick) continue;
        QString conductor = library ? defaultConductor : QString();
        for (const HeadList* h : lists)
            if (const LibraryRow* r = row(h->list.mainCode);
                r && (r->GG.startsWith(QStringLiteral("JKLYJ-10/")) || r->GG.startsWith(QStringLiteral("LGJ-"))))
                conductor = r->GG;
        for (const HeadList* h : lists) {
            if (!poleOf(h->list)) continue;
            ++poles;
            const std::string where = file.toStdString() + " (" + conductor.toStdString() + ")";
            const auto parts = materials(h->list, false);
            if (h->subGroup >= 1000 || conductor.isEmpty()) {
                // 400 V lines are insulated too: their jumpers and taps pierce the insulation.
                EXPECT_EQ(count(parts, QStringLiteral("并沟线夹")), 0) << where;
            } else if (conductor.startsWith(QStringLiteral("JKLYJ"))) {
                expectInsulatedFittings(where, parts, section(conductor));
            } else {
                expectBareFittings(where, parts, section(conductor));
            }
        }
    }
    EXPECT_GE(poles, 50);
    // The heavier insulated conductors have their 15 m tension and terminal poles ready to draw.
    for (const MainMaterialRow& m : data().mainMaterials) {
        if (!m.model.startsWith(QStringLiteral("JKLYJ-10/")) || section(m.model) < 120) continue;
        for (const char* pole : {"10kV耐张杆NJ-15-", "10kV终端杆D-15-"}) {
            const QString file = kData + QStringLiteral("/自动/1.10kV线路/") + QString::fromUtf8(pole) +
                                 TemplateFileName(m.model);
            EXPECT_TRUE(QFileInfo::exists(file)) << file.toStdString();
        }
    }
}

// Current a four-core YJV22-0.6/1 kV copper cable carries in air at 30 °C (A), by core size.
const std::map<int, double> kLowVoltageCableAmpacity{{35, 130}, {50, 160}, {70, 200}, {95, 245},
                                                     {120, 285}, {150, 325}, {185, 370}, {240, 435}};
constexpr double kStationCableRunM = 15;   // transformer to JP cabinet, one cable

// The transformer's rated low-voltage current kVA / (√3 × 0.4 kV) is carried by the cables
// in parallel; each cable is terminated at both ends and lugged on four cores at each end.
void expectStationCable(const std::string& where, int kva, const std::vector<ShippedDataTest::Part>& parts) {
    static const QRegularExpression cableSize(QStringLiteral("^YJV22-0\\.6/1-4×(\\d+)$"));
    std::vector<ShippedDataTest::Part> cables;
    for (const auto& p : parts)
        if (p.MC == QStringLiteral("低压电力电缆")) cables.push_back(p);
    ASSERT_EQ(cables.size(), 1u) << where << ": one low-voltage cable";
    const auto m = cableSize.match(cables[0].GG);
    ASSERT_TRUE(m.hasMatch()) << where << ": " << cables[0].GG.toStdString();
    ASSERT_EQ(cables[0].DW, QStringLiteral("千米")) << where;
    const int core = m.captured(1).toInt();
    const int runs = int(std::lround(cables[0].amount * 1000 / kStationCableRunM));
    ASSERT_GE(runs, 1) << where;
    EXPECT_NEAR(cables[0].amount * 1000, runs * kStationCableRunM, 1e-6) << where;
    ASSERT_TRUE(kLowVoltageCableAmpacity.count(core)) << where;
    const double rated = kva / (std::sqrt(3.0) * 0.4);
    EXPECT_GE(kLowVoltageCableAmpacity.at(core) * runs, rated) << where << ": " << runs << " × 4×" << core << " for "
                                                               << kva << " kVA";
    EXPECT_EQ(ShippedDataTest::count(parts, QStringLiteral("低压电缆终端头")), 2 * runs) << where;
    for (const auto& p : parts)
        if (p.MC == QStringLiteral("低压电缆终端头")) {
            EXPECT_EQ(p.GG, QStringLiteral("1kV-4×%1").arg(core)) << where;
        } else if (p.MC == QStringLiteral("铜铝设备线夹")) {
            EXPECT_GE(hoopSize(p.GG), core) << where << ": lug " << p.GG.toStdString();
            EXPECT_EQ(p.amount, 8 * runs) << where;
        }
}

TEST_F(ShippedFittings, StationCablesCarryTheRatedCurrent) {
    static const QRegularExpression kva(QStringLiteral("-M-(\\d+)/10"));
    int stations = 0;
    for (const HeadList& h : data().lists) {
        const LibraryRow* main = row(h.list.mainCode);
        if (!main || !main->MC.endsWith(QStringLiteral("变压器")) || !kva.match(main->GG).hasMatch()) continue;
        ++stations;
        expectStationCable(h.file.toStdString(), kva.match(main->GG).captured(1).toInt(), materials(h.list, false));
    }
    EXPECT_GE(stations, 8);
    for (const auto& [name, bill] : data().billsByName)
        if (name.contains(QStringLiteral("变压器台架")))
            expectStationCable("bill " + name.toStdString(), kva.match(name + QStringLiteral("/10")).captured(1).toInt(),
                               billParts(bill));
}

}  // namespace
