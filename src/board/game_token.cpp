#include "board/game_token.h"

#include <algorithm>

#include "board/object_names.h"
#include "interface/game_interface.h"
#include "platform/input.h"
#include "platform/time.h"

namespace CompleteProject {

namespace {

bool validIndex(int i, std::size_t size) { return i >= 0 && static_cast<std::size_t>(i) < size; }

}  // namespace

// ---- creation and placement ----

void GameToken::awake() {
    if (auto* holder = platform::find(names::kInterface)) interf = holder->getComponent<GameInterface>();
    anim = gameObject().getComponent<platform::Tween>();

    path = Board::pathOf(color);
    startPositions = Board::nestSpotsOf(color);
    Goals = Board::goalSpotsOf(color);
    transform().setLocalPosition(hiddenpos);
    setTouchable(false);

    ipath = -1;
    status = INACTIVE;

    if (auto* board = platform::find(names::kBoard)) engine = board->getComponent<TokenHost>();
    if (auto* audio = platform::find(names::kTokenSound)) sound = audio->getComponent<platform::AudioSource>();
}

void GameToken::setTouchable(bool on) {
    if (auto* collider = gameObject().getComponent<platform::Collider>()) collider->setEnabled(on);
}

void GameToken::Init() {
    if (!Board::validColor(color)) return;
    enableToken();
    if (validIndex(startidx, startPositions.size())) transform().setLocalPosition(startPositions[startidx]);
}

void GameToken::enableToken() {
    stopActivities();
    setTouchable(true);
    ipath = -1;
    status = HOME;
    transform().setLocalPosition(hiddenpos);
}

void GameToken::disableToken() {
    // A token taken out of play mid-flight must not land back in its nest as a token at home.
    stopActivities();
    // Parked out of sight inside the board; it must not catch touches meant for the goal area.
    setTouchable(false);
    ipath = -1;
    status = INACTIVE;
    transform().setLocalPosition(hiddenpos);
}

void GameToken::setupToken(int coord) {
    if (coord >= static_cast<int>(path.size())) return;
    stopActivities();
    setTouchable(true);
    ipath = coord;
    if (coord < 0) {
        status = HOME;
        return;
    }
    if (coord == Board::kLastPathIndex) {
        // The goal index is the goal: out of play, in the central area on the spot of the next arrival.
        status = GOAL;
        setTouchable(false);
        const int arrived = engine ? engine->goalCount(color) : 0;
        transform().setLocalPosition(Goals.empty() ? Board::positionArray[path[coord]]
                                                   : Goals[std::clamp<int>(arrived, 0, int(Goals.size()) - 1)]);
        return;
    }
    transform().setLocalPosition(Board::positionArray[path[coord]]);
    status = PATH;
}

void GameToken::stopActivities() {
    isMoving = false;
    fixtoken = 0;
    waitForDead = false;
    waitForEffect = false;
    killer = nullptr;
    isHoming = false;
    waitForDisplace = false;
    invader = nullptr;
}

// ---- path movement ----

void GameToken::getOutToken(int coord) {
    if (status != HOME || path.empty()) return;
    status = PATH;
    MoveTokenToPathPos(path[0], coord);
}

void GameToken::MoveTokenToPathPos(int coord, int posfix) {
    auto it = std::find(path.begin(), path.end(), coord);
    if (it == path.end()) return;
    const int i = static_cast<int>(it - path.begin());
    tempPos = {getCoords(), Board::positionArray[path[i]]};
    faction_of_path_traveled = 0;
    isMoving = true;
    lastWaypoint = 0;
    nextWaypoint = 1;
    finalWaypoint = 1;
    ipath = i;
    beginWalk();
    if (posfix > 0) fixtoken = posfix;
}

int GameToken::calculateNextPos(int dice) const {
    const int n = ipath >= 0 ? ipath + dice : 0;
    return n >= 0 && n <= Board::kLastPathIndex ? n : -1;
}

Vec3 GameToken::getTargetCoords(int dice) const {
    const int n = calculateNextPos(dice);
    // An overshooting count has no target; the token's own place is the harmless answer.
    if (!validIndex(n, path.size())) return getCoords();
    return Board::positionArray[path[n]];
}

Vec3 GameToken::getCoords() const { return transform().localPosition(); }

Vec3 GameToken::getGlobalCoords() const { return transform().position(); }

int GameToken::moveToken(int dice, int posfix) {
    const int before = ipath;
    const int target = calculateNextPos(dice);
    if (dice < 0 || !validIndex(target, path.size())) return before;

    // Entry 0 is the square the token stands on; a token at home walks on the spot of its start square.
    tempPos.clear();
    for (int k = 0; k <= dice; ++k) tempPos.push_back(Board::positionArray[path[ipath < 0 ? 0 : ipath + k]]);

    ipath = target;
    if (ipath == Board::kLastPathIndex) {
        status = GOAL;
        setTouchable(false);
        // The walk ends in the central goal area on the spot of the next arrival, not on the goal square.
        const int arrived = engine ? engine->goalCount(color) : 0;
        if (!Goals.empty()) tempPos[dice] = Goals[std::clamp<int>(arrived, 0, int(Goals.size()) - 1)];
    }
    faction_of_path_traveled = 0;
    lastWaypoint = 0;
    nextWaypoint = 1;
    finalWaypoint = dice;

    const int landed = path[ipath];
    for (int c = 0; c < 4; ++c)
        if (landed == Board::startSquare(c) && engine) engine->setLastOnStart(landed, *this);

    if (posfix > 0) fixtoken = posfix;
    beginWalk();
    return before;
}

void GameToken::eatToken(GameToken* other) {
    if (!other) return;
    other->acumTime = 0;
    other->waitForDead = true;
    other->waitForEffect = true;
    other->killer = this;
    other->captureFactor_ = engine ? engine->walkTimeFactor() : 1.0f;
    platform::Time::keepFrames();
}

void GameToken::displaceToken(int coord) {
    if (ipath >= 0) instantDisplaceToken(coord);
}

void GameToken::displaceToken(int coord, GameToken* other) {
    if (ipath < 0) return;
    // Nobody to wait for: stand aside at once rather than wait for ever.
    if (!other) {
        instantDisplaceToken(coord);
        return;
    }
    invader = other;
    displaceCoord = coord;
    waitForDisplace = true;
    platform::Time::keepFrames();
}

int GameToken::square() const { return validIndex(ipath, path.size()) ? path[ipath] : -1; }

}  // namespace CompleteProject
