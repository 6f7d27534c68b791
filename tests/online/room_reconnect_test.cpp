// A person whose connection drops comes back with its token: the seat is its own again and the state is the match
// as it stands, whether it left in the middle of its bonus choice or while its token was still walking; a person
// away longer than the grace period has a computer standing in, which hands the seat back on return.
#include <gtest/gtest.h>

#include <thread>

#include "online/room_client.h"

namespace online_test {
namespace {

struct Room {
    ServerProcess server{{"--grace", "1"}};
    Person ana{std::make_unique<RoomClient>(server.port())}, bo{std::make_unique<RoomClient>(server.port())};
    std::string code;

    Room() {
        ana.client->hello();
        bo.client->hello();
        const json made = ana.client->create({"person", "bot", "person", "off"}, "Ana");
        code = made["code"];
        ana.seat = made["seat"];
        ana.token = made["token"];
        const json joined = bo.client->join(code, "Bo");
        bo.seat = joined["seat"];
        bo.token = joined["token"];
        ana.client->until([](const json& j) { return j.value("type", "") == "state" && j["seats"][2]["taken"] == true; });
        ana.client->act("start");
    }

    // Ana's connection drops; a new one comes back with her token. Answers the state it finds.
    json reconnectAna() {
        ana.client.reset();
        ana.client = std::make_unique<RoomClient>(server.port());
        ana.client->hello();
        const json back = ana.client->rejoin(code, ana.token);
        EXPECT_EQ(back.value("type", ""), "joined") << back.dump();
        EXPECT_EQ(back.value("seat", -1), ana.seat);
        EXPECT_TRUE(back.value("back", false));
        EXPECT_FALSE(back.contains("token"));
        ana.acted = -1;
        auto state = ana.client->until([](const json& j) { return j.value("type", "") == "state"; });
        return state ? *state : json();
    }
};

bool anaChoosesBonus(const Person& p) {
    const json& s = p.client->latest();
    if (p.seat != 0 || !s.contains("awaiting") || !s.contains("position")) return false;
    const int count = s["position"]["count"];
    return s["awaiting"]["seat"] == 0 && s["awaiting"]["what"] == "choose" && (count == 20 || count == 10);
}

bool anaJustMoved(const Person& p) {
    const json& s = p.client->latest();
    return p.seat == 0 && s.contains("event") && s["event"]["kind"] == "move" && s["event"]["seat"] == 0 &&
           s["event"]["by"] == "person";
}

TEST(RoomReconnect, DuringABonusChoiceTheSeatAndTheChoiceComeBack) {
    // A bonus comes with a capture or a token at the goal; a few matches are enough to meet one.
    for (int attempt = 0; attempt < 6; ++attempt) {
        Room room;
        if (!playUntil({&room.ana, &room.bo}, anaChoosesBonus)) continue;
        const json before = room.ana.client->latest();
        const json now = room.reconnectAna();
        EXPECT_EQ(now["awaiting"]["seat"], 0);
        EXPECT_EQ(now["awaiting"]["what"], "choose");
        EXPECT_EQ(now["awaiting"]["legal"], before["awaiting"]["legal"]);
        EXPECT_EQ(now["position"], before["position"]);
        EXPECT_EQ(now["seats"][0]["connected"], true);
        // The choice is still hers to make, and it is taken.
        room.ana.client->act("move", {{"slot", now["awaiting"]["legal"][0]}});
        const auto moved = room.ana.client->until([](const json& j) { return j.value("type", "") != "state" || j["event"]["kind"] == "move"; });
        ASSERT_TRUE(moved);
        EXPECT_EQ((*moved)["event"]["seat"], 0) << moved->dump();
        EXPECT_EQ((*moved)["event"]["count"], before["position"]["count"]);
        return;
    }
    FAIL() << "no bonus choice came up in six matches";
}

TEST(RoomReconnect, DuringAWalkTheBoardIsAsTheMoveLeftIt) {
    Room room;
    ASSERT_TRUE(playUntil({&room.ana, &room.bo}, anaJustMoved));
    const json before = room.ana.client->latest();
    const json now = room.reconnectAna();
    // Nobody waits on Ana while she is away, so the board is where her move left it, or later by the others' turns.
    if (before.contains("awaiting") && before["awaiting"]["seat"] == 0) {
        EXPECT_EQ(now["position"], before["position"]);
        EXPECT_EQ(now["awaiting"], before["awaiting"]);
    }
    for (int slot = 0; slot < 4; ++slot) EXPECT_EQ(now["position"]["tokens"][slot], before["position"]["tokens"][slot]);
    EXPECT_EQ(now["event"]["kind"], "back");
    // And the match goes on with her.
    EXPECT_TRUE(playUntil({&room.ana, &room.bo}, anaJustMoved));
}

TEST(RoomReconnect, AfterTheGraceAComputerStandsInAndHandsTheSeatBack) {
    Room room;
    ASSERT_TRUE(playUntil({&room.ana, &room.bo}, [](const Person& p) {
        const json& s = p.client->latest();
        return p.seat == 0 && s.contains("awaiting") && s["awaiting"]["seat"] == 0 && s["awaiting"]["what"] == "throw";
    }));
    const std::uint64_t throwsBefore = room.ana.client->latest()["throws"];
    room.ana.client.reset();
    // Bo sees Ana away, then her seat played by a computer once the grace second has passed.
    const auto standIn = room.bo.client->until([](const json& j) {
        return j.value("type", "") == "state" && j["seats"][0]["standIn"] == true && j["event"]["seat"] == 0 &&
               j["event"]["by"] == "computer";
    });
    ASSERT_TRUE(standIn);
    EXPECT_EQ((*standIn)["seats"][0]["connected"], false);
    EXPECT_GT((*standIn)["throws"].get<std::uint64_t>(), throwsBefore);
    room.bo.acted = -1;
    const json now = room.reconnectAna();
    EXPECT_EQ(now["seats"][0]["standIn"], false);
    EXPECT_EQ(now["seats"][0]["connected"], true);
    // Her turns are hers again.
    EXPECT_TRUE(playUntil({&room.ana, &room.bo}, anaJustMoved));
}

}  // namespace
}  // namespace online_test
