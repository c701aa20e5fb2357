/*
 * Turns a paper and orientation choice into a sheet size, converts between drawing scale and real
 * length, and puts a frame template on the current page. Sheet sizes are held in 0.01 mm, so the
 * conversions divide by 100 to get millimetres. Typed numbers pass through one strict parser, and
 * both scale entries share the same usual range and rounding. For a frame, the name chosen from
 * the options leads to a template load, whose optional result goes to the placement step; that
 * step changes the page only after its checks pass.
 */
#include "model/paper_setup.h"

#include "model/geometry.h"

#include "common/element_record_text.h"
#include "common/gbk.h"
#include "common/string_helpers.h"
#include "common/template_file.h"
#include "common/vb_numeric.h"

#include <QRegularExpression>

#include <array>
#include <cmath>

namespace {

// Millimetres, long side first: A0..A8 then B0..B8.
constexpr std::array<std::pair<int, int>, kPaperOptionCount> kPaperMm{{
    {1189, 841}, {841, 594}, {594, 420}, {420, 297}, {297, 210}, {210, 148}, {148, 105}, {105, 74}, {74, 52},
    {1414, 1000}, {1000, 707}, {707, 500}, {500, 353}, {353, 250}, {250, 176}, {176, 125}, {125, 88}, {88, 62},
}};

// The whole text must be a plain decimal, so "12abc" and "1e3" give nullopt instead of the leading
// number Val would read.
std::optional<double> numberOf(const QString& text) {
    static const QRegularExpression number(QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)\\s*$"));
    if (!number.match(text).hasMatch()) return std::nullopt;
    return Val(text);
}

// Both limits count as usual: 1500 and 3000 raise no question.
bool outsideUsualScales(double scale) { return scale > 3000 || scale < 1500; }

// Only the points that hold coordinates move: a text keeps its sizes and angle in 5..9.
void translate(ElementRecord& r, WorldPoint d) {
    const CoordinateRange range = CoordinatePoints(r);
    // The second bound covers a record with fewer points than its coordinate range names.
    for (int k = range.first; k <= range.last && k < int(r.Points.size()); ++k) {
        WorldPoint& p = r.Points[std::size_t(k)];
        p.X += d.X;
        p.Y += d.Y;
    }
    r.Box = {r.Box.Left + d.X, r.Box.Top + d.Y, r.Box.Right + d.X, r.Box.Bottom + d.Y};
}

}  // namespace

QStringList PaperCaptions() {
    QStringList out;
    // Index 9 starts the B series: 9 % 9 gives "B0".
    for (int i = 0; i < kPaperOptionCount; ++i) out << QStringLiteral("%1%2").arg(i < 9 ? 'A' : 'B').arg(i % 9);
    return out;
}

std::optional<std::pair<int, int>> PaperSize(int index) {
    if (index < 0 || index >= kPaperOptionCount) return std::nullopt;
    const auto [l, s] = kPaperMm[std::size_t(index)];
    return std::pair{l * 100, s * 100};
}

bool SetPaperSizeFromOptions(std::optional<int> paper, std::optional<int> orientation, int& SheetWidth,
                             int& SheetHeight) {
    if (!paper || !orientation) return false;
    const auto size = PaperSize(*paper);
    if (!size) return false;
    // Any orientation value other than kLandscape gives a portrait sheet.
    const bool landscape = *orientation == kLandscape;
    SheetWidth = landscape ? size->first : size->second;
    SheetHeight = landscape ? size->second : size->first;
    return true;
}

int P3Num(std::optional<int> paper) {
    return paper && *paper >= 0 && *paper < kPaperOptionCount ? *paper : kDefaultPaperIndex;
}

QStringList ScaleChoices() {
    QStringList out;
    for (int s = 1500; s <= 3000; s += 100) out << QString::number(s);
    return out;
}

QString RealLengthText(int SheetWidth, double scale) {
    return numberText(SheetWidth / 100.0 * scale / 1000.0);
}

// The fraction is rounded before the division, so 2000.4 becomes 2099 and then 2000, while 2001
// becomes 2100.
long long RoundScaleUp(double value) {
    return vbIntDiv(double(vbRound(value + 99)), 100).value_or(0) * 100;
}

QString ConfirmTypedScale(const QString& typed, Prompts& prompts) {
    const auto value = numberOf(typed);
    // Unreadable, zero or negative input becomes 3000, which is within range and so asks nothing.
    double scale = value && *value > 0 ? *value : 3000;
    // The typed value is tested before rounding: 1450 asks, although it would round to 1500.
    if (outsideUsualScales(scale) &&
        prompts.ask(QStringLiteral("输入比例超出正常使用比例范围1500－3000,使用输入比例(OK),取消(Cancel)"), QString(),
                    AskButtons::OkCancel) == Answer::Cancel)
        scale = 3000;
    return QString::number(RoundScaleUp(scale));
}

ScaleFromLength ScaleFromRealLength(int SheetWidth, const QString& realLength, Prompts& prompts) {
    ScaleFromLength out;
    const auto real = numberOf(realLength);
    const double w = SheetWidth / 100.0;
    // This also keeps the division below from meeting a zero length.
    if (!real || *real <= 0 || w <= 0) return out;   // no length, no scale: leave both boxes
    out.Changed = true;
    out.RealLengthText = realLength;
    // With a sheet width of 42000 and a length of 190, 420000 / 190 is floored to 2210 and rounded
    // up to 2300.
    const long long scale = RoundScaleUp(std::floor(1000 * w / *real));
    out.ScaleText = QString::number(scale);
    // Here the rounded scale is tested, so a computed 1494 has become 1500 and asks nothing.
    if (outsideUsualScales(double(scale)) &&
        prompts.ask(QStringLiteral("比例超出正常使用范围1500－3000,使用计算比例(OK),取消(Cancel)"), QString(),
                    AskButtons::OkCancel) == Answer::Cancel) {
        out.ScaleText = QStringLiteral("3000");
        // The length must follow the replaced scale: at 3000 a 420 mm sheet stands for 1260.
        out.RealLengthText = numberText(w * 3);
    }
    return out;
}

QString FrameTemplateName(std::optional<int> paper, std::optional<int> orientation) {
    // Every other paper, and no choice at all, takes the A4 template; an unchosen orientation
    // counts as landscape.
    const bool a3 = paper && *paper == 3;
    const bool portrait = orientation && *orientation == kPortrait;
    return QStringLiteral("%1标准%2放图框").arg(a3 ? QStringLiteral("A3") : QStringLiteral("A4"),
                                            portrait ? QStringLiteral("竖") : QStringLiteral("横"));
}

bool PageHasFrame(const DocumentState& doc) {
    // Records start at index 1, so the last usable index is one less than the size; the smaller
    // limit keeps the loop inside the list.
    const int count = std::min(doc.PageCounts[std::size_t(doc.CurrentPage)], int(doc.PageElements.Items.size()) - 1);
    for (int i = 1; i <= count; ++i) {
        const ElementRecord& r = doc.PageElements[i];
        if (r.Kind == ElementKind::Text && r.ObjectCode == ObjectMarker::OverviewSlot) return true;
    }
    return false;
}

std::optional<ElementList> LoadSymbolTemplate(const QString& appDir, const QString& name) {
    auto found = LoadTemplateByName(appDir, name, 1);
    if (!found || !found->loaded.ok) return std::nullopt;
    return std::move(found->loaded.records);
}

FramePlacement PlaceFrame(DocumentState& doc, const std::optional<ElementList>& frame, int SheetWidth,
                          int SheetHeight) {
    // A second placement is refused only if the page holds the marker text, so the template's
    // records from 2 on must include one.
    if (PageHasFrame(doc)) return FramePlacement::AlreadyFramed;
    // Record 1 only supplies the anchor, so at least one more record is needed, and point 3 must
    // exist before it is read.
    if (!frame || frame->Count < 2 || frame->Items[1].PointCount() < 3) return FramePlacement::TemplateMissing;
    // The vertical centre is measured back from SheetExtent: a height of 29700 puts it at
    // SheetExtent - 14850.
    const WorldPoint target{std::int32_t(vbRound(SheetWidth / 2.0)),
                            std::int32_t(vbRound(doc.SheetExtent - SheetHeight / 2.0))};
    const WorldPoint anchor = frame->Items[1].Points[3];
    const WorldPoint delta{target.X - anchor.X, target.Y - anchor.Y};
    const int n = frame->Count;
    for (int i = 2; i <= n; ++i) {
        // Works on a copy, leaving the caller's template unmoved for another placement.
        ElementRecord r = frame->Items[std::size_t(i)];
        translate(r, delta);
        r.GroupNo = 1;
        AppendToPage(doc, std::move(r));
    }
    return FramePlacement::Placed;
}
