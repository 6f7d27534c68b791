// CamManager, third concern: the touch slop. A square on a phone is smaller than a fingertip, so while a human
// chooses a token, a tap that misses every token picks the nearest one that may move, within a finger's reach of
// its box; such a tap never zooms.

#include <algorithm>
#include <cmath>
#include <limits>

#include "board/game_token.h"
#include "cameras/cam_manager.h"
#include "engine/game_engine.h"
#include "platform/input.h"

namespace CompleteProject {

using platform::Vec2;

namespace {

const GameEngine* engineOf(const platform::Scene& scene) {
    const platform::GameObject* board = scene.find("tablero");
    return board ? board->getComponent<GameEngine>() : nullptr;
}

// How far a point lies outside a box (0 inside).
float distanceToBox(Vec2 p, Vec2 lo, Vec2 hi) {
    const float dx = std::max({lo.x - p.x, 0.0f, p.x - hi.x});
    const float dy = std::max({lo.y - p.y, 0.0f, p.y - hi.y});
    return std::sqrt(dx * dx + dy * dy);
}

}  // namespace

bool CamManager::choicePending() const {
    const GameEngine* engine = engineOf(gameObject().scene());
    if (!engine) return false;
    for (const GameToken* t : engine->fichas)
        if (t && t->movableLit()) return true;
    return false;
}

GameToken* CamManager::movableTokenNear(Vec2 px) const {
    const GameEngine* engine = engineOf(gameObject().scene());
    if (!engine) return nullptr;
    const float reach = kTouchSlop * platform::Screen::pixelRatio();
    GameToken* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (GameToken* t : engine->fichas) {
        if (!t || !t->movableLit()) continue;
        const auto* shape = t->gameObject().getComponent<platform::Collider>();
        Vec2 lo, hi;
        if (!shape || !shape->enabled() || !platform::Input::screenBox(*shape, lo, hi)) continue;
        const float d = distanceToBox(px, lo, hi);
        if (d <= reach && d < bestDistance) {
            bestDistance = d;
            best = t;
        }
    }
    return best;
}

}  // namespace CompleteProject
