#include "app/page_bridge.h"

#include <emscripten.h>

#include <exception>
#include <string>

#include "app/protocol.h"

namespace brevaloapp {

namespace {
Protocol* gProtocol = nullptr;
}

void servePage(MatchSession& running) {
    static Protocol protocol(running);
    protocol.setScreenFixed(true);
    gProtocol = &protocol;
}

}  // namespace brevaloapp

// One protocol line in, its one-line JSON answer out (valid until the next call).
extern "C" EMSCRIPTEN_KEEPALIVE const char* brevalo_command(const char* line) {
    using namespace brevaloapp;
    static std::string answer;
    if (!gProtocol || !line) {
        answer = errorAnswer("the game is not running");
        return answer.c_str();
    }
    // The canvas's back-buffer pixels per CSS pixel, so rectangles come out in the page's units.
    gProtocol->setPixelsPerUnit(float(EM_ASM_DOUBLE({
        const r = Module.canvas.getBoundingClientRect();
        return r.width > 0 ? Module.canvas.width / r.width : 1;
    })));
    try {
        answer = gProtocol->handle(line);
    } catch (const std::exception& ex) {
        answer = errorAnswer(std::string("internal error: ") + ex.what());
    }
    return answer.c_str();
}
