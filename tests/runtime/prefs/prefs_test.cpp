/*
 * Checks that a Prefs store keeps ints and texts in one JSON file, through ordinary use, damaged
 * files, killed saves and odd folders. The tests change a store in a temporary folder and then
 * look at the disk: at the raw file with readFile or fileKeys, through a second Prefs, or through
 * readOnlyCopy. The choice matters, because opening a Prefs can itself move a damaged file aside,
 * write a repaired one and remove leftover temporary files, while a read-only copy changes
 * nothing. Where the state left on disk is itself under test, it has to be read before a new Prefs
 * is opened on it.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/prefs.h"
#include "runtime/prefs/temp_dir.h"
#include "support/kill_loop.h"

using platform::Prefs;
namespace fs = std::filesystem;

namespace {

using testutil::readFile;
using testutil::TempDir;
using testutil::writeFile;

// Lists the keys in file order. This needs ordered_json: the plain json type sorts keys by name
// and would hide a wrong order. Parsing throws on broken JSON, so a half-written file fails the
// test too.
std::vector<std::string> fileKeys(const fs::path& p) {
    const auto doc = nlohmann::ordered_json::parse(readFile(p));
    std::vector<std::string> keys;
    for (const auto& [k, v] : doc.items()) keys.push_back(k);
    return keys;
}

// Directory order is unspecified, hence the sort. Expected lists must be in byte order:
// "prefs.json" comes before the longer "prefs.json.tmp-123", and that before
// "prefs.json.tmp-notes", since digits sort before letters.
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
    // Opening a store and reading from it must not write; a game that never changes a setting
    // leaves no file.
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
    // The first store is gone by now, so these values can only come from the file.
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
    // Nothing is converted: the text "12" does not read as 12, nor the number as text. Since 0 and
    // "" are also what a missing key gives, only hasKey() tells the two cases apart.
    EXPECT_EQ(store.getInt("s"), 0);
    EXPECT_EQ(store.getString("i"), "");
    EXPECT_TRUE(store.hasKey("s"));
    store.setInt("s", 3);  // a key may change type
    EXPECT_EQ(Prefs(dir.path).getInt("s"), 3);
}

TEST(Prefs, TextThatIsNotUtf8ReadsBackAsSaved) {
    TempDir dir;
    Prefs store(dir.path);
    // The length counts three letters and two bytes that never occur in UTF-8. The test does not
    // ask for those bytes back, only that memory and disk agree: whatever the store puts in their
    // place has to be there from the set on, not just after a reload.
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
    // The array and the string are valid JSON, but without an object at the top there are no keys
    // to keep. The last case passes its length because it begins with a zero byte, at which a
    // plain C string would end.
    const std::vector<Case> cases = {
        {"empty file", ""},
        {"truncated", "{\n  \"key_player1\": \"play"},
        {"not json", "not json"},
        {"top level array", "[\"key_player1\", 1]"},
        {"top level string", "\"key_player1\""},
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
        // The new save must leave the copy set aside as it was.
        EXPECT_EQ(readFile(dir.path / "prefs.json.corrupt-1"), c.content);
    }
}

TEST(Prefs, APartlySoundFileKeepsEveryUsableValueAndNamesTheOthers) {
    struct Case {
        const char* what;
        // Raw JSON text, put in as the value of key_active1 between sound entries.
        const char* bad;
    };
    const Case cases[] = {
        {"fraction", "1.5"},          {"boolean", "true"},           {"null", "null"},
        {"object", "{\"x\": 1}"},     {"array", "[1]"},              {"beyond int", "9999999999"},
        {"below int", "-9999999999"}, {"huge float", "1e300"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        // The bad value stands in the middle, so the test sees that reading goes on after it.
        // 9999999999 lies beyond the largest 32-bit int, 2147483647. 1.5 is dropped for its
        // fraction, while 2.0 has none and is kept.
        const std::string content = std::string("{\"key_player1\": \"Ana\", \"key_active1\": ") + c.bad +
                                    ", \"key_robot1\": 1, \"key_opt_quality\": 2.0}";
        writeFile(dir.path / "prefs.json", content);
        ::testing::internal::CaptureStderr();
        // The complaint about bad values is written during opening, so stderr is captured around
        // the constructor alone.
        Prefs store(dir.path);
        const std::string logged = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(store.getString("key_player1"), "Ana");
        EXPECT_EQ(store.getInt("key_robot1"), 1);
        EXPECT_EQ(store.getInt("key_opt_quality"), 2) << "JSON has one kind of number: 2.0 is the integer 2";
        EXPECT_FALSE(store.hasKey("key_active1"));
        EXPECT_EQ(store.droppedKeys(), std::vector<std::string>{"key_active1"});
        EXPECT_NE(logged.find("\"key_active1\""), std::string::npos) << logged;
        EXPECT_EQ(logged.find("key_robot1"), std::string::npos) << "only the bad value is named";
        // The file as it was is kept aside; the store on disk holds what was understood, in its order.
        EXPECT_EQ(readFile(dir.path / "prefs.json.corrupt-1"), content);
        // No value has been set yet: opening alone has written the repaired file, without
        // key_active1 and with the others in their old order.
        EXPECT_EQ(fileKeys(store.filePath()), (std::vector<std::string>{"key_player1", "key_robot1", "key_opt_quality"}));
        Prefs again(dir.path);
        EXPECT_TRUE(again.droppedKeys().empty());
        EXPECT_EQ(again.getString("key_player1"), "Ana");
    }
}

TEST(Prefs, ACorruptFileNeverReplacesAnEarlierCopy) {
    TempDir dir;
    writeFile(dir.path / "prefs.json.corrupt-1", "first");
    writeFile(dir.path / "prefs.json.corrupt-3", "third");
    writeFile(dir.path / "prefs.json", "second");
    // The lowest free number is taken. With 1 and 3 in use the copy becomes 2; after that 1 to 3
    // are in use and the next becomes 4. A rename onto a used name would silently replace the
    // earlier copy.
    EXPECT_EQ(Prefs(dir.path).movedAside(), dir.path / "prefs.json.corrupt-2");
    writeFile(dir.path / "prefs.json", "fourth");
    EXPECT_EQ(Prefs(dir.path).movedAside(), dir.path / "prefs.json.corrupt-4");
    EXPECT_EQ(readFile(dir.path / "prefs.json.corrupt-1"), "first");
    EXPECT_EQ(readFile(dir.path / "prefs.json.corrupt-2"), "second");
    EXPECT_EQ(readFile(dir.path / "prefs.json.corrupt-3"), "third");
    EXPECT_EQ(readFile(dir.path / "prefs.json.corrupt-4"), "fourth");
}

TEST(Prefs, TempFilesOfKilledSavesAreRemovedAtStartAndOthersKept) {
    // A save killed between writing its temporary file and the rename leaves the old file whole beside it.
    const pid_t gone = testutil::endedProcessId();
    ASSERT_GT(gone, 0);
    TempDir dir;
    // The number after "tmp-" is the process that made the file, and it decides: files of an ended
    // process go, with or without the further numbers, and those of a live one stay. "notes" is no
    // process number, so that file is left alone.
    const std::string killed = "prefs.json.tmp-" + std::to_string(gone) + "-1-99";
    const std::string oldStyle = "prefs.json.tmp-" + std::to_string(gone);
    const std::string underWay = "prefs.json.tmp-" + std::to_string(::getppid()) + "-1-5";  // a live process
    writeFile(dir.path / "prefs.json", "{\"key_player1\": \"Ana\", \"key_active1\": 0}");
    for (const std::string& name : {killed, oldStyle, underWay}) writeFile(dir.path / name, "{\"key_player1\": \"Bo");
    writeFile(dir.path / "prefs.json.tmp-notes", "not ours");
    Prefs store(dir.path);
    EXPECT_EQ(store.getString("key_player1"), "Ana");
    EXPECT_TRUE(store.movedAside().empty());
    EXPECT_EQ(dirEntries(dir.path), (std::vector<std::string>{"prefs.json", underWay, "prefs.json.tmp-notes"}));
    store.setInt("key_active1", 1);
    EXPECT_EQ(Prefs(dir.path).getInt("key_active1"), 1);
}

TEST(Prefs, ASaveNeverWritesThroughALinkPlantedAtATempNameAndKeepsTheFilePrivate) {
    TempDir dir, elsewhere;
    const fs::path victim = elsewhere.path / "victim";
    writeFile(victim, "precious");
    // Links at the names a save of this process could pick: the old fixed name and the first few new ones.
    std::vector<std::string> planted = {"prefs.json.tmp-" + std::to_string(::getpid())};
    for (int n = 1; n <= 20; ++n) planted.push_back("prefs.json.tmp-" + std::to_string(::getpid()) + "-" + std::to_string(n));
    // Opened before the links are made, so that the clean-up at opening cannot take them away
    // first.
    Prefs store(dir.path);
    for (const std::string& name : planted) fs::create_symlink(victim, dir.path / name);
    // Five saves in a row, so that more than one temporary name is tried; the last one leaves the
    // value 4.
    for (int i = 0; i < 5; ++i) store.setInt("key_active1", i);
    EXPECT_EQ(readFile(victim), "precious");
    EXPECT_EQ(Prefs::readOnlyCopy(dir.path).getInt("key_active1"), 4);
    struct stat st {};
    // lstat looks at the entry itself. With stat, a link renamed into place would pass as the
    // regular file it points to.
    ASSERT_EQ(::lstat(store.filePath().c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(Prefs, AReadOnlyCopyCreatesMovesAndWritesNothing) {
    TempDir dir;
    EXPECT_TRUE(Prefs::readOnlyCopy(dir.path / "missing").keys().empty());
    EXPECT_FALSE(fs::exists(dir.path / "missing"));
    // An ordinary opening would move either of these aside, the first as unreadable JSON and the
    // second for its boolean.
    for (const char* content : {"not json", "{\"a\": 1, \"b\": true}"}) {
        writeFile(dir.path / "prefs.json", content);
        Prefs copy = Prefs::readOnlyCopy(dir.path);
        EXPECT_FALSE(copy.persistent());
        copy.setInt("a", 7);
        EXPECT_EQ(copy.getInt("a"), 7);
        EXPECT_EQ(readFile(dir.path / "prefs.json"), content);
        EXPECT_EQ(dirEntries(dir.path), std::vector<std::string>{"prefs.json"});
    }
}

TEST(Prefs, ASaveKilledAtAnyMomentLeavesTheOldOrTheNewStoreWhole) {
    // Each child counts on from what the last one left: every key holds the same count, always a whole save.
    TempDir dir;
    const int kKeys = 17;
    int last = 0;
    testsupport::killRepeatedly(
        200, std::chrono::milliseconds(15),
        [&](long) {
            Prefs store(dir.path);
            // Runs until the process is killed. It goes on from the count on disk; with no file
            // yet getInt gives 0, so the first count is 1.
            for (int n = store.getInt("k0") + 1;; ++n) {
                // The batch ends with each turn of the loop and writes all 18 values at once.
                // Without it every set would be a save of its own, and a kill between two of them
                // would leave a whole file with mixed counts, failing the checks below.
                const Prefs::Batch oneWrite(store);
                for (int k = 0; k < kKeys; ++k) store.setInt("k" + std::to_string(k), n);
                store.setString("name", "Núria " + std::to_string(n));
            }
        },
        [&](int round) {
            // Read before a store is opened on the folder, since opening could move a broken file
            // aside and hide it.
            const std::string text = readFile(dir.path / "prefs.json");
            if (text.empty()) return;  // killed before its first save
            // With exceptions turned off, broken JSON gives a discarded value that is not an
            // object, so the next check reports it with its round and text.
            const auto doc = nlohmann::json::parse(text, nullptr, false);
            ASSERT_TRUE(doc.is_object()) << "round " << round << ": a file that is not whole: " << text;
            Prefs next(dir.path);
            EXPECT_TRUE(next.movedAside().empty() && next.droppedKeys().empty()) << next.lastError();
            const int n = next.getInt("k0");
            // Equal is allowed: the child may be killed before it finishes a new save. A lower
            // count would mean that a finished save was lost.
            EXPECT_GE(n, last) << "round " << round << ": an older store came back";
            for (int k = 0; k < kKeys; ++k) EXPECT_EQ(next.getInt("k" + std::to_string(k)), n) << "round " << round;
            EXPECT_EQ(next.getString("name"), "Núria " + std::to_string(n));
            EXPECT_EQ(dirEntries(dir.path), std::vector<std::string>{"prefs.json"}) << "leftovers removed at start";
            last = n;
        });
    // If no save ever finished, each round would return early and the test would pass without
    // checking anything.
    EXPECT_GT(last, 0) << "the kills should land after some saves";
}

TEST(Prefs, ASaveReplacesTheFileInsteadOfRewritingIt) {
    // Whoever holds the old file open keeps reading it whole: the new content arrives by rename, so there is
    // never a moment at which the file on disk is half written.
    TempDir dir;
    Prefs store(dir.path);
    store.setString("key_player1", "Ana");
    const std::string before = readFile(store.filePath());
    // Opened before the second save, so the stream stays tied to the old file even after its name
    // points to a new one.
    std::ifstream old(store.filePath(), std::ios::binary);
    struct stat st1 {};
    ASSERT_EQ(::stat(store.filePath().c_str(), &st1), 0);
    store.setString("key_player1", "Bea");
    struct stat st2 {};
    ASSERT_EQ(::stat(store.filePath().c_str(), &st2), 0);
    // The old file cannot give up its inode number while the stream holds it open, so a different
    // number proves that a new file took the name.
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
        // The inner batch has ended but the outer one has not, so neither "a" nor "b" may be on
        // disk yet.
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
    // Deleting a key that does not exist is harmless and must not disturb the others.
    store.deleteKey("missing");
    EXPECT_EQ(Prefs(dir.path).keys(), std::vector<std::string>{"b"});
    store.deleteAll();
    EXPECT_TRUE(Prefs(dir.path).keys().empty());
    // The file stays and holds an empty object; an empty file would count as corrupt at the next
    // opening.
    EXPECT_EQ(nlohmann::json::parse(readFile(store.filePath())), nlohmann::json::object());
}

TEST(Prefs, AnUnusableDirectoryLeavesAWorkingStoreInMemory) {
    TempDir dir;
    writeFile(dir.path / "plain-file", "x");
    // No folder can be made beneath a regular file, whatever rights the user has, so unlike a
    // permission this also fails for root.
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
    // Opening another folder replaces what is in memory: keys of the first store must not be mixed
    // into the second.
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
    // The swap gives back the store that was current. It must be undone before mine goes out of
    // scope, or prefs() would refer to a destroyed store.
    EXPECT_EQ(platform::setCurrentPrefs(previous), &mine);
}
