// Invariant: the shipped data agree with each other and with the take-off. Every code of the
// material library is free of "L" (the take-off would read it as the span); every main
// material of "主材.txt" is a library row the take-off can count by span (conductors) or a pole
// size the library holds; every installation-bill part and every material of a template head
// under data/ is a library row with the same unit; a pole's bill uses the pole's own
// foundation parts; burial depths follow the design table; strand weights in the bills are
// those of a guy's length.
#include "shipped_data_fixture.h"

#include "common/ini_file.h"
#include "common/material_library.h"
#include "common/material_units.h"

namespace {

using namespace shipped;

// Cross-checks the shipped databases, the main-material list and the template lists against one
// another, with the material library as the reference. The fixture loads them once into a shared
// object that the tests read without changing, so the tests can run in any order. Several loops
// skip rows that do not apply, count what they did compare and end with a minimum, so a filter
// that stops matching fails instead of passing on nothing. ASSERT guards lookups whose result is
// used next and ends the test there; EXPECT lets the loop go on.
class ShippedDataConsistency : public ShippedDataTest {};

// The foundation parts a pole's parameter text lists under "[附属材料]": name -> size.
std::map<QString, QString> foundationParts(const QString& ini) {
    std::map<QString, QString> out;
    bool inSection = false;
    for (const QString& raw : ini.split(u'\n')) {
        const QString line = raw.trimmed();
        // Any header line sets the flag afresh, so the next section ends the wanted one without a
        // separate check.
        if (line.startsWith(u'[')) inSection = line == QStringLiteral("[附属材料]");
        else if (inSection && line.contains(u'=')) {
            // Takes everything after the first "=" and splits it at commas: "1=底盘,A,2" stores 底盘
            // -> A. Further fields are ignored, a value without a comma is dropped, and a repeated
            // name keeps its last size.
            const QStringList f = line.section(u'=', 1).split(u',');
            if (f.size() >= 2) out[f[0]] = f[1];
        }
    }
    return out;
}

TEST_F(ShippedDataConsistency, NoMaterialCodeHoldsTheSpanLetter) {
    for (const LibraryRow& r : data().library)
        EXPECT_FALSE(r.BM.contains(u'L', Qt::CaseInsensitive)) << r.BM.toStdString() << " " << r.MC.toStdString();
    // These are the DH values of the same table. LibraryRow does not carry them, so a failure here
    // can name just the code.
    for (const QString& dh : std::as_const(data().secondCodes))
        EXPECT_FALSE(dh.contains(u'L', Qt::CaseInsensitive)) << dh.toStdString();
}

TEST_F(ShippedDataConsistency, MainMaterialsAreLibraryRowsTheTakeOffCanCount) {
    const auto rows = readMainMaterialList(mainMaterialListPath(kData));
    ASSERT_TRUE(rows.has_value());
    for (const MainMaterialRow& m : *rows) {
        QString name = m.name;
        // Cuts a remark from its full-width bracket on, "Φ190×15m（双杆）" becoming "Φ190×15m",
        // because the library lookups below compare whole strings.
        if (const qsizetype remark = name.indexOf(u'（'); remark >= 0) name.truncate(remark);
        if (m.type == QStringLiteral("杆塔")) {
            EXPECT_FALSE(polesOfSize(name).empty()) << "pole size " << name.toStdString() << " of "
                                                    << m.model.toStdString();
            continue;
        }
        const LibraryRow* lib = findRow(name, m.model);
        ASSERT_NE(lib, nullptr) << "main material " << name.toStdString() << " " << m.model.toStdString()
                                << " is not in ZCK";
        EXPECT_TRUE(isSpanCountable(lib->MC, lib->GG, lib->DW))
            << m.model.toStdString() << " is counted in " << lib->DW.toStdString()
            << ", which the take-off cannot fill from a span";
    }
}

TEST_F(ShippedDataConsistency, EveryWeighedConductorHasItsMass) {
    // A span yields a length, so a row counted in tonnes needs a mass per kilometre to be filled
    // from it.
    for (const LibraryRow& r : data().library)
        if (r.MC == QString::fromUtf16(kWeighedConductorName) && r.DW == QStringLiteral("吨")) {
            EXPECT_TRUE(conductorMassPerKm(r.GG).has_value()) << r.GG.toStdString() << " in 吨 without a mass";
        }
}

TEST_F(ShippedDataConsistency, BillPartsAreLibraryRowsWithTheSameUnit) {
    const QueryResult& b = data().bills;
    // Without this floor a failed or empty query would leave the loop nothing to check, and the
    // test would pass.
    ASSERT_GT(b.rowCount(), 20);
    for (int i = 0; i < b.rowCount(); ++i) {
        const QString what = b.value(i, "BH").toString() + u' ' + b.value(i, "MC").toString() + u' ' +
                             b.value(i, "GG").toString();
        // Bill rows carry no library code, so name and size together are the key; the unit is
        // compared with the first row that matches both.
        const LibraryRow* lib = findRow(b.value(i, "MC").toString(), b.value(i, "GG").toString());
        ASSERT_NE(lib, nullptr) << what.toStdString() << " is not in ZCK";
        EXPECT_EQ(lib->DW, b.value(i, "DW").toString()) << what.toStdString();
        EXPECT_GT(b.value(i, "SL").toDouble(), 0.0) << what.toStdString();
    }
}

TEST_F(ShippedDataConsistency, PoleBillsUseThePolesOwnFoundation) {
    const auto rows = readMainMaterialList(mainMaterialListPath(kData));
    ASSERT_TRUE(rows.has_value());
    int checked = 0;
    for (const MainMaterialRow& m : *rows) {
        if (m.type != QStringLiteral("杆塔")) continue;
        // Built anew for each pole model. A part name that occurs twice in one bill keeps the size
        // of its last row.
        std::map<QString, QString> billParts;
        for (int i = 0; i < data().bills.rowCount(); ++i)
            if (data().bills.value(i, "BH").toString() == m.model)
                billParts[data().bills.value(i, "MC").toString()] = data().bills.value(i, "GG").toString();
        if (billParts.empty()) continue;
        ++checked;
        for (const LibraryRow* pole : polesOfSize(m.name)) {
            const auto own = foundationParts(pole->Ini);
            // Fatal because own.at() below throws when the key is absent.
            ASSERT_TRUE(own.contains(QStringLiteral("底盘"))) << pole->BM.toStdString();
            // The [] lookup adds an empty size when the bill has no 底盘, so a missing base plate
            // shows up as a mismatch.
            EXPECT_EQ(billParts[QStringLiteral("底盘")], own.at(QStringLiteral("底盘")))
                << m.model.toStdString() << " against " << pole->BM.toStdString();
            // Bill parts that the pole's own text does not list are passed over; just the shared
            // names must agree in size.
            for (const auto& [part, size] : billParts)
                if (own.contains(part)) {
                    EXPECT_EQ(size, own.at(part)) << m.model.toStdString() << " " << part.toStdString() << " against "
                                                  << pole->BM.toStdString();
                }
        }
    }
    EXPECT_GE(checked, 6);
}

TEST_F(ShippedDataConsistency, BurialDepthsFollowTheDesignTable) {
    const std::map<int, double> table{{8, 1.5}, {9, 1.6}, {10, 1.7}, {11, 1.8}, {12, 1.9}, {13, 2.0}, {15, 2.3}, {18, 2.8}};
    // Captures the pole length at the end of the size: "Φ190×12m" gives 12, for which the table
    // wants a depth of 1.9. The "$" means text after the "m" prevents a match.
    const QRegularExpression length(QStringLiteral("×(\\d+)m$"));
    int checked = 0;
    for (const LibraryRow& r : data().library) {
        if (!r.MC.endsWith(QStringLiteral("水泥杆")) || r.ppbz <= 1) continue;
        const auto m = length.match(r.GG);
        ASSERT_TRUE(m.hasMatch()) << r.GG.toStdString();
        // The search works on GBK bytes, so the decoded parameter text is encoded again first.
        const auto depth = findIniValue(toGbk(r.Ini), QStringLiteral("土石方量"), QStringLiteral("坑深"));
        ASSERT_TRUE(depth.has_value()) << r.BM.toStdString();
        // Lengths the table lacks, such as 14, are neither compared nor counted.
        if (const auto it = table.find(m.captured(1).toInt()); it != table.end()) {
            EXPECT_DOUBLE_EQ(depth->toDouble(), it->second) << r.GG.toStdString();
            ++checked;
        }
    }
    EXPECT_GE(checked, 10);
}

TEST_F(ShippedDataConsistency, StrandWeightsAreThoseOfAGuy) {
    // Kilograms per metre of the guy strands; a guy of a distribution pole is 8 to 30 m long.
    const QHash<QString, double> kgPerMetre{{QStringLiteral("GJ-35"), 0.295}, {QStringLiteral("GJ-50"), 0.392},
                                            {QStringLiteral("GJ-70"), 0.574}};
    int checked = 0;
    for (int i = 0; i < data().bills.rowCount(); ++i) {
        if (data().bills.value(i, "MC").toString() != QStringLiteral("钢绞线")) continue;
        const QString gg = data().bills.value(i, "GG").toString();
        // A missing key would read as 0 from this const hash and turn the division below into one
        // by zero.
        ASSERT_TRUE(kgPerMetre.contains(gg)) << gg.toStdString();
        ASSERT_EQ(data().bills.value(i, "DW").toString(), QStringLiteral("kg"));
        // Turns the billed weight back into a length: 5.9 kg of GJ-35 at 0.295 kg/m is 20 m,
        // inside the 8 to 30 m range.
        const double metres = data().bills.value(i, "SL").toDouble() / kgPerMetre[gg];
        EXPECT_GE(metres, 8.0) << data().bills.value(i, "BH").toString().toStdString();
        EXPECT_LE(metres, 30.0) << data().bills.value(i, "BH").toString().toStdString();
        ++checked;
    }
    EXPECT_GE(checked, 1);
}

TEST_F(ShippedDataConsistency, TemplateMaterialsAreLibraryRows) {
    for (const auto& [file, record, subGroup, list] : data().lists) {
        const std::string where = file.toStdString() + " " + list.templateName.toStdString();
        ASSERT_TRUE(list.isComplete()) << where;
        const QuantityParts main = QuantityParts::parse(list.mainQuantity);
        // A main item marked as quota or module is not looked up among the library codes.
        if (main.marker != QuantityMarker::Quota && main.marker != QuantityMarker::Module) {
            // Must precede the [] below, which on a const hash returns a default row for an
            // unknown code instead of failing.
            ASSERT_TRUE(data().byCode.contains(list.mainCode)) << where << ": main code " << list.mainCode.toStdString();
            const LibraryRow& lib = data().byCode[list.mainCode];
            // An amount with "L" is worked out from the span, so the row's unit must be one a
            // length converts to; plain numbers need no such check.
            if (main.amount.contains(u'L', Qt::CaseInsensitive)) {
                EXPECT_TRUE(isSpanCountable(lib.MC, lib.GG, lib.DW)) << where << ": " << lib.DW.toStdString();
            }
        }
        for (const MaterialEntry& e : list.entries) {
            // Stands before the marker branches so that module and quota codes are held to the
            // rule as well.
            EXPECT_FALSE(e.code.contains(u'L', Qt::CaseInsensitive)) << where << ": " << e.code.toStdString();
            if (e.marker() == QuantityMarker::Module) continue;
            // Quota codes come from the budget database, not the material library, so they are
            // checked against their own set and skip the library lookup.
            if (e.marker() == QuantityMarker::Quota) {
                EXPECT_TRUE(data().quotaCodes.contains(e.code)) << where << ": quota " << e.code.toStdString();
                continue;
            }
            ASSERT_TRUE(data().byCode.contains(e.code)) << where << ": " << e.code.toStdString() << " not in ZCK";
            const LibraryRow& lib = data().byCode[e.code];
            if (e.amount().contains(u'L', Qt::CaseInsensitive)) {
                EXPECT_TRUE(isSpanCountable(lib.MC, lib.GG, lib.DW)) << where << ": " << e.code.toStdString() << " in "
                                                                   << lib.DW.toStdString();
            }
        }
    }
}

}  // namespace
