// The preview of a library file on Pic2: the file's frame fitted into the picture with a
// tenth of margin, every record but fills drawn in a one-pixel black pen without brush, and
// the head's locating points (3 and up) marked with red dots.
#pragma once

#include "common/element_record.h"
#include "paint/painter.h"
#include "paint/surface.h"
#include "paint/view.h"

// The picture's world-to-pixel mapping for a frame, and the margin m it leaves (world
// units). A frame of no extent at all still gets a finite scale.
struct PreviewMapping {
    ViewTransform transform;
    double margin = 0;
};
PreviewMapping PreviewTransform(QSize picture, const BoxRect& frame);

// Clears the picture to white and paints records 1..count of list with the file frame.
// `state` is the picture's own painter state, kept from one preview to the next for its
// fonts and layouts (pen and brush are set afresh for each record).
void PaintLibraryPreview(ImageSurface& picture, PainterState& state, const ElementList& list, int count,
                         const BoxRect& frame);
// Paints the picture white (an empty preview).
void ClearPreview(ImageSurface& picture);
