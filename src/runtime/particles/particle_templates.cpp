#include <map>

#include "platform/particles.h"

namespace platform {

namespace ParticleTemplates {
namespace {
std::map<std::string, ParticleSettings, std::less<>>& registry() {
    static std::map<std::string, ParticleSettings, std::less<>> templates;
    return templates;
}
}  // namespace

void add(const std::string& name, const ParticleSettings& settings) { registry()[name] = settings; }
bool has(const std::string& name) { return registry().count(name) != 0; }
const ParticleSettings* find(const std::string& name) {
    auto it = registry().find(name);
    return it == registry().end() ? nullptr : &it->second;
}
void clear() { registry().clear(); }
}  // namespace ParticleTemplates

ParticleSystem& spawnEffect(Scene& scene, const std::string& templateName, Vec3 worldPos) {
    // Named apart from the template objects that the scene may hold under the same names.
    GameObject& copy = scene.createObject(templateName + "(Clone)");
    copy.transform().setPosition(worldPos);
    ParticleSettings settings;
    if (const ParticleSettings* t = ParticleTemplates::find(templateName)) {
        settings = *t;
    } else {
        // Nothing to show: a copy that emits nothing and is gone after its first frame.
        settings.duration = 0;
        settings.looping = false;
        settings.emissionRate = 0;
        settings.burstCount = 0;
    }
    auto& system = copy.addComponent<ParticleSystem>(settings);
    system.destroyWhenDone = true;
    system.play();
    return system;
}

}  // namespace platform
