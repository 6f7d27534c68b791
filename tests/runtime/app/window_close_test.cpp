// Closing the real window in the middle of a match, by its close button or by Ctrl+Q: the window answers at once,
// and the match it was playing is kept on disk and can be taken up again where it stood.

#include <gtest/gtest.h>

#include <SDL.h>

#include <array>

#include "board/game_player.h"
#include "match/match_keeper.h"
#include "match/round_manager.h"
#include "runtime/app/window.h"
#include "support/harness.h"

using namespace CompleteProject;

TEST(WindowClose, ClosingTheWindowDuringAMatchKeepsItForResume) {
    platform::Window window;
    platform::WindowOptions o;
    o.hidden = true;
    if (!window.open(o)) GTEST_SKIP() << "no GL context: " << window.error();
    const bool keeping = MatchKeeper::keeping();
    MatchKeeper::keeping() = true;
    for (const bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "Ctrl+Q" : "the close button");
        harness::GameHarness h(6);
        h.seat({{YELLOW, true, "Ana"}, {BLUE, true, "Bo"}});
        h.loadGame();
        auto* keeper = h.scene().find("tablero")->getComponent<MatchKeeper>();
        ASSERT_NE(keeper, nullptr);
        // The opening roll's first throw is saved.
        for (int i = 0; i < 60 * 30 && keeper->savesWritten() < 1; ++i) {
            ASSERT_TRUE(window.pumpAndFrame(h.runtime(), 1.0f / 60));
            window.present();
        }
        ASSERT_GE(keeper->savesWritten(), 1);
        std::array<int, 4> thrown{};
        for (int s = 0; s < 4; ++s) thrown[s] = h.rounds().players[s]->startDice;

        SDL_Event quit{};
        if (byKey) {
            quit.type = SDL_KEYDOWN;
            quit.key.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
            quit.key.state = SDL_PRESSED;
            quit.key.keysym.sym = SDLK_q;
            quit.key.keysym.mod = KMOD_LCTRL;
        } else {
            quit.type = SDL_QUIT;
        }
        ASSERT_EQ(SDL_PushEvent(&quit), 1) << SDL_GetError();
        EXPECT_FALSE(window.pumpAndFrame(h.runtime(), 1.0f / 60)) << "the window answers its close request";

        const SaveRead saved = MatchKeeper::readSaved();
        ASSERT_TRUE(saved.match) << saved.detail;
        EXPECT_EQ(saved.match->phase, FIRSTGAME);
        for (int s = 0; s < 4; ++s) EXPECT_EQ(saved.match->seats[s].startDice, thrown[s]) << s;

        // Taken up again, the roll goes on from the throws already made.
        ASSERT_TRUE(MatchKeeper::resumeNext().match);
        h.loadGame();
        EXPECT_EQ(h.rounds().Fase, FIRSTGAME);
        for (int s = 0; s < 4; ++s) EXPECT_EQ(h.rounds().players[s]->startDice, thrown[s]) << s;
        EXPECT_EQ(h.rounds().players[0]->playerName, "Ana");
    }
    MatchKeeper::keeping() = keeping;
}
