/*
 * Drives a scene's registered tweens and then its one-off group fades, one step per animate()
 * call. Both loops walk a copy of their list, because completion listeners may add, kill or
 * destroy entries while it runs. A fade is a shared job owned by the system's list, and the handle
 * returned to the caller holds it weakly. Finished and killed jobs are first flagged and then
 * erased, so a pass still holding them can skip them.
 */
#include "runtime/tween/tween_system.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
// Lets a delay or fade end on the frame whose float sum falls just short of it.
constexpr float kTimeEpsilon = 1e-5f;
}  // namespace

TweenSystem::~TweenSystem() {
    // The scene destroys its systems before its objects, so every tween and group here is still alive.
    for (Tween* t : tweens_) {
        Scene& owner = t->gameObject().scene();
        if (&owner != &scene_) owner.system<TweenSystem>().add(t);
    }
    for (auto& job : fades_) {
        Scene& owner = job->object->scene();
        if (&owner != &scene_ && !job->killed && !job->done) owner.system<TweenSystem>().addFade(job);
    }
}

void TweenSystem::add(Tween* t) {
    // A second entry for the same tween would advance it twice per frame.
    if (std::find(tweens_.begin(), tweens_.end(), t) == tweens_.end()) tweens_.push_back(t);
}

void TweenSystem::remove(Tween* t) { tweens_.erase(std::remove(tweens_.begin(), tweens_.end(), t), tweens_.end()); }

void TweenSystem::animate(float dt) {
    // A listener may start tweens on other objects; those begin on the next frame.
    auto current = tweens_;
    for (Tween* t : current) {
        // An earlier listener may have destroyed this tween, so its address is looked up in the
        // live list before it is dereferenced.
        if (std::find(tweens_.begin(), tweens_.end(), t) == tweens_.end()) continue;
        Scene& owner = t->gameObject().scene();
        if (&owner != &scene_) {
            // The object was moved to the scene that survives loads: its tweens go with it.
            remove(t);
            owner.system<TweenSystem>().add(t);
            continue;
        }
        t->advance(dt);
    }
    advanceFades(dt);
}

void TweenSystem::advanceFades(float dt) {
    auto current = fades_;
    for (auto& job : current) {
        if (job->killed || job->done) continue;
        float step = dt;
        if (!job->started) {
            job->delayLeft -= step;
            if (job->delayLeft > kTimeEpsilon) continue;
            step = std::max(0.0f, -job->delayLeft);
            job->started = true;
            // The start is read when the delay ends, so changes made to the group while waiting
            // are respected.
            job->from = job->group->alpha;
        }
        job->time += step;
        // A zero duration finishes here on its first step, before the division below.
        if (job->time + kTimeEpsilon >= job->duration) {
            job->group->setOpacity(job->to);
            // Marked done before the callback, which therefore sees the handle as inactive. The
            // function is moved out first so that it runs from a local.
            job->done = true;
            if (job->onComplete) {
                auto f = std::move(job->onComplete);
                f();
            }
            continue;
        }
        float k = evaluateEase(job->ease, job->time / job->duration);
        job->group->setOpacity(job->from + (job->to - job->from) * k);
    }
    std::erase_if(fades_, [](auto& j) { return j->killed || j->done; });
}

void TweenSystem::objectDestroyed(GameObject& o) {
    std::erase_if(tweens_, [&](Tween* t) { return &t->gameObject() == &o; });
    // The flag reaches copies held by a running advanceFades(), which must not touch the group any
    // more.
    for (auto& j : fades_)
        if (j->object == &o) j->killed = true;
    std::erase_if(fades_, [](auto& j) { return j->killed; });
}

// --- one-off fades -------------------------------------------------------------------------------------------------

TweenHandle fadeGroup(DisplayGroup& group, float toOpacity, float duration, float delay, Ease ease) {
    auto job = std::make_shared<TweenHandle::Job>();
    job->group = &group;
    job->object = &group.gameObject();
    // A NaN target means the opacity the group has now; clamp would let NaN through.
    job->to = std::isnan(toOpacity) ? group.alpha : std::clamp(toOpacity, 0.0f, 1.0f);
    job->duration = duration > 0 ? duration : 0;
    job->delayLeft = delay > 0 ? delay : 0;
    job->ease = ease;
    group.gameObject().scene().system<TweenSystem>().addFade(job);
    return TweenHandle(job);
}

// The group keeps the opacity reached so far, and onComplete is not called.
void TweenHandle::kill() {
    if (auto j = job_.lock()) j->killed = true;
}

bool TweenHandle::isActive() const {
    auto j = job_.lock();
    return j && !j->killed && !j->done;
}

// A callback set after the fade has ended or been killed is dropped, not called late.
void TweenHandle::onComplete(std::function<void()> f) {
    if (auto j = job_.lock(); j && !j->killed && !j->done) j->onComplete = std::move(f);
}

}  // namespace platform
