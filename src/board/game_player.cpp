#include "board/game_player.h"

#include "platform/text.h"
#include "platform/ui.h"

namespace CompleteProject {

void GamePlayer::initColors() {
    // Any value other than yellow, blue or red is treated as green, so a stray colour still gets real squares.
    switch (gameColor) {
        case YELLOW: startCoord = 4; beginSafe = 68; break;
        case BLUE: startCoord = 21; beginSafe = 76; break;
        case RED: startCoord = 38; beginSafe = 84; break;
        default: startCoord = 55; beginSafe = 92; break;
    }
}

void GamePlayer::initplayer(Colors gamec, bool bot, const std::string& name) {
    gameColor = gamec;
    initColors();
    playerStatus = INGAME;
    playerIsBot = bot;
    pictureName = bot ? kBotPicture : kHumanPicture;
    if (auto* image = gameObject().getComponentInChildren<platform::Image>(true)) image->picture = pictureName;
    gameResult = 4;
    // However it was stored or typed, a name shown and printed is plain text.
    playerName = platform::plainText(name);
    startDice = 0;
    captures = 0;
    gameObject().setActive(true);
}

}  // namespace CompleteProject
