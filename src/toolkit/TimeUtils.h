#pragma once
// TimeUtils: frame-time helpers.

namespace TeskWorks {

class TimeUtils {
public:
    // The unscaled frame time, or maxValue if that is smaller. Call during a frame.
    static float ClampedUnscaledDeltaTime(float maxValue);
};

}  // namespace TeskWorks
