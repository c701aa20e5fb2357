// A small material library, quota database and program folder in a temporary directory, for
// the tests of the template forms' logic. Every row is one a test names.
#pragma once

#include "common/database.h"
#include "common/element_record.h"
#include "common/template_file.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <array>
#include <vector>
#include <gtest/gtest.h>

// Creates a throwaway material library and quota database on disk, so code that opens them by path
// runs against real files. The constructor makes the folders, then fills each database in one
// transaction from the static tables below. A test passes library and appDir() to the code under
// test and can add template files under the same root with writeTemplate. The folder belongs to
// dir and is deleted with the fixture, so no path may be used after that.
struct MaterialDbFixture {
    // Declared first, so it exists before the paths are derived from it and is destroyed after
    // them.
    QTemporaryDir dir;
    QString library, quota;

    MaterialDbFixture() {
        library = dir.filePath(QStringLiteral("常用材料库/通用.pck"));
        quota = dir.filePath(QStringLiteral("DEK/国家能源局2009预算/dek.mdb"));
        // Creating a database does not create its parent folders, so both must exist before the
        // connections open.
        QDir().mkpath(QFileInfo(library).absolutePath());
        QDir().mkpath(QFileInfo(quota).absolutePath());
        {
            // The inner block ends this connection before the next database is opened and before a
            // test opens the file itself.
            DatabaseConnection c(library, OpenMode::Create);
            c.database().transaction();
            execStatement(c, "CREATE TABLE ZCK (ID INTEGER, BM TEXT, MC TEXT, GG TEXT, DW TEXT, YSFL TEXT, ZJF TEXT, "
                             "TP BLOB, Ini TEXT, PX REAL)");
            int id = 0;
            for (const auto& r : materials()) {
                // TP is not listed and stays null. Braced values are evaluated from left to right,
                // so the last id is the one already increased by the first, and PX follows the
                // order of the table: 1, 2, 3 and so on.
                execStatement(c, "INSERT INTO ZCK (ID, BM, MC, GG, DW, YSFL, ZJF, Ini, PX) VALUES (?,?,?,?,?,?,?,?,?)",
                              {++id, r[0], r[1], r[2], r[3], r[4], r[5], r[6], id});
            }
            c.database().commit();
        }
        {
            DatabaseConnection c(quota, OpenMode::Create);
            c.database().transaction();
            execStatement(c, "CREATE TABLE deb (ID INTEGER, BH TEXT, XM TEXT, DW TEXT, ZJF TEXT)");
            int id = 0;
            for (const auto& r : quotaItems())
                execStatement(c, "INSERT INTO deb (ID, BH, XM, DW, ZJF) VALUES (?,?,?,?,?)", {++id, r[0], r[1], r[2], r[3]});
            c.database().commit();
        }
    }

    // Each accessory line holds name, specification and quantity. An entry gets its reference by
    // matching the first two: 横担 with L63*6 gives 2, 抱箍 with U16 gives -1.
    static QString poleIni() {
        return QStringLiteral("[附属材料]\r\nFSCL0=横担,L63*6,2\r\nFSCL1=抱箍,U16,-1\r\n[土石方量]\r\n地质类型=坚土\r\n");
    }

    // BM, MC, GG, DW, YSFL, ZJF, Ini
    static std::vector<std::array<QString, 7>> materials() {
        // Several rows are odd on purpose and should stay so: A002 skips from FSCL1 to FSCL3, B005
        // has a comma inside its specification, and BAD lacks the quantity in its accessory line.
        // The order of the seven strings must match the INSERT above, which takes them by
        // position.
        return {
            {"A001", QStringLiteral("水泥杆"), QStringLiteral("Φ190×12m"), QStringLiteral("根"), QStringLiteral("砼杆"),
             "sng", poleIni()},
            {"A002", QStringLiteral("水泥杆"), QStringLiteral("Φ190×15m"), QStringLiteral("根"), QStringLiteral("砼杆"),
             "sng15", QStringLiteral("[附属材料]\r\nFSCL0=横担,L63*6,2\r\nFSCL1=抱箍,U16,1\r\nFSCL3=底盘,DP-6,1\r\n")},
            {"B002", QStringLiteral("横担"), "L63*6", QStringLiteral("根"), QStringLiteral("金具"), "dgx", QString()},
            {"B003", QStringLiteral("抱箍"), "U16", QStringLiteral("副"), QStringLiteral("金具"), "dga", QString()},
            {"B004", QStringLiteral("钢绞线"), "GJ-50", QStringLiteral("吨"), QStringLiteral("线材"), "xdg", QString()},
            {"B005", QStringLiteral("钢绞线"), "1*7-2.6,2", "kg", QStringLiteral("线材"), "abc", QString()},
            {"B008", QStringLiteral("螺栓"), "M16", QStringLiteral("个"), QStringLiteral("金具"), "ls", QString()},
            {"B009", QStringLiteral("垫片"), "D16", QStringLiteral("个"), QStringLiteral("金具"), "dp", QString()},
            {"DP1", QStringLiteral("底盘"), "DP-6", QStringLiteral("块"), QStringLiteral("基础"), "dp6", QString()},
            {"KP1", QStringLiteral("卡盘"), "KP-10", QStringLiteral("块"), QStringLiteral("基础"), "kp", QString()},
            {"W001", QStringLiteral("绝缘导线"), "JKLYJ-10/70", QStringLiteral("千米"), QStringLiteral("线材"), "jydx",
             QString()},
            {"E001", QStringLiteral("电能计量箱"), QStringLiteral("四表位"), QStringLiteral("台"), QStringLiteral("设备"),
             "dnjlx", QString()},
            {"E002", QStringLiteral("单相电能表"), "DDS", QStringLiteral("只"), QStringLiteral("设备"), "dxdnb", QString()},
            {"E003", QStringLiteral("三相电能表"), "DTS", QStringLiteral("只"), QStringLiteral("设备"), "sxdnb", QString()},
            {"BAD", QStringLiteral("坏参数杆"), "X", QStringLiteral("根"), QStringLiteral("砼杆"), "hcsg",
             QStringLiteral("[附属材料]\r\nFSCL0=横担,L63*6\r\n")},
        };
    }

    // BH, XM, DW, ZJF
    static std::vector<std::array<QString, 4>> quotaItems() {
        // The four strings are bound by position to BH, XM, DW and ZJF, so a new column needs a
        // change here, in the table and in the INSERT.
        return {
            {"X7", QStringLiteral("杆塔组立"), QStringLiteral("基"), "gtzl"},
            {"PT1-001", QStringLiteral("跨越架设 公路"), QStringLiteral("处"), "kyjsgl"},
            {"PT2-001", QStringLiteral("拉线制作 普通"), QStringLiteral("组"), "lxzzpt"},
            {"PT3-001", QStringLiteral("横担安装"), QStringLiteral("根"), "hdaz"},
        };
    }

    // The scratch file 图标/clgl.ini is looked for under this same root, which keeps what a load
    // writes inside the temporary folder.
    QString appDir() const { return dir.path(); }

    // A template file under "元素/<folder>/<file>" holding a file head and the given heads.
    void writeTemplate(const QString& folder, const QString& file, const QStringList& headTexts) const {
        // Heads are written without members, so a file with two heads holds 3 records. The file
        // name must end in a three-character suffix such as ".mx".
        ElementList list;
        ElementRecord head;
        head.Kind = ElementKind::HeaderRecord;
        // Cuts the suffix off, so "甲.mx" gives a file head named "甲".
        head.Text = file.chopped(3);
        head.setPointCount(3);
        list.append(head);
        for (const QString& t : headTexts) {
            ElementRecord h;
            h.Kind = ElementKind::TemplateHead;
            h.Text = t;
            h.LineStyle = 1;
            h.setPointCount(3);
            list.append(h);
        }
        // Set last, because the count must cover every head; it is stored in 16 bits, which limits
        // a file to 32767 records.
        list[1].LineStyle = std::int16_t(list.Count);
        const QString path = dir.filePath(LibraryRoot::Elements + u'/' + folder + u'/' + file);
        QDir().mkpath(QFileInfo(path).absolutePath());
        // A fatal assertion returns from this helper only, and the calling test runs on; it also
        // requires the function to return void.
        ASSERT_TRUE(WriteTemplateFile(path, list, list.Count, true));
    }
};
