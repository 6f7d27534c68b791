/*
 * Turns a tween's progress into an eased fraction with one formula per curve; progress is pinned
 * to 0 and 1 first, so every curve starts and ends exactly there.
 */
#include <algorithm>
#include <cmath>

#include "platform/tween.h"

namespace platform {

float evaluateEase(Ease ease, float t) {
    if (!(t > 0)) return 0;  // also catches NaN
    if (t >= 1) return 1;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return t * (2 - t);
        // Both halves meet at 0.5: 2 * 0.25 equals 1 - 2 * 0.25.
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: { float u = 1 - t; return 1 - u * u * u; }
        case Ease::InOutCubic: {
            if (t < 0.5f) return 4 * t * t * t;
            float u = 1 - t;
            return 1 - 4 * u * u * u;
        }
        case Ease::InSine: return 1 - std::cos(t * kPi * 0.5f);
        case Ease::OutSine: return std::sin(t * kPi * 0.5f);
        case Ease::InOutSine: return 0.5f * (1 - std::cos(t * kPi));
        case Ease::OutBack: {
            // Overshoots by about 10% before settling, the usual panel "pop".
            constexpr float c1 = 1.70158f, c3 = c1 + 1;
            float u = t - 1;
            // At the start u is -1 and the terms cancel to 0; at t = 0.5 the result is already
            // about 1.09.
            return 1 + c3 * u * u * u + c1 * u * u;
        }
    }
    return t;
}

}  // namespace platform
