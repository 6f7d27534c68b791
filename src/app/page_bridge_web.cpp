#include "app/page_bridge.h"

#include <emscripten.h>

#include <exception>
#include <string>

#include "app/json.h"
#include "app/protocol.h"
#include "match/round_manager.h"
#include "platform/device.h"
#include "platform/keys.h"
#include "platform/localisation.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "shell/menu_controller.h"
#include "shell/stored_keys.h"

namespace brevaloapp {

namespace {
Protocol* gProtocol = nullptr;
MatchSession* gSession = nullptr;

// The page reads the game's messages into its live region, so a screen reader announces them.
void announce(const std::string& text) {
    EM_ASM({ if (Module.brevaloAnnounce) Module.brevaloAnnounce(UTF8ToString($0)); }, text.c_str());
}

// A short pulse of the device's vibration, where the browser has one and the effects are on; at most one in
// 200 ms, so a power bar held full buzzes in steady pulses rather than one endless buzz.
void vibrateDevice() {
    if (platform::prefs().getInt(CompleteProject::kKeyEffectsOff) != 0) return;
    static double last = -1e9;
    const double now = emscripten_get_now();
    if (now - last < 200) return;
    last = now;
    EM_ASM({ if (Module.brevaloVibrate) Module.brevaloVibrate(40); });
}

bool matchInPlay() {
    const CompleteProject::RoundManager* rounds = gSession ? gSession->rounds() : nullptr;
    return rounds && (rounds->Fase == CompleteProject::FIRSTGAME || rounds->Fase == CompleteProject::MAINGAME);
}

// The menu's first screen, where Escape has nothing left to close.
bool atMenuTop() {
    platform::Scene* scene = gSession ? gSession->runtime().scene() : nullptr;
    if (!scene || gSession->sceneName() != "brevalomenu") return false;
    platform::GameObject* o = scene->find("MenuController");
    auto* menu = o ? o->getComponent<CompleteProject::MenuController>() : nullptr;
    return menu && !menu->panelOpen();
}

}  // namespace

void servePage(MatchSession& running) {
    static Protocol protocol(running);
    protocol.setScreenFixed(true);
    gProtocol = &protocol;
    gSession = &running;
    running.onMessage = announce;
    platform::Device::setVibrator(vibrateDevice);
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

// What the page needs to know of the game, as JSON: whether a match is in play (the page keeps the screen on
// then) and the graphics level in force.
extern "C" EMSCRIPTEN_KEEPALIVE const char* brevalo_page_state() {
    static std::string answer;
    answer = std::string("{\"inPlay\":") + (brevaloapp::matchInPlay() ? "true" : "false") +
             ",\"quality\":" + std::to_string(platform::Device::qualityLevel()) + "}";
    return answer.c_str();
}

// The browser's Back (Android's back button): one step back, as Escape takes it (a question or a panel closes, a
// match opens its options), answered by "". At the menu's first screen only leaving the page is left: the answer
// is then the question the page asks first, its yes and its no, as JSON.
extern "C" EMSCRIPTEN_KEEPALIVE const char* brevalo_back() {
    using namespace brevaloapp;
    static std::string answer;
    answer.clear();
    if (!gSession) return answer.c_str();
    if (atMenuTop()) {
        const platform::Localisation& loc = platform::localisation();
        answer = "{\"question\":" + jsonString(loc.translate("UI_CONFIRM_CLOSE_PAGE")) +
                 ",\"yes\":" + jsonString(loc.translate("UI_CLOSE_PAGE")) +
                 ",\"no\":" + jsonString(loc.translate("UI_CANCEL")) + "}";
        return answer.c_str();
    }
    platform::Keys::queue({platform::Key::Escape, true});
    platform::Keys::queue({platform::Key::Escape, false});
    return answer.c_str();
}
