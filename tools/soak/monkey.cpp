// The monkey: random touches on tokens, dice and the board, taps anywhere on the screen, clicks on any live
// widget of the scene it is in (surrender, exit and the menu's start among them), held throw buttons and dice,
// and now and then a sensible move for the human on turn, so that games move on while it pokes at them.

#include <cstdio>
#include <string>
#include <vector>

#include "board/game_player.h"
#include "board/game_token.h"
#include "engine/game_engine.h"
#include "match/round_manager.h"
#include "platform/device.h"
#include "platform/input.h"
#include "platform/ui.h"
#include "scenes/scenes.h"
#include "session.h"
#include "session_setup.h"

namespace soak {

using namespace CompleteProject;
using platform::Vec2;

namespace {

constexpr const char* kTokens[] = {"Y1", "Y2", "Y3", "Y4", "B1", "B2", "B3", "B4",
                                   "R1", "R2", "R3", "R4", "G1", "G2", "G3", "G4"};
constexpr const char* kDice[] = {"diceY", "diceB", "diceR", "diceG"};
// Texts typed into fields: plain, accented, a format directive, malformed UTF-8, over-long, empty.
constexpr const char* kTyped[] = {"Ana", "Núria", "%s%s%n", "\xff\xfe bad", "abcdefghijklmnopqrstuvwxyz0123456789", ""};

class Monkey {
public:
    Monkey(harness::GameHarness& h, const SoakConfig& c, bool trace)
        : h_(h), r_(c.seed * 0xD6E8FEB86659FD93ull + 17), trace_(trace) {}

    void run(double seconds) {
        const double end = h_.runtime().time() + seconds;
        while (h_.runtime().time() < end && h_.violations().empty()) {
            wait(r_.rangeInt(1, 90));
            act();
        }
        // Whatever was left held is let go, and the game plays on a little with it released.
        platform::Input::queuePointerUp(last_);
        wait(120);
    }

private:
    platform::Scene& scene() { return *h_.runtime().scene(); }
    bool inGame() { return h_.runtime().scene() && scene().name() == kGameScene; }

    void log(const std::string& what) {
        if (trace_)
            std::fprintf(stderr, "frame %ld t=%.2f %s: %s\n", h_.runtime().frameCount(), h_.runtime().time(),
                         scene().name().c_str(), what.c_str());
    }
    void wait(int frames) {
        for (int i = 0; i < frames && h_.violations().empty(); ++i) h_.frames(1);
    }
    Vec2 randomPoint() {
        return {r_.range(0, float(platform::Screen::width())), r_.range(0, float(platform::Screen::height()))};
    }

    void act() {
        const float pick = r_.value();
        if (pick < 0.15f) touchObject();
        else if (pick < 0.30f) tap(randomPoint(), r_.rangeInt(0, 10));
        else if (pick < 0.60f) widget();
        else if (pick < 0.70f) holdThrowButton();
        else if (pick < 0.75f) holdDie();
        else sensible();
    }

    // A touch straight onto an object's collider, as the protocol and the tests give one.
    void touchObject() {
        const float pick = r_.value();
        std::string name = pick < 0.7f ? kTokens[r_.rangeInt(0, 16)] : pick < 0.9f ? kDice[r_.rangeInt(0, 4)] : "tablero";
        log("touch " + name);
        h_.touch(name);
    }

    // A press and release at a screen point, through the interface's hit test and the ray into the world.
    void tap(Vec2 p, int holdFrames) {
        log("tap " + std::to_string(int(p.x)) + "," + std::to_string(int(p.y)) + " held " + std::to_string(holdFrames));
        platform::Input::queuePointerDown(p);
        last_ = p;
        if (holdFrames > 0) wait(holdFrames);
        if (r_.value() < 0.3f) {
            // A drag, which sliders and the camera rig listen to.
            p = {p.x + r_.range(-200, 200), p.y + r_.range(-100, 100)};
            platform::Input::queuePointerMove(p);
            wait(1);
        }
        platform::Input::queuePointerUp(p);
    }

    std::vector<platform::Selectable*> liveWidgets() {
        std::vector<platform::Selectable*> out;
        for (auto& o : scene().objects()) {
            if (o->destroyed() || !o->activeInHierarchy()) continue;
            for (auto& comp : o->components())
                if (auto* s = dynamic_cast<platform::Selectable*>(comp.get()); s && s->isInteractable())
                    out.push_back(s);
        }
        return out;
    }

    // Any live widget: tapped at a point inside it (what the user can reach), or driven directly as the
    // protocol drives one by name (which reaches widgets that others cover).
    void widget() {
        auto live = liveWidgets();
        if (live.empty()) return;
        platform::Selectable* s = live[r_.rangeInt(0, int(live.size()))];
        const std::string name = s->gameObject().name();
        auto* rect = s->gameObject().getComponent<platform::UiRect>();
        if (rect && r_.value() < 0.6f) {
            const platform::Rect px = rect->screenRect();
            tap({px.x + r_.range(0, px.width), px.y + r_.range(0, px.height)}, r_.rangeInt(0, 4));
            return;
        }
        if (auto* slider = dynamic_cast<platform::Slider*>(s)) {
            const float v = r_.range(slider->minValue() - 1, slider->maxValue() + 1);
            log("slider " + name + " = " + std::to_string(v));
            platform::ui::setSliderValue(scene(), name, v);
        } else if (auto* dd = dynamic_cast<platform::Dropdown*>(s); dd && r_.value() < 0.7f) {
            const int i = r_.rangeInt(0, int(dd->options().size()) + 1);
            log("select " + name + " #" + std::to_string(i));
            platform::ui::selectOption(scene(), name, i);
        } else if (dynamic_cast<platform::InputField*>(s)) {
            const std::string t = kTyped[r_.rangeInt(0, int(std::size(kTyped)))];
            log("type " + name);
            platform::ui::setText(scene(), name, t);
        } else {
            log("click " + name);
            platform::ui::click(scene(), name);
        }
    }

    // The throw button held for up to a second and a half (past a full power bar), then let go.
    void holdThrowButton() {
        if (!inGame()) return;
        const int held = r_.rangeInt(0, 90);
        log("hold btDice " + std::to_string(held) + " frames");
        if (!platform::ui::press(scene(), "btDice")) return;
        wait(held);
        if (inGame()) platform::ui::release(scene(), "btDice");
    }

    // A die pressed on its collider, held, and released.
    void holdDie() {
        if (!inGame()) return;
        const std::string name = kDice[r_.rangeInt(0, 4)];
        platform::GameObject* die = scene().find(name);
        if (!die) return;
        const int held = r_.rangeInt(0, 90);
        log("hold " + name + " " + std::to_string(held) + " frames");
        if (!platform::Input::press(*die)) return;
        wait(held);
        if (inGame())
            if (platform::GameObject* again = scene().find(name)) platform::Input::release(*again);
    }

    // What a player would do: throw the die of the seat on turn, pick a token of that seat, start from the menu.
    void sensible() {
        if (!inGame()) {
            const char* play = r_.value() < 0.5f ? "btPlay3D" : "btPlay2D";
            log(std::string("menu ") + play + " then start");
            platform::ui::click(scene(), play);
            wait(10);
            if (h_.runtime().scene() && scene().name() == kMenuScene) platform::ui::click(scene(), "btStartGame");
            return;
        }
        RoundManager& rounds = h_.rounds();
        const int seat = rounds.playerIndex;
        if (seat < 0 || seat > 3 || !rounds.players[seat]) return;
        GameEngine& engine = h_.engine();
        if (!engine.canClick) {
            log(std::string("touch ") + kDice[seat] + " (on turn)");
            h_.touch(kDice[seat]);
            return;
        }
        std::vector<std::string> choices;
        for (int k = 0; k < 4; ++k) {
            GameToken* t = engine.fichas[seat * 4 + k];
            if (t && (r_.value() < 0.2f || engine.choosable(*t))) choices.push_back(t->gameObject().name());
        }
        if (choices.empty()) return;
        const std::string name = choices[r_.rangeInt(0, int(choices.size()))];
        log("choose " + name);
        h_.touch(name);
        wait(r_.rangeInt(0, 20));
        if (inGame()) h_.touch(name);
    }

    harness::GameHarness& h_;
    platform::RandomStream r_;
    bool trace_;
    Vec2 last_{};
};

}  // namespace

Outcome runMonkey(const SoakConfig& c, const SessionOptions& o) {
    harness::GameHarness h(c.seed);
    applyConfig(h, c);
    if (c.startFromMenu) {
        registerMenuScene();
        registerGameScene();
        h.runtime().requestLoad(kMenuScene);
    } else {
        h.loadGame();
    }
    const double t0 = h.runtime().time();
    Monkey(h, c, o.trace).run(c.monkeySeconds);
    Outcome out;
    out.gameSeconds = h.runtime().time() - t0;
    out.frames = h.runtime().frameCount();
    if (!h.violations().empty()) {
        out.status = Status::Violation;
        out.detail = h.violations().front();
        out.context = recentHistory(h.messages(), h.moves());
    }
    return out;
}

}  // namespace soak
