#pragma once
// DiceRoller: one physical die, thrown by a press on it, the throw button, a bot or the timer; it reads the face on
// top when the die comes to rest and delivers that value once to the round manager. The engine reads valueSent.

#include <string>

#include "board/board.h"
#include "platform/math.h"
#include "platform/scene.h"

namespace platform {
class DieBody;
class DieFaceReader;
class RollableDie;
}  // namespace platform

namespace CompleteProject {

class CamManager;
class GameInterface;
class RoundManager;

class DiceRoller : public platform::Component {
public:
    static constexpr float kMaxDeviation = 20.0f;   // degrees
    static constexpr float kAngularMul = 300.0f;

    // "blue", "red", "green"; any other word is the yellow die.
    std::string color;
    // The die may be pressed and thrown again while it still rolls.
    bool _force = false;
    bool isClickable = false;
    // The value of the current throw has been delivered; false from the throw until delivery.
    bool valueSent = false;
    float minForce = 6.0f;
    float maxForce = 16.0f;
    float force = 0;
    platform::Vec3 vthrow{};
    GameInterface* interf = nullptr;
    RoundManager* rounds = nullptr;
    CamManager* cam = nullptr;
    platform::GameObject* diceTarget = nullptr;
    // The kit's parts: the face reader is set in the scene; the others are taken from the die object.
    platform::DieFaceReader* faceReader = nullptr;
    platform::RollableDie* rollable = nullptr;
    platform::DieBody* body = nullptr;
    // Once its value is read the die moves aside, off the board on its own seat's side: this far from the landing
    // target across the table, its centre at this height (lying on the cloth). Set by the scene.
    float asideDistance = 5.85f;
    float asideHeight = 0.3f;
    static constexpr float kAsideSeconds = 0.45f;
    static constexpr float kAsideLift = 0.8f;

    void awake() override;
    void onDestroy() override;
    void onDisable() override;
    void update(float dt) override;
    bool movingAside() const { return movingAside_; }

    // Throws this die (virtual so that the engine's tests can stand in for the throw).
    virtual void lanzar();
    // Makes the die touchable, whatever b is.
    void SetClickable(bool /*b*/) { isClickable = true; }
    void setValueSent(bool b) { valueSent = b; }
    bool getValueSent() const { return valueSent; }
    Colors colorOfDie() const;

    // Press and hold charges the power bar; the release throws.
    void onPointerDown() override;
    void onPointerUp() override;

private:
    void rollBegins();
    void rollEnds(int value);
    bool rolling() const;
    bool botOnTurn() const;
    void moveAside();
    platform::RollableDie* subscribed_ = nullptr;
    platform::Vec3 thrownFrom_{};
    platform::Vec3 asideFrom_{};
    platform::Vec3 asideTo_{};
    float asideShare_ = 0;
    bool movingAside_ = false;
    int beginSubscription_ = 0;
    int endSubscription_ = 0;
};

}  // namespace CompleteProject
