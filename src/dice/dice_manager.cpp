#include "dice/dice_manager.h"

#include <cmath>

#include "board/object_names.h"
#include "dice/dice_roller.h"
#include "engine/game_engine.h"
#include "interface/game_interface.h"
#include "match/first_game.h"
#include "match/round_manager.h"
#include "platform/device.h"
#include "platform/dice_kit.h"

namespace CompleteProject {

using platform::GameObject;
using platform::Vec3;

void DiceManager::awake() {
    // The scene normally sets the dice; a die found by name (active or not) serves as well.
    platform::Scene& scene = gameObject().scene();
    if (!diceY) diceY = scene.findIncludingInactive(names::kDice[YELLOW]);
    if (!diceB) diceB = scene.findIncludingInactive(names::kDice[BLUE]);
    if (!diceR) diceR = scene.findIncludingInactive(names::kDice[RED]);
    if (!diceG) diceG = scene.findIncludingInactive(names::kDice[GREEN]);
}

void DiceManager::start() {
    gameInterface = names::componentOn<GameInterface>(gameObject().scene(), names::kInterface);
    game = gameObject().scene().find(names::kBoard);
    if (!game) return;
    engine = game->getComponent<GameEngine>();
    firstgame = game->getComponent<FirstGame>();
    rounds = game->getComponent<RoundManager>();
    // A die must not come to rest hiding a token on the board: it is moved on (see DiceWorld::setRestCheck).
    gameObject().scene().system<platform::DiceWorld>().setRestCheck(
        [this](Vec3 centre, float halfEdge) -> std::optional<Vec3> {
            if (!engine) return std::nullopt;
            const float reach = halfEdge * kCoverFactor + kTokenRadius;
            for (const GameToken* t : engine->fichas) {
                if (!t || (t->status != PATH && t->status != HOME)) continue;
                const Vec3 p = t->getGlobalCoords();
                const float dx = p.x - centre.x, dz = p.z - centre.z;
                if (dx * dx + dz * dz < reach * reach) return p;
            }
            return std::nullopt;
        });
}

void DiceManager::DisableAll() {
    for (GameObject* d : {diceR, diceB, diceY, diceG})
        if (d) d->setActive(false);
}

void DiceManager::enableDiceAction(Colors color) {
    int spot = Board::validColor(color) ? int(color) : int(YELLOW);
    GameObject* die = diceOf(spot);
    if (!die) return;
    die->setActive(false);
    die->transform().setLocalEulerAngles(diceRandom(die->transform().localEulerAngles()));
    die->transform().setLocalPosition(Board::diceThrowPos[spot]);
    die->setActive(true);
    if (auto* roller = die->getComponent<DiceRoller>()) roller->isClickable = true;
}

// The die is picked up with the face it rests on still up, at a new heading. Its tilt is squared to the face:
// a die still settling when it is picked up starts the same throw however long it lay there.
Vec3 DiceManager::diceRandom(Vec3 euler) const {
    auto square = [](float deg) { return std::round(deg / 90.0f) * 90.0f; };
    return {square(euler.x), platform::Random::range(0.0f, 360.0f), square(euler.z)};
}

Vec3 DiceManager::getDicePosition(Colors color) const {
    GameObject* die = nullptr;
    switch (color) {
        case YELLOW: die = diceY; break;
        case RED: die = diceR; break;
        case BLUE: die = diceB; break;
        default: die = diceG; break;
    }
    return die ? die->transform().position() : Vec3{};
}

}  // namespace CompleteProject
