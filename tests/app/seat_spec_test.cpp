// The --seats set-up: what is understood, what is refused with a message, and how it lands in the preferences.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "app/seat_spec.h"
#include "platform/prefs.h"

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
        {"Y:", "kind"},
    };
    for (const Case& c : cases) {
        const SeatParse p = parseSeats(c.text);
        EXPECT_FALSE(p.ok()) << c.text;
        EXPECT_NE(p.error.find(c.mentions), std::string::npos) << c.text << " -> " << p.error;
    }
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

}  // namespace
}  // namespace brevaloapp
