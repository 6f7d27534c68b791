#pragma once
// The headless game harness: a runtime of its own with a temporary prefs directory, English texts and a seeded
// random source; it loads the game scene, steps game time, touches objects and clicks widgets by name, reads
// labels, forces die values, seats players and starts games, and after every frame records the messages shown,
// the token moves and any broken board invariant.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/board.h"
#include "platform/localisation.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "runtime/core/runtime.h"

namespace CompleteProject {
class CamManager;
class DiceManager;
class GameEngine;
class GameInterface;
class GameToken;
class RoundManager;
}  // namespace CompleteProject

namespace rulescheck {
class RulesCheck;
}

namespace harness {

struct SeatSpec {
    CompleteProject::Colors color;
    bool bot = true;
    std::string name;
};

class GameHarness {
public:
    explicit GameHarness(std::uint64_t seed = 1);
    ~GameHarness();
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    platform::Runtime& runtime() { return *runtime_; }
    platform::Prefs& prefs() { return *prefs_; }
    // Registers the game scenes and loads "brevalogame" (its start-up runs at once).
    void loadGame();
    platform::Scene& scene();

    // The scene's main components; the scene must be loaded.
    CompleteProject::GameEngine& engine();
    CompleteProject::RoundManager& rounds();
    CompleteProject::DiceManager& dice();
    CompleteProject::CamManager& cams();
    CompleteProject::GameInterface& interface();
    CompleteProject::GameToken& token(const std::string& name);

    // Time: headless frames of the runtime's fixed length.
    void frames(int n);
    void step(double seconds);
    // Runs frames until pred holds (checked after each frame) or maxSeconds of game time have passed.
    bool runUntil(const std::function<bool()>& pred, double maxSeconds);

    // Input by name: a touch on an object's collider, a click on a widget, a label's text.
    bool touch(const std::string& objectName);
    bool click(const std::string& widgetName);
    std::string label(const std::string& objectName);

    // The next throw of any die comes to rest showing v (1..6).
    void forceNextDie(int v);
    // Stores the seat set-up as the menu does (seats not listed stay out); call it before loadGame, since the
    // opening roll seats the players from it when the scene starts.
    void seat(const std::vector<SeatSpec>& seats);
    // Starts the main game at once with seat `first` on turn; the opening roll's pending steps then lapse.
    void startGame(int first);
    // Lets the opening roll run until the main game has begun; false when it did not within maxSeconds.
    bool playOpeningRoll(double maxSeconds = 120);

    // What the frames recorded. Messages are the texts the message line showed, in order, repeats included (from
    // the interface's message log).
    const std::vector<std::string>& messages() const { return messages_; }
    bool saw(const std::string& text) const;
    bool sawContaining(const std::string& part) const;
    // Each token's move, as "<frame> <token> <status> <path index>" whenever either changed.
    const std::vector<std::string>& moves() const { return moves_; }
    // Broken invariants, each "frame N: what".
    const std::vector<std::string>& violations() const { return violations_; }
    // From now on every frame also checks the scene against the rules core (tests/support/rules_check.h); what
    // disagrees is recorded among the violations. For matches played from the opening roll without tools.
    void checkRules();
    const rulescheck::RulesCheck* rulesCheck() const { return rulesCheck_.get(); }
    // A fingerprint of the messages and moves, for replay comparisons.
    std::uint64_t signature() const;

    // Translated text of a term key, as the game shows it.
    static std::string text(const std::string& termKey);

private:
    void endOfFrame();
    void recordMessages();
    void recordMoves();

    std::filesystem::path prefsDir_;
    std::unique_ptr<platform::Prefs> prefs_;
    platform::Prefs* previousPrefs_ = nullptr;
    std::unique_ptr<platform::Localisation> lang_;
    platform::Localisation* previousLang_ = nullptr;
    std::unique_ptr<platform::Runtime> runtime_;

    std::vector<std::string> messages_;
    std::size_t logSeen_ = 0;
    std::vector<std::string> moves_;
    std::vector<std::pair<int, int>> tokenState_;
    std::vector<std::string> violations_;
    std::unique_ptr<rulescheck::RulesCheck> rulesCheck_;
};

}  // namespace harness
