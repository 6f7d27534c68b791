/*
 * Builds a small playable scene and steps it by hand, so a test decides what each die shows.
 * begin() writes the seats to the test store, requests the load and runs one frame; build()
 * creates the objects and fills the pointers below. After that a test moves time with frame(),
 * run() or runUntil(), answers throws with botThrows(), and reads the seats and what the recording
 * components collected.
 */
#pragma once
// A game scene for the opening roll: the real opening roll, round manager and engine on "tablero", the sixteen
// tokens and four seats, with recording camera, interface, dice manager and dice (from the rules tests). Seats
// come from the stored preferences, as in a real match; messages show as their term keys (no language texts).

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine_scene.h"
#include "match/first_game.h"
#include "support/test_store.h"

namespace firstgametest {

using namespace CompleteProject;

// Notes the calls in order instead of drawing them, so a test can check which seats blinked and
// which values were shown.
struct OpeningInterface : enginetest::RecordingInterface {
    std::vector<int> blinks;
    std::vector<std::pair<int, int>> screenDice;
    int screenClears = 0;
    void setBlink(int idx) override { blinks.push_back(idx); }
    void setScreenDice(Colors c, int v) override { screenDice.emplace_back(c, v); }
    void clearScreenDices() override { ++screenClears; }
};

struct CountingDice : enginetest::RecordingDice {
    int disables = 0;
    void DisableAll() override { ++disables; }
};

// The defaults describe an unused seat; begin() also applies them to seats the caller leaves out.
struct SeatSetup {
    bool active = false;
    bool bot = true;
    std::string name;
};

class OpeningRoll : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        store_ = std::make_unique<testsupport::TestStore>("opening");
        SaveData::reset();
        SaveData::gameMode = "3D";
        rt.registerScene("opening", [this](platform::Scene& s) { build(s); });
    }
    void TearDown() override {
        store_.reset();
    }

    // Stores the seats as the menu does and loads the scene; the roll begins on the first frame.
    void begin(const std::vector<SeatSetup>& seats, bool timeLimit = false) {
        // All four seats are stored whatever the length of the list: with two entries, seats 3 and
        // 4 become inactive bots named P3 and P4, so nothing from an earlier begin() remains.
        for (int s = 0; s < 4; ++s) {
            const SeatSetup seat = s < int(seats.size()) ? seats[s] : SeatSetup{};
            const std::string n = std::to_string(s + 1);
            store_->prefs().setInt("key_active" + n, seat.active ? 1 : 0);
            store_->prefs().setInt("key_robot" + n, seat.bot ? 1 : 0);
            store_->prefs().setString("key_player" + n, seat.name.empty() ? "P" + n : seat.name);
        }
        store_->prefs().setInt("key_opt_timelimit", timeLimit ? 1 : 0);
        // The load creates new rollers, so the remembered counts start again from 0 with them.
        for (int& n : thrownSoFar_) n = 0;
        rt.requestLoad("opening");
        frame();
    }

    void build(platform::Scene& s) {
        cam = &s.createObject("Camera").addComponent<enginetest::RecordingCam>();
        auto& holder = s.createObject("InterfaceHolder");
        interf = &holder.addComponent<OpeningInterface>();
        interf->btDice = &s.createObject("btDice");
        interf->btTokens = &s.createObject("btTokens");
        auto& fichas = s.createObject("Fichas");
        // Four tokens to a colour, in the order of the names: i = 6 gives colour 1, token 2.
        for (int i = 0; i < 16; ++i) {
            auto& o = s.createObject(enginetest::kNames[i], &fichas);
            o.addComponent<GameToken>(Colors(i / 4), i % 4);
        }
        auto& board = s.createObject("tablero");
        engine = &board.addComponent<GameEngine>();
        engine->ghostToken = &s.createObject("Ghost");
        rounds = &board.addComponent<RoundManager>();
        dice = &board.addComponent<CountingDice>();
        firstGame = &board.addComponent<FirstGame>();
        const char* dieNames[4] = {"diceY", "diceB", "diceR", "diceG"};
        for (int c = 0; c < 4; ++c) rollers[c] = &s.createObject(dieNames[c]).addComponent<enginetest::FakeRoller>();
        dice->diceY = &rollers[0]->gameObject();
        dice->diceB = &rollers[1]->gameObject();
        dice->diceR = &rollers[2]->gameObject();
        dice->diceG = &rollers[3]->gameObject();
        const char* seats[4] = {"btPlayer1", "btPlayer2", "btPlayer3", "btPlayer4"};
        for (int c = 0; c < 4; ++c) s.createObject(seats[c]).addComponent<GamePlayer>().gameColor = Colors(c);
    }

    void frame() { rt.frame(kFrame); }
    void run(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += kFrame) frame();
    }
    template <class Pred>
    bool runUntil(Pred pred, double limit = 30.0) {
        // The condition is tested before each frame and once more after the last, so one that
        // already holds costs no frame and one met in the final frame still counts.
        for (double t = 0; t < limit; t += kFrame) {
            if (pred()) return true;
            frame();
        }
        return pred();
    }
    int totalThrows() const {
        int n = 0;
        for (auto* r : rollers) n += r->throws;
        return n;
    }
    // Waits for the next bot throw and lets its die settle on v; answers the colour thrown, or -1.
    int botThrows(int v) {
        // The wait ends only on a throw made after this call; -1 means none came within 30 s of
        // game time.
        const int before = totalThrows();
        if (!runUntil([&] { return totalThrows() > before; })) return -1;
        for (int c = 0; c < 4; ++c)
            if (rollers[c]->throws > thrownSoFar_[c]) {
                thrownSoFar_[c] = rollers[c]->throws;
                // No die is simulated: the value goes straight to the round manager for the colour
                // that threw.
                rounds->SetDiceValue(v, Colors(c));
                return c;
            }
        return -1;
    }
    GamePlayer& seat(int c) const { return *rounds->players[c]; }

    platform::Runtime rt;
    // These point to components that belong to the loaded scene; they are null until build() has
    // run.
    GameEngine* engine = nullptr;
    RoundManager* rounds = nullptr;
    CountingDice* dice = nullptr;
    FirstGame* firstGame = nullptr;
    OpeningInterface* interf = nullptr;
    enginetest::RecordingCam* cam = nullptr;
    enginetest::FakeRoller* rollers[4] = {};

private:
    // Throws already answered by botThrows(), by colour; a higher count on a roller marks one that
    // has thrown since.
    int thrownSoFar_[4] = {};
    std::unique_ptr<testsupport::TestStore> store_;
};

}  // namespace firstgametest
