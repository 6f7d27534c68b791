#include "shell/pace.h"

#include <algorithm>

#include "platform/prefs.h"
#include "shell/stored_keys.h"

namespace CompleteProject::Pace {

BotSpeed botSpeed() {
    const int stored = platform::prefs().getInt(kKeyBotSpeed);
    return stored == SPEED_FAST || stored == SPEED_INSTANT ? BotSpeed(stored) : SPEED_NORMAL;
}

float botFactor() {
    switch (botSpeed()) {
        case SPEED_FAST: return 1.0f / 3.0f;
        case SPEED_INSTANT: return 0.0f;
        default: return 1.0f;
    }
}

// Even an instant pause lasts a few frames, so the dice world has stepped once a die brought out is thrown.
constexpr float kShortestPause = 0.05f;

float pause(float seconds, bool botTurn) {
    if (!botTurn) return seconds;
    return std::min(seconds, std::max(seconds * botFactor(), kShortestPause));
}

std::optional<BotSpeed> parse(std::string_view name) {
    if (name == "normal") return SPEED_NORMAL;
    if (name == "fast") return SPEED_FAST;
    if (name == "instant") return SPEED_INSTANT;
    return std::nullopt;
}

}  // namespace CompleteProject::Pace
