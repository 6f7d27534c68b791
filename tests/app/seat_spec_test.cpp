// The --seats set-up: what is understood, what is refused with a message, and how it lands in the preferences.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "app/seat_spec.h"
#include "platform/prefs.h"
#include "shell/stored_keys.h"
#include "support/test_store.h"

namespace brevaloapp {
namespace {

TEST(SeatSpec, ParsesKindsLettersAndNames) {
    const SeatParse p = parseSeats("Y:bot,b:HUMAN:Ana: la \"%s\",R:off,G:bot:");
    ASSERT_TRUE(p.ok()) << p.error;
    EXPECT_TRUE(p.seats[0].active && p.seats[0].bot);
    EXPECT_FALSE(p.seats[0].name.has_value());
    EXPECT_TRUE(p.seats[1].active && !p.seats[1].bot);
    EXPECT_EQ(p.seats[1].name.value(), "Ana: la \"%s\"");
    EXPECT_FALSE(p.seats[2].active);
    EXPECT_EQ(p.seats[3].name.value(), "");
    // Seats that are not named are off.
    const SeatParse two = parseSeats("R:bot,B:bot");
    ASSERT_TRUE(two.ok());
    EXPECT_FALSE(two.seats[0].active);
    EXPECT_TRUE(two.seats[1].active && two.seats[2].active);
    EXPECT_FALSE(two.seats[3].active);
}

TEST(SeatSpec, RefusesWhatItDoesNotKnowWithAMessage) {
    struct Case {
        const char* text;
        const char* mentions;
    };
    const Case cases[] = {
        {"X:bot", "letter"},      {"Y:robot", "kind"},    {"Y:bot,Y:off", "twice"}, {"Y", "LETTER:KIND"},
        {"", "empty"},            {"YB:bot", "letter"},   {"Y:bot,", "LETTER:KIND"}, {":bot", "letter"},
        {"Y:", "kind"},           {"Y:wizard", "expert"},
    };
    for (const Case& c : cases) {
        const SeatParse p = parseSeats(c.text);
        EXPECT_FALSE(p.ok()) << c.text;
        EXPECT_NE(p.error.find(c.mentions), std::string::npos) << c.text << " -> " << p.error;
    }
}

TEST(SeatSpec, ComputerSeatLevelsParseStoreAndReadBack) {
    const SeatParse p = parseSeats("Y:easy,B:BOT:Bo,R:Hard,G:expert:Ex");
    ASSERT_TRUE(p.ok()) << p.error;
    const bots::BotLevel want[4] = {bots::BotLevel::Easy, bots::BotLevel::Normal, bots::BotLevel::Hard,
                                    bots::BotLevel::Expert};
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(p.seats[i].active && p.seats[i].bot) << i;
        EXPECT_EQ(p.seats[i].level, want[i]) << i;
        // The stored word names the same level again.
        EXPECT_EQ(bots::levelNamed(bots::levelName(want[i])), want[i]);
    }
    testsupport::TestStore store("seat_levels");
    storeSeats(store.prefs(), p.seats);
    EXPECT_EQ(store.prefs().getString("key_botlevel1"), "easy");
    EXPECT_EQ(store.prefs().getString("key_botlevel2"), "bot");
    for (int i = 0; i < 4; ++i) EXPECT_EQ(CompleteProject::StoredPrefs::botLevel(i), want[i]) << i;

    // A human seat keeps the level stored for it, for when it is a computer seat again.
    storeSeats(store.prefs(), parseSeats("Y:human,B:off").seats);
    EXPECT_EQ(store.prefs().getString("key_botlevel1"), "easy");

    // Odd stored values are the normal bot: nothing stored, another word, other letter case, a number.
    store.prefs().deleteKey("key_botlevel1");
    store.prefs().setString("key_botlevel2", "Expert");
    store.prefs().setString("key_botlevel3", "expert ");
    store.prefs().setInt("key_botlevel4", 3);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(CompleteProject::StoredPrefs::botLevel(i), bots::BotLevel::Normal) << i;
    EXPECT_EQ(CompleteProject::StoredPrefs::botLevel(7), bots::BotLevel::Normal) << "no such seat";
}

TEST(SeatSpec, StoresTheSeatsUnderTheMenuKeys) {
    const auto dir = std::filesystem::path(::testing::TempDir()) / ("seat_spec_store_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    platform::Prefs store(dir);
    store.setString("key_player1", "Kept");
    storeSeats(store, parseSeats("Y:bot,B:human:Eva,G:bot:Zoë").seats);
    EXPECT_EQ(store.getInt("key_active1"), 1);
    EXPECT_EQ(store.getInt("key_robot1"), 1);
    EXPECT_EQ(store.getString("key_player1"), "Kept");
    EXPECT_EQ(store.getInt("key_robot2"), 0);
    EXPECT_EQ(store.getString("key_player2"), "Eva");
    EXPECT_EQ(store.getInt("key_active3"), 0);
    EXPECT_EQ(store.getString("key_player4"), "Zoë");
    EXPECT_EQ(storedSeatsInPlay(store), 3);
    EXPECT_EQ(storedHumanSeats(store), 1);
    // Written through to the file: a new store of the same directory reads it back.
    platform::Prefs again(dir);
    EXPECT_EQ(again.getString("key_player4"), "Zoë");
    std::filesystem::remove_all(dir);
}


// A set-up for this run only: the run sees it, the file keeps the menu's set-up (or goes on lacking a key), and
// the menu's own later change of a key is stored as ever.
TEST(SeatSpec, ASetUpForThisRunLeavesTheStoredOneAlone) {
    const auto dir = std::filesystem::path(::testing::TempDir()) / ("seat_spec_once_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    {
        platform::Prefs store(dir);
        storeSeats(store, parseSeats("Y:human:Ana,B:bot:Bo").seats);
        store.setInt("key_opt_effectsoff", 1);
        storeSeats(store, parseSeats("Y:bot:Once,R:human:Rita,G:expert").seats, true);
        EXPECT_EQ(store.getString("key_player1"), "Once");
        EXPECT_EQ(store.getInt("key_robot1"), 1);
        EXPECT_EQ(store.getInt("key_active2"), 0);
        EXPECT_EQ(store.getString("key_botlevel4"), "expert");
        EXPECT_EQ(storedSeatsInPlay(store), 3);
        // Another key stored meanwhile writes the file, still with the menu's seats.
        store.setInt("key_opt_effectsoff", 0);
        platform::Prefs seen(dir);
        EXPECT_EQ(seen.getString("key_player1"), "Ana");
        EXPECT_EQ(seen.getInt("key_robot1"), 0);
        EXPECT_EQ(seen.getInt("key_active2"), 1);
        EXPECT_FALSE(seen.hasKey("key_player3"));
        EXPECT_FALSE(seen.hasKey("key_botlevel4"));
        EXPECT_EQ(seen.getInt("key_opt_effectsoff"), 0);
        // The menu stores a name the ordinary way: that one is kept.
        store.setString("key_player3", "Menu");
    }
    platform::Prefs again(dir);
    EXPECT_EQ(again.getString("key_player3"), "Menu");
    EXPECT_EQ(again.getString("key_player1"), "Ana");
    EXPECT_EQ(again.getInt("key_active4"), 0);
    std::filesystem::remove_all(dir);
}

TEST(SeatSpec, NamesFromOutsideFollowTheMenusField) {
    auto p = parseSeats(std::string("Y:human:") + std::string(300, 'x') + ",B:bot:\x1b[31mRed\x07,R:human:Zoë Ñandú Østergård-Lindqvist");
    ASSERT_TRUE(p.ok()) << p.error;
    fitNamesToMenu(p.seats);
    EXPECT_EQ(*p.seats[0].name, std::string(20, 'x'));
    EXPECT_EQ(*p.seats[1].name, "[31mRed");
    EXPECT_EQ(*p.seats[2].name, "Zoë Ñandú Østergård-");
    EXPECT_FALSE(p.seats[3].name.has_value());
}

}  // namespace
}  // namespace brevaloapp
