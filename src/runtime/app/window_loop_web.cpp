// The window loop of the browser build: the page asks for one frame per animation frame, so runWindow only sets
// the loop up and returns. Everything the loop uses lives on the heap. Beside the frames it lays an HTML text
// input over the text field being edited (phones open their on-screen keyboard only for a real input), and tells
// the page about the first frame drawn and about a window that cannot be opened or a WebGL context that was lost.
// SDL sizes the canvas's back buffer from its CSS size and the page's pixel ratio.
#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <memory>
#include <string>

#include "platform/device.h"
#include "platform/input.h"
#include "runtime/app/window.h"
#include "runtime/audio/audio_device.h"
#include "runtime/device/render_quality.h"
#include "runtime/render/gl/ui_painter.h"

namespace platform {

namespace {

struct WebLoop {
    Runtime* runtime = nullptr;
    Window window;
    double last = 0;
    bool firstFrameTold = false;
    InputField* editing = nullptr;   // the field the HTML input stands over
    Rect editingRect{};
    QualityStepDown stepDown;
    bool drewLast = false;           // the previous animation frame drew a frame
};

WebLoop* gLoop = nullptr;

void tellPage(const char* event, const std::string& detail) {
    EM_ASM({ if (Module.brevaloEvent) Module.brevaloEvent(UTF8ToString($0), UTF8ToString($1)); }, event,
           detail.c_str());
}

// Shows, moves or hides the page's text input so that it covers the field being edited.
void followTextField(WebLoop& loop) {
    Scene* scene = loop.runtime->scene();
    InputField* f = scene ? gl::UiPainter::focusedField(*scene) : nullptr;
    Rect r{};
    if (f)
        if (auto* ui = f->gameObject().getComponent<UiRect>()) r = ui->screenRect();
    const bool moved = r.x != loop.editingRect.x || r.y != loop.editingRect.y || r.width != loop.editingRect.width ||
                       r.height != loop.editingRect.height;
    if (f == loop.editing && !moved) return;
    const bool newField = f != loop.editing;
    loop.editing = f;
    loop.editingRect = r;
    if (!f) {
        EM_ASM({ if (Module.brevaloTextField) Module.brevaloTextField(null); });
        return;
    }
    const double perCss = double(Screen::width()) / std::max(1.0, EM_ASM_DOUBLE({
                              return Module.canvas.getBoundingClientRect().width;
                          }));
    EM_ASM(
        {
            if (Module.brevaloTextField)
                Module.brevaloTextField({x : $0, y : $1, width : $2, height : $3, text : UTF8ToString($4),
                                         limit : $5, fresh : $6});
        },
        r.x / perCss, r.y / perCss, r.width / perCss, r.height / perCss, f->text().c_str(), f->characterLimit(),
        newField ? 1 : 0);
}

void frame(void* arg) {
    auto& loop = *static_cast<WebLoop*>(arg);
    const double now = emscripten_get_now() / 1000.0;
    const float dt = loop.last > 0 ? float(now - loop.last) : 0.0f;
    loop.last = now;
    const Scene* drawn = loop.runtime->scene();
    const bool drewBefore = loop.drewLast;
    loop.drewLast = false;
    if (!loop.window.pumpAndFrame(*loop.runtime, dt, Window::Redraw::OnChange)) return;
    // A frame that drew nothing leaves the canvas as it was. The browser's GPU draws after the frame's code
    // returns, so what a frame costs shows as the time from one drawn animation frame to the next; a pause (a
    // hidden page, or frames with nothing to draw) is no frame's cost.
    if (loop.window.drewLastFrame()) {
        loop.window.present();
        if (drewBefore && dt < 0.5f) loop.stepDown.frame(drawn, dt);
        loop.drewLast = true;
    }
    followTextField(loop);
    if (!loop.firstFrameTold) {
        loop.firstFrameTold = true;
        tellPage("firstframe", "");
    }
}

EM_BOOL contextLost(int, const void*, void*) {
    tellPage("contextlost", "");
    return EM_TRUE;
}

}  // namespace

int runWindow(Runtime& runtime, const WindowOptions& options) {
    if (gLoop) return 1;
    auto loop = std::make_unique<WebLoop>();
    loop->runtime = &runtime;
    // Keys typed into the page's text input must not reach the game a second time.
    SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
    if (!loop->window.open(options)) {
        tellPage("nowindow", loop->window.error());
        return 1;
    }
    emscripten_set_webglcontextlost_callback("#canvas", nullptr, EM_FALSE, contextLost);
    // The browser lets sound start only with the first touch or key; SDL resumes its audio then by itself.
    AudioDevice::open();
    Device::setBrowserEnabled(true);
    gLoop = loop.release();
    emscripten_set_main_loop_arg(frame, gLoop, 0, 0);
    return 0;
}

}  // namespace platform

// The page's text input: the text typed so far (end 0) or the text when editing ends (end 1, Enter or leaving
// the input). The field takes it through its own checks (valid UTF-8, its character limit) and the input is
// given back what the field kept.
extern "C" EMSCRIPTEN_KEEPALIVE const char* brevalo_text_input(const char* text, int end) {
    using namespace platform;
    static std::string kept;
    kept.clear();
    if (!gLoop || !gLoop->editing || !text) return kept.c_str();
    InputField* f = gLoop->editing;
    Scene* scene = gLoop->runtime->scene();
    if (!scene || gl::UiPainter::focusedField(*scene) != f) return kept.c_str();
    f->setText(text);
    kept = f->text();
    if (end) {
        f->endEdit();
        gLoop->editing = nullptr;
    }
    return kept.c_str();
}
