#pragma once
// The sound device: SDL2_mixer opened on request by the window app, never by tests or headless runs.
// AudioSource hands it clips to play on mixer channels; while it is closed every call is a silent no-op.

#include <memory>

#include "platform/audio.h"

namespace platform {

class AudioDevice {
public:
    // Opens the device (mono, 16-bit, 44.1 kHz, as the clips are made). Answers whether sound can be heard;
    // a machine without a device simply stays silent.
    static bool open();
    static void close();
    static bool isOpen();

    // Starts a clip on a free channel; answers a voice handle, or -1 when silent.
    static int play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop);
    // A handle whose channel has since been given to another sound is ignored.
    static void stop(int voice);
    static void setVolume(int voice, float volume);
    static bool isVoicePlaying(int voice);
};

}  // namespace platform
