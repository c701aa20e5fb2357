#include "templates/library_preview.h"

#include "common/colorref.h"
#include "model/document.h"
#include "paint/paint_threads.h"
#include "paint/painter.h"
#include "paint/recent_pens.h"

#include <algorithm>
#include <climits>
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

namespace {

// Whether a record may ink the rows of band (a null band: the whole picture), worked out
// from its points as ConvertToPixels turns them, as the page's bands work it out: their rows
// grown by the one-pixel pen and a few pixels more, an upright text's lines by twice their
// height; a turned text may ink anywhere.
bool mayInk(const ElementRecord& r, const ViewTransform& t, const QRect& band) {
    if (band.isNull()) return true;
    int top = INT_MAX, bottom = INT_MIN;
    if (r.Kind == ElementKind::Text) {
        if (r.PointCount() < 9) return false;
        if (r.Points[9].X != 0) return true;
        TextRows(t.toPixel(r.Points[1]).y(), t.pixelsY(r.Points[5].Y), t.pixelsX(r.Points[8].X), r.Text, top, bottom);
    } else {
        for (int i = 1; i <= r.PointCount(); ++i) {
            const int y = t.toPixel(0, r.Points[std::size_t(i)].Y).y();
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
        if (top > bottom) return true;
        constexpr int kReach = 1 + 4;
        top -= kReach;
        bottom += kReach;
    }
    return bottom >= band.top() && top <= band.bottom();
}

// Records 1..count on the surface's painter, each drawn on its own: every record sets the
// pen and brush it is drawn with, so a band that leaves out what cannot reach its rows
// draws the rest exactly as the whole picture's painter does.
void paintRecords(PaintContext& pc, const ElementList& list, int count, const ViewTransform& t) {
    PainterState& state = pc.state;
    PaintSession session(pc.surface);
    QPainter& p = session.painter();
    const QRect band = pc.surface.band;
    if (!band.isNull()) p.setClipRect(band);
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
        if (!mayInk(r, t, band)) continue;
        if (p.pen() != plain) p.setPen(plain);
        if (p.brush().style() != Qt::NoBrush) p.setBrush(none);
        if (r.Kind == ElementKind::Text && r.PointCount() >= 9) {
            const QColor colour = colorFromRef(r.LineColor);
            if (colour != plain.color()) p.setPen(textPens.get(colour.rgba(), [&colour] { return QPen(colour); }));
        }
        state.PaintElement = r;
        ConvertToPixels(state.PaintElement, t);
        if (r.Kind != ElementKind::Text) state.PaintElement.LineWidth = 1;
        DrawElement(pc, p);
    }
}

}  // namespace

void PaintLibraryPreview(ImageSurface& picture, PainterState& state, const ElementList& list, int count,
                         const BoxRect& frame) {
    ClearPreview(picture);
    if (count <= 0) return;
    const PreviewMapping map = PreviewTransform(picture.constImage().size(), frame);
    DocumentState doc;
    ViewState view;
    PaintContext pc{doc, view, picture, state};
    // A backup of tens of thousands of records is previewed in bands of rows painted at
    // once on the painter's threads, as the page is: the panel's picture, a fraction of the
    // canvas's rows, holds as many records as the whole page, so its bands are narrower.
    constexpr int kLeastPreviewBandRows = 40;
    const int bands = PaintBandCount(pc, kLeastPreviewBandRows);
    if (bands < 2) {
        paintRecords(pc, list, count, map.transform);
    } else {
        QImage& whole = *picture.image();
        uchar* const pixels = whole.bits();
        auto& states = KeepBandStates(state, bands);
        RunPaintJobs(bands, [&](int k) {
            BandSurface surface(pixels, whole, picture, BandRows(whole, k, bands));
            PaintContext band{doc, view, surface, *states[std::size_t(k)]};
            paintRecords(band, list, count, map.transform);
        });
    }
    {
        PaintSession session(picture);
        QPainter& p = session.painter();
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
