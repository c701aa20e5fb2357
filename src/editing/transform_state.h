// State of the transforms, the copy and placement commands and delete/undo that the
// editing state does not hold. One TransformState lives beside each EditingState (the
// main window holds both; tests build their own) and is passed by reference.
#pragma once

#include "common/element_record.h"

#include <QString>

#include <array>
#include <vector>

// The TrackPoints slots the transforms and the mirror copy fill besides the band.
namespace TransformSlot {
enum : int {
    MirrorAxisFrom = 1,   // the mirror copy's axis, from here
    MirrorAxisTo = 2,     // to here
    StretchAnchor = 5,    // the side a stretch drag keeps in place
    TurnedHandle = 8,     // the side handle being drawn turned by TurnAngle
};
}  // namespace TransformSlot

// The TrackPoints slots the placement of PlaceBuffer fills besides the band.
namespace PlacementSlot {
enum : int {
    LastFrameTopLeft = 11,       // the band the previous preview of the buffer showed
    LastFrameBottomRight = 12,
};
}  // namespace PlacementSlot

// What a lone composite turns and scales about: its head's reference point (the usual
// case), the given centre while a buffer is being placed ("tjys"), or the point in
// TrackSlot::Previous ("BJXZ").
enum class TransformModeCode { AnchorComposites, PlacingBuffer, AboutTrackPoint3 };

struct TransformState {
    // What a lone composite turns and scales about: the copy-array placement, quick drawing's
    // spans and the multi-line labels set it around their own transforms and put it back.
    TransformModeCode TransformMode = TransformModeCode::AnchorComposites;
    // The rotation drag: direction from the frame centre to the cursor (radians).
    double RotateDirection = 0;
    // The mirror copy (select sub-tool 7): its set-up asks whether the frame's edge is the
    // axis (otherwise a picked line is).
    bool MirrorByFrameEdge = false;
    // The handles of the frame when a stretch drag started.
    std::array<WorldPoint, 9> SavedHandles{};
    // The rubber band's length in whole world units, as the length read-out shows it.
    int BandLength = 0;
    // The factor last typed for the selection tool's scale (single precision).
    float TypedScaleFactor = 0.9f;

    // The copy panel shzp(PanelId::ArrayCopy): entry 0 the mode, 2..5 its values. The panel's texts live in
    // PanelState (Text3(2..5), Label3(12..13) the base point, Check1, shzp[PanelId::ArrayCopy]).
    std::array<double, 6> ArrayCopyParams{};

    // Where the "dell" folder of delete backups lives (the program folder).
    QString AppDir;
};
