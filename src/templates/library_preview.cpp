#include "templates/library_preview.h"

#include "common/colorref.h"
#include "model/document.h"
#include "paint/painter.h"
#include "paint/recent_pens.h"

#include <cmath>

PreviewMapping PreviewTransform(QSize picture, const BoxRect& frame) {
    const double W = std::max(picture.width(), 1), H = std::max(picture.height(), 1);
    const double L = frame.Left, T = frame.Top, R = frame.Right, B = frame.Bottom;
    const double a = std::abs((R - L) / (T - B + 1));
    double m = 0, scaleW = 0, scaleH = 0;
    if (a >= W / H) {
        m = 0.1 * (R - L);
        scaleW = 1.1 * (R - L);
        scaleH = 1.1 * (R - L) * H / W;
    } else {
        m = 0.1 * (T - B);
        scaleW = 1.1 * (T - B) * W / H;
        scaleH = 1.1 * (T - B);
    }
    double ux = std::abs(scaleW) / W, uy = std::abs(scaleH) / H;
    // A frame that is a single point has no scale of its own: one unit per pixel.
    if (!(ux > 0) || !(uy > 0) || !std::isfinite(ux) || !std::isfinite(uy)) {
        ux = uy = 1;
        m = 0;
    }
    PreviewMapping out;
    out.margin = std::abs(m);
    out.transform.Left = L - out.margin / 2;
    out.transform.Top = T + out.margin / 2;
    out.transform.UnitsPerPixelX = float(ux);
    out.transform.UnitsPerPixelY = float(uy);
    return out;
}

void ClearPreview(ImageSurface& picture) {
    picture.BackColor = 0xFFFFFF;
    picture.background = QImage();
    picture.clear(false);
}

void PaintLibraryPreview(ImageSurface& picture, PainterState& state, const ElementList& list, int count,
                         const BoxRect& frame) {
    ClearPreview(picture);
    if (count <= 0) return;
    const PreviewMapping map = PreviewTransform(picture.constImage().size(), frame);
    DocumentState doc;
    ViewState view;
    PaintContext pc{doc, view, picture, state};
    {
        PaintSession session(picture);
        QPainter& p = session.painter();
        applyDrawMode(p, DrawModeCode::CopyPen);
        // Every record but a text is drawn with the plain pen and no brush. Only a text (its
        // colour) or a dashed line (its dashes) leaves another pen: the plain one and no brush
        // are put back then, not made anew for each of tens of thousands of records (nothing
        // drawn changes the state's own pen and brush).
        PrepareDirectDraw(pc, p);
        const QPen plain = state.LinePen;
        const QBrush none = state.FillBrush;
        // A text in another colour than the plain pen's gets a plain pen of its colour, as
        // DrawTextRecord would make it: from the few colours a preview's texts take turns with.
        RecentPens<QRgb> textPens;
        for (int i = 1; i <= count && i < int(list.Items.size()); ++i) {
            const ElementRecord& r = list[i];
            if (r.Kind == ElementKind::Fill || r.isGroupHead() || r.Kind == ElementKind::HeaderRecord) continue;
            if (p.pen() != plain) p.setPen(plain);
            if (p.brush().style() != Qt::NoBrush) p.setBrush(none);
            if (r.Kind == ElementKind::Text && r.PointCount() >= 9) {
                const QColor colour = colorFromRef(r.LineColor);
                if (colour != plain.color()) p.setPen(textPens.get(colour.rgba(), [&colour] { return QPen(colour); }));
            }
            state.PaintElement = r;
            ConvertToPixels(state.PaintElement, map.transform);
            if (r.Kind != ElementKind::Text) state.PaintElement.LineWidth = 1;
            DrawElement(pc, p);
        }
        const ElementRecord& head = list[1];
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 0, 0));
        for (int k = 3; k <= head.PointCount(); ++k) {
            const QPoint c = map.transform.toPixel(head.Points[std::size_t(k)]);
            p.drawRect(c.x() - 2, c.y() - 2, 4, 4);
        }
    }
    picture.refresh();
}
