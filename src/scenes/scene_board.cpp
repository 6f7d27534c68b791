// The board side of the game scene: the board object and its components, the tokens, the dice and their tray.

#include <string>

#include "board/board.h"
#include "board/game_token.h"
#include "dice/dice_manager.h"
#include "dice/dice_roller.h"
#include "dice/dice_sound.h"
#include "engine/game_engine.h"
#include "match/first_game.h"
#include "match/match_keeper.h"
#include "match/round_manager.h"
#include "platform/audio.h"
#include "platform/dice_kit.h"
#include "platform/input.h"
#include "platform/tween.h"
#include "scenes/game_scene.h"
#include "scenes/scene_parts.h"

namespace CompleteProject::scenebuild {

using platform::GameObject;
using platform::Scene;
using platform::Vec3;
namespace L = GameSceneLayout;

namespace {

constexpr const char* kDieWords[4] = {"yellow", "blue", "red", "green"};

// The token's highlight: a gentle swell of its size, whose start state is the token's own scale so that a
// rewound blink leaves the stand-aside distance as it was.
platform::TweenClip tokenBlink() {
    platform::TweenClip c;
    c.name = "blink";
    c.property = platform::TweenProperty::LocalScale;
    c.from = Vec3{L::kTokenScale, L::kTokenScale, L::kTokenScale};
    c.to = c.from * 1.25f;
    c.duration = 0.3f;
    c.ease = platform::Ease::InOutSine;
    c.loops = -1;
    c.loopType = platform::LoopType::Yoyo;
    return c;
}

void buildTokens(Scene& scene, GameObject& fichas) {
    for (int slot = 0; slot < 16; ++slot) {
        GameObject& o = scene.createObject(kTokenObjectNames[slot], &fichas);
        o.setTag("ficha");
        // Upright in the world: the container lies flat, so the token is turned back up within it.
        o.transform().setLocalEulerAngles({90, 0, 0});
        o.transform().setLocalScale({L::kTokenScale, L::kTokenScale, L::kTokenScale});
        auto& token = o.addComponent<GameToken>(Colors(slot / 4), slot % 4);
        // The glow under a token the seat on turn can move; out until the engine lights it.
        GameObject& light = scene.createObject(std::string(kTokenObjectNames[slot]) + "Light", &o);
        light.setActive(false);
        token.movableLight = &light;
        // Base at the pivot, a little narrower than the stand-aside gap so two tokens on a square stay apart.
        o.addComponent<platform::Collider>(platform::Collider::Box{{0, 0.5f, 0}, {0.9f, 1.0f, 0.9f}});
        o.addComponent<platform::Tween>().add(tokenBlink());
    }
}

void buildDice(Scene& scene, DiceManager& manager) {
    GameObject& parent = scene.createObject("Dados");
    parent.transform().setLocalPosition(L::kDiceParent);
    GameObject* dice[4] = {};
    for (int c = 0; c < 4; ++c) {
        GameObject& d = scene.createObject(kDieObjectNames[c], &parent);
        d.setTag("dado");
        d.transform().setLocalPosition(Board::diceThrowPos[c]);
        d.addComponent<platform::DieBody>().halfEdge = L::kDieHalfEdge;
        d.addComponent<platform::RollableDie>();
        auto& reader = d.addComponent<platform::DieFaceReader>();
        d.addComponent<platform::Collider>(
            platform::Collider::Box{{}, {2 * L::kDieHalfEdge, 2 * L::kDieHalfEdge, 2 * L::kDieHalfEdge}});
        d.addComponent<platform::AudioSource>("dice_knock", 0.8f);
        d.addComponent<DiceSound>();
        auto& roller = d.addComponent<DiceRoller>();
        roller.color = kDieWords[c];
        roller._force = false;
        roller.faceReader = &reader;
        // Read, a die lies on the cloth between the board's edge and the tray's rim.
        roller.asideDistance = (L::kBoardHalf + L::kTrayHalf) / 2;
        roller.asideHeight = L::kBoardTop - L::kBoardThickness + L::kDieHalfEdge;
        dice[c] = &d;
    }
    manager.diceY = dice[YELLOW];
    manager.diceB = dice[BLUE];
    manager.diceR = dice[RED];
    manager.diceG = dice[GREEN];
}

}  // namespace

void buildBoard(Scene& scene) {
    GameObject& tablero = scene.createObject(names::kBoard);
    auto& engine = tablero.addComponent<GameEngine>();
    tablero.addComponent<RoundManager>();
    auto& diceman = tablero.addComponent<DiceManager>();
    tablero.addComponent<FirstGame>();
    tablero.addComponent<MatchKeeper>();

    // The board itself: its collider catches taps (tap to zoom) and is what the dice hit.
    GameObject& table = scene.createObject("table");
    table.addComponent<platform::Collider>(platform::Collider::Box{
        {0, L::kBoardTop - L::kBoardThickness / 2, 0}, {2 * L::kBoardHalf, L::kBoardThickness, 2 * L::kBoardHalf}});

    GameObject& fichas = scene.createObject(names::kTokens);
    fichas.transform().setLocalEulerAngles({L::kFichasPitch, 0, 0});
    buildTokens(scene, fichas);

    // The landing marker has no collider: it must never take a touch meant for the board or a token.
    GameObject& ghost = scene.createObject("GhostToken");
    engine.ghostToken = &ghost;

    scene.createObject(names::kTokenSound).addComponent<platform::AudioSource>("token_step", 0.6f);

    platform::DiceTray tray;
    tray.centre = {0, L::kBoardTop, 0};
    tray.halfX = tray.halfZ = L::kTrayHalf;
    tray.wallHeight = L::kTrayWallHeight;
    scene.system<platform::DiceWorld>().setTray(tray, &table);
    buildDice(scene, diceman);

    GameObject& target = scene.createObject(names::kDiceTarget);
    target.transform().setPosition({0, L::kBoardTop, 0});
}

}  // namespace CompleteProject::scenebuild
