/*
 * Tints the marker's body each frame with the colour of the seat on turn, read from the engine
 * found on "tablero" at start.
 */
#include "interface/landing_marker.h"

#include "board/game_player.h"
#include "engine/game_engine.h"
#include "interface/game_interface.h"
#include "platform/render.h"

namespace CompleteProject {

void LandingMarker::start() {
    body_ = gameObject().getComponent<platform::MeshRenderer>();
    if (platform::GameObject* board = gameObject().scene().findIncludingInactive("tablero"))
        engine_ = board->getComponent<GameEngine>();
}

void LandingMarker::lateUpdate(float) {
    // With no seat on turn the body keeps its last colour.
    if (!body_ || !engine_ || !engine_->currentPlayer) return;
    platform::Color c = GameInterface::getLabelColor(Colors(engine_->currentPlayer->gameColor));
    c.a = kBodyOpacity;
    body_->color = c;
}

}  // namespace CompleteProject
