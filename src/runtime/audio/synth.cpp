/*
 * Builds short sound effects and two music loops from arithmetic alone, so the same maker gives
 * the same clip each time. A maker sizes a Buffer, adds overlapping tones, sweeps and noises into
 * it, each shaped by its own Envelope, and toClip() scales the sum to a chosen peak. Amplitudes
 * inside a maker therefore set only the balance between its layers, not the final loudness. The
 * table of makers at the end runs nothing itself; a clip is synthesised when its entry is called.
 */
#include "runtime/audio/synth.h"

#include <algorithm>
#include <cmath>

namespace platform::synth {

namespace {
constexpr double kRate = AudioClip::kSampleRate;
constexpr double kTwoPi = 6.283185307179586;
constexpr double kRelease = 0.01;  // seconds every sound fades over at its end
}  // namespace

// Only the fraction of the phase counts, and floor keeps it in range for negative phases too. The
// triangle starts at -1, crosses 0 at a quarter cycle and peaks at 1 halfway.
float waveSample(Wave wave, double phase) {
    double p = phase - std::floor(phase);
    switch (wave) {
        case Wave::Sine: return float(std::sin(kTwoPi * p));
        case Wave::Triangle: return float(p < 0.5 ? 4 * p - 1 : 3 - 4 * p);
        case Wave::Square: return p < 0.5 ? 1.0f : -1.0f;
        case Wave::Saw: return float(2 * p - 1);
    }
    return 0;
}

// Rounds to the nearest sample; a negative length gives an empty buffer.
Buffer::Buffer(double seconds) : data_(size_t(std::max(0.0, seconds) * kRate + 0.5), 0.0f) {}

// Attack ramp, exponential decay and end release, stepped one sample at a time (the decay as a running product,
// which keeps start-up synthesis cheap).
class Envelope {
public:
    // The decay factor for one sample: multiplied over a second of samples it comes to
    // e^-decayPerSecond, and a decay of 0 gives a steady 1.
    Envelope(double length, double attack, float decayPerSecond)
        : length_(length), attack_(attack), step_(std::exp(-double(decayPerSecond) / kRate)) {}
    // Call it exactly once per sample, in order: each call moves both the clock and the running
    // decay forward.
    float next() {
        double t = double(i_++) / kRate;
        double e = decay_;
        decay_ *= step_;
        if (attack_ > 0 && t < attack_) e *= t / attack_;
        double left = length_ - t;
        if (left < kRelease) e *= std::max(0.0, left / kRelease);
        return float(e);
    }

private:
    double length_, attack_, step_;
    double decay_ = 1.0;
    size_t i_ = 0;
};

void Buffer::tone(double at, double length, double freq, float amp, Wave wave, float decayPerSecond) {
    sweep(at, length, freq, freq, amp, wave, decayPerSecond);
}

// Adds to what the buffer already holds and drops whatever runs past its end. A zero length gives
// no samples, so the division by `length` is never reached.
void Buffer::sweep(double at, double length, double f0, double f1, float amp, Wave wave, float decayPerSecond) {
    size_t first = size_t(std::max(0.0, at) * kRate);
    size_t count = size_t(length * kRate);
    double phase = 0;
    Envelope env(length, 0.005, decayPerSecond);
    for (size_t i = 0; i < count && first + i < data_.size(); ++i) {
        double t = double(i) / kRate;
        double f = f0 + (f1 - f0) * (t / length);
        data_[first + i] += amp * env.next() * waveSample(wave, phase);
        // Phase is summed step by step from the current frequency, so the wave stays continuous
        // while the pitch glides.
        phase += f / kRate;
    }
}

void Buffer::noise(double at, double length, float amp, float cutoffHz, float decayPerSecond, uint32_t seed) {
    size_t first = size_t(std::max(0.0, at) * kRate);
    size_t count = size_t(length * kRate);
    // A fixed little generator: the built-in sounds must not draw from (or depend on) the game's random source.
    uint32_t x = seed ? seed : 1u;
    // The share of the gap to the new white sample that the filter closes per step: a cutoff of
    // 2500 Hz at 44.1 kHz gives about 0.30, and lower cutoffs give less, hence a duller noise.
    float alpha = float(1.0 - std::exp(-kTwoPi * cutoffHz / kRate));
    float y = 0;
    Envelope env(length, 0.001, decayPerSecond);
    for (size_t i = 0; i < count && first + i < data_.size(); ++i) {
        // These xor shifts would stay at zero forever from a zero state, which is why a seed of 0
        // was replaced by 1.
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        // Maps the 32-bit range onto -1 to 1.
        float white = float(x) / 2147483648.0f - 1.0f;
        y += alpha * (white - y);
        data_[first + i] += amp * env.next() * y;
    }
}

AudioClip Buffer::toClip(const char* name, float peak) const {
    float maxAbs = 0;
    for (float s : data_) maxAbs = std::max(maxAbs, std::fabs(s));
    // With a loudest sample of 2.0 and a peak of 0.7 the gain is 0.35. A silent buffer gets gain
    // 0, which avoids dividing by zero.
    float gain = maxAbs > 0 ? peak / maxAbs : 0;
    AudioClip clip;
    clip.name = name;
    clip.samples.reserve(data_.size());
    for (float s : data_) {
        float v = std::clamp(s * gain, -1.0f, 1.0f);
        clip.samples.push_back(int16_t(std::lround(v * 32767.0f)));
    }
    return clip;
}

namespace {

// Equal temperament: 12 gives 880 Hz, -12 gives 220 Hz and 3 gives about 523 Hz.
double note(int semitonesFromA4) { return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0); }

AudioClip diceKnock() {
    Buffer b(0.14);
    b.noise(0, 0.14, 1.0f, 2500, 45, 7);
    b.tone(0, 0.14, 190, 0.8f, Wave::Sine, 35);
    return b.toClip("dice_knock", 0.7f);
}

AudioClip tokenStep() {
    // Two soft taps: the token walks square by square and the sound is restarted while it walks.
    Buffer b(0.36);
    for (double at : {0.0, 0.18}) {
        // The seed depends on the start time, 11 for the first tap and 29 for the second, so their
        // noise differs.
        b.noise(at, 0.12, 0.7f, 1200, 50, 11 + uint32_t(at * 100));
        b.tone(at, 0.12, 330, 0.5f, Wave::Triangle, 40);
    }
    return b.toClip("token_step", 0.5f);
}

AudioClip capture() {
    Buffer b(0.95);
    b.sweep(0, 0.95, 620, 140, 0.8f, Wave::Triangle, 2.5f);
    b.sweep(0.03, 0.9, 640, 150, 0.4f, Wave::Sine, 3.0f);
    b.noise(0, 0.3, 0.3f, 800, 10, 23);
    return b.toClip("capture");
}

AudioClip sparkle() {
    Buffer b(0.7);
    const int steps[] = {27, 34, 31, 39, 36, 43};
    // Notes start every 0.07 s but last 0.3 s, so they overlap; the last ends at 0.65 s, inside
    // the buffer.
    for (int i = 0; i < 6; ++i) b.tone(i * 0.07, 0.3, note(steps[i]), 0.5f, Wave::Sine, 12);
    return b.toClip("sparkle", 0.6f);
}

AudioClip woodHit() {
    Buffer b(0.3);
    b.noise(0, 0.3, 0.8f, 900, 25, 41);
    b.tone(0, 0.3, 120, 1.0f, Wave::Sine, 18);
    return b.toClip("wood_hit");
}

AudioClip heart() {
    Buffer b(0.55);
    b.tone(0, 0.25, note(15), 0.7f, Wave::Triangle, 6);   // C6
    b.tone(0.14, 0.41, note(19), 0.7f, Wave::Triangle, 5);  // E6
    return b.toClip("heart", 0.6f);
}

AudioClip goalFanfare() {
    Buffer b(1.5);
    const int steps[] = {3, 7, 10, 15};  // C5 E5 G5 C6
    for (int i = 0; i < 4; ++i) {
        double len = i == 3 ? 0.9 : 0.2;
        b.tone(i * 0.15, len, note(steps[i]), 0.6f, Wave::Square, i == 3 ? 2.5f : 6.0f);
        b.tone(i * 0.15, len, note(steps[i]) * 2, 0.2f, Wave::Sine, 4);
    }
    return b.toClip("goal_fanfare", 0.7f);
}

AudioClip aura() {
    Buffer b(1.6);
    b.tone(0, 1.6, 110, 0.6f, Wave::Sine, 1.0f);
    // Slightly off 220 and 330, the exact multiples of 110, so the layers drift against one
    // another and the tone slowly changes.
    b.tone(0, 1.6, 220.8, 0.4f, Wave::Triangle, 1.2f);
    b.tone(0, 1.6, 329.6, 0.2f, Wave::Sine, 1.5f);
    return b.toClip("aura", 0.6f);
}

AudioClip blip(const char* name, double length, double f0, double f1, float noiseAmp) {
    Buffer b(length);
    // Decay scales with the length so that long and short blips alike fall to e^-4, about 2%, by
    // their end. The noise lasts half as long and decays twice as fast, reaching the same level.
    b.sweep(0, length, f0, f1, 0.8f, Wave::Sine, float(4.0 / length));
    if (noiseAmp > 0) b.noise(0, length * 0.5, noiseAmp, 4000, float(8.0 / length), 59);
    return b.toClip(name, 0.6f);
}

constexpr double kBar = 2.0;

// A loop of four bars of two seconds; every note ends inside its bar so the loop joins without a click.
AudioClip musicLoop(const char* name, const int (&chords)[4][3], const int (&melody)[16], Wave lead) {
    constexpr double kBeat = 0.5;
    Buffer b(4 * kBar);
    for (int bar = 0; bar < 4; ++bar) {
        double at = bar * kBar;
        for (int k = 0; k < 3; ++k) b.tone(at, kBar, note(chords[bar][k]), 0.18f, Wave::Triangle, 0.6f);
        for (int beat = 0; beat < 4; ++beat)
            b.tone(at + beat * kBeat, kBeat, note(chords[bar][0] - 12), 0.3f, Wave::Sine, 5);
    }
    // The last slot starts at 7.5 s and its note ends at 7.95 s, inside the 8 s loop. The gap
    // after each note separates repeated pitches.
    for (int i = 0; i < 16; ++i)
        if (melody[i] > -100) b.tone(i * kBeat, kBeat * 0.9, note(melody[i]), 0.22f, lead, 3);
    return b.toClip(name, 0.5f);
}

}  // namespace

std::vector<std::pair<std::string, std::function<AudioClip()>>> builtInClipMakers() {
    // Semitones from A4; -100 is a rest.
    static const int menuChords[4][3] = {{-9, -5, -2}, {-12, -9, -5}, {-16, -12, -9}, {-14, -10, -7}};  // C Am F G
    // Four notes to a bar, in step with the chord rows. The arrays are static because the makers
    // read them after this function has returned.
    static const int menuTune[16] = {3, 7, 10, 7, 0, 3, 7, 3, -4, 0, 3, 8, -2, 2, 5, -100};
    static const int gameChords[4][3] = {{-12, -9, -5}, {-16, -12, -9}, {-9, -5, -2}, {-14, -10, -7}};  // Am F C G
    static const int gameTune[16] = {0, -100, 3, 7, 8, 7, 3, -100, 3, 7, 10, 7, 5, 2, -2, -100};
    return {
        {"dice_knock", diceKnock},
        {"token_step", tokenStep},
        {"capture", capture},
        {"sparkle", sparkle},
        {"wood_hit", woodHit},
        {"heart", heart},
        {"goal_fanfare", goalFanfare},
        {"aura", aura},
        {"button_click", [] { return blip("button_click", 0.05, 1800, 1500, 0.2f); }},
        {"button_press", [] { return blip("button_press", 0.08, 900, 700, 0.2f); }},
        {"window_slide", [] { return blip("window_slide", 0.25, 300, 900, 0.5f); }},
        {"window_close", [] { return blip("window_close", 0.15, 900, 300, 0.3f); }},
        {"option_click", [] { return blip("option_click", 0.06, 1200, 1250, 0.0f); }},
        {"menu_music", [] { return musicLoop("menu_music", menuChords, menuTune, Wave::Triangle); }},
        {"game_music", [] { return musicLoop("game_music", gameChords, gameTune, Wave::Sine); }},
    };
}

// A new loop in the table must be named here too, or it is synthesised even while no device is
// open.
bool isMusicLoop(const std::string& name) { return name == "menu_music" || name == "game_music"; }
// Must match the buffer length in musicLoop(), since silent playback takes its timing from this
// value.
double musicLoopSeconds() { return 4 * kBar; }

std::vector<AudioClip> makeBuiltInClips() {
    std::vector<AudioClip> clips;
    for (auto& [name, make] : builtInClipMakers()) clips.push_back(make());
    return clips;
}

}  // namespace platform::synth
