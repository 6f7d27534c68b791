// Cost of the two rules queries the game runs most: the legality of one move and the bot's choice.

#include <benchmark/benchmark.h>

#include "board/game_player.h"
#include "board/game_token.h"
#include "engine/game_engine.h"
#include "match/round_manager.h"
#include "runtime/core/runtime.h"

namespace {

using namespace CompleteProject;

// Grouped by colour, four names each, so index i gives the colour as i / 4 and the token as i % 4:
// "B3" at index 6 is colour 1, token 2. The positions below use the same order.
const char* const kNames[16] = {"Y1", "Y2", "Y3", "Y4", "B1", "B2", "B3", "B4",
                                "R1", "R2", "R3", "R4", "G1", "G2", "G3", "G4"};

// A mid-game board: every colour with tokens spread over the track, a barrier and a token in its lane.
struct Board {
    platform::Runtime rt;
    GameEngine* engine = nullptr;
    RoundManager* rounds = nullptr;

    Board() {
        // The builder sets engine and rounds through the captured this, and the lines after
        // requestLoad dereference both, so the load has to have run it by then.
        rt.registerScene("bench", [this](platform::Scene& s) {
            auto& fichas = s.createObject("Fichas");
            for (int i = 0; i < 16; ++i) s.createObject(kNames[i], &fichas).addComponent<GameToken>(Colors(i / 4), i % 4);
            auto& board = s.createObject("tablero");
            engine = &board.addComponent<GameEngine>();
            rounds = &board.addComponent<RoundManager>();
            const char* seats[4] = {"btPlayer1", "btPlayer2", "btPlayer3", "btPlayer4"};
            for (int c = 0; c < 4; ++c) s.createObject(seats[c]).addComponent<GamePlayer>().gameColor = Colors(c);
        });
        rt.requestLoad("bench");
        // Position i goes to fichas[i]: Y1 and Y2 share 5, and R2 and R3 share 33.
        const int at[16] = {5, 5, 30, 66, 12, 40, -1, 2, 20, 33, 33, 50, 8, -1, 44, 60};
        for (int c = 0; c < 4; ++c) rounds->addOfflinePlayer(Colors(c), "P", false);
        for (int i = 0; i < 16; ++i) engine->fichas[i]->setupToken(at[i]);
        engine->currentPlayer = rounds->players[0];
    }
};

void BM_checkPath(benchmark::State& state) {
    Board b;
    const int count = int(state.range(0));
    int i = 0;
    for (auto _ : state) {
        // The mask walks the sixteen tokens in turn (16 & 15 is 0 again), so the figure averages
        // over them all. DoNotOptimize keeps the unused answer from being compiled away.
        benchmark::DoNotOptimize(b.engine->checkPath(*b.engine->fichas[i & 15], count));
        ++i;
    }
}
BENCHMARK(BM_checkPath)->Arg(1)->Arg(6)->Arg(20);

void BM_selectMove(benchmark::State& state) {
    Board b;
    // Set once, outside the timed loop.
    b.engine->currentDice = int(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(b.engine->selectMove());
}
BENCHMARK(BM_selectMove)->Arg(3)->Arg(5)->Arg(6)->Arg(20);

}  // namespace
