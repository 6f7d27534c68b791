#pragma once
// Keeps the window loop from running faster than the display can show: where the buffer swap does not wait for
// the screen (a virtual X server, vsync refused by the driver), each frame sleeps out the rest of its share of a
// second. runWindow owns one; the window soak drives the same loop.

#include <cstdint>

namespace platform {

class FramePacer {
public:
    // maxFps <= 0 switches the cap off.
    explicit FramePacer(double maxFps) : maxFps_(maxFps) {}

    // Call once per frame, after the present: sleeps until the frame's share of a second has passed since the
    // previous call, and answers how long it slept (seconds). A frame that already took longer does not sleep,
    // and a long stall does not make the next frames hurry to catch up. With shares > 1 the frame takes that
    // many frames' share (a loop with nothing to draw runs at a fraction of the rate).
    double endFrame(int shares = 1);
    double maxFps() const { return maxFps_; }

    // The cap for this display: its refresh rate when the driver reports one, otherwise 60.
    static double capForRefreshRate(int hertz);

private:
    double maxFps_;
    std::uint64_t last_ = 0;
};

}  // namespace platform
