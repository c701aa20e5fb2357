#include "common/ui_font.h"

#include <QCoreApplication>
#include <QFont>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <fontconfig/fontconfig.h>

QStringList FontFamiliesFor(const QString& faceName) {
    const QString serif = QStringLiteral("Noto Serif CJK SC");
    const QString sans = QStringLiteral("Noto Sans CJK SC");
    const QString kai = QStringLiteral("AR PL UKai CN");
    QStringList out{faceName};
    if (faceName.contains(QStringLiteral("黑")) || faceName.contains(QStringLiteral("雅黑")))
        out << sans << serif;
    else if (faceName.contains(QStringLiteral("楷")) || faceName.contains(QStringLiteral("仿宋")))
        out << kai << serif << sans;
    else
        out << serif << sans;   // 宋体, 新宋体 and any face we do not know
    return out;
}

void InstallFontSubstitutions() {
    for (const char* face : {"宋体", "新宋体", "黑体", "仿宋", "仿宋_GB2312", "楷体", "楷体_GB2312"}) {
        const QString name = QString::fromUtf8(face);
        if (!QFont::substitutes(name).isEmpty()) continue;
        QStringList fams = FontFamiliesFor(name);
        fams.removeFirst();
        QFont::insertSubstitutions(name, fams);
    }
}

std::jthread LoadFontConfigAhead() {
    // FcInit parses dozens of XML files and maps the font caches: most of the time the first
    // text of a window takes. It is safe on any thread; Qt's own call later finds it done.
    return std::jthread([] { FcInit(); });
}

void useCjkInterfaceFont(QGuiApplication& app) {
    InstallFontSubstitutions();
    QFont font(QStringLiteral("Noto Sans CJK SC"));
    font.setPointSize(9);
    app.setFont(font);
}

bool useChineseQtTexts(QGuiApplication& app) {
    auto* translator = new QTranslator(&app);
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!translator->load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"), QStringLiteral("_"), folder)) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}
