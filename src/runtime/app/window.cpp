#include "runtime/app/window.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <utility>

#include "platform/device.h"
#include "platform/input.h"
#include "platform/resources.h"
#include "runtime/app/frame_pacer.h"
#include "runtime/app/window_placement.h"
#include "runtime/app/window_input.h"
#include "runtime/audio/audio_device.h"
#include "runtime/device/render_quality.h"
#include "runtime/render/gl/fingerprint.h"
#include "runtime/render/gl/gl.h"
#include "runtime/render/gl/scene_renderer.h"
#include "runtime/render/gl/scene_target.h"
#include "runtime/render/gl/screenshot.h"
#include "runtime/render/gl/ui_painter.h"

namespace platform {

namespace {

constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr float kFontPixels = 40.0f;
constexpr float kMaxFrame = 0.1f;
constexpr int kGuessedTitleBar = 32;
// Frames in which the board did not move before the desktop loop slows down (the browser paces itself).
[[maybe_unused]] constexpr int kIdleFrames = 60;
// A change of the interface alone (a blinking name, a pulsing cue) is drawn at most this often unless the user
// acts: a blink reads as well at ten steps a second, and on a software renderer each step of the whole window
// costs about as much as a tenth of a core at that rate.
constexpr double kInterfaceOnlyInterval = 1.0 / 10.0;

// Latin-1 for names like "Núria" and "Peña", plus the punctuation, arrows and shapes labels may use, and the
// replacement character that malformed input turns into.
const ImWchar kGlyphRanges[] = {0x0020, 0x00FF, 0x0100, 0x017F, 0x2010, 0x206F, 0x2190, 0x21FF,
                                0x25A0, 0x25FF, 0xFFFD, 0xFFFD, 0};

Window* gOpen = nullptr;

// The interface as ImGui would paint it: its vertices, indices, textures and clipping.
std::uint64_t uiFingerprint(const ImDrawData* d) {
    gl::Fingerprint f;
    if (!d) return f.value();
    f.add(d->DisplaySize);
    for (int i = 0; i < d->CmdListsCount; ++i) {
        const ImDrawList* l = d->CmdLists[i];
        f.bytes(l->VtxBuffer.Data, std::size_t(l->VtxBuffer.Size) * sizeof(ImDrawVert));
        f.bytes(l->IdxBuffer.Data, std::size_t(l->IdxBuffer.Size) * sizeof(ImDrawIdx));
        for (const ImDrawCmd& c : l->CmdBuffer) {
            f.add(c.ClipRect);
            f.add(c.TextureId);
            f.add(c.ElemCount);
            f.add(c.IdxOffset);
            f.add(c.VtxOffset);
        }
    }
    return f.value();
}

}  // namespace

struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool sdlStarted = false;
    bool imgui = false;
    std::unique_ptr<gl::SceneRenderer> renderer;
    std::unique_ptr<gl::UiPainter> painter;
    std::unique_ptr<gl::SceneTarget> target;
    bool softwareGl = false;
    const Scene* prepared = nullptr;   // the scene whose pictures are uploaded
    WindowInput input;
    bool textInput = false;
    // What the window shows now, for drawing only on change: nothing is known of it until the first draw and
    // after the window was uncovered or resized.
    bool shown = false;
    std::uint64_t shownScene = 0, shownUi = 0;
    double sinceDraw = 0;   // frame time since the last draw
    bool acted = false;   // an event came in since the last frame
    bool drew = false, drewScene = false;

    ~Impl() {
        target.reset();
        renderer.reset();
        painter.reset();
        if (imgui) {
            ImGui_ImplOpenGL3_Shutdown();
            ImGui_ImplSDL2_Shutdown();
            ImGui::DestroyContext();
        }
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        if (sdlStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

Window::Window() = default;
Window::~Window() {
    impl_.reset();
    if (gOpen == this) gOpen = nullptr;
}

void Window::noteRenderer() {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    std::string renderer = name ? name : "";
#ifdef __EMSCRIPTEN__
    // WebGL hides the renderer ("WebKit WebGL"); where the browser allows it, the page can still tell it, so a
    // software renderer (SwiftShader) starts at the light quality level as it does on the desktop.
    char unmasked[256] = {0};
    EM_ASM(
        {
            var gl = typeof GLctx != 'undefined' ? GLctx : null;
            var info = gl && gl.getExtension('WEBGL_debug_renderer_info');
            stringToUTF8(info ? String(gl.getParameter(info.UNMASKED_RENDERER_WEBGL) || "") : "", $0, $1);
        },
        unmasked, int(sizeof unmasked));
    if (unmasked[0]) renderer = unmasked;
#endif
    impl_->softwareGl = softwareRenderer(renderer);
    Device::setStartingQualityLevel(startingQualityFor(renderer));
}

namespace {

// SDL 2 reads the X11 WM_CLASS and the Wayland app id from these variables as its video starts; one the user set
// is kept.
void nameTheProgram(const std::string& appId) {
    if (appId.empty()) return;
    setenv("SDL_VIDEO_X11_WMCLASS", appId.c_str(), 0);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", appId.c_str(), 0);
}

void setIcon(SDL_Window* window, const WindowOptions& o) {
    if (o.iconSize <= 0 || o.iconRgba.size() != std::size_t(o.iconSize) * o.iconSize * 4) return;
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(o.iconRgba.data()), o.iconSize,
                                                           o.iconSize, 32, o.iconSize * 4, SDL_PIXELFORMAT_RGBA32);
    if (!icon) return;
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}

}  // namespace

bool Window::isOpen() const { return impl_ && impl_->window; }

bool Window::open(const WindowOptions& o) {
    if (gOpen) {
        error_ = "another window is open";
        return false;
    }
    impl_ = std::make_unique<Impl>();
    nameTheProgram(o.appId);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error_ = std::string("no video: ") + SDL_GetError();
        impl_.reset();
        return false;
    }
    impl_->sdlStarted = true;
#ifdef __EMSCRIPTEN__
    // WebGL2 is OpenGL ES 3.0.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // No multisampling here: the scene is drawn off-screen at the quality level's multisampling and scale.
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.hidden) flags |= SDL_WINDOW_HIDDEN;
    const int w = std::max(1, o.width), h = std::max(1, o.height);
    impl_->window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
#ifndef __EMSCRIPTEN__
    // A window a player sees opens inside the display's usable area, title bar and frame included. (In the
    // browser the page sizes the canvas.)
    if (impl_->window && !o.hidden && o.screenshotPath.empty()) fitToDisplay(o);
#endif
    if (impl_->window) impl_->context = SDL_GL_CreateContext(impl_->window);
    if (impl_->window) setIcon(impl_->window, o);
    if (!impl_->window || !impl_->context) {
        error_ = std::string("no OpenGL 3.3 context: ") + SDL_GetError();
        impl_.reset();
        return false;
    }
    SDL_GL_MakeCurrent(impl_->window, impl_->context);
#ifndef __EMSCRIPTEN__
    if (epoxy_gl_version() < 33) {
        error_ = "OpenGL 3.3 is not available";
        impl_.reset();
        return false;
    }
    SDL_GL_SetSwapInterval(1);
    if (gl::hasExtension("GL_ARB_multisample")) glEnable(GL_MULTISAMPLE);
#endif
    noteRenderer();

    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    impl_->imgui = true;
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    ImFont* font = nullptr;
    if (std::filesystem::exists(kFontPath)) font = io.Fonts->AddFontFromFileTTF(kFontPath, kFontPixels, nullptr, kGlyphRanges);
    if (!font) font = io.Fonts->AddFontDefault();
    ImGui_ImplSDL2_InitForOpenGL(impl_->window, impl_->context);
#ifdef __EMSCRIPTEN__
    ImGui_ImplOpenGL3_Init("#version 300 es");
#else
    ImGui_ImplOpenGL3_Init("#version 330 core");
#endif

    impl_->renderer = std::make_unique<gl::SceneRenderer>();
    if (!impl_->renderer->ready()) {
        error_ = "the shaders do not build";
        impl_.reset();
        return false;
    }
    impl_->target = std::make_unique<gl::SceneTarget>();
    impl_->painter = std::make_unique<gl::UiPainter>(impl_->renderer->textures(), font);
    gOpen = this;
    updateScreenSize();
    return true;
}

void Window::fitToDisplay(const WindowOptions& o) {
    const int display = std::max(0, SDL_GetWindowDisplayIndex(impl_->window));
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(display, &usable) != 0) return;
    WindowFrame frame;
    // The frame is known once the window manager has framed the window; until then a title bar is guessed.
    if (SDL_GetWindowBordersSize(impl_->window, &frame.top, &frame.left, &frame.bottom, &frame.right) != 0 ||
        frame.top + frame.bottom == 0)
        frame = {kGuessedTitleBar, 0, 0, 0};
    const bool isDefault = o.width == WindowOptions{}.width && o.height == WindowOptions{}.height;
    const WindowRect at = placeWindow({0, 0, o.width, o.height}, {usable.x, usable.y, usable.w, usable.h}, frame, isDefault);
    SDL_SetWindowSize(impl_->window, at.width, at.height);
    SDL_SetWindowPosition(impl_->window, at.x, at.y);
}

int Window::width() const {
    int w = 0, h = 0;
    if (isOpen()) SDL_GL_GetDrawableSize(impl_->window, &w, &h);
    return w;
}

int Window::height() const {
    int w = 0, h = 0;
    if (isOpen()) SDL_GL_GetDrawableSize(impl_->window, &w, &h);
    return h;
}

void Window::updateScreenSize() {
    if (!isOpen()) return;
    Screen::setSize(width(), height());
    // A desktop window's points stand for CSS pixels: on a high-density display the drawable has more pixels
    // than the window has points. A desktop window has no safe area.
    int ww = 0, wh = 0;
    SDL_GetWindowSize(impl_->window, &ww, &wh);
    if (ww > 0 && wh > 0) Screen::setPixelRatio(std::max(float(width()) / float(ww), float(height()) / float(wh)));
    Screen::setSafeArea({});
}

void Window::toggleFullscreen() {
    if (!isOpen()) return;
    const bool full = SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(impl_->window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

bool Window::pumpEvents() {
    if (!isOpen()) return false;
    bool running = true;
    int ww = 1, wh = 1;
    SDL_GetWindowSize(impl_->window, &ww, &wh);
    const int dw = width(), dh = height();
    const float sx = ww > 0 ? float(dw) / float(ww) : 1, sy = wh > 0 ? float(dh) / float(wh) : 1;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        impl_->acted = true;
        if (e.type == SDL_WINDOWEVENT &&
            (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SHOWN ||
             e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED))
            impl_->shown = false;
        if (e.type == SDL_QUIT) running = false;
#ifndef __EMSCRIPTEN__
        // Ctrl+Q closes the window as its close button does: a match in play is kept for the next start.
        if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_q && (e.key.keysym.mod & KMOD_CTRL)) running = false;
#endif
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE) running = false;
        if (e.type == SDL_KEYDOWN && !e.key.repeat &&
            (e.key.keysym.sym == SDLK_F11 || (e.key.keysym.sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT))))
            toggleFullscreen();
        impl_->input.handle(e, currentScene(), sx, sy, dw, dh);
    }
    // The on-screen keyboard (and IME) only while a text field is being edited.
    bool editing = currentScene() && gl::UiPainter::focusedField(*currentScene());
    if (editing != impl_->textInput) {
        impl_->textInput = editing;
        if (editing) SDL_StartTextInput();
        else SDL_StopTextInput();
    }
    updateScreenSize();
    return running;
}

void Window::draw(Runtime& runtime) { render(runtime, Redraw::Always); }

void Window::render(Runtime& runtime, Redraw redraw) {
    impl_->drew = impl_->drewScene = false;
    if (!isOpen()) return;
    const int w = width(), h = height();
    Scene* scene = runtime.scene();
    if (scene && scene != impl_->prepared) {
        Resources::paintPendingInBackground();   // what is still to be painted, side by side
        impl_->renderer->prepare(*scene);
        impl_->renderer->prepare(runtime.persistent());
        impl_->prepared = scene;
    }
    // The interface is made first, on the processor alone, so that a frame showing nothing new draws nothing.
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    // The interface is laid out in drawable pixels (Screen), so ImGui paints in them too: on a high-density
    // display its own window-sized coordinates would scale everything up by the pixel ratio once more.
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(float(w), float(h));
    io.DisplayFramebufferScale = ImVec2(1, 1);
    ImGui::NewFrame();
    if (scene) impl_->painter->paint(*scene);
    impl_->painter->paint(runtime.persistent());
    ImGui::Render();
    const bool onChange = redraw == Redraw::OnChange;
    const std::uint64_t ui = uiFingerprint(ImGui::GetDrawData());
    const std::uint64_t seen = scene ? sceneFingerprint(*scene, runtime.persistent(), w, h) : 0;
    const bool sceneSame = impl_->shown && seen == impl_->shownScene;
    const bool acted = std::exchange(impl_->acted, false);
    if (onChange && sceneSame && (ui == impl_->shownUi || (!acted && impl_->sinceDraw < kInterfaceOnlyInterval)))
        return;
    if (!onChange || !sceneSame || !impl_->target->showAgain()) {
        impl_->drewScene = true;
        if (scene) drawScene(*scene, runtime.persistent(), w, h, onChange);
        else {
            glViewport(0, 0, w, h);
            glClearColor(0, 0, 0, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        }
    }
    glViewport(0, 0, w, h);
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    impl_->drew = true;
    impl_->shown = true;
    impl_->shownScene = seen;
    impl_->shownUi = ui;
    impl_->sinceDraw = 0;
}

std::uint64_t Window::sceneFingerprint(Scene& scene, Scene& persistent, int w, int h) {
    gl::Fingerprint f;
    f.add(impl_->renderer->fingerprint(scene, &persistent, w, h));
    f.add(Device::qualityLevel());
    return f.value();
}

void Window::drawScene(Scene& scene, Scene& persistent, int w, int h, bool keep) {
    const RenderQuality& q = renderQuality(Device::qualityLevel());
    impl_->renderer->textures().setAnisotropy(impl_->softwareGl ? 1.0f : q.anisotropy);
    int dw = w, dh = h;
    impl_->target->begin(w, h, q.samples, q.scale, dw, dh, keep);
    impl_->renderer->draw(scene, &persistent, dw, dh);
    impl_->target->finish();
    glViewport(0, 0, w, h);
}

Picture Window::readBack() const {
    if (!isOpen()) return {};
    glFinish();
    glReadBuffer(GL_BACK);
    return gl::readPixels(width(), height());
}

void Window::present() {
    if (isOpen()) SDL_GL_SwapWindow(impl_->window);
}

double Window::frameCap() const {
    SDL_DisplayMode mode{};
    const int hertz = isOpen() && SDL_GetWindowDisplayMode(impl_->window, &mode) == 0 ? mode.refresh_rate : 0;
    return FramePacer::capForRefreshRate(hertz);
}

bool Window::pumpAndFrame(Runtime& runtime, float dt, Redraw redraw) {
    if (!pumpEvents()) return false;
    runtime.frame(std::clamp(dt, 0.0f, kMaxFrame));
    impl_->sinceDraw += std::clamp(dt, 0.0f, kMaxFrame);
    render(runtime, redraw);
    return true;
}

bool Window::drewLastFrame() const { return impl_ && impl_->drew; }
bool Window::drewSceneLastFrame() const { return impl_ && impl_->drewScene; }

bool displayAvailable(std::string& why) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        why = SDL_GetError();
        return false;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string name = driver ? driver : "";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if ((name == "offscreen" || name == "dummy") && !(asked && name == asked)) {
        why = "only SDL's " + name + " video driver, which shows nothing";
        return false;
    }
    return true;
}

#ifndef __EMSCRIPTEN__
// The browser build has its own runWindow (window_loop_web.cpp): the page drives its frames.
int runWindow(Runtime& runtime, const WindowOptions& options) {
    Window window;
    if (!window.open(options)) {
        std::fprintf(stderr, "brevalo: cannot open the window (%s)\n", window.error().c_str());
        return 1;
    }
    AudioDevice::open();
    Device::setBrowserEnabled(true);
    const bool wantShot = !options.screenshotPath.empty();
    int result = 0;
    FramePacer pacer(window.frameCap());
    // A level the device chose steps down while its frames cost more than a 30 fps budget (a weak GPU at Ultra).
    QualityStepDown stepDown;
    Uint64 last = SDL_GetPerformanceCounter();
    const double freq = double(SDL_GetPerformanceFrequency());
    int idleFrames = 0;
    for (;;) {
        Uint64 now = SDL_GetPerformanceCounter();
        float dt = float(double(now - last) / freq);
        last = now;
        const Scene* drawn = runtime.scene();
        // A scripted screenshot draws every frame, so the frame it saves is the one drawn last.
        if (!window.pumpAndFrame(runtime, dt, wantShot ? Window::Redraw::Always : Window::Redraw::OnChange)) break;
        if (wantShot && runtime.time() >= options.screenshotAt) {
            if (!gl::writePng(options.screenshotPath, window.readBack())) {
                std::fprintf(stderr, "brevalo: cannot write the screenshot %s\n", options.screenshotPath.c_str());
                result = 1;
            }
            break;
        }
        // A second in which the board did not move: the loop slows to half the rate until it moves again (the
        // interface alone is drawn at a lower rate than that anyway).
        idleFrames = window.drewSceneLastFrame() ? 0 : idleFrames + 1;
        const int shares = idleFrames > kIdleFrames ? 2 : 1;
        if (!window.drewLastFrame()) {
            pacer.endFrame(shares);
            continue;
        }
        window.present();
        const double cost = double(SDL_GetPerformanceCounter() - now) / freq;
        stepDown.frame(drawn, cost);
        pacer.endFrame(shares);
    }
    AudioDevice::close();
    Device::setBrowserEnabled(false);
    return result;
}
#endif

}  // namespace platform
