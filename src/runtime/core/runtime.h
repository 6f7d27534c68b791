#pragma once
// The runtime: the scene registry, the loaded scene, the objects that survive scene loads, game time, the timed
// sequences and the frame loop. One runtime is current at a time; the app, the tests and the tools each make one.

#include <algorithm>
#include <chrono>
#include <limits>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/scene.h"
#include "platform/time.h"

namespace platform {

class Runtime {
public:
    static constexpr float kFixedStep = 1.0f / 120.0f;
    static constexpr int kMaxFixedStepsPerFrame = 12;
    static constexpr float kHeadlessFrame = 1.0f / 60.0f;

    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime* current();

    void registerScene(const std::string& name, SceneBuilder builder);
    bool hasScene(const std::string& name) const;
    // Loads at the end of the current frame, or at once when no frame is running (tools and tests).
    void requestLoad(const std::string& name);
    // The game's load: never frees the scene under the code that asked, so outside a frame it waits for the
    // end of the next frame (a click driven by a tool between frames may be the one asking).
    void requestLoadFromGame(const std::string& name);
    Scene* scene() const { return scene_.get(); }
    // Counts scene loads, so that a pointer into the loaded scene can be kept until the next load.
    long sceneLoads() const { return sceneLoads_; }
    Scene& persistent() { return *persistent_; }
    void keepAcrossLoads(GameObject& object);
    GameObject* find(const std::string& name) const;

    // Runs one frame of dt seconds in the frame order of the house plan.
    void frame(float dt);
    // Runs headless frames of kHeadlessFrame until `seconds` of game time have passed.
    void advance(double seconds);
    // After a frame of dt in which nothing kept frames (see Time::keepFrames), skips the frames of dt that would
    // come before the earliest deadline, at most maxFrames of them: game time and the frame count advance as if
    // they had run. Answers how many were skipped (0 when the last frame kept frames, or nothing waits).
    long skipIdleFrames(float dt, long maxFrames);
    void keepFrames() { keepFrames_ = true; }
    void wakeAt(double t) { nextWake_ = std::min(nextWake_, t); }
    static constexpr double kTimeEpsilon = 1e-6;

    // Time and sequences.
    float deltaTime() const { return dt_; }
    double time() const { return time_; }
    double sceneStartTime() const { return sceneStart_; }
    long frameCount() const { return frameCount_; }
    double realtime() const;
    void startSequence(Sequence::Handle h);
    void setWait(Sequence::Handle h, SequenceWait w);
    int runningSequences() const { return static_cast<int>(sequences_.size()); }

    // Frame-order observers for tests and tools (the invariant checker, the protocol).
    using FrameHook = std::function<void()>;
    void setEndOfFrameHook(FrameHook hook) { endOfFrame_ = std::move(hook); }

private:
    void swapScene();
    void resumeSequences();
    void destroySequences();

    std::unordered_map<std::string, SceneBuilder> builders_;
    std::unique_ptr<Scene> scene_;
    std::unique_ptr<Scene> persistent_;
    std::string pendingLoad_;
    bool inFrame_ = false;
    long sceneLoads_ = 0;

    float dt_ = 0;
    double time_ = 0;
    double sceneStart_ = 0;
    double fixedAccumulator_ = 0;
    long frameCount_ = 0;
    bool keepFrames_ = true;   // this frame: something moved, so the next frame must run
    double nextWake_ = 0;      // this frame: the earliest deadline a component asked for
    std::chrono::steady_clock::time_point startWall_;

    std::vector<Sequence::Handle> sequences_;
    FrameHook endOfFrame_;
    Runtime* previous_ = nullptr;
};

}  // namespace platform
