#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/prefs.h"
#include "runtime/prefs/temp_dir.h"

using platform::Prefs;
namespace fs = std::filesystem;

namespace {

using testutil::readFile;
using testutil::TempDir;
using testutil::writeFile;

std::vector<std::string> fileKeys(const fs::path& p) {
    const auto doc = nlohmann::ordered_json::parse(readFile(p));
    std::vector<std::string> keys;
    for (const auto& [k, v] : doc.items()) keys.push_back(k);
    return keys;
}

std::vector<std::string> dirEntries(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

TEST(Prefs, MissingFileIsAnEmptyStoreAndCreatesNothing) {
    TempDir dir;
    Prefs store(dir.path);
    EXPECT_TRUE(store.persistent());
    EXPECT_FALSE(store.hasKey("key_player1"));
    EXPECT_EQ(store.getInt("key_active1"), 0);
    EXPECT_EQ(store.getString("key_player1"), "");
    EXPECT_TRUE(store.movedAside().empty());
    EXPECT_TRUE(dirEntries(dir.path).empty());
}

TEST(Prefs, EverySetIsOnDiskInTheOrderFirstWritten) {
    TempDir dir;
    {
        Prefs store(dir.path);
        store.setString("key_player1", "Núria");
        store.setInt("key_active1", 1);
        store.setInt("negative", -7);
        store.setString("key_player1", "Peña");  // a rewrite keeps the key's place
        // No reload in between: what is on disk now must already be complete.
        EXPECT_EQ(fileKeys(store.filePath()), (std::vector<std::string>{"key_player1", "key_active1", "negative"}));
    }
    Prefs reloaded(dir.path);
    EXPECT_EQ(reloaded.getString("key_player1"), "Peña");
    EXPECT_EQ(reloaded.getInt("key_active1"), 1);
    EXPECT_EQ(reloaded.getInt("negative"), -7);
    EXPECT_EQ(reloaded.keys(), (std::vector<std::string>{"key_player1", "key_active1", "negative"}));
    // Only the file itself is left behind: no temp files.
    EXPECT_EQ(dirEntries(dir.path), (std::vector<std::string>{"prefs.json"}));
}

TEST(Prefs, ReadingAKeyAsTheOtherTypeGivesTheEmptyValue) {
    TempDir dir;
    Prefs store(dir.path);
    store.setString("s", "12");
    store.setInt("i", 12);
    EXPECT_EQ(store.getInt("s"), 0);
    EXPECT_EQ(store.getString("i"), "");
    EXPECT_TRUE(store.hasKey("s"));
    store.setInt("s", 3);  // a key may change type
    EXPECT_EQ(Prefs(dir.path).getInt("s"), 3);
}

TEST(Prefs, TextThatIsNotUtf8ReadsBackAsSaved) {
    TempDir dir;
    Prefs store(dir.path);
    store.setString("name", std::string("Ana\xff\xfe", 5));
    const std::string inMemory = store.getString("name");
    EXPECT_EQ(inMemory.substr(0, 3), "Ana");
    EXPECT_EQ(Prefs(dir.path).getString("name"), inMemory);
}

TEST(Prefs, CorruptFilesAreMovedAsideWholeAndTheStoreStartsEmpty) {
    struct Case {
        const char* what;
        std::string content;
    };
    const std::vector<Case> cases = {
        {"empty file", ""},
        {"truncated", "{\n  \"key_player1\": \"play"},
        {"not json", "not json"},
        {"top level array", "[\"key_player1\", 1]"},
        {"top level string", "\"key_player1\""},
        {"float value", "{\"key_active1\": 1.5}"},
        {"boolean value", "{\"key_active1\": true}"},
        {"null value", "{\"key_player1\": null}"},
        {"object value", "{\"key_player1\": {\"x\": 1}}"},
        {"integer beyond int", "{\"key_active1\": 1, \"key_robot1\": 9999999999}"},
        {"integer below int", "{\"key_active1\": -9999999999}"},
        {"binary garbage", std::string("\x00\xff{\x01", 4)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        writeFile(dir.path / "prefs.json", c.content);
        Prefs store(dir.path);
        EXPECT_TRUE(store.keys().empty());
        EXPECT_FALSE(store.lastError().empty());
        EXPECT_EQ(store.movedAside(), dir.path / "prefs.json.corrupt-1");
        EXPECT_EQ(readFile(dir.path / "prefs.json.corrupt-1"), c.content);
        EXPECT_FALSE(fs::exists(dir.path / "prefs.json"));
        // The store goes on working and writes a sound file.
        store.setInt("key_active1", 1);
        EXPECT_EQ(Prefs(dir.path).getInt("key_active1"), 1);
        EXPECT_EQ(readFile(dir.path / "prefs.json.corrupt-1"), c.content);
    }
}

TEST(Prefs, ACorruptFileNeverReplacesAnEarlierCopy) {
    TempDir dir;
    writeFile(dir.path / "prefs.json.corrupt-1", "first");
    writeFile(dir.path / "prefs.json.corrupt-3", "third");
    writeFile(dir.path / "prefs.json", "second");
    EXPECT_EQ(Prefs(dir.path).movedAside(), dir.path / "prefs.json.corrupt-2");
    writeFile(dir.path / "prefs.json", "fourth");
    EXPECT_EQ(Prefs(dir.path).movedAside(), dir.path / "prefs.json.corrupt-4");
    EXPECT_EQ(readFile(dir.path / "prefs.json.corrupt-1"), "first");
    EXPECT_EQ(readFile(dir.path / "prefs.json.corrupt-2"), "second");
    EXPECT_EQ(readFile(dir.path / "prefs.json.corrupt-3"), "third");
    EXPECT_EQ(readFile(dir.path / "prefs.json.corrupt-4"), "fourth");
}

TEST(Prefs, ALeftoverTempFileFromACrashIsIgnored) {
    // A crash between writing the temp file and renaming it leaves the old file whole beside the garbage.
    TempDir dir;
    writeFile(dir.path / "prefs.json", "{\"key_player1\": \"Ana\", \"key_active1\": 0}");
    writeFile(dir.path / "prefs.json.tmp-4242", "{\"key_player1\": \"Bo");
    Prefs store(dir.path);
    EXPECT_EQ(store.getString("key_player1"), "Ana");
    EXPECT_TRUE(store.hasKey("key_active1"));
    EXPECT_TRUE(store.movedAside().empty());
    store.setInt("key_active1", 1);
    EXPECT_EQ(Prefs(dir.path).getInt("key_active1"), 1);
}

TEST(Prefs, ASaveReplacesTheFileInsteadOfRewritingIt) {
    // Whoever holds the old file open keeps reading it whole: the new content arrives by rename, so there is
    // never a moment at which the file on disk is half written.
    TempDir dir;
    Prefs store(dir.path);
    store.setString("key_player1", "Ana");
    const std::string before = readFile(store.filePath());
    std::ifstream old(store.filePath(), std::ios::binary);
    struct stat st1 {};
    ASSERT_EQ(::stat(store.filePath().c_str(), &st1), 0);
    store.setString("key_player1", "Bea");
    struct stat st2 {};
    ASSERT_EQ(::stat(store.filePath().c_str(), &st2), 0);
    EXPECT_NE(st1.st_ino, st2.st_ino);
    const std::string oldContent{std::istreambuf_iterator<char>(old), std::istreambuf_iterator<char>()};
    EXPECT_EQ(oldContent, before);
}

TEST(Prefs, ABatchWritesItsChangesOnceWhenTheLastBatchEnds) {
    TempDir dir;
    Prefs store(dir.path);
    store.setInt("before", 1);
    {
        const Prefs::Batch outer(store);
        store.setInt("a", 1);
        {
            const Prefs::Batch inner(store);
            store.setString("b", "two");
        }
        EXPECT_EQ(Prefs(dir.path).keys(), std::vector<std::string>{"before"});
        EXPECT_EQ(store.getString("b"), "two");  // memory is up to date all along
    }
    EXPECT_EQ(fileKeys(store.filePath()), (std::vector<std::string>{"before", "a", "b"}));
    store.setInt("after", 3);  // writes go straight through again
    EXPECT_EQ(Prefs(dir.path).getInt("after"), 3);
}

TEST(Prefs, DeletingKeysIsPersisted) {
    TempDir dir;
    Prefs store(dir.path);
    store.setInt("a", 1);
    store.setInt("b", 2);
    store.deleteKey("a");
    store.deleteKey("missing");
    EXPECT_EQ(Prefs(dir.path).keys(), std::vector<std::string>{"b"});
    store.deleteAll();
    EXPECT_TRUE(Prefs(dir.path).keys().empty());
    EXPECT_EQ(nlohmann::json::parse(readFile(store.filePath())), nlohmann::json::object());
}

TEST(Prefs, AnUnusableDirectoryLeavesAWorkingStoreInMemory) {
    TempDir dir;
    writeFile(dir.path / "plain-file", "x");
    Prefs store(dir.path / "plain-file" / "sub");
    EXPECT_FALSE(store.persistent());
    EXPECT_FALSE(store.lastError().empty());
    store.setInt("key_active1", 1);
    EXPECT_EQ(store.getInt("key_active1"), 1);
}

TEST(Prefs, OpenSwitchesToAnotherDirectory) {
    TempDir a, b;
    Prefs(a.path).setString("key_player1", "from a");
    Prefs(b.path).setString("key_player2", "from b");
    Prefs store(a.path);
    EXPECT_TRUE(store.open(b.path));
    EXPECT_FALSE(store.hasKey("key_player1"));
    EXPECT_EQ(store.getString("key_player2"), "from b");
}

TEST(Prefs, TheCurrentStoreCanBeReplacedAndRestored) {
    TempDir dir;
    Prefs mine(dir.path);
    Prefs* previous = platform::setCurrentPrefs(&mine);
    platform::prefs().setInt("key_opt_quality", 2);
    EXPECT_EQ(mine.getInt("key_opt_quality"), 2);
    EXPECT_EQ(&platform::prefs(), &mine);
    EXPECT_EQ(platform::setCurrentPrefs(previous), &mine);
}
