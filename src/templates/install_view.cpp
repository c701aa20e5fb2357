/*
 * Finds installation drawings, part drawings and photo folders below the elements folder, gathers
 * the drawing numbers a drawing refers to, and shows one drawing in a pixel box. InstallView
 * copies the loaded records into a page of its own and keeps the drawing's extent, from which fit
 * derives the scale and the window to paint. Loading, resizing a loaded drawing, dragging and
 * scrolling all end in fit, while zoom works out its own scale; both paint through paintWith.
 * setAreaPixels gives the box a size of at least one pixel, which the divisions by its width and
 * height rely on.
 */
#include "templates/install_view.h"

#include "common/string_helpers.h"
#include "common/template_file.h"
#include "common/vb_numeric.h"
#include "model/page_store_door.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace {

// The scroll bars run from 0 to this value; zoom divides the hidden part of the sheet into as many
// steps.
constexpr int kScrollRange = 300;
constexpr double kFitSpace = 1.1;       // the extent plus a tenth of margin
constexpr double kMarginShare = 0.1;

QString elementFolder(const QString& appDir, const QString& sub) {
    return QDir(QDir(appDir).filePath(LibraryRoot::Elements)).filePath(sub);
}

// An unusable name, a path that leads out of the folder and a missing file all give nullopt, so
// the caller cannot tell them apart. The name is tested with "/" as "／", so a slash in it alone
// does not rule it out.
std::optional<QString> fileIn(const QString& folder, const QString& name) {
    if (!IsUsableTemplateName(SlashToFullWidth(name.trimmed()))) return std::nullopt;
    const QString path = QDir(folder).filePath(TemplateFileName(name.trimmed()));
    if (!PathIsInside(path, folder) || !QFileInfo(path).isFile()) return std::nullopt;
    return path;
}

}  // namespace

// The installation drawings are searched first, so a name found in both folders gives that one.
// partDrawing may be null, and it is left untouched when neither folder has the file.
std::optional<QString> InstallDrawingFile(const QString& appDir, const QString& name, bool* partDrawing) {
    if (auto p = fileIn(elementFolder(appDir, ElementFolder::InstallDrawings), name)) {
        if (partDrawing) *partDrawing = false;
        return p;
    }
    auto p = fileIn(elementFolder(appDir, ElementFolder::PartDrawings), name);
    if (p && partDrawing) *partDrawing = true;
    return p;
}

QStringList InstallDrawingNames(const QString& appDir, bool parts) {
    QStringList names;
    for (const QString& f : ListTemplateFiles(elementFolder(appDir, parts ? ElementFolder::PartDrawings : ElementFolder::InstallDrawings)))
        names << TemplateDisplayName(f);
    return names;
}

// Only builds and checks the path; the folder itself need not exist, and PhotoFiles then returns
// an empty list.
std::optional<QString> PhotoFolder(const QString& appDir, const QString& name) {
    const QString folderName = SlashToFullWidth(name.trimmed());
    if (!IsUsableTemplateName(folderName)) return std::nullopt;
    const QString root = elementFolder(appDir, ElementFolder::Photos);
    const QString folder = QDir(root).filePath(folderName);
    if (!PathIsInside(folder, root)) return std::nullopt;
    return folder;
}

QStringList PhotoFiles(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
}

QStringList RelatedDrawingNumbers(const ElementList& records) {
    QStringList numbers;
    const int last = std::min(records.Count, int(records.Items.size()) - 1);
    for (int i = 1; i <= last; ++i) {
        if (records[i].Kind != ElementKind::DrawingNumberLink) continue;
        const QStringList lines = (records[i].Text + QStringLiteral("\r\n")).split(QStringLiteral("\r\n"));
        for (const QString& line : lines) {
            // The number stands after the last double blank: "Base  A／12" gives "A/12". Lines
            // without one are skipped, among them the empty line that the added line end produces.
            const qsizetype gap = line.lastIndexOf(QStringLiteral("  "));
            if (gap < 0) continue;
            const QString number = FullWidthToSlash(line.mid(gap + 2).trimmed());
            if (number.isEmpty() || number == QStringLiteral("图号")) continue;
            numbers << number;
        }
        // Only the first link record of the drawing is read.
        break;
    }
    return numbers;
}

// With the list A, B, current B and the numbers C, C, an installation drawing gives B, C and any
// other A, B, C. Without numbers the list comes back unchanged, even for an installation drawing.
QStringList WithRelatedDrawings(const QStringList& list, const QString& current, bool installationDrawing,
                                const QStringList& numbers) {
    QStringList out = list;
    bool first = true;
    for (const QString& n : numbers) {
        if (first && installationDrawing) out = QStringList{current};
        first = false;
        if (!out.contains(n)) out << n;
    }
    return out;
}

QStringList InstallZoomTexts() { return ZoomListTexts(); }

InstallView::InstallView(SheetMeasure sheet) : sheet_(sheet) {
    view_.ZoomFactor = 8;   // every element painted whole, never as a tiny stroke
    view_.PickTolerance = 0;
    view_.SheetHeight = 0;  // no page lines in the drawing box
    PageRecordsToLoad(PageStoreDoor::key(), doc_).clear();
}

bool InstallView::read(const QString& path) {
    LoadedTemplate loaded = LoadTemplateFile(path);
    // Leaves before any member is changed, so the drawing loaded earlier stays in place.
    if (!loaded.ok) return false;
    path_ = path;
    extent_ = loaded.frame;
    // Fills are not drawn here; the records keep their own width of one pixel.
    PageRecordsToLoad(PageStoreDoor::key(), doc_).clear();
    raw_ = loaded.records;
    for (int i = 1; i <= loaded.records.Count; ++i) {
        // A copy, so that the line width set below does not reach the records in raw_, which also
        // keep the fills.
        ElementRecord r = loaded.records[i];
        if (r.Kind == ElementKind::Fill) continue;
        if (r.Kind != ElementKind::Text) r.LineWidth = 0;
        PageRecordsToLoad(PageStoreDoor::key(), doc_).append(std::move(r));
    }
    // The page count has to follow the records just appended, fewer than were loaded when fills
    // were left out.
    doc_.PageCounts[0] = doc_.PageElements.Count;
    loaded_ = true;
    fit();
    return true;
}

void InstallView::setAreaPixels(QSize area) {
    area_ = QSize(std::max(area.width(), 1), std::max(area.height(), 1));
    box_ = QSize(area_.height(), area_.height());
    zoom_ = 0;
    scrollBars_ = false;
    // Reading the file again brings back its own extent, which undoes earlier dragging, and fits
    // the drawing to the new box.
    if (loaded_) read(path_);
}

void InstallView::fit() {
    const double l = extent_.Left, t = extent_.Top, r = extent_.Right, b = extent_.Bottom;
    const double boxAspect = std::max<double>(1, double(vbRound(double(box_.width()) / box_.height())));
    // The added 1 keeps a drawing without height from dividing by zero.
    const double drawAspect = std::abs((r - l) / (t - b + 1));
    double scaleW = 0, scaleH = 0;
    // The side that is relatively longer sets the scale. An extent 1000 wide and 400 high in a box
    // of 500 by 500 pixels has the aspect 1000 / 401, above 1, so the width rules: margin 100,
    // 1100 units across, 2.2 units per pixel, and a window from -50 to 1050.
    if (boxAspect <= drawAspect) {
        margin_ = double(vbRound(kMarginShare * (r - l)));
        scaleW = (r - l) * kFitSpace;
        scaleH = -(r - l) / boxAspect * kFitSpace;
    } else {
        margin_ = double(vbRound(kMarginShare * (t - b)));
        scaleW = (t - b) * boxAspect * kFitSpace;
        scaleH = -(t - b) * kFitSpace;
    }
    userLeft_ = l;
    userTop_ = t;
    userPerPixelX_ = scaleW / box_.width();
    // scaleH is negative because user coordinates grow upwards and pixel rows downwards; the sign
    // is turned back here.
    userPerPixelY_ = -scaleH / box_.height();
    // An extent without size gives a scale of 0. Painting then uses 1, while the members stay 0
    // and centrePixel tests for that.
    paintWith(l - margin_ / 2, t + margin_ / 2, userPerPixelX_ == 0 ? 1 : userPerPixelX_, userPerPixelY_ == 0 ? 1 : userPerPixelY_);
}

bool InstallView::zoom(int z) {
    if (z == 0) return false;
    const double E = sheet_.SheetExtent, A = sheet_.SheetAspect;
    const double share = double(kSheetSide) / E;
    box_ = QSize(std::max(1, int(vbRound(area_.width() * share))), std::max(1, int(vbRound(area_.height() * share))));
    zoom_ = z;
    // What the window does not show, spread over the scroll range: an extent of 3000 at zoom 4
    // shows 750, and the other 2250 make steps of 7.5. At zoom 1 the step is 0, which centre
    // checks before dividing.
    stepY_ = (E - E / z) / kScrollRange;
    stepX_ = (E - E * A / z) / kScrollRange;
    scrollBars_ = true;
    // Needs zoom_ and both steps, so it cannot come earlier.
    centre();
    userPerPixelX_ = E * A / z / box_.width();
    userPerPixelY_ = E / z / box_.height();
    paintWith(extent_.Left - margin_ / 2, extent_.Top + margin_ / 2, userPerPixelX_ == 0 ? 1 : userPerPixelX_,
              userPerPixelY_ == 0 ? 1 : userPerPixelY_);
    return true;
}

// Scrolls so that the point last stored by move lies in the middle, as far as the sheet's edges
// allow. With extent 3000, aspect 1, zoom 4 and x 1500, half the window is 375 and the position
// (1500 - 375) / 7.5 = 150, so the window runs from 1125 to 1875. Vertical positions count from
// the top edge.
void InstallView::centre() {
    const double E = sheet_.SheetExtent, A = sheet_.SheetAspect, z = zoom_;
    const double halfW = E * A / z / 2, halfH = E / z / 2;
    if (halfW > centre_.X) hScroll_ = 0;
    else if (stepX_ > 0) hScroll_ = int(std::min<std::int64_t>(kScrollRange, vbRound((centre_.X - halfW) / stepX_)));
    if (halfH > E - centre_.Y) vScroll_ = 0;
    else if (stepY_ > 0) vScroll_ = int(std::min<std::int64_t>(kScrollRange, vbRound((E - centre_.Y - halfH) / stepY_)));
    userTop_ = E - stepY_ * vScroll_;
    userLeft_ = stepX_ * hScroll_;
    window_ = {int(vbRound(userLeft_)), int(vbRound(userTop_)), int(vbRound(userLeft_ + E * A / z)), int(vbRound(userTop_ - E / z))};
}

void InstallView::scrollTo(int h, int v) {
    const bool hChanged = h != hScroll_, vChanged = v != vScroll_;
    hScroll_ = std::clamp(h, 0, kScrollRange);
    vScroll_ = std::clamp(v, 0, kScrollRange);
    // The new positions are stored even when nothing is repainted, which is the case below zoom 2.
    if (zoom_ < 2 || (!hChanged && !vChanged)) return;
    const double E = sheet_.SheetExtent, A = sheet_.SheetAspect;
    userTop_ = E - stepY_ * vScroll_;
    userLeft_ = stepX_ * hScroll_;
    window_ = {int(vbRound(userLeft_)), int(vbRound(userTop_)), int(vbRound(userLeft_ + double(vbRound(E * A)) / zoom_)),
               int(vbRound(userTop_ - E / zoom_))};
    fit();
}

QPointF InstallView::userPoint(QPoint pixel) const {
    return {userLeft_ + pixel.x() * userPerPixelX_, userTop_ - pixel.y() * userPerPixelY_};
}

void InstallView::press(QPoint pixel) { pressed_ = userPoint(pixel); }

void InstallView::release(QPoint pixel) {
    const QPointF p = userPoint(pixel);
    // Whole units, rounded down, are taken from both edges alike, so the extent keeps its size.
    // Moving it against the drag makes the drawing follow the pointer; the records are not
    // changed.
    const auto dx = std::int32_t(std::floor(p.x() - pressed_.x())), dy = std::int32_t(std::floor(p.y() - pressed_.y()));
    extent_.Left -= dx;
    extent_.Right -= dx;
    extent_.Top -= dy;
    extent_.Bottom -= dy;
    // With Bottom one above Top the divisor in fit would become 0.
    if (extent_.Bottom == extent_.Top + 1) extent_.Bottom = extent_.Top;
    fit();
}

// Paints nothing; the point is kept for the next zoom, which centres on it.
void InstallView::move(QPoint pixel) {
    const QPointF p = userPoint(pixel);
    centre_ = {int(vbRound(p.x())), int(vbRound(p.y()))};
}

// The reverse of userPoint, rounded to whole pixels; (0, 0) while there is no scale.
QPoint InstallView::centrePixel() const {
    if (userPerPixelX_ == 0 || userPerPixelY_ == 0) return {};
    return {int(vbRound((centre_.X - userLeft_) / userPerPixelX_)), int(vbRound((userTop_ - centre_.Y) / userPerPixelY_))};
}

void InstallView::paintWith(double left, double top, double upx, double upy) {
    // The far corner follows from the box size, and y falls as pixel rows rise. The window is
    // rounded to whole units, the scale keeps its fraction.
    view_.Window = {int(vbRound(left)), int(vbRound(top)), int(vbRound(left + upx * box_.width())),
                    int(vbRound(top - upy * box_.height()))};
    view_.UnitsPerPixelX = float(upx);
    view_.UnitsPerPixelY = float(upy);
    view_.CanvasPixels = box_;
    paint();
}

void InstallView::paint() {
    // Brings the surface to the box size, the same that paintWith put into CanvasPixels, before
    // the page is drawn on it.
    if (surface_.constImage().size() != box_) surface_.resize(box_);
    PaintContext pc{doc_, view_, surface_, painter_};
    RedrawPage(pc);
}
