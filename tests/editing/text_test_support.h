// Texts to measure in the tests of the text element and of the text group's style: a metric
// of the original faces and a text record at an anchor.
#pragma once

#include "common/element_record.h"
#include "common/gbk.h"
#include "paint/text_metrics.h"

#include <QString>
#include <QStringList>

namespace text_test {

// The original faces: every GBK byte is a cell half the height wide.
struct ByteCellMetrics final : TextMetrics {
    QStringList asked;
    QSizeF extent(const FontSpec& f, const QString& text) override {
        asked << text;
        return {toGbk(text).size() * f.Height / 2.0, double(f.Height)};
    }
};

// A 宋体 text of ten points at the anchor, height world units high, not yet measured.
inline ElementRecord textAt(const QString& s, WorldPoint anchor, int height = 300) {
    ElementRecord e;
    e.Kind = ElementKind::Text;
    e.Text = s;
    e.AuxValue = QStringLiteral("宋体");
    e.Points.assign(10, WorldPoint{});
    e.Points[1] = anchor;
    e.Points[8].X = height;
    return e;
}

}  // namespace text_test
