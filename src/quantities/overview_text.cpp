/*
 * Puts the tally of new items into Chinese sentences and sets them into the overview template.
 * BuildOverviewParagraphs writes a text for each voltage and equipment table, and
 * FillOverviewTemplate swaps the template's macros for them and renumbers the items. An empty text
 * is the signal between the two: its item drops out and later ones move up. Item removal looks for
 * CR LF, which ReadOverviewTemplate puts after each line.
 */
#include "quantities/overview_text.h"

#include "common/main_material_list.h"
#include "common/string_helpers.h"
#include "common/vb_numeric.h"

namespace {

const QString kCrLf = QStringLiteral("\r\n");

QString plain(double v) { return numberText(v); }

QString poleEntries(const std::vector<LengthCount>& table) {
    QStringList parts;
    for (const LengthCount& e : table)
        parts << plain(e.length) + QStringLiteral("m杆") + QString::number(e.count) + QStringLiteral("根");
    return parts.join(QStringLiteral("，"));
}

QString kv10Paragraph(const OverviewTally& t) {
    QString p;
    if (t.NewLine10) p += QStringLiteral("新建10kV线路") + KilometresText(t.L10New) + QStringLiteral("km");
    if (t.RebuiltLine10)
        p += QStringLiteral("，改造10kV线路") + KilometresText(t.L10All - t.L10New) + QStringLiteral("km");
    // With neither poles nor towers the paragraph ends after the line lengths.
    if (t.Towers == 0 && t.Poles10.empty()) return p;
    // A single pole length without towers takes the short sentence at the end; every other mix
    // gets a total and a list.
    if (t.Towers != 0 || t.Poles10.size() != 1) {
        QString list = QStringLiteral("其中：") + poleEntries(t.Poles10);
        if (t.Towers != 0) list += QStringLiteral("，铁塔") + QString::number(t.Towers) + QStringLiteral("基");
        // With towers but no poles the list starts "其中：，铁塔". Index 3 is that stray comma.
        if (list.startsWith(QStringLiteral("其中：，"))) list.remove(3, 1);
        return p + QStringLiteral("，共用电杆") + plain(t.P10) + QStringLiteral("根；") + list;
    }
    return p + QStringLiteral("，共用") + plain(t.Poles10.front().length) + QStringLiteral("m电杆") + plain(t.P10) +
           QStringLiteral("根。");
}

QString v400Paragraph(const OverviewTally& t) {
    QString p;
    if (t.NewLine400) p += QStringLiteral("新建400V线路") + KilometresText(t.L400New) + QStringLiteral("km");
    if (t.RebuiltLine400)
        p += QStringLiteral("，改造400V线路") + KilometresText(t.L400All - t.L400New) + QStringLiteral("km");
    if (t.Poles400.empty()) return p;
    // What is not 10 kV belongs here: 30 poles in all with 12 at 10 kV leave 18.
    const QString poles = plain(t.Pall - t.P10);
    if (t.Poles400.size() == 1)
        return p + QStringLiteral("，共用") + plain(t.Poles400.front().length) + QStringLiteral("m电杆") + poles +
               QStringLiteral("根。");
    return p + QStringLiteral("，共用电杆") + poles + QStringLiteral("根；其中：") + poleEntries(t.Poles400);
}

// Removes every whole line that begins with item (up to and including its CR LF).
QString withoutItemLine(QString text, const QString& item) {
    // The search resumes at the same place because the following text has moved up to it. An item
    // on a last line without CR LF is cut to the end of the text.
    for (qsizetype at = text.indexOf(item); at >= 0; at = text.indexOf(item, at)) {
        const qsizetype end = text.indexOf(kCrLf, at);
        text.remove(at, end < 0 ? text.size() - at : end + kCrLf.size() - at);
    }
    return text;
}

}  // namespace

QString KilometresText(double metres) {
    // 1500 m goes from "1.500" to "1.5", and 2000 m from "2.000" to "2". Chopping ends once the
    // point is gone, so the zero of "10" survives.
    QString s = QString::number(metres / 1000, 'f', 3);
    while (s.contains(u'.') && (s.endsWith(u'0') || s.endsWith(u'.'))) s.chop(1);
    // A tiny negative length prints as "-0.000" and would be left as "-0".
    if (s == QStringLiteral("-0")) s = QStringLiteral("0");
    return s;
}

OverviewParagraphs BuildOverviewParagraphs(const OverviewTally& t) {
    OverviewParagraphs p;
    p.kv10 = kv10Paragraph(t);
    p.v400 = v400Paragraph(t);
    for (const NamedCount& e : t.Transformers)
        p.transformers += QStringLiteral("安装") + e.name + QStringLiteral("变压器") + QString::number(e.count) +
                          QStringLiteral("台；");
    for (const NamedCount& e : t.DistributionBoxes)
        p.distributionBoxes += QStringLiteral("安装") + e.name + QStringLiteral("配电箱") + QString::number(e.count) +
                               QStringLiteral("台；");
    return p;
}

QString FillOverviewTemplate(const QString& templateText, const OverviewParagraphs& paragraphs,
                             const QString& crossingText, int guyWires) {
    QString t = templateText;
    int c = 0;
    // The macro goes first: with an empty value the line may then hold only its number, and that
    // is what gets removed. c counts the items kept, so if item 1 is empty and item 2 is not, "2、"
    // becomes "1、". Items must be handled in ascending order, so that a number already rewritten
    // is not matched again.
    const auto item = [&](const QString& number, const QString& macro, const QString& value) {
        t = ReplaceAll(t, macro, value);
        if (value.isEmpty()) t = ReplaceAll(t, number + kCrLf, QString());
        else ++c;
        t = ReplaceAll(t, number, QString::number(c) + QStringLiteral("、"));
    };
    item(QStringLiteral("1、"), QStringLiteral("&kV10"), paragraphs.kv10.trimmed());
    item(QStringLiteral("2、"), QStringLiteral("&kV400"), paragraphs.v400.trimmed());

    const QString district = paragraphs.transformers + paragraphs.distributionBoxes;
    t = ReplaceAll(t, QStringLiteral("&TQGK"), district);
    // An indoor transformer ("户内" in its text) drops the sentence about the two-pole platform.
    if (paragraphs.transformers.contains(QStringLiteral("户内")))
        t = ReplaceAll(t, QStringLiteral("采用双杆式台架；"), QString());
    // Item 3 goes with the rest of its line, whereas the other items are removed only where the
    // number stands alone before the line end.
    if (district.isEmpty()) t = withoutItemLine(t, QStringLiteral("3、"));
    else ++c;
    t = ReplaceAll(t, QStringLiteral("3、"), QString::number(c) + QStringLiteral("、"));

    item(QStringLiteral("4、"), QStringLiteral("&KYGK"), crossingText);
    return ReplaceAll(t, QStringLiteral("&LX"), QString::number(guyWires));
}

std::optional<QString> ReadOverviewTemplate(const QString& path) {
    const std::optional<QStringList> lines = readGbkLines(path);
    if (!lines) return std::nullopt;
    QString text;
    for (const QString& line : *lines) text += line + kCrLf;
    return text;
}
