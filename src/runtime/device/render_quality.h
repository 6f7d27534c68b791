#pragma once
// What each graphics quality level means to the renderer and the effects: multisampling, the scale the 3D scene
// is drawn at, texture filtering and the share of particles emitted. Device::setQualityLevel applies a level;
// the window's renderer reads it every frame; the window picks the level to start on from the renderer found.

#include <string_view>

namespace platform {

struct RenderQuality {
    int samples;            // multisampling of the 3D scene; 0 for none
    float scale;            // the 3D scene's size against the window's (the interface is always full size)
    float anisotropy;       // texture filtering; 1 for plain trilinear
    float particleShare;    // share of the particles an effect asks for that are emitted
};

// The settings of quality level `level` (0 "Ultra", 1 "High", 2 "Low"); clamped into the list.
const RenderQuality& renderQuality(int level);

// Whether an OpenGL renderer of that name rasterises in software (llvmpipe, softpipe, SwiftShader, Microsoft's
// GDI). Such a renderer never gets anisotropic filtering, whatever the level: it stalls for seconds on surfaces
// seen nearly edge-on.
bool softwareRenderer(std::string_view glRenderer);

// The level a device should start on when the player has chosen none, from the OpenGL renderer's name:
// software rasterisers start on "Low", others on "Ultra".
int startingQualityFor(std::string_view glRenderer);

// Watches what the frames drawn at the device's own level cost: once the mean of a run of frames (after the first
// few, which load and build) is over the budget, the device cannot hold that level and should step down.
class LevelWatch {
public:
    static constexpr int kSkipped = 30;   // frames not counted after a start, a new scene or a step
    static constexpr int kRun = 90;       // frames whose mean is judged
    explicit LevelWatch(double budgetSeconds = 1.0 / 30.0) : budget_(budgetSeconds) {}
    // One frame's cost in seconds (drawing and presenting, no pacing sleep). True when the level should step
    // down; counting then starts again.
    bool frame(double seconds);
    void restart() { seen_ = 0, total_ = 0; }

private:
    double budget_;
    int seen_ = 0;
    double total_ = 0;
};

// The window loops' use of a LevelWatch, the desktop's and the browser's alike: while the player has chosen no
// level, a device level whose frames cost more than the budget steps down, one level at a time, to the lightest;
// counting starts again with each new scene.
class QualityStepDown {
public:
    // `scene` is the scene the frame was drawn for (compared only); `seconds` what the frame cost.
    void frame(const void* scene, double seconds);

private:
    LevelWatch watch_;
    const void* scene_ = nullptr;
};

}  // namespace platform
