#pragma once
// The window half of the runtime: an SDL2 window with an OpenGL 3.3 core context, the scene drawn from the main
// camera, the interface painted with Dear ImGui, SDL mouse and touch fed to the input service, and screenshots.
// The app's main() calls runWindow(); the window tests open a Window and draw single frames.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/resources.h"
#include "runtime/core/runtime.h"

namespace platform {

struct WindowOptions {
    std::string title = "Brevalo";
    int width = 1280;
    int height = 720;
    bool hidden = false;          // a window nobody sees (tests, screenshots on a server)
    // The desktop's name for the program (X11's WM_CLASS, Wayland's app id): the launcher's desktop entry is named
    // after it, so the window is grouped with its launcher. Empty leaves SDL's default, the program's file name.
    std::string appId;
    // The window's icon, RGBA rows from the top, iconSize pixels square; none when empty.
    std::vector<std::uint8_t> iconRgba;
    int iconSize = 0;
    // When set, the run ends after writing a PNG of the frame at which game time reached screenshotAt seconds.
    std::string screenshotPath;
    double screenshotAt = 0;
};

// An open window with its GL context, renderers and ImGui. One at a time.
class Window {
public:
    Window();
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Creates the window and the context; false (with the reason in error()) when no GL 3.3 context can be made.
    bool open(const WindowOptions& options);
    bool isOpen() const;
    const std::string& error() const { return error_; }

    // Handles the pending SDL events (pointer and text input to the game); false once the user closed the window.
    bool pumpEvents();
    // The drawable size in pixels, also given to Screen::setSize.
    int width() const;
    int height() const;
    void updateScreenSize();
    // Between a window and the whole screen (F11 or Alt+Enter).
    void toggleFullscreen();
    // Draws the runtime's current scene and its interface into the back buffer.
    void draw(Runtime& runtime);
    // How a frame of the window loop is drawn: every time (tests, screenshots), or only when its picture would
    // differ from the one shown. Then a frame that only changes the interface draws it over the 3D picture kept
    // from the last change, and one in which nothing changed draws nothing and wants no present.
    enum class Redraw { Always, OnChange };
    // The back buffer as drawn by the last draw().
    Picture readBack() const;
    void present();
    // Frames per second the loop should not exceed on this window's display (see FramePacer).
    double frameCap() const;
    // One frame of the window loop: the pending events, a runtime frame of dt seconds (capped, so a stall does not
    // hand the physics one giant step) and the draw; no present. False, with no frame run, once the user closed
    // the window. runWindow runs on it, and tests drive the window frame by frame with it.
    bool pumpAndFrame(Runtime& runtime, float dt, Redraw redraw = Redraw::Always);
    // What the last pumpAndFrame drew: anything (then present it), and the 3D scene itself.
    bool drewLastFrame() const;
    bool drewSceneLastFrame() const;

private:
    void noteRenderer();
    void fitToDisplay(const WindowOptions& options);
    void render(Runtime& runtime, Redraw redraw);
    void drawScene(Scene& scene, Scene& persistent, int width, int height, bool keep);
    std::uint64_t sceneFingerprint(Scene& scene, Scene& persistent, int width, int height);

    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::string error_;
};

// Whether a window run would show to anyone: false, with the reason in `why`, when SDL finds no video at all
// or only its invisible drivers (offscreen, dummy), unless SDL_VIDEODRIVER asked for one of those by name.
bool displayAvailable(std::string& why);

// Runs the runtime in a window until the user closes it, or until the screenshot asked for is written. The caller
// has registered the scenes and asked for the first one. Opens the sound device and lets the game open web pages.
// Answers the process exit code: 0, or 1 when no window could be opened or the screenshot not written.
int runWindow(Runtime& runtime, const WindowOptions& options);

}  // namespace platform
