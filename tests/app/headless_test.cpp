// The headless bot match: it plays to the end and prints the standings, the same seed replays the same match,
// human seats and bad set-ups are refused, and a match that runs out of game time is stopped as stuck.

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <set>
#include <sstream>
#include <string>

#include <unistd.h>

#include "app/headless.h"
#include "app/match_session.h"
#include "app/seat_spec.h"
#include "match/round_manager.h"
#include "platform/prefs.h"
#include "runtime/core/runtime.h"
#include "scenes/scenes.h"

namespace brevaloapp {
namespace {

class Headless : public ::testing::Test {
protected:
    void SetUp() override {
        // One directory per test and process: CTest runs the tests of this fixture side by side.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = std::filesystem::path(::testing::TempDir()) /
               ("headless_prefs_" + std::string(info->name()) + "_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    int play(HeadlessOptions o) {
        out.str("");
        err.str("");
        o.session.prefsDir = dir_;
        return runHeadless(o, out, err);
    }
    static std::string lastLine(const std::string& text) {
        std::string s = text;
        while (!s.empty() && s.back() == '\n') s.pop_back();
        return s.substr(s.rfind('\n') + 1);
    }

    std::ostringstream out, err;
    std::filesystem::path dir_;
};

TEST_F(Headless, SameSeedSameMatchAndTheStandingsAtTheEnd) {
    HeadlessOptions o;
    o.session.seed = 11;
    o.seats = "Y:bot:Ana,B:off,R:bot:Bo \"%s\",G:off";
    ASSERT_EQ(play(o), 0) << err.str();
    const std::string first = out.str();
    EXPECT_NE(first.find("result1: "), std::string::npos);
    EXPECT_NE(first.find("result2: "), std::string::npos);
    EXPECT_NE(first.find("result3: ---\nresult4: ---\n"), std::string::npos) << "two seats fill two lines";
    const std::string sig = lastLine(first);
    ASSERT_EQ(sig.rfind("signature: ", 0), 0u);
    EXPECT_EQ(sig.size(), std::string("signature: ").size() + 16);
    // Messages come one a line, the opening roll's among them with the seat's name as text.
    EXPECT_NE(first.find("Bo \"%s\"\n"), std::string::npos);

    ASSERT_EQ(play(o), 0);
    EXPECT_EQ(out.str(), first) << "the same seed and set-up must replay the same match";

    o.session.seed = 12;
    ASSERT_EQ(play(o), 0);
    EXPECT_NE(lastLine(out.str()), sig) << "another seed should give another match";
}

TEST_F(Headless, EverySeedReplaysItsWholeMatch) {
    // Dice that sleep, hook lists and cached lookups must leave no trace of wall time or memory layout in the
    // match: each seed plays its match twice, to the results, with the same lines.
    const std::uint64_t seeds[] = {1, 2, 3, 17, 4242, 9000000000000000000ull};
    std::set<std::string> signatures;
    for (std::uint64_t seed : seeds) {
        HeadlessOptions o;
        o.session.seed = seed;
        o.seats = "Y:bot,B:bot,R:bot,G:bot";
        ASSERT_EQ(play(o), 0) << seed << ": " << err.str();
        const std::string first = out.str();
        ASSERT_EQ(play(o), 0) << seed << ": " << err.str();
        EXPECT_EQ(out.str(), first) << "seed " << seed;
        signatures.insert(lastLine(first));
    }
    EXPECT_EQ(signatures.size(), std::size(seeds)) << "different seeds should play different matches";
}

TEST_F(Headless, SkippingIdleFramesPlaysTheSameMatchAsEveryFrame) {
    // The headless run skips the frames in which nothing moves; every seed must play exactly the match that the
    // same run frame by frame plays, whatever the seats.
    struct Case {
        std::uint64_t seed;
        const char* seats;
    };
    const Case cases[] = {{1, "Y:bot,B:bot,R:bot,G:bot"}, {5, "Y:bot,B:bot,R:bot,G:bot"},
                          {77, "Y:bot,B:bot,R:bot,G:bot"}, {123456789, "Y:bot,B:bot,R:bot,G:bot"},
                          {2, "Y:bot,R:bot"},            {3, "B:bot,G:bot"},
                          {31, "Y:bot,B:bot,G:bot"},     {4000000000ull, "R:bot,G:bot,Y:bot"}};
    for (const Case& c : cases) {
        HeadlessOptions o;
        o.session.seed = c.seed;
        o.seats = c.seats;
        o.everyFrame = true;
        ASSERT_EQ(play(o), 0) << c.seed << ": " << err.str();
        const std::string everyFrame = out.str();
        o.everyFrame = false;
        ASSERT_EQ(play(o), 0) << c.seed << ": " << err.str();
        EXPECT_EQ(out.str(), everyFrame) << "seed " << c.seed << ", " << c.seats;
    }
    // And at the same moments: a throw or a walk left waiting through skipped frames would play the same match,
    // only later.
    for (std::uint64_t seed : {1ull, 9ull}) {
        double ends[2] = {};
        long frames[2] = {};
        std::string signatures[2];
        for (int skip = 0; skip < 2; ++skip) {
            SessionOptions so;
            so.seed = seed;
            so.prefsDir = dir_;
            MatchSession session(so);
            storeSeats(session.prefs(), parseSeats("Y:bot,B:bot,R:bot,G:bot").seats);
            session.load(CompleteProject::kGameScene);
            ASSERT_TRUE(session.stepUntil([&] { return session.rounds() && session.rounds()->Fase == CompleteProject::ENDGAME; },
                                          4 * 3600.0, skip == 1));
            ends[skip] = session.runtime().time();
            frames[skip] = session.runtime().frameCount();
            signatures[skip] = session.signature();
        }
        EXPECT_EQ(ends[1], ends[0]) << seed;
        EXPECT_EQ(frames[1], frames[0]) << seed;
        EXPECT_EQ(signatures[1], signatures[0]) << seed;
    }
}

TEST_F(Headless, RefusesSetUpsItCannotPlay) {
    struct Case {
        const char* seats;
        const char* mentions;
    };
    const Case cases[] = {{"Y:human,B:bot", "human"}, {"Q:bot,B:bot", "letter"}, {"Y:bot,B:cpu", "kind"},
                          {"Y:off,B:off", "no seat"}};
    for (const Case& c : cases) {
        HeadlessOptions o;
        o.seats = c.seats;
        EXPECT_EQ(play(o), 2) << c.seats;
        EXPECT_NE(err.str().find(c.mentions), std::string::npos) << c.seats << ": " << err.str();
        EXPECT_EQ(out.str().find("result1"), std::string::npos);
    }
    HeadlessOptions lang;
    lang.seats = "Y:bot,B:bot";
    lang.session.language = "Klingon";
    EXPECT_EQ(play(lang), 2);
    EXPECT_NE(err.str().find("Klingon"), std::string::npos);
}

TEST_F(Headless, StoredSetUpIsPlayedWithoutSeats) {
    HeadlessOptions setup;
    setup.seats = "Y:off,B:bot:Uno,R:off,G:bot:Dos";
    setup.maxGameSeconds = 1;
    play(setup);
    // The seats stay stored in the prefs directory; a run without --seats plays them.
    HeadlessOptions o;
    ASSERT_EQ(play(o), 0) << err.str();
    EXPECT_NE(out.str().find("Uno"), std::string::npos);
    EXPECT_NE(out.str().find("Dos"), std::string::npos);
}

TEST_F(Headless, MatchOutOfGameTimeEndsAsStuck) {
    HeadlessOptions o;
    o.seats = "Y:bot,B:bot,R:bot,G:bot";
    o.maxGameSeconds = 20;
    EXPECT_EQ(play(o), 3);
    EXPECT_NE(err.str().find("stuck"), std::string::npos);
    EXPECT_EQ(out.str().find("result1"), std::string::npos);
}

TEST_F(Headless, StoredNamesPrintAsTextWithoutTheirControlCharacters) {
    HeadlessOptions setup;
    setup.seats = "Y:bot,B:bot,R:off,G:off";
    setup.maxGameSeconds = 1;
    play(setup);
    {
        // As a file edited by hand (or another program) may hold them: ESC sequences, a C1 CSI, a bell.
        platform::Prefs store(dir_);
        store.setString("key_player1", "Ana\x1b[2J\x1b]0;owned\x07");
        store.setString("key_player2", "Bo\xc2\x9b" "31m\r\x7f");
    }
    HeadlessOptions o;
    o.session.seed = 5;
    ASSERT_EQ(play(o), 0) << err.str();
    const std::string text = out.str();
    for (char c : text) EXPECT_TRUE(c == '\n' || static_cast<unsigned char>(c) >= 0x20) << int(c);
    EXPECT_EQ(text.find("\xc2\x9b"), std::string::npos);
    EXPECT_NE(text.find("Ana[2J]0;owned"), std::string::npos);
    EXPECT_NE(text.find("Bo31m"), std::string::npos);
}

TEST_F(Headless, AGameTimeTooLongToCountInFramesIsNoTimeLimitAtAll) {
    // 1.54e17 seconds and more overflowed the count of frames, which ended the match at once.
    EXPECT_EQ(MatchSession::framesIn(1e300), std::numeric_limits<long>::max());
    EXPECT_EQ(MatchSession::framesIn(-1), 0);
    HeadlessOptions o;
    o.session.seed = 3;
    o.seats = "Y:bot,B:bot";
    o.maxGameSeconds = 1.6e17;
    EXPECT_EQ(play(o), 0) << err.str();
    EXPECT_NE(out.str().find("result1: "), std::string::npos);
}

TEST_F(Headless, ADrawnSeedIsPrintedFirstAndReplaysTheMatch) {
    HeadlessOptions o;
    o.seats = "Y:bot,B:bot";
    o.session.seed = 987654321;
    o.seedDrawn = true;
    ASSERT_EQ(play(o), 0) << err.str();
    const std::string drawn = out.str();
    EXPECT_EQ(drawn.rfind("seed: 987654321\n", 0), 0u);
    o.seedDrawn = false;
    ASSERT_EQ(play(o), 0) << err.str();
    EXPECT_EQ(out.str(), drawn.substr(drawn.find('\n') + 1)) << "given, the seed plays the same match, unprinted";
}

}  // namespace
}  // namespace brevaloapp
