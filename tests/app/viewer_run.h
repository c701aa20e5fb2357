// The material viewer Qivo as the window tests run it on a drawing they saved: the built
// program beside the test programs, started unattended on the program folder, and the
// workbook it exports read back; and what the placed templates' material lists promise.
// Header-only: included by the window tests of tests/app.
#pragma once

#include "common/material_list.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

#include <map>

using Quantities = std::map<QString, double>;

// What a placed template adds to the take-off: its main material and every entry; the main
// material of a line template ("3*LK": three conductors of the span's length) for its span,
// in kilometres as the library counts insulated conductors.
inline void AddListed(Quantities& q, const QString& materialList, double spanMetres) {
    const MaterialListText list = MaterialListText::parse(materialList);
    const QString& main = list.mainQuantity;
    const qsizetype length = main.indexOf(u'L');
    if (length >= 0) {
        const double conductors = length >= 2 && main[length - 1] == u'*' ? main.left(length - 1).toDouble() : 1;
        q[list.mainCode] += conductors * spanMetres * 0.001;
    } else {
        q[list.mainCode] += QuantityParts::parse(main).amount.toDouble();
    }
    for (const MaterialEntry& e : list.entries) q[e.code] += e.amount().toDouble();
}

// The built program of the suite beside the test programs (build/apps/<name>), or empty.
inline QString BuiltProgram(const QString& name) {
    const QString exe = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    const QString path = QFileInfo(exe).absolutePath() + QStringLiteral("/../apps/") + name;
    return QFileInfo(path).isExecutable() ? QFileInfo(path).canonicalFilePath() : QString();
}

// The sheets of a workbook as the companion tests read them (Python's openpyxl).
inline QJsonArray ReadWorkbook(const QString& path) {
    QProcess p;
    p.start(QFileInfo::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3") : QStringLiteral("python3"),
            {QStringLiteral(ZARN_TEST_DATA_DIR) + QStringLiteral("/companions/dump_xlsx.py"), path});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        ADD_FAILURE() << "reading " << path.toStdString() << " failed: " << p.readAllStandardError().toStdString();
        return {};
    }
    return QJsonDocument::fromJson(p.readAllStandardOutput()).array();
}

// The quantity of every material code of the exported detail sheets (code in column A,
// amount in column E from row 4).
inline Quantities ExportedQuantities(const QJsonArray& sheets) {
    Quantities exported;
    for (const QJsonValue& sheet : sheets) {
        const QJsonObject cells = sheet.toObject()[QStringLiteral("cells")].toObject();
        for (int row = 4;; ++row) {
            const QString code = cells[QStringLiteral("A%1").arg(row)].toObject()[QStringLiteral("value")].toString();
            const QString amount = cells[QStringLiteral("E%1").arg(row)].toObject()[QStringLiteral("value")].toVariant().toString();
            if (code.isEmpty() || code.startsWith(u' ')) break;
            exported[code] += amount.toDouble();
        }
    }
    return exported;
}

// The real Qivo program, as the window starts it, run unattended on the program folder
// appDir with its own home until it ends; the exit code, -1 when it had to be killed.
inline int RunViewerUnattended(const QString& program, const QStringList& args, const QString& appDir, const QString& home,
                               QString& errors) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("ZARN_COMPANION_AUTORUN"), QStringLiteral("1"));
    env.insert(QStringLiteral("ZARN_HOME"), appDir);
    env.insert(QStringLiteral("ZARN_DATA"), home + QStringLiteral("/no-data"));
    env.insert(QStringLiteral("ZARN_CONFIG_DIR"), home + QStringLiteral("/config"));
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
    QDir().mkpath(home + QStringLiteral("/no-data"));
    p.setProcessEnvironment(env);
    p.start(program, args);
    if (!p.waitForFinished(120000)) {
        p.kill();
        p.waitForFinished();
        return -1;
    }
    errors = QString::fromLocal8Bit(p.readAllStandardError());
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}
