#include "app/match_session.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <system_error>

#include "board/game_token.h"
#include "cameras/cam_manager.h"
#include "dice/dice_roller.h"
#include "engine/game_engine.h"
#include "interface/game_interface.h"
#include "match/match_keeper.h"
#include "match/round_manager.h"
#include "platform/device.h"
#include "platform/dice_kit.h"
#include "platform/localisation.h"
#include "platform/prefs.h"
#include "scenes/game_scene.h"
#include "scenes/scenes.h"
#include "shell/idioma.h"
#include "shell/save_data.h"
#include "shell/stored_keys.h"

namespace brevaloapp {

using namespace CompleteProject;

namespace {

constexpr const char* kScratchPrefix = "brevalo-session-";

// Scratch folders are named brevalo-session-<pid>-<random>; one whose process is gone was left by a run that
// was killed, and is removed when the next run starts. Only real folders of this user are touched.
void removeAbandonedScratchDirs(const std::filesystem::path& base) {
    namespace fs = std::filesystem;
    std::error_code ec;
    for (fs::directory_iterator it(base, ec), end; !ec && it != end; it.increment(ec)) {
        const long pid = platform::processIdAfter(it->path().filename().string(), kScratchPrefix);
        if (pid == 0 || pid == ::getpid() || !platform::processEnded(pid)) continue;
        struct stat st {};
        if (::lstat(it->path().c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) continue;
        std::error_code rm;
        fs::remove_all(it->path(), rm);
    }
}

// A folder of our own under the system's temporary directory, or empty with the reason in `why`.
std::filesystem::path makeScratchDir(std::string& why) {
    std::error_code ec;
    const auto base = std::filesystem::temp_directory_path(ec);
    if (ec) {
        why = "no temporary directory: " + ec.message();
        return {};
    }
    removeAbandonedScratchDirs(base);
    std::string name = (base / (kScratchPrefix + std::to_string(::getpid()) + "-XXXXXX")).string();
    if (::mkdtemp(name.data()) == nullptr) {
        why = "cannot make a folder in " + base.string() + ": " + std::strerror(errno);
        return {};
    }
    return name;
}

// The user's stored set-up and options, copied so that a scripted match never changes them.
void copyStoredKeys(const platform::Prefs& from, platform::Prefs& to) {
    platform::Prefs::Batch batch(to);
    for (const StoredKey& k : kStoredKeys) {
        if (!from.hasKey(k.key)) continue;
        if (k.isString)
            to.setString(k.key, from.getString(k.key));
        else
            to.setInt(k.key, from.getInt(k.key));
    }
}

}  // namespace

MatchSession::MatchSession(const SessionOptions& options) {
    platform::Random::seed(options.seed);
    platform::DiceDebug::reset();
    SaveData::reset();
    if (!options.prefsDir.empty()) {
        prefs_ = std::make_unique<platform::Prefs>(options.prefsDir);
        if (!prefs_->persistent()) error_ = "--prefs-dir: " + prefs_->lastError();
    } else if (options.userPrefs) {
        prefs_ = std::make_unique<platform::Prefs>();
    } else {
        // A scripted run works on a copy: the user's own store is only read, and never in its place.
        std::string why;
        scratch_ = makeScratchDir(why);
        if (scratch_.empty()) {
            prefs_ = std::make_unique<platform::Prefs>(std::filesystem::path());
            error_ = "no scratch folder for the preferences (" + why + "); name one with --prefs-dir DIR";
        } else {
            prefs_ = std::make_unique<platform::Prefs>(scratch_);
            const std::filesystem::path userDir = platform::Prefs::userDirectoryToRead();
            if (!userDir.empty()) copyStoredKeys(platform::Prefs::readOnlyCopy(userDir), *prefs_);
        }
    }
    // Matches are kept in a store that lasts; a scratch copy is removed at the end, so a match kept in it could
    // never be taken up again.
    previousKeeping_ = MatchKeeper::keeping();
    MatchKeeper::keeping() = scratch_.empty() && prefs_->persistent();
    MatchKeeper::pending().reset();
    SaveData::writeDefaults(*prefs_);
    if (options.botSpeed >= 0) prefs_->setInt(kKeyBotSpeed, options.botSpeed);
    previousPrefs_ = platform::setCurrentPrefs(prefs_.get());

    loc_ = std::make_unique<platform::Localisation>();
    previousLoc_ = platform::setCurrentLocalisation(loc_.get());
    // --lang stands for the device's language, so the menu's own choice at its start keeps it too; either way
    // the choice is made now, before a scene is built, for a game scene opened first shows its texts at once.
    if (!options.language.empty()) {
        if (loc_->hasLanguage(options.language)) {
            platform::Device::setSystemLanguageOverride(options.language);
            languageOverridden_ = true;
        } else if (error_.empty()) {
            error_ = "unknown language \"" + options.language + "\"";
        }
    }
    Idioma::chooseLanguage();

    registerMenuScene();
    CompleteProject::registerGameScene();

    previousObserver_ = GameInterface::onMessageShown;
    GameInterface::onMessageShown = [this](const std::string& text) {
        messages_.push_back(text);
        ++messagesShown_;
        if (messages_.size() > kMessagesKept) messages_.pop_front();
        feed("msg " + text);
        if (onMessage) onMessage(text);
    };
    rt_.setEndOfFrameHook([this] { endOfFrame(); });
}

MatchSession::~MatchSession() {
    rt_.setEndOfFrameHook({});
    MatchKeeper::keeping() = previousKeeping_;
    GameInterface::onMessageShown = previousObserver_;
    if (languageOverridden_) platform::Device::setSystemLanguageOverride("");
    platform::setCurrentLocalisation(previousLoc_);
    platform::setCurrentPrefs(previousPrefs_);
    platform::DiceDebug::reset();
    prefs_.reset();
    if (!scratch_.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(scratch_, ec);
    }
}

bool MatchSession::load(const std::string& scene) {
    if (!rt_.hasScene(scene)) return false;
    lastTokens_.clear();
    lastSent_.clear();
    rt_.requestLoad(scene);
    return true;
}

std::string MatchSession::sceneName() const { return rt_.scene() ? rt_.scene()->name() : std::string(); }

void MatchSession::frame() { rt_.frame(kFrame); }

long MatchSession::framesIn(double seconds) {
    if (!(seconds > 0)) return 0;
    const double frames = seconds / kFrame + 0.5;
    // Beyond what a long counts (1.5e17 seconds and more) is for ever in practice, not a negative count.
    return frames >= double(std::numeric_limits<long>::max()) ? std::numeric_limits<long>::max() : long(frames);
}

void MatchSession::step(double seconds) {
    const long frames = framesIn(seconds);
    for (long i = 0; i < frames; ++i) frame();
}

bool MatchSession::stepUntil(const std::function<bool()>& pred, double maxSeconds, bool skipIdle) {
    const long frames = framesIn(maxSeconds);
    for (long i = 0; i < frames; ++i) {
        if (pred()) return true;
        frame();
        if (skipIdle) i += rt_.skipIdleFrames(kFrame, frames - i - 1);
    }
    return pred();
}

namespace {
template <class T>
T* componentOn(const platform::Runtime& rt, const char* object) {
    platform::GameObject* o = rt.scene()->findIncludingInactive(object);
    return o ? o->getComponent<T>() : nullptr;
}
}  // namespace

const MatchSession::Found& MatchSession::found() const {
    const platform::Scene* scene = rt_.scene();
    const long removals = scene ? scene->removals() : 0;
    if (found_.loads == rt_.sceneLoads() && found_.removals == removals) return found_;
    found_ = Found{};
    found_.loads = rt_.sceneLoads();
    found_.removals = removals;
    if (!scene) return found_;
    found_.rounds = componentOn<RoundManager>(rt_, "tablero");
    found_.engine = componentOn<GameEngine>(rt_, "tablero");
    found_.interf = componentOn<GameInterface>(rt_, "InterfaceHolder");
    found_.cam = componentOn<CamManager>(rt_, "Camera");
    for (int c = 0; c < 4; ++c) found_.dice[c] = componentOn<DiceRoller>(rt_, kDieObjectNames[c]);
    return found_;
}

RoundManager* MatchSession::rounds() const { return found().rounds; }
GameEngine* MatchSession::engine() const { return found().engine; }
GameInterface* MatchSession::interf() const { return found().interf; }
CamManager* MatchSession::cam() const { return found().cam; }

void MatchSession::feed(const std::string& record) {
    for (unsigned char c : record) {
        hash_ ^= c;
        hash_ *= 0x100000001b3ull;
    }
    hash_ ^= '\n';
    hash_ *= 0x100000001b3ull;
}

void MatchSession::endOfFrame() {
    GameEngine* e = engine();
    if (!e) return;
    lastTokens_.resize(16, {-2, -2});
    for (int i = 0; i < 16; ++i) {
        const GameToken* t = e->fichas[i];
        if (!t) continue;
        const std::pair<int, int> now{int(t->status), int(t->ipath)};
        if (now == lastTokens_[i]) continue;
        lastTokens_[i] = now;
        feed("move " + t->gameObject().name() + " " + std::to_string(now.first) + " " + std::to_string(now.second));
    }
    lastSent_.resize(4, true);
    for (int c = 0; c < 4; ++c) {
        const DiceRoller* roller = found().dice[c];
        const bool sent = roller && roller->valueSent;
        if (sent && !lastSent_[c]) ++valuesDelivered_;
        lastSent_[c] = sent;
    }
}

std::string MatchSession::signature() const {
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016" PRIx64, hash_);
    return buf;
}

}  // namespace brevaloapp
