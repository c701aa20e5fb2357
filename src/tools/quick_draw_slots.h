// The TrackPoints slots quick drawing's routes keep for themselves (the pen is the shared
// TrackSlot::QuickPen, the guy wire's press GuyWireSlot::Press).
#pragma once

namespace QuickDrawSlot {
enum : int {
    RouteStart = 12,  // where a route by mouse began: the pen when the first click came
    StepLength = 18,  // .X: the length of the band a route click drew, the span when not to scale
};
}  // namespace QuickDrawSlot
