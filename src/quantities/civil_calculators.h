// The two "计算" buttons of the manhole and trench panels: the top area and volume of a
// manhole pit with sloped sides, and the road area, volume and foundation volume of a duct
// trench. Inputs are the panel texts, read by their leading number; results are the texts
// the fields receive. An area or volume that comes out 0 after rounding down to hundredths
// leaves its field as it was (nullopt).
#pragma once

#include <QString>

#include <optional>

// Area and volume results lose the zero before the point (".3"), as these fields always
// showed them; the foundation volume keeps it ("0.5").
QString CalculatorText(double value, bool leadingZero);

struct ManholeCalculation {
    std::optional<QString> roadArea;    // field 0: top area of the pit
    std::optional<QString> pitVolume;   // field 1
};
// d pit depth, a and b the sides of the pit bottom, k the side-slope coefficient.
ManholeCalculation CalculateManhole(const QString& d, const QString& a, const QString& b, const QString& k);

struct TrenchCalculation {
    std::optional<QString> roadArea;       // field 9
    std::optional<QString> trenchVolume;   // field 10
    QString foundationVolume;              // field 18, always written
};
// d depth, w bottom width, length, k side-slope coefficient, fw and ft foundation width and
// thickness. Area and volume take the length rounded to whole metres (halves to even), the
// foundation volume the length as typed.
TrenchCalculation CalculateTrench(const QString& d, const QString& w, const QString& length, const QString& k,
                                  const QString& fw, const QString& ft);
