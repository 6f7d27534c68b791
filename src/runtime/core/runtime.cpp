#include "runtime/core/runtime.h"

#include <algorithm>
#include <limits>

namespace platform {

namespace {
Runtime* gCurrent = nullptr;
// Game time is summed from float frame steps; a wait counts as over within kTimeEpsilon so that
// 120 frames of 1/60 s resume a 2-second wait on the 120th frame, not the 121st.
constexpr double kNever = std::numeric_limits<double>::infinity();
}  // namespace

Runtime::Runtime()
    : persistent_(std::make_unique<Scene>("DontDestroyOnLoad")), startWall_(std::chrono::steady_clock::now()) {
    previous_ = gCurrent;
    gCurrent = this;
}

Runtime::~Runtime() {
    destroySequences();
    scene_.reset();
    persistent_.reset();
    gCurrent = previous_;
}

Runtime* Runtime::current() { return gCurrent; }

void Runtime::registerScene(const std::string& name, SceneBuilder builder) { builders_[name] = std::move(builder); }

bool Runtime::hasScene(const std::string& name) const { return builders_.count(name) != 0; }

void Runtime::requestLoad(const std::string& name) {
    if (!hasScene(name)) return;
    pendingLoad_ = name;
    if (!inFrame_) swapScene();
}

void Runtime::requestLoadFromGame(const std::string& name) {
    if (!hasScene(name)) return;
    if (!scene_) {
        requestLoad(name);
        return;
    }
    pendingLoad_ = name;
}

void Runtime::keepAcrossLoads(GameObject& object) {
    if (&object.scene() == persistent_.get()) return;
    object.scene().transferTo(object, *persistent_);
}

GameObject* Runtime::find(const std::string& name) const {
    if (scene_)
        if (GameObject* o = scene_->find(name)) return o;
    return persistent_->find(name);
}

double Runtime::realtime() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - startWall_).count();
}

void Runtime::swapScene() {
    std::string name = std::exchange(pendingLoad_, {});
    destroySequences();
    scene_.reset();
    ++sceneLoads_;
    scene_ = std::make_unique<Scene>(name);
    sceneStart_ = time_;
    builders_[name](*scene_);
    persistent_->wakeAll();
    scene_->wakeAll();
    persistent_->runPendingStarts();
    scene_->runPendingStarts();
}

void Runtime::frame(float dt) {
    inFrame_ = true;
    dt_ = dt;
    time_ += dt;
    ++frameCount_;
    keepFrames_ = false;
    nextWake_ = kNever;
    Scene* scenes[2] = {persistent_.get(), scene_.get()};
    for (Scene* s : scenes)
        if (s) s->runPendingStarts();

    // 1. input
    for (Scene* s : scenes)
        if (s)
            for (size_t i = 0; i < s->systems().size(); ++i) s->systems()[i]->input();

    // 2. fixed steps
    fixedAccumulator_ += dt;
    int steps = 0;
    while (fixedAccumulator_ + kTimeEpsilon >= kFixedStep && steps < kMaxFixedStepsPerFrame) {
        fixedAccumulator_ -= kFixedStep;
        ++steps;
        for (Scene* s : scenes)
            if (s) s->fixedUpdateAll(kFixedStep);
        for (Scene* s : scenes)
            if (s)
                for (size_t i = 0; i < s->systems().size(); ++i) s->systems()[i]->fixedStep(kFixedStep);
    }
    if (steps == kMaxFixedStepsPerFrame) fixedAccumulator_ = std::min(fixedAccumulator_, double(kFixedStep));

    // 3. update
    for (Scene* s : scenes)
        if (s) s->updateAll(dt);
    // 4. sequences whose wait is over
    resumeSequences();
    // 5. late update
    for (Scene* s : scenes)
        if (s) s->lateUpdateAll(dt);
    // 6. tweens, camera rig and other animation
    for (Scene* s : scenes)
        if (s)
            for (size_t i = 0; i < s->systems().size(); ++i) s->systems()[i]->animate(dt);

    for (Scene* s : scenes)
        if (s) s->flushDestroyed();
    if (endOfFrame_) endOfFrame_();
    inFrame_ = false;
    if (!pendingLoad_.empty()) {
        swapScene();
        keepFrames_ = true;
    }
}

long Runtime::skipIdleFrames(float dt, long maxFrames) {
    if (keepFrames_ || !(dt > 0) || maxFrames <= 0) return 0;
    for (Scene* s : {persistent_.get(), scene_.get()})
        if (s && s->startsPending()) return 0;
    double wake = nextWake_;
    for (auto h : sequences_) {
        const SequenceWait& w = h.promise().wait;
        if (w.kind != SequenceWait::Kind::Seconds) return 0;  // a frame wait (or none): the next frame runs
        wake = std::min(wake, w.until);
    }
    if (wake == kNever) return 0;
    // Frame by frame the clock is a sum of float steps: the skipped frames add theirs one by one, so that the
    // frame that runs next sees the very time it would have seen; fixed steps of idle frames do nothing and
    // leave the accumulator as it was.
    long skipped = 0;
    while (skipped < maxFrames && !(time_ + dt + kTimeEpsilon >= wake)) {
        time_ += dt;
        ++frameCount_;
        ++skipped;
    }
    return skipped;
}

void Runtime::advance(double seconds) {
    double end = time_ + seconds - kTimeEpsilon;
    while (time_ < end) frame(kHeadlessFrame);
}

void Runtime::startSequence(Sequence::Handle h) {
    if (!h) return;
    h.resume();
    if (h.done()) {
        h.destroy();
        return;
    }
    sequences_.push_back(h);
}

void Runtime::setWait(Sequence::Handle h, SequenceWait w) { h.promise().wait = w; }

void Runtime::resumeSequences() {
    // Sequences started while others resume wait for the next frame's pass; a loaded scene ends them all.
    std::vector<Sequence::Handle> ready;
    for (auto h : sequences_) {
        const SequenceWait& w = h.promise().wait;
        bool due = w.kind == SequenceWait::Kind::Seconds ? time_ + kTimeEpsilon >= w.until : frameCount_ >= w.frame;
        if (due) ready.push_back(h);
    }
    // What a sequence does (a throw, a move) runs after this frame's components: the next frame must let them see it.
    if (!ready.empty()) keepFrames_ = true;
    for (auto h : ready) {
        if (!pendingLoad_.empty()) break;
        auto it = std::find(sequences_.begin(), sequences_.end(), h);
        if (it == sequences_.end()) continue;
        h.resume();
        if (h.done()) {
            it = std::find(sequences_.begin(), sequences_.end(), h);
            if (it != sequences_.end()) sequences_.erase(it);
            h.destroy();
        }
    }
}

void Runtime::destroySequences() {
    auto all = std::move(sequences_);
    sequences_.clear();
    for (auto h : all) h.destroy();
}

// --- time.h ------------------------------------------------------------------------------------------------------

namespace Time {
float deltaTime() { return gCurrent ? gCurrent->deltaTime() : 0.0f; }
float fixedDeltaTime() { return Runtime::kFixedStep; }
double time() { return gCurrent ? gCurrent->time() : 0.0; }
double timeSinceSceneLoad() { return gCurrent ? gCurrent->time() - gCurrent->sceneStartTime() : 0.0; }
double realtimeSinceStartup() { return gCurrent ? gCurrent->realtime() : 0.0; }
long frameCount() { return gCurrent ? gCurrent->frameCount() : 0; }
void keepFrames() {
    if (gCurrent) gCurrent->keepFrames();
}
void wakeAt(double gameTime) {
    if (gCurrent) gCurrent->wakeAt(gameTime);
}
bool reached(double deadline) { return time() + Runtime::kTimeEpsilon >= deadline; }
}  // namespace Time

void WaitSecondsAwaiter::await_suspend(Sequence::Handle h) const noexcept {
    SequenceWait w;
    w.kind = SequenceWait::Kind::Seconds;
    w.until = Time::time() + seconds;
    h.promise().wait = w;
}

void WaitFrameAwaiter::await_suspend(Sequence::Handle h) const noexcept {
    SequenceWait w;
    w.kind = SequenceWait::Kind::Frame;
    w.frame = Time::frameCount() + 1;
    h.promise().wait = w;
}

void startSequence(Sequence sequence) {
    if (gCurrent)
        gCurrent->startSequence(sequence.release());
}

int runningSequences() { return gCurrent ? gCurrent->runningSequences() : 0; }

}  // namespace platform
