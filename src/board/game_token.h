#pragma once
// GameToken: one of the sixteen pieces "Y1".."G4" under "Fichas": where it is on its colour's path, and how it
// walks, stands aside, waits for its captor, flies home and is selected. The rules engine drives it; the
// interface's token buttons and the user's touches select it.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "board/board.h"
#include "board/token_host.h"
#include "platform/audio.h"
#include "platform/math.h"
#include "platform/scene.h"
#include "platform/tween.h"

namespace CompleteProject {

class GameInterface;

class GameToken : public platform::Component {
public:
    static constexpr float kSegmentSpeed = 5.0f;   // waypoint segments per second
    static constexpr float kCaptureWait = 2.0f;    // seconds a victim lingers once its captor has reached it
    static constexpr float kHomingFactor = 0.1f;   // share of the remaining way home covered each frame

    // Fields, in the order the rest of the game knows them.
    platform::AudioSource* sound = nullptr;   // shared by all tokens, on "AudioMove"
    std::span<const Vec3> startPositions;
    std::span<const int> yellowPath = Board::yellowPath;
    std::span<const int> bluePath = Board::bluePath;
    std::span<const int> redPath = Board::redPath;
    std::span<const int> greenPath = Board::greenPath;
    std::int32_t ipath = -1;
    TokenHost* engine = nullptr;
    Colors color = YELLOW;
    Status status = INACTIVE;
    std::span<const int> path;
    std::span<const Vec3> Goals;
    std::int32_t startidx = 0;
    bool isMoving = false;
    std::vector<Vec3> tempPos;
    float faction_of_path_traveled = 0;
    std::int32_t lastWaypoint = 0;
    std::int32_t nextWaypoint = 0;
    std::int32_t finalWaypoint = 0;
    std::int32_t fixtoken = 0;
    Vec3 hiddenpos{0, 0, 0};
    platform::Tween* anim = nullptr;          // the token's own blink
    bool waitForDisplace = false;
    bool waitForDead = false;
    bool waitForEffect = false;
    bool isHoming = false;
    bool isBlinking = false;
    GameToken* killer = nullptr;
    GameToken* invader = nullptr;
    std::int32_t displaceCoord = 0;
    float acumTime = 0;
    GameInterface* interf = nullptr;
    platform::GameObject* movableLight = nullptr;   // the glow at the token's foot while the seat can move it

    GameToken() = default;
    GameToken(Colors c, int nestSpot) : color(c), startidx(nestSpot) {}

    // Binds the interface, the engine, the move sound and the colour's tables; the token starts hidden and out
    // of play.
    void awake() override;
    void update(float dt) override;
    // A touch on the token's collider selects it, unless a window covers the board.
    void onPointerDown() override;

    // Placement.
    void Init();
    void enableToken();
    void disableToken();
    bool getActiveInGame() const { return status != INACTIVE; }
    // Turns the touch collider on or off (off at the goal and while out of play).
    void setTouchable(bool on);
    void setupToken(int coord);

    // Path movement. Side positions: 0 the centre, 1 the first place aside, any other positive value the second.
    void getOutToken(int coord);
    void MoveTokenToPathPos(int coord, int posfix);
    // The path index a count of dice leads to: 0 from home, -1 past the goal square.
    int calculateNextPos(int dice) const;
    Vec3 getTargetCoords(int dice) const;
    Vec3 getCoords() const;
    Vec3 getGlobalCoords() const;
    // Walks dice squares on; answers the path index the token had before.
    int moveToken(int dice, int posfix);
    void eatToken(GameToken* other);
    void displaceToken(int coord);
    void displaceToken(int coord, GameToken* other);

    // Motion and selection.
    void instantDisplaceToken(int c);
    void setBlink(bool b);
    void SelectToken();
    // Lights the token as one the seat on turn may choose now, or puts the light out.
    void setMovableLight(bool on);
    bool movableLit() const { return movableLit_; }

    // The square the token stands on, or -1 at home or out of play.
    int square() const;
    // Ends a walk under way at once, on its last square.
    void finishWalk();

private:
    void beginWalk();
    void walk(float dt);
    void startMoveSound();
    static bool effectsOff();
    void stopActivities();

    float walkFactor_ = 1.0f;      // share of the normal walking time this walk takes (0: at once)
    bool walkFresh_ = false;       // the walk has not yet seen a frame: the press that started it is not a skip
    float captureFactor_ = 1.0f;   // the same share for the wait and flight home of a capture
    bool movableLit_ = false;
};

}  // namespace CompleteProject
