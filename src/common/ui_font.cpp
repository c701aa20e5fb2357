#include "common/ui_font.h"

#include <QFont>
#include <QGuiApplication>

void useCjkInterfaceFont(QGuiApplication& app) {
    QFont font(QStringLiteral("Noto Sans CJK SC"));
    font.setPointSize(9);
    app.setFont(font);
}
