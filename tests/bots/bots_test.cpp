// The computer seats' levels: every level picks a legal move in every position met in seeded matches, and the
// searching levels take a capture or a goal that is plainly worth it where the normal bot's fixed order does not.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "bots/strategy.h"
#include "rules/match.h"
#include "rules/position_fixture.h"

namespace {

using namespace CompleteProject;
using bots::BotLevel;
using rulestest::positionWith;
using rulestest::slotNamed;

constexpr BotLevel kLevels[] = {BotLevel::Easy, BotLevel::Normal, BotLevel::Hard, BotLevel::Expert};

TEST(Bots, EveryLevelPlaysOnlyLegalMovesThroughSeededMatches) {
    struct Match {
        std::uint64_t seed;
        std::array<bool, 4> inPlay;
    };
    const Match matches[] = {{3, {true, true, true, true}}, {8, {true, false, true, false}}, {11, {false, true, true, true}}};
    int positions = 0;
    for (const Match& m : matches) {
        std::mt19937_64 rng(m.seed);
        std::uniform_int_distribution<int> die(1, 6);
        int first = 0;
        while (!m.inPlay[first]) ++first;
        const rules::Position p = rules::playMatch(
            rules::newGame(m.inPlay, first), [&] { return die(rng); },
            [&](const rules::Position& at) {
                const rules::Moves legal = rules::legalMoves(at, at.count);
                EXPECT_FALSE(legal.empty()) << "a choice is only asked for when some token can move";
                int played = -1;
                for (BotLevel level : kLevels) {
                    const int slot = bots::chooseMove(level, at, at.count);
                    EXPECT_TRUE(legal.contains(slot)) << bots::levelName(level) << " chose slot " << slot
                                                      << " with count " << int(at.count) << ", seed " << m.seed;
                    // The seat on turn plays the level that sits there: each colour its own.
                    if (level == kLevels[at.turn]) played = slot;
                }
                ++positions;
                return played;
            });
        EXPECT_EQ(p.stage, rules::Stage::Over) << "seed " << m.seed << " did not end";
    }
    EXPECT_GT(positions, 300);
    // With nothing to move there is no choice to make.
    const rules::Position stuck = positionWith(0, 4, {{"Y1", 70}});
    for (BotLevel level : kLevels) EXPECT_EQ(bots::chooseMove(level, stuck, 4), -1) << bots::levelName(level);
}

TEST(Bots, TheSearchingLevelsTakeACaptureOrAGoalWorthTaking) {
    struct Case {
        const char* what;
        rules::Position p;
        const char* take;
        const char* normalTakes;  // the fixed order's choice, to show the position asks something of the search
    };
    const Case cases[] = {
        // Y1 would close a barrier with Y2 (the normal bot's first lone-token landing); Y3 takes red's lone token
        // on square 17 and earns the 20.
        {"a capture over a barrier", positionWith(YELLOW, 3, {{"Y1", 20}, {"Y2", 23}, {"Y3", 10}, {"R1", 47}}), "Y3",
         "Y1"},
        // Y3 could step onto safe square 16; Y2 walks into the goal and earns the 10.
        {"the goal over a safe square", positionWith(YELLOW, 3, {{"Y1", 30}, {"Y2", 68}, {"Y3", 9}}), "Y2", "Y3"},
        // The 20 of a capture: Y2 lands on blue's lone token on square 34 and takes it too; Y1 only walks.
        {"a second capture with the 20", positionWith(YELLOW, 20, {{"Y1", 2}, {"Y2", 10}, {"B1", 13}, {"B2", 40}}),
         "Y2", "Y2"},
        // Red's lone token two squares ahead on square 26 is taken with a 2; the other move only walks on.
        {"a capture with a small count", positionWith(YELLOW, 2, {{"Y1", 20}, {"Y2", 40}, {"R1", 56}}), "Y1", "Y1"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(rules::legalMoves(c.p, c.p.count).size > 1) << c.what;
        EXPECT_EQ(bots::chooseMove(BotLevel::Normal, c.p, c.p.count), slotNamed(c.normalTakes)) << c.what;
        for (BotLevel level : {BotLevel::Hard, BotLevel::Expert})
            EXPECT_EQ(bots::chooseMove(level, c.p, c.p.count), slotNamed(c.take)) << bots::levelName(level) << ": " << c.what;
    }
}

// A bot is handed the position and the count thrown, nothing else; its sources reach only the rules core and its
// own headers, so no bot can come near a die before it is thrown, the random source or a value forced by tools.
// The rules core and the bots build with nothing but themselves and the standard library (brevalo_rules).
TEST(Bots, TheirSourcesAndTheRulesCoreSeeOnlyThemselves) {
    const std::filesystem::path src = std::filesystem::path(BREVALO_DATA_DIR).parent_path() / "src";
    int files = 0;
    for (const char* folder : {"rules", "bots"}) {
        for (const auto& entry : std::filesystem::directory_iterator(src / folder)) {
            std::ifstream in(entry.path());
            ++files;
            for (std::string line; std::getline(in, line);) {
                if (line.rfind("#include ", 0) != 0) continue;
                const std::string header = line.substr(9);
                const bool own = header.rfind("\"rules/", 0) == 0 || header.rfind("\"bots/", 0) == 0;
                // A standard header: <name>, no folder and no extension.
                const bool standard = header.front() == '<' && header.find_first_of("/.") == std::string::npos;
                EXPECT_TRUE(own || standard) << entry.path().filename() << ": " << line;
            }
        }
    }
    EXPECT_GE(files, 25);
}

}  // namespace
