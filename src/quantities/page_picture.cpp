/*
 * Paints chosen elements of a page inside a frame as an image and writes it as BMP or JPEG.
 * PlanPicture shifts copies of the elements to the sheet's top left corner, PictureView picks the
 * scale, and RenderPicture draws the plan with the ordinary page redraw. Planning and rendering
 * must use the same SheetExtent, because both the shift and the window rest on it. The name
 * functions propose a file and ask until a name is settled or the user cancels.
 */
#include "quantities/page_picture.h"

#include "common/whole_file.h"
#include "editing/transforms.h"
#include "quantities/crossing_marks.h"
#include "model/document.h"
#include "model/geometry.h"
#include "paint/image_export.h"
#include "paint/painter.h"
#include "paint/surface.h"
#include "model/page_store_door.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>

PicturePlan PlanPicture(const ElementList& page, const std::vector<int>& chosen, const BoxRect& frame, int SheetExtent) {
    PicturePlan plan;
    plan.frame = frame;
    // Brings the frame's left edge to 0 and its top to SheetExtent: Left 300 and Top 5000 on a
    // sheet of 8000 shift by -300 and 3000.
    const WorldPoint delta{-frame.Left, SheetExtent - frame.Top};
    for (int i : chosen) {
        // Indices count from 1. Those outside the page are passed over, and grey elements stay out
        // of the picture.
        if (i < 1 || i >= int(page.Items.size()) || page[i].LineColor == kGreyColor) continue;
        ElementRecord r = page[i];
        ShiftElement(r, delta);
        plan.elements.append(std::move(r));
    }
    return plan;
}

QSize PictureSize(const BoxRect& frame, float UnitsPerPixelX, float UnitsPerPixelY) {
    // 200 units are added to each side length: a frame 1800 wide at 10 units per pixel gives 200
    // pixels. The floor on the scale prevents a division by zero.
    const double w = (double(frame.Right) - frame.Left + 200) / std::max(UnitsPerPixelX, 1e-6f);
    const double h = (double(frame.Top) - frame.Bottom + 200) / std::max(UnitsPerPixelY, 1e-6f);
    return QSize(int(std::max(1.0, std::round(w))), int(std::max(1.0, std::round(h))));
}

ViewState PictureView(const ViewState& canvasView, const BoxRect& frame, int SheetExtent) {
    ViewState view = canvasView;
    const double perPaperMm = 100.0 * SheetExtent / kSheetSide;
    // 25.4 / 300 is the size in millimetres of one dot at 300 dots per inch.
    const double fine = perPaperMm * 25.4 / 300.0;
    // The finest scale the pixel limit leaves for this frame.
    const double w = double(frame.Right) - frame.Left + 200, h = double(frame.Top) - frame.Bottom + 200;
    // Pixels are area divided by scale squared, so this root is the scale at which the picture
    // just fills the limit; 1.001 leaves room for rounding.
    const double limit = std::sqrt(std::max(w, 1.0) * std::max(h, 1.0) / double(kMaxPicturePixels)) * 1.001;
    // A smaller value is finer. With canvas 20, fine 8 and limit 10 the result is 10.
    const double x = std::max(std::min(double(view.UnitsPerPixelX), fine), limit);
    const double y = std::max(std::min(double(view.UnitsPerPixelY), fine), limit);
    // The picture never gets coarser than the canvas, so a canvas already finer than the limit
    // keeps its own scale.
    view.UnitsPerPixelX = float(std::min(x, double(canvasView.UnitsPerPixelX)));
    view.UnitsPerPixelY = float(std::min(y, double(canvasView.UnitsPerPixelY)));
    return view;
}

QImage RenderPicture(const PicturePlan& plan, const ViewState& canvasView, int SheetExtent) {
    // A document of its own lets the redraw see just the planned elements and leaves the open
    // drawing alone.
    DocumentState doc;
    doc.SheetExtent = SheetExtent;
    PageRecordsToLoad(PageStoreDoor::key(), doc) = plan.elements;
    doc.CurrentPage = 0;
    doc.PageCounts[0] = plan.elements.Count;
    ViewState view = canvasView;
    view.Window = {0, SheetExtent, SheetExtent, 0};
    view.SheetHeight = 0;
    ImageSurface surface(PictureSize(plan.frame, view.UnitsPerPixelX, view.UnitsPerPixelY));
    PainterState painter;
    PaintContext pc{doc, view, surface, painter};
    RedrawPage(pc);
    // copy() gives the caller pixels of its own, since the surface ends with this function.
    return surface.constImage().copy();
}

QString ProposedPictureName(const QString& appDir, const QString& drawingPath) {
    QString base = QFileInfo(drawingPath).fileName();
    // Cuts at the first dot, so "a.b.dwg" proposes "a".
    const qsizetype dot = base.indexOf(u'.');
    if (dot >= 0) base = base.left(dot);
    if (base.isEmpty()) base = QStringLiteral("未命名");
    return QDir(appDir).filePath(kPictureFolder + u'/' + base + QStringLiteral(".JPG"));
}

QString PictureExistsQuestion(const QString& path) {
    return QStringLiteral("文件已存在:\n") + QDir::toNativeSeparators(path) + QStringLiteral("\n替换原文件(Y),另取文件名(N)");
}

std::optional<QString> AskPictureName(Prompts& prompts, const QString& proposed) {
    QString shown = QDir::toNativeSeparators(proposed);
    for (;;) {
        const std::optional<QString> answer = prompts.inputText(kPictureNamePrompt, kPictureNameTitle, shown);
        if (!answer || answer->trimmed().isEmpty()) return std::nullopt;
        const QString path = QDir::fromNativeSeparators(answer->trimmed());
        if (!QFileInfo::exists(path)) return path;
        if (prompts.ask(PictureExistsQuestion(path), kPictureNameTitle, AskButtons::YesNo, Icon::Question) == Answer::Yes)
            return path;
        // After a refusal to replace, the user's own answer is offered again for editing.
        shown = answer->trimmed();
    }
}

bool IsBitmapAnswer(const QString& answer) { return answer.trimmed().toUpper().endsWith(QStringLiteral(".BMP")); }

PictureWrite WritePicture(const QImage& picture, const QString& answer, const QString& appDir) {
    const QString folder = QDir(appDir).filePath(kPictureFolder);
    // The picture folder is created even when the answer names another one; mkpath also succeeds
    // if it already exists.
    if (!QDir().mkpath(folder)) return PictureWrite::TransferFailed;
    QByteArray bitmap;
    QBuffer buffer(&bitmap);
    buffer.open(QIODevice::WriteOnly);
    // The bitmap is made in memory: no transfer file is left in the folder.
    if (IsBitmapAnswer(answer)) {
        if (!picture.save(&buffer, "BMP")) return PictureWrite::TransferFailed;
        // Encoding is finished by now, so a failure there has left the target file untouched.
        return ReplaceFileWhole(answer, bitmap) ? PictureWrite::Written : PictureWrite::OutputFailed;
    }
    // Any answer without a ".BMP" ending is written as JPEG, whatever its extension, at quality
    // 80.
    return SavePictureJpeg(picture, answer, 80) ? PictureWrite::Written : PictureWrite::OutputFailed;
}
