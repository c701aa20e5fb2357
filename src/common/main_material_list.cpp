/*
 * Turns the main-material list into rows or raw lines and writes rows back. Bytes become lines in
 * readGbkLines and gbkLines, and parseMainMaterialLine makes rows of them; mainMaterialLine and
 * ReplaceFileWhole lead the other way. MainMaterialLines keeps the lines unparsed, because its
 * tests need the double quotes that the row parser drops.
 */
#include "common/main_material_list.h"

#include "common/app_paths.h"
#include "common/gbk.h"
#include "common/string_helpers.h"
#include "common/vb_numeric.h"
#include "common/whole_file.h"

#include <QDir>
#include <QFile>

QString mainMaterialListPath(const QString& appDir) {
    return resolveShippedPath(appDir, kMainMaterialListFile);
}

std::optional<QStringList> readGbkLines(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray bytes = f.readAll();
    // readAll returns the bytes it got even when reading breaks off, so the error state is the
    // sign that the list is incomplete.
    if (f.error() != QFileDevice::NoError) return std::nullopt;
    return gbkLines(bytes);
}

// "a\r\nb\r\n" splits into "a", "b" and "", and the last piece is dropped. One empty piece at most
// goes, so blank lines inside the text or before the final line end stay. A CR without LF remains
// part of its line.
std::optional<QStringList> gbkLines(const QByteArray& bytes) {
    if (LooksBinary(bytes)) return std::nullopt;
    QString text = fromGbk(bytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines = text.split(u'\n');
    if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();  // the final line end
    return lines;
}

// readGbkLines gives nullopt for a missing, a locked and a binary file alike; this opens the file
// again to tell them apart.
QString mainMaterialListProblem(const QString& path) {
    QFile f(path);
    if (!f.exists()) return {};
    const QString shown = QDir::toNativeSeparators(path);
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("主材库文件“%1”不能读取：%2").arg(shown, f.errorString());
    if (LooksBinary(f.readAll()))
        return QStringLiteral("主材库文件“%1”不是文本文件（含有控制字符），没有读取。").arg(shown);
    return {};
}

MainMaterialRow parseMainMaterialLine(const QString& line) {
    QString plain = line;
    plain.remove(u'"');
    const QStringList f = plain.split(u',');
    MainMaterialRow row;
    // The order of these pointers is the field order of the file and must match the one
    // mainMaterialLine writes.
    QString* out[] = {&row.type, &row.voltage, &row.name, &row.model, &row.flag};
    for (int i = 0; i < 5 && i < f.size(); ++i) *out[i] = f[i];
    return row;
}

// With a bare flag the end of a line is "M",1, which holds no "," sequence with both quotes, so
// the model and flag come back as one field, M,1. A quoted flag gives a field of its own.
QStringList splitMainMaterialLineQuoted(const QString& line) {
    QStringList fields = line.split(QStringLiteral("\",\""));
    for (QString& f : fields) f.remove(u'"');
    return fields;
}

std::optional<std::vector<MainMaterialRow>> readMainMaterialList(const QString& path) {
    const std::optional<QStringList> lines = readGbkLines(path);
    if (!lines) return std::nullopt;
    std::vector<MainMaterialRow> rows;
    for (const QString& line : *lines)
        if (!line.trimmed().isEmpty()) rows.push_back(parseMainMaterialLine(line));
    return rows;
}

// Blanks are trimmed here and not in parseMainMaterialLine, so a row read and written again can
// change.
QString mainMaterialLine(const MainMaterialRow& row, FlagStyle style) {
    const auto quoted = [](const QString& s) { return u'"' + s.trimmed() + u'"'; };
    QString flag = row.flag.trimmed();
    if (style == FlagStyle::Bare) {
        flag = QString::number(vbRound(Val(flag)));
    } else {
        flag = quoted(flag);
    }
    return quoted(row.type) + u',' + quoted(row.voltage) + u',' + quoted(row.name) + u',' + quoted(row.model) +
           u',' + flag;
}

// Values are not checked here: one with a comma would come back as two fields, so they must pass
// isValidMainMaterialValue first.
bool writeMainMaterialList(const QString& path, const std::vector<MainMaterialRow>& rows, FlagStyle style,
                           QString* error) {
    QString text;
    for (const MainMaterialRow& row : rows) text += mainMaterialLine(row, style) + QStringLiteral("\r\n");
    return ReplaceFileWhole(path, toGbk(text), error);
}

bool isValidMainMaterialValue(const QString& value) {
    return !value.contains(u',') && !value.contains(u'"');
}

QString invalidMainMaterialValueMessage() {
    return QStringLiteral("主材库中不能输入逗号（,）或双引号（\"），请修改后再确认。");
}

namespace {

QString nameOf(const QString& text) {
    const qsizetype comma = text.indexOf(u',');
    return comma < 0 ? text : text.left(comma);
}

}  // namespace

MainMaterialLines MainMaterialLines::read(const QString& listPath) {
    return MainMaterialLines(readGbkLines(listPath).value_or(QStringList{}));
}

// The character after the name keeps a name from matching a longer one: A-1 does not find "A-10".
// Word and name must stand in the same line.
bool MainMaterialLines::holds(const QString& text, const QString& word) const {
    const QString name = nameOf(text);
    const QString quotedName = u'"' + name + u'"';
    const QString remarkedName = u'"' + name + u'（';
    for (const QString& line : lines_) {
        if (line.contains(word) && (line.contains(quotedName) || line.contains(remarkedName))) return true;
    }
    return false;
}

// Gives 400 or 10 from the first line holding the quoted name, and 0 when none does. Unlike holds,
// it does not accept a name followed by a remark. The caller's name is changed to its
// FullWidthToSlash form, even when nothing is found, but an LGJ- name returns 0 untouched.
std::int16_t MainMaterialLines::voltage(QString& name) const {
    if (name.left(4) == QStringLiteral("LGJ-")) return 0;
    name = FullWidthToSlash(name);
    const QString quotedName = u'"' + name + u'"';
    for (const QString& raw : lines_) {
        const QString line = FullWidthToSlash(raw.trimmed());
        if (!line.contains(quotedName)) continue;
        return line.contains(QStringLiteral("\"400V\"")) ? 400 : 10;
    }
    return 0;
}

bool IsPoleMaterial(const QString& text, const QString& listPath) {
    return MainMaterialLines::read(listPath).isPole(text);
}

bool Is10kVMaterial(const QString& text, const QString& listPath) {
    return MainMaterialLines::read(listPath).is10kV(text);
}

bool Is400VMaterial(const QString& text, const QString& listPath) {
    return MainMaterialLines::read(listPath).is400V(text);
}
