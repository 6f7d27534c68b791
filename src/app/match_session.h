#pragma once
// MatchSession: one headless game process in a box, for the command line and its tests: a runtime with both
// scenes registered, its own stored preferences and language, the seeded random source, every message shown,
// and a signature of the match (its messages and token moves) that a replay with the same seed reproduces.

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/core/runtime.h"

namespace platform {
class Localisation;
class Prefs;
}  // namespace platform

namespace CompleteProject {
class CamManager;
class DiceRoller;
class GameEngine;
class GameInterface;
class RoundManager;
}  // namespace CompleteProject

namespace brevaloapp {

struct SessionOptions {
    std::uint64_t seed = 1;
    std::string language;               // empty: the device's language (English when there is no text for it)
    std::filesystem::path prefsDir;     // empty: a scratch copy of the user's stored set-up, removed afterwards
    bool userPrefs = false;             // with no prefsDir: the user's own store (a window run the player plays)
    int botSpeed = -1;                  // 0..2: stored as the bot speed option once the store is open
};

class MatchSession {
public:
    static constexpr float kFrame = platform::Runtime::kHeadlessFrame;

    explicit MatchSession(const SessionOptions& options);
    ~MatchSession();
    MatchSession(const MatchSession&) = delete;
    MatchSession& operator=(const MatchSession&) = delete;

    // Empty when the session is usable; otherwise why not (an unknown language).
    const std::string& error() const { return error_; }

    platform::Runtime& runtime() { return rt_; }
    platform::Prefs& prefs() { return *prefs_; }

    // Loads a registered scene at once; false for an unknown name.
    bool load(const std::string& scene);
    std::string sceneName() const;
    void frame();
    // Whole frames covering `seconds` of game time.
    void step(double seconds);
    // The frames in `seconds` of game time, rounded; none for 0 or less, and as many as a long counts for a time
    // too long to count.
    static long framesIn(double seconds);
    // Frames until pred holds (checked before each frame) or maxSeconds of game time pass; answers pred().
    // With skipIdle, frames in which nothing would happen are skipped (Runtime::skipIdleFrames): the same match in
    // far less work. pred must then depend on the match, not on the clock.
    bool stepUntil(const std::function<bool()>& pred, double maxSeconds, bool skipIdle = false);

    // The game scene's components, or null outside it.
    CompleteProject::RoundManager* rounds() const;
    CompleteProject::GameEngine* engine() const;
    CompleteProject::GameInterface* interf() const;
    CompleteProject::CamManager* cam() const;

    // The messages shown last, oldest first: at most kMessagesKept, so a long session does not grow without
    // bound; messagesShown() counts all of them since the session began. A listener hears each as it is shown.
    static constexpr std::size_t kMessagesKept = 1000;
    const std::deque<std::string>& messages() const { return messages_; }
    std::size_t messagesShown() const { return messagesShown_; }
    std::function<void(const std::string&)> onMessage;
    // Die values delivered since the session began (counted when a die of the scene delivers).
    long valuesDelivered() const { return valuesDelivered_; }

    // FNV-1a 64 of the messages and token moves so far, as 16 hex digits.
    std::string signature() const;

private:
    void feed(const std::string& record);
    void endOfFrame();
    // The components above and the four dice, found once per scene load (again after objects were freed).
    struct Found {
        long loads = -1;
        long removals = -1;
        CompleteProject::RoundManager* rounds = nullptr;
        CompleteProject::GameEngine* engine = nullptr;
        CompleteProject::GameInterface* interf = nullptr;
        CompleteProject::CamManager* cam = nullptr;
        const CompleteProject::DiceRoller* dice[4] = {};
    };
    const Found& found() const;

    platform::Runtime rt_;
    std::unique_ptr<platform::Prefs> prefs_;
    std::unique_ptr<platform::Localisation> loc_;
    platform::Prefs* previousPrefs_ = nullptr;
    platform::Localisation* previousLoc_ = nullptr;
    std::function<void(const std::string&)> previousObserver_;
    std::filesystem::path scratch_;
    std::string error_;
    bool languageOverridden_ = false;
    bool previousKeeping_ = false;   // --lang stands in for the device language while the session lives
    std::deque<std::string> messages_;
    std::size_t messagesShown_ = 0;
    std::uint64_t hash_ = 0xcbf29ce484222325ull;
    std::vector<std::pair<int, int>> lastTokens_;   // status and path index of the sixteen tokens
    std::vector<bool> lastSent_;                    // delivered flag of the four dice
    long valuesDelivered_ = 0;
    mutable Found found_;
};

}  // namespace brevaloapp
