/*
 * Runs the real game scene frame by frame for tests and records what happens in it. The
 * constructor installs a private store and texts as the process-wide current ones; seat writes the
 * line-up there, loadGame builds the scene from it, and the stepping calls advance the runtime.
 * After each frame the runtime's hook collects messages, token moves and rule violations, which
 * tests then query. Components are looked up by object name on every access, so no pointer
 * outlives a scene change.
 */
#include "support/harness.h"

#include <unistd.h>

#include <atomic>
#include <stdexcept>

#include "board/game_token.h"
#include "cameras/cam_manager.h"
#include "dice/dice_manager.h"
#include "engine/game_engine.h"
#include "interface/game_interface.h"
#include "match/round_manager.h"
#include "platform/device.h"
#include "platform/dice_kit.h"
#include "platform/input.h"
#include "platform/ui.h"
#include "scenes/game_scene.h"
#include "shell/save_data.h"
#include "support/invariants.h"
#include "support/rules_check.h"

namespace harness {

using namespace CompleteProject;

namespace {

// The process id separates test processes and the counter separates harnesses within one: the
// third harness of process 4242 gets "brevalo-harness-4242-2". Clearing first removes what an
// earlier process with the same id may have left.
std::filesystem::path freshPrefsDir() {
    static std::atomic<int> counter{0};
    auto dir = std::filesystem::temp_directory_path() /
               ("brevalo-harness-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// Turns a missing object or component into an exception that names it, so a test fails with a
// readable reason and not on a null pointer.
template <class T>
T& required(T* p, const char* what) {
    if (!p) throw std::runtime_error(std::string("the game scene has no ") + what);
    return *p;
}

}  // namespace

// The store and the texts are made current before the runtime exists. Save data, device, dice and
// random source are shared by the whole process, so they are reset here to keep one test's
// leftovers out of the next.
GameHarness::GameHarness(std::uint64_t seed) {
    prefsDir_ = freshPrefsDir();
    prefs_ = std::make_unique<platform::Prefs>(prefsDir_);
    previousPrefs_ = platform::setCurrentPrefs(prefs_.get());
    lang_ = std::make_unique<platform::Localisation>(std::filesystem::path(BREVALO_DATA_DIR) / "lang");
    lang_->setLanguage("English");
    previousLang_ = platform::setCurrentLocalisation(lang_.get());
    SaveData::reset();
    SaveData::writeDefaults(*prefs_);
    platform::Device::reset();
    platform::DiceDebug::reset();
    platform::Random::seed(seed);
    runtime_ = std::make_unique<platform::Runtime>();
    runtime_->setEndOfFrameHook([this] { endOfFrame(); });
}

// The runtime goes first, while the store and texts its objects may use are still current. The
// store is destroyed only after the previous one is back in place, and the error code keeps a
// failed folder removal from throwing out of the destructor.
GameHarness::~GameHarness() {
    runtime_.reset();
    platform::DiceDebug::reset();
    platform::setCurrentLocalisation(previousLang_);
    platform::setCurrentPrefs(previousPrefs_);
    prefs_.reset();
    std::error_code ec;
    std::filesystem::remove_all(prefsDir_, ec);
}

void GameHarness::loadGame() {
    registerMenuScene();
    registerGameScene();
    runtime_->requestLoad(kGameScene);
    // No token has path index -2 (off the board is -1), so the next recorded frame lists every
    // token's starting place as a move.
    tokenState_.assign(16, {-2, -2});
}

platform::Scene& GameHarness::scene() { return required(runtime_->scene(), "scene loaded"); }

namespace {
// Null stands for both an absent object and an object without the component; inactive objects are
// found too.
template <class T>
T* on(platform::Scene& s, const char* name) {
    platform::GameObject* o = s.findIncludingInactive(name);
    return o ? o->getComponent<T>() : nullptr;
}
}  // namespace

GameEngine& GameHarness::engine() { return required(on<GameEngine>(scene(), "tablero"), "engine"); }
RoundManager& GameHarness::rounds() { return required(on<RoundManager>(scene(), "tablero"), "round manager"); }
DiceManager& GameHarness::dice() { return required(on<DiceManager>(scene(), "tablero"), "dice manager"); }
CamManager& GameHarness::cams() { return required(on<CamManager>(scene(), "Camera"), "camera director"); }
GameInterface& GameHarness::interface() {
    return required(on<GameInterface>(scene(), "InterfaceHolder"), "interface");
}
GameToken& GameHarness::token(const std::string& name) {
    return required(on<GameToken>(scene(), name.c_str()), "such token");
}

void GameHarness::frames(int n) {
    for (int i = 0; i < n; ++i) runtime_->frame(platform::Runtime::kHeadlessFrame);
}

void GameHarness::step(double seconds) { runtime_->advance(seconds); }

bool GameHarness::runUntil(const std::function<bool()>& pred, double maxSeconds) {
    // The limit is game time, not wall time. The condition is tested before the clock, so one that
    // already holds costs no frame, and one that comes true on the last frame still counts.
    const double end = runtime_->time() + maxSeconds;
    while (!pred()) {
        if (runtime_->time() >= end) return false;
        frames(1);
    }
    return true;
}

bool GameHarness::touch(const std::string& objectName) {
    platform::GameObject* o = scene().find(objectName);
    return o && platform::Input::touch(*o);
}

bool GameHarness::click(const std::string& widgetName) { return platform::ui::click(scene(), widgetName); }

std::string GameHarness::label(const std::string& objectName) { return platform::ui::label(scene(), objectName); }

void GameHarness::forceNextDie(int v) { platform::DiceDebug::forceNextValue(v); }

void GameHarness::seat(const std::vector<SeatSpec>& seats) {
    platform::Prefs::Batch batch(*prefs_);
    // All four seats are switched off first, so only the listed ones play; an unlisted seat keeps
    // its stored name and robot flag.
    for (int k = 1; k <= 4; ++k) prefs_->setInt("key_active" + std::to_string(k), 0);
    for (const SeatSpec& s : seats) {
        if (!Board::validColor(s.color)) continue;
        // Keys count from 1 and colours from 0: colour value 2 writes key_player3, key_active3 and
        // key_robot3, with "Seat3" as the name if none is given. A colour listed twice keeps the
        // later entry.
        const std::string k = std::to_string(int(s.color) + 1);
        prefs_->setString("key_player" + k, s.name.empty() ? "Seat" + k : s.name);
        prefs_->setInt("key_active" + k, 1);
        prefs_->setInt("key_robot" + k, s.bot ? 1 : 0);
    }
}

void GameHarness::startGame(int first) { engine().startGame(first); }

bool GameHarness::playOpeningRoll(double maxSeconds) {
    return runUntil([this] { return rounds().Fase == MAINGAME || rounds().Fase == ENDGAME; }, maxSeconds);
}

bool GameHarness::saw(const std::string& text) const {
    for (const std::string& m : messages_)
        if (m == text) return true;
    return false;
}

bool GameHarness::sawContaining(const std::string& part) const {
    for (const std::string& m : messages_)
        if (m.find(part) != std::string::npos) return true;
    return false;
}

void GameHarness::checkRules() { rulesCheck_ = std::make_unique<rulescheck::RulesCheck>(); }

std::uint64_t GameHarness::signature() const {
    std::uint64_t h = 1469598103934665603ull;
    auto mix = [&h](const std::string& s) {
        // Each byte is mixed in before the multiplication, so order matters. The closing 0xff
        // marks where a string ends, so "ab", "c" and "a", "bc" give different results.
        for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
        h = (h ^ 0xffu) * 1099511628211ull;
    };
    for (const auto& m : messages_) mix(m);
    for (const auto& m : moves_) mix(m);
    return h;
}

std::string GameHarness::text(const std::string& termKey) { return platform::localisation().translate(termKey); }

void GameHarness::endOfFrame() {
    platform::Scene* s = runtime_->scene();
    // The hook runs in other scenes too, such as the menu, where there is no board to record.
    if (!s || s->name() != "brevalogame") return;
    recordMessages();
    recordMoves();
    if (auto* e = on<GameEngine>(*s, "tablero")) {
        for (const std::string& v : invariants::check(*e))
            violations_.push_back("frame " + std::to_string(runtime_->frameCount()) + ": " + v);
        if (rulesCheck_)
            for (const std::string& v : rulesCheck_->afterFrame(*e))
                violations_.push_back("frame " + std::to_string(runtime_->frameCount()) + ": " + v);
    }
}

void GameHarness::recordMessages() {
    auto* gi = on<GameInterface>(scene(), "InterfaceHolder");
    if (!gi) return;
    // A new scene brings a new interface with a fresh log.
    if (gi->messageLog.size() < logSeen_) logSeen_ = 0;
    // logSeen_ is the index of the first entry not yet copied: with 3 seen and 5 in the log,
    // entries 3 and 4 are added. messages_ itself is kept across scenes.
    for (; logSeen_ < gi->messageLog.size(); ++logSeen_) messages_.push_back(gi->messageLog[logSeen_]);
}

void GameHarness::recordMoves() {
    auto* e = on<GameEngine>(scene(), "tablero");
    if (!e) return;
    if (tokenState_.size() != 16) tokenState_.assign(16, {-2, -2});
    for (int i = 0; i < 16; ++i) {
        const GameToken* t = e->fichas[i];
        if (!t) continue;
        std::pair<int, int> now{int(t->status), t->ipath};
        // Only the state at the end of a frame is compared, so several changes within one frame
        // make one line and an unchanged token makes none.
        if (now == tokenState_[i]) continue;
        tokenState_[i] = now;
        moves_.push_back(std::to_string(runtime_->frameCount()) + " " + t->gameObject().name() + " " +
                         std::to_string(now.first) + " " + std::to_string(now.second));
    }
}

}  // namespace harness
