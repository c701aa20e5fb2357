/*
 * Turns manhole rows into the line and text records of a profile. MakeProfileFrame first settles
 * the elevation range, the scale and the chainages; yOf then converts elevations for the outlines
 * and the cover line. BuildElevationProfile appends to one list in a fixed order: grid, labels,
 * outlines, cover line, table. Each record is stamped with its group right after it is appended,
 * and the group numbers move forward from part to part, so the order of the steps matters.
 */
#include "quantities/profile_drawing.h"

#include "common/app_paths.h"
#include "common/colorref.h"
#include "common/vb_numeric.h"
#include "quantities/civil_heads.h"
#include "quantities/profile_table.h"

#include <QFile>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr std::int16_t kOutlineWidth = 10;
constexpr int kLabelHeight = 300;

std::int32_t R(double v) { return std::int32_t(vbRound(v)); }

// A plan length of `paperUnits` / S x 100 at scale 1:S, as the start zoom shows it.
double scaled(int S, double paperUnits) { return double(R(paperUnits / S * 100)) * kProfileZoom / 8; }

ElementRecord labelText(const QString& text, std::int32_t left, std::int32_t top, std::int32_t width) {
    return ProfileLineText(text, left, top, left + width, top - kLabelHeight);
}

// The space stands where a minus would, so 5 gives " 5.000" and -2 gives "-2.000".
QString elevationText(int e) { return (e >= 0 ? QStringLiteral(" ") : QString()) + QString::number(e) + QStringLiteral(".000"); }

void stamp(ElementRecord& r, std::int32_t group, int subGroup) {
    r.GroupNo = group;
    r.SubGroupNo = std::int16_t(subGroup);
}

// Carries the right-hand pipe opening of one manhole to the next, whose left wall ends the two
// pipe lines.
struct OutlineEnds {
    WorldPoint rightWallTop;      // second end of line 8: where the leaving pipe's top starts
    WorldPoint rightWallBottom;   // first end of line 9: where its invert starts
};

// Lines 1..10 of row r's manhole, then 11 and 12 (the pipe arriving from the previous one).
OutlineEnds appendOutline(const ProfileFrame& f, const ProfileRow& row, std::int32_t x, const OutlineEnds* previous,
                          std::int32_t group, std::vector<ElementRecord>& out) {
    // Half widths of neck and body, and the overhang of the centre line. At S = 3000 they are 167,
    // 233 and 67 units, each rounded from paper units / S * 100.
    const double h5 = scaled(f.S, 5000), h7 = scaled(f.S, 7000), c = scaled(f.S, 2000);
    const std::int32_t l5 = R(x - h5), r5 = R(x + h5), l7 = R(x - h7), r7 = R(x + h7);
    const std::int32_t cover = f.yOf(row.CoverElevation), roof = f.yOf(row.RoofElevation);
    const std::int32_t floor = f.yOf(row.FloorElevation);
    const std::int32_t front = f.yOf(row.FrontPipeElevation), rear = f.yOf(row.RearPipeElevation);
    // The stored pipe elevation is the lower edge of the opening; adding the thickness gives the
    // upper edge. Front belongs to the left wall, rear to the right.
    const std::int32_t frontTop = f.yOf(float(row.FrontPipeElevation + row.InPipeThickness));
    const std::int32_t rearTop = f.yOf(float(row.RearPipeElevation + row.OutPipeThickness));
    const std::int32_t bottom = R(f.Y0 + R(double(f.U) * (f.Bot - f.Top)) - c);
    // The order is fixed, because the position in this list becomes the subgroup number. The wall
    // pieces leave a gap between pipe top and invert on either side.
    const std::vector<std::pair<WorldPoint, WorldPoint>> lines{
        {{x, R(f.Y0 + c)}, {x, bottom}},           // centre line
        {{l5, cover}, {r5, cover}},                // cover
        {{l7, roof}, {r7, roof}},                  // roof
        {{l5, cover}, {l5, roof}},                 // neck
        {{r5, cover}, {r5, roof}},
        {{l7, roof}, {l7, frontTop}},              // left wall above the arriving pipe
        {{l7, front}, {l7, floor}},                // and below it
        {{r7, roof}, {r7, rearTop}},               // right wall above the leaving pipe
        {{r7, rear}, {r7, floor}},                 // and below it
        {{l7, floor}, {r7, floor}},                // floor
    };
    int sub = 0;
    for (const auto& [a, b] : lines) {
        out.push_back(ProfileLine(a, b, kOutlineWidth, NamedColor::Blue));
        stamp(out.back(), group, ++sub);
    }
    // The first manhole has no pipe arriving, so it ends at subgroup 10 and the later ones at 12.
    // The group steps in BuildElevationProfile match these counts.
    if (previous) {
        out.push_back(ProfileLine(previous->rightWallTop, {l7, frontTop}, kOutlineWidth, NamedColor::Blue));
        stamp(out.back(), group, ++sub);
        out.push_back(ProfileLine(previous->rightWallBottom, {l7, front}, kOutlineWidth, NamedColor::Blue));
        stamp(out.back(), group, ++sub);
    }
    return {{r7, rearTop}, {r7, rear}};
}

ElementRecord coverTopLine(const ProfileFrame& f, const std::vector<ProfileRow>& rows) {
    ElementRecord r;
    r.Kind = ElementKind::Line;
    r.FillStyle = 1;
    r.LineWidth = kOutlineWidth;
    r.LineColor = NamedColor::Blue;
    const WorldPoint first{f.X[0], f.yOf(rows[0].CoverElevation)};
    // The first point stands twice, the same layout as ProfileLine uses; later covers then follow
    // one by one.
    r.Points = {first, first};
    std::int32_t top = first.Y, bottom = first.Y;
    for (std::size_t k = 1; k < rows.size(); ++k) {
        const WorldPoint p{f.X[k], f.yOf(rows[k].CoverElevation)};
        r.Points.push_back(p);
        top = std::max(top, p.Y);
        bottom = std::min(bottom, p.Y);
    }
    // Left and right come from the first and last rows without a comparison, so the chainages must
    // rise from row to row.
    r.Box = {f.X.front(), top, f.X.back(), bottom};
    return r;
}

}  // namespace

ElementRecord ProfileLineText(const QString& text, std::int32_t left, std::int32_t top, std::int32_t right,
                              std::int32_t bottom) {
    ElementRecord t;
    t.Kind = ElementKind::Text;
    t.Text = text;
    t.AuxValue = QStringLiteral("宋体");
    t.FillStyle = 1;
    t.LineWidth = 1;
    // After the doubled top-left corner come the other corners clockwise, then the size. Y grows
    // upwards, so the height there is negative: top 1000 and bottom 700 store -300, while the
    // later entry holds 300.
    t.Points = {{left, top}, {left, top}, {right, top}, {right, bottom}, {left, bottom},
                {right - left, bottom - top}, {0, 1}, {0, 0}, {std::abs(bottom - top), 0}, {0, 0}};
    t.Box = {left, top, right, bottom};
    return t;
}

double ParseProfileFactor(const QByteArray& bytes) {
    QString first = QString::fromLatin1(bytes).section(u'\n', 0, 0).section(u',', 0, 0).trimmed();
    first.remove(u'\r');
    // Only the first comma item of the first line counts, so "25,30" gives 25. Text that is no
    // number, zero and negative values fall back to the default.
    if (!IsPlainNumber(first)) return kDefaultProfileFactor;
    const double v = Val(first);
    return v > 0 && std::isfinite(v) ? v : kDefaultProfileFactor;
}

double ReadProfileFactor(const QString& appDir) {
    QFile f(resolveShippedPath(appDir, kProfileScaleFile));
    if (!f.open(QIODevice::ReadOnly)) return kDefaultProfileFactor;
    return ParseProfileFactor(f.read(4096));
}

ProfileScale ProfileScaleFromText(const QString& text) {
    const double v = Val(text);
    // The test follows the rounding, so "0.4" becomes 0 and is refused, as is an empty box.
    const auto s = toInt16Checked(v);
    if (!s || *s < 1)
        return {std::nullopt,
                QStringLiteral("快速绘制比例「%1」不能用来绘制高程图：比例应是1到32767之间的数。").arg(text.trimmed())};
    return {int(*s), {}};
}

// Top lies at Y0 and lower elevations below it. With U = 1000, a point 1.5 m under Top is at Y0 -
// 1500.
std::int32_t ProfileFrame::yOf(double elevation) const { return R(Y0 + R(double(U) * (elevation - Top))); }

ProfileFrame MakeProfileFrame(const std::vector<ProfileRow>& rows, int S, double v, ProfileTextMeasure& m) {
    ProfileFrame f;
    f.S = S;
    f.v = v;
    // Reads rows[0] unconditionally, so at least one row is required. Elevations are rounded to
    // whole metres here and widened below.
    int top = R(rows[0].CoverElevation), bot = R(rows[0].FloorElevation);
    for (std::size_t r = 1; r < rows.size(); ++r) {
        if (rows[r].CoverElevation > top) top = R(rows[r].CoverElevation);
        if (rows[r].FloorElevation < bot) bot = R(rows[r].FloorElevation);
    }
    // Rounding can lose up to half a metre, and the extra metre makes up for it: a highest cover
    // of 4.3 gives 4, then Top = 5. Likewise a lowest floor of 1.6 gives 2, then Bot = 1.
    f.Top = int(std::trunc(top + 0.99)) + 1;
    f.Bot = bot - 1;
    for (const ProfileRow& r : rows) f.X.push_back(r.Chainage);
    const double margin = scaled(S, 25000);
    f.Left = R(f.X.front() - margin);
    f.Right = R(f.X.back() + margin);
    f.Y0 = rows[0].BaseY - 5 * m.height(QStringLiteral("A"));
    // The height of one 0.2 m step. With S = 2000 and v = 20 it is 200, and U, the metre, is 1000.
    f.g = 20000.0 / S * v * kProfileZoom / 8;
    f.U = R(5 * f.g);
    return f;
}

ElementRecord ProfileLine(WorldPoint a, WorldPoint b, std::int16_t width, std::uint32_t colour) {
    ElementRecord r;
    r.Kind = ElementKind::Line;
    r.FillStyle = 1;
    r.LineWidth = width;
    r.LineColor = colour;
    r.Points = {a, a, b};
    // The minima and maxima keep the box upright whichever way the line runs.
    r.Box = {std::min(a.X, b.X), std::max(a.Y, b.Y), std::max(a.X, b.X), std::min(a.Y, b.Y)};
    return r;
}

bool HoldsManholeHead(const ElementList& list, int count) {
    for (int i = 1; i <= count; ++i)
        if (IsManholeOrHandHole(CivilKindOf(list[i]))) return true;
    return false;
}

std::vector<ElementRecord> BuildElevationProfile(const std::vector<ProfileRow>& rows, int S, double v,
                                                 std::int32_t firstGroupNo, ProfileTextMeasure& m) {
    std::vector<ElementRecord> out;
    const ProfileFrame f = MakeProfileFrame(rows, S, v, m);
    // Five steps a metre: Top 6 and Bot 0 give 30 steps, and the loop draws 31 lines because both
    // edges count. They share group G and differ by subgroup.
    const int steps = 5 * (f.Top - f.Bot);
    const std::int32_t G = firstGroupNo;
    std::int32_t y = R(f.Y0);
    for (int k = 0; k <= steps; ++k) {
        if (k > 0) y = R(y - f.g);
        out.push_back(ProfileLine({f.Left, y}, {f.Right, y}, 1, 0));
        stamp(out.back(), G, k);
    }
    std::int32_t labelGroup = G + steps + 1;
    // Half a digit height below the top line, so that the figures sit level with their grid line.
    const std::int32_t labelBottom = R(f.Y0 - m.height(QStringLiteral("9")) / 2);
    const std::int32_t labelWidth = R(m.width(elevationText(f.Top)));
    for (int e = f.Top, k = 0; e >= f.Bot; --e, ++k) {
        out.push_back(labelText(elevationText(e), f.Left - labelWidth, labelBottom + kLabelHeight - k * f.U, labelWidth));
        stamp(out.back(), labelGroup++, 0);
    }
    // Moves past the label groups. With G = 1, Top 6 and Bot 0, the labels take 32 to 38 and the
    // first manhole gets 38 + 6 + 1 = 45.
    std::int32_t group = (labelGroup - 1) + (f.Top - f.Bot) + 1;
    OutlineEnds ends{};
    for (std::size_t r = 0; r < rows.size(); ++r) {
        // Steps over as many numbers as the previous outline has lines: 45 is followed by 55, then
        // 67.
        if (r == 1) group += 10;
        else if (r > 1) group += 12;
        // The old ends are read inside the call before the result overwrites them, so each manhole
        // joins to the one just before it.
        ends = appendOutline(f, rows[r], f.X[r], r == 0 ? nullptr : &ends, group, out);
    }
    // The first number after the last outline, 79 for three rows in the example above. The table
    // receives it even when a single manhole leaves no cover line to draw.
    const std::int32_t P = group + (rows.size() == 1 ? 10 : 12);
    if (rows.size() > 1) {
        out.push_back(coverTopLine(f, rows));
        stamp(out.back(), P, 0);
    }
    BuildProfileTable(rows, f, P, m, out);
    return out;
}
