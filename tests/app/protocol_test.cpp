// The line protocol driven in-process: every answer is one JSON object, bad input is an answer and never a
// crash, long lines are refused, and a short scripted game (forced dice, touches, waits) plays as the rules say.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/json.h"
#include "app/protocol.h"
#include "app/match_session.h"
#include "support/child_process.h"
#include "board/board.h"
#include "interface/game_interface.h"
#include "platform/prefs.h"

namespace brevaloapp {
namespace {

using nlohmann::json;
using namespace CompleteProject;

// Gives each test its own Protocol with seed 5 on an empty preferences folder. Tests speak to it
// in command lines through send, or through ok when the command has to succeed, and look into its
// session only for what the replies don't carry.
class ProtocolTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run side by side out of each other's folder.
        dir_ = std::filesystem::path(::testing::TempDir()) / ("protocol_prefs_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        SessionOptions o;
        o.seed = 5;
        o.prefsDir = dir_;
        p_ = std::make_unique<Protocol>(o);
    }
    void TearDown() override {
        // The protocol goes first, so it can't write into the folder once that is removed.
        p_.reset();
        std::filesystem::remove_all(dir_);
    }
    // Sends a line and answers its reply, which must be a single JSON object.
    json send(const std::string& line) {
        const std::string answer = p_->handle(line);
        EXPECT_EQ(answer.find('\n'), std::string::npos) << line;
        // Parsing with exceptions off turns a malformed reply into a discarded value, so the check
        // below fails with the line and its answer instead of a throw.
        json j = json::parse(answer, nullptr, false);
        EXPECT_FALSE(j.is_discarded()) << line << " -> " << answer;
        EXPECT_TRUE(j.is_object() && j.contains("ok")) << answer;
        return j;
    }
    // Sends a command that has to succeed. A reply without "ok" counts as a failure, and since the
    // check isn't fatal the reply still goes back to the caller.
    json ok(const std::string& line) {
        json j = send(line);
        EXPECT_EQ(j.value("ok", false), true) << line << " -> " << j.dump();
        return j;
    }

    std::unique_ptr<Protocol> p_;
    std::filesystem::path dir_;
};

TEST_F(ProtocolTest, BadCommandsAndValuesAreRefusedWithAnError) {
    const char* bad[] = {"",          "bogus",        "roll 0",        "roll 7",         "roll six",
                         "roll 3x",   "step -1",      "step abc",      "step 1e9",       "step nan",       "step inf",
                         "step 1e400",
                         "set",       "set key_x",    "seats Z:bot",   "seats Y:wizard", "load nowhere",
                         "place",     "place Y1 99",  "place Y1 -2",   "place Q9 3",     "touch",
                         "touch nothing", "click nothing", "tap 1 2 3",  "tap -5 10",      "tap 99999 1",
                         "until",     "until forever", "until end -1", "until scene",    "label nothing",
                         "place Y1 3"};   // no game scene loaded yet
    for (const char* line : bad) {
        json j = send(line);
        // The default of true makes a reply that lacks "ok" fail here as well.
        EXPECT_EQ(j.value("ok", true), false) << line;
        EXPECT_TRUE(j.contains("error") && j["error"].is_string() && !j["error"].get<std::string>().empty()) << line;
    }
    // A refused line, the empty one included, must leave the session open for the next command.
    EXPECT_FALSE(p_->quitRequested());
}

TEST_F(ProtocolTest, NumbersTooSmallToHoldReadAsZero) {
    // 1e-400 is below the smallest double, so it underflows to 0. That is accepted, unlike 1e400,
    // which overflows and is refused in the test above.
    for (const char* line : {"step 1e-400", "step +1e-400", "until end 1e-400", "tap 1e-400 0.5"}) {
        const json j = send(line);
        // until answers "timed out" after zero seconds: an error about the wait, not about the number.
        const std::string error = j.value("error", "");
        EXPECT_TRUE(j.value("ok", false) || error.find("timed out after 0.0000") == 0) << line << " -> " << j.dump();
    }
    // The clock is compared before and after, because a step rounded up to one frame would also
    // answer ok.
    const json before = ok("state");
    EXPECT_EQ(ok("step 1e-400")["time"], before["time"]) << "zero seconds run no frame";
}

TEST_F(ProtocolTest, LinesUpToOneMegabyteAreHandledLongerOnesRefused) {
    // Command and name together are exactly kMaxLine bytes long, the longest line still accepted.
    // The extra "b" further down goes one byte over.
    const std::string name(Protocol::kMaxLine - std::string("set key_player1 ").size(), 'a');
    ok("set key_player1 " + name);
    EXPECT_EQ(p_->session().prefs().getString("key_player1"), name);
    json j = send("set key_player1 " + name + "b");
    EXPECT_EQ(j["ok"], false);

    // Through the stream reader too: the long line is refused without ending the session.
    std::istringstream in("set key_player2 " + std::string(3 * Protocol::kMaxLine, 'z') + "\nroll 4\nquit\nroll 5\n");
    std::ostringstream out;
    EXPECT_EQ(p_->run(in, out), 0);
    std::istringstream replies(out.str());
    std::string line;
    std::vector<json> answers;
    while (std::getline(replies, line)) answers.push_back(json::parse(line));
    // Four lines go in and three replies come out: the refused set, roll 4 and quit. The roll 5
    // behind quit stays unread.
    ASSERT_EQ(answers.size(), 3u) << "nothing is read after quit";
    EXPECT_EQ(answers[0]["ok"], false);
    EXPECT_EQ(answers[1]["ok"], true);
    EXPECT_EQ(answers[2]["ok"], true);
    EXPECT_TRUE(p_->quitRequested());
}

// A long session keeps only its recent messages, and `messages` still hands out each one once, in order: all
// of them when it is asked often enough, the most recent ones after a gap longer than what is kept.
TEST_F(ProtocolTest, MessagesAreHandedOutOnceAndOnlyTheRecentOnesAreKept) {
    ok("load brevalogame");
    // Drains what loading the scene has shown, so the next reply starts at m0.
    ok("messages");
    MatchSession& s = p_->session();
    // The count covers every message shown so far, those drained above too, so later counts are
    // taken relative to it.
    const std::size_t before = s.messagesShown(), keep = MatchSession::kMessagesKept;
    // Calls the message hook directly. No frame is stepped in between, so no message of the match
    // mixes with the numbered ones.
    auto show = [&](int from, int to) {
        for (int i = from; i < to; ++i) GameInterface::onMessageShown("m" + std::to_string(i));
    };
    show(0, 10);
    json first = ok("messages")["messages"];
    ASSERT_EQ(first.size(), 10u);
    EXPECT_EQ(first.front(), "m0");
    EXPECT_EQ(first.back(), "m9");
    // Goes on from m10 to m(3 * keep - 1) without asking for messages, which leaves a gap longer
    // than what is kept.
    show(10, int(3 * keep));
    EXPECT_EQ(s.messages().size(), keep) << "the session keeps only its recent messages";
    EXPECT_EQ(s.messagesShown(), before + 3 * keep);
    json late = ok("messages")["messages"];
    // With keep at 100, say, 300 messages were shown and m200 to m299 are left. The older ones not
    // yet handed out, from m10 on, are lost to the reader.
    ASSERT_EQ(late.size(), keep);
    EXPECT_EQ(late.front(), "m" + std::to_string(2 * keep));
    EXPECT_EQ(late.back(), "m" + std::to_string(3 * keep - 1));
    EXPECT_TRUE(ok("messages")["messages"].empty()) << "nothing is handed out twice";
}

TEST_F(ProtocolTest, SetStoresIntegersAndStrings) {
    ok("set key_opt_timelimit 1");
    // Starts with digits but is no number, so it has to be stored whole as text and not as 12.
    ok("set key_player3 12abc");
    // Quotes, percent signs and characters of several bytes must reach the store unchanged, with
    // no formatting or escaping on the way.
    ok("set key_player4 Zoë \"%s%n\" 🙂");
    EXPECT_EQ(p_->session().prefs().getInt("key_opt_timelimit"), 1);
    EXPECT_EQ(p_->session().prefs().getString("key_player3"), "12abc");
    EXPECT_EQ(p_->session().prefs().getString("key_player4"), "Zoë \"%s%n\" 🙂");
}

TEST_F(ProtocolTest, ASetThatCannotBeSavedAnswersTheFailure) {
    // A first save that works shows that the later failure comes from the folder's mode alone.
    ok("set key_player1 Ana");
    // A folder that stops taking files. Root writes anywhere, so the session goes on in a child without its
    // capabilities.
    const std::string failure = testsupport::inChild([&] {
        if (!testsupport::withoutRootPowers()) return std::string("capabilities kept");
        ::chmod(dir_.c_str(), 0500);
        // Mode 0500 lets the folder be read and entered but takes no new files. Its mode is
        // restored right after this command, before any check can return, so that TearDown can
        // still remove the folder.
        const json j = send("set key_player1 Bo");
        ::chmod(dir_.c_str(), 0700);
        const std::string why = j.value("error", "");
        if (j.value("ok", true) || why.rfind("could not save: ", 0) != 0 || why.find("Permission denied") == std::string::npos)
            return "answered " + j.dump();
        // A failed save still changes the value in memory: the session goes on with "Bo" although
        // the reply was an error.
        if (p_->session().prefs().getString("key_player1") != "Bo") return std::string("the value does not hold");
        if (!send("set key_player1 Cy").value("ok", false)) return std::string("the folder takes files again, yet refused");
        return std::string();
    });
    EXPECT_EQ(failure, "");
}

TEST_F(ProtocolTest, SeatsTakeComputerLevelsAndTheStateNamesThem) {
    // A seat is given as letter, kind and an optional name. The computer level stands in the place
    // of the kind, so "Y:expert:Ex" is an expert bot called Ex.
    ok("seats Y:expert:Ex,B:easy,R:human,G:hard");
    // Stored keys count seats from 1 while the state lists them from 0, so key_botlevel1 belongs
    // to seats[0].
    EXPECT_EQ(p_->session().prefs().getString("key_botlevel1"), "expert");
    ok("load brevalogame");
    const json s = ok("state");
    EXPECT_EQ(s["seats"][0]["level"], "expert");
    EXPECT_EQ(s["seats"][1]["level"], "easy");
    EXPECT_EQ(s["seats"][2]["level"], "") << "a human seat has no level";
    EXPECT_EQ(s["seats"][3]["level"], "hard");
    EXPECT_EQ(send("seats Y:master")["ok"], false);
}

TEST_F(ProtocolTest, ScriptedOpeningRollAndFirstMove) {
    // The name holds quotes, a percent sign and an emoji, so every reply that carries it also
    // tests the escaping.
    ok("seats Y:human:Ana \"%s\" 🙂,B:bot:Bo,R:off,G:off");
    EXPECT_EQ(ok("load brevalogame")["scene"], "brevalogame");

    json s = ok("state");
    for (const char* field : {"scene", "time", "phase", "playerIndex", "currentDice", "moveDone", "canClick", "timer",
                              "camera", "windowOver", "message", "seats", "tokens"})
        EXPECT_TRUE(s.contains(field)) << field;
    EXPECT_EQ(s["phase"], FIRSTGAME);
    ASSERT_EQ(s["seats"].size(), 4u);
    ASSERT_EQ(s["tokens"].size(), 16u);
    EXPECT_EQ(s["seats"][0]["name"], "Ana \"%s\" 🙂");
    EXPECT_EQ(s["seats"][0]["bot"], false);
    EXPECT_EQ(s["seats"][1]["bot"], true);
    EXPECT_EQ(s["seats"][2]["status"], PARKED);
    EXPECT_EQ(s["seats"][3]["color"], GREEN);
    EXPECT_EQ(s["timer"], TIMER_VOID);
    EXPECT_EQ(s["tokens"][0]["name"], "Y1");
    // Tokens are listed four to a seat in the order Y, B, R, G. Index 8 is therefore the first red
    // token, which is inactive because its seat is off.
    EXPECT_EQ(s["tokens"][8]["status"], INACTIVE);
    EXPECT_TRUE(s["camera"].is_string());

    // Ana throws a six by touching her die; the bot's forced two follows by itself.
    ok("until throw 30");
    EXPECT_EQ(ok("state")["playerIndex"], 0);
    // The value has to be forced before the die is touched, since the touch starts the throw.
    ok("roll 6");
    ok("touch diceY");
    ok("until value 30");
    EXPECT_EQ(ok("state")["seats"][0]["startDice"], 6);
    // Sent as soon as Ana's six shows, because the bot throws without a touch and the forced value
    // must be waiting by then.
    ok("roll 2");
    ok("until value 30");
    EXPECT_EQ(ok("state")["seats"][1]["startDice"], 2);

    // Ana starts; a five brings her second token out after two touches on it.
    ok("until throw 30");
    s = ok("state");
    EXPECT_EQ(s["phase"], MAINGAME);
    // Six against two in the opening roll gives Ana the first turn.
    EXPECT_EQ(s["playerIndex"], 0);
    ok("roll 5");
    ok("touch diceY");
    ok("until choose 30");
    s = ok("state");
    EXPECT_EQ(s["currentDice"], 5);
    EXPECT_EQ(s["canClick"], true);
    EXPECT_EQ(s["tokens"][1]["status"], HOME);
    // Y1 is already out on the path, so index 0 stays dark while Y2, Y3 and Y4 are lit.
    for (int k = 0; k < 4; ++k) EXPECT_EQ(s["tokens"][k]["lit"], k > 0) << "a five lights the tokens at home only";
    EXPECT_EQ(s["tokens"][4]["lit"], false);
    EXPECT_TRUE(s["landingRisk"].is_null()) << "no hints, no mark";
    // Switched on in the middle of the turn: the option counts from the next touch, without
    // loading the scene again.
    ok("set key_opt_hints 1");
    // The first touch only picks the token, which is when its landing risk can be read. The second
    // touch on the same token plays the move.
    ok("touch Y2");
    EXPECT_EQ(ok("state")["landingRisk"], 0) << "the start square is safe";
    ok("touch Y2");
    // Game time for the walk to end and the turn to pass; the checks below need both.
    ok("step 3");
    s = ok("state");
    EXPECT_EQ(s["tokens"][1]["status"], PATH);
    EXPECT_EQ(s["tokens"][1]["square"], 4);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(s["tokens"][k]["lit"], false) << "the lights go out with the move";
    EXPECT_EQ(s["playerIndex"], 1) << "the turn passes to the bot";

    // The first time this test asks for messages, so the reply reaches back over the opening roll.
    json m = ok("messages")["messages"];
    ASSERT_TRUE(m.is_array());
    const std::vector<std::string> all = m.get<std::vector<std::string>>();
    auto has = [&](const std::string& t) { return std::find(all.begin(), all.end(), t) != all.end(); };
    EXPECT_TRUE(has("Ana \"%s\" 🙂 starts the game!")) << m.dump();
    EXPECT_EQ(ok("messages")["messages"].size(), 0u) << "messages are drained";

    ok("place B1 -1");
    EXPECT_EQ(ok("state")["tokens"][4]["status"], HOME);
    EXPECT_EQ(ok("place R3 10")["square"].get<int>() >= 0, true);
    // Nothing here loads the menu, so the wait runs out after half a second and has to answer with
    // an error rather than hang.
    EXPECT_EQ(send("until scene brevalomenu 0.5")["ok"], false);
    ok("quit");
    EXPECT_TRUE(p_->quitRequested());
}

// A tool that moves a token while it walks must not stop the match (the move ends where the token was put, and the
// log says so), and a token put on its goal index is in the goal and counted there.
TEST_F(ProtocolTest, PlacingAWalkingTokenEndsTheMoveAndTheGoalIndexIsTheGoal) {
    // Two human seats, so no bot throws by itself and every value comes from the script.
    ok("seats Y:human:Ana,B:human:Bo,R:off,G:off");
    ok("load brevalogame");
    // Waits until a throw is due, forces its value and then touches the die. The caller has to
    // name the die of the seat whose turn it is, or the touch throws nothing.
    auto throwFor = [&](const char* die, int v) {
        ok("until throw 30");
        ok("roll " + std::to_string(v));
        ok(std::string("touch ") + die);
    };
    // The first two throws are the opening roll, which Yellow wins with 6 against 2. The 4 is the
    // first throw of the match itself.
    throwFor("diceY", 6);
    throwFor("diceB", 2);
    throwFor("diceY", 4);
    ok("until choose 30");
    ok("touch Y1");
    ok("touch Y1");
    // Short enough to stop in the middle of the four squares, so that the token is still walking
    // when it is placed elsewhere.
    ok("step 0.2");
    json s = ok("state");
    ASSERT_TRUE(s["moveDone"].get<bool>()) << "the walk is under way";
    ASSERT_EQ(s["playerIndex"], 0);
    ::testing::internal::CaptureStderr();
    const int square = ok("place Y1 30")["square"].get<int>();
    // Waits for the next throw, which comes only if the interrupted move ends and the turn passes.
    const json passed = send("until throw 30");
    // The capture is closed before the fatal check below; a failure there would leave the test
    // with stderr still captured.
    const std::string log = ::testing::internal::GetCapturedStderr();
    ASSERT_EQ(passed.value("ok", false), true) << "the match froze on the walk: " << passed.dump();
    s = ok("state");
    EXPECT_EQ(s["playerIndex"], 1) << "the turn passed to Bo";
    EXPECT_EQ(s["tokens"][0]["status"], PATH);
    // The index is 30 exactly: the steps left from the throw of 4 are not added to the new place.
    EXPECT_EQ(s["tokens"][0]["ipath"], 30);
    EXPECT_EQ(s["tokens"][0]["square"], square) << "the token stays where it was put";
    EXPECT_NE(log.find("move: Y1"), std::string::npos) << log;

    // The goal index: in the goal, out of play; three more there and the fourth arrival finishes the seat.
    ok("place Y2 71");
    EXPECT_EQ(ok("state")["tokens"][1]["status"], GOAL);
    // Back home from the goal, which has to undo the goal's count too, as Y2 enters it again
    // below.
    ok("place Y2 -1");
    EXPECT_EQ(ok("state")["tokens"][1]["status"], HOME);
    for (const char* t : {"Y2 71", "Y3 71", "Y4 71"}) ok(std::string("place ") + t);
    // Three short of the goal index: 68 + 3 = 71, so the throw of 3 below takes Y1 in exactly.
    ok("place Y1 68");
    // It is Bo's turn after the interrupted walk, so he has to play a move before Yellow can
    // throw.
    throwFor("diceB", 1);
    ok("until choose 30");
    ok("touch B1");
    ok("touch B1");
    throwFor("diceY", 3);
    ok("until choose 30");
    ok("touch Y1");
    ok("touch Y1");
    ok("step 8");
    s = ok("state");
    EXPECT_EQ(s["tokens"][0]["status"], GOAL);
    EXPECT_EQ(s["seats"][0]["status"], FINISH) << "four in the goal finish the seat";
}

TEST(JsonString, EscapesAndKeepsText) {
    EXPECT_EQ(jsonString("a\"b\\c\n\t\x01"), "\"a\\\"b\\\\c\\n\\t\\u0001\"");
    EXPECT_EQ(jsonString("Peña 🙂"), "\"Peña 🙂\"");
    EXPECT_EQ(jsonString("bad \xff\xc3 end \xed\xa0\x80"), "\"bad \\ufffd\\ufffd end \\ufffd\\ufffd\\ufffd\"");
    // \xc0\xaf is an overlong form and \xf5 starts no valid sequence, yet the result must still
    // parse as JSON.
    EXPECT_FALSE(json::parse(jsonString("x\xc0\xaf\xf5y"), nullptr, false).is_discarded());
}

// The rectangles answer what a player sees: controls on the screen in the screen's units, and a tap at the centre
// of a die's rectangle throws that die.
TEST_F(ProtocolTest, RectsNameControlsAndTouchShapesWhereTheyShow) {
    ok("load brevalomenu");
    json r = ok("rects");
    EXPECT_EQ(r["screen"]["width"], 1280.0);
    EXPECT_EQ(r["screen"]["height"], 720.0);
    int controls = 0;
    for (const json& c : r["rects"]) {
        ASSERT_TRUE(c["name"].is_string());
        // The list also holds touch shapes of the scene, of kind "object"; only controls are
        // measured and counted here.
        if (c["kind"] != "control") continue;
        ++controls;
        EXPECT_GT(c["width"].get<double>(), 0) << c.dump();
        EXPECT_GT(c["height"].get<double>(), 0) << c.dump();
    }
    EXPECT_GT(controls, 3);

    // A toggle tells whether it is on; the seat page slides into view first.
    ok("click btPlay3D");
    ok("step 2");
    // Asks for fresh rectangles on each call, so a click in between shows. If bot1 isn't listed it
    // returns null, which the check on "on" below catches.
    auto botOne = [&] {
        const json all = ok("rects");
        for (const json& c : all["rects"])
            if (c["name"] == "bot1") return c;
        return json();
    };
    const json before = botOne();
    ASSERT_TRUE(before.contains("on")) << before.dump();
    ok("click bot1");
    EXPECT_EQ(botOne()["on"], !before["on"].get<bool>());
    ok("set key_player1 Zoë");
    // The scene is loaded again after the set, so that the name field is filled from the new
    // stored value.
    ok("load brevalomenu");
    ok("click btPlay3D");
    ok("step 2");
    const json seats = ok("rects");
    auto field = std::find_if(seats["rects"].begin(), seats["rects"].end(), [](const json& c) { return c["name"] == "NamePlace1"; });
    ASSERT_NE(field, seats["rects"].end());
    EXPECT_EQ((*field)["text"], "Zoë");
    ok("load brevalomenu");
    // Taken again from the freshly loaded menu, because the halved list below is compared with it
    // entry by entry.
    r = ok("rects");

    // In units of two pixels every rectangle halves.
    p_->setPixelsPerUnit(2);
    json half = ok("rects");
    // Set back to 1 before the checks, so that the screen sizes and the tap further down are in
    // single pixels again.
    p_->setPixelsPerUnit(1);
    ASSERT_EQ(half["rects"].size(), r["rects"].size());
    EXPECT_EQ(half["screen"]["width"], 640.0);
    EXPECT_NEAR(half["rects"][0]["x"].get<double>() * 2, r["rects"][0]["x"].get<double>(), 0.1);
    EXPECT_NEAR(half["rects"][0]["width"].get<double>() * 2, r["rects"][0]["width"].get<double>(), 0.2);

    ok("screen 390 844");
    EXPECT_EQ(ok("rects")["screen"]["width"], 390.0);
    // Back to the first size, as the game part below runs on this screen.
    ok("screen 1280 720");
    for (const char* bad : {"screen", "screen 0 10", "screen 10", "screen 99999 5", "screen a b"})
        EXPECT_EQ(send(bad)["ok"], false) << bad;
    // From here on even a valid size is refused, since the screen no longer takes its size from
    // commands.
    p_->setScreenFixed(true);
    EXPECT_EQ(send("screen 800 600")["ok"], false);

    ok("seats Y:human:Ana,B:bot:Bo");
    ok("load brevalogame");
    ok("until throw 30");
    // Holds its own copy of the list, so the iterator found below stays valid after the reply is
    // gone.
    const json game = ok("rects")["rects"];
    auto die = std::find_if(game.begin(), game.end(), [](const json& c) { return c["name"] == "diceY"; });
    ASSERT_NE(die, game.end()) << game.dump();
    EXPECT_EQ((*die)["kind"], "object");
    const double cx = (*die)["x"].get<double>() + (*die)["width"].get<double>() / 2;
    const double cy = (*die)["y"].get<double>() + (*die)["height"].get<double>() / 2;
    ok("roll 4");
    // Uses the same units as the rectangles, so the centre needs no conversion.
    ok("tap " + std::to_string(cx) + " " + std::to_string(cy));
    ok("until value 30");
    // Yellow's opening value is the forced 4, which shows that the tap hit that die.
    EXPECT_EQ(ok("state")["seats"][0]["startDice"], 4);
}

}  // namespace
}  // namespace brevaloapp
