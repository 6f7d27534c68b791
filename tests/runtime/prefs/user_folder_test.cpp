// Where the user's store lives: $XDG_CONFIG_HOME/brevalo (~/.config/brevalo), found without making a folder;
// the files older versions kept in ~/.local/share/Brevalo/Brevalo are moved there once, never over a file.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "platform/prefs.h"
#include "runtime/prefs/temp_dir.h"

using platform::Prefs;
namespace fs = std::filesystem;

namespace {

using testutil::readFile;
using testutil::TempDir;
using testutil::writeFile;

// A home of the test's own, the variables that name folders set as given (nullopt: unset), restored after.
class Home {
public:
    using Vars = std::map<std::string, std::optional<std::string>>;
    // Folder variables missing from vars are unset, so settings of the machine running the tests
    // can't leak in. emplace leaves a HOME given by the caller as it is and otherwise points it at
    // the temp directory.
    explicit Home(Vars vars = {}) {
        vars.emplace("HOME", dir_.path.string());
        for (const char* name : {"HOME", "BREVALO_PREFS_DIR", "XDG_CONFIG_HOME", "XDG_DATA_HOME"}) {
            const char* was = std::getenv(name);
            // The old value is copied into a string at once: the pointer from getenv need not
            // survive the setenv or unsetenv two lines on. nullopt records that the variable was
            // unset, which is not the same as empty.
            saved_[name] = was ? std::optional<std::string>(was) : std::nullopt;
            const auto it = vars.find(name);
            if (it != vars.end() && it->second) ::setenv(name, it->second->c_str(), 1);
            else ::unsetenv(name);
        }
    }
    // The body runs before the members are destroyed, so the variables are back in place before
    // dir_ deletes the directory HOME pointed to.
    ~Home() {
        for (const auto& [name, value] : saved_) {
            if (value) ::setenv(name.c_str(), value->c_str(), 1);
            else ::unsetenv(name.c_str());
        }
    }
    fs::path path() const { return dir_.path; }
    fs::path legacy() const { return dir_.path / ".local" / "share" / "Brevalo" / "Brevalo"; }
    fs::path config() const { return dir_.path / ".config" / "brevalo"; }

private:
    // Filled before the constructor body runs, which needs its path for HOME.
    TempDir dir_;
    std::map<std::string, std::optional<std::string>> saved_;
};

}  // namespace

TEST(UserFolder, TheConfigFolderIsNamedOnceAndAskingMakesNoFolder) {
    {
        Home home;
        EXPECT_EQ(Prefs::userDirectory(), home.config());
        EXPECT_EQ(Prefs::userDirectoryToRead(), home.config());
        EXPECT_TRUE(fs::is_empty(home.path())) << "nothing made by asking";
    }
    {
        Home home(Home::Vars{{"XDG_CONFIG_HOME", "/elsewhere/conf"}});
        EXPECT_EQ(Prefs::userDirectory(), fs::path("/elsewhere/conf/brevalo"));
    }
    {
        // A relative XDG folder is to be ignored.
        Home home(Home::Vars{{"XDG_CONFIG_HOME", "conf"}});
        EXPECT_EQ(Prefs::userDirectory(), home.config());
    }
    {
        Home home(Home::Vars{{"BREVALO_PREFS_DIR", "/chosen"}});
        EXPECT_EQ(Prefs::userDirectory(), fs::path("/chosen"));
    }
}

TEST(UserFolder, TheOldFoldersFilesAreMovedOverOnceAndNothingIsLost) {
    Home home;
    fs::create_directories(home.legacy());
    writeFile(home.legacy() / "prefs.json", "{\"key_player1\": \"Ana\"}");
    writeFile(home.legacy() / "match.json", "{\"format\": \"brevalo match\"}");
    writeFile(home.legacy() / "prefs.json.corrupt-1", "kept for inspection");
    // A run that only reads finds the old store while it is still there.
    EXPECT_EQ(Prefs::userDirectoryToRead(), home.legacy());
    {
        // The inner scope ends this store before the folders are inspected and a second Prefs
        // reads the value back.
        Prefs store;
        EXPECT_EQ(store.directory(), home.config());
        EXPECT_EQ(store.getString("key_player1"), "Ana");
        store.setInt("key_active1", 1);
    }
    EXPECT_EQ(readFile(home.config() / "match.json"), "{\"format\": \"brevalo match\"}");
    EXPECT_EQ(readFile(home.config() / "prefs.json.corrupt-1"), "kept for inspection");
    EXPECT_FALSE(fs::exists(home.path() / ".local" / "share" / "Brevalo")) << "the emptied old folders go";
    EXPECT_EQ(Prefs::userDirectoryToRead(), home.config());
    // A store opened afresh reads the 1 set by the first, so that change reached the config
    // folder.
    EXPECT_EQ(Prefs().getInt("key_active1"), 1);
}

TEST(UserFolder, AFileOfTheOldFolderWhoseNameIsTakenStaysWhereItIs) {
    Home home;
    fs::create_directories(home.legacy());
    fs::create_directories(home.config());
    // prefs.json exists in both folders and match.json only in the old one. One start must
    // therefore leave the first where it is, with both texts unchanged, and still move the second.
    writeFile(home.legacy() / "prefs.json", "{\"key_player1\": \"old\"}");
    writeFile(home.legacy() / "match.json", "{\"format\": \"old match\"}");
    writeFile(home.config() / "prefs.json", "{\"key_player1\": \"new\"}");
    Prefs store;
    EXPECT_EQ(store.getString("key_player1"), "new");
    EXPECT_EQ(readFile(home.legacy() / "prefs.json"), "{\"key_player1\": \"old\"}");
    EXPECT_EQ(readFile(home.config() / "match.json"), "{\"format\": \"old match\"}");
    EXPECT_FALSE(fs::exists(home.legacy() / "match.json"));
}
