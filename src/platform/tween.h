#pragma once
// Tweens: named animations attached to an object (panel slides, fades, blinks and pulses) driven like a designer's
// tween kit (restart and play, play backwards, rewind), and one-off fades of a display group's opacity.
// They advance with game time at frame step 6 (after the late updates), whether their object is active or not.

#include <memory>
#include <string>
#include <vector>

#include "platform/math.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace platform {

enum class Ease {
    Linear,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InSine, OutSine, InOutSine,
    OutBack,
};

// The eased fraction of t in 0..1 (clamped); 0 maps to 0 and 1 to 1 for every curve.
float evaluateEase(Ease ease, float t);

enum class TweenProperty {
    LocalPosition,  // the transform's local position (a widget's anchored position for interface objects)
    LocalScale,
    // The object's display group opacity when it has one, otherwise the alpha of its Text and Image colours.
    Opacity,
};

enum class LoopType {
    Restart,  // every loop runs from the start to the end
    Yoyo,     // loops alternate forwards and backwards
};

// One named animation: a property from `from` to `to` (an opacity uses x only) over `duration` seconds after
// `delay`, with an easing curve and a number of loops (-1: endless).
struct TweenClip {
    std::string name;
    TweenProperty property = TweenProperty::LocalPosition;
    Vec3 from{};
    Vec3 to{};
    float duration = 0.5f;
    float delay = 0;
    Ease ease = Ease::OutQuad;
    int loops = 1;
    LoopType loopType = LoopType::Restart;

    Callbacks<> onPlay;      // a play (forwards or backwards) began moving the clip
    Callbacks<> onComplete;  // a forward play reached the end of the last loop
    Callbacks<> onRewound;   // a backward play reached the start

    static TweenClip slide(std::string name, Vec3 from, Vec3 to, float duration, Ease ease = Ease::OutQuad);
    static TweenClip fade(std::string name, float fromOpacity, float toOpacity, float duration,
                          Ease ease = Ease::Linear);
    // Endless opacity blink between 1 and `low`, one half-cycle per `halfPeriod`.
    static TweenClip blink(std::string name, float low, float halfPeriod);
    // Endless scale pulse between 1 and `scale`, one half-cycle per `halfPeriod`.
    static TweenClip pulse(std::string name, float scale, float halfPeriod);
};

// The animations of one object. Operations on a name that is not there do nothing; the operations without a
// name act on every clip (as a kit acting on all the tweens of its target).
class Tween : public Component {
public:
    ~Tween() override;

    TweenClip& add(TweenClip clip);
    TweenClip* clip(const std::string& name);
    const TweenClip* clip(const std::string& name) const;
    std::vector<std::string> clipNames() const;

    // Back to the start (delay included) and play forwards.
    void restartAndPlay(const std::string& name);
    void restartAndPlay();
    // Play forwards from where the clip stands (no delay after the first play).
    void playForward(const std::string& name);
    // Play from where the clip stands back to its start; nothing happens at the start.
    void playBackwards(const std::string& name);
    void playBackwards();
    // Back to the start state, stopped.
    void rewind(const std::string& name);
    void rewind();
    // Jump to the end state, stopped (endless clips go to the end of their first loop).
    void complete(const std::string& name);
    // Stop where the clip stands.
    void pause(const std::string& name);
    // New end points for a clip (a layout that moved what the clip slides between); a stopped clip shows its
    // state at the new points at once, a playing one carries on towards them.
    void rekey(const std::string& name, Vec3 from, Vec3 to);

    bool isPlaying(const std::string& name) const;
    bool isPlaying() const;  // any clip
    // Seconds of the clip played (delay excluded), 0 at the start.
    float position(const std::string& name) const;

    // Runtime side: advances every playing clip by dt seconds of game time.
    void advance(float dt);

private:
    struct State {
        TweenClip clip;
        float time = 0;          // seconds into the loops
        float delayLeft = 0;
        int direction = 0;       // +1 forwards, -1 backwards, 0 stopped
        bool delayDone = false;  // a forward play after the first does not wait again
    };
    State* state(const std::string& name);
    const State* state(const std::string& name) const;
    void startPlaying(State& s, int direction);
    void apply(const State& s);
    Vec3 valueAt(const State& s) const;
    float totalTime(const State& s) const;
    void track();

    std::vector<std::unique_ptr<State>> states_;
    bool tracked_ = false;
};

// A running one-off fade, held by whoever started it (the scene fader). Harmless to keep after the fade ended
// or its scene went away.
class TweenHandle {
public:
    TweenHandle() = default;
    // Stops the fade where it stands; its completion callback never runs.
    void kill();
    // True until the fade completed or was killed (or its scene was unloaded).
    bool isActive() const;
    // Runs once when the fade reaches its end.
    void onComplete(std::function<void()> f);

    struct Job;
    explicit TweenHandle(std::weak_ptr<Job> job) : job_(std::move(job)) {}

private:
    std::weak_ptr<Job> job_;
};

// Fades the group's opacity to `toOpacity` over `duration` seconds, starting after `delay` seconds from the
// opacity it has when the fade begins.
TweenHandle fadeGroup(DisplayGroup& group, float toOpacity, float duration, float delay = 0, Ease ease = Ease::Linear);

}  // namespace platform
