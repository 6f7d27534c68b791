// The bot's choice of move: a computer seat plays at the level stored for it (the normal bot unless told
// otherwise); a human whose time to choose ran out gets the normal bot's choice.

#include "board/game_player.h"
#include "bots/normal_bot.h"
#include "bots/strategy.h"
#include "engine/game_engine.h"
#include "engine/position_bridge.h"
#include "platform/log.h"
#include "shell/save_data.h"
#include "shell/stored_keys.h"

namespace CompleteProject {

void GameEngine::botPlay() {
    if (!currentPlayer || !playing()) return;
    canClick = true;
    if (GameToken* t = currentPlayer->playerIsBot ? botChoice() : selectMove()) {
        chooseSlot(slotOf(*this, t), true);
    } else if (SaveData::myDebug) {
        platform::log("botPlay: no token to move");
    }
}

GameToken* GameEngine::botChoice() const {
    if (!currentPlayer || !Board::validColor(currentPlayer->gameColor)) return nullptr;
    // The strategy is handed the position and the count thrown, and nothing else.
    const bots::BotLevel level = StoredPrefs::botLevel(currentPlayer->gameColor);
    return slot(bots::chooseMove(level, positionOf(*this), currentDice));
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
