#pragma once
// TestStore: a test's own stored preferences and language folder. While it lives, platform::prefs() and
// platform::localisation() are these; afterwards the previous ones come back and the folder is removed.
// The folder's name carries the process id, since CTest runs tests of one fixture side by side.

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

#include "platform/localisation.h"
#include "platform/prefs.h"

namespace testsupport {

class TestStore {
public:
    // englishTexts: the body of a English.json to write, or empty for no texts at all (every message then
    // shows as its term key, which is what rule tests compare against).
    explicit TestStore(const std::string& tag, const std::string& englishTexts = {}) {
        static std::atomic<int> counter{0};
        dir_ = std::filesystem::path(::testing::TempDir()) /
               (tag + "_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_ / "lang");
        if (!englishTexts.empty()) std::ofstream(dir_ / "lang" / "English.json") << englishTexts;
        prefs_ = std::make_unique<platform::Prefs>(dir_ / "prefs");
        previousPrefs_ = platform::setCurrentPrefs(prefs_.get());
        loc_ = std::make_unique<platform::Localisation>(dir_ / "lang");
        previousLoc_ = platform::setCurrentLocalisation(loc_.get());
    }
    ~TestStore() {
        platform::setCurrentLocalisation(previousLoc_);
        platform::setCurrentPrefs(previousPrefs_);
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    TestStore(const TestStore&) = delete;
    TestStore& operator=(const TestStore&) = delete;

    platform::Prefs& prefs() { return *prefs_; }
    platform::Localisation& localisation() { return *loc_; }
    const std::filesystem::path& dir() const { return dir_; }

private:
    std::filesystem::path dir_;
    std::unique_ptr<platform::Prefs> prefs_;
    platform::Prefs* previousPrefs_ = nullptr;
    std::unique_ptr<platform::Localisation> loc_;
    platform::Localisation* previousLoc_ = nullptr;
};

}  // namespace testsupport
