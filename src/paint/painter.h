// The element painter: records become pixels on a Surface. RedrawPage repaints the current
// page, DrawElementRange paints a range of it (slot 0 paints ghosts and highlights), and
// DrawElement paints one record already converted to device pixels (previews and printing
// call it directly). Records never paint themselves.
#pragma once

#include "common/element_record.h"
#include "model/document.h"
#include "paint/display_marks.h"
#include "paint/surface.h"
#include "paint/text_metrics.h"
#include "paint/view.h"

#include <QBrush>
#include <QGlyphRun>
#include <QPen>
#include <QRect>
#include <QRegion>

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

// Large pages are painted in batches of this many records at the widest zooms.
constexpr int kPaintBatchSize = 5000;
// The colour of page lines: RGB(155, 221, 194).
constexpr std::uint32_t kPageLineColor = 155u | (221u << 8) | (194u << 16);
// OverrideDraw while ghosts and highlights paint: their fills cover what is below.
constexpr int kOverrideDrawGhost = 200;

// A computed pixel coordinate rounded to the nearest; one that is not a number or lies far
// outside any device becomes 0.
inline int RoundToPixel(double v) {
    if (!std::isfinite(v) || std::fabs(v) > 1.0e9) return 0;
    return int(std::nearbyint(v));
}

struct FontKey {
    FontSpec fontSpec;
    bool operator==(const FontKey& o) const { return fontSpec == o.fontSpec; }
};
struct FontKeyHash {
    std::size_t operator()(const FontKey& k) const;
};

// A font made once for a FontSpec, with the descent layouts need.
struct CachedFont {
    QFont font;
    double descent = 0;
};
// Fonts kept at most; one more empties the cache.
constexpr std::size_t kFontCacheSize = 4000;

// A text laid out once for a font and kept: shaping is most of what drawing a text costs,
// and a page shows the same texts at the same size repaint after repaint.
struct TextLayoutKey {
    QString text;
    FontSpec fontSpec;
    // Upright texts break at a lone LF too, turned ones only at CR: the same text makes the
    // same lines either way unless it holds an LF.
    bool breakAtLineFeed = false;
    bool operator==(const TextLayoutKey&) const = default;
};
struct TextLayoutKeyHash {
    std::size_t operator()(const TextLayoutKey& k) const;
};
struct LaidOutLine {
    QList<QGlyphRun> runs;   // positions relative to the line's top-left
    double ascent = 0;       // of the laid-out line: its baseline lies this far below the top
    double width = 0;
    QRectF glyphBox;         // the line's height and width with its glyphs' boxes, from the top-left
};
// An upright text's ink as runs of pixels: a page repainted at the same zoom stamps each
// text's pixels in the pen's colour rather than going glyph by glyph through the painter.
// Made at the second upright draw of a layout (a text drawn once is never stamped), from
// exactly the glyphs the direct draw puts down.
struct TextStampRun {
    int x = 0, y = 0, length = 0;   // from the text rectangle's top-left
};
struct TextStamp {
    int uprightDraws = 0;
    bool made = false;
    bool usable = false;   // false: the glyphs are drawn directly, always
    std::vector<TextStampRun> runs;
    QRect box;             // of the runs, from the text rectangle's top-left
};
struct LaidOutText {
    std::vector<LaidOutLine> lines;
    double width = 0, descent = 0;   // the widest line; the font's descent
    TextStamp stamp;
};
// Layouts kept at most; a paint at a new zoom fills the cache anew.
constexpr std::size_t kTextLayoutCacheSize = 20000;

struct PainterState;
// What the bands of a page paint keep between paints, band by band. They belong to the
// state that holds them: a copy of that state starts without any.
struct BandStates {
    std::vector<std::unique_ptr<PainterState>> states;
    BandStates();
    BandStates(const BandStates&);
    BandStates(BandStates&&) noexcept;
    BandStates& operator=(const BandStates&);
    BandStates& operator=(BandStates&&) noexcept;
    ~BandStates();
};

// What the painter keeps between the records of one range, and what it reports. One
// PainterState belongs to one canvas (or printer job); tests build their own.
struct PainterState {
    ElementRecord PaintElement;            // the record being painted, in device pixels
    std::array<int, 4> DashPeriods{};
    int OverrideDraw = 0;
    // Set when a damaged record was turned into a deleted one during a paint. The caller
    // runs the page error check once the paint is over, never from inside it.
    bool RepairPending = false;

    // Marks drawn after a redraw (the selection frame is drawn by its owner through the hook).
    int FrameStyle = 0;
    int SnapMode = 0;
    std::vector<WorldPoint> SnapPoints{WorldPoint{}};   // 1..SnapCount
    int SnapCount = 0;
    std::function<void(int FrameStyle)> DrawSelectionFrame;

    // Pen, brush and font of the running range.
    QPen LinePen;
    QBrush FillBrush;
    std::int16_t brushKeyStyle = 1;
    std::uint32_t brushKeyColor = 0xFFFFFF;
    // Fonts by what they are made of (face, size, stretch, style): a page of texts in many
    // heights makes each font once, and the fonts kept keep their glyph engines alive.
    std::unordered_map<FontKey, CachedFont, FontKeyHash> fonts;
    std::unordered_map<TextLayoutKey, std::shared_ptr<LaidOutText>, TextLayoutKeyHash> textLayouts;

    // How many bands of rows RedrawPage paints a range of records in, side by side on the
    // painter's threads: 0 lets it choose by the canvas and the machine, 1 paints on the
    // calling thread alone.
    int Bands = 0;
    BandStates bands;
    // Set while the mask mix draws a text under a clip of its own.
    bool mixerClip = false;

    // The canvas's display marks, laid over the page by RedrawPage (a printer's state has none).
    DisplayMarks Marks;
    // While RedrawPage paints: the recolouring mark of each record index, empty when none.
    std::vector<const DisplayMark*> recolouring;
};

// What one call of the painter needs: the document, the view, the target and the state.
struct PaintContext {
    DocumentState& doc;
    ViewState& view;
    Surface& surface;
    PainterState& state;
};

// The record ranges RedrawPage paints, in order: batches of 5000 below zoom 3 when the page
// holds more than 5000 records, one range otherwise (empty for an empty page).
std::vector<std::pair<int, int>> PaintBatches(int count, int ZoomFactor);

// Dash period in pixels of line styles 1..4 for a dash unit (all 0 for a unit of 0).
std::array<int, 4> ComputeDashPeriods(int DashUnit, int DashGap);
// The two-point segments of the program's own dashes along a polyline in pixels.
std::vector<QLine> DashSegments(const std::vector<QPoint>& points, int LineStyle, int widthPx,
                              const std::array<int, 4>& DashPeriods);

// One band of an image surface: the same pixels, the same size and coordinates, with a
// painter of its own clipped to its rows (band).
class BandSurface : public Surface {
public:
    // pixels are the whole image's, taken once before the bands start: asking the image for
    // them from several threads at once would race on its bookkeeping.
    BandSurface(uchar* pixels, const QImage& whole, const Surface& from, const QRect& rows);
    QPaintDevice& device() override { return image_; }
    QImage* image() override { return &image_; }

private:
    QImage image_;
};
// How many bands a picture is painted in on this surface (see PainterState::Bands): 1 for a
// printer, a picture in another format than the canvas's, or a band; no more than leave
// leastBandRows rows to each (fewer make a band of a page not worth a thread).
int PaintBandCount(PaintContext& cx, int leastBandRows = 48);
// The rows of band k of bands across the whole picture.
QRect BandRows(const QImage& whole, int k, int bands);
// The states of the bands kept in state, made anew when their count changes.
std::vector<std::unique_ptr<PainterState>>& KeepBandStates(PainterState& state, int bands);

void RedrawPage(PaintContext& cx);
void DrawElementRange(PaintContext& cx, int first, int last);
// The pen of a record's line width, style and colour (a width in device pixels), and the
// brush of a fill style, as the painter makes them; the parameter panel's samples use them.
QPen ElementPen(const ElementRecord& e);
QBrush FillStyleBrush(int FillStyle, const QColor& color);
// Paints cx.state.PaintElement with the painter's current pen and brush.
void DrawElement(PaintContext& cx, QPainter& p);
// The text kind of DrawElement: a text record in device pixels, laid out once per font.
void DrawTextRecord(PaintContext& cx, QPainter& p, const ElementRecord& e);
// Where an upright text record in device pixels may ink, its lines laid out as
// DrawTextRecord lays them; an empty rectangle for a turned text, which may ink anywhere
// near its corners.
QRect TextInkBounds(PaintContext& cx, const ElementRecord& e);
// The rows an upright text may ink, with room to spare (glyphs may stand out of their
// lines), from its record's corner row, rectangle height and font height in pixels.
void TextRows(int p1y, int heightPx, int fontPx, const QString& text, int& top, int& bottom);
// The mask mix of an upright text record in device pixels, drawn by p into target and cut
// to clip, from the text's stamp: every pixel its lines ink there becomes what is there
// AND mask. False, with nothing done, when the glyphs are to be drawn and mixed instead.
bool MaskTextFromStamp(PaintContext& cx, const QPainter& p, const ElementRecord& e, QImage& target, const QRect& clip,
                       std::uint32_t mask);
// Prepares the painter's pen and brush as direct callers of DrawElement need them: a solid
// black pen of width 1, no brush, dash periods from the view.
void PrepareDirectDraw(PaintContext& cx, QPainter& p);
// The region a fill record (already in device pixels) covers: ring 1 less its holes.
QRegion BuildFillRegion(const ElementRecord& e);
// Converts a record to device pixels in place, as DrawElementRange does (texts included).
void ConvertToPixels(ElementRecord& e, const ViewTransform& t);

// Ghosts and highlights through scratch slot 0.
void DrawElementInColor(PaintContext& cx, const ElementRecord& element, std::uint32_t color);
// Leaves OverrideDraw at 200: the pixel pick resets it.
void RedrawScratchInColor(PaintContext& cx, std::uint32_t color);

// Markers with the surface's own methods; the caller's DrawMode applies.
void DrawDot(Surface& s, WorldPoint p, std::uint32_t color);
void DrawSegment(Surface& s, WorldPoint a, WorldPoint b, std::uint32_t color);
// Returns the caption for Label5(0): "宽=" w then "高=" h in drawing units.
QString DrawRubberBox(Surface& s, WorldPoint a, WorldPoint b, std::uint32_t color, double DrawingScale);
void DrawSnapPoints(PaintContext& cx, std::uint32_t color);
void DrawVertices(Surface& s, const ElementRecord& WorkElement, std::uint32_t color);
void DrawDivisionPoints(Surface& s, const std::vector<WorldPoint>& DivisionPoints, int DivisionCount,
                        std::uint32_t color);

// Marks the members of every head of that kind (10 templates, 20 blocks), the template being
// adjusted in green, the others in red, as the quantities tool's display marks
// (`MarkOwner::CountedTemplates`), and repaints.
void HighlightComposites(PaintContext& cx, int kind, int AdjustedElementIndex);
// Paints an owner's highlights just laid over the canvas as it is, where no repaint follows
// (a repaint lays every mark itself).
void DrawHeldMarks(PaintContext& cx, MarkOwner owner);


// Page lines of the sheets on the square sheet (nothing when SheetHeight is 0).
void DrawPageLines(PaintContext& cx);
