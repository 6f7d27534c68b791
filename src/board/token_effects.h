#pragma once
// The two things a token plays besides moving: the move sound shared by all tokens (on "AudioMove") and its own
// blink animation. Tokens reach them through these interfaces, found as components on those objects.

namespace CompleteProject {

// A sound that plays from its start; tokens restart it while walking and stop it when a walk ends.
class MoveSound {
public:
    virtual ~MoveSound() = default;
    virtual bool isPlaying() const = 0;
    virtual void play() = 0;
    virtual void stop() = 0;
};

// The highlight of the selected token: played from its start, rewound to stop it.
class BlinkAnimation {
public:
    virtual ~BlinkAnimation() = default;
    virtual void restartAndPlay() = 0;
    virtual void rewind() = 0;
};

}  // namespace CompleteProject
