#pragma once
// A tiny synthesiser for the game's built-in sounds: oscillators, noise and envelopes mixed into a float buffer,
// then written out as 16-bit clips. AudioClips makes each built-in clip the first time it is asked for.

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/audio.h"

namespace platform::synth {

enum class Wave { Sine, Triangle, Square, Saw };

// A mono float buffer at AudioClip::kSampleRate that notes and noises are added into.
class Buffer {
public:
    explicit Buffer(double seconds);

    // A note from `at` lasting `length` seconds: a 5 ms attack, then exponential decay at `decayPerSecond`,
    // with a short release so that the note ends at zero and never clicks.
    void tone(double at, double length, double freq, float amp, Wave wave = Wave::Sine, float decayPerSecond = 0);
    // A tone whose frequency glides from f0 to f1.
    void sweep(double at, double length, double f0, double f1, float amp, Wave wave = Wave::Sine,
               float decayPerSecond = 0);
    // Noise through a one-pole low-pass (cutoff in Hz), decaying like tone().
    void noise(double at, double length, float amp, float cutoffHz, float decayPerSecond, uint32_t seed);

    size_t size() const { return data_.size(); }
    const std::vector<float>& data() const { return data_; }
    // Scales to `peak` of full scale and converts, clipping anything beyond.
    AudioClip toClip(const char* name, float peak = 0.8f) const;

private:
    std::vector<float> data_;
};

float waveSample(Wave wave, double phase);  // phase in cycles

// Every built-in clip by name, each made when its maker is called.
std::vector<std::pair<std::string, std::function<AudioClip()>>> builtInClipMakers();
// Whether a built-in clip is one of the music loops, and the length of every loop (seconds).
bool isMusicLoop(const std::string& name);
double musicLoopSeconds();
// All built-in clips at once (for the benchmark).
std::vector<AudioClip> makeBuiltInClips();

}  // namespace platform::synth
