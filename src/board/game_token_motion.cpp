// The visible half of a token: the per-frame walk, the capture wait and flight home, standing aside on a shared
// square, the blink of the selected token and the two-touch selection.

#include <cmath>
#include <string>

#include "board/game_token.h"
#include "platform/input_block.h"
#include "platform/input.h"
#include "platform/prefs.h"
#include "platform/time.h"

namespace CompleteProject {

namespace {

constexpr const char* kEffectsOffKey = "key_opt_effectsoff";

float sqrDistance(Vec3 a, Vec3 b) { return (a - b).sqrMagnitude(); }

}  // namespace

bool GameToken::effectsOff() { return platform::prefs().getInt(kEffectsOffKey) != 0; }

void GameToken::startMoveSound() {
    if (sound && !effectsOff()) sound->play();
}

void GameToken::beginWalk() {
    isMoving = true;
    platform::Time::keepFrames();
    walkFactor_ = engine ? engine->walkTimeFactor() : 1.0f;
    walkFresh_ = true;
    startMoveSound();
}

void GameToken::finishWalk() {
    if (!isMoving) return;
    lastWaypoint = finalWaypoint;
    nextWaypoint = finalWaypoint + 1;
}

void GameToken::update(float dt) {
    if (isMoving || waitForDead || isHoming || waitForDisplace) platform::Time::keepFrames();
    if (isMoving) {
        // A touch anywhere while the token walks skips the rest of the walk; so does the instant bot speed.
        if (walkFactor_ <= 0 || (!walkFresh_ && platform::Input::pointerDownThisFrame())) finishWalk();
        walkFresh_ = false;
        // Each finished segment hands this frame's step on to the next one, so a long frame can cover several
        // segments and still end exactly on the last waypoint.
        for (;;) {
            if (nextWaypoint > finalWaypoint || nextWaypoint >= static_cast<int>(tempPos.size())) {
                isMoving = false;
                if (lastWaypoint >= 0 && lastWaypoint < static_cast<int>(tempPos.size()))
                    transform().setLocalPosition(tempPos[lastWaypoint]);
                if (fixtoken > 0) {
                    if (ipath >= 0) instantDisplaceToken(fixtoken);
                    fixtoken = 0;
                }
                if (sound && sound->isPlaying()) sound->stop();
                return;
            }
            if (sound && !sound->isPlaying() && !effectsOff()) sound->play();
            faction_of_path_traveled += kSegmentSpeed * dt / walkFactor_;
            if (faction_of_path_traveled > 1) {
                faction_of_path_traveled = 0;
                ++lastWaypoint;
                ++nextWaypoint;
                continue;
            }
            const Vec3 from = tempPos[lastWaypoint];
            transform().setLocalPosition(from + (tempPos[nextWaypoint] - from) * faction_of_path_traveled);
            break;
        }
    }

    if (waitForDead) {
        acumTime += dt;
        // The victim lingers on its square until its captor has arrived, then a while longer, then flies home.
        // A captor taken out of play (its seat surrendered) will never arrive: count it as arrived.
        const bool captorGone = !killer || !killer->getActiveInGame();
        // A captor leaving home may end on the other side of the start square from its victim, farther away than
        // the arrival distance: once it has stopped on the victim's square it has arrived all the same.
        const bool captorSettledHere =
            killer && !killer->isMoving && ipath >= 0 && killer->ipath >= 0 && killer->square() == square();
        const bool inReach =
            captorGone || captorSettledHere || sqrDistance(getCoords(), killer->getCoords()) < Board::delta;
        if (inReach) {
            if (waitForEffect) {
                acumTime = 0;
                waitForEffect = false;
            } else if (acumTime > kCaptureWait * captureFactor_) {
                killer = nullptr;
                waitForDead = false;
                isHoming = true;
            }
        }
    }

    if (isHoming) {
        const bool hasNest = startidx >= 0 && startidx < static_cast<int>(startPositions.size());
        const Vec3 nest = hasNest ? startPositions[startidx] : getCoords();
        if (captureFactor_ <= 0 || sqrDistance(getCoords(), nest) < Board::delta) {
            ipath = -1;
            status = HOME;
            transform().setLocalPosition(nest);
            isHoming = false;
        } else {
            // A faster pace flies home in proportionally fewer frames.
            const float share = captureFactor_ >= 1 ? kHomingFactor
                                                    : 1.0f - std::pow(1.0f - kHomingFactor, 1.0f / captureFactor_);
            transform().setLocalPosition(getCoords() + (nest - getCoords()) * share);
        }
    }

    if (waitForDisplace && invader && sqrDistance(getCoords(), invader->getCoords()) < Board::delta)
        instantDisplaceToken(displaceCoord);
}

void GameToken::instantDisplaceToken(int c) {
    if (ipath < 0 || ipath >= static_cast<int>(path.size())) return;
    waitForDisplace = false;
    const int sq = path[ipath];
    const Vec3 centre = Board::positionArray[sq];
    transform().setLocalPosition(centre);
    if (c <= 0) return;

    // Lying down, the token is moved half its width across the square's run, to one side or the other.
    transform().setLocalEulerAngles({90, 0, 0});
    const float h = transform().localScale().x * 0.5f;
    const float sign = c == 1 ? -1.0f : 1.0f;
    const Vec3 offset = Board::isHalf(sq) ? Vec3{sign * h, 0, 0} : Vec3{0, sign * h, 0};
    transform().setLocalPosition(centre + offset);
}

void GameToken::setBlink(bool b) {
    if (anim) {
        if (b) anim->restartAndPlay();
        else anim->rewind();
    }
    isBlinking = b;
}

void GameToken::setMovableLight(bool on) {
    movableLit_ = on;
    if (movableLight && movableLight->activeSelf() != on) movableLight->setActive(on);
}

void TokenHost::choose(GameToken& t, bool botclick) { ProcessClick(t.gameObject().name(), botclick); }

void GameToken::SelectToken() {
    if (!engine) return;
    if (isBlinking) {
        // Second touch on the highlighted token: play it.
        engine->clearTokensBlink(*this);
        engine->clearGhostToken();
        engine->choose(*this, false);
    } else if (engine->preProcessClick(*this)) {
        // First touch: move the highlight here and preview where the count leads.
        engine->clearTokensBlink(*this);
        setBlink(true);
        engine->setGhostToken(*this);
    }
}

void GameToken::onPointerDown() {
    if (platform::inputBlocked(gameObject())) return;
    SelectToken();
}

}  // namespace CompleteProject
