// The round manager's roster, seat counts, next-seat choice, surrender, die routing and final standings.

#include "match/round_manager.h"

#include "board/game_player.h"
#include "board/game_token.h"
#include "board/object_names.h"
#include "cameras/cam_manager.h"
#include "dice/dice_manager.h"
#include "dice/dice_roller.h"
#include "engine/game_engine.h"
#include "interface/game_interface.h"
#include "match/first_game.h"
#include "platform/localisation.h"
#include "platform/ui.h"

namespace CompleteProject {

using platform::GameObject;

// Keeps the roster of four seats and decides, by the current phase, where seat events go. Once the
// seats are bound and set up, the turn walks round them through one shared index; a settled die
// value goes to the opening roll or to the engine, and a seat giving up either ends the match or
// moves it on. Seat status drives the counts, the next-seat choice and the standings, so a status
// has to be set before anything here is asked about it.
void RoundManager::awake() {
    platform::Scene& scene = gameObject().scene();
    for (int k = 0; k < 4; ++k) {
        GameObject* o = scene.findIncludingInactive(names::kSeats[std::size_t(k)]);
        players[k] = o ? o->getComponent<GamePlayer>() : nullptr;
        // The component pointer is taken first and stays in the roster while the object is
        // inactive; a seat missing from the scene stays null, which is why the loops below test
        // each entry.
        if (o) o->setActive(false);
    }
    firstGame = gameObject().getComponent<FirstGame>();
    engine = gameObject().getComponent<GameEngine>();
    diceman = gameObject().getComponent<DiceManager>();
    interf = names::componentOn<GameInterface>(scene, names::kInterface);
    cam = names::componentOn<CamManager>(scene, names::kCamera);
    // One before the first seat, because getNextPlayerIndex() advances before it looks: the first
    // search starts at seat 0.
    playerIndex = -1;
    numPlayers = 0;
    numPlayersEnd = 0;
}

GamePlayer* RoundManager::getPlayerByGamePos(int pos) const {
    for (GamePlayer* p : players)
        if (p && p->gameResult == pos) return p;
    return nullptr;
}

// Relies on awake() having filled the roster; an invalid colour or a missing seat is ignored.
// Without an engine the seat is still set up, but no tokens are.
void RoundManager::addOfflinePlayer(Colors color, const std::string& name, bool human) {
    if (!Board::validColor(color) || !players[color]) return;
    players[color]->initplayer(color, !human, name);
    if (interf) interf->updateName(color, name);
    if (!engine) return;
    // Tokens lie in blocks of four by colour: colour 2 owns entries 8 to 11.
    for (int i = 4 * color; i < 4 * color + 4; ++i)
        if (engine->fichas[i]) engine->fichas[i]->Init();
}

int RoundManager::getNumberOfFinishedPlayers() const {
    int n = 0;
    for (GamePlayer* p : players)
        if (p && p->playerStatus == FINISH) ++n;
    return n;
}

int RoundManager::getNumberOfActivePlayers() const {
    int n = 0;
    for (GamePlayer* p : players)
        if (p && p->getIngame()) ++n;
    return n;
}

// Finished seats count here too, unlike in getNumberOfActivePlayers(). With one seat finished, two
// playing and one that gave up, the finished, active and game counts are 1, 2 and 3.
int RoundManager::getNumberOfGamePlayers() const {
    int n = 0;
    for (GamePlayer* p : players)
        if (p && p->playerStatus != PARKED && p->playerStatus != SURRENDER) ++n;
    return n;
}

void RoundManager::deletePlayer(int idx) {
    if (idx < 0 || idx > 3 || !players[idx]) return;
    GamePlayer& seat = *players[idx];
    // Finishing and giving up are final: a finished seat keeps its place and its tokens, and a seat that gave
    // up already must not move the turn or the roll on a second time.
    if (!seat.getIngame()) return;
    // Set before the counts below are taken, so the seat giving up is no longer among the active
    // ones.
    seat.playerStatus = SURRENDER;
    if (GameObject* die = diceman ? diceman->diceOf(seat.gameColor) : nullptr) {
        die->setActive(false);
        if (auto* roller = die->getComponent<DiceRoller>()) roller->valueSent = true;
    }
    if (engine) {
        for (GameToken* t : engine->fichas)
            if (t && t->color == seat.gameColor) t->disableToken();
        engine->seatGaveUp(idx);
    }

    // In the main game, a seat giving up out of turn while two or more still play leaves the timer
    // and the turn alone.
    if (Fase == MAINGAME) {
        if (getNumberOfActivePlayers() < 2) {
            if (interf) interf->disableTimer();
            if (engine) engine->showGameEnd();
        } else if (engine && engine->currentPlayer == &seat) {
            if (interf) interf->disableTimer();
            // Whatever hand-over the seat had under way is dropped, so the turn passes exactly once.
            engine->withdrawCurrentSeat();
        }
    } else if (Fase == FIRSTGAME) {
        if (getNumberOfActivePlayers() < 2) {
            if (interf) interf->disableTimer();
            if (engine) engine->showGameEnd();
        } else {
            // The roll moves on to another thrower, whoever was throwing: its turn timer must not throw later.
            if (interf) interf->disableTimer();
            if (firstGame) firstGame->nextTurn();
        }
    }
    seat.gameObject().setActive(false);
}

// Advances the shared index to the next seat in play and returns it. From index 2 with only seats
// 0 and 1 in play, seat 3 is skipped, the index wraps and 0 is returned. A lone seat in play is
// returned again.
int RoundManager::getNextPlayerIndex() {
    int wraps = 0;
    for (;;) {
        ++playerIndex;
        if (playerIndex > 3) {
            playerIndex = 0;
            // Ends the search when nobody is in play; the index is then left at 0, not at -1.
            if (++wraps == 4) return -1;
        }
        GamePlayer* seat = players[playerIndex];
        if (Fase == FIRSTGAME) {
            if (cam && !cam->inited) cam->Init();
            if (!seat || seat->playerStatus != INGAME) continue;
            if (!seat->playerIsBot && interf) interf->setButtonDiceActive(true);
            if (cam) cam->SetPreLaunchCam(playerIndex);
            return playerIndex;
        }
        if (!seat || seat->playerStatus != INGAME) continue;
        if (!seat->playerIsBot && interf) interf->setButtonDiceActive(true);
        if (interf) interf->setupScreenTokensIndex(seat->gameColor);
        return playerIndex;
    }
}

// Every phase other than the opening roll sends the value to the engine.
void RoundManager::SetDiceValue(int valor, Colors color) {
    if (Fase == FIRSTGAME) {
        if (firstGame) firstGame->setDiceFirstGame(valor, color);
    } else if (engine) {
        engine->setDice(valor, color);
    }
}

void RoundManager::lanzar() {
    // Before the first seat has been chosen the index is -1, and nothing is thrown.
    if (playerIndex < 0 || playerIndex > 3 || !players[playerIndex]) return;
    int c = players[playerIndex]->gameColor;
    if (!Board::validColor(c) || !diceman) return;
    // Only a die that is out can be thrown.
    GameObject* die = diceman->diceOf(c);
    if (!die || !die->activeInHierarchy()) return;
    if (DiceRoller* roller = die->getComponent<DiceRoller>()) roller->lanzar();
}

// Orders the seats for the standings: finishers by place, then seats still playing, then those
// that gave up, the last two groups in seat order. If seat 2 finished first, seat 0 gave up and 1
// and 3 still play, the result is 2, 1, 3, 0. Unused entries stay null at the end.
std::array<GamePlayer*, 4> RoundManager::resultSeats() const {
    std::array<GamePlayer*, 4> out{};
    std::size_t n = 0;
    // Finishers hold places 1, 2, 3 in the order they finished.
    for (int place = 1; place <= 3; ++place)
        for (GamePlayer* p : players)
            if (p && p->getEndGame() && p->gameResult == place && n < out.size()) out[n++] = p;
    for (GamePlayer* p : players)
        if (p && p->getIngame() && n < out.size()) out[n++] = p;
    for (GamePlayer* p : players)
        if (p && p->playerStatus == SURRENDER && n < out.size()) out[n++] = p;
    return out;
}

int RoundManager::tokensInGoal(const GamePlayer& seat) const {
    if (!engine) return 0;
    int n = 0;
    for (const GameToken* t : engine->fichas)
        if (t && t->color == seat.gameColor && t->status == GOAL) ++n;
    return n;
}

void RoundManager::CalculateResults() {
    const std::array<GamePlayer*, 4> seats = resultSeats();
    const std::array<platform::Text*, 4> lines = {result1, result2, result3, result4};
    platform::Localisation& texts = platform::localisation();
    int place = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        GamePlayer* p = seats[i];
        const bool gaveUp = p && p->playerStatus == SURRENDER;
        // Seats that gave up take no number. As they come last, the numbers run without gaps: the
        // example order 2, 1, 3, 0 shows "1.", "2.", "3." and "-".
        if (p && !gaveUp) ++place;
        if (lines[i]) {
            lines[i]->setText(p ? p->playerName : "---");
            if (p) lines[i]->setColor(GameInterface::nameColor(p->gameColor));
        }
        if (platform::Text* t = resultPlaces[i]) t->setText(!p ? "" : gaveUp ? "-" : std::to_string(place) + ".");
        // The text is set even for an empty entry, which clears whatever the line showed before.
        if (platform::Text* t = resultCounts[i]) {
            std::string counts;
            if (p) {
                if (gaveUp) counts = texts.translate("UI_GAVEUP") + " \u00b7 ";
                counts += texts.translate("UI_CAPTURES") + " " + std::to_string(p->captures) + " \u00b7 " +
                          texts.translate("GOAL") + " " + std::to_string(tokensInGoal(*p));
            }
            t->setText(counts);
        }
    }
}

}  // namespace CompleteProject
