/*
 * Plays clips on a fixed set of mixer channels and hands out voice handles that stop matching once
 * their channel goes to a newer sound. The calls share one static state: the open flag, the chunks
 * made so far and a serial per channel. A clip becomes a chunk on its first play and stays cached
 * until close().
 */
#include "runtime/audio/audio_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <vector>

namespace platform {

namespace {

constexpr int kChannels = 32;
constexpr int kChannelBits = 6;  // a voice handle is (serial << kChannelBits) | channel
static_assert(kChannels <= (1 << kChannelBits));

struct Loaded {
    std::vector<Uint8> bytes;  // the chunk points into this
    Mix_Chunk* chunk = nullptr;
};

struct DeviceState {
    bool open = false;
    // Keyed by the clip itself so that a clip replaced by name keeps its chunk while it still plays.
    std::map<std::shared_ptr<const AudioClip>, Loaded> chunks;
    // Kept through close(), so a handle from before it does not match the next sound started on
    // that channel after reopening.
    int serial[kChannels] = {};
};

DeviceState& dev() {
    static DeviceState s;
    return s;
}

Mix_Chunk* chunkFor(const std::shared_ptr<const AudioClip>& clip) {
    auto& cache = dev().chunks;
    auto it = cache.find(clip);
    if (it != cache.end()) return it->second.chunk;
    Loaded l;
    l.bytes.resize(clip->samples.size() * sizeof(int16_t));
    if (!l.bytes.empty()) std::memcpy(l.bytes.data(), clip->samples.data(), l.bytes.size());
    // The mixer keeps this pointer rather than a copy, so the bytes must outlive the chunk; moving
    // the vector into the cache leaves its buffer in place.
    l.chunk = Mix_QuickLoad_RAW(l.bytes.data(), Uint32(l.bytes.size()));
    if (!l.chunk) return nullptr;
    Mix_Chunk* c = l.chunk;
    cache.emplace(clip, std::move(l));
    return c;
}

// Splits a handle: 67 gives channel 3 and serial 1. For -1 the channel comes out as 63, beyond the
// serial array, so use it only when `current` is true.
int channelOf(int voice, bool& current) {
    int ch = voice & ((1 << kChannelBits) - 1);
    current = voice >= 0 && ch < kChannels && dev().serial[ch] == (voice >> kChannelBits);
    return ch;
}

int mixVolume(float v) { return int(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

}  // namespace

bool AudioDevice::open() {
    if (dev().open) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    // No format changes allowed: SDL converts to whatever the hardware wants, and the clips stay as they are.
    if (Mix_OpenAudioDevice(AudioClip::kSampleRate, AUDIO_S16SYS, 1, 1024, nullptr, 0) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(kChannels);
    dev().open = true;
    return true;
}

void AudioDevice::close() {
    if (!dev().open) return;
    // Playback has to end before the chunks it reads are freed.
    Mix_HaltChannel(-1);
    for (auto& [clip, l] : dev().chunks) Mix_FreeChunk(l.chunk);
    dev().chunks.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    dev().open = false;
}

bool AudioDevice::isOpen() { return dev().open; }

int AudioDevice::play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) {
    if (!dev().open || !clip || clip->samples.empty()) return -1;
    Mix_Chunk* chunk = chunkFor(clip);
    if (!chunk) return -1;
    int ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (ch < 0 || ch >= kChannels) return -1;  // every channel busy: this sound is dropped
    Mix_Volume(ch, mixVolume(volume));
    // 24 bits of serial above 6 of channel keep the handle a non-negative int, leaving -1 free to
    // mean silence.
    int s = (dev().serial[ch] + 1) & 0xFFFFFF;
    dev().serial[ch] = s;
    return (s << kChannelBits) | ch;
}

void AudioDevice::stop(int voice) {
    bool current = false;
    int ch = channelOf(voice, current);
    if (dev().open && current) Mix_HaltChannel(ch);
}

void AudioDevice::setVolume(int voice, float volume) {
    bool current = false;
    int ch = channelOf(voice, current);
    if (dev().open && current) Mix_Volume(ch, mixVolume(volume));
}

bool AudioDevice::isVoicePlaying(int voice) {
    bool current = false;
    int ch = channelOf(voice, current);
    return dev().open && current && Mix_Playing(ch) != 0;
}

}  // namespace platform
