// The bot's choice of move: a fixed priority list over the seat's four tokens in slot order, with no
// look-ahead and no randomness. Also used for a human whose time to choose ran out.

#include "board/game_player.h"
#include "bots/normal_bot.h"
#include "engine/game_engine.h"
#include "engine/position_bridge.h"
#include "platform/log.h"
#include "shell/save_data.h"

namespace CompleteProject {

void GameEngine::botPlay() {
    if (!currentPlayer || !playing()) return;
    canClick = true;
    if (GameToken* t = selectMove()) {
        ProcessClick(t->gameObject().name(), true);
    } else if (SaveData::myDebug) {
        platform::log("botPlay: no token to move");
    }
}

GameToken* GameEngine::selectMove() {
    if (!currentPlayer) return nullptr;
    const int k = currentPlayer->gameColor;
    if (k < 0 || k > 3) return nullptr;
    for (int i = 0; i < 4; ++i) tok[i] = fichas[4 * k + i];
    for (GameToken* t : tok)
        if (!t) return nullptr;
    return slot(bots::normalChoice(positionOf(*this), currentDice));
}

}  // namespace CompleteProject
