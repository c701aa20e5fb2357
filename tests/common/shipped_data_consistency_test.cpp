// Invariant: the shipped data agree with each other and with the take-off. Every code of the
// material library is free of "L" (the take-off would read it as the span); every main
// material of "主材.txt" is a library row the take-off can count by span (conductors) or a pole
// size the library holds; every installation-bill part and every material of a template head
// under data/ is a library row with the same unit; a pole's bill uses the pole's own
// foundation parts; burial depths follow the design table; strand weights in the bills are
// those of a guy's length.
#include "common/database.h"
#include "common/element_record_text.h"
#include "common/ini_file.h"
#include "common/gbk.h"
#include "common/main_material_list.h"
#include "common/material_library.h"
#include "common/material_list.h"
#include "common/material_units.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <memory>

namespace {

const QString kData = QStringLiteral(ZARN_SOURCE_DATA_DIR);

struct LibraryRow {
    QString BM, MC, GG, DW, Ini;
    int ppbz = 0;
};

// The shipped databases built from their SQL in a fresh folder, and the rows the checks use.
class ShippedDataConsistency : public ::testing::Test {
protected:
    struct Data {
        QTemporaryDir dir;
        std::vector<LibraryRow> library;
        QHash<QString, LibraryRow> byCode;
        QStringList secondCodes;
        QueryResult bills;
        QSet<QString> quotaCodes;
    };

    void SetUp() override {
        data_ = std::make_unique<Data>();
        const QString rel[] = {QStringLiteral("常用材料库/通用.pck.sql"), QStringLiteral("Tolm.mdb.sql"),
                               QStringLiteral("DEK/国家能源局2009预算/dek.mdb.sql")};
        for (const QString& r : rel) {
            QDir().mkpath(QFileInfo(data_->dir.filePath(r)).absolutePath());
            ASSERT_TRUE(QFile::copy(kData + u'/' + r, data_->dir.filePath(r))) << r.toStdString();
        }
        ASSERT_EQ(ensureDatabases(data_->dir.path()), QStringList());
        DatabaseConnection zck(data_->dir.filePath(QStringLiteral("常用材料库/通用.pck")));
        const QueryResult rows = runQuery(zck, QStringLiteral("SELECT BM,MC,GG,DW,Ini,ppbz,DH FROM ZCK"));
        ASSERT_TRUE(rows.ok) << rows.error.toStdString();
        for (const QVariantList& v : rows.rows) {
            const LibraryRow row{v[0].toString(), v[1].toString(), v[2].toString(), v[3].toString(), v[4].toString(),
                                 v[5].toInt()};
            data_->byCode.insert(row.BM, row);
            data_->secondCodes << v[6].toString();
            data_->library.push_back(row);
        }
        DatabaseConnection tolm(data_->dir.filePath(QStringLiteral("Tolm.mdb")));
        data_->bills = runQuery(tolm, QStringLiteral("SELECT BH,XH,MC,GG,DW,SL FROM CLB ORDER BY BH,XH"));
        ASSERT_TRUE(data_->bills.ok) << data_->bills.error.toStdString();
        DatabaseConnection dek(data_->dir.filePath(QStringLiteral("DEK/国家能源局2009预算/dek.mdb")));
        for (const QVariantList& v : runQuery(dek, QStringLiteral("SELECT BH FROM deb")).rows)
            data_->quotaCodes.insert(v[0].toString());
    }

    const LibraryRow* findRow(const QString& mc, const QString& gg) const {
        for (const LibraryRow& r : data_->library)
            if (r.MC == mc && r.GG == gg) return &r;
        return nullptr;
    }
    std::vector<const LibraryRow*> polesOfSize(const QString& gg) const {
        std::vector<const LibraryRow*> out;
        for (const LibraryRow& r : data_->library)
            if (r.GG == gg && r.ppbz > 1) out.push_back(&r);
        return out;
    }

    std::unique_ptr<Data> data_;
};

// The foundation parts a pole's parameter text lists under "[附属材料]": name -> size.
std::map<QString, QString> foundationParts(const QString& ini) {
    std::map<QString, QString> out;
    bool inSection = false;
    for (const QString& raw : ini.split(u'\n')) {
        const QString line = raw.trimmed();
        if (line.startsWith(u'[')) inSection = line == QStringLiteral("[附属材料]");
        else if (inSection && line.contains(u'=')) {
            const QStringList f = line.section(u'=', 1).split(u',');
            if (f.size() >= 2) out[f[0]] = f[1];
        }
    }
    return out;
}

TEST_F(ShippedDataConsistency, NoMaterialCodeHoldsTheSpanLetter) {
    for (const LibraryRow& r : data_->library)
        EXPECT_FALSE(r.BM.contains(u'L', Qt::CaseInsensitive)) << r.BM.toStdString() << " " << r.MC.toStdString();
    for (const QString& dh : std::as_const(data_->secondCodes))
        EXPECT_FALSE(dh.contains(u'L', Qt::CaseInsensitive)) << dh.toStdString();
}

TEST_F(ShippedDataConsistency, MainMaterialsAreLibraryRowsTheTakeOffCanCount) {
    const auto rows = readMainMaterialList(mainMaterialListPath(kData));
    ASSERT_TRUE(rows.has_value());
    for (const MainMaterialRow& m : *rows) {
        QString name = m.name;
        if (const qsizetype remark = name.indexOf(u'（'); remark >= 0) name.truncate(remark);
        if (m.type == QStringLiteral("杆塔")) {
            EXPECT_FALSE(polesOfSize(name).empty()) << "pole size " << name.toStdString() << " of "
                                                    << m.model.toStdString();
            continue;
        }
        const LibraryRow* row = findRow(name, m.model);
        ASSERT_NE(row, nullptr) << "main material " << name.toStdString() << " " << m.model.toStdString()
                                << " is not in ZCK";
        EXPECT_TRUE(isSpanCountable(row->MC, row->GG, row->DW))
            << m.model.toStdString() << " is counted in " << row->DW.toStdString()
            << ", which the take-off cannot fill from a span";
    }
}

TEST_F(ShippedDataConsistency, EveryWeighedConductorHasItsMass) {
    for (const LibraryRow& r : data_->library)
        if (r.MC == QString::fromUtf16(kWeighedConductorName) && r.DW == QStringLiteral("吨")) {
            EXPECT_TRUE(conductorMassPerKm(r.GG).has_value()) << r.GG.toStdString() << " in 吨 without a mass";
        }
}

TEST_F(ShippedDataConsistency, BillPartsAreLibraryRowsWithTheSameUnit) {
    const QueryResult& b = data_->bills;
    ASSERT_GT(b.rowCount(), 20);
    for (int i = 0; i < b.rowCount(); ++i) {
        const QString what = b.value(i, "BH").toString() + u' ' + b.value(i, "MC").toString() + u' ' +
                             b.value(i, "GG").toString();
        const LibraryRow* row = findRow(b.value(i, "MC").toString(), b.value(i, "GG").toString());
        ASSERT_NE(row, nullptr) << what.toStdString() << " is not in ZCK";
        EXPECT_EQ(row->DW, b.value(i, "DW").toString()) << what.toStdString();
        EXPECT_GT(b.value(i, "SL").toDouble(), 0.0) << what.toStdString();
    }
}

TEST_F(ShippedDataConsistency, PoleBillsUseThePolesOwnFoundation) {
    const auto rows = readMainMaterialList(mainMaterialListPath(kData));
    ASSERT_TRUE(rows.has_value());
    int checked = 0;
    for (const MainMaterialRow& m : *rows) {
        if (m.type != QStringLiteral("杆塔")) continue;
        std::map<QString, QString> billParts;
        for (int i = 0; i < data_->bills.rowCount(); ++i)
            if (data_->bills.value(i, "BH").toString() == m.model)
                billParts[data_->bills.value(i, "MC").toString()] = data_->bills.value(i, "GG").toString();
        if (billParts.empty()) continue;
        ++checked;
        for (const LibraryRow* pole : polesOfSize(m.name)) {
            const auto own = foundationParts(pole->Ini);
            ASSERT_TRUE(own.contains(QStringLiteral("底盘"))) << pole->BM.toStdString();
            EXPECT_EQ(billParts[QStringLiteral("底盘")], own.at(QStringLiteral("底盘")))
                << m.model.toStdString() << " against " << pole->BM.toStdString();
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
    const std::map<int, double> table{{8, 1.5}, {9, 1.6}, {10, 1.7}, {11, 1.8}, {12, 1.9}, {13, 2.0}, {15, 2.3}};
    const QRegularExpression length(QStringLiteral("×(\\d+)m$"));
    int checked = 0;
    for (const LibraryRow& r : data_->library) {
        if (!r.MC.endsWith(QStringLiteral("水泥杆")) || r.ppbz <= 1) continue;
        const auto m = length.match(r.GG);
        ASSERT_TRUE(m.hasMatch()) << r.GG.toStdString();
        const auto depth = findIniValue(toGbk(r.Ini), QStringLiteral("土石方量"), QStringLiteral("坑深"));
        ASSERT_TRUE(depth.has_value()) << r.BM.toStdString();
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
    for (int i = 0; i < data_->bills.rowCount(); ++i) {
        if (data_->bills.value(i, "MC").toString() != QStringLiteral("钢绞线")) continue;
        const QString gg = data_->bills.value(i, "GG").toString();
        ASSERT_TRUE(kgPerMetre.contains(gg)) << gg.toStdString();
        ASSERT_EQ(data_->bills.value(i, "DW").toString(), QStringLiteral("kg"));
        const double metres = data_->bills.value(i, "SL").toDouble() / kgPerMetre[gg];
        EXPECT_GE(metres, 8.0) << data_->bills.value(i, "BH").toString().toStdString();
        EXPECT_LE(metres, 30.0) << data_->bills.value(i, "BH").toString().toStdString();
        ++checked;
    }
    EXPECT_GE(checked, 1);
}

// The template heads (element records of kind 10) of every ".mx" file under data/.
std::vector<std::pair<QString, MaterialListText>> shippedTemplateHeads() {
    std::vector<std::pair<QString, MaterialListText>> out;
    QDirIterator it(kData, {QStringLiteral("*.mx")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
        const QByteArray bytes = f.readAll();
        GbkCodec codec;
        RecordFileState state;
        ItemReader first(bytes);
        ElementList head;
        EXPECT_EQ(ReadElementRecords(first, head, 1, state, codec), RecordReadError::None) << path.toStdString();
        if (head.Items.size() < 2) continue;
        const int n = head[1].LineStyle;
        ItemReader in(bytes);
        ElementList records;
        EXPECT_EQ(ReadElementRecords(in, records, n, state, codec), RecordReadError::None) << path.toStdString();
        for (int i = 1; i < int(records.Items.size()) && i <= n; ++i)
            if (records[i].Kind == ElementKind::TemplateHead)
                out.emplace_back(path.mid(kData.size() + 1), MaterialListText::parse(records[i].Text));
    }
    return out;
}

TEST_F(ShippedDataConsistency, TemplateMaterialsAreLibraryRows) {
    for (const auto& [file, list] : shippedTemplateHeads()) {
        const std::string where = file.toStdString() + " " + list.templateName.toStdString();
        ASSERT_TRUE(list.isComplete()) << where;
        const QuantityParts main = QuantityParts::parse(list.mainQuantity);
        if (main.marker != QuantityMarker::Quota && main.marker != QuantityMarker::Module) {
            ASSERT_TRUE(data_->byCode.contains(list.mainCode)) << where << ": main code " << list.mainCode.toStdString();
            const LibraryRow& row = data_->byCode[list.mainCode];
            if (main.amount.contains(u'L', Qt::CaseInsensitive)) {
                EXPECT_TRUE(isSpanCountable(row.MC, row.GG, row.DW)) << where << ": " << row.DW.toStdString();
            }
        }
        for (const MaterialEntry& e : list.entries) {
            EXPECT_FALSE(e.code.contains(u'L', Qt::CaseInsensitive)) << where << ": " << e.code.toStdString();
            if (e.marker() == QuantityMarker::Module) continue;
            if (e.marker() == QuantityMarker::Quota) {
                EXPECT_TRUE(data_->quotaCodes.contains(e.code)) << where << ": quota " << e.code.toStdString();
                continue;
            }
            ASSERT_TRUE(data_->byCode.contains(e.code)) << where << ": " << e.code.toStdString() << " not in ZCK";
            const LibraryRow& row = data_->byCode[e.code];
            if (e.amount().contains(u'L', Qt::CaseInsensitive)) {
                EXPECT_TRUE(isSpanCountable(row.MC, row.GG, row.DW)) << where << ": " << e.code.toStdString() << " in "
                                                                   << row.DW.toStdString();
            }
        }
    }
}

}  // namespace
