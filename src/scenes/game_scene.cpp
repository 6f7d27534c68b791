#include "scenes/game_scene.h"

#include "platform/scene.h"
#include "scenes/art.h"
#include "scenes/scene_parts.h"

namespace CompleteProject {

void buildGameScene(platform::Scene& scene) {
    // Creation order is waking order: the board first, so the engine and round manager bind the seats, tokens
    // and dice before anything asks for them; the interface before the effects it never needs.
    scenebuild::buildBoard(scene);
    scenebuild::buildCameras(scene);
    scenebuild::buildInterface(scene);
    scenebuild::buildHints(scene);
    scenebuild::buildInterfaceSounds(scene);
    scenebuild::buildEffects(scene);
    addGameArt(scene);
}

void registerGameScene() { platform::registerScene(kGameScene, buildGameScene); }

}  // namespace CompleteProject
