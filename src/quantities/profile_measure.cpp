/*
 * Measures a text's extent in the canvas font and scales its pixels to world units, taking
 * absolute values so that a size is not negative.
 */
#include "quantities/profile_measure.h"

#include <cmath>

namespace {

FontSpec canvasFont() {
    FontSpec f;
    f.Height = CanvasProfileMeasure::kFontPixels;
    f.FaceName = QStringLiteral("宋体");
    return f;
}

}  // namespace

double CanvasProfileMeasure::width(const QString& text) {
    return std::abs(metrics_.extent(canvasFont(), text).width()) * kUnitsPerPixel;
}

double CanvasProfileMeasure::height(const QString& text) {
    return std::abs(metrics_.extent(canvasFont(), text).height()) * kUnitsPerPixel;
}
