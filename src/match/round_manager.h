#pragma once
// RoundManager: the roster of four seats and the turn keeper of a match, on "tablero": the phase, the seat on
// turn, the routing of die values, the next seat to throw, surrender and the final standings.

#include <array>
#include <string>

#include "board/board.h"
#include "platform/scene.h"

namespace platform {
class Text;
}

namespace CompleteProject {

class CamManager;
class DiceManager;
class FirstGame;
class GameEngine;
class GameInterface;
class GamePlayer;

class RoundManager : public platform::Component {
public:
    int playerIndex = -1;
    int numPlayers = 0;
    int numPlayersEnd = 0;
    std::array<GamePlayer*, 4> players{};
    GamePhase Fase = LOAD;
    FirstGame* firstGame = nullptr;
    GameEngine* engine = nullptr;
    DiceManager* diceman = nullptr;
    GameInterface* interf = nullptr;
    CamManager* cam = nullptr;
    // The four lines of the results panel, first place to fourth; set in the scene.
    platform::Text* result1 = nullptr;
    platform::Text* result2 = nullptr;
    platform::Text* result3 = nullptr;
    platform::Text* result4 = nullptr;
    // Beside each result line: its place (or the mark of a seat that gave up) and the seat's counts of captures
    // and tokens in the goal. Optional.
    std::array<platform::Text*, 4> resultPlaces{};
    std::array<platform::Text*, 4> resultCounts{};

    // Binds and hides the four seats when the scene's objects are created.
    void awake() override;

    void setPlayerIndex(int v) { playerIndex = v; }
    int getPlayerIndex() const { return playerIndex; }
    GamePlayer* getPlayerByGamePos(int pos) const;
    void addOfflinePlayer(Colors color, const std::string& name, bool human);
    int getNumberOfFinishedPlayers() const;
    int getNumberOfActivePlayers() const;
    int getNumberOfGamePlayers() const;
    void deletePlayer(int idx);
    int getNextPlayerIndex();
    void SetDiceValue(int valor, Colors color);
    void lanzar();
    void CalculateResults();

    // The standings the four result lines name: the seats that finished in their finishing order, then those still
    // playing in colour order, then those that gave up; none for a line that reads "---".
    std::array<GamePlayer*, 4> resultSeats() const;
    // Tokens of a seat in its goal (0 without an engine).
    int tokensInGoal(const GamePlayer& seat) const;
};

}  // namespace CompleteProject
