// The material viewer Qivo as the window's "统计主要材料" button starts it, run unattended
// (it exports its workbook and ends), and the workbook it wrote read back: the steps the
// library's window tests share.
#pragma once

#include "common/database.h"
#include "common/material_list.h"
#include "companions/viewer/viewer_window.h"
#include "support/scripted_prompts.h"
#include "support/companion_run.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSize>
#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace viewer_run {

using Quantities = std::map<QString, double>;

// What a placed template adds to the take-off: its main material and every material entry
// (quota items are not taken off); the main material of a line template ("3*LK": three
// conductors of the span's length) for its span, in kilometres as the library counts
// conductors and cables.
inline void addListed(Quantities& q, const QString& materialList, double spanMetres) {
    const MaterialListText list = MaterialListText::parse(materialList);
    const QString& main = list.mainQuantity;
    const qsizetype length = main.indexOf(u'L');
    if (length >= 0) {
        const double conductors = length >= 2 && main[length - 1] == u'*' ? main.left(length - 1).toDouble() : 1;
        q[list.mainCode] += conductors * spanMetres * 0.001;
    } else {
        q[list.mainCode] += QuantityParts::parse(main).amount.toDouble();
    }
    for (const MaterialEntry& e : list.entries)
        if (e.marker() != QuantityMarker::Quota) q[e.code] += e.amount().toDouble();
}

// The built program of the suite beside the test programs (build/apps/<name>), or empty.
inline QString builtProgram(const QString& name) {
    const QString exe = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    const QString path = QFileInfo(exe).absolutePath() + QStringLiteral("/../apps/") + name;
    return QFileInfo(path).isExecutable() ? QFileInfo(path).canonicalFilePath() : QString();
}

// The sheets of a workbook as the companion tests read them (Python's openpyxl).
inline QJsonArray readWorkbook(const QString& path) {
    QProcess p;
    p.start(QFileInfo::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3") : QStringLiteral("python3"),
            {QStringLiteral(ZARN_TEST_DATA_DIR) + QStringLiteral("/companions/dump_xlsx.py"), path});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        ADD_FAILURE() << "reading " << path.toStdString() << " failed: " << p.readAllStandardError().toStdString();
        return {};
    }
    return QJsonDocument::fromJson(p.readAllStandardOutput()).array();
}

// One summary row of an exported sheet: code (A), unit (D), quantity (E) and status 分类 (I),
// from row 4 on.
struct ExportedRow {
    QString sheet, code, unit;
    double amount = 0;
    QString status;
};
inline std::vector<ExportedRow> exportedRows(const QJsonArray& sheets) {
    std::vector<ExportedRow> out;
    for (const QJsonValue& sheet : sheets) {
        const QJsonObject cells = sheet.toObject()[QStringLiteral("cells")].toObject();
        const auto cell = [&](const char* column, int row) {
            return cells[QStringLiteral("%1%2").arg(QLatin1String(column)).arg(row)].toObject()[QStringLiteral("value")].toVariant();
        };
        for (int row = 4;; ++row) {
            const QString code = cell("A", row).toString();
            if (code.isEmpty() || code.startsWith(u' ')) break;
            out.push_back({sheet.toObject()[QStringLiteral("name")].toString(), code, cell("D", row).toString(),
                           cell("E", row).toString().toDouble(), cell("I", row).toString()});
        }
    }
    return out;
}

// The companion's environment (support/companion_run.h), by the name the window tests use.
inline QProcessEnvironment viewerEnvironment(const QString& appDir, const QString& home) {
    return companionEnvironment(appDir, home);
}

// Runs the program with the window's program folder and a home of its own, unattended and
// offscreen; its exit code, or -1 when it did not end in time.
inline int runViewer(const QString& program, const QStringList& args, const QString& appDir, const QString& home,
                     QString* errors) {
    return runCompanion(program, args, appDir, home, errors);
}

// Qivo's window on a drawing of the program folder appDir and the folder's database, for the
// eye (and for its rows): `shown` says whether its start succeeded, and then it is shown at
// the given size. Boxes it would show are answered by `ui`.
struct ShownViewer {
    ShownViewer(const QString& appDir, const QString& drawing, QSize size)
        : window(CompanionContext{appDir, drawing, appDir, &ui},
                 std::make_unique<DatabaseConnection>(QDir(appDir).filePath(QStringLiteral("Tolm.mdb")), OpenMode::ReadWrite)) {
        window.OpenDocument = [](const QString&) { return true; };
        shown = window.FormShow();
        if (!shown) return;
        window.resize(size);
        window.show();
        QApplication::processEvents();
    }
    ScriptedPrompts ui;
    qivo::Tfrm_main window;
    bool shown = false;
};

}  // namespace viewer_run
