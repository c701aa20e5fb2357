/*
 * Splits a placed template's comma-separated head text into the name to show and the lines of its
 * materials label.
 */
#include "quantities/template_picks.h"

#include "common/string_helpers.h"
#include "quantities/crossing_marks.h"

QString ShownTemplateName(const QString& headText) {
    const qsizetype comma = headText.indexOf(u',');
    return FullWidthToSlash(comma < 0 ? headText : headText.left(comma));
}

QString MaterialsLabelText(const QString& headText, MaterialSource& library) {
    const QString crlf = QStringLiteral("\r\n");
    const QStringList f = headText.split(u',');
    // The main material needs fields 3 and 4; a shorter list gives a blank line, not an empty
    // string.
    if (f.size() < 5) return QStringLiteral(" ") + crlf;
    QString label = f[1] + u' ' + f[2] + crlf;
    const auto line = [&](const QString& code, const QString& quantity) {
        // A code the library lacks adds no line.
        if (const std::optional<MaterialRow> row = library.byCode(code))
            label += row->MC + u' ' + row->GG + u' ' + quantity + row->DW + crlf;
    };
    line(f[3], f[4]);
    // Entries follow the elevation (field 5); a list written without one has them from 5.
    qsizetype first = f.size() > 5 && !f[5].contains(u'[') ? 6 : 5;
    // An entry is written code[quantity, so "205[3" looks up 205 with quantity 3. The first field
    // without a bracket ends the list.
    for (qsizetype k = first; k < f.size(); ++k) {
        const qsizetype bracket = f[k].indexOf(u'[');
        if (bracket < 0) break;
        line(f[k].left(bracket), f[k].mid(bracket + 1));
    }
    return label;
}
