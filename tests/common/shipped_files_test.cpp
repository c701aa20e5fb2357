// Invariant: every file shipped under data/ is one the programs read as it is written and
// read back unchanged. Text files are GBK, the code page of the Parts (the SQL sources and
// the HTML manual excepted, which say their own encoding); every template reads back
// byte-identical and holds its locating points inside its frame; the main-material list
// reads back byte-identical; a length is counted in one unit spelled one way and a conductor
// or cable is one row of the material library; every 10 kV cable size has its terminations
// and joint; the pick lists and the templates name each other.
#include "shipped_data_fixture.h"

#include "common/material_units.h"

namespace {

using namespace shipped;

class ShippedFiles : public ShippedDataTest {};

// Strict GBK: ASCII, or a lead byte 0x81-0xFE and a trail byte 0x40-0xFE other than 0x7F.
// GB18030's four-byte forms (a digit as second byte) are not GBK: no program of the time
// reads them. Returns the offset of the first byte that breaks the rule, or -1.
qsizetype firstNonGbkByte(const QByteArray& bytes) {
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b < 0x80) continue;
        if (b == 0x80 || b == 0xFF || i + 1 >= bytes.size()) return i;
        const auto t = static_cast<unsigned char>(bytes[i + 1]);
        if (t < 0x40 || t == 0x7F || t == 0xFF) return i;
        ++i;
    }
    return -1;
}

TEST_F(ShippedFiles, EveryTextFileIsGbk) {
    const QStringList notGbk{QStringLiteral("sql"), QStringLiteral("html"), QStringLiteral("png"), QStringLiteral("jpg")};
    GbkCodec codec;
    int checked = 0;
    QDirIterator it(kData, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (notGbk.contains(QFileInfo(path).suffix().toLower())) continue;
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
        const QByteArray bytes = f.readAll();
        const std::string where = path.mid(kData.size() + 1).toStdString();
        const qsizetype bad = firstNonGbkByte(bytes);
        EXPECT_EQ(bad, -1) << where << " at byte " << bad << ": " << bytes.mid(std::max<qsizetype>(0, bad - 8), 16).toHex().toStdString();
        EXPECT_EQ(codec.encode(codec.decode(bytes.toStdString())), bytes) << where;
        ++checked;
    }
    EXPECT_GE(checked, 250);
}

TEST_F(ShippedFiles, TemplatesReadBackByteIdenticalWithTheirPointsInTheirFrame) {
    EXPECT_GE(data().templates.size(), 250u);
    for (const TemplateFile& t : data().templates) {
        const std::string where = t.relative.toStdString();
        ASSERT_TRUE(t.loaded.ok) << where << ": " << t.loaded.error.toStdString();
        // As the template writer writes it: civil texts cut at "?", the reader restores them;
        // a pipeline template keeps its civil parameters whole, as the civil panels' "更新"
        // writes it ("?" is never a byte of a GBK character).
        const bool civilWhole = t.bytes.contains('?');
        EXPECT_EQ(EncodeTemplateRecords(t.loaded.records, t.loaded.count(), !civilWhole), t.bytes) << where;
        const ElementRecord& head = t.loaded.records[1];
        const BoxRect& f = t.loaded.frame;
        for (int i = 3; i <= head.PointCount(); ++i) {
            const WorldPoint p = head.Points[std::size_t(i)];
            EXPECT_TRUE(p.X >= f.Left && p.X <= f.Right && p.Y <= f.Top && p.Y >= f.Bottom)
                << where << ": point " << i << " (" << p.X << ", " << p.Y << ") outside the frame";
        }
    }
}

TEST_F(ShippedFiles, MainMaterialListReadsBackByteIdentical) {
    QFile f(mainMaterialListPath(kData));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QString again;
    for (const MainMaterialRow& m : data().mainMaterials) again += mainMaterialLine(m, FlagStyle::Bare) + QStringLiteral("\r\n");
    EXPECT_EQ(toGbk(again), f.readAll());
}

// Conductors and cables, named as the library names them; the guy strand is weighed in kg.
bool isConductorOrCable(const LibraryRow& r) {
    if (r.MC == QStringLiteral("钢绞线")) return false;
    for (const char* end : {"导线", "绞线", "电缆", "接户线", "绝缘线"})
        if (r.MC.endsWith(QString::fromUtf8(end))) return true;
    return false;
}

// One key per conductor or cable whatever the voltage is written as: "YJV22-1kV-4×120" and
// "YJV22-0.6/1-4×120" are one cable.
QString conductorKey(const QString& gg) {
    static const QRegularExpression cable(QStringLiteral("^(YJL?V\\d*)-(0\\.6/1|1kV|8\\.7/15|10kV)-(.+)$"));
    const auto m = cable.match(gg);
    if (!m.hasMatch()) return gg;
    const bool low = m.captured(2) == QStringLiteral("0.6/1") || m.captured(2) == QStringLiteral("1kV");
    return m.captured(1) + (low ? QStringLiteral("-LV-") : QStringLiteral("-MV-")) + m.captured(3);
}

TEST_F(ShippedFiles, ALengthHasOneUnitAndAConductorOneRow) {
    QHash<QString, QString> codeOfConductor;
    int conductors = 0;
    for (const LibraryRow& r : data().library) {
        const std::string what = r.BM.toStdString() + " " + r.MC.toStdString() + " " + r.GG.toStdString();
        // One spelling per unit: kilometres are "千米", metres "m".
        if (isKilometreUnit(r.DW)) {
            EXPECT_EQ(r.DW, QStringLiteral("千米")) << what;
        }
        if (isMetreUnit(r.DW)) {
            EXPECT_EQ(r.DW, QStringLiteral("m")) << what;
        }
        if (!isConductorOrCable(r)) continue;
        ++conductors;
        const bool weighed = r.MC == QString::fromUtf16(kWeighedConductorName) && r.DW == QStringLiteral("吨");
        EXPECT_TRUE(weighed || r.DW == QStringLiteral("千米")) << what << " counted in " << r.DW.toStdString();
        const QString key = conductorKey(r.GG);
        EXPECT_FALSE(codeOfConductor.contains(key)) << what << " is also " << codeOfConductor.value(key).toStdString();
        codeOfConductor.insert(key, r.BM);
    }
    EXPECT_GE(conductors, 50);
}

// The size of a termination or joint, "WLS-10/3×150" -> "150", or of a cable.
QString coreSize(const QString& gg) { return gg.section(u'×', -1); }

TEST_F(ShippedFiles, EveryCableSizeHasItsTerminationsAndJoint) {
    QSet<QString> cables, outdoor, indoor, joints;
    for (const HeadList& h : data().lists) {
        const LibraryRow* main = row(h.list.mainCode);
        if (!main) continue;
        if (h.file.startsWith(QStringLiteral("元素/2.线路/")) && main->MC == QStringLiteral("电力电缆"))
            cables << coreSize(main->GG);
        if (!h.file.startsWith(QStringLiteral("元素/5.电缆/"))) continue;
        if (main->GG.startsWith(QStringLiteral("WLS-10/3×"))) outdoor << coreSize(main->GG);
        if (main->GG.startsWith(QStringLiteral("NLS-10/3×"))) indoor << coreSize(main->GG);
        if (main->GG.startsWith(QStringLiteral("JLS-10/3×"))) joints << coreSize(main->GG);
    }
    ASSERT_GE(cables.size(), 6);
    EXPECT_EQ(outdoor, cables);
    EXPECT_EQ(indoor, cables);
    EXPECT_EQ(joints, cables);
}

TEST_F(ShippedFiles, PickListsAndTemplatesNameEachOther) {
    QHash<QString, QString> poleVoltage, lineVoltage;   // model -> "10kV" / "400V"
    for (const MainMaterialRow& m : data().mainMaterials)
        (m.type == QStringLiteral("杆塔") ? poleVoltage : lineVoltage).insert(m.model, m.voltage);
    for (auto it = poleVoltage.cbegin(); it != poleVoltage.cend(); ++it)
        EXPECT_TRUE(QFileInfo::exists(kData + QStringLiteral("/元素/1.杆型/") + TemplateFileName(it.key()))) << it.key().toStdString();
    for (auto it = lineVoltage.cbegin(); it != lineVoltage.cend(); ++it)
        EXPECT_TRUE(QFileInfo::exists(kData + QStringLiteral("/元素/2.线路/") + TemplateFileName(it.key()))) << it.key().toStdString();
    int poles = 0, lines = 0;
    for (const HeadList& h : data().lists) {
        const QString voltage = h.subGroup >= 1000 ? QStringLiteral("400V") : QStringLiteral("10kV");
        if (h.file.startsWith(QStringLiteral("元素/1.杆型/"))) {
            ++poles;
            EXPECT_EQ(poleVoltage.value(h.list.templateName), voltage) << h.file.toStdString();
        }
        // A line named after its conductor is offered by that name; a service drop or an
        // outgoing line of the JP cabinet carries a name of its own.
        const LibraryRow* main = row(h.list.mainCode);
        if (h.file.startsWith(QStringLiteral("元素/2.线路/")) && main && main->GG == h.list.templateName) {
            ++lines;
            EXPECT_EQ(lineVoltage.value(h.list.templateName), voltage) << h.file.toStdString();
        }
    }
    EXPECT_EQ(poles, poleVoltage.size());
    EXPECT_EQ(lines, lineVoltage.size());
}

}  // namespace
