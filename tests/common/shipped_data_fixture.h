// The shipped data of data/ as the data tests read them, built once per test program: the
// three databases made from their SQL in a fresh folder, the material library rows, the
// installation bills, the quota codes, the main-material list and every template file with
// every material list (template head) it holds.
#pragma once

#include "common/database.h"
#include "common/element_record_text.h"
#include "common/gbk.h"
#include "common/main_material_list.h"
#include "common/material_list.h"
#include "common/template_file.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace shipped {

inline const QString kData = QStringLiteral(ZARN_SOURCE_DATA_DIR);

struct LibraryRow {
    QString BM, MC, GG, DW, Ini, YSFL;
    int ppbz = 0;
};

struct BillPart {
    QString MC, GG, DW;
    double SL = 0;
};

struct TemplateFile {
    QString relative;   // under data/
    QByteArray bytes;
    LoadedTemplate loaded;
};

// One template head (kind 10) of a template file: a placed template's material list.
struct HeadList {
    QString file;       // the template file under data/
    int record = 0;     // its index in the file
    int subGroup = 0;   // SubGroupNo: 1000 and up for 400 V
    MaterialListText list;
};

struct Data {
    QTemporaryDir dir;
    std::vector<LibraryRow> library;
    QHash<QString, LibraryRow> byCode;
    QStringList secondCodes;
    QueryResult bills;
    std::map<QString, std::vector<BillPart>> billsByName;
    QSet<QString> quotaCodes;
    std::vector<MainMaterialRow> mainMaterials;
    std::vector<TemplateFile> templates;
    std::vector<HeadList> lists;
};

inline std::vector<TemplateFile> readTemplateFiles() {
    std::vector<TemplateFile> out;
    GbkCodec codec;
    QDirIterator it(kData, {QStringLiteral("*.mx")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
        TemplateFile t{path.mid(kData.size() + 1), f.readAll(), {}};
        t.loaded = ParseTemplateFile(t.bytes, codec);
        out.push_back(std::move(t));
    }
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.relative < b.relative; });
    return out;
}

inline void loadDatabases(Data& d) {
    const QString rel[] = {QStringLiteral("常用材料库/通用.pck.sql"), QStringLiteral("Tolm.mdb.sql"),
                           QStringLiteral("DEK/国家能源局2009预算/dek.mdb.sql")};
    for (const QString& r : rel) {
        QDir().mkpath(QFileInfo(d.dir.filePath(r)).absolutePath());
        EXPECT_TRUE(QFile::copy(kData + u'/' + r, d.dir.filePath(r))) << r.toStdString();
    }
    EXPECT_EQ(ensureDatabases(d.dir.path()), QStringList());
    DatabaseConnection zck(d.dir.filePath(QStringLiteral("常用材料库/通用.pck")));
    const QueryResult rows = runQuery(zck, QStringLiteral("SELECT BM,MC,GG,DW,Ini,ppbz,DH,YSFL FROM ZCK"));
    EXPECT_TRUE(rows.ok) << rows.error.toStdString();
    for (const QVariantList& v : rows.rows) {
        const LibraryRow row{v[0].toString(), v[1].toString(), v[2].toString(), v[3].toString(),
                             v[4].toString(), v[7].toString(), v[5].toInt()};
        d.byCode.insert(row.BM, row);
        d.secondCodes << v[6].toString();
        d.library.push_back(row);
    }
    DatabaseConnection tolm(d.dir.filePath(QStringLiteral("Tolm.mdb")));
    d.bills = runQuery(tolm, QStringLiteral("SELECT BH,XH,MC,GG,DW,SL FROM CLB ORDER BY BH,XH"));
    EXPECT_TRUE(d.bills.ok) << d.bills.error.toStdString();
    for (const QVariantList& v : d.bills.rows)
        d.billsByName[v[0].toString()].push_back({v[2].toString(), v[3].toString(), v[4].toString(), v[5].toDouble()});
    DatabaseConnection dek(d.dir.filePath(QStringLiteral("DEK/国家能源局2009预算/dek.mdb")));
    for (const QVariantList& v : runQuery(dek, QStringLiteral("SELECT BH FROM deb")).rows) d.quotaCodes.insert(v[0].toString());
}

inline std::unique_ptr<Data> loadShippedData() {
    auto d = std::make_unique<Data>();
    loadDatabases(*d);
    if (auto rows = readMainMaterialList(mainMaterialListPath(kData))) d.get()->mainMaterials = *rows;
    d->templates = readTemplateFiles();
    for (const TemplateFile& t : d->templates) {
        const ElementList& r = t.loaded.records;
        for (int i = 2; i <= r.Count; ++i)
            if (r[i].Kind == ElementKind::TemplateHead) {
                // A civil head keeps its parameters after its list, from the first "?".
                const QString list = r[i].Text.section(u'?', 0, 0);
                d->lists.push_back({t.relative, i, r[i].SubGroupNo, MaterialListText::parse(list)});
            }
    }
    return d;
}

// Base of the suites: the data once per program.
class ShippedDataTest : public ::testing::Test {
public:
    static void SetUpTestSuite() {
        if (!data_) data_ = loadShippedData().release();
    }
    static const Data& data() { return *data_; }

    static const LibraryRow* row(const QString& code) {
        const auto it = data_->byCode.constFind(code);
        return it == data_->byCode.constEnd() ? nullptr : &*it;
    }
    static const LibraryRow* findRow(const QString& mc, const QString& gg) {
        for (const LibraryRow& r : data_->library)
            if (r.MC == mc && r.GG == gg) return &r;
        return nullptr;
    }
    static std::vector<const LibraryRow*> polesOfSize(const QString& gg) {
        std::vector<const LibraryRow*> out;
        for (const LibraryRow& r : data_->library)
            if (r.GG == gg && r.ppbz > 1) out.push_back(&r);
        return out;
    }
    // The materials of a list (main material and entries, quota items and modules left out)
    // as name, size and summed amount; amounts in L count 0.
    struct Part {
        QString code, MC, GG, DW;
        double amount = 0;
    };
    static std::vector<Part> materials(const MaterialListText& list, bool withMain = true) {
        std::vector<Part> out;
        const auto add = [&](const QString& code, const QString& amount) {
            const LibraryRow* r = row(code);
            const double value = amount.contains(u'L', Qt::CaseInsensitive) ? 0 : amount.toDouble();
            out.push_back({code, r ? r->MC : QString(), r ? r->GG : QString(), r ? r->DW : QString(), value});
        };
        const QuantityParts main = QuantityParts::parse(list.mainQuantity);
        if (withMain && main.marker != QuantityMarker::Quota && main.marker != QuantityMarker::Module)
            add(list.mainCode, main.amount);
        for (const MaterialEntry& e : list.entries)
            if (e.marker() != QuantityMarker::Quota && e.marker() != QuantityMarker::Module) add(e.code, e.amount());
        return out;
    }
    static double count(const std::vector<Part>& parts, const QString& mc) {
        double n = 0;
        for (const Part& p : parts) n += p.MC == mc ? p.amount : 0;
        return n;
    }
    // "Φ190×12m" (or "Φ190×15m（双杆）") -> {190, 12}.
    static std::optional<std::pair<int, int>> poleSize(const QString& gg) {
        static const QRegularExpression re(QStringLiteral("^Φ(\\d+)×(\\d+)m"));
        const auto m = re.match(gg);
        if (!m.hasMatch()) return std::nullopt;
        return std::make_pair(m.captured(1).toInt(), m.captured(2).toInt());
    }
    // The pole a list stands for: its main material when that is a pole row of the library.
    static const LibraryRow* poleOf(const MaterialListText& list) {
        const LibraryRow* r = row(list.mainCode);
        return r && r->ppbz > 1 && poleSize(r->GG) ? r : nullptr;
    }

private:
    static inline Data* data_ = nullptr;
};

}  // namespace shipped
