/*
 * Replaces a text that holds a macro with the drawing's name or a form of the date, both worked
 * out from the arguments alone.
 */
#include "model/text_macros.h"

#include "common/string_helpers.h"

QString LongDateText(const QDate& date) {
    return QStringLiteral("%1年%2月%3日").arg(date.year()).arg(date.month()).arg(date.day());
}

QString DrawingNameText(const QString& currentFile) {
    // Accepts both kinds of slash; with neither, cut is -1 and the whole text is kept.
    const qsizetype cut = std::max(currentFile.lastIndexOf(QLatin1Char('/')), currentFile.lastIndexOf(QLatin1Char('\\')));
    QString name = ReplaceAll(currentFile.mid(cut + 1), QStringLiteral(".tz"), QString());
    const qsizetype length = name.size();
    // 14 characters split into 12 and 2, 15 into 13 and 2.
    if (length > 12) name.insert(length % 2 == 0 ? 12 : 13, QStringLiteral("\r\n"));
    return name;
}

std::optional<QString> ExpandTextMacro(const QString& text, const QString& currentFile, const QDate& today) {
    if (text.startsWith(QStringLiteral("&自动图纸名称"))) return DrawingNameText(currentFile);
    if (text.startsWith(QStringLiteral("&自动日期"))) {
        const QString date = LongDateText(today);
        // "2024年3月5日" has its first "月" at index 6, so the left 7 characters give "2024年3月".
        return date.left(date.indexOf(QStringLiteral("月")) + 1);
    }
    if (text.contains(QStringLiteral("&自动全日期"))) return LongDateText(today);
    return std::nullopt;
}
