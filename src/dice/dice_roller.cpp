#include "dice/dice_roller.h"

#include <cmath>

#include "board/game_player.h"
#include "board/object_names.h"
#include "cameras/board_framing.h"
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
    fichas_ = scene.find("Fichas");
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
    // Picked up from beside the board, the die is thrown from its throwing spot, as it was set there.
    if (waiting_) {
        movingAside_ = false;
        waiting_ = false;
        transform().setLocalPosition(Board::diceThrowPos[size_t(colorOfDie())]);
    }
    restoreTurn();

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
// glides off the board to the cloth on its own side, face up as it fell.
void DiceRoller::moveAside() { glideTo(besideSpot()); }

void DiceRoller::glideTo(platform::Vec3 to) {
    asideFrom_ = transform().position();
    asideTo_ = to;
    turnFrom_ = transform().rotation();
    turnTo_ = squaredToBoard(turnFrom_);
    // Squared only to lie beside the board: picked up again, it is as it fell (or as it was set to be thrown).
    if (!turnKept_) keptTurn_ = turnFrom_;
    turnKept_ = true;
    asideShare_ = 0;
    movingAside_ = true;
    platform::Time::keepFrames();
}

platform::Vec3 DiceRoller::throwSpotWorld() const {
    const platform::Vec3 local = Board::diceThrowPos[size_t(colorOfDie())];
    const GameObject* parent = gameObject().parent();
    return parent ? parent->transform().transformPoint(local) : local;
}

platform::Vec3 DiceRoller::nestCentre() const {
    platform::Vec3 sum{};
    const auto spots = Board::nestSpotsOf(colorOfDie());
    for (const platform::Vec3& p : spots) sum = sum + p;
    const platform::Vec3 local = spots.empty() ? sum : sum * (1.0f / float(spots.size()));
    return fichas_ ? fichas_->transform().transformPoint(local) : local;
}

platform::Vec3 DiceRoller::besideSpot() const {
    const platform::Vec3 centre = diceTarget ? diceTarget->transform().position() : platform::Vec3{};
    const platform::Vec3 spot = throwSpotWorld();
    // The seat's side: the one its throwing spot stands beyond.
    const float dx = spot.x - centre.x, dz = spot.z - centre.z;
    if (std::fabs(dx) < 1e-3f && std::fabs(dz) < 1e-3f) return transform().position();
    const platform::Vec3 out = std::fabs(dx) > std::fabs(dz) ? platform::Vec3{dx > 0 ? 1.0f : -1.0f, 0, 0}
                                                              : platform::Vec3{0, 0, dz > 0 ? 1.0f : -1.0f};
    // Along the side, towards the seat's home corner.
    platform::Vec3 along{-out.z, 0, out.x};
    const platform::Vec3 nest = nestCentre() - centre;
    if (along.x * nest.x + along.z * nest.z < 0) along = along * -1.0f;
    const platform::Vec3 base{centre.x, asideHeight, centre.z};
    const float by = asideAlong;
    // The middle of the seat's side; else that side by the home corner; else the corner's other side.
    const platform::Vec3 choices[3] = {base + out * asideDistance, base + out * asideDistance + along * by,
                                       base + along * asideDistance + out * by};
    // The cameras are made after the dice.
    if (!framing) framing = names::componentOn<BoardFraming>(gameObject().scene(), names::kCamera);
    for (const platform::Vec3& c : choices)
        if (!framing || framing->shows(c)) return c;
    return choices[0];
}

bool DiceRoller::atThrowSpot() const {
    return (transform().localPosition() - Board::diceThrowPos[size_t(colorOfDie())]).sqrMagnitude() < 1e-4f;
}

void DiceRoller::glide(float dt) {
    platform::Time::keepFrames();
    asideShare_ = std::min(1.0f, asideShare_ + dt / kAsideSeconds);
    const float u = asideShare_, eased = u * u * (3 - 2 * u);
    const platform::Vec3 lift{0, kAsideLift * std::sin(platform::kPi * u), 0};
    transform().setPosition(asideFrom_ + (asideTo_ - asideFrom_) * eased + lift);
    transform().setRotation(platform::slerp(turnFrom_, turnTo_, eased).normalized());
    if (u >= 1) movingAside_ = false;
}

// The same face up, turned about the vertical to the nearest quarter turn, so the die lies square to the board's
// edge and takes no more room beside it than its own width.
platform::Quat DiceRoller::squaredToBoard(platform::Quat q) {
    platform::Vec3 side = q.rotate({1, 0, 0});
    for (const platform::Vec3 axis : {platform::Vec3{0, 1, 0}, platform::Vec3{0, 0, 1}}) {
        const platform::Vec3 v = q.rotate(axis);
        if (std::fabs(v.y) < std::fabs(side.y)) side = v;
    }
    const float heading = std::atan2(side.x, side.z) * platform::kRadToDeg;
    const float off = heading - std::round(heading / 90.0f) * 90.0f;
    return (platform::Quat::angleAxis(-off, {0, 1, 0}) * q).normalized();
}

// A die lying beside the board stays where the view shows it: the view turns with the seat on turn, and the
// screen may change shape.
void DiceRoller::keepInView(float dt) {
    if (rolling() || !framing) return;
    viewCheck_ += dt;
    if (viewCheck_ < 0.25f) return;
    viewCheck_ = 0;
    const platform::Vec3 here = transform().position();
    if (std::fabs(here.y - asideHeight) > 1e-3f || framing->shows(here)) return;
    const platform::Vec3 to = besideSpot();
    if ((to - here).sqrMagnitude() > 1e-4f) glideTo(to);
}

void DiceRoller::update(float dt) {
    if (movingAside_) {
        glide(dt);
        return;
    }
    // Just brought out at its throwing spot, above the board's edge where it would hide the squares there: it is
    // laid down beside the board until thrown.
    if (!waiting_ && isClickable && !rolling() && atThrowSpot()) {
        waiting_ = true;
        glideTo(besideSpot());
        return;
    }
    keepInView(dt);
}

// Put away (or brought out at its throwing spot), the die stays where it was put.
void DiceRoller::onDisable() {
    movingAside_ = false;
    waiting_ = false;
    restoreTurn();
}

void DiceRoller::restoreTurn() {
    if (turnKept_) transform().setRotation(keptTurn_);
    turnKept_ = false;
}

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
