// The bot speed: a seeded bot match plays the same throws, moves and messages at every speed, only faster.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/match_session.h"
#include "app/seat_spec.h"
#include "board/game_token.h"
#include "engine/game_engine.h"
#include "match/round_manager.h"
#include "scenes/game_scene.h"
#include "shell/pace.h"

namespace brevaloapp {
namespace {

using namespace CompleteProject;

struct Played {
    std::vector<std::string> messages;
    // Each token's own run of (status, path index) changes: how far apart two tokens' changes fall depends on
    // the pace (a token sent home flies there while the next seat is announced), what each token does does not.
    std::vector<std::vector<std::pair<int, int>>> tokens = std::vector<std::vector<std::pair<int, int>>>(16);
    double seconds = 0;
};

Played playAt(BotSpeed speed, std::uint64_t seed, const std::filesystem::path& dir) {
    std::filesystem::remove_all(dir);
    SessionOptions o;
    o.seed = seed;
    o.prefsDir = dir;
    o.botSpeed = speed;
    MatchSession s(o);
    storeSeats(s.prefs(), parseSeats("Y:bot,B:bot,R:bot,G:bot").seats);
    s.load(kGameScene);
    Played p;
    for (long frame = 0; frame < long(4 * 3600 / MatchSession::kFrame); ++frame) {
        s.frame();
        RoundManager* r = s.rounds();
        GameEngine* e = s.engine();
        if (!r || !e) continue;
        for (int i = 0; i < 16; ++i) {
            const std::pair<int, int> now{int(e->fichas[i]->status), e->fichas[i]->ipath};
            if (p.tokens[i].empty() || p.tokens[i].back() != now) p.tokens[i].push_back(now);
        }
        if (r->Fase == ENDGAME) {
            p.seconds = frame * MatchSession::kFrame;
            break;
        }
    }
    p.messages.assign(s.messages().begin(), s.messages().end());
    std::filesystem::remove_all(dir);
    return p;
}

TEST(BotSpeed, ASeedPlaysTheSameMatchAtEverySpeedOnlyFaster) {
    const auto dir = std::filesystem::path(::testing::TempDir()) / ("bot_speed_" + std::to_string(::getpid()));
    for (std::uint64_t seed : {5u}) {
        const Played normal = playAt(SPEED_NORMAL, seed, dir);
        ASSERT_GT(normal.seconds, 0) << "the match should end";
        ASSERT_GT(normal.messages.size(), 40u);
        double previous = normal.seconds;
        for (BotSpeed speed : {SPEED_FAST, SPEED_INSTANT}) {
            const Played p = playAt(speed, seed, dir);
            EXPECT_EQ(p.messages, normal.messages) << "seed " << seed << " speed " << speed;
            EXPECT_EQ(p.tokens, normal.tokens) << "seed " << seed << " speed " << speed;
            EXPECT_LT(p.seconds, previous * 0.6) << "seed " << seed << " speed " << speed;
            previous = p.seconds;
        }
    }
}

}  // namespace
}  // namespace brevaloapp
