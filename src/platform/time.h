#pragma once
// Game time and timed sequences. Sequences are coroutines that wait in game time while frames go on:
//   Sequence pauseNextTurn() { co_await waitSeconds(2.0f); nextTurn(); }
//   startSequence(pauseNextTurn());
// A sequence runs at once up to its first wait, never blocks, and is destroyed with the scene that owns it.

#include <coroutine>
#include <exception>
#include <utility>

namespace platform {

namespace Time {
float deltaTime();             // length of the current frame in seconds
float fixedDeltaTime();        // length of one fixed step
double time();                 // game seconds since the runtime started, at the start of this frame
double timeSinceSceneLoad();   // game seconds since the current scene was loaded
double realtimeSinceStartup(); // wall seconds since the runtime started
long frameCount();

// Idle frames. A run that may skip frames in which nothing happens (the headless match) asks every frame: whatever
// moves, counts or animates something the game depends on calls keepFrames() from its update; whatever waits for a
// moment of game time calls wakeAt() with it, and checks it with reached(), as sequences do. A frame in which
// nobody kept frames may be followed by skipped frames (time and the frame count go on; nothing runs) up to the
// frame that reaches the earliest deadline asked for or waited on by a sequence.
void keepFrames();
void wakeAt(double gameTime);
// Whether game time has come to `deadline` (the comparison sequences use).
bool reached(double deadline);
}  // namespace Time

// What a sequence is waiting for.
struct SequenceWait {
    enum class Kind { None, Seconds, Frame } kind = Kind::None;
    double until = 0;   // game time to resume at (Seconds)
    long frame = 0;     // frame to resume at (Frame)
};

class Sequence {
public:
    struct promise_type {
        SequenceWait wait;
        Sequence get_return_object() { return Sequence(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : handle_(h) {}
    Sequence(Sequence&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Sequence() {
        if (handle_) handle_.destroy();
    }
    Handle release() { return std::exchange(handle_, {}); }

private:
    Handle handle_;
};

struct WaitSecondsAwaiter {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept;
    void await_resume() const noexcept {}
};
struct WaitFrameAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Resumes on the first frame whose game time is at or after now + seconds.
inline WaitSecondsAwaiter waitSeconds(float seconds) { return {seconds}; }
// Resumes on the next frame.
inline WaitFrameAwaiter waitFrame() { return {}; }

// Runs the sequence up to its first wait; the current scene owns it from then on.
void startSequence(Sequence sequence);
// Number of sequences of the current scene still waiting.
int runningSequences();

}  // namespace platform
