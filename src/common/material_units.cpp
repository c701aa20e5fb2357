/*
 * Decides from unit, name and size whether a material can be counted by span, with a fixed mass
 * table for the conductor that is weighed in tonnes.
 */
#include "common/material_units.h"

namespace {

struct ConductorMass {
    const char16_t* size;
    double kgPerKm;
};

// Steel-cored aluminium conductor, calculated mass per kilometre.
constexpr ConductorMass kConductorMasses[] = {
    {u"LGJ-35/6", 141.0},    {u"LGJ-50/8", 195.1},   {u"LGJ-70/10", 275.2},  {u"LGJ-95/20", 408.9},
    {u"LGJ-120/20", 466.8},  {u"LGJ-150/25", 601.0}, {u"LGJ-185/30", 732.6}, {u"LGJ-240/30", 922.2},
};

}  // namespace

bool isKilometreUnit(const QString& unit) {
    return unit == QStringLiteral("千米") || unit.compare(QStringLiteral("km"), Qt::CaseInsensitive) == 0;
}

bool isMetreUnit(const QString& unit) {
    return unit == QStringLiteral("米") || unit.compare(QStringLiteral("m"), Qt::CaseInsensitive) == 0;
}

std::optional<double> conductorMassPerKm(const QString& size) {
    // Compares the whole size, ignoring case: "lgj-70/10" gives 275.2, "LGJ-70" gives nullopt.
    for (const ConductorMass& m : kConductorMasses)
        if (size.compare(QStringView(m.size), Qt::CaseInsensitive) == 0) return m.kgPerKm;
    return std::nullopt;
}

bool isSpanCountable(const QString& name, const QString& size, const QString& unit) {
    if (isKilometreUnit(unit) || isMetreUnit(unit)) return true;
    // Length becomes tonnes only through the mass, so a size not in the table is not countable
    // even when name and unit fit.
    return unit == QStringLiteral("吨") && name == QString::fromUtf16(kWeighedConductorName) &&
           conductorMassPerKm(size).has_value();
}
