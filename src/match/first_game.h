#pragma once
// FirstGame: the opening roll on "tablero". It sets the seats up from the stored preferences when the game scene
// starts, lets every seat in play throw once (tied seats again) and hands the highest thrower to the engine.
// The round manager routes die values to it and moves it on when a seat surrenders.

#include <string>

#include "board/board.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "rules/position.h"

namespace CompleteProject {

class DiceManager;
class GameEngine;
class GameInterface;
class GamePlayer;
class RoundManager;

class FirstGame : public platform::Component {
public:
    GamePlayer* currentPlayer = nullptr;
    GameEngine* engine = nullptr;
    GameInterface* interf = nullptr;
    DiceManager* diceman = nullptr;
    RoundManager* rounds = nullptr;

    // Runs after the camera director (-300) and the interface (-200): both select cameras and bind the
    // references used here before the seats are set up.
    int executionOrder() const override { return -100; }
    void awake() override;
    void start() override;

    void startFirstGame();
    // Takes the roll up where a saved match left it: the seats' statuses and throws are already set; the seat
    // after the last one that threw is asked next, or the throws are evaluated.
    void resumeFirstGame();
    // One step of the opening roll: asks the next seat to throw, or evaluates the throws.
    virtual void nextTurn();
    // A die has settled during the opening roll with value v for colour c.
    virtual void setDiceFirstGame(int v, Colors c);
    void BeginMainGame(int idx);

    platform::Sequence InitPause();
    platform::Sequence pauseLaunch(std::string m, float t);
    platform::Sequence PauseStart(std::string m, float t, int idx);

private:
    bool enterFirstGame();
    void say(const std::string& text);
    rules::Position rollPosition() const;
    void takeSeats(const rules::Position& p);
    bool onlyBots() const;
    void askToThrow(int seat);
    bool stillAt(int step) const;
    static std::string translate(const std::string& termKey);

    // Counts the steps of the roll; a pause or a bot's throw started in an earlier step is dropped, so a
    // surrender that moves the roll on never leaves a second thrower asked or a stale throw behind.
    int step_ = 0;
};

}  // namespace CompleteProject
