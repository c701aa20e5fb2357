// A companion program (Qivo, Tolm) as the tests start it: on the program folder appDir, with
// a home of its own under `home` (documents, settings) and no shipped data to seed from.
#pragma once

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// The environment of a companion the test shows or drives itself.
inline QProcessEnvironment companionEnvironment(const QString& appDir, const QString& home) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ZARN_HOME"), appDir);
    env.insert(QStringLiteral("ZARN_DATA"), home + QStringLiteral("/no-data"));
    env.insert(QStringLiteral("ZARN_CONFIG_DIR"), home + QStringLiteral("/config"));
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
    QDir().mkpath(home + QStringLiteral("/no-data"));
    return env;
}

// The same, offscreen and unattended (ZARN_COMPANION_AUTORUN): the program does its work on
// the drawing it is given and ends.
inline QProcessEnvironment unattendedEnvironment(const QString& appDir, const QString& home) {
    QProcessEnvironment env = companionEnvironment(appDir, home);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("ZARN_COMPANION_AUTORUN"), QStringLiteral("1"));
    return env;
}

// Runs the program unattended and waits for it: its exit code, or -1 when it crashed or did
// not end within two minutes; errors, when given, receives what it wrote to stderr.
inline int runCompanion(const QString& program, const QStringList& args, const QString& appDir, const QString& home,
                        QString* errors = nullptr) {
    QProcess p;
    p.setProcessEnvironment(unattendedEnvironment(appDir, home));
    p.start(program, args);
    if (!p.waitForFinished(120000)) {
        p.kill();
        p.waitForFinished();
        return -1;
    }
    if (errors) *errors = QString::fromLocal8Bit(p.readAllStandardError());
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}
