#include "quantities/civil_calculators.h"

#include "common/vb_numeric.h"

#include <QString>

#include <cmath>

namespace {

// ⌊100 v⌋ / 100: results are cut, never rounded up, to hundredths. The cut is made in
// decimal: the binary product of typed decimals may fall a hair below its decimal value
// (7.6999… for 7.70), so the value is first written out to nine places, which gives the
// decimal back, and the hundredths are cut from those digits.
double hundredthsDown(double v) {
    if (!std::isfinite(v)) return v;
    const QString digits = QString::number(std::fabs(v), 'f', 9);
    const qsizetype dot = digits.indexOf(u'.');
    long long cents = digits.left(dot).toLongLong() * 100 + digits.mid(dot + 1, 2).toLongLong();
    // Below zero the cut goes down too (-0.001 gives -0.01), as the floor does.
    if (v < 0 && digits.mid(dot + 3).toLongLong() != 0) ++cents;
    return (v < 0 ? -double(cents) : double(cents)) / 100.0;
}

std::optional<QString> unlessZero(double v) {
    if (v == 0.0 || !std::isfinite(v)) return std::nullopt;
    return CalculatorText(v, false);
}

}  // namespace

QString CalculatorText(double value, bool leadingZero) {
    QString s = vbNumberText(value);
    if (!leadingZero && std::fabs(value) < 1.0) {
        if (s.startsWith(QStringLiteral("0."))) s.remove(0, 1);
        else if (s.startsWith(QStringLiteral("-0."))) s.remove(1, 1);
    }
    return s;
}

ManholeCalculation CalculateManhole(const QString& d, const QString& a, const QString& b, const QString& k) {
    const double depth = Val(d), sa = Val(a), sb = Val(b), slope = Val(k);
    const double top = (sa + 2 * slope * depth) * (sb + 2 * slope * depth);
    const double bottom = sa * sb;
    const double product = top * bottom;
    ManholeCalculation out;
    out.roadArea = unlessZero(hundredthsDown(top));
    // A negative product (a side typed negative) has no frustum: the volume is left alone.
    if (product >= 0) out.pitVolume = unlessZero(hundredthsDown(depth / 3 * (top + bottom + std::sqrt(product))));
    return out;
}

TrenchCalculation CalculateTrench(const QString& d, const QString& w, const QString& length, const QString& k,
                                  const QString& fw, const QString& ft) {
    const double depth = Val(d), width = Val(w), slope = Val(k), typed = Val(length);
    const double metres = double(vbRound(typed));
    TrenchCalculation out;
    out.roadArea = unlessZero(hundredthsDown(metres * (width + 2 * slope * depth)));
    out.trenchVolume = unlessZero(hundredthsDown(depth * metres * (width + slope * depth)));
    out.foundationVolume = CalculatorText(std::floor(100.0 * Val(fw) * Val(ft) * typed + 0.001) / 100.0, true);
    return out;
}
