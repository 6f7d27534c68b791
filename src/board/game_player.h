#pragma once
// GamePlayer: one seat of the match on its seat object "btPlayer1".."btPlayer4" (seat i plays colour i).
// The round manager sets it up; the engine, the opening roll and the interface read and write its fields.

#include <cstdint>
#include <string>

#include "board/board.h"
#include "platform/scene.h"

namespace CompleteProject {

class GamePlayer : public platform::Component {
public:
    static constexpr const char* kBotPicture = "icono_robot";
    static constexpr const char* kHumanPicture = "icono_player";

    Colors gameColor = YELLOW;
    std::string playerName;
    bool playerIsBot = false;
    PlayerStatus playerStatus = PARKED;
    std::int32_t gameResult = -1;   // placing: -1 never set up, 4 once set up, then 1, 2, 3 as seats finish
    std::int32_t startCoord = 0;    // the colour's start square
    std::int32_t beginSafe = 0;     // the first square of the colour's goal lane
    std::int32_t startDice = 0;     // value thrown in the opening roll
    std::int32_t captures = 0;      // rival tokens this seat sent home in this game
    // The picture the seat object shows, also kept here for a seat object without an image.
    std::string pictureName;

    void start() override { initColors(); }

    void initColors();
    // Sets the seat up for a game and shows its seat object.
    void initplayer(Colors gamec, bool bot, const std::string& name);

    bool getIngame() const { return playerStatus == INGAME || playerStatus == SKIPTURN; }
    bool getEndGame() const { return playerStatus == FINISH; }
    void setPlayerStatus(PlayerStatus status) { playerStatus = status; }
    PlayerStatus getPlayerStatus() const { return playerStatus; }
    void setGameResult(int v) { gameResult = v; }
    int getIndex() const { return Board::validColor(gameColor) ? int(gameColor) : -1; }
};

}  // namespace CompleteProject
