// The rulers YHXY(0) (horizontal, above the canvas) and YHXY(1) (vertical, to its left):
// tick positions and labels for the visible window, and their painting.
#pragma once

#include "paint/view.h"

#include <QPainter>
#include <QSize>
#include <QString>

#include <vector>

// Fore colour of the rulers: RGB(128, 64, 0).
constexpr std::uint32_t kRulerColor = 16512;

struct RulerTick {
    int position = 0;   // world units
    int pixel = 0;      // along the ruler
    int minorPixel = 0; // the half-step tick after it
    QString label;      // position in drawing units
};

// Tick step: 10000 world units up to zoom 4, 1000 above.
int RulerStep(int ZoomFactor);
std::vector<RulerTick> HorizontalRulerTicks(const ViewState& v);
std::vector<RulerTick> VerticalRulerTicks(const ViewState& v);

void PaintHorizontalRuler(QPainter& p, const ViewState& v, QSize size, const QColor& background);
void PaintVerticalRuler(QPainter& p, const ViewState& v, QSize size, const QColor& background);
