// A person playing in the real window: every act is an SDL mouse or touch event pushed into the window's own
// event handling at a pixel point, and every frame is pumped, stepped and drawn as the window loop does. Covers a
// held and released die, a home token chosen by two touches, the throw button, a tap that zooms the board, and a
// frantic run of random presses with the board checked after every frame. Skips where no GL context can be made.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <functional>
#include <cstdio>
#include <random>
#include <vector>
#include <string>

#include "board/game_token.h"
#include "cameras/cam_manager.h"
#include "dice/dice_roller.h"
#include "engine/game_engine.h"
#include "interface/game_interface.h"
#include "match/round_manager.h"
#include "platform/camera_rig.h"
#include "platform/dice_kit.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/ui.h"
#include "runtime/app/window.h"
#include "shell/save_data.h"
#include "shell/stored_keys.h"
#include "support/harness.h"
#include "support/invariants.h"

using namespace platform;
using namespace CompleteProject;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A hidden window with the game loaded: a human yellow seat against a blue bot.
class HumanPlay : public ::testing::Test {
protected:
    void SetUp() override {
        WindowOptions o;
        o.hidden = true;
        if (!window.open(o)) GTEST_SKIP() << "no GL context: " << window.error();
        h.seat({{YELLOW, false, "Ana"}, {BLUE, true, "Bot"}});
        h.loadGame();
    }

    // One window frame; the board is checked after it.
    void frame() {
        ASSERT_TRUE(window.pumpAndFrame(h.runtime(), kFrame));
        window.present();
        if (h.runtime().scene() && h.runtime().scene()->name() == "brevalogame")
            for (const std::string& v : invariants::check(h.engine())) ADD_FAILURE() << "frame " << h.runtime().frameCount() << ": " << v;
    }
    void wait(double seconds) {
        const double end = h.runtime().time() + seconds;
        while (h.runtime().time() < end && !HasFailure()) frame();
    }
    bool waitFor(const std::function<bool()>& pred, double maxSeconds) {
        const double end = h.runtime().time() + maxSeconds;
        while (!pred()) {
            if (h.runtime().time() >= end || HasFailure()) return false;
            frame();
        }
        return true;
    }

    // Mouse events carry window points; the game works in drawable pixels.
    Vec2 toWindowPoints(Vec2 px) const {
        int ww = 1, wh = 1;
        SDL_GetWindowSize(SDL_GL_GetCurrentWindow(), &ww, &wh);
        return {px.x * float(ww) / float(window.width()), px.y * float(wh) / float(window.height())};
    }
    void mouseButton(Uint32 type, Vec2 px) {
        Vec2 p = toWindowPoints(px);
        SDL_Event e{};
        e.type = type;
        e.button.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
        e.button.which = 0;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = int(p.x);
        e.button.y = int(p.y);
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    void press(Vec2 px) { mouseButton(SDL_MOUSEBUTTONDOWN, px); }
    void release(Vec2 px) { mouseButton(SDL_MOUSEBUTTONUP, px); }
    void drag(Vec2 px) {
        Vec2 p = toWindowPoints(px);
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
        e.motion.which = 0;
        e.motion.state = SDL_BUTTON_LMASK;
        e.motion.x = int(p.x);
        e.motion.y = int(p.y);
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    void finger(Uint32 type, Vec2 px) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = 7;
        e.tfinger.x = px.x / float(window.width());
        e.tfinger.y = px.y / float(window.height());
        e.tfinger.pressure = 1;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    void click(Vec2 px) {
        press(px);
        frame();
        release(px);
        frame();
    }
    void tap(Vec2 px) {
        finger(SDL_FINGERDOWN, px);
        frame();
        finger(SDL_FINGERUP, px);
        frame();
    }

    // Where an object's touch shape shows; false when it is behind the camera or off the window.
    bool screenPointOf(const std::string& name, Vec2& px) {
        GameObject* o = h.scene().find(name);
        if (!o) return false;
        auto* c = o->getComponent<Collider>();
        Vec3 s = Input::worldToScreenPoint(c ? c->worldCenter() : o->transform().position());
        px = {s.x, s.y};
        return s.z > 0 && s.x >= 0 && s.y >= 0 && s.x < float(window.width()) && s.y < float(window.height());
    }
    bool cameraSettled() {
        auto* brain = h.scene().find("Camera") ? h.scene().find("Camera")->getComponent<CameraBrain>() : nullptr;
        return !brain || !brain->isBlending();
    }
    DiceRoller& yellowDie() { return *h.scene().findIncludingInactive("diceY")->getComponent<DiceRoller>(); }
    bool yellowMayThrow() {
        GameObject* d = h.scene().find("diceY");
        return d && yellowDie().isClickable && h.rounds().playerIndex == 0 && cameraSettled();
    }
    std::string liveCamera() {
        const CamManager& c = h.cams();
        const GameObject* o = c.camList[std::size_t(c.currentCamIndex)].objeto;
        return o ? o->name() : "";
    }

    // Holds the yellow die for `hold` seconds, then lets go over it: the power bar's throw.
    void throwYellowByHand(int value, double hold) {
        ASSERT_TRUE(waitFor([&] { return yellowMayThrow(); }, 60)) << "the yellow die never became throwable";
        Vec2 px;
        ASSERT_TRUE(screenPointOf("diceY", px)) << "the yellow die is out of view";
        DiceDebug::forceNextValue(value);
        press(px);
        frame();
        ASSERT_NE(h.interface().powerSlider, nullptr);
        EXPECT_TRUE(h.interface().powerSlider->activeInHierarchy()) << "holding the die shows the power bar";
        wait(hold);
        const float bar = h.interface().powerS ? h.interface().powerS->value() : 0;
        EXPECT_GT(bar, 0.2f) << "the power bar fills while the die is held";
        release(px);
        frame();
        EXPECT_FALSE(yellowDie().valueSent) << "the release throws the die";
        ASSERT_TRUE(waitFor([&] { return yellowDie().valueSent; }, 15)) << "the thrown die never delivered its value";
    }

    // The opening roll played by hand: yellow throws a six, the bot a one, so yellow begins.
    void playOpeningRollByHand() {
        throwYellowByHand(6, 0.6);
        DiceDebug::forceNextValue(1);
        ASSERT_TRUE(waitFor([&] { return h.rounds().Fase == MAINGAME; }, 60)) << "the main game never began";
    }

    Window window;
    harness::GameHarness h{11};
};

TEST_F(HumanPlay, ThrowTheHeldDieAndBringATokenOutByTouch) {
    playOpeningRollByHand();
    if (HasFailure()) return;
    ASSERT_EQ(h.engine().currentPlayer, h.rounds().players[0]) << "yellow won the opening roll";

    throwYellowByHand(5, 0.6);
    if (HasFailure()) return;
    ASSERT_TRUE(waitFor([&] { return h.engine().canClick; }, 10)) << "a five with tokens at home leaves a choice";
    GameToken* home = nullptr;
    for (const char* name : {"Y2", "Y3", "Y4", "Y1"})
        if (h.token(name).status == HOME) {
            home = &h.token(name);
            break;
        }
    ASSERT_NE(home, nullptr);
    const std::string name = home->gameObject().name();
    Vec2 px;
    ASSERT_TRUE(screenPointOf(name, px)) << name << " is out of view";
    // A finger on the token: the first touch marks it, the second moves it.
    tap(px);
    EXPECT_EQ(home->status, HOME) << "the first touch only marks the token";
    ASSERT_TRUE(screenPointOf(name, px));
    tap(px);
    ASSERT_TRUE(waitFor([&] { return home->status != HOME; }, 5)) << name << " stayed at home after two touches";
    EXPECT_EQ(home->status, PATH);
    wait(2);
    EXPECT_TRUE(h.violations().empty()) << h.violations().front();
}

TEST_F(HumanPlay, TheThrowButtonThrowsByItsScreenRect) {
    playOpeningRollByHand();
    if (HasFailure()) return;
    ASSERT_TRUE(waitFor([&] { return yellowMayThrow() && h.interface().btDice &&
                                     h.interface().btDice->activeInHierarchy(); }, 60))
        << "the throw button never showed for yellow";
    auto* rect = h.interface().btDice->getComponent<UiRect>();
    ASSERT_NE(rect, nullptr);
    const Vec2 px = rect->screenRect().center();
    DiceDebug::forceNextValue(3);
    press(px);
    frame();
    wait(0.4);
    EXPECT_TRUE(yellowDie().valueSent) << "holding the button does not throw yet";
    release(px);
    frame();
    ASSERT_TRUE(waitFor([&] { return !yellowDie().valueSent; }, 0.5)) << "releasing the button threw nothing";
    ASSERT_TRUE(waitFor([&] { return yellowDie().valueSent; }, 15)) << "the die thrown by the button never settled";
    EXPECT_EQ(h.engine().currentDice, 3);
}

TEST_F(HumanPlay, ATapOnTheBoardZoomsIn) {
    playOpeningRollByHand();
    if (HasFailure()) return;
    ASSERT_TRUE(waitFor([&] { return cameraSettled() && h.cams().inited; }, 10));
    wait(0.5);
    // The board's centre, away from dice, tokens and panels.
    Vec3 s = Input::worldToScreenPoint({0, 0.52f, 0});
    ASSERT_GT(s.z, 0);
    const std::string before = liveCamera();
    click({s.x, s.y});
    EXPECT_NE(liveCamera().find("FakeCam"), std::string::npos) << "live camera " << liveCamera() << " (was " << before << ")";
}

// The window loses focus (another app, the phone's home screen) with a finger down: its lift never comes. The
// press must end there, or the window would ignore every later touch and click as "another pointer".
TEST_F(HumanPlay, APressCutOffByLosingFocusEndsAndPlayGoesOn) {
    struct Cut {
        const char* what;
        Uint32 type;
        Uint8 windowEvent;
        bool byFinger;
    };
    const Cut cuts[] = {{"focus lost under a finger", SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST, true},
                        {"focus lost under the mouse", SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST, false},
                        {"sent to the background", SDL_APP_WILLENTERBACKGROUND, 0, true},
                        {"minimised", SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED, true}};
    playOpeningRollByHand();
    if (HasFailure()) return;
    ASSERT_TRUE(waitFor([&] { return yellowMayThrow() && h.interface().btDice &&
                                     h.interface().btDice->activeInHierarchy(); }, 60));
    // A press on the empty top edge, each time cut off.
    const Vec2 edge{float(window.width()) * 0.5f, 4};
    for (const Cut& c : cuts) {
        SCOPED_TRACE(c.what);
        if (c.byFinger) finger(SDL_FINGERDOWN, edge);
        else press(edge);
        frame();
        ASSERT_TRUE(Input::pointerHeld());
        SDL_Event e{};
        e.type = c.type;
        e.window.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
        e.window.event = c.windowEvent;
        ASSERT_EQ(SDL_PushEvent(&e), 1);
        frame();
        EXPECT_FALSE(Input::pointerHeld()) << "the cut press still holds the pointer";
        // The lift that comes late, if it comes, is no second release.
        if (c.byFinger) finger(SDL_FINGERUP, edge);
        else release(edge);
        frame();
    }
    // Back in the game, the player throws with the button.
    const Vec2 px = h.interface().btDice->getComponent<UiRect>()->screenRect().center();
    DiceDebug::forceNextValue(4);
    click(px);
    ASSERT_TRUE(waitFor([&] { return !yellowDie().valueSent; }, 0.5)) << "the button no longer answers";
    ASSERT_TRUE(waitFor([&] { return yellowDie().valueSent; }, 15));
    EXPECT_EQ(h.engine().currentDice, 4);
}

// In the 2D view, the two taps that choose and move a token are no taps to zoom: the view stays where it was,
// also when the token leaves home and so is no longer under the finger as the tap is looked at.
TEST_F(HumanPlay, TapsThatChooseATokenIn2DDoNotZoom) {
    playOpeningRollByHand();
    if (HasFailure()) return;
    ASSERT_TRUE(waitFor([&] { return yellowMayThrow(); }, 60));
    h.click("btConfig");
    wait(1.0);
    h.click("btView2D");
    wait(1.5);
    ASSERT_EQ(SaveData::gameMode, "2D");
    throwYellowByHand(5, 0.4);
    if (HasFailure()) return;
    ASSERT_TRUE(waitFor([&] { return h.engine().canClick && cameraSettled(); }, 10));
    GameToken& y2 = h.token("Y2");
    ASSERT_EQ(y2.status, HOME);
    Vec2 px;
    ASSERT_TRUE(screenPointOf("Y2", px));
    tap(px);
    EXPECT_TRUE(y2.isBlinking) << "the first tap marks the token";
    EXPECT_EQ(liveCamera().find("FakeCam"), std::string::npos) << "the first tap zoomed to " << liveCamera();
    // The marked token swells and shrinks; the second touch lands near its rim while it is swollen, where the
    // token at its resting size no longer reaches.
    const float rest = y2.transform().localScale().x;
    ASSERT_TRUE(waitFor([&] { return y2.transform().localScale().x > rest * 1.2f; }, 2)) << "the marked token does not swell";
    auto* shape = y2.gameObject().getComponent<Collider>();
    const Vec3 centre = Input::worldToScreenPoint(shape->worldCenter());
    const Vec3 rim = Input::worldToScreenPoint(shape->worldCenter() + Vec3{0.5f * shape->size().x * rest * 1.1f, 0, 0});
    px = {rim.x, rim.y};
    ASSERT_GT(std::abs(rim.x - centre.x), 2.0f);
    const auto hits = Input::raycastAll(Input::screenPointToRay(px));
    ASSERT_TRUE(!hits.empty() && hits.front().name == "Y2") << "the rim point misses the swollen token";
    click(px);
    EXPECT_EQ(y2.status, PATH) << "the second touch brings the token out";
    EXPECT_EQ(liveCamera().find("FakeCam"), std::string::npos) << "the second touch zoomed to " << liveCamera();
    // A tap on the board itself still zooms.
    wait(3);
    const Vec3 s = Input::worldToScreenPoint({0, 0.52f, 0});
    tap({s.x, s.y});
    EXPECT_NE(liveCamera().find("FakeCam"), std::string::npos) << "a tap on the board no longer zooms";
}

// With the hints on, the suggest button, pressed by its screen rect, marks the expert's choice and shows the
// capture risk over the landing marker; one touch on the marked token then plays it.
TEST_F(HumanPlay, TheSuggestButtonMarksTheExpertsChoiceAndATouchPlaysIt) {
    h.prefs().setInt(kKeyHints, 1);
    playOpeningRollByHand();
    if (HasFailure()) return;
    throwYellowByHand(5, 0.4);
    if (HasFailure()) return;
    ASSERT_TRUE(waitFor([&] { return h.engine().humanMustChoose() && cameraSettled(); }, 10));
    GameObject* suggest = h.scene().find("btSuggest");
    ASSERT_NE(suggest, nullptr) << "the suggest button shows while the seat chooses";
    GameToken* expert = h.engine().suggestion();
    ASSERT_NE(expert, nullptr);
    click(suggest->getComponent<UiRect>()->screenRect().center());
    EXPECT_TRUE(expert->isBlinking) << "the expert's choice is marked";
    frame();
    ASSERT_NE(h.scene().find("RiskMark"), nullptr) << "the landing marker carries the capture risk";
    EXPECT_GE(h.engine().landingRisk, 0);
    Vec2 px;
    ASSERT_TRUE(screenPointOf(expert->gameObject().name(), px));
    tap(px);
    ASSERT_TRUE(waitFor([&] { return expert->status == PATH; }, 5)) << "one touch on the marked token plays it";
    frame();
    EXPECT_EQ(h.scene().find("btSuggest"), nullptr) << "no suggestion once the move is made";
    EXPECT_EQ(h.scene().find("RiskMark"), nullptr);
}

TEST_F(HumanPlay, FranticPressingBreaksNothing) {
    std::mt19937 rng(2024);
    std::uniform_real_distribution<float> x(0, float(window.width())), y(0, float(window.height()));
    std::uniform_int_distribution<int> act(0, 3);
    std::uniform_int_distribution<int> coin(0, 1);
    std::normal_distribution<float> jitter(0, 6);
    // Half the acts land near something a player would touch (dice, tokens, buttons), so the game reacts.
    auto aim = [&]() -> Vec2 {
        std::vector<Vec2> targets;
        Scene* sc = h.runtime().scene();
        if (sc && coin(rng)) {
            for (const char* n : {"diceY", "diceB", "Y1", "Y2", "Y3", "Y4", "B1", "B2", "table"}) {
                Vec2 px;
                if (sc->find(n) && screenPointOf(n, px)) targets.push_back(px);
            }
            for (const char* n : {"btDice", "btConfig", "btToken1", "btToken2", "btSwitchView", "btPlayer1",
                                  "btPlayer2", "btMessageOff", "btTokens", "btApplyOptions", "btCloseOptions"}) {
                GameObject* o = sc->find(n);
                auto* r = o && o->activeInHierarchy() ? o->getComponent<UiRect>() : nullptr;
                if (r) targets.push_back(r->screenRect().center());
            }
        }
        if (targets.empty()) return {x(rng), y(rng)};
        Vec2 t = targets[std::uniform_int_distribution<std::size_t>(0, targets.size() - 1)(rng)];
        return {t.x + jitter(rng), t.y + jitter(rng)};
    };
    // 300 acts over 20 s of game time: one every fourth frame.
    int acts = 0;
    bool held = false;
    Vec2 at{};
    for (int f = 0; f < 1200 && !HasFailure(); ++f) {
        if (f % 4 == 0) {
            at = aim();
            switch (act(rng)) {
                case 0:
                case 1:
                    if (held) release(at);
                    else press(at);
                    held = !held;
                    break;
                case 2:
                    drag(at);
                    break;
                default:
                    // A finger on top of whatever the mouse is doing.
                    finger(SDL_FINGERDOWN, at);
                    finger(SDL_FINGERUP, at);
                    break;
            }
            ++acts;
        }
        frame();
    }
    if (held) release(at);
    wait(1);
    EXPECT_EQ(acts, 300);
    std::printf("frantic: %zu token moves, %zu messages\n", h.moves().size(), h.messages().size());
    EXPECT_TRUE(h.violations().empty()) << h.violations().front();
}

}  // namespace

namespace {

// The whole of a turn from the keyboard, with real key events: Space held and released throws with the power it
// charged (the opening roll and the main game), a digit picks that token and the same digit again moves it,
// Escape opens the options and closes them again, Tab puts a visible focus on a control and Enter works it.
class KeyboardPlayTest : public HumanPlay {
protected:
    void keyEvent(SDL_Keycode k, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = k;
        e.key.keysym.scancode = SDL_GetScancodeFromKey(k);
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    void stroke(SDL_Keycode k) {
        keyEvent(k, true);
        frame();
        frame();
        keyEvent(k, false);
        frame();
        frame();
    }
    bool buttonShown(const char* name) {
        GameObject* o = h.scene().find(name);
        return o && o->activeInHierarchy();
    }
    void throwYellowByKey(int value, double hold) {
        ASSERT_TRUE(waitFor([&] { return yellowMayThrow() && buttonShown("btDice"); }, 60)) << "no throw awaited";
        DiceDebug::forceNextValue(value);
        keyEvent(SDLK_SPACE, true);
        wait(hold);
        EXPECT_TRUE(h.interface().powerSlider->activeInHierarchy()) << "holding Space shows the power bar";
        EXPECT_GT(h.interface().powerS->value(), 0.2f) << "the power bar fills while Space is held";
        keyEvent(SDLK_SPACE, false);
        ASSERT_TRUE(waitFor([&] { return yellowDie().valueSent; }, 15)) << "releasing Space threw no die";
    }
};

TEST_F(KeyboardPlayTest, SpaceThrowsDigitsMoveEscapeOpensTheOptionsAndTabMarksAControl) {
    throwYellowByKey(6, 0.6);
    if (HasFailure()) return;
    DiceDebug::forceNextValue(1);
    ASSERT_TRUE(waitFor([&] { return h.rounds().Fase == MAINGAME; }, 60)) << "the main game never began";

    throwYellowByKey(5, 0.5);
    if (HasFailure()) return;
    ASSERT_TRUE(waitFor([&] { return h.engine().canClick; }, 10));
    int k = 0;
    while (k < 4 && h.token("Y" + std::to_string(k + 1)).status != HOME) ++k;
    ASSERT_LT(k, 4);
    GameToken& token = h.token("Y" + std::to_string(k + 1));
    stroke(SDLK_1 + k);
    EXPECT_EQ(token.status, HOME) << "the first press only marks the token";
    EXPECT_TRUE(token.isBlinking);
    stroke(SDLK_1 + k);
    ASSERT_TRUE(waitFor([&] { return token.status == PATH; }, 5)) << "the second press did not move the token";

    // Escape: the options open, and close again without storing.
    stroke(SDLK_ESCAPE);
    EXPECT_TRUE(h.interface().windowOver) << "Escape opened no panel";
    EXPECT_EQ(h.interface().openPanel(), "PanelOptions");
    wait(0.6);
    // In the panel, Tab reaches its controls and Enter works one: the close button, by Tab from the start.
    std::string seen;
    for (int i = 0; i < 20; ++i) {
        stroke(SDLK_TAB);
        Selectable* f = ui::keyFocus(h.scene());
        ASSERT_NE(f, nullptr) << "Tab put the focus nowhere";
        seen += f->gameObject().name() + " ";
        if (f->gameObject().name() == "btCloseOptions") break;
    }
    ASSERT_NE(seen.find("btCloseOptions"), std::string::npos) << seen;
    EXPECT_EQ(seen.find("btConfig"), std::string::npos) << "the focus left the open panel: " << seen;
    stroke(SDLK_RETURN);
    EXPECT_FALSE(h.interface().windowOver) << "Enter on the close button left the options open";
    wait(0.6);
    stroke(SDLK_ESCAPE);
    EXPECT_TRUE(h.interface().windowOver);
    stroke(SDLK_ESCAPE);
    EXPECT_FALSE(h.interface().windowOver) << "Escape did not close the options";
    EXPECT_TRUE(h.violations().empty()) << h.violations().front();
}

}  // namespace
