/*
 * Works out a duct of five or six outer holes around a centre position, from a typed diameter. The
 * text is checked first, then the outer holes' radius f and their centres' distance b from the
 * origin are derived, and the circles are built from these. The enclosing circle is computed even
 * when it is not drawn, because it gives the frame.
 */
#include "tools/quincunx_duct.h"

#include "common/vb_numeric.h"

#include <cmath>

namespace {

ElementRecord hole(WorldPoint c, std::int64_t radius, int number) {
    ElementRecord r;
    r.Kind = ElementKind::Circle;
    r.GroupNo = 1;
    r.SubGroupNo = std::int16_t(number);
    r.FillStyle = FillStyleCode::Transparent;
    r.LineWidth = 20;
    const auto rr = std::int32_t(radius);
    r.Points = {c, {c.X - rr, c.Y + rr}, {c.X + rr, c.Y - rr}};
    r.Box = {c.X - rr, c.Y + rr, c.X + rr, c.Y - rr};
    return r;
}

}  // namespace

QuincunxDuct BuildQuincunxDuct(const QuincunxRequest& req) {
    QuincunxDuct out;
    bool numeric = false;
    const double typed = req.diameterText.trimmed().toDouble(&numeric);
    if (!numeric || !std::isfinite(typed)) {
        out.error = QStringLiteral("输入直径不合法");
        return out;
    }
    // The sign is dropped and the range is tested after rounding, so "-110" counts as 110.
    const std::int64_t d = vbRound(std::abs(typed));
    if (d < 3 || d > 500) {
        out.error = QStringLiteral("输入直径超出范围[3,500]");
        return out;
    }
    out.diameter = int(d);
    const int n = req.outerChoice == 0 ? 5 : 6;
    const double c = 100.0 * double(d), r = c / 2;
    const double theta = 6.283185307 / n;
    out.angleStep = theta;
    std::int64_t f = 0, b = 0;
    if (n == 6) {
        // Six holes of the centre hole's own size fit exactly around it, so their centres lie one
        // diameter out.
        f = vbRound(r);
        b = std::int64_t(c);
    } else {
        const double s = std::sin(theta / 2);
        // Five holes must be larger to touch both the centre and each other: (c + g) / 2 * s = g /
        // 2 gives this g. Diameter 100 makes c 10000, g 14259, f 7130 and b 12130.
        const std::int64_t g = vbRound(c * s / (1 - s));
        f = vbRound(double(g) / 2);
        b = vbRound((c + double(g)) / 2);
    }
    const WorldPoint o = kQuincunxOrigin;
    ElementList& list = out.circles;
    if (req.centreHole) list.append(hole(o, vbRound(r), 0));
    for (int i = 0; i < n; ++i) {
        const WorldPoint at{std::int32_t(vbRound(o.X + double(b) * std::cos(i * theta))),
                            std::int32_t(vbRound(o.Y + double(b) * std::sin(i * theta)))};
        list.append(hole(at, f, i + 1));
    }
    const ElementRecord duct = hole(o, b + f, n + 1);
    out.frame = duct.Box;
    if (req.enclosingDuct) list.append(duct);
    return out;
}
