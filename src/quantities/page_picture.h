// Sub-tool "图片" of the quantities tool: the elements of a band, or of the whole page, drawn
// as the canvas shows them (same scale, no selection frame, no page lines, no grey
// elements such as the reserve-length list) into a picture the user saves as JPEG or BMP.
//
// The picture is painted from a copy of the chosen records into a document of its own; the
// page in memory is never replaced, so nothing can be lost whatever happens on the way.
#pragma once

#include "common/element_record.h"
#include "common/prompts.h"
#include "paint/view.h"

#include <QImage>
#include <QSize>
#include <QString>

#include <optional>
#include <vector>

struct PicturePlan {
    ElementList elements;   // the chosen records that are not grey, moved: frame top-left at (0, SheetExtent)
    BoxRect frame;          // the frame of the chosen records, where they stood
};

// The chosen page records (in the order given) without grey ones, moved into place.
PicturePlan PlanPicture(const ElementList& page, const std::vector<int>& chosen, const BoxRect& frame, int SheetExtent);

// Pixels of the picture at the canvas scale: the frame plus 200 units right and below.
QSize PictureSize(const BoxRect& frame, float UnitsPerPixelX, float UnitsPerPixelY);
// Pictures beyond this many pixels are refused: they would exhaust the memory.
constexpr qint64 kMaxPicturePixels = 120'000'000;

// The view the picture is painted with: the canvas view, made finer where it is coarser than
// 300 dpi of the paper (100 world units a paper millimetre at ruler ratio 1), as far as the
// pixel limit allows for this frame.
ViewState PictureView(const ViewState& canvasView, const BoxRect& frame, int SheetExtent);

// The picture painted by the element painter at the given view's scale.
QImage RenderPicture(const PicturePlan& plan, const ViewState& canvasView, int SheetExtent);

// "<appDir>/图片/<drawing's base name>.JPG"; "未命名" for a drawing not yet saved.
QString ProposedPictureName(const QString& appDir, const QString& drawingPath);
// An answer whose name ends in ".bmp" (any case) gets a bitmap; any other a JPEG.
bool IsBitmapAnswer(const QString& answer);

// The file the picture goes to: the name box shows the proposed name for editing. A name
// that is already a file is replaced only on the user's 是; 否 shows the name box again with
// that name, so the file stays as it is unless another answer replaces it. nullopt: the box
// was cancelled or left empty, and nothing is to be written.
std::optional<QString> AskPictureName(Prompts& prompts, const QString& proposed);
// The question before an existing file is replaced.
QString PictureExistsQuestion(const QString& path);

enum class PictureWrite { Written, TransferFailed, OutputFailed };
// Writes the output: a bitmap for a bitmap answer, else a JPEG of quality 80, written whole;
// nothing else is left in "<appDir>/图片".
PictureWrite WritePicture(const QImage& picture, const QString& answer, const QString& appDir);

inline const QString kPictureFolder = QStringLiteral("图片");
inline const QString kNothingToExport = QStringLiteral("空白,没有JPG文件输出");
inline const QString kWholePageQuestion = QStringLiteral("输出整个页面?");
inline const QString kWholePageTitle = QStringLiteral("是否输出整个页面(Y),退出(N)");
inline const QString kPictureNamePrompt = QStringLiteral("请确定输出文件名称:");
inline const QString kPictureNameTitle = QStringLiteral("输出*.JPG文件");
