/*
 * Pads each frame to its time budget, counted from the end of the previous call, by a coarse sleep
 * and then polling.
 */
#include "runtime/app/frame_pacer.h"

#include <SDL.h>

#include <algorithm>

namespace platform {

double FramePacer::endFrame(int shares) {
    const double freq = double(SDL_GetPerformanceFrequency());
    std::uint64_t now = SDL_GetPerformanceCounter();
    double slept = 0;
    // The first call finds last_ at 0, so it only records the time.
    if (maxFps_ > 0 && last_ != 0) {
        // At a cap of 60, shares of 2 give 2/60, about 33 ms.
        const double budget = double(std::max(1, shares)) / maxFps_;
        const double spent = double(now - last_) / freq;
        if (spent < budget) {
            const double wait = budget - spent;
            // SDL_Delay sleeps whole milliseconds and may overshoot by one: sleep most of it, spin the rest.
            if (wait > 0.002) SDL_Delay(Uint32((wait - 0.001) * 1000.0));
            while (double(SDL_GetPerformanceCounter() - last_) / freq < budget) SDL_Delay(0);
            std::uint64_t after = SDL_GetPerformanceCounter();
            slept = double(after - now) / freq;
            now = after;
        }
    }
    last_ = now;
    return slept;
}

// A rate outside 30 to 500, such as the 0 frameCap passes when it has none, gives 60.
double FramePacer::capForRefreshRate(int hertz) { return hertz >= 30 && hertz <= 500 ? double(hertz) : 60.0; }

}  // namespace platform
