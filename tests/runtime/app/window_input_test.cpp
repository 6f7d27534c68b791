// SDL events to the game's pointer: one press per touch (the mouse events SDL makes up from touches are
// ignored), window points scaled to drawable pixels, and choosing from an open dropdown list.

#include <gtest/gtest.h>

#include <SDL.h>

#include <functional>

#include "platform/input.h"
#include "platform/keys.h"
#include "platform/ui.h"
#include "runtime/app/window_input.h"
#include "runtime/core/runtime.h"

using namespace platform;

namespace {

class WindowInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::setSize(1280, 720);
        rt.registerScene("s", [this](Scene& s) {
            auto& canvasObj = s.createObject("MainCanvas");
            canvasObj.addComponent<Canvas>();
            auto& b = s.createObject("Button", &canvasObj);
            auto& r = b.addComponent<UiRect>();
            r.anchorMin = r.anchorMax = {0, 0};
            r.pivot = {0, 0};
            r.sizeDelta = {200, 100};
            r.setAnchoredPosition({100, 100});
            b.addComponent<Image>();
            b.addComponent<Button>().onClick.addListener([this] { ++clicks; });
        });
        rt.requestLoad("s");
    }
    SDL_Event mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.which = which;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    SDL_Event finger(Uint32 type, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = 7;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    void feed(const SDL_Event& e, float scale = 1) {
        input.handle(e, rt.scene(), scale, scale, 1280, 720);
        rt.frame(1.0f / 60);
    }

    Runtime rt;
    WindowInput input;
    int clicks = 0;
};

TEST_F(WindowInputTest, MouseClickReachesTheButton) {
    feed(mouse(SDL_MOUSEBUTTONDOWN, 150, 150));
    feed(mouse(SDL_MOUSEBUTTONUP, 150, 150));
    EXPECT_EQ(clicks, 1);
}

TEST_F(WindowInputTest, TouchClicksOnceAlthoughSdlAlsoSendsMouseEvents) {
    const float fx = 150.0f / 1280, fy = 150.0f / 720;
    feed(finger(SDL_FINGERDOWN, fx, fy));
    feed(mouse(SDL_MOUSEBUTTONDOWN, 150, 150, SDL_TOUCH_MOUSEID));
    feed(finger(SDL_FINGERUP, fx, fy));
    feed(mouse(SDL_MOUSEBUTTONUP, 150, 150, SDL_TOUCH_MOUSEID));
    EXPECT_EQ(clicks, 1);
}

TEST_F(WindowInputTest, WindowPointsAreScaledToPixels) {
    // A HiDPI window: (80, 80) in points is (160, 160) in pixels, over the button; unscaled it would miss.
    feed(mouse(SDL_MOUSEBUTTONDOWN, 80, 80), 2);
    feed(mouse(SDL_MOUSEBUTTONUP, 80, 80), 2);
    EXPECT_EQ(clicks, 1);
}

TEST_F(WindowInputTest, OpenDropdownListTakesThePressOnAnOption) {
    auto& o = rt.scene()->createObject("Quality", rt.scene()->find("MainCanvas"));
    auto& r = o.addComponent<UiRect>();
    r.anchorMin = r.anchorMax = {0, 0};
    r.pivot = {0, 0};
    r.sizeDelta = {200, 40};
    r.setAnchoredPosition({600, 100});
    auto& d = o.addComponent<Dropdown>();
    d.setOptions({"Ultra", "High", "Low"});
    int heard = -1;
    d.onValueChanged.addListener([&](int v) { heard = v; });
    d.click();
    ASSERT_TRUE(d.expanded());
    Rect box = r.screenRect();
    // The third row of the list under the box.
    int x = int(box.x + 20), y = int(box.y + box.height * 3.5f);
    feed(mouse(SDL_MOUSEBUTTONDOWN, x, y));
    feed(mouse(SDL_MOUSEBUTTONUP, x, y));
    EXPECT_EQ(d.value(), 2);
    EXPECT_EQ(heard, 2);
    EXPECT_FALSE(d.expanded());
}

// A name field edited with the keys of any text field: the caret moves with Left, Right, Home and End, Delete
// and Backspace remove the character after and before it, and typing goes in at the caret. Past the limit
// nothing is cut from what is there: what does not fit is left out and the field reports itself full.
TEST_F(WindowInputTest, NameFieldKeysEditAtTheCaret) {
    auto& o = rt.scene()->createObject("NamePlace1", rt.scene()->find("MainCanvas"));
    auto& r = o.addComponent<UiRect>();
    r.anchorMin = r.anchorMax = {0, 0};
    r.pivot = {0, 0};
    r.sizeDelta = {300, 50};
    r.setAnchoredPosition({600, 300});
    o.addComponent<Image>();
    auto& field = o.addComponent<InputField>();
    field.setCharacterLimit(20);
    field.setTextWithoutNotify("Nuria");
    feed(mouse(SDL_MOUSEBUTTONDOWN, 700, 320));
    feed(mouse(SDL_MOUSEBUTTONUP, 700, 320));
    ASSERT_TRUE(field.focused());

    auto key = [&](SDL_Keycode k) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = k;
        feed(e);
    };
    auto type = [&](const char* utf8) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        SDL_strlcpy(e.text.text, utf8, sizeof(e.text.text));
        feed(e);
    };
    struct Step {
        const char* what;
        std::function<void()> act;
        const char* text;
        int caret;
    };
    const Step steps[] = {
        {"Home, then Delete takes the first letter", [&] { key(SDLK_HOME); key(SDLK_DELETE); }, "uria", 0},
        {"typing at the start", [&] { type("N"); }, "Nuria", 1},
        {"Delete, then a two-byte letter", [&] { key(SDLK_DELETE); type("ú"); }, "Núria", 2},
        {"End, Left, Backspace", [&] { key(SDLK_END); key(SDLK_LEFT); key(SDLK_BACKSPACE); }, "Núra", 3},
        {"Left stops at the start", [&] { for (int i = 0; i < 9; ++i) key(SDLK_LEFT); }, "Núra", 0},
        {"Right stops at the end", [&] { for (int i = 0; i < 9; ++i) key(SDLK_RIGHT); }, "Núra", 4},
        {"Backspace over the two-byte letter", [&] { key(SDLK_LEFT); key(SDLK_LEFT); key(SDLK_BACKSPACE); }, "Nra", 1},
    };
    for (const Step& st : steps) {
        st.act();
        EXPECT_EQ(field.text(), st.text) << st.what;
        EXPECT_EQ(field.caret(), st.caret) << st.what;
    }

    // Typed past the limit: the name is not cut, only what does not fit is left out.
    key(SDLK_HOME);
    type("Maria de los Dolores ");
    EXPECT_EQ(field.length(), 20);
    EXPECT_EQ(field.text(), "Maria de los DoloNra");
    EXPECT_TRUE(field.atLimit());
    type("x");
    EXPECT_EQ(field.text(), "Maria de los DoloNra");
    key(SDLK_END);
    key(SDLK_BACKSPACE);
    EXPECT_FALSE(field.atLimit());
}

}  // namespace

namespace {

// Keyboard focus from real key events: Tab and Shift+Tab go through the controls in reading order and skip what
// cannot be pressed (inert, hidden, covered by a panel); the arrows go to the nearest control that way and move
// a focused slider; Space or Enter press the focused control as a held pointer does (a click on release); a
// pointer press takes the focus away. Keys the focus does not take are left to the game.
class KeyFocusTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::setSize(1280, 720);
        rt.registerScene("s", [this](Scene& s) {
            auto& canvasObj = s.createObject("MainCanvas");
            canvasObj.addComponent<Canvas>();
            auto widget = [&](const char* name, Vec2 at, Vec2 size) -> GameObject& {
                auto& o = s.createObject(name, &canvasObj);
                auto& r = o.addComponent<UiRect>();
                r.anchorMin = r.anchorMax = {0, 0};
                r.pivot = {0, 0};
                r.sizeDelta = size;
                r.setAnchoredPosition(at);
                o.addComponent<Image>();
                return o;
            };
            // Reading order: A B on the first row, C under A, the slider under them; Inert and Hidden never.
            widget("A", {100, 100}, {200, 60}).addComponent<Button>().onClick.addListener([this] { clicks += "A"; });
            widget("B", {400, 100}, {200, 60}).addComponent<Button>().onClick.addListener([this] { clicks += "B"; });
            widget("C", {100, 250}, {200, 60}).addComponent<Button>().onClick.addListener([this] { clicks += "C"; });
            widget("Inert", {700, 100}, {200, 60}).addComponent<Button>().interactable = false;
            widget("Hidden", {700, 250}, {200, 60}).addComponent<Button>();
            s.find("Hidden")->setActive(false);
            auto& slider = widget("Slide", {100, 400}, {400, 40}).addComponent<Slider>();
            slider.setRange(0, 10);
            slider.setValueWithoutNotify(5);
            // A panel over C: shown only when the test opens it.
            widget("Cover", {50, 230}, {300, 100});
            s.find("Cover")->setActive(false);
        });
        rt.requestLoad("s");
        rt.frame(1.0f / 60);
    }
    void key(SDL_Keycode k, bool down, Uint16 mod = 0) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = k;
        e.key.keysym.mod = mod;
        input.handle(e, rt.scene(), 1, 1, 1280, 720);
        rt.frame(1.0f / 60);
        rt.frame(1.0f / 60);  // a press the focus makes reaches the control at the next input step
    }
    void stroke(SDL_Keycode k, Uint16 mod = 0) {
        key(k, true, mod);
        key(k, false, mod);
    }
    std::string focused() {
        Selectable* f = ui::keyFocus(*rt.scene());
        return f ? f->gameObject().name() : "";
    }

    Runtime rt;
    WindowInput input;
    std::string clicks;
};

TEST_F(KeyFocusTest, TabArrowsAndEnterWorkTheControlsAPointerCouldReach) {
    EXPECT_EQ(focused(), "");
    std::string order;
    for (int i = 0; i < 5; ++i) {
        stroke(SDLK_TAB);
        order += focused() + " ";
    }
    EXPECT_EQ(order, "A B C Slide A ") << "Tab wraps round; the inert and the hidden button are skipped";
    stroke(SDLK_TAB, KMOD_LSHIFT);
    EXPECT_EQ(focused(), "Slide") << "Shift+Tab goes back";

    // Arrows: Up from the slider reaches C, Right from A reaches B; Left and Right move a focused slider.
    stroke(SDLK_LEFT);
    EXPECT_FLOAT_EQ(rt.scene()->find("Slide")->getComponent<Slider>()->value(), 4.5f);
    stroke(SDLK_UP);
    EXPECT_EQ(focused(), "C");
    stroke(SDLK_UP);
    EXPECT_EQ(focused(), "A");
    stroke(SDLK_RIGHT);
    EXPECT_EQ(focused(), "B");

    // Enter and Space press the focused control; the click comes with the release, as with a pointer.
    key(SDLK_RETURN, true);
    EXPECT_EQ(clicks, "");
    EXPECT_TRUE(rt.scene()->find("B")->getComponent<Button>()->isPressed());
    key(SDLK_RETURN, false);
    EXPECT_EQ(clicks, "B");
    stroke(SDLK_LEFT);
    stroke(SDLK_SPACE);
    EXPECT_EQ(clicks, "BA");

    // A panel over C: C can no longer be reached, so it holds no focus and Tab passes it by.
    stroke(SDLK_DOWN);
    EXPECT_EQ(focused(), "C");
    rt.scene()->findIncludingInactive("Cover")->setActive(true);
    rt.frame(1.0f / 60);
    EXPECT_EQ(focused(), "");
    order.clear();
    for (int i = 0; i < 3; ++i) {
        stroke(SDLK_TAB);
        order += focused() + " ";
    }
    EXPECT_EQ(order, "A B Slide ");

    // A pointer press takes the focus away; with no focus Space is the game's.
    SDL_Event m{};
    m.type = SDL_MOUSEBUTTONDOWN;
    m.button.button = SDL_BUTTON_LEFT;
    m.button.x = 1000;
    m.button.y = 600;
    input.handle(m, rt.scene(), 1, 1, 1280, 720);
    m.type = SDL_MOUSEBUTTONUP;
    input.handle(m, rt.scene(), 1, 1, 1280, 720);
    rt.frame(1.0f / 60);
    EXPECT_EQ(focused(), "");
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_SPACE;
    input.handle(e, rt.scene(), 1, 1, 1280, 720);
    rt.frame(1.0f / 60);
    EXPECT_TRUE(Keys::pressedThisFrame(Key::Space));
    EXPECT_EQ(clicks, "BA");
}

}  // namespace
