// How the take-off counts a material by span. A quantity with "L" stands for a length along
// the line (the span in metres times a count); the material's unit in the library decides
// what that length becomes:
//   "千米" / "km"                 L in kilometres (the span times 0.001);
//   "m" / "米"                    L in metres;
//   "吨" for "钢芯铝绞线"          L in metres, turned into tonnes by the conductor's mass
//                                 per kilometre (known per size below);
//   any other unit                not countable by span.
// The take-off and the checks of the shipped library use these rules, so a library that
// passes the checks gives quantities in the unit its rows name.
#pragma once

#include <QString>
#include <optional>

inline constexpr char16_t kWeighedConductorName[] = u"钢芯铝绞线";

bool isKilometreUnit(const QString& unit);
bool isMetreUnit(const QString& unit);

// Kilograms per kilometre of a steel-cored aluminium conductor of the given size ("LGJ-70/10");
// nullopt for a size whose mass is not known.
std::optional<double> conductorMassPerKm(const QString& size);

// True when a material of this name, size and unit can be counted by span.
bool isSpanCountable(const QString& name, const QString& size, const QString& unit);
