#pragma once
// Sound: clips of PCM registered by name, and AudioSource components that play them. Without an open sound
// device (headless, tests, CI) nothing is heard, but a source still reports playing for as long as its clip lasts.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene.h"

namespace platform {

// A named sound: mono signed 16-bit samples at kSampleRate.
struct AudioClip {
    static constexpr int kSampleRate = 44100;

    std::string name;
    std::vector<int16_t> samples;

    double duration() const { return double(samples.size()) / kSampleRate; }
};

// The clips the game can play, by name. The built-in sounds are synthesised on first use (some 50 ms of work, so
// the app may call names() while it starts up rather than pay for it on the first sound):
//   "dice_knock"   a die hitting the board        "token_step"   a token's steps while it walks
//   "capture"      a captured token's ghost         "sparkle"      sparks of tokens sharing a square
//   "wood_hit"     a barrier forming                "heart"        a token landing on a safe square
//   "goal_fanfare" a token reaching its goal        "aura"         a soft power hum
//   "button_click" "button_press" "window_slide" "window_close" "option_click"   interface sounds
//   "menu_music"   the menu's loop                  "game_music"   the game's loop
namespace AudioClips {
// The clip of that name, or null.
std::shared_ptr<const AudioClip> get(const std::string& name);
// Adds a clip, replacing one of the same name (sources already playing keep the old one to the end).
void add(AudioClip clip);
std::vector<std::string> names();
}  // namespace AudioClips

// Plays a clip from its object. play() always starts from the beginning; a looping source plays until stop().
// A source stops when its object becomes inactive or is destroyed; a disabled source does not start.
class AudioSource : public Component {
public:
    AudioSource() = default;
    explicit AudioSource(std::string clip, float volume = 1.0f, bool loop = false)
        : clip_(std::move(clip)), volume_(volume), loop_(loop) {}
    ~AudioSource() override;

    const std::string& clip() const { return clip_; }
    // Takes effect at the next play(); a source playing the old clip stops.
    void setClip(std::string name);
    float volume() const { return volume_; }
    void setVolume(float v);                 // clamped to 0..1
    bool loop() const { return loop_; }
    // Takes effect at the next play().
    void setLoop(bool l) { loop_ = l; }

    // Starts the clip from its beginning, also when it is already playing. Does nothing for a clip that is not
    // registered or on an inactive object.
    void play();
    void stop();
    // True from play() until the clip's length has passed in game time, for ever while looping, until stop().
    bool isPlaying() const;
    // Game seconds since the last play(), 0 when not playing.
    double playbackTime() const;

    void onDisable() override { stop(); }
    void onDestroy() override { stop(); }

private:
    std::string clip_;
    float volume_ = 1.0f;
    bool loop_ = false;
    std::shared_ptr<const AudioClip> playing_;  // the clip being played, null when stopped
    bool playingLoop_ = false;
    double startedAt_ = 0;
    int voice_ = -1;                            // the sound device's voice, -1 when silent
};

}  // namespace platform
