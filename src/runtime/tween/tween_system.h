#pragma once
// The per-scene driver of tweens: the Tween components with clips in play and the one-off group fades. It
// advances them at the animation step of the frame and forgets what belongs to destroyed objects.

#include <functional>
#include <memory>
#include <vector>

#include "platform/scene.h"
#include "platform/tween.h"

namespace platform {

struct TweenHandle::Job {
    DisplayGroup* group = nullptr;
    GameObject* object = nullptr;
    float from = 0, to = 0, duration = 0, delayLeft = 0, time = 0;
    Ease ease = Ease::Linear;
    bool started = false, killed = false, done = false;
    std::function<void()> onComplete;
};

class TweenSystem : public SceneSystem {
public:
    explicit TweenSystem(Scene& scene) : scene_(scene) {}
    // Hands what belongs to objects kept across loads to their new scene, so a clip or a fade in play when an
    // object was kept goes on after the load.
    ~TweenSystem() override;

    void add(Tween* t);
    void remove(Tween* t);
    void addFade(std::shared_ptr<TweenHandle::Job> job) { fades_.push_back(std::move(job)); }

    void animate(float dt) override;
    void objectDestroyed(GameObject& o) override;

private:
    void advanceFades(float dt);

    Scene& scene_;
    std::vector<Tween*> tweens_;
    std::vector<std::shared_ptr<TweenHandle::Job>> fades_;
};

}  // namespace platform
