// The text measure the elevation profile is laid out with: the canvas font ("宋体", 12
// pixels) at the start zoom, where a pixel stands for 25 world units. A character is then 300
// units high, the height of every label the program writes, so the table's cells fit the
// texts the painter draws in them at any zoom.
#pragma once

#include "quantities/profile_drawing.h"
#include "paint/text_metrics.h"

class CanvasProfileMeasure final : public ProfileTextMeasure {
public:
    explicit CanvasProfileMeasure(TextMetrics& metrics) : metrics_(metrics) {}
    double width(const QString& text) override;
    double height(const QString& text) override;

    static constexpr int kFontPixels = 12;
    static constexpr double kUnitsPerPixel = 25.0;

private:
    TextMetrics& metrics_;
};
