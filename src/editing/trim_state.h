// State of the trim tool group that the editing state does not hold. The group keeps its
// picks in the shared fields the other groups know (WorkElement, WorkElement2, TrimElement,
// Selection, Work1, Work8..Work11, TrackPoints, DivisionPoints); what is left here is the
// memory of the fillet and chamfer boxes, whose home is the settings.
#pragma once

#include <QString>

#include <array>

struct TrimState {
    // ShellSettings::InputDefaults: [0] the last chamfer angle in degrees, [1] the last chamfer
    // side in mm, [3] the last fillet size in mm, as typed.
    std::array<QString, 5>& InputDefaults;

    explicit TrimState(std::array<QString, 5>& inputDefaults) : InputDefaults(inputDefaults) {}
};
