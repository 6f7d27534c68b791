/*
 * Runs the engine and round manager with recorders in place of camera, interface, effects and dice
 * physics, so that a test supplies each throw itself and reads back what was asked for. A test
 * calls startMatch first, sets the board with place, gives a count with roll, chooses with touch,
 * and lets walks and pauses pass with run or runUntil. Loading the scene runs build, which refills
 * the fixture's raw pointers; a pointer kept from before a reload must not be used. Tokens, dice
 * and counters are indexed by colour number, with four token slots to a colour.
 */
#pragma once
// A small game scene for the rules tests: "tablero" with the engine, the round manager, a recording dice manager
// and opening roll; "Fichas" with the sixteen tokens; the four seats; recording camera, interface and effects.
// The consistency checker runs after every frame.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "board/game_player.h"
#include "board/game_token.h"
#include "cameras/cam_manager.h"
#include "dice/dice_manager.h"
#include "dice/dice_roller.h"
#include "effects/cfx_engine.h"
#include "engine/game_engine.h"
#include "interface/game_interface.h"
#include "match/first_game.h"
#include "match/round_manager.h"
#include "platform/localisation.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "runtime/core/runtime.h"
#include "shell/save_data.h"
#include "support/invariants.h"
#include "support/test_store.h"

namespace enginetest {

using namespace CompleteProject;
using platform::Vec3;

// The lists only grow. A test that plays several rounds in one scene has to clear them, or said()
// finds a message from an earlier round.
struct RecordingInterface : GameInterface {
    std::vector<std::string> messages;
    std::vector<int> timers;
    int timerStops = 0;
    int gameEnds = 0;
    void sayMessage(const std::string& texto, bool) override { messages.push_back(texto); }
    void enableTimer(timerMode m) override { timers.push_back(m); }
    void disableTimer() override { ++timerStops; }
    void SetGameEnd() override { ++gameEnds; }
    bool said(const std::string& m) const { return std::find(messages.begin(), messages.end(), m) != messages.end(); }
    int count(const std::string& m) const { return int(std::count(messages.begin(), messages.end(), m)); }
};

// Every call becomes one string in a single list, so the order between different kinds of camera
// call is kept as well.
struct RecordingCam : CamManager {
    std::vector<std::string> calls;
    void setSideCam(int i) override { calls.push_back("side " + std::to_string(i)); }
    void setTopCam(int i) override { calls.push_back("top " + std::to_string(i)); }
    void setFollowCam(const std::string& n) override { calls.push_back("follow " + n); }
    void followToken(platform::GameObject& token) override { calls.push_back("follow " + token.name()); }
    void SetPreLaunchCam(int i) override { calls.push_back("prelaunch " + std::to_string(i)); }
};

struct RecordingEffects : CFX_engine {
    std::vector<int> shown;
    void createEffect(int e, Vec3) override { shown.push_back(e); }
};

struct RecordingDice : DiceManager {
    std::vector<int> enabled;
    // The die object is switched on as well as recorded; the null check covers a colour that has
    // no die linked.
    void enableDiceAction(Colors c) override {
        enabled.push_back(c);
        if (platform::GameObject* d = diceOf(c)) d->setActive(true);
    }
};

struct FakeRoller : DiceRoller {
    int throws = 0;
    // A throw only counts and marks the value as still owed. No number follows until the test
    // calls rollColour, so the test decides both the value and the moment.
    void lanzar() override {
        ++throws;
        valueSent = false;
    }
};

// Opening-roll values and turn changes end here and advance nothing.
struct RecordingFirstGame : FirstGame {
    std::vector<std::pair<int, int>> values;
    int nextTurns = 0;
    void setDiceFirstGame(int v, Colors c) override { values.emplace_back(v, c); }
    void nextTurn() override { ++nextTurns; }
};

// Slot order: slot = 4 * colour + number, so B2 is slot 4 * 1 + 1 = 5. build, tok and the tests'
// slot arithmetic all rely on it.
inline const char* const kNames[16] = {"Y1", "Y2", "Y3", "Y4", "B1", "B2", "B3", "B4",
                                       "R1", "R2", "R3", "R4", "G1", "G2", "G3", "G4"};

class EngineScene : public ::testing::Test {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        // No language texts: every message shows as its term key, which the tests compare against.
        store_ = std::make_unique<testsupport::TestStore>("engine");
        SaveData::gameMode = "3D";
        // The builder stays registered, so a test can call requestLoad("rules") again for a fresh
        // board between cases.
        rt.registerScene("rules", [this](platform::Scene& s) { build(s); });
        rt.requestLoad("rules");
        // The engine pointer is null until build has run, hence the check. ADD_FAILURE does not
        // stop the test, so a broken rule is reported with its frame number for each frame it
        // lasts.
        rt.setEndOfFrameHook([this] {
            if (!checkInvariants || !engine) return;
            for (const std::string& v : invariants::check(*engine)) ADD_FAILURE() << "frame " << frames << ": " << v;
        });
    }
    void TearDown() override {
        // The hook captures this and reads the engine, so it is removed before the fixture is
        // taken apart.
        rt.setEndOfFrameHook({});
        store_.reset();
    }

    void build(platform::Scene& s) {
        cam = &s.createObject("Camera").addComponent<RecordingCam>();
        auto& holder = s.createObject("InterfaceHolder");
        interf = &holder.addComponent<RecordingInterface>();
        interf->btDice = &s.createObject("btDice");
        interf->btTokens = &s.createObject("btTokens");
        effects = &s.createObject("EffectsScript").addComponent<RecordingEffects>();
        auto& fichas = s.createObject("Fichas");
        for (int i = 0; i < 16; ++i) {
            // The slot gives both constructor arguments: slot 6 is colour 1, number 2, and is
            // named B3.
            auto& o = s.createObject(kNames[i], &fichas);
            o.transform().setLocalScale({0.3f, 0.3f, 0.3f});
            o.addComponent<GameToken>(Colors(i / 4), i % 4);
        }
        auto& board = s.createObject("tablero");
        ghost = &s.createObject("Ghost");
        engine = &board.addComponent<GameEngine>();
        engine->ghostToken = ghost;
        rounds = &board.addComponent<RoundManager>();
        dice = &board.addComponent<RecordingDice>();
        firstGame = &board.addComponent<RecordingFirstGame>();
        const char* dieNames[4] = {"diceY", "diceB", "diceR", "diceG"};
        for (int c = 0; c < 4; ++c) {
            auto& d = s.createObject(dieNames[c]);
            rollers[c] = &d.addComponent<FakeRoller>();
            // As after the opening roll, where every seat has thrown once.
            rollers[c]->valueSent = true;
        }
        // The links follow the same colour order as rollers, so rollers[c] sits on the die that
        // belongs to colour c.
        dice->diceY = &rollers[0]->gameObject();
        dice->diceB = &rollers[1]->gameObject();
        dice->diceR = &rollers[2]->gameObject();
        dice->diceG = &rollers[3]->gameObject();
        const char* seats[4] = {"btPlayer1", "btPlayer2", "btPlayer3", "btPlayer4"};
        for (int c = 0; c < 4; ++c) s.createObject(seats[c]).addComponent<GamePlayer>().gameColor = Colors(c);
    }

    // Sets the seats up (colour, bot) and starts the main game with `first` on turn; the opening tokens are
    // then put where the test wants them.
    void startMatch(std::vector<std::pair<Colors, bool>> seats, int first) {
        // The name is P plus the colour's letter, which is why expected messages end in PY or PR.
        // The last argument is true for a human, hence the negated bot flag.
        for (auto [c, bot] : seats) rounds->addOfflinePlayer(c, std::string("P") + kNames[4 * c][0], !bot);
        rounds->Fase = FIRSTGAME;
        engine->startGame(first);
        settle();
    }
    // Lets walks started so far end.
    void settle() { run(1.0); }

    // An unknown name throws, so a typing slip in a test fails at once and does not act on some
    // other token.
    GameToken& tok(const std::string& name) const {
        for (int i = 0; i < 16; ++i)
            if (name == kNames[i]) return *engine->fichas[i];
        throw std::invalid_argument(name);
    }
    GamePlayer& seat(int c) const { return *rounds->players[c]; }

    // Path index -1 puts the token in its nest, 71 at the goal (counted), anything else on its path.
    void place(const std::string& name, int index) {
        GameToken& t = tok(name);
        if (index < 0) {
            t.Init();
        } else {
            t.setupToken(index);
            // A token at the goal also needs its status and its colour's counter. The counter is
            // static and goes up with each call, so placing the same token at 71 twice adds two.
            if (index == 71) {
                t.status = GOAL;
                int* counters[4] = {&GameEngine::numYellowGoal, &GameEngine::numBlueGoal, &GameEngine::numRedGoal,
                                    &GameEngine::numGreenGoal};
                ++*counters[t.color];
            }
        }
    }
    int squareOf(const std::string& name) const { return tok(name).square(); }

    // The die of the seat on turn comes to rest on v.
    void roll(int v) { rollColour(v, engine->currentPlayer->gameColor); }
    void rollColour(int v, Colors c) {
        // Marked as sent before the value is handed over, which undoes what lanzar cleared at the
        // throw.
        rollers[c]->valueSent = true;
        rounds->SetDiceValue(v, c);
    }
    // A human's two touches on a token.
    void touch(const std::string& name) {
        // The first touch marks the token and the second plays it. If the token is already marked,
        // the first touch plays it.
        tok(name).SelectToken();
        tok(name).SelectToken();
    }

    void run(double seconds) {
        // Time is rounded up to whole frames: 1.0 gives 60 and 0.2 gives 12. The tolerance keeps
        // rounding in the sum from adding a frame.
        for (double t = 0; t < seconds - 1e-9; t += kFrame) frame();
    }
    template <class Pred>
    bool runUntil(Pred pred, double limit = 30.0) {
        // The condition is tested before each frame and once after the last, so one that already
        // holds costs no frame. The limit is simulated time, not real time.
        for (double t = 0; t < limit; t += kFrame) {
            if (pred()) return true;
            frame();
        }
        return pred();
    }
    void frame() {
        ++frames;
        rt.frame(kFrame);
    }

    platform::Prefs& prefs() { return store_->prefs(); }

    platform::Runtime rt;
    GameEngine* engine = nullptr;
    RoundManager* rounds = nullptr;
    RecordingDice* dice = nullptr;
    RecordingFirstGame* firstGame = nullptr;
    RecordingInterface* interf = nullptr;
    RecordingCam* cam = nullptr;
    RecordingEffects* effects = nullptr;
    platform::GameObject* ghost = nullptr;
    FakeRoller* rollers[4] = {};
    // A test that sets up a position the checker would reject can switch the check off here.
    bool checkInvariants = true;
    long frames = 0;

private:
    std::unique_ptr<testsupport::TestStore> store_;
};

}  // namespace enginetest
