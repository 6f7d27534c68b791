// Every text of the interface keeps at least 4.5:1 of contrast against what it is drawn on, in every state a
// player meets and in every phase of a blink: the opening roll, a human's turn with the token buttons of each
// colour, each panel and the dialog, the results, and the menu's panels. What a text is drawn on is the stack of
// pictures painted before it under its centre; where they let the 3D scene show through, both a black and a
// white scene are tried.

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "board/game_player.h"
#include "engine/game_engine.h"
#include "interface/game_interface.h"
#include "match/round_manager.h"
#include "platform/color.h"
#include "platform/tween.h"
#include "platform/ui.h"
#include "scenes/scenes.h"
#include "support/harness.h"

using namespace platform;
using namespace CompleteProject;

namespace {

// The worst contrast of each shown text of the scene, as "name ratio" lines for those under the minimum.
std::vector<std::string> lowContrast(Scene& scene, float minimum = 4.5f) {
    std::vector<std::string> low;
    const std::vector<GameObject*> order = uiDrawOrder(scene);
    for (std::size_t i = 0; i < order.size(); ++i) {
        GameObject& o = *order[i];
        auto* text = o.getComponent<Text>();
        auto* rect = o.getComponent<UiRect>();
        if (!text || !rect || text->text.empty() || !o.activeInHierarchy()) continue;
        const float alpha = text->effectiveOpacity();  // its colour's alpha and its groups' opacity
        if (alpha <= 0.01f) continue;
        const Vec2 c = rect->screenRect().center();
        float worst = 21;
        for (const Color base : {Color::black(), Color::white()}) {
            Color under = base;
            for (std::size_t j = 0; j <= i; ++j) {  // its own face, then what lies above it
                auto* img = order[j]->getComponent<Image>();
                auto* r = order[j]->getComponent<UiRect>();
                if (!img || !r || !order[j]->activeInHierarchy() || !r->screenRect().contains(c)) continue;
                Color face = img->color;
                face.a = img->effectiveOpacity();
                if (face.a > 0.01f) under = over(face, under);
            }
            Color ink = text->color;
            ink.a = alpha;
            worst = std::min(worst, contrastRatio(over(ink, under), under));
        }
        if (worst < minimum) {
            std::ostringstream s;
            s << o.name() << " \"" << text->text << "\" " << worst;
            if (std::getenv("CONTRAST_DEBUG"))
                for (std::size_t j = 0; j <= i; ++j)
                    if (auto* r = order[j]->getComponent<UiRect>(); r && order[j]->getComponent<Image>() && order[j]->activeInHierarchy() && r->screenRect().contains(c))
                        s << " [" << order[j]->name() << " a=" << order[j]->getComponent<Image>()->effectiveOpacity() << "]";
            low.push_back(s.str());
        }
    }
    return low;
}

// Checks the scene over a second of frames, so every phase of a blink is seen.
void checkOverABlink(harness::GameHarness& h, Scene& scene, const std::string& state) {
    for (int k = 0; k < 12; ++k) {
        for (const std::string& l : lowContrast(scene)) ADD_FAILURE() << state << ", frame " << k << ": " << l;
        if (::testing::Test::HasFailure()) return;
        h.step(1.0 / 12);
    }
}

TEST(Contrast, EveryTextReadsInEveryStateOfTheGame) {
    harness::GameHarness h(5);
    h.seat({{YELLOW, false, "Ana"}, {BLUE, false, "Bruno"}, {RED, false, "Carla"}, {GREEN, false, "Dora"}});
    h.loadGame();
    h.step(2.0);
    checkOverABlink(h, h.scene(), "opening roll");
    h.startGame(0);
    // Each seat on turn in turn, its name marked and its token buttons shown in its colour.
    for (int seat = 0; seat < 4 && !::testing::Test::HasFailure(); ++seat) {
        h.rounds().playerIndex = seat;
        h.engine().currentPlayer = h.rounds().players[size_t(seat)];
        h.interface().setBlink(seat);
        h.interface().setupScreenTokensIndex(Colors(seat));
        h.interface().showTokenButtons = true;
        h.interface().updateTokenButtons();
        h.interface().enableTimer(TIMER_DICE);
        ASSERT_NE(h.scene().find("btToken1"), nullptr) << "the token buttons are shown";
        ASSERT_NE(h.scene().find("TurnMark" + std::to_string(seat + 1)), nullptr) << "the seat on turn is marked";
        checkOverABlink(h, h.scene(), "seat " + std::to_string(seat) + " on turn");
    }
    for (const char* open : {"btConfig", "btPlayer2"}) {
        ASSERT_TRUE(h.click(open)) << open;
        h.step(1.0);
        checkOverABlink(h, h.scene(), std::string("panel of ") + open);
        ASSERT_TRUE(h.click(std::string(open) == "btConfig" ? "btCloseOptions" : "btClosePlayer"));
        h.step(1.0);
    }
    ASSERT_TRUE(h.click("btPlayer1"));
    h.step(1.0);
    ASSERT_TRUE(h.click("btSurrender"));
    h.step(1.0);
    checkOverABlink(h, h.scene(), "the give-up dialog");
    ASSERT_TRUE(h.click("btConfirmYes"));
    h.step(0.5);
    h.rounds().deletePlayer(BLUE);
    h.rounds().deletePlayer(RED);
    h.step(1.5);
    ASSERT_EQ(h.rounds().Fase, ENDGAME);
    checkOverABlink(h, h.scene(), "results");
}

TEST(Contrast, EveryTextReadsInTheMenu) {
    harness::GameHarness h(6);
    registerMenuScene();
    h.runtime().requestLoad("brevalomenu");
    h.step(1.0);
    Scene& s = *h.runtime().scene();
    checkOverABlink(h, s, "menu");
    for (auto [open, back] : {std::pair{"btPlay3D", "btCloseGame"}, {"btOptions", "btCloseOptions"}, {"btHelp", "btCloseHelp"},
                              {"btAbout", "btCloseAbout"}, {"btPrivacy", "btClosePrivacy"}}) {
        ASSERT_TRUE(ui::click(s, open));
        h.step(1.0);
        checkOverABlink(h, s, open);
        ASSERT_TRUE(ui::click(s, back));
        h.step(1.0);
    }
}

}  // namespace
