#include <map>

#include "platform/audio.h"
#include "platform/time.h"
#include "runtime/audio/audio_device.h"
#include "runtime/audio/synth.h"

namespace platform {

namespace {

// Game time is summed from float frame steps; a clip of exactly n frames counts as over on its n-th frame.
constexpr double kTimeEpsilon = 1e-6;

std::map<std::string, std::shared_ptr<const AudioClip>>& library() {
    static std::map<std::string, std::shared_ptr<const AudioClip>> clips = [] {
        std::map<std::string, std::shared_ptr<const AudioClip>> m;
        for (auto& c : synth::makeBuiltInClips()) {
            std::string name = c.name;
            m[name] = std::make_shared<const AudioClip>(std::move(c));
        }
        return m;
    }();
    return clips;
}

}  // namespace

namespace AudioClips {
std::shared_ptr<const AudioClip> get(const std::string& name) {
    auto& lib = library();
    auto it = lib.find(name);
    return it == lib.end() ? nullptr : it->second;
}

void add(AudioClip clip) {
    std::string name = clip.name;
    library()[name] = std::make_shared<const AudioClip>(std::move(clip));
}

std::vector<std::string> names() {
    std::vector<std::string> out;
    for (auto& [name, clip] : library()) out.push_back(name);
    return out;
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
