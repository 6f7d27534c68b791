#include <functional>
#include <map>
#include <set>

#include "platform/audio.h"
#include "platform/time.h"
#include "runtime/audio/audio_device.h"
#include "runtime/audio/synth.h"

namespace platform {

namespace {

// Game time is summed from float frame steps; a clip of exactly n frames counts as over on its n-th frame.
constexpr double kTimeEpsilon = 1e-6;

std::map<std::string, std::shared_ptr<const AudioClip>>& library() {
    static std::map<std::string, std::shared_ptr<const AudioClip>> clips;
    return clips;
}

// Built-in clips not made yet. Synthesis is most of a cold start, so each clip waits until it is first asked for.
std::map<std::string, std::function<AudioClip()>>& pendingClips() {
    static std::map<std::string, std::function<AudioClip()>> makers = [] {
        std::map<std::string, std::function<AudioClip()>> m;
        for (auto& [name, make] : synth::builtInClipMakers()) m[name] = make;
        return m;
    }();
    return makers;
}

// Without a sound device nothing is heard: a music loop not yet made is then played as silence of its length
// (its timing is all the game sees) and synthesised only once a device is open.
std::shared_ptr<const AudioClip> silentLoop(const std::string& name) {
    static std::map<std::string, std::shared_ptr<const AudioClip>> silent;
    auto& clip = silent[name];
    if (!clip) {
        const auto length = size_t(synth::musicLoopSeconds() * AudioClip::kSampleRate + 0.5);
        clip = std::make_shared<const AudioClip>(AudioClip{name, std::vector<int16_t>(length, 0)});
    }
    return clip;
}

}  // namespace

namespace AudioClips {
std::shared_ptr<const AudioClip> get(const std::string& name) {
    auto& lib = library();
    if (auto it = lib.find(name); it != lib.end()) return it->second;
    auto& pending = pendingClips();
    auto m = pending.find(name);
    if (m == pending.end()) return nullptr;
    if (!AudioDevice::isOpen() && synth::isMusicLoop(name)) return silentLoop(name);
    auto make = std::move(m->second);
    pending.erase(m);
    return lib[name] = std::make_shared<const AudioClip>(make());
}

void add(AudioClip clip) {
    std::string name = clip.name;
    pendingClips().erase(name);
    library()[name] = std::make_shared<const AudioClip>(std::move(clip));
}

std::vector<std::string> names() {
    std::set<std::string> all;
    for (auto& [name, clip] : library()) all.insert(name);
    for (auto& [name, make] : pendingClips()) all.insert(name);
    return {all.begin(), all.end()};
}
}  // namespace AudioClips

AudioSource::~AudioSource() { AudioDevice::stop(voice_); }

void AudioSource::setClip(std::string name) {
    if (name == clip_) return;
    stop();
    clip_ = std::move(name);
}

void AudioSource::setVolume(float v) {
    volume_ = v < 0 ? 0 : (v > 1 ? 1 : v);
    AudioDevice::setVolume(voice_, volume_);
}

void AudioSource::play() {
    stop();
    if (!enabled() || !gameObject().activeInHierarchy() || gameObject().destroyed()) return;
    auto clip = AudioClips::get(clip_);
    if (!clip) return;
    playing_ = std::move(clip);
    playingLoop_ = loop_;
    startedAt_ = Time::time();
    voice_ = AudioDevice::play(playing_, volume_, playingLoop_);
}

void AudioSource::stop() {
    AudioDevice::stop(voice_);
    voice_ = -1;
    playing_.reset();
}

bool AudioSource::isPlaying() const {
    if (!playing_) return false;
    if (playingLoop_) return true;
    return Time::time() - startedAt_ + kTimeEpsilon < playing_->duration();
}

double AudioSource::playbackTime() const { return isPlaying() ? Time::time() - startedAt_ : 0.0; }

}  // namespace platform
