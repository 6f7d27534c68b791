// The saved match's file: every position a game passes through reads back exactly as written, and a file that
// is damaged, edited into nonsense or written by another version is refused with a reason, never half-read.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <sstream>
#include <string>

#include "match/saved_match.h"
#include "platform/prefs.h"
#include "rules/moves.h"
#include "rules/match.h"

namespace CompleteProject {
namespace {

namespace fs = std::filesystem;

class SavedMatchFile : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::path(::testing::TempDir()) / ("saved_match_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    void write(const SavedMatch& m) {
        platform::Prefs store(dir_, SavedMatch::kFileName);
        writeMatch(store, m);
    }
    SaveRead read() const {
        const platform::Prefs copy = platform::Prefs::readOnlyCopy(dir_, SavedMatch::kFileName);
        return readMatch(copy, !copy.lastError().empty());
    }
    fs::path file() const { return dir_ / std::string(SavedMatch::kFileName); }
    std::string text() const {
        std::ifstream in(file());
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    void setText(const std::string& t) const { std::ofstream(file(), std::ios::trunc) << t; }

    fs::path dir_;
};

// Three seats in play (one human), the fourth off, with names that need escaping.
SavedMatch matchAt(const rules::Position& p) {
    SavedMatch m;
    m.phase = MAINGAME;
    const char* kinds[4] = {"human", "expert", "bot", "off"};
    const char* names[4] = {"Núria \"%s\"", "Bo", "player3", ""};
    for (int s = 0; s < 4; ++s) {
        m.seats[s].kind = kinds[s];
        m.seats[s].name = names[s];
        m.seats[s].status = PlayerStatus(p.seats[s]);
        m.seats[s].place = p.place[s];
    }
    m.position = p;
    m.view = "2D";
    m.options = {{"key_opt_timelimit", 1}, {"key_opt_autoturn", 0}, {"key_opt_botspeed", 2}, {"key_opt_undo", 1}};
    return m;
}

// Plays a seeded match on the rules core and hands every position it passes through to `visit`: a save is
// written after each step (a throw awaited, a choice awaited, a move or a lost throw decided).
void forEachPosition(unsigned seed, const std::function<void(const rules::Position&)>& visit) {
    std::mt19937 rng(seed);
    const rules::Position start = rules::newGame({true, true, true, false}, 0);
    visit(start);
    rules::playMatch(
        start, [&] { return int(rng() % 6) + 1; },
        [&](const rules::Position& p) {
            const rules::Moves moves = rules::legalMoves(p, p.count);
            EXPECT_FALSE(moves.empty());
            return moves.empty() ? -1 : int(moves.slot[rng() % unsigned(moves.size)]);
        },
        [&](const rules::Step& s) { visit(s.next); },
        4000);
}

TEST_F(SavedMatchFile, EveryPositionOfAMatchReadsBackAsWritten) {
    int visited = 0, bonuses = 0, finished = 0, handOvers = 0;
    std::optional<rules::Position> lastChoice;
    forEachPosition(7, [&](const rules::Position& p) {
        // A move that leaves one seat playing ends the match: no save is kept from there on.
        if (p.activeSeats() < 2) return;
        SavedMatch m = matchAt(p);
        // With the captures so far and, once the seat has chosen, the take-back of that choice.
        m.seats[0].captures = visited % 5;
        if (lastChoice && p.stage == rules::Stage::HandOver) m.undo = lastChoice;
        if (p.stage == rules::Stage::Choose) lastChoice = p;
        handOvers += p.stage == rules::Stage::HandOver;
        write(m);
        const SaveRead r = read();
        ASSERT_TRUE(r.match) << r.detail;
        ASSERT_EQ(*r.match, m) << "position " << visited;
        ++visited;
        bonuses += p.stage == rules::Stage::Choose && (p.count == 20 || p.count == 10);
        finished += p.finishedSeats() > 0;
    });
    EXPECT_GT(visited, 100);
    EXPECT_GT(bonuses, 0) << "the match should pass through a bonus choice";
    EXPECT_GT(finished, 0) << "and through positions after a seat finished";
    EXPECT_GT(handOvers, 0) << "and through moves decided, waiting for their hand-over";
}

TEST_F(SavedMatchFile, TheOpeningRollKeepsItsThrows) {
    SavedMatch m;
    m.phase = FIRSTGAME;
    m.seats[0] = {"human", "Ana", INGAME, 0, 4};
    m.seats[1] = {"bot", "Bo", SKIPTURN, 0, 2};
    m.seats[2] = {"easy", "Cy", INGAME, 0, 0};
    write(m);
    const SaveRead r = read();
    ASSERT_TRUE(r.match) << r.detail;
    EXPECT_EQ(*r.match, m);
}

// Damaged: the file does not read whole (it is set aside). Invalid: it reads whole, but its position is not one
// play can reach (it stays where it is, refused every time).
TEST_F(SavedMatchFile, ADamagedOrForeignFileIsRefusedWithItsReason) {
    rules::Position sound = rules::newGame({true, true, false, false}, 1);
    struct Case {
        const char* what;
        std::function<void(std::string&)> edit;
        SaveRefusal expected;
    };
    auto replace = [](const std::string& from, const std::string& to) {
        return [from, to](std::string& t) {
            const size_t at = t.find(from);
            ASSERT_NE(at, std::string::npos) << from;
            t.replace(at, from.size(), to);
        };
    };
    const Case cases[] = {
        {"cut short", [](std::string& t) { t.resize(t.size() / 2); }, SaveRefusal::Damaged},
        {"not JSON", [](std::string& t) { t = "\x01\x02 garbage"; }, SaveRefusal::Damaged},
        {"an empty object", [](std::string& t) { t = "{}"; }, SaveRefusal::Absent},
        {"another program's file", replace("\"brevalo match\"", "\"notes\""), SaveRefusal::Damaged},
        {"an older version", replace("\"version\": 1", "\"version\": 0"), SaveRefusal::Older},
        {"a newer version", replace("\"version\": 1", "\"version\": 7"), SaveRefusal::Newer},
        {"no version", replace("\"version\": 1", "\"versio\": 1"), SaveRefusal::Damaged},
        {"a token missing", replace("\"B3\"", "\"X3\""), SaveRefusal::Damaged},
        {"a token past the goal", replace("\"Y1\": 0", "\"Y1\": 99"), SaveRefusal::Damaged},
        {"a token named nonsense", replace("\"Y2\": \"home\"", "\"Y2\": \"moon\""), SaveRefusal::Damaged},
        {"a value of the wrong kind", replace("\"count\": 0", "\"count\": [1, 2]"), SaveRefusal::Damaged},
        {"a seat of no kind", replace("\"seat1.kind\": \"human\"", "\"seat1.kind\": \"wizard\""), SaveRefusal::Damaged},
        {"the turn on a seat that is off", replace("\"turn\": 1", "\"turn\": 3"), SaveRefusal::Invalid},
        {"a seat in play with its tokens off the board", replace("\"Y3\": \"home\"", "\"Y3\": \"out\""),
         SaveRefusal::Invalid},
        {"three tokens on one square",
         [&](std::string& t) {
             // Y1 stands on its start square; Y2 and B1 (51 squares past blue's start) join it there.
             replace("\"Y2\": \"home\"", "\"Y2\": 0")(t);
             replace("\"B1\": 0", "\"B1\": 51")(t);
         },
         SaveRefusal::Invalid},
        {"a choice no token can make", replace("\"stage\": \"throw\"", "\"stage\": \"choose\""), SaveRefusal::Invalid},
        {"a pending 20 while a throw is awaited", replace("\"bonus20\": 0", "\"bonus20\": 1"), SaveRefusal::Invalid},
        {"two colours on a plain square",
         [&](std::string& t) {
             // Square 5: yellow's path index 1, blue's 52.
             replace("\"Y2\": \"home\"", "\"Y2\": 1")(t);
             replace("\"B1\": 0", "\"B1\": 52")(t);
         },
         SaveRefusal::Invalid},
        {"a count of 7 with a token at home",
         [&](std::string& t) {
             replace("\"stage\": \"throw\"", "\"stage\": \"choose\"")(t);
             replace("\"count\": 0", "\"count\": 7")(t);
         },
         SaveRefusal::Invalid},
        {"a seat finished without its tokens home", replace("\"seat2.status\": 1", "\"seat2.status\": 3"),
         SaveRefusal::Invalid},
    };
    for (const Case& c : cases) {
        SavedMatch m = matchAt(sound);
        m.seats[2] = m.seats[3] = SavedSeat{};
        write(m);
        std::string t = text();
        c.edit(t);
        setText(t);
        const SaveRead r = read();
        EXPECT_FALSE(r.match) << c.what;
        EXPECT_EQ(int(r.refusal), int(c.expected)) << c.what << ": " << r.detail;
        if (c.expected != SaveRefusal::Absent) {
            EXPECT_FALSE(r.detail.empty()) << c.what;
            EXPECT_STRNE(refusalTermKey(r.refusal), "") << c.what;
        }
    }
}

}  // namespace
}  // namespace CompleteProject
