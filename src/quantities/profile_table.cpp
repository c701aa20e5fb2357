/*
 * Formats profile values as text and lays them out as the records of the table. ProfileTableValue
 * picks the text of a cell; its numbers and percentages both end in twoDecimals, so they round
 * alike. BuildProfileTable works downwards from the top, with Y growing upward, and passes each
 * row's rounded bottom on as the next row's top, so neighbouring boxes share an edge exactly.
 */
#include "quantities/profile_table.h"

#include "common/vb_numeric.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdlib>
#include <cmath>
#include <string>

namespace {

std::int32_t roundedInt(double v) { return std::int32_t(vbRound(v)); }

constexpr int kRows = 11;
// Rows 1 to 7 hold a value per manhole, rows 8 to 11 a value per pipe, which is one fewer. With
// the title and two boxes of each row, three manholes give 21 + 8 + 33 = 62 records.
constexpr int kManholeRows = 7;

// Two decimals of a decimal text, rounded half away from zero on its digits, so that the
// single value 2.345 shows "2.35" as it reads.
QString twoDecimals(const std::string& decimal) {
    const double v = std::strtod(decimal.c_str(), nullptr);
    // Values this large would leave too little room in the integer arithmetic below, and
    // infinities and NaN have no digits to split.
    if (!std::isfinite(v) || std::fabs(v) >= 1e15) return QString::number(v, 'f', 2);
    const bool negative = !decimal.empty() && decimal[0] == '-';
    const std::string digits = negative ? decimal.substr(1) : decimal;
    const auto point = digits.find('.');
    const std::string whole = point == std::string::npos ? digits : digits.substr(0, point);
    std::string fraction = point == std::string::npos ? std::string() : digits.substr(point + 1);
    // Padding to three digits makes sure the rounding digit exists: "2.3" has the fraction "300".
    fraction.resize(std::max<std::size_t>(fraction.size(), 3), '0');
    long long hundredths = (whole.empty() ? 0 : std::stoll(whole)) * 100 + std::stoll(fraction.substr(0, 2));
    // The third decimal alone decides: "2.345" gives 234, then 235 and "2.35". A carry needs no
    // special case, as "1.999" gives 199, then 200 and "2.00".
    if (fraction[2] >= '5') ++hundredths;
    QString s = QString::number(hundredths / 100) + u'.' + QStringLiteral("%1").arg(hundredths % 100, 2, 10, QLatin1Char('0'));
    // A value that rounds to nothing loses its sign: "-0.004" shows "0.00".
    if (negative && hundredths != 0) s.prepend(u'-');
    return s;
}

// The shortest fixed-point text that reads back as the same single value.
std::string shortestText(float value) {
    // A slope or elevation that is not finite therefore shows as zero, not as "inf" or "nan".
    if (!std::isfinite(value)) return "0";
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    return std::string(buf, res.ptr);
}

ElementRecord frameBox(std::int32_t left, std::int32_t right, std::int32_t top, std::int32_t bottom) {
    ElementRecord b;
    b.Kind = ElementKind::Box;
    b.FillStyle = 1;
    // The first corner stands twice at the start and once more at the end, so the outline counted
    // from index 1 runs round and closes.
    b.Points = {{left, top}, {left, top}, {right, top}, {right, bottom}, {left, bottom}, {left, top}};
    b.Box = {left, top, right, bottom};
    return b;
}

// A cell text centred on cx in the row whose top is rowTop; its height is five sevenths of
// the row.
ElementRecord cellText(const QString& text, double cx, std::int32_t rowTop, double rowH, ProfileTextMeasure& m) {
    const double w = m.width(text);
    const std::int32_t left = roundedInt(cx - w / 2), right = roundedInt(cx + w / 2);
    // A seventh of the row stays free above and below the text: a row 420 high from its top at 0
    // has the text from -60 to -360.
    const std::int32_t T = roundedInt(rowTop - rowH / 7), B = roundedInt(T - 5 * rowH / 7);
    return ProfileLineText(text, left, T, right, B);
}

}  // namespace

QString ProfileNumber(float value) { return twoDecimals(shortestText(value)); }

QString ProfilePercent(float value) {
    // The product of the short decimal and 100 may carry binary noise in its last digits;
    // ten decimals are all a slope can mean.
    const double percent = std::strtod(shortestText(value).c_str(), nullptr) * 100;
    // For 0.005 the product is 0.5, written as "0.5000000000" and shown as "0.50%".
    return twoDecimals(QString::number(percent, 'f', 10).toStdString()) + u'%';
}

QString ProfileTableTitle(int j) {
    static const std::array<const char*, kRows> titles{
        "人孔编号及规格", "路面现状高程", "人孔盖顶设计高程", "人孔上覆顶设计高程", "人孔底设计高程", "前管道设计高程",
        "后管道设计高程", "孔间段长", "管道设计坡度", "路面形式", "土质  "};
    return j >= 1 && j <= kRows ? QString::fromUtf8(titles[std::size_t(j - 1)]) : QString();
}

QString ProfileTableValue(const ProfileRow& row, int j) {
    switch (j) {
    case 1: return row.ManholeLabel + row.SpecName;
    case 2: return ProfileNumber(row.RoadElevation);
    case 3: return ProfileNumber(row.CoverElevation);
    case 4: return ProfileNumber(row.RoofElevation);
    case 5: return ProfileNumber(row.FloorElevation);
    case 6: return ProfileNumber(row.FrontPipeElevation);
    case 7: return ProfileNumber(row.RearPipeElevation);
    case 8: return ProfileNumber(row.PipeLength);
    case 9: return ProfilePercent(row.PipeSlope);
    case 10: {
        QString s = row.RoadSurface.trimmed();
        // One leading comma is dropped after trimming; a blank road surface becomes spaces, so
        // that the cell still gets a text with a width.
        if (s.startsWith(u',')) s.remove(0, 1);
        return s.isEmpty() ? QStringLiteral("   ") : s;
    }
    // Unlike the road surface, a soil that is not blank keeps its outer spaces.
    case 11: return row.Soil.trimmed().isEmpty() ? QStringLiteral(" ") : row.Soil;
    default: return {};
    }
}

void BuildProfileTable(const std::vector<ProfileRow>& rows, const ProfileFrame& f, std::int32_t P,
                       ProfileTextMeasure& m, std::vector<ElementRecord>& out) {
    const double aa = m.width(QStringLiteral("AA"));
    const std::int32_t TL = roundedInt(f.Left - aa), TR = roundedInt(f.Right + aa);
    // The column is as wide as the longest title with a space before it, so each title fits
    // between its lines.
    const double colW = m.width(QStringLiteral(" 人孔上覆顶设计高程"));
    const double charH = m.height(QStringLiteral("人"));
    const double rowH = 1.4 * charH;
    const double one = m.width(QStringLiteral("1"));
    std::int32_t top = roundedInt(f.Y0 + double(f.U) * (f.Bot - f.Top) - charH);
    const std::size_t n = rows.size();
    for (int j = 1; j <= kRows; ++j) {
        const auto add = [&](ElementRecord r) {
            r.GroupNo = P;
            // The whole table is one group, and the subgroup number is the row counted from 0.
            r.SubGroupNo = std::int16_t(j - 1);
            out.push_back(std::move(r));
        };
        if (j <= kManholeRows) {
            // f.X must hold a position for each row of the profile, in the same order.
            for (std::size_t r = 0; r < n; ++r) add(cellText(ProfileTableValue(rows[r], j), roundedInt(f.X[r] + one), top, rowH, m));
        } else {
            // A pipe's value stands midway between its two manholes, so a single manhole leaves
            // these rows without values.
            for (std::size_t r = 0; r + 1 < n; ++r)
                add(cellText(ProfileTableValue(rows[r], j), roundedInt((double(f.X[r]) + f.X[r + 1]) / 2 + one), top, rowH, m));
        }
        // The manhole rows' titles stand in the middle of their column: shifted by a digit, the
        // longest of them would cross the column's line.
        const double titleShift = j <= kManholeRows ? 0.0 : m.width(QStringLiteral("字"));
        add(cellText(ProfileTableTitle(j), roundedInt(TL - colW / 2 + titleShift), top, rowH, m));
        const std::int32_t bottom = roundedInt(top - rowH);
        add(frameBox(roundedInt(TL - colW), TL, top, bottom));
        add(frameBox(TL, TR, top, bottom));
        top = bottom;
    }
}
