// A match kept on disk: taken up where it stood after the window closed or the process was killed with SIGKILL at
// any moment, removed when the match ends or is abandoned, never written by a run on a scratch copy; and a
// human's last move taken back, the same count then played again, while a computer seat's move never is.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "app/headless.h"
#include "app/protocol.h"
#include "board/game_player.h"
#include "engine/game_engine.h"
#include "engine/position_bridge.h"
#include "match/match_keeper.h"
#include "match/round_manager.h"
#include "match/saved_match.h"
#include "platform/prefs.h"
#include "support/child_process.h"

namespace brevaloapp {
namespace {

using nlohmann::json;
using namespace CompleteProject;
namespace fs = std::filesystem;

class Resume : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = fs::path(::testing::TempDir()) / ("resume_" + std::string(info->name()) + "_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
    }
    void TearDown() override {
        p_.reset();
        fs::remove_all(dir_);
    }
    void open(std::uint64_t seed = 5, const std::string& language = "") {
        p_.reset();
        SessionOptions o;
        o.seed = seed;
        o.language = language;
        o.prefsDir = dir_;
        p_ = std::make_unique<Protocol>(o);
    }
    json send(const std::string& line) {
        json j = json::parse(p_->handle(line), nullptr, false);
        EXPECT_TRUE(j.is_object()) << line;
        return j;
    }
    json ok(const std::string& line) {
        json j = send(line);
        EXPECT_EQ(j.value("ok", false), true) << line << " -> " << j.dump();
        return j;
    }
    bool undoNoted() { return session().runtime().scene()->findIncludingInactive("lbUndoAllowed")->activeSelf(); }
    bool saved() const { return fs::exists(dir_ / std::string(SavedMatch::kFileName)); }
    MatchSession& session() { return p_->session(); }
    rules::Position position() { return positionOf(*session().engine()); }
    MatchKeeper& keeper() { return *session().engine()->gameObject().getComponent<MatchKeeper>(); }
    // Frames until the match rests with a throw awaited after at least `saves` saves.
    void playUntilResting(long saves) {
        ASSERT_TRUE(session().stepUntil(
            [&] {
                GameEngine* e = session().engine();
                return e && session().rounds()->Fase == MAINGAME && e->stage == rules::Stage::Throw &&
                       keeper().savesWritten() >= saves;
            },
            20000));
    }
    // Ana (yellow, human) against Bo (blue, a bot): Ana wins the opening roll and throws first.
    void openingRollWonByAna() {
        ok("seats Y:human:Ana,B:bot:Bo");
        ok("load brevalogame");
        ok("until throw 30");
        ok("roll 6");
        ok("touch diceY");
        ok("until value 30");
        ok("roll 2");
        ok("until value 30");
        ok("until throw 30");
        ASSERT_EQ(session().rounds()->Fase, MAINGAME);
    }
    fs::path saveFile() const { return dir_ / std::string(SavedMatch::kFileName); }
    std::string saveText() const {
        std::stringstream text;
        text << std::ifstream(saveFile()).rdbuf();
        return text.str();
    }
    // A bot match played until it has saved a few times, then closed: answers the save it left.
    std::string closedBotMatch() {
        open();
        ok("seats Y:bot,B:bot");
        ok("set key_opt_botspeed 2");
        ok("load brevalogame");
        playUntilResting(10);
        p_.reset();
        return saveText();
    }
    void anaThrows(int v) {
        ok("roll " + std::to_string(v));
        ok("touch diceY");
        ok("until choose 30");
    }

    fs::path dir_;
    std::unique_ptr<Protocol> p_;
};

TEST_F(Resume, AClosedMatchIsTakenUpWithItsPositionSeatsAndOptions) {
    open(3);
    ok("seats Y:bot:Ana,B:bot:Bo \"%s\",R:bot:Cy");
    ok("set key_opt_botspeed 2");
    ok("set key_opt_timelimit 1");
    ok("load brevalogame");
    playUntilResting(40);
    const rules::Position before = position();
    ASSERT_NE(before.turn, -1);
    // The window closes: the session ends with the match in play.
    p_.reset();
    ASSERT_TRUE(saved());

    open(99);
    ok("set key_opt_timelimit 0");
    ok("seats Y:human:Zed,B:off");
    const json r = ok("resume");
    EXPECT_EQ(r["phase"], MAINGAME);
    EXPECT_EQ(position(), before) << "the same tokens, seat on turn, counts and bonuses";
    const json s = ok("state");
    EXPECT_EQ(s["seats"][1]["name"], "Bo \"%s\"");
    EXPECT_EQ(s["seats"][0]["bot"], true);
    EXPECT_EQ(s["seats"][3]["status"], PARKED);
    EXPECT_EQ(session().prefs().getInt("key_opt_timelimit"), 1) << "the match's options come back with it";

    // It plays on to its end, which removes the save.
    ok("until end 20000");
    ok("step 0.1");
    EXPECT_FALSE(saved());
    EXPECT_EQ(send("resume")["error"], "no saved match");
}

// A seat with the default name shows it in the language of the day: kept in English it would stay English.
TEST_F(Resume, ADefaultSeatNameIsKeptAsTheDefaultNotInItsLanguage) {
    open(3);
    ok("seats Y:bot:Ana,B:bot,R:off,G:off");
    ok("set key_player2 player2");
    ok("load brevalogame");
    EXPECT_EQ(ok("state")["seats"][1]["name"], "Player 2");
    playUntilResting(10);
    p_.reset();
    ASSERT_TRUE(saved());

    open(4, "Spanish");
    ok("resume");
    EXPECT_EQ(session().prefs().getString("key_player2"), "player2");
    EXPECT_EQ(ok("state")["seats"][1]["name"], "Jugador 2");
    EXPECT_EQ(ok("state")["seats"][0]["name"], "Ana") << "a typed name is kept as typed";
}

TEST_F(Resume, TheOpeningRollGoesOnFromItsLastThrow) {
    open(4);
    ok("seats Y:bot:Ana,B:bot:Bo,R:bot:Cy,G:bot:Di");
    ok("load brevalogame");
    ASSERT_TRUE(session().stepUntil([&] { return keeper().savesWritten() >= 2; }, 200));
    std::array<int, 4> thrown{};
    for (int s = 0; s < 4; ++s) thrown[s] = session().rounds()->players[s]->startDice;
    ASSERT_EQ(session().rounds()->Fase, FIRSTGAME);
    p_.reset();

    open(8);
    EXPECT_EQ(ok("resume")["phase"], FIRSTGAME);
    for (int s = 0; s < 4; ++s) EXPECT_EQ(session().rounds()->players[s]->startDice, thrown[s]) << s;
    // Those who threw do not throw again: the next die thrown belongs to the first seat that had not.
    int next = 0;
    while (thrown[next] > 0) ++next;
    ok("until throw 30");
    EXPECT_EQ(session().rounds()->playerIndex, next);
    EXPECT_TRUE(session().stepUntil([&] { return session().rounds()->Fase == MAINGAME; }, 120));
}

// A report from the child to the parent, written just before each save.
struct Report {
    int phase;
    int startDice[4];
    rules::Position position;
};

TEST_F(Resume, KilledAtAnyMomentItResumesAtItsLastSave) {
    for (int reportsBeforeKill : {2, 9, 45}) {
        fs::remove_all(dir_);
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            SessionOptions o;
            o.seed = 20 + reportsBeforeKill;
            o.prefsDir = dir_;
            Protocol p(o);
            MatchKeeper::onSaving = [fd = fds[1]](const SavedMatch& m) {
                Report r{int(m.phase), {}, m.position};
                for (int s = 0; s < 4; ++s) r.startDice[s] = m.seats[s].startDice;
                if (::write(fd, &r, sizeof r) != ssize_t(sizeof r)) ::_exit(3);
            };
            p.handle("seats Y:bot,B:bot,R:bot,G:bot");
            p.handle("set key_opt_botspeed 2");
            p.handle("load brevalogame");
            p.handle("until end 20000");
            ::_exit(0);
        }
        ::close(fds[1]);
        std::vector<Report> reports;
        Report r{};
        while (int(reports.size()) < reportsBeforeKill && ::read(fds[0], &r, sizeof r) == ssize_t(sizeof r))
            reports.push_back(r);
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child must still be playing when killed";
        while (::read(fds[0], &r, sizeof r) == ssize_t(sizeof r)) reports.push_back(r);
        ::close(fds[0]);
        ASSERT_GE(int(reports.size()), reportsBeforeKill);

        open(1);
        const SaveRead read = MatchKeeper::readSaved();
        ASSERT_TRUE(read.match) << "the save is whole whenever the kill came: " << read.detail;
        // The file holds the last save begun, or the one before it when the kill came in the middle of writing.
        const SavedMatch& m = *read.match;
        auto matches = [&](const Report& rep) {
            if (rep.phase != int(m.phase)) return false;
            if (m.phase == MAINGAME) return rep.position == m.position;
            for (int s = 0; s < 4; ++s)
                if (rep.startDice[s] != m.seats[s].startDice) return false;
            return true;
        };
        const size_t n = reports.size();
        EXPECT_TRUE(matches(reports[n - 1]) || (n >= 2 && matches(reports[n - 2]))) << "kill after " << reportsBeforeKill;

        ok("resume");
        if (m.phase == MAINGAME) {
            EXPECT_EQ(position(), m.position) << "kill after " << reportsBeforeKill;
        } else {
            for (int s = 0; s < 4; ++s) EXPECT_EQ(session().rounds()->players[s]->startDice, m.seats[s].startDice);
        }
        // And play goes on from there.
        ok("step 60");
        EXPECT_GT(session().valuesDelivered(), 0) << "kill after " << reportsBeforeKill;
    }
}

TEST_F(Resume, ADamagedOrOlderSaveIsRefusedWithAMessageAndSetAside) {
    for (const char* edit : {"cut", "older"}) {
        std::string t = closedBotMatch();
        if (std::string(edit) == "cut") t.resize(t.size() / 3);
        else t.replace(t.find("\"version\": 1"), 12, "\"version\": 0");
        std::ofstream(saveFile(), std::ios::trunc) << t;

        open();
        const json r = send("resume");
        EXPECT_EQ(r["ok"], false) << edit;
        const std::string why = r.value("error", "");
        EXPECT_NE(why.find(std::string(edit) == "cut" ? "damaged" : "older version"), std::string::npos) << why;
        EXPECT_EQ(session().sceneName(), "") << "nothing is loaded";
        // Kept aside for inspection, and not offered again.
        EXPECT_FALSE(saved()) << edit;
        EXPECT_EQ(send("resume")["error"], "no saved match");
        bool keptAside = false;
        for (const auto& entry : fs::directory_iterator(dir_))
            keptAside = keptAside || entry.path().filename().string().rfind("match.json.", 0) == 0;
        EXPECT_TRUE(keptAside) << edit;
        fs::remove_all(dir_);
    }
}

TEST_F(Resume, ANewerOrUnreadableSaveIsRefusedLeftWhereItIsAndNeverWrittenOver) {
    std::string newer = closedBotMatch();
    newer.replace(newer.find("\"version\": 1"), 12, "\"version\": 9");
    const fs::path file = saveFile();
    std::ofstream(file, std::ios::trunc) << newer;
    auto content = [&] { return saveText(); };

    open();
    const json r = send("resume");
    EXPECT_EQ(r["ok"], false);
    EXPECT_NE(r.value("error", "").find("newer version"), std::string::npos) << r.dump();
    EXPECT_EQ(content(), newer) << "left for the version that wrote it";
    // A match played by this version meanwhile keeps nothing over it.
    ok("seats Y:bot,B:bot");
    ok("load brevalogame");
    ok("step 30");
    p_.reset();
    EXPECT_EQ(content(), newer);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 2) << "nothing set aside";

    // One this process may not read is not called damaged, and stays. (Root reads anything: the check runs in a
    // child without its capabilities.)
    ::chmod(file.c_str(), 0);
    const std::string failure = testsupport::inChild([&] {
        if (!testsupport::withoutRootPowers()) return std::string("capabilities kept");
        open();
        const json refused = send("resume");
        const std::string why = refused.value("error", "");
        if (why.find("cannot be read") == std::string::npos || why.find("Permission denied") == std::string::npos)
            return "refused as: " + why;
        p_.reset();
        return std::string();
    });
    ::chmod(file.c_str(), 0600);
    EXPECT_EQ(failure, "");
    EXPECT_EQ(content(), newer);
}

TEST_F(Resume, LeavingOrEveryHumanGivingUpRemovesTheSaveClosingKeepsIt) {
    for (const char* how : {"leave", "give up", "close"}) {
        open();
        ok("seats Y:human:Ana,B:bot:Bo,R:bot:Cy");
        ok("load brevalogame");
        ok("until throw 30");
        ok("roll 4");
        ok("touch diceY");
        ok("until value 30");
        ok("step 0.1");
        ASSERT_TRUE(saved()) << "each throw of the opening roll is saved";
        const std::string h = how;
        if (h == "leave") {
            ok("click btConfig");
            ok("click btExit");
            ok("click btConfirmYes");
            ok("until scene brevalomenu 5");
            EXPECT_FALSE(saved());
        } else if (h == "give up") {
            ok("click btPlayer1");
            ok("click btSurrender");
            ok("click btConfirmYes");
            ok("step 1");
            EXPECT_FALSE(saved());
            ok("step 30");
            EXPECT_FALSE(saved()) << "the computer seats play on, unsaved";
        } else {
            p_.reset();
            EXPECT_TRUE(saved());
            open();
            EXPECT_EQ(ok("resume")["phase"], FIRSTGAME);
        }
        p_.reset();
        fs::remove_all(dir_);
    }
}

TEST_F(Resume, AHumanTakesBackTheLastMoveAndPlaysTheSameCountAgain) {
    open();
    ok("set key_opt_undo 1");
    openingRollWonByAna();
    EXPECT_TRUE(undoNoted()) << "the results say the match allowed taking back";
    anaThrows(5);
    const rules::Position choosing = position();
    ASSERT_EQ(choosing.count, 5);
    EXPECT_EQ(ok("state")["undo"], false) << "nothing to take back yet";
    ok("touch Y2");
    ok("touch Y2");
    ok("until throw 30");
    ASSERT_EQ(session().rounds()->playerIndex, 1) << "Bo's die waits for his throw";
    EXPECT_EQ(ok("state")["undo"], true);
    EXPECT_TRUE(session().runtime().scene()->findIncludingInactive("btUndo")->activeSelf()) << "the control shows";

    ok("click btUndo");
    EXPECT_EQ(session().engine()->currentDice, 5);
    EXPECT_EQ(position(), choosing) << "the board, the seat on turn and the count as before the move";
    json s = ok("state");
    EXPECT_EQ(s["playerIndex"], 0);
    EXPECT_EQ(s["canClick"], true);
    EXPECT_EQ(s["undo"], false) << "one move back only";
    EXPECT_EQ(send("undo")["ok"], false);

    // The same five, played another way, without a throw: the third token comes out instead of the second.
    ok("touch Y3");
    ok("touch Y3");
    ok("until throw 30");
    EXPECT_EQ(ok("state")["tokens"][2]["status"], PATH);
    EXPECT_EQ(ok("state")["tokens"][1]["status"], HOME);
    EXPECT_EQ(session().engine()->throwsEvaluated, 1) << "no new throw";

    // Bo throws and moves; his move is never taken back.
    ok("roll 3");
    ok("until value 30");
    ok("until throw 30");
    ASSERT_EQ(session().rounds()->playerIndex, 0);
    const rules::Position afterBot = position();
    EXPECT_EQ(ok("state")["undo"], false);
    EXPECT_EQ(send("undo")["ok"], false);
    EXPECT_EQ(position(), afterBot);

    // Once the next throw has begun, Ana's move stands.
    anaThrows(4);
    ok("touch Y3");
    ok("touch Y3");
    ok("until throw 30");
    ok("roll 1");
    ok("until value 30");
    EXPECT_EQ(send("undo")["ok"], false);
}

// Closed between a throw and the end of its move, the match comes back with that throw and that move decided: the
// seat neither throws again nor chooses again, and the capture it made counts once.
TEST_F(Resume, ClosedAfterAThrowOrAChoiceItGoesOnWithBothDecided) {
    open();
    ok("set key_opt_undo 1");
    openingRollWonByAna();
    anaThrows(5);
    const rules::Position thrown = position();
    p_.reset();   // the window closes while Ana is choosing

    open(7);
    ok("resume");
    EXPECT_EQ(position(), thrown) << "the five stands: no throw again";
    EXPECT_EQ(ok("state")["canClick"], true);
    ok("touch Y2");
    ok("touch Y2");
    ok("step 0.05");
    ASSERT_EQ(session().engine()->stage, rules::Stage::HandOver);
    const rules::Position decided = session().engine()->matchPosition();
    EXPECT_EQ(decided.tokens[1].status, PATH) << "the move is decided as the token starts out";
    p_.reset();   // closed again, the token still on its way

    open(8);
    ok("resume");
    EXPECT_EQ(position(), decided) << "the move stands, the seat does not choose again";
    ok("until throw 30");
    EXPECT_EQ(session().rounds()->playerIndex, 1) << "the turn goes on to Bo";
    EXPECT_EQ(ok("state")["undo"], true) << "and Ana's move may still be taken back";
    ok("click btUndo");
    EXPECT_EQ(position(), thrown) << "back to the choice of the five";
}

// Written by hand or by another program: a file that reads whole but holds a position play cannot reach is
// refused with what is wrong, never played, and left where it is.
TEST_F(Resume, AnUnreachablePositionIsRefusedAndLeftInPlace) {
    open();
    openingRollWonByAna();
    p_.reset();
    const fs::path file = dir_ / std::string(SavedMatch::kFileName);
    std::stringstream text;
    text << std::ifstream(file).rdbuf();
    std::string t = text.str();
    // Yellow's first token is on its start square; a second one and one of blue's join it there.
    t.replace(t.find("\"Y2\": \"home\""), 12, "\"Y2\": 0");
    t.replace(t.find("\"B2\": \"home\""), 12, "\"B2\": 51");
    std::ofstream(file, std::ios::trunc) << t;

    for (int attempt = 0; attempt < 2; ++attempt) {
        open();
        const json r = send("resume");
        EXPECT_EQ(r["ok"], false);
        EXPECT_NE(r.value("error", "").find("holds 3 tokens"), std::string::npos) << r.dump();
        EXPECT_EQ(session().sceneName(), "") << "nothing is played";
        ASSERT_TRUE(saved()) << "the file stays where it is";
        std::stringstream now;
        now << std::ifstream(file).rdbuf();
        EXPECT_EQ(now.str(), t) << "untouched";
    }
}

// Taken up where a bonus was to be counted or a six thrown, the seat is told what to do, as in play.
TEST_F(Resume, AResumedSeatIsToldWhatItOwes) {
    struct Case {
        rules::Stage stage;
        int count, sixes;
        const char* told;
    };
    for (const Case& c : {Case{rules::Stage::Choose, 20, 0, "Ana, count 20 squares with one token."},
                          Case{rules::Stage::Choose, 10, 0, "Ana, count 10 squares with one token."},
                          Case{rules::Stage::Throw, 6, 1, "Ana, throw again!"}}) {
        open(5, "English");
        openingRollWonByAna();
        p_.reset();
        open(5, "English");
        const SaveRead read = MatchKeeper::readSaved();
        ASSERT_TRUE(read.match) << read.detail;
        SavedMatch m = *read.match;
        m.position.stage = c.stage;
        m.position.count = std::int8_t(c.count);
        m.position.lastDice = 4;
        m.position.sixes = std::int8_t(c.sixes);
        m.position.lastMoved = 0;
        {
            platform::Prefs store(dir_, SavedMatch::kFileName);
            writeMatch(store, m);
        }
        ok("resume");
        const json said = ok("messages")["messages"];
        bool told = false;
        for (const auto& line : said) told = told || line == c.told;
        EXPECT_TRUE(told) << c.told << " in " << said.dump();
        p_.reset();
        fs::remove_all(dir_);
    }
}

// A capture taken back is not counted again when the move is played once more.
TEST_F(Resume, ACaptureTakenBackCountsOnce) {
    open();
    ok("set key_opt_undo 1");
    openingRollWonByAna();
    // Bo's first token waits three squares ahead of Ana's, on a plain square (7).
    ok("place B1 54");
    anaThrows(3);
    ok("touch Y1");
    ok("touch Y1");
    ok("until choose 30");
    ASSERT_EQ(session().engine()->currentDice, 20) << "the capture's bonus";
    EXPECT_EQ(session().rounds()->players[0]->captures, 1);
    ok("click btUndo");
    EXPECT_EQ(session().rounds()->players[0]->captures, 0) << "the capture went back with the move";
    ok("touch Y1");
    ok("touch Y1");
    ok("until choose 30");
    EXPECT_EQ(session().rounds()->players[0]->captures, 1) << "the same capture, once";
}

// Only the seat that moved takes its move back: not the next human at the table, and not a move the game played
// for a seat whose time ran out.
TEST_F(Resume, OnlyTheSeatThatChoseMayTakeItsMoveBack) {
    open();
    ok("set key_opt_undo 1");
    ok("seats Y:human:Ana,B:human:Ben");
    ok("load brevalogame");
    ok("until throw 30");
    ok("roll 6");
    ok("touch diceY");
    ok("until value 30");
    ok("until throw 30");
    ok("roll 2");
    ok("touch diceB");
    ok("until value 30");
    ok("until throw 30");
    ASSERT_EQ(session().rounds()->playerIndex, 0);
    anaThrows(5);
    ok("touch Y2");
    ok("touch Y2");
    ok("until throw 30");
    ASSERT_EQ(session().rounds()->playerIndex, 1) << "Ben's throw";
    EXPECT_EQ(ok("state")["undo"], false) << "Ben cannot take Ana's move back";
    EXPECT_EQ(send("undo")["ok"], false);
    p_.reset();
    fs::remove_all(dir_);

    open();
    ok("set key_opt_undo 1");
    ok("set key_opt_timelimit 1");
    openingRollWonByAna();
    anaThrows(5);
    ok("step 31");   // Ana's time to choose runs out: the game plays for her
    ok("until throw 30");
    EXPECT_EQ(ok("state")["undo"], false) << "the game's move for her is not hers to take back";
}

// A seat that gives up puts its die away at once, and the match goes on.
TEST_F(Resume, TheDieOfASeatThatGivesUpGoesAwayAtOnce) {
    open();
    ok("seats Y:human:Ana,B:bot:Bo,R:bot:Cy");
    ok("load brevalogame");
    ok("until throw 30");
    ok("roll 6");
    ok("touch diceY");
    ok("until value 30");
    ok("roll 2");
    ok("until value 30");
    ok("roll 1");
    ok("until value 30");
    ok("until throw 30");
    ASSERT_EQ(session().rounds()->Fase, MAINGAME);
    ASSERT_EQ(session().rounds()->playerIndex, 0);
    platform::GameObject* die = session().runtime().scene()->findIncludingInactive("diceY");
    ASSERT_TRUE(die->activeSelf());
    ok("click btPlayer1");
    ok("click btSurrender");
    ok("click btConfirmYes");
    EXPECT_FALSE(die->activeSelf()) << "no die left out for a seat that has gone";
    ok("until value 30");
    EXPECT_NE(session().rounds()->playerIndex, 0) << "the match goes on without Ana";
}

TEST_F(Resume, TakingBackIsOffUnlessChosen) {
    open();
    openingRollWonByAna();
    anaThrows(5);
    ok("touch Y2");
    ok("touch Y2");
    ok("until throw 30");
    EXPECT_EQ(ok("state")["undo"], false);
    EXPECT_EQ(send("undo")["error"], "taking back is off for this match");
    EXPECT_FALSE(undoNoted());
    EXPECT_FALSE(session().runtime().scene()->findIncludingInactive("btUndo")->activeSelf());
}

TEST_F(Resume, AHeadlessRunOnAScratchCopyLeavesTheUsersSaveAlone) {
    // The user's own store holds a match in play.
    open();
    ok("seats Y:bot,B:bot");
    ok("set key_opt_botspeed 2");
    ok("load brevalogame");
    playUntilResting(5);
    p_.reset();
    const fs::path file = dir_ / std::string(SavedMatch::kFileName);
    std::stringstream before;
    before << std::ifstream(file).rdbuf();
    const auto listing = [&] {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    };
    const auto namesBefore = listing();

    const char* old = std::getenv("BREVALO_PREFS_DIR");
    const std::string previous = old ? old : "";
    ::setenv("BREVALO_PREFS_DIR", dir_.c_str(), 1);
    HeadlessOptions o;
    o.seats = "Y:bot,B:bot,R:bot";
    o.session.botSpeed = 2;
    std::ostringstream out, err;
    const int code = runHeadless(o, out, err);
    if (old) ::setenv("BREVALO_PREFS_DIR", previous.c_str(), 1);
    else ::unsetenv("BREVALO_PREFS_DIR");
    ASSERT_EQ(code, 0) << err.str();

    std::stringstream after;
    after << std::ifstream(file).rdbuf();
    EXPECT_EQ(after.str(), before.str());
    EXPECT_EQ(listing(), namesBefore);
}

}  // namespace
}  // namespace brevaloapp
