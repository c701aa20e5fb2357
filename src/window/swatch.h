// A swatch of the drawing-parameter panel and of its picker: a caption and a sample of one
// pen setting (a line of a width or a style, a box of a fill style or a colour) painted
// beside or under it. A click reports itself; the widget keeps no setting of its own.
#pragma once

#include <QColor>
#include <QFrame>
#include <QString>

class Swatch : public QFrame {
    Q_OBJECT
public:
    enum class Sample { None, LineWidth, LineStyle, FillStyle, Colour };
    struct Look {
        QString text;
        QColor textColor = Qt::black;
        Sample sample = Sample::None;
        int lineWidth = 1;         // pixels, for LineWidth
        int style = 0;             // the line or fill style code
        QColor colour;             // for Colour
        // The picker's samples run across the swatch; the panel's follow the caption.
        bool across = false;
        bool operator==(const Look&) const = default;
    };

    explicit Swatch(QWidget* parent = nullptr);
    void setLook(const Look& look);
    const Look& look() const { return look_; }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    Look look_;
};
