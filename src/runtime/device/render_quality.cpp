/*
 * Holds the table of quality levels, picks a starting level from the OpenGL renderer's name, and
 * lowers that level when frames cost too much. QualityStepDown feeds frame times to a LevelWatch
 * and passes its verdict to Device.
 */
#include "runtime/device/render_quality.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

#include "platform/device.h"

namespace platform {

namespace {

// Best first, in the order of Device::qualityNames().
constexpr std::array<RenderQuality, 3> kLevels = {{
    {4, 1.0f, 8.0f, 1.0f},    // Ultra
    {2, 1.0f, 2.0f, 0.7f},    // High
    {0, 0.7f, 1.0f, 0.4f},    // Low
}};

}  // namespace

const RenderQuality& renderQuality(int level) {
    return kLevels[size_t(std::clamp(level, 0, int(kLevels.size()) - 1))];
}

bool softwareRenderer(std::string_view glRenderer) {
    std::string name(glRenderer);
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    for (const char* soft : {"llvmpipe", "softpipe", "swiftshader", "swrast", "gdi generic", "software"})
        if (name.find(soft) != std::string::npos) return true;
    return false;
}

int startingQualityFor(std::string_view glRenderer) {
    return softwareRenderer(glRenderer) ? int(kLevels.size()) - 1 : 0;
}

// Frames 1 to 30 are skipped, 31 to 120 are summed, and the 120th gives the verdict: 3.6 seconds
// over those 90 is a mean of 0.04, above a budget of 1/30.
bool LevelWatch::frame(double seconds) {
    if (++seen_ <= kSkipped) return false;
    total_ += seconds;
    if (seen_ < kSkipped + kRun) return false;
    const bool over = total_ / kRun > budget_;
    restart();
    return over;
}

void QualityStepDown::frame(const void* scene, double seconds) {
    if (scene != scene_) {
        scene_ = scene;
        watch_.restart();
    }
    const int lowest = int(Device::qualityNames().size()) - 1;
    // The watch comes last in the condition, so frames are not counted while a chosen level or the
    // lowest one is in force.
    if (Device::followsStartingQualityLevel() && Device::startingQualityLevel() < lowest && watch_.frame(seconds))
        Device::setStartingQualityLevel(Device::startingQualityLevel() + 1);
}

}  // namespace platform
