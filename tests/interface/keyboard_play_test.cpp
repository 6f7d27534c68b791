// Keyboard play without a window: the keys as the window queues them, frame by frame. Space throws whenever a
// throw is awaited, even after the focus ring had been on the message line's close button; Tab reads the options
// panel a column at a time; S asks for the suggestion.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/game_player.h"
#include "board/game_token.h"
#include "dice/dice_roller.h"
#include "engine/game_engine.h"
#include "interface/game_interface.h"
#include "interface/hint_marks.h"
#include "match/round_manager.h"
#include "platform/dice_kit.h"
#include "platform/keys.h"
#include "platform/ui.h"
#include "support/harness.h"

namespace {

using namespace CompleteProject;
using platform::Key;

class KeyboardPlayHeadless : public ::testing::Test {
protected:
    void SetUp() override {
        // The seats are chosen before the game scene is loaded, since the scene starts with them:
        // one human against one computer player.
        h.seat({{YELLOW, false, "Ana"}, {BLUE, true, "Bo"}});
        h.loadGame();
    }
    void key(Key k, bool down, bool shift = false) {
        // Two frames follow each queued event, so that it has been taken up and its effect shows
        // before the next event or check.
        platform::Keys::queue({k, down, shift, false});
        h.frames(2);
    }
    // Press and release are separate events with frames between them, as from a real keyboard.
    void stroke(Key k) {
        key(k, true);
        key(k, false);
    }
    // An object that is active itself but sits in a hidden panel counts as not shown, and so does
    // one that does not exist.
    bool shown(const char* name) {
        platform::GameObject* o = h.scene().findIncludingInactive(name);
        return o && o->activeInHierarchy();
    }
    // Asks whether the throw button can be reached, not merely whether it exists; the tests use
    // this as the sign that the human may throw.
    bool throwAwaited() {
        auto* b = h.interface().btDice ? h.interface().btDice->getComponent<platform::Button>() : nullptr;
        return b && platform::ui::reachable(*b);
    }
    std::string focused() {
        platform::Selectable* f = platform::ui::keyFocus(h.scene());
        return f ? f->gameObject().name() : "";
    }
    harness::GameHarness h{7};
};

TEST_F(KeyboardPlayHeadless, SpaceThrowsEvenAfterTheFocusClosedAMessage) {
    ASSERT_TRUE(h.runUntil([&] { return throwAwaited() && shown("btMessageOff"); }, 30));
    // Tab is pressed until the close button has the focus. The limit of 20 turns a focus that
    // never gets there into a failed check below instead of an endless loop.
    for (int i = 0; i < 20 && focused() != "btMessageOff"; ++i) stroke(Key::Tab);
    ASSERT_EQ(focused(), "btMessageOff");
    stroke(Key::Space);
    EXPECT_FALSE(shown("PanelMensajes")) << "Space on the focused close button closes the message";
    // The message panel comes back with the same close button, which is the case at risk: if the
    // focus returned with it, the next Space would close the message instead of throwing.
    h.interface().sayMessage("A new message", false);
    h.frames(2);
    ASSERT_TRUE(shown("btMessageOff"));
    EXPECT_EQ(focused(), "") << "a new message does not take the focus back";
    platform::DiceDebug::forceNextValue(6);
    // Here the key stays down for a further 0.4 seconds, unlike stroke(), so a held Space is
    // covered as well as a tapped one.
    key(Key::Space, true);
    h.step(0.4);
    key(Key::Space, false);
    EXPECT_TRUE(shown("PanelMensajes")) << "the message stays";
    EXPECT_TRUE(h.runUntil([&] { return h.rounds().players[YELLOW]->startDice == 6; }, 15)) << "Space threw the die";
}

TEST_F(KeyboardPlayHeadless, EachThrowAwaitedFreesTheKeysOfTheFocusLeftBefore) {
    ASSERT_TRUE(h.runUntil([&] { return throwAwaited() && shown("btMessageOff"); }, 30));
    // The human gets a 6 and the computer a 1, so that the first turn of the main game falls to
    // the human. Each value is forced just ahead of the throw it is meant for.
    platform::DiceDebug::forceNextValue(6);
    stroke(Key::Space);
    platform::DiceDebug::forceNextValue(1);
    // The focus is put on the message line's close button while the computer throws ...
    ASSERT_TRUE(h.runUntil([&] { return !throwAwaited() && shown("btMessageOff"); }, 30));
    for (int i = 0; i < 20 && focused() != "btMessageOff"; ++i) stroke(Key::Tab);
    ASSERT_EQ(focused(), "btMessageOff");
    // The phase is checked as well, because a throw is also awaited during the opening roll. The
    // close button must still be showing at this point, or Space would have nothing to be diverted
    // to.
    ASSERT_TRUE(h.runUntil([&] { return h.rounds().Fase == MAINGAME && throwAwaited(); }, 60));
    ASSERT_TRUE(shown("btMessageOff"));
    // ... and the throw awaited then takes Space.
    platform::DiceDebug::forceNextValue(3);
    stroke(Key::Space);
    EXPECT_TRUE(shown("PanelMensajes"));
    EXPECT_TRUE(h.runUntil([&] { return h.engine().currentDice == 3; }, 15)) << "Space threw the die";
}

TEST_F(KeyboardPlayHeadless, TabReadsTheOptionsPanelAColumnAtATime) {
    ASSERT_TRUE(h.runUntil([&] { return throwAwaited(); }, 30));
    ASSERT_TRUE(h.click("btConfig"));
    // The panel gets a second to open before the controls are listed.
    h.step(1);
    std::vector<std::string> order;
    for (platform::Selectable* c : platform::ui::focusableControls(h.scene())) order.push_back(c->gameObject().name());
    // Gives the position in the focus order, or -1 when the control is not in it. The names are
    // checked for presence first, because -1 would satisfy the "comes before" comparisons below.
    auto at = [&](const char* name) {
        for (std::size_t i = 0; i < order.size(); ++i)
            if (order[i] == name) return int(i);
        return -1;
    };
    for (const char* name : {"optAutoTurn", "optTiempo", "optMusicOff", "btView2D", "btView3D", "btApply", "btExit"})
        ASSERT_GE(at(name), 0) << name;
    EXPECT_LT(at("optAutoTurn"), at("optTiempo"));
    EXPECT_LT(at("optTiempo"), at("optMusicOff"));
    EXPECT_LT(at("optMusicOff"), at("btView2D")) << "the first column is read to its end before the second";
    EXPECT_LT(at("btView2D"), at("btView3D")) << "side by side in a column: left to right";
    EXPECT_LT(at("btView3D"), at("btApply"));
    EXPECT_LT(at("btApply"), at("btExit"));
}

TEST_F(KeyboardPlayHeadless, SAsksForTheSuggestion) {
    // SetUp has already loaded the game, so the option is switched on while it runs and has to
    // take effect without a reload.
    h.prefs().setInt("key_opt_hints", 1);
    ASSERT_TRUE(h.runUntil([&] { return throwAwaited(); }, 30));
    platform::DiceDebug::forceNextValue(6);
    stroke(Key::Space);
    platform::DiceDebug::forceNextValue(1);
    ASSERT_TRUE(h.runUntil([&] { return h.rounds().Fase == MAINGAME && throwAwaited(); }, 60));
    platform::DiceDebug::forceNextValue(3);
    stroke(Key::Space);
    // A suggestion can be asked for only once the throw has settled and a token may be chosen, so
    // both the engine's flag and the button are awaited before S is pressed.
    ASSERT_TRUE(h.runUntil([&] { return h.engine().canClick && shown("btSuggest"); }, 15));
    stroke(Key::LetterS);
    GameToken* t = h.engine().suggestion();
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->isBlinking) << "S marked the suggestion";
    EXPECT_FALSE(h.engine().moveDone) << "and played nothing";
}

}  // namespace
