#include "dice/dice_roller.h"

#include <cmath>

#include "board/game_player.h"
#include "board/object_names.h"
#include "cameras/cam_manager.h"
#include "interface/game_interface.h"
#include "match/round_manager.h"
#include "platform/device.h"
#include "platform/dice_kit.h"
#include "platform/input_block.h"
#include "platform/log.h"
#include "platform/time.h"
#include "platform/ui.h"
#include "shell/save_data.h"

namespace CompleteProject {

using platform::GameObject;

void DiceRoller::awake() {
    platform::Scene& scene = gameObject().scene();
    cam = names::componentOn<CamManager>(scene, names::kCamera);
    interf = names::componentOn<GameInterface>(scene, names::kInterface);
    rounds = names::componentOn<RoundManager>(scene, names::kBoard);
    diceTarget = scene.find(names::kDiceTarget);
    rollable = gameObject().getComponent<platform::RollableDie>();
    body = gameObject().getComponent<platform::DieBody>();
    if (!faceReader) {
        if (SaveData::myDebug) platform::log("die " + gameObject().name() + " has no face reader");
        return;
    }
    subscribed_ = faceReader->gameObject().getComponent<platform::RollableDie>();
    if (!subscribed_) return;
    beginSubscription_ = subscribed_->subscribeRollBegin([this](platform::RollableDie&) { rollBegins(); });
    endSubscription_ = subscribed_->subscribeRollEnd([this](platform::RollableDie& die) { rollEnds(die.lastResult()); });
}

void DiceRoller::onDestroy() {
    if (!subscribed_) return;
    subscribed_->unsubscribe(beginSubscription_);
    subscribed_->unsubscribe(endSubscription_);
    subscribed_ = nullptr;
}

void DiceRoller::lanzar() {
    if (interf) {
        if (interf->btDice) interf->btDice->setActive(false);
        interf->EnableActivePlayersButtons(false);
    }
    valueSent = false;

    // A press held on the die or the button shows the power bar; bots and the timer throw without it.
    if (interf && interf->powerSlider && interf->powerSlider->activeInHierarchy()) {
        float bar = interf->powerS ? interf->powerS->value() : 0.0f;
        force = minForce + (maxForce - minForce) * bar;
        interf->disableTimer();
    } else {
        force = minForce + (maxForce - minForce) * platform::Random::value();
    }
    movingAside_ = false;
    thrownFrom_ = transform().position();
    platform::Vec3 target = diceTarget ? diceTarget->transform().position() : transform().position();
    vthrow = (target - transform().position()).normalized();
    if (body) body->throwDie(vthrow, kMaxDeviation, force, kAngularMul);

    if (cam && cam->getZoom() && rounds) cam->SetLaunchCam(rounds->playerIndex);
}

void DiceRoller::rollBegins() {
    if (rollable) rollable->clearLastResult();
}

// The roll's report carries the face on top as a number: it goes on as that number, once.
void DiceRoller::rollEnds(int value) {
    isClickable = false;
    if (valueSent) return;
    valueSent = true;
    if (value < 1 || value > 6) {
        if (SaveData::myDebug) platform::log("die " + gameObject().name() + " shows no readable face");
        return;
    }
    const platform::Vec3 restedAt = transform().position();
    if (rounds) rounds->SetDiceValue(value, colorOfDie());
    if (interf) interf->EnableActivePlayersButtons(true);
    if (cam && rounds) cam->setAfterLaunchCam(rounds->playerIndex);
    // Unless the value already brought the die out again for another throw.
    if (!isClickable && gameObject().activeInHierarchy() && (transform().position() - restedAt).sqrMagnitude() < 1e-6f)
        moveAside();
}

// Read, the die has done its work: it must not hide the tokens, the landing marker or a touch meant for them, so it
// glides off the board to the cloth on the side it was thrown from, face up as it fell.
void DiceRoller::moveAside() {
    const platform::Vec3 centre = diceTarget ? diceTarget->transform().position() : platform::Vec3{};
    platform::Vec3 out{thrownFrom_.x - centre.x, 0, thrownFrom_.z - centre.z};
    const float len = std::sqrt(out.x * out.x + out.z * out.z);
    if (!(len > 1e-3f)) return;
    out = out * (asideDistance / len);
    asideFrom_ = transform().position();
    asideTo_ = {centre.x + out.x, asideHeight, centre.z + out.z};
    asideShare_ = 0;
    movingAside_ = true;
    platform::Time::keepFrames();
}

void DiceRoller::update(float dt) {
    if (!movingAside_) return;
    platform::Time::keepFrames();
    asideShare_ = std::min(1.0f, asideShare_ + dt / kAsideSeconds);
    const float u = asideShare_, eased = u * u * (3 - 2 * u);
    const platform::Vec3 lift{0, kAsideLift * std::sin(platform::kPi * u), 0};
    transform().setPosition(asideFrom_ + (asideTo_ - asideFrom_) * eased + lift);
    if (u >= 1) movingAside_ = false;
}

// Put away (or brought out at its throwing spot), the die stays where it was put.
void DiceRoller::onDisable() { movingAside_ = false; }

Colors DiceRoller::colorOfDie() const {
    if (color == "blue") return BLUE;
    if (color == "red") return RED;
    if (color == "green") return GREEN;
    return YELLOW;
}

bool DiceRoller::rolling() const { return rollable && rollable->isRolling(); }

bool DiceRoller::botOnTurn() const {
    if (!rounds || rounds->playerIndex == -1) return false;
    int i = rounds->playerIndex;
    // A seat index that names no seat counts as a seat nobody may throw for.
    if (i < 0 || i > 3 || !rounds->players[i]) return true;
    return rounds->players[i]->playerIsBot;
}

void DiceRoller::onPointerDown() {
    if (!isClickable) return;
    if (platform::inputBlocked(gameObject())) return;
    if (botOnTurn()) return;
    if (rolling() && !_force) return;
    if (!interf) return;
    if (interf->btDice) interf->btDice->setActive(false);
    interf->enableTimer(TIMER_POWER);
}

void DiceRoller::onPointerUp() {
    if (!isClickable) return;
    if (platform::inputBlocked(gameObject())) return;
    if (botOnTurn()) return;
    if (!rolling() || _force) lanzar();
}

}  // namespace CompleteProject
