/*
 * Checks which interface objects lie under a point and how a press, a drag and a release turn into
 * widget events. The fixture builds one panel with two overlapping buttons whose listeners append
 * to a shared log, so a test can compare the exact order of events. uiPointerDown picks the widget
 * that holds the press, uiPointerMove feeds it while it is held, and uiPointerUp releases it, so
 * the calls must come in that order. The return values tell whether the interface took the event.
 * Later tests drive the same path by widget name and through the queue of the Input service.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input.h"
#include "runtime/ui/ui_fixture.h"

using namespace platform;
using uitest::UiScene;

namespace {

std::vector<std::string> names(const std::vector<GameObject*>& objects) {
    std::vector<std::string> out;
    for (auto* o : objects) out.push_back(o->name());
    return out;
}

// A panel with a background image, and two buttons overlapping inside it; the later one is drawn on top.
class UiPointerTest : public ::testing::Test {
protected:
    UiPointerTest() {
        panel = &ui.object("PanelPlayer");
        // Child positions are relative to the panel, so on the canvas the panel covers x 100 to
        // 700 and y 100 to 500, btSurrender x 300 to 500 and y 300 to 400, and btSwitchView x 400
        // to 600 and y 350 to 450. The points in the tests follow from this: (450, 375) lies on
        // both buttons, (350, 320) only on btSurrender, (550, 420) only on btSwitchView.
        uitest::placeTopLeft(*panel, 100, 100, 600, 400);
        background = &panel->addComponent<Image>();
        group = &panel->addComponent<DisplayGroup>();
        under = &ui.widget<Button>("btSurrender", 200, 200, 200, 100, panel);
        under->gameObject().addComponent<Image>();
        over = &ui.widget<Button>("btSwitchView", 300, 250, 200, 100, panel);
        over->gameObject().addComponent<Image>();
        // The caption covers its button and catches the pointer: presses on it go to the button.
        GameObject& caption = ui.object("caption", &over->gameObject());
        uitest::placeTopLeft(caption, 0, 0, 200, 100);
        auto& text = caption.addComponent<Text>();
        text.setText("View");
        text.raycastTarget = true;
        for (auto [b, tag] : {std::pair{under, std::string("under")}, std::pair{over, std::string("over")}}) {
            // The tag is captured by copy because the listeners run long after the loop's pairs
            // are gone.
            b->onPress.addListener([this, tag] { log.push_back(tag + ".press"); });
            b->onRelease.addListener([this, tag] { log.push_back(tag + ".release"); });
            b->onClick.addListener([this, tag] { log.push_back(tag + ".click"); });
        }
    }
    Scene& scene() { return ui.scene(); }

    UiScene ui;
    GameObject* panel;
    Image* background;
    DisplayGroup* group;
    Button* under;
    Button* over;
    std::vector<std::string> log;
};

TEST_F(UiPointerTest, HitTestListsTheObjectsUnderThePointTopMostFirst) {
    // The caption is a child of btSwitchView and is drawn over it, so it comes first; btSurrender
    // is an earlier sibling and comes after both.
    EXPECT_EQ(names(uiHitTest(scene(), {450, 375})),
              (std::vector<std::string>{"caption", "btSwitchView", "btSurrender", "PanelPlayer"}));
    EXPECT_EQ(names(uiHitTest(scene(), {350, 320})), (std::vector<std::string>{"btSurrender", "PanelPlayer"}));
    EXPECT_EQ(names(uiHitTest(scene(), {150, 150})), (std::vector<std::string>{"PanelPlayer"}));
    EXPECT_TRUE(uiHitTest(scene(), {50, 50}).empty());

    // A transparent, inert picture catches nothing; a transparent live button still does.
    background->setOpacity(0);
    under->gameObject().getComponent<Image>()->setOpacity(0);
    EXPECT_EQ(names(uiHitTest(scene(), {350, 320})), (std::vector<std::string>{"btSurrender"}));
    under->interactable = false;
    EXPECT_TRUE(uiHitTest(scene(), {350, 320}).empty());

    // A group that does not block raycasts lets the pointer through its whole branch.
    under->interactable = true;
    group->blocksRaycasts = false;
    // The buttons are still active and interactable here; the flag on the panel's group alone
    // hides the panel, both buttons and the caption from the pointer.
    EXPECT_TRUE(uiHitTest(scene(), {450, 375}).empty());
    group->blocksRaycasts = true;
    panel->setActive(false);
    EXPECT_TRUE(uiHitTest(scene(), {450, 375}).empty());
}

TEST_F(UiPointerTest, HigherCanvasesAreHitFirst) {
    GameObject& popup = scene().createObject("PopupCanvas");
    popup.addComponent<Canvas>().sortingOrder = 5;
    popup.addComponent<UiRect>();
    // The veil covers the whole canvas, so only the sorting order decides whether it or the
    // caption is hit first.
    uitest::placeTopLeft(scene().createObject("Veil", &popup), 0, 0, 1280, 720).gameObject().addComponent<Image>();
    EXPECT_EQ(names(uiHitTest(scene(), {450, 375})).front(), "Veil");
    popup.getComponent<Canvas>()->sortingOrder = -1;
    EXPECT_EQ(names(uiHitTest(scene(), {450, 375})).front(), "caption");
    // The draw order runs from back to front, the reverse of the hit test, and lists canvases too,
    // although they hold no graphic to hit.
    EXPECT_EQ(names(uiDrawOrder(scene())),
              (std::vector<std::string>{"PopupCanvas", "Veil", "MainCanvas", "PanelPlayer", "btSurrender",
                                        "btSwitchView", "caption"}));
}

TEST_F(UiPointerTest, ReleaseOverThePressedButtonClicksIt) {
    EXPECT_TRUE(uiPointerDown(scene(), {450, 375}));  // on the caption: the button above it takes the press
    EXPECT_TRUE(over->isPressed());
    // The release point differs from the press point; a click only needs both to resolve to the
    // same button.
    EXPECT_TRUE(uiPointerUp(scene(), {460, 380}));
    EXPECT_EQ(log, (std::vector<std::string>{"over.press", "over.release", "over.click"}));
    EXPECT_FALSE(over->isPressed());
}

TEST_F(UiPointerTest, ReleaseElsewhereOnlyReleasesThePressedButton) {
    EXPECT_TRUE(uiPointerDown(scene(), {450, 375}));
    // btSurrender gets no event at all: a release goes to the widget that took the press, not to
    // the one under the pointer.
    EXPECT_TRUE(uiPointerUp(scene(), {350, 320}));  // over the other button
    EXPECT_EQ(log, (std::vector<std::string>{"over.press", "over.release"}));
    log.clear();
    EXPECT_TRUE(uiPointerDown(scene(), {350, 320}));
    // Off the interface altogether: still the interface's release, since a widget held the press.
    EXPECT_TRUE(uiPointerUp(scene(), {1000, 700}));
    EXPECT_EQ(log, (std::vector<std::string>{"under.press", "under.release"}));
}

TEST_F(UiPointerTest, InertWidgetsTakeThePressWithoutActing) {
    over->interactable = false;
    // The press lands on the interface (so it must not reach the board) but no widget acts.
    EXPECT_TRUE(uiPointerDown(scene(), {550, 420}));
    EXPECT_TRUE(uiPointerUp(scene(), {550, 420}));
    EXPECT_TRUE(log.empty());
    // A disabled group stops its children as well.
    over->interactable = true;
    // The button's own flag is true again, so the group on its parent is the only thing that stops
    // it.
    group->interactable = false;
    EXPECT_TRUE(uiPointerDown(scene(), {550, 420}));
    uiPointerUp(scene(), {550, 420});
    EXPECT_TRUE(log.empty());
    // The point is outside the panel, so nothing takes the press and the caller may pass it on.
    EXPECT_FALSE(uiPointerDown(scene(), {20, 20}));
}

TEST_F(UiPointerTest, AButtonDisabledWhileHeldIsReleasedButNotClicked) {
    // The press makes the button the held widget. Disabling it afterwards must not swallow the
    // release, or whoever heard the press would wait for its end.
    uiPointerDown(scene(), {550, 420});
    over->interactable = false;
    uiPointerUp(scene(), {550, 420});
    EXPECT_EQ(log, (std::vector<std::string>{"over.press", "over.release"}));
}

TEST_F(UiPointerTest, PressAndReleaseByNameFollowThePointerRules) {
    EXPECT_FALSE(ui::release(scene(), "btSwitchView"));  // nothing is held
    EXPECT_TRUE(ui::press(scene(), "btSwitchView"));
    // A refused release leaves the held button as it was, which is why the next call still
    // succeeds and clicks.
    EXPECT_FALSE(ui::release(scene(), "btSurrender"));  // not the one held
    EXPECT_TRUE(ui::release(scene(), "btSwitchView"));
    EXPECT_EQ(log, (std::vector<std::string>{"over.press", "over.release", "over.click"}));
    group->interactable = false;
    EXPECT_FALSE(ui::press(scene(), "btSwitchView"));
}

TEST_F(UiPointerTest, SliderFollowsThePointerWhileHeld) {
    auto& s = ui.widget<Slider>("FovSlider", 100, 600, 400, 20);
    int presses = 0, releases = 0;
    s.onPress.addListener([&] { ++presses; });
    s.onRelease.addListener([&] { ++releases; });
    EXPECT_TRUE(uiPointerDown(scene(), {200, 610}));
    // The bar runs from x 100 to 500, so x 200 gives (200 - 100) / 400 = 0.25. Only x counts, and
    // positions past the end are clamped to 1.
    EXPECT_FLOAT_EQ(s.value(), 0.25f);
    EXPECT_TRUE(uiPointerMove(scene(), {400, 900}));  // dragging off the bar still drags
    EXPECT_FLOAT_EQ(s.value(), 0.75f);
    uiPointerMove(scene(), {9000, 610});
    EXPECT_FLOAT_EQ(s.value(), 1);
    uiPointerUp(scene(), {9000, 610});
    // Once released, the slider no longer follows: x 100 would otherwise have set it to 0.
    EXPECT_FALSE(uiPointerMove(scene(), {100, 610}));
    EXPECT_FLOAT_EQ(s.value(), 1);
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(releases, 1);
}

TEST_F(UiPointerTest, AListenerMayReplaceTheSceneDuringTheRelease) {
    ui.rt.registerScene("menu", [](Scene& s) { s.createObject("MainCanvas").addComponent<Canvas>(); });
    over->onRelease.addListener([this] { ui.rt.requestLoad("menu"); });  // outside a frame: at once
    uiPointerDown(scene(), {550, 420});
    // The reference is taken before the release because scene() returns the new scene once the
    // listener has run. uiPointerUp must not touch the old scene's widgets after that, so no click
    // follows the release. The log belongs to the fixture and outlives the load.
    Scene& old = scene();
    EXPECT_TRUE(uiPointerUp(old, {550, 420}));
    EXPECT_EQ(ui.rt.scene()->name(), "menu");
    EXPECT_EQ(log, (std::vector<std::string>{"over.press", "over.release"}));
}

TEST_F(UiPointerTest, ADestroyedPressedWidgetIsForgotten) {
    uiPointerDown(scene(), {550, 420});
    scene().destroy(over->gameObject());
    ui.rt.frame(1.0f / 60);
    // A release at this same empty point returns true while a widget holds the press; false here
    // shows that the destroyed button no longer counts as held.
    EXPECT_FALSE(uiPointerUp(scene(), {1000, 700}));
    EXPECT_EQ(log, (std::vector<std::string>{"over.press"}));
}

}  // namespace

namespace {

TEST_F(UiPointerTest, PointerEventsOfTheInputServiceReachTheWidgets) {
    // Queued events reach the widgets when the runtime runs a frame, so each one needs a frame
    // before the log is checked.
    Input::queuePointerDown({550, 420});
    ui.rt.frame(1.0f / 60);
    EXPECT_EQ(log, (std::vector<std::string>{"over.press"}));
    EXPECT_EQ(names(Input::uiHitTest({550, 420})).front(), "caption");
    Input::queuePointerUp({550, 420});
    ui.rt.frame(1.0f / 60);
    EXPECT_EQ(log, (std::vector<std::string>{"over.press", "over.release", "over.click"}));
}

TEST_F(UiPointerTest, CanvasFollowsTheScreenSize) {
    Screen::setSize(2560, 1440);
    Rect r = over->gameObject().getComponent<UiRect>()->screenRect();
    // Screen's size is static and would carry over into later tests, so it is restored as soon as
    // the rectangle is read. At scale 2 the button's x of 400 becomes 800 and its width of 200
    // becomes 400.
    Screen::setSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
    EXPECT_FLOAT_EQ(r.x, 800);
    EXPECT_FLOAT_EQ(r.width, 400);
}

}  // namespace
