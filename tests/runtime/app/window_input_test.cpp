// SDL events to the game's pointer: one press per touch (the mouse events SDL makes up from touches are
// ignored), window points scaled to drawable pixels, and choosing from an open dropdown list.

#include <gtest/gtest.h>

#include <SDL.h>

#include <functional>

#include "platform/input.h"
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
