// Named clips on an object: their play state, the value they put on the object, and the kit-like controls.

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/tween.h"
#include "runtime/tween/tween_system.h"

namespace platform {

namespace {
// Frame steps are summed in float; an end within this margin counts as reached, so 30 frames of 1/60 s finish
// a half-second clip on the 30th frame.
constexpr float kTimeEpsilon = 1e-5f;
}  // namespace

// --- clip factories ----------------------------------------------------------------------------------------------

TweenClip TweenClip::slide(std::string name, Vec3 from, Vec3 to, float duration, Ease ease) {
    // The name is taken by value and moved into the clip, so a caller's temporary is not copied
    // again.
    TweenClip c;
    c.name = std::move(name);
    c.property = TweenProperty::LocalPosition;
    c.from = from;
    c.to = to;
    c.duration = duration;
    c.ease = ease;
    return c;
}

TweenClip TweenClip::fade(std::string name, float fromOpacity, float toOpacity, float duration, Ease ease) {
    TweenClip c;
    c.name = std::move(name);
    c.property = TweenProperty::Opacity;
    // Opacity rides in x alone; apply() reads only that component for this property.
    c.from = {fromOpacity, 0, 0};
    c.to = {toOpacity, 0, 0};
    c.duration = duration;
    c.ease = ease;
    return c;
}

// One loop is half a cycle, because the yoyo plays odd loops backwards. With low 0.2 and
// halfPeriod 0.5 the opacity goes from 1 to 0.2 at 0.5 s and is back at 1 at 1 s, without end.
TweenClip TweenClip::blink(std::string name, float low, float halfPeriod) {
    TweenClip c = fade(std::move(name), 1, low, halfPeriod, Ease::InOutSine);
    c.loops = -1;
    c.loopType = LoopType::Yoyo;
    return c;
}

TweenClip TweenClip::pulse(std::string name, float scale, float halfPeriod) {
    TweenClip c;
    c.name = std::move(name);
    c.property = TweenProperty::LocalScale;
    c.from = {1, 1, 1};
    c.to = {scale, scale, scale};
    c.duration = halfPeriod;
    c.ease = Ease::InOutSine;
    c.loops = -1;
    c.loopType = LoopType::Yoyo;
    return c;
}

// --- Tween -------------------------------------------------------------------------------------------------------

Tween::~Tween() {
    // A tween that was never played is not in any system's list. The lookup goes through the
    // object's present scene, which can differ from the one it was first registered in.
    if (!tracked_) return;
    if (auto* sys = gameObject().scene().findSystem<TweenSystem>()) sys->remove(this);
}

TweenClip& Tween::add(TweenClip clip) {
    // Scene data with a zero, negative or NaN length would divide by zero; such a clip jumps to its end.
    if (!(clip.duration > 1e-4f)) clip.duration = 1e-4f;
    // Written as a negated comparison so that NaN also becomes 0.
    if (!(clip.delay > 0)) clip.delay = 0;
    // After these two lines loops is either -1 (endless) or at least 1, which totalTime() and
    // valueAt() count on.
    if (clip.loops == 0) clip.loops = 1;
    if (clip.loops < -1) clip.loops = -1;
    auto s = std::make_unique<State>();
    s->clip = std::move(clip);
    s->delayLeft = s->clip.delay;
    // A clip of the same name is overwritten inside its existing State, so the State keeps its
    // address and its place in the order, while its play state starts afresh.
    if (State* old = state(s->clip.name)) {
        *old = std::move(*s);
        return old->clip;
    }
    states_.push_back(std::move(s));
    return states_.back()->clip;
}

Tween::State* Tween::state(const std::string& name) {
    for (auto& s : states_)
        if (s->clip.name == name) return s.get();
    return nullptr;
}

const Tween::State* Tween::state(const std::string& name) const {
    for (auto& s : states_)
        if (s->clip.name == name) return s.get();
    return nullptr;
}

TweenClip* Tween::clip(const std::string& name) {
    State* s = state(name);
    return s ? &s->clip : nullptr;
}

const TweenClip* Tween::clip(const std::string& name) const {
    const State* s = state(name);
    return s ? &s->clip : nullptr;
}

std::vector<std::string> Tween::clipNames() const {
    std::vector<std::string> out;
    for (auto& s : states_) out.push_back(s->clip.name);
    return out;
}

// Infinity makes each "time >= total" test false for an endless clip. A finite one of 0.5 s with 3
// loops gives 1.5.
float Tween::totalTime(const State& s) const {
    if (s.clip.loops < 0) return std::numeric_limits<float>::infinity();
    return s.clip.duration * static_cast<float>(s.clip.loops);
}

// Splits the time into a loop number and a 0..1 place within it, then eases between the ends. With
// duration 0.5 and time 0.7, loop is 1 and local is 0.4; a yoyo turns that into 0.6.
Vec3 Tween::valueAt(const State& s) const {
    const TweenClip& c = s.clip;
    float local;
    long loop;
    // At the very end the division would name one loop too many, at its start. The last loop at 1
    // is used instead, so a yoyo of 2 loops (last loop 1, odd) finishes on `from`.
    if (s.time >= totalTime(s)) {
        loop = c.loops - 1;
        local = 1;
    } else {
        loop = static_cast<long>(std::floor(s.time / c.duration));
        local = (s.time - static_cast<float>(loop) * c.duration) / c.duration;
    }
    // The flip comes before easing, so the way back retraces the same curve.
    if (c.loopType == LoopType::Yoyo && loop % 2 == 1) local = 1 - local;
    return lerp(c.from, c.to, evaluateEase(c.ease, local));
}

void Tween::apply(const State& s) {
    const TweenClip& c = s.clip;
    const Vec3 v = valueAt(s);
    GameObject& o = gameObject();
    switch (c.property) {
        case TweenProperty::LocalPosition: o.transform().setLocalPosition(v); break;
        case TweenProperty::LocalScale: o.transform().setLocalScale(v); break;
        case TweenProperty::Opacity:
            if (auto* g = o.getComponent<DisplayGroup>()) {
                g->setOpacity(v.x);
            } else {
                // Without a group, each Graphic on the object itself gets the opacity; children
                // are left alone.
                for (auto& comp : o.components())
                    if (auto* gr = dynamic_cast<Graphic*>(comp.get())) gr->setOpacity(v.x);
            }
            break;
    }
}

void Tween::track() {
    // Registration happens once and outlasts the clip; advance() passes over clips whose direction
    // is 0.
    if (tracked_) return;
    gameObject().scene().system<TweenSystem>().add(this);
    tracked_ = true;
}

// Direction is set before onPlay runs, so a listener already sees the clip as playing and may
// pause it again.
void Tween::startPlaying(State& s, int direction) {
    s.direction = direction;
    track();
    s.clip.onPlay.invoke();
}

void Tween::restartAndPlay(const std::string& name) {
    State* s = state(name);
    if (!s) return;
    s->time = 0;
    s->delayLeft = s->clip.delay;
    s->delayDone = s->clip.delay <= 0;
    // The start value is put on the object at once, so it waits out the delay at `from`.
    apply(*s);
    startPlaying(*s, +1);
}

void Tween::restartAndPlay() {
    // clipNames() returns a copy, so a listener that adds clips does not disturb this loop.
    for (auto& n : clipNames()) restartAndPlay(n);
}

void Tween::playForward(const std::string& name) {
    State* s = state(name);
    // Plays on from the current time, so a clip running backwards turns round where it is. One
    // already at its end stays there; it needs a rewind or restart first.
    if (!s || s->direction == +1 || s->time >= totalTime(*s)) return;
    startPlaying(*s, +1);
}

void Tween::playBackwards(const std::string& name) {
    State* s = state(name);
    if (!s || s->direction == -1) return;
    // Nothing has been played yet, so there is nothing to undo. Stopping here also cancels a clip
    // still waiting in its delay, and onRewound is not invoked.
    if (s->time <= 0) {
        s->direction = 0;
        return;
    }
    startPlaying(*s, -1);
}

void Tween::playBackwards() {
    for (auto& n : clipNames()) playBackwards(n);
}

void Tween::rewind(const std::string& name) {
    State* s = state(name);
    if (!s) return;
    s->time = 0;
    // The delay is armed again, so the next forward play waits for it in full.
    s->delayLeft = s->clip.delay;
    s->delayDone = s->clip.delay <= 0;
    s->direction = 0;
    apply(*s);
}

void Tween::rewind() {
    for (auto& n : clipNames()) rewind(n);
}

void Tween::complete(const std::string& name) {
    State* s = state(name);
    if (!s) return;
    bool endless = s->clip.loops < 0;
    // An endless clip has no end, so it stops after one loop's length. For a yoyo that is loop 1
    // at local 0, flipped to 1, which gives `to`. onComplete is kept for finite clips.
    s->time = endless ? s->clip.duration : totalTime(*s);
    s->direction = 0;
    s->delayDone = true;
    apply(*s);
    if (!endless) s->clip.onComplete.invoke();
}

void Tween::pause(const std::string& name) {
    if (State* s = state(name)) s->direction = 0;
}

// Changes the ends but not the time or direction; a playing clip picks the new ends up on its next
// step.
void Tween::rekey(const std::string& name, Vec3 from, Vec3 to) {
    State* s = state(name);
    if (!s) return;
    // A stopped clip moves its object along only if the object stands where the clip left it (a clip never
    // played leaves the object where the scene put it).
    bool follows = false;
    if (s->clip.property == TweenProperty::LocalPosition && s->direction == 0) {
        // Must be read before the ends change, since valueAt() computes from them. Only x and y
        // are compared.
        const Vec3 was = valueAt(*s), is = transform().localPosition();
        follows = std::fabs(was.x - is.x) < 0.01f && std::fabs(was.y - is.y) < 0.01f;
    }
    s->clip.from = from;
    s->clip.to = to;
    if (follows) apply(*s);
}

// Also true while the clip waits in its delay, because direction is set from the start.
bool Tween::isPlaying(const std::string& name) const {
    const State* s = state(name);
    return s && s->direction != 0;
}

bool Tween::isPlaying() const {
    return std::any_of(states_.begin(), states_.end(), [](auto& s) { return s->direction != 0; });
}

float Tween::position(const std::string& name) const {
    const State* s = state(name);
    return s ? s->time : 0.0f;
}

void Tween::advance(float dt) {
    // Drops zero, negative and NaN steps.
    if (!(dt > 0)) return;
    // By index and by name: a listener may add or replace clips while we go.
    for (std::size_t i = 0; i < states_.size(); ++i) {
        // Each State sits on the heap behind a unique_ptr, so this reference survives growth of
        // states_ when a listener adds a clip.
        State& s = *states_[i];
        if (s.direction == 0) continue;
        float step = dt;
        // The delay counts in forward play only. What the frame has left over goes into the clip:
        // with 0.03 s of delay left and a step of 0.1, the clip advances by 0.07.
        if (s.direction > 0 && !s.delayDone) {
            s.delayLeft -= step;
            if (s.delayLeft > kTimeEpsilon) continue;
            step = std::max(0.0f, -s.delayLeft);
            s.delayLeft = 0;
            s.delayDone = true;
        }
        if (s.direction > 0) {
            s.time += step;
            float total = totalTime(s);
            if (s.time + kTimeEpsilon >= total) {
                // Time is snapped to the exact end so that valueAt() takes its end branch. The
                // clip is stopped before onComplete runs, so a listener can restart it, and
                // nothing touches the state afterwards.
                s.time = total;
                s.direction = 0;
                apply(s);
                s.clip.onComplete.invoke();
                continue;
            }
            // Endless clips keep their time small (and even in loops, so a yoyo keeps its phase).
            if (s.clip.loops < 0 && s.time >= 2 * s.clip.duration) s.time = std::fmod(s.time, 2 * s.clip.duration);
            apply(s);
        } else {
            s.time -= step;
            // Mirrors the forward end. delayDone stays set, so playing forward from here starts at
            // once, unlike after rewind().
            if (s.time <= kTimeEpsilon) {
                s.time = 0;
                s.direction = 0;
                apply(s);
                s.clip.onRewound.invoke();
                continue;
            }
            apply(s);
        }
    }
}

}  // namespace platform
