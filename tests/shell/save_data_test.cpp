/*
 * Checks the first-run defaults, the process-wide settings and the functions that interpret stored
 * values. The SaveData tests write defaults into a store in a temporary directory and compare the
 * file as well as the values read back, then load scenes to see that the component acts early
 * enough and survives once. The StoredPrefs tests put raw values in the current store, because
 * those readers take no store as an argument.
 */
#include "shell/save_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/prefs.h"
#include "platform/scene.h"
#include "runtime/core/runtime.h"
#include "runtime/prefs/temp_dir.h"
#include "shell/stored_keys.h"

using testutil::readFile;
using testutil::TempDir;
using testutil::writeFile;

namespace {

// The tests compare whole key lists, so a new, dropped or moved default has to be changed here
// too.
const std::vector<std::string> kTableOrder = {
    "key_player1",      "key_player2",       "key_player3",      "key_player4",        "key_active1",
    "key_active2",      "key_active3",       "key_active4",      "key_robot1",         "key_robot2",
    "key_robot3",       "key_robot4",        "key_opt_autoturn", "key_opt_timelimit",  "key_opt_musicoff",
    "key_opt_effectsoff", "key_opt_quality",
};

std::vector<std::string> fileKeys(const std::filesystem::path& p) {
    // ordered_json keeps the keys as they stand in the file; plain json would sort them and hide a
    // wrong order.
    const auto doc = nlohmann::ordered_json::parse(readFile(p));
    std::vector<std::string> keys;
    for (const auto& [k, v] : doc.items()) keys.push_back(k);
    return keys;
}

void expectFirstRunValues(const platform::Prefs& store) {
    for (int k = 1; k <= 4; ++k) {
        const std::string n = std::to_string(k);
        EXPECT_EQ(store.getString("key_player" + n), "player" + n);
        EXPECT_EQ(store.getInt("key_active" + n), 1);
        // An absent integer also reads as 0, so presence is checked separately wherever 0 is the
        // default.
        EXPECT_TRUE(store.hasKey("key_robot" + n));
        EXPECT_EQ(store.getInt("key_robot" + n), 0);
    }
    for (const char* key :
         {"key_opt_autoturn", "key_opt_timelimit", "key_opt_musicoff", "key_opt_effectsoff", "key_opt_quality"}) {
        EXPECT_TRUE(store.hasKey(key)) << key;
        EXPECT_EQ(store.getInt(key), 0) << key;
    }
}

// Makes a store in a temp directory the current one for the length of a test.
struct CurrentStore {
    // Declaration order matters: the store needs the directory, and previous needs the store. The
    // destructor restores the old store first, then the members go in reverse, so the current
    // store never points at a dead one.
    TempDir dir;
    platform::Prefs store{dir.path};
    platform::Prefs* previous = platform::setCurrentPrefs(&store);
    ~CurrentStore() { platform::setCurrentPrefs(previous); }
};

}  // namespace

TEST(SaveData, FirstRunWritesEveryDefaultInTableOrder) {
    TempDir dir;
    {
        platform::Prefs store(dir.path);
        SaveData::writeDefaults(store);
        EXPECT_EQ(store.keys(), kTableOrder);
    }
    EXPECT_EQ(fileKeys(dir.path / "prefs.json"), kTableOrder);
    // A second store on the same directory shows that the values reached the file and not just
    // memory.
    const platform::Prefs reloaded(dir.path);
    expectFirstRunValues(reloaded);
}

TEST(SaveData, PresentKeysAreLeftAloneWhateverTheyHold) {
    TempDir dir;
    platform::Prefs store(dir.path);
    store.setString("key_player3", "Núria");
    store.setInt("key_active2", 0);
    store.setString("key_opt_quality", "High");  // a wrong type still counts as present
    store.setInt("key_robot4", 7);
    SaveData::writeDefaults(store);

    // Keys already present keep their places in the order they were set; the 13 missing ones
    // follow in table order, for 17 in all.
    std::vector<std::string> expected = {"key_player3", "key_active2", "key_opt_quality", "key_robot4"};
    for (const std::string& k : kTableOrder)
        if (std::find(expected.begin(), expected.end(), k) == expected.end()) expected.push_back(k);
    // Read while the store is still open, so the defaults must be on disk without waiting for its
    // destructor.
    EXPECT_EQ(fileKeys(dir.path / "prefs.json"), expected);
    const platform::Prefs reloaded(dir.path);
    EXPECT_EQ(reloaded.getString("key_player3"), "Núria");
    EXPECT_EQ(reloaded.getInt("key_active2"), 0);
    EXPECT_EQ(reloaded.getString("key_opt_quality"), "High");
    EXPECT_EQ(reloaded.getInt("key_robot4"), 7);
    EXPECT_EQ(reloaded.getString("key_player1"), "player1");
}

TEST(SaveData, ACorruptStoreIsKeptAsideAndTheGameStartsOnDefaults) {
    // Cut-off JSON, no JSON, an array in place of an object, and an object holding a boolean: each
    // makes the whole file count as corrupt.
    const char* contents[] = {"{\"key_player1\": \"An", "not json", "[1, 2, 3]", "{\"key_active1\": false}"};
    for (const char* content : contents) {
        SCOPED_TRACE(content);
        TempDir dir;
        writeFile(dir.path / "prefs.json", content);
        platform::Prefs store(dir.path);
        // Nothing is salvaged, not even from the file that parses but holds an unsupported value.
        EXPECT_TRUE(store.keys().empty());
        SaveData::writeDefaults(store);
        EXPECT_EQ(readFile(dir.path / "prefs.json.corrupt-1"), content);
        EXPECT_EQ(fileKeys(dir.path / "prefs.json"), kTableOrder);
        expectFirstRunValues(platform::Prefs(dir.path));
    }
}

TEST(SaveData, ProcessWideSettingsStartAndResetToTheirStartValues) {
    // These settings are static, so an earlier test may have changed them.
    SaveData::reset();
    EXPECT_FALSE(SaveData::myDebug);
    EXPECT_FLOAT_EQ(SaveData::PAUSE, 3.0f);
    EXPECT_EQ(SaveData::gameMode, "3D");
    SaveData::myDebug = true;
    SaveData::PAUSE = 0.5f;
    SaveData::gameMode = "2D";
    SaveData::reset();
    EXPECT_FALSE(SaveData::myDebug);
    EXPECT_FLOAT_EQ(SaveData::PAUSE, 3.0f);
    EXPECT_EQ(SaveData::gameMode, "3D");
}

namespace {
// Stands for the menu's start-up, which reads the stored names when its scene starts.
struct NameReader : platform::Component {
    std::string seen;
    void start() override { seen = platform::prefs().getString("key_player1"); }
};

// Only objects kept across scene loads are counted, so a copy that belongs to the current scene
// alone does not show up here.
int survivingSaveData(platform::Runtime& rt) {
    int n = 0;
    for (const auto& o : rt.persistent().objects())
        if (o->getComponent<SaveData>() != nullptr) ++n;
    return n;
}
}  // namespace

TEST(SaveData, ItsObjectSurvivesSceneLoadsOnceAndWritesDefaultsBeforeTheMenuReads) {
    CurrentStore current;
    SaveData::reset();
    platform::Runtime rt;
    NameReader* reader = nullptr;
    rt.registerScene("brevalomenu", [&](platform::Scene& s) {
        reader = &s.createObject("MenuController").addComponent<NameReader>();  // created first on purpose
        s.createObject("SaveData").addComponent<SaveData>();
    });
    rt.registerScene("brevalogame", [](platform::Scene& s) { s.createObject("tablero"); });

    rt.requestLoad("brevalomenu");
    ASSERT_NE(reader, nullptr);
    // The reader's object comes first in the scene, so its start sees "player1" only if SaveData
    // writes the defaults in a step that runs before any start.
    EXPECT_EQ(reader->seen, "player1");
    EXPECT_EQ(current.store.keys(), kTableOrder);

    SaveData::gameMode = "2D";
    rt.requestLoad("brevalogame");
    EXPECT_NE(platform::find("SaveData"), nullptr);
    EXPECT_EQ(SaveData::gameMode, "2D");

    // Back to the menu, twice: its fresh SaveData copies do not pile up among the survivors.
    rt.requestLoad("brevalomenu");
    // A frame runs after each load, so the extra copy has had the chance to go before the
    // survivors are counted.
    rt.frame(1.0f / 60);
    rt.requestLoad("brevalomenu");
    rt.frame(1.0f / 60);
    EXPECT_EQ(survivingSaveData(rt), 1);
    EXPECT_EQ(current.store.getString("key_player1"), "player1");
    SaveData::reset();
}

TEST(StoredPrefs, ReadersFollowTheStoredValues) {
    CurrentStore current;
    platform::Prefs& p = current.store;
    struct Case {
        const char* what;
        int stored;  // -100 leaves the keys absent
        bool takesPart, autoTurn, timeLimit, effectsToggle, effectsAllowed;
    };
    // Seats, the time limit and the music switch need exactly 1, while auto turn accepts any value
    // but 0. Effects are allowed only at 0, so a stored 2 leaves the toggle unset and still
    // silences them.
    const Case cases[] = {
        {"absent", -100, false, false, false, false, true},
        {"0", 0, false, false, false, false, true},
        {"1", 1, true, true, true, true, false},
        {"2", 2, false, true, false, false, false},
        {"-1", -1, false, true, false, false, false},
    };
    using namespace CompleteProject::StoredPrefs;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the previous case, without which "absent" would depend on the order of the table.
        p.deleteAll();
        if (c.stored != -100) {
            for (int seat = 0; seat < 4; ++seat) {
                p.setInt(activeKey(seat), c.stored);
                p.setInt(robotKey(seat), c.stored);
            }
            for (auto key : {CompleteProject::kKeyAutoTurn, CompleteProject::kKeyTimeLimit,
                             CompleteProject::kKeyMusicOff, CompleteProject::kKeyEffectsOff})
                p.setInt(key, c.stored);
        }
        for (int seat = 0; seat < 4; ++seat) {
            EXPECT_EQ(seatTakesPart(seat), c.takesPart);
            EXPECT_EQ(seatIsBot(seat), c.takesPart);
        }
        EXPECT_EQ(autoTurnOn(), c.autoTurn);
        EXPECT_EQ(timeLimitOn(), c.timeLimit);
        // Shares the timeLimit column because both readers accept only 1.
        EXPECT_EQ(musicOff(), c.timeLimit);
        EXPECT_EQ(effectsOffToggle(), c.effectsToggle);
        EXPECT_EQ(soundEffectsAllowed(), c.effectsAllowed);
    }
}

TEST(StoredPrefs, SeatKeysAndNames) {
    CurrentStore current;
    using namespace CompleteProject::StoredPrefs;
    // Seats are numbered from 0 and keys from 1, so seat 3 uses key_active4.
    EXPECT_EQ(playerKey(0), "key_player1");
    EXPECT_EQ(activeKey(3), "key_active4");
    EXPECT_EQ(robotKey(1), "key_robot2");
    // -1 and 4 lie just outside the seats 0 to 3; such a seat gets an empty key and name and takes
    // no part.
    for (int bad : {-1, 4, 100}) {
        EXPECT_EQ(playerKey(bad), "");
        EXPECT_FALSE(seatTakesPart(bad));
        EXPECT_EQ(seatName(bad), "");
    }
    current.store.setString("key_player2", "Peña");
    current.store.setInt("key_player3", 5);  // a name of the wrong type reads as empty
    EXPECT_EQ(seatName(1), "Peña");
    EXPECT_EQ(seatName(2), "");
    // CurrentStore writes no defaults, so an absent name is empty here and not "player1".
    EXPECT_EQ(seatName(0), "");
}

TEST(StoredPrefs, QualityOutsideTheThreeEntriesIsNotAnEntry) {
    CurrentStore current;
    using namespace CompleteProject::StoredPrefs;
    EXPECT_EQ(qualityEntry(), 0);  // absent reads as 0, "Ultra"
    const struct {
        int stored;
        // No value means the stored number matches no entry, which keeps 3 or -1 distinct from
        // entry 0.
        std::optional<int> entry;
        const char* level;
    } cases[] = {{0, 0, "Ultra"}, {1, 1, "High"}, {2, 2, "Low"}, {3, std::nullopt, ""}, {-1, std::nullopt, ""}};
    for (const auto& c : cases) {
        current.store.setInt(CompleteProject::kKeyQuality, c.stored);
        EXPECT_EQ(qualityEntry(), c.entry) << c.stored;
        EXPECT_EQ(qualityLevelName(c.stored), c.level) << c.stored;
    }
    // The text "2" is not converted to a number; it reads as 0, just like an absent key.
    current.store.setString(CompleteProject::kKeyQuality, "2");
    EXPECT_EQ(qualityEntry(), 0);
}
