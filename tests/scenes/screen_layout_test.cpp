// Every screen laid out for every screen size: from a small portrait phone to a large desktop, in both
// orientations, the menu's panels and the game's screen and panels keep each visible control wholly inside the
// safe area, no two controls overlap, touch targets are at least 44 CSS pixels and text at least 12.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/screen_rects.h"
#include "match/round_manager.h"
#include "platform/input.h"
#include "platform/ui.h"
#include "platform/ui_layout.h"
#include "runtime/core/runtime.h"
#include "scenes/scenes.h"
#include "support/harness.h"

using namespace platform;
namespace layout = platform::layout;

namespace {

// One screen to lay out. The size and insets are multiplied by the ratio before they reach Screen,
// which works in device pixels: 390x844 at ratio 3 becomes 1170x2532. The insets are given in the
// order left, top, right, bottom.
struct ScreenCase {
    int width, height;     // CSS pixels
    float ratio;           // device pixels per CSS pixel
    Screen::Insets safe;   // CSS pixels
};

// Names the screen in failure messages. A top or left inset is enough to call it notched, which
// covers both ways of holding the phone in the table.
std::string describe(const ScreenCase& c) {
    std::ostringstream s;
    s << c.width << "x" << c.height << "@" << c.ratio;
    if (c.safe.top > 0 || c.safe.left > 0) s << " notch";
    return s.str();
}

const ScreenCase kScreens[] = {
    {320, 568, 2, {}},
    {390, 844, 3, {0, 47, 0, 34}},  // a notched phone held upright
    {844, 390, 3, {47, 0, 47, 21}},  // and on its side
    {768, 1024, 2, {}},
    {1024, 768, 2, {}},
    {1280, 720, 1, {}},
    {1000, 620, 1, {}},
    {2560, 1440, 1, {}},
    {360, 840, 1, {}},   // 9:21
    {840, 360, 1, {}},   // 21:9
    {600, 800, 1, {}},   // 3:4
    {800, 600, 1, {}},   // 4:3
};

// One control or text as the player sees it. The object belongs to the scene, so a Widget must not
// be kept beyond it.
struct Widget {
    GameObject* object;
    Rect rect;  // CSS pixels
    bool target;
};

// Starts at the parent, so an object does not count as its own descendant.
bool isDescendant(const GameObject* o, const GameObject* ancestor) {
    for (const GameObject* p = o->parent(); p; p = p->parent())
        if (p == ancestor) return true;
    return false;
}

// An object can be active and still unseen, when the groups above it are faded out; up to 0.01 of
// opacity counts as hidden.
bool visible(const GameObject& o) {
    if (!o.activeInHierarchy() || groupOpacity(o) <= 0.01f) return false;
    return true;
}

// The controls and texts a player sees under `root`, leaving out the subtrees named in `skip`.
std::vector<Widget> collect(GameObject& root, const std::vector<std::string>& skip, float ratio,
                            std::vector<std::string>& problems) {
    // Walks the tree with a stack of its own instead of recursion. An inactive or skipped object
    // drops its whole subtree, since its children are never pushed.
    std::vector<Widget> out;
    std::vector<GameObject*> todo{&root};
    while (!todo.empty()) {
        GameObject* o = todo.back();
        todo.pop_back();
        if (!o->activeInHierarchy()) continue;
        bool skipped = false;
        for (const auto& s : skip) skipped |= o->name() == s;
        if (skipped) continue;
        // The children are pushed before the object itself is judged, so a plain container without
        // a control or text still has its contents visited.
        for (GameObject* c : o->children()) todo.push_back(c);
        auto* r = o->getComponent<UiRect>();
        if (!r || !visible(*o)) continue;
        auto* sel = o->getComponent<Selectable>();
        auto* text = o->getComponent<Text>();
        // A text that is empty or faded out takes no part in the checks, unless its object is also
        // a control.
        const bool shownText = text && !text->text.empty() && text->effectiveOpacity() > 0.01f;
        if (!sel && !shownText) continue;
        const Rect px = r->screenRect();
        const Rect css{px.x / ratio, px.y / ratio, px.width / ratio, px.height / ratio};
        // A bar that only shows a value is no touch target.
        auto* slider = dynamic_cast<Slider*>(sel);
        // Only a slider loses its touch target by not being interactable; a disabled button still
        // has to be large enough.
        const bool target = sel && !(slider && !slider->interactable);
        if (shownText) {
            // The font size is in canvas units: the scale factor turns it into device pixels and
            // the ratio into CSS pixels. A size of 20 at scale 1.5 is 30 device pixels, or 15 CSS
            // pixels at ratio 2.
            const float cssSize = text->fontSize * r->canvas()->scaleFactor() / ratio;
            if (cssSize < layout::kMinText - 0.01f)
                problems.push_back(o->name() + ": text of " + std::to_string(cssSize) + " CSS px");
        }
        // The shorter side decides, so a target of 100x40 is reported although its area is larger
        // than 44x44.
        if (target && std::min(css.width, css.height) < layout::kMinTouch - 0.01f)
            problems.push_back(o->name() + ": target of " + std::to_string(css.width) + "x" +
                               std::to_string(css.height));
        // Added even when its size was reported, so that its position is checked as well.
        out.push_back({o, css, target});
    }
    return out;
}

// Inside the safe area and no overlaps, except a control's own captions and labels (its descendants).
void check(const std::vector<Widget>& ws, const ScreenCase& c, const std::string& screen,
           std::vector<std::string>& problems) {
    // For the notched phone held upright this gives a rectangle at (0, 47) of 390 by 844 - 47 - 34
    // = 763.
    const Rect safe{c.safe.left, c.safe.top, float(c.width) - c.safe.left - c.safe.right,
                    float(c.height) - c.safe.top - c.safe.bottom};
    auto str = [](const Rect& r) {
        std::ostringstream s;
        s << "(" << r.x << "," << r.y << " " << r.width << "x" << r.height << ")";
        return s.str();
    };
    for (size_t i = 0; i < ws.size(); ++i) {
        if (!layout::inside(ws[i].rect, safe, 1.0f))
            problems.push_back(screen + ": " + ws[i].object->name() + " " + str(ws[i].rect) + " leaves the screen");
        // Starting at i + 1 compares each pair once and no widget with itself.
        for (size_t j = i + 1; j < ws.size(); ++j) {
            if (isDescendant(ws[i].object, ws[j].object) || isDescendant(ws[j].object, ws[i].object)) continue;
            if (layout::overlaps(ws[i].rect, ws[j].rect, 1.0f))
                problems.push_back(screen + ": " + ws[i].object->name() + " " + str(ws[i].rect) + " overlaps " +
                                   ws[j].object->name() + " " + str(ws[j].rect));
        }
    }
}

class ScreenLayoutTest : public ::testing::TestWithParam<ScreenCase> {
protected:
    void SetUp() override {
        // Runs before the body of each test, so the scenes are built and laid out for this screen
        // from the start.
        const ScreenCase& c = GetParam();
        Screen::setSize(int(float(c.width) * c.ratio), int(float(c.height) * c.ratio));
        Screen::setPixelRatio(c.ratio);
        Screen::setSafeArea({c.safe.left * c.ratio, c.safe.top * c.ratio, c.safe.right * c.ratio,
                             c.safe.bottom * c.ratio});
    }
    void TearDown() override {
        // The screen is global state; without this, tests that run later would get the last size
        // of this suite.
        Screen::setSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
        Screen::setPixelRatio(1);
        Screen::setSafeArea({});
    }
    // Checks what is visible under the canvas, or only the named panel when one is given.
    void look(platform::Runtime& runtime, const std::string& screen, const std::string& panel,
              const std::vector<std::string>& panels) {
        Scene& scene = *runtime.scene();
        GameObject* canvas = scene.findIncludingInactive("MainCanvas");
        // A failure here ends only this look, not the test that called it.
        ASSERT_NE(canvas, nullptr);
        std::vector<std::string> problems;
        std::vector<Widget> ws;
        if (panel.empty()) {
            ws = collect(*canvas, panels, GetParam().ratio, problems);
        } else {
            GameObject* p = scene.findIncludingInactive(panel);
            ASSERT_NE(p, nullptr) << panel;
            ws = collect(*p, {}, GetParam().ratio, problems);
        }
        // The controls as the protocol's `rects` reports them to a touch-driving test: each control under the
        // root must be there, at the rectangle its widget has.
        std::vector<Widget> checked;
        const auto reported = brevaloapp::screenRects(runtime);
        for (const Widget& w : ws) {
            // Only controls are looked up among the reported rectangles; a plain text keeps the
            // one measured from its widget.
            if (!w.object->getComponent<Selectable>()) {
                checked.push_back(w);
                continue;
            }
            bool found = false;
            for (const auto& r : reported) {
                // The first entry of the same name is taken, so controls visible together need
                // distinct names. The reported rectangle is in device pixels and is divided by the
                // ratio like the others.
                if (r.kind != brevaloapp::ScreenRect::Kind::Control || r.name != w.object->name()) continue;
                const float k = GetParam().ratio;
                checked.push_back({w.object, {r.rect.x / k, r.rect.y / k, r.rect.width / k, r.rect.height / k},
                                   w.target});
                found = true;
                break;
            }
            // Such a control is also left out of the geometry checks, as it has no reported
            // rectangle to check.
            if (!found) problems.push_back(w.object->name() + " is visible but missing from rects");
        }
        ws = checked;
        // Guards against an empty success: if the panel had not opened or the walk had found
        // nothing, the checks below would have nothing to complain about.
        EXPECT_GT(ws.size(), 2u) << screen;
        check(ws, GetParam(), screen, problems);
        // Each problem is a failure of its own that does not stop the test, so one run lists
        // everything wrong on a screen.
        for (const auto& p : problems) ADD_FAILURE() << describe(GetParam()) << " " << screen << ": " << p;
    }
};

TEST_P(ScreenLayoutTest, MenuPanels) {
    harness::GameHarness h(3);
    // A long name, set before the menu loads, puts the layout of the name field under strain.
    h.prefs().setString("key_player1", "Maximiliana Wolfeschlegel");
    // The menu has to be registered before its load is requested by name.
    CompleteProject::registerMenuScene();
    h.runtime().requestLoad("brevalomenu");
    h.step(1.0);
    Scene& s = *h.runtime().scene();
    // Only the main panel is looked at. The other menu panels wait beside the canvas and would be
    // reported as leaving the screen.
    look(h.runtime(), "menu", "PanelMain", {});
    const std::pair<const char*, const char*> panels[] = {{"btPlay3D", "PanelGame"},   {"btOptions", "PanelOptions"},
                                                          {"btHelp", "PanelHelp"},     {"btAbout", "PanelAbout"},
                                                          {"btPrivacy", "PanelPrivacy"}};
    // Parallel to panels: entry i closes what entry i opened.
    const char* backs[] = {"btCloseGame", "btCloseOptions", "btCloseHelp", "btCloseAbout", "btClosePrivacy"};
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(ui::click(s, panels[i].first)) << panels[i].first;
        // Waits out the slide, as controls caught on the way in would lie outside the safe area.
        h.step(1.0);
        look(h.runtime(), panels[i].second, panels[i].second, {});
        ASSERT_TRUE(ui::click(s, backs[i]));
        h.step(1.0);
    }
    // The rules page, from the help panel.
    ASSERT_TRUE(ui::click(s, "btHelp"));
    h.step(1.0);
    ASSERT_TRUE(ui::click(s, "btRules"));
    h.step(1.0);
    look(h.runtime(), "PanelRules", "PanelRules", {});
}

TEST_P(ScreenLayoutTest, GameScreenAndPanels) {
    harness::GameHarness h(9);
    // The first seat is the human one and has a long name, which strains the seat's label; the
    // other three are played by the computer.
    h.seat({{CompleteProject::YELLOW, false, "Maximiliana Wolfeschlegel"}, {CompleteProject::BLUE, true, "Ana"},
            {CompleteProject::RED, true, ""}, {CompleteProject::GREEN, true, ""}});
    h.loadGame();
    h.step(3.0);
    // Left out when the whole canvas is looked at; each panel is opened and checked alone further
    // down or in its own right.
    const std::vector<std::string> panels{"PanelOptions", "PanelPlayer", "PanelResults"};
    look(h.runtime(), "opening roll", "", panels);
    h.startGame(0);
    // The token buttons are checked for the human seat, index 0, so play runs on until that seat
    // has the turn.
    h.runUntil([&] { return h.rounds().playerIndex == 0; }, 60);
    h.step(1.0);
    ASSERT_TRUE(h.click("btTokens"));
    h.frames(2);
    look(h.runtime(), "human on turn with the token buttons", "", panels);
    // The take-back button as it shows once a move can be taken back (the match keeper hides it next frame).
    h.scene().findIncludingInactive("btUndo")->setActive(true);
    // No frame may run before this look, or the button would already be gone.
    look(h.runtime(), "take-back offered", "", panels);

    ASSERT_TRUE(h.click("btConfig"));
    h.step(1.0);
    look(h.runtime(), "options", "PanelOptions", {});
    ASSERT_TRUE(h.click("btCloseOptions"));
    h.step(1.0);
    ASSERT_TRUE(h.click("btPlayer1"));
    h.step(1.0);
    look(h.runtime(), "seat panel", "PanelPlayer", {});
    ASSERT_TRUE(h.click("btSurrender"));
    h.step(0.5);
    // Only the confirmation is collected, because the seat panel it was opened from is not closed
    // first.
    look(h.runtime(), "give-up confirmation", "PanelConfirm", {});
    // Answering no keeps the seat in the match.
    ASSERT_TRUE(h.click("btConfirmNo"));
    h.step(1.0);
}

// Runs both tests once for each screen in the table. The generated names, such as 320x568 or
// 390x844notched, have to be unique and free of punctuation, so a second row of the same size
// would need something more in its name.
INSTANTIATE_TEST_SUITE_P(Sizes, ScreenLayoutTest, ::testing::ValuesIn(kScreens),
                         [](const ::testing::TestParamInfo<ScreenCase>& i) {
                             return std::to_string(i.param.width) + "x" + std::to_string(i.param.height) +
                                    (i.param.safe.top > 0 || i.param.safe.left > 0 ? "notched" : "");
                         });

}  // namespace
