/*
 * Turns the default size upright where allowed, takes the frame off the usable area to find the
 * room for content, shrinks both sides by one factor, then centres the framed window and answers
 * the content rectangle inside it.
 */
#include "runtime/app/window_placement.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
constexpr int kSmallest = 240;   // below this the interface has no room
}  // namespace

WindowRect placeWindow(WindowRect wanted, WindowRect usable, WindowFrame frame, bool isDefault) {
    int w = std::max(1, wanted.width), h = std::max(1, wanted.height);
    if (usable.width <= 0 || usable.height <= 0) return {0, 0, w, h};
    if (isDefault && usable.height > usable.width && w > h) std::swap(w, h);
    const int roomW = std::max(kSmallest, usable.width - frame.left - frame.right);
    const int roomH = std::max(kSmallest, usable.height - frame.top - frame.bottom);
    const double shrink = std::min({1.0, double(roomW) / w, double(roomH) / h});
    // A request already under kSmallest is its own lower limit, so 200 wide stays 200 instead of
    // growing to 240.
    w = std::max(std::min(kSmallest, w), int(std::floor(w * shrink)));
    h = std::max(std::min(kSmallest, h), int(std::floor(h * shrink)));
    const int outerW = w + frame.left + frame.right, outerH = h + frame.top + frame.bottom;
    const int x = usable.x + std::max(0, (usable.width - outerW) / 2) + frame.left;
    const int y = usable.y + std::max(0, (usable.height - outerH) / 2) + frame.top;
    return {x, y, w, h};
}

}  // namespace platform
