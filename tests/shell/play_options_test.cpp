// The options of how a match is played, in the menu's and in the game's options panels: the single-move option
// and the hints (both off on a first run) and the computer seats' speed show what is stored when the panel
// opens, and only Apply stores what was changed.

#include <gtest/gtest.h>

#include "platform/localisation.h"
#include "platform/ui.h"
#include "scenes/scenes.h"
#include "shell/pace.h"
#include "shell/stored_keys.h"
#include "support/harness.h"

namespace {

using namespace CompleteProject;

struct Panel {
    const char* what;
    const char* open;
    const char* apply;
    const char* close;
    const char* speed;
};

bool isOn(platform::Scene& s, const char* name) { return s.findIncludingInactive(name)->getComponent<platform::Toggle>()->isOn(); }
int speedShown(platform::Scene& s, const char* name) {
    return s.findIncludingInactive(name)->getComponent<platform::Dropdown>()->value();
}

void checkPanel(harness::GameHarness& h, const Panel& p) {
    SCOPED_TRACE(p.what);
    platform::Scene& s = *h.runtime().scene();
    ASSERT_TRUE(h.click(p.open));
    h.step(0.6);
    EXPECT_FALSE(isOn(s, "optAutoMove")) << "off on a first run";
    EXPECT_FALSE(isOn(s, "optHints")) << "off on a first run";
    EXPECT_EQ(speedShown(s, p.speed), SPEED_NORMAL);
    auto* speed = s.findIncludingInactive(p.speed)->getComponent<platform::Dropdown>();
    ASSERT_EQ(speed->options().size(), 3u);
    EXPECT_EQ(speed->options()[2], platform::localisation().translate("UI_SPEED_INSTANT"));

    // Changed and closed: nothing is stored, and the panel shows the store again when it opens.
    ASSERT_TRUE(h.click("optAutoMove"));
    ASSERT_TRUE(h.click("optHints"));
    ASSERT_TRUE(platform::ui::selectOption(s, p.speed, SPEED_INSTANT));
    ASSERT_TRUE(h.click(p.close));
    h.step(0.6);
    EXPECT_FALSE(StoredPrefs::autoMoveOn());
    EXPECT_FALSE(StoredPrefs::hintsOn());
    EXPECT_EQ(Pace::botSpeed(), SPEED_NORMAL);
    ASSERT_TRUE(h.click(p.open));
    h.step(0.6);
    EXPECT_FALSE(isOn(s, "optAutoMove"));
    EXPECT_EQ(speedShown(s, p.speed), SPEED_NORMAL);

    // Applied: stored, and shown so when the panel opens again.
    ASSERT_TRUE(h.click("optAutoMove"));
    ASSERT_TRUE(h.click("optHints"));
    ASSERT_TRUE(platform::ui::selectOption(s, p.speed, SPEED_FAST));
    ASSERT_TRUE(h.click(p.apply));
    h.step(0.6);
    EXPECT_TRUE(StoredPrefs::autoMoveOn());
    EXPECT_TRUE(StoredPrefs::hintsOn());
    EXPECT_EQ(Pace::botSpeed(), SPEED_FAST);
    ASSERT_TRUE(h.click(p.open));
    h.step(0.6);
    EXPECT_TRUE(isOn(s, "optAutoMove"));
    EXPECT_TRUE(isOn(s, "optHints"));
    EXPECT_EQ(speedShown(s, p.speed), SPEED_FAST);
    ASSERT_TRUE(h.click(p.close));
    h.step(0.6);
}

TEST(PlayOptions, TheMenuShowsTheStoreAndApplyStoresThem) {
    harness::GameHarness h(3);
    registerMenuScene();
    h.runtime().requestLoad("brevalomenu");
    h.step(0.5);
    checkPanel(h, {"menu", "btOptions", "btApplyOptions", "btCloseOptions", "botSpeed"});
}

TEST(PlayOptions, TheGameShowsTheStoreAndApplyStoresThem) {
    harness::GameHarness h(3);
    h.seat({{YELLOW, false, "Ana"}, {BLUE, true, "Bruno"}});
    h.loadGame();
    h.startGame(YELLOW);
    h.frames(2);
    checkPanel(h, {"game", "btConfig", "btApply", "btCloseOptions", "optBotSpeed"});
}

}  // namespace
