#pragma once
// GameEngine: the rules of the game on one board ("tablero"): the token table, the seat on turn and its count,
// the board queries, dice evaluation, legality, move execution with bonus counts, turn passing and the bot.
// Tokens, the round manager, the opening roll and the interface call it; it shows through the interface,
// the camera director, the dice manager and the effect spawner what it decided.

#include <array>
#include <optional>
#include <string>

#include "board/board.h"
#include "board/game_token.h"
#include "platform/math.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "rules/moves.h"
#include "rules/position.h"
#include "rules/turns.h"

class CFX_engine;

namespace CompleteProject {

class CamManager;
class DiceManager;
class GameInterface;
class GamePlayer;
class RoundManager;

class GameEngine : public platform::Component, public TokenHost {
public:
    GameEngine();

    // ---- State --------------------------------------------------------------------------------------------
    std::array<int, 12> lSafes;
    std::array<int, 4> lEnds;
    std::array<GameToken*, 16> fichas{};
    std::array<GameToken*, 4> tok{};
    GamePlayer* currentPlayer = nullptr;
    int currentDice = 0;
    GameToken* activetoken = nullptr;
    GameToken* lastYellow = nullptr;
    GameToken* lastBlue = nullptr;
    GameToken* lastRed = nullptr;
    GameToken* lastGreen = nullptr;
    GameToken* lastMovedPrim = nullptr;
    int lastDice = 0;
    // Tokens of each colour at the goal; they outlive the scene and are reset by startGame.
    static int numYellowGoal, numBlueGoal, numRedGoal, numGreenGoal;
    bool moveDone = false;
    bool canClick = false;
    int gDice6 = 0;
    bool gCount20 = false;
    bool gCount10 = false;
    CamManager* cam = nullptr;
    DiceManager* diceman = nullptr;
    RoundManager* rounds = nullptr;
    GameInterface* interf = nullptr;
    platform::GameObject* rootObject = nullptr;
    platform::GameObject* ghostToken = nullptr;
    bool waitForMove = false;
    bool waitForEat = false;
    bool firstWaitForMove = false;
    CFX_engine* effects = nullptr;
    int currentEffect = -1;
    platform::Vec3 effectCoords{};
    platform::Vec3 targetCoords{};
    // Game time at which the pause that lets a move settle (its effect, a capture's message) ends.
    double settleEnds = 0;
    // The walk of the move under way: how long it has taken, and whether it was ended short of its target.
    static constexpr float kWalkWatchdogSeconds = 30.0f;
    float walkSeconds = 0;
    bool walkCut = false;
    platform::Vec3 hiddenpos{0, 0, 0};
    // Where the match stands for the rules: a throw awaited, a choice awaited, a move or lost throw settling
    // before the turn goes on, or the game over (see rules/position.h; positionOf() reads it).
    rules::Stage stage = rules::Stage::Throw;
    // The position the move under way has led to, as the core decided it when the token was chosen: the board
    // plays it out (walk, capture, goal) and the turn goes on from it. None once the turn has been handed on.
    std::optional<rules::Position> decided;
    // The last move was played by the game for a human seat whose time ran out (not the seat's own choice).
    bool playedForHuman = false;
    // The last value thrown by the seat on turn and how many throws were evaluated, for whoever follows the game.
    int lastThrow = 0;
    int throwsEvaluated = 0;

    // ---- Scene ----------------------------------------------------------------------------------------------
    // Binds the collaborators and the token table when the scene's objects are created.
    void awake() override;
    // The arrival polling of a move under way.
    void update(float dt) override;
    void exitGame();
    void sayMessage(const std::string& termKey);
    // The name of colour c's seat, as the messages show it; "" for a colour nobody plays.
    std::string seatName(int c) const;
    // The colour of the token the captor has just taken, waiting for it to arrive; -1 when there is none.
    int victimOf(const GameToken& captor) const;

    // ---- Board queries --------------------------------------------------------------------------------------
    platform::Vec3 getGlobalCoords(platform::Vec3 local) const;
    platform::Vec3 getTokenPos(int i) const;
    std::string getTokenName(int i) const;
    GameToken* getPrimAt(int square) const;
    GameToken* getSecondPrimAt(int square) const;
    int countOcupation(int square) const;
    static bool sameColor(const GameToken& a, const GameToken& b);
    int countHomeTokens(int colour) const;
    bool checkCount(int colour, int count) const;
    void setGhostToken(GameToken& t) override;
    void clearGhostToken() override;
    void clearTokensBlink(GameToken& t) override;
    bool isSafe(int square) const;
    // Goal counter of a colour, as the token reads it to pick its goal spot.
    int goalCount(int colour) const override;
    // Sets the goal counters from the tokens that stand in the goal (after an arrival, or a token put there).
    void recountGoals();
    void setLastOnStart(int square, GameToken& t) override;
    // A computer seat's walks and capture waits follow the bot speed; a human's keep their normal pace.
    float walkTimeFactor() const override;

    // ---- Dice evaluation ------------------------------------------------------------------------------------
    void setDice(int v, Colors c);
    ResultLaunch checkDice();
    // Takes what the core says a throw (or the count already set) allows: the count, the sixes, the stage, and
    // the third six's token sent home.
    ResultLaunch takeThrow(const rules::ThrowOutcome& o);

    // ---- Legality -------------------------------------------------------------------------------------------
    int checkPath(const GameToken& t, int n) const;
    bool checkPathForEnemy(const GameToken& t, int explore) const;
    bool preProcessClick(GameToken& t) override;
    // The term key refusing the choice of t with the current count, or "" when the choice may go on.
    std::string validateChoice(const GameToken& t) const;
    // Whether the seat on turn may choose t now (the choice validation accepts it).
    bool choosable(const GameToken& t) const { return validateChoice(t).empty(); }

    // ---- Move execution -------------------------------------------------------------------------------------
    // The choice of a token by its name ("Y1".."G4"; any other name is "G4"), as the protocol and the tests name one.
    void ProcessClick(const std::string& name, bool botclick) override;
    // The choice of the token in slot i of `fichas`: the path of every choice, a touch, a token button or a bot.
    void chooseSlot(int i, bool botclick);
    void choose(GameToken& t, bool botclick) override;
    void readyForMove();
    void readyForEat();
    // The seat of the token that captured counts one capture more (shown in the results).
    void countCapture(const GameToken& capturer);
    // Whether the walking token has arrived, or its walk has been ended (and logged) because it never will.
    bool walkOver(float dt);
    void afterMove();
    void checkCount10();

    // ---- Turn flow ------------------------------------------------------------------------------------------
    void startGame(int i);
    void nextTurn();
    void showGameEnd();
    void alterPlay();
    platform::Sequence pauseBotPlay();
    platform::Sequence pauseNextTurn();
    platform::Sequence pauseLaunch(std::string m, float t);
    platform::Sequence pauseGoal(std::string m, float t);
    platform::Sequence playerFinish();
    // The seat on turn has surrendered: every hand-over still pending for it is dropped and the turn passes
    // once, after the usual pause.
    void withdrawCurrentSeat();
    // Hand-overs started so far; a pending one that finds a newer count is stale and does nothing.
    int handOvers() const { return turnGen_; }
    // Every hand-over and bot choice still pending is dropped (a position was put back into the scene).
    void dropPendingHandOvers() {
        ++turnGen_;
        decided.reset();
    }
    // A seat gave up: a move under way that is already decided goes on without its tokens.
    void seatGaveUp(int seat);
    // Steps of the match so far: a throw evaluated, a move chosen, a hand-over, a seat giving up, the opening
    // roll's throws and its outcome, the start and the end, a position put back. Whoever keeps the match (the
    // saved match, the take-back) acts when this changes, not on every frame.
    long stepsTaken() const { return steps_; }
    void stepTaken() { ++steps_; }
    // The match as the rules see it now: the position a move under way has led to, else the board's.
    rules::Position matchPosition() const;

    // ---- A human's choice -----------------------------------------------------------------------------------
    // Whether a human seat is on turn and owes a token choice now.
    bool humanMustChoose() const;
    // Lights the tokens the seat on turn can move while a human must choose, and no other token.
    void lightMovableTokens();
    void unlightTokens();
    // The token to play when the human's choice holds a single move (tokens alike counted once), or null.
    GameToken* onlyMove() const;
    // The human now owes a choice: light the movable tokens and, with the option on, play an only move.
    void offerChoice();
    platform::Sequence pauseOnlyMove();

    // ---- Resume and take-back (engine/resume.cpp) -----------------------------------------------------------
    // Puts p (stage Throw or Choose) into the scene and plays on from it: the seat on turn throws, or chooses a
    // token for the count it has (a bonus, or a move taken back) without a new throw. resumeMatch also sets the
    // board up as the start of the main game does, for a match taken up from its save.
    void resumeMatch(const rules::Position& p);
    void playOnFrom(const rules::Position& p);

    // ---- Hints for a human seat (an option) -----------------------------------------------------------------
    // With the hints on, the chance that some foe can capture the chosen token where the landing marker shows
    // it, before the seat throws again; -1 while no marker shows or the hints are off.
    double landingRisk = -1;
    // The token the expert bot would move for the human seat choosing now, or null.
    GameToken* suggestion() const;
    // Marks the suggestion as a first touch would: it blinks and the landing marker shows where it goes, so a
    // touch on it plays it. Does nothing unless the hints are on and a human must choose.
    void suggest();

    // ---- Bot ------------------------------------------------------------------------------------------------
    void botPlay();
    // The normal bot's choice for the seat on turn and currentDice.
    GameToken* selectMove();
    // The choice of the seat on turn's bot at its stored level.
    GameToken* botChoice() const;

private:
    void walkMove(GameToken& t, const rules::Outcome& o);
    void exitMove(GameToken& t, const rules::Outcome& o);
    GameToken* slot(int i) const { return i >= 0 && i < 16 ? fichas[i] : nullptr; }
    void recentreLeftBehind(int oldIndex, const GameToken& mover);
    void pollMove(float dt);
    void pollEat(float dt);
    bool dieOfSeatDelivered() const;
    void announce(const std::string& text, bool bot);
    // The three ways a hand-over goes on: a bonus count to choose for, another throw, the next seat's turn.
    void offerBonus();
    void throwAgain();
    void passTurn(int seat);
    // Tells a human seat choosing now what it chooses for: a bonus of 20 or 10, or the count thrown.
    void sayOwedChoice();
    GameToken* lastOnStartOf(int colour) const;
    bool seatLeftGame() const;
    bool playing() const;
    bool botOnTurn() const;
    static std::string translate(const std::string& termKey);
    // The capture risk of t's move with the current count, when the hints are on and a human chooses; else -1.
    double hintRisk(const GameToken& t) const;

    // Counts hand-overs of the turn (nextTurn, a surrender, the game end); each timed hand-over remembers the
    // count it was started with and is dropped when it no longer matches.
    int turnGen_ = 0;
    long steps_ = 0;
    bool lightsOn_ = false;   // the movable tokens of a human's choice are lit
    bool resumedHandOver_ = false;   // the hand-over pending is the first of a match taken up from its save
};

}  // namespace CompleteProject
