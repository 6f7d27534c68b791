// The server trusts no client: every kind of bad message is refused with its own error, to its sender only, and
// changes nothing; the room plays on and the server stays up.
#include <gtest/gtest.h>

#include <boost/beast/http.hpp>

#include <algorithm>
#include <thread>

#include "online/room_client.h"

namespace online_test {
namespace {

struct Case {
    const char* what;
    char who;            // 'a' the person on turn (choosing), 'b' the other person, 'c' a stranger greeted, 'd' one not greeted
    std::string text;    // "@SEQ" stands for the room's sequence number, "@OLD" for an earlier one, "@LEGAL" a legal slot
    const char* code;
};

std::string filled(std::string text, const json& state) {
    const auto put = [&](const std::string& key, const std::string& value) {
        for (auto at = text.find(key); at != std::string::npos; at = text.find(key)) text.replace(at, key.size(), value);
    };
    const long long seq = state["seq"];
    put("@SEQ", std::to_string(seq));
    put("@OLD", std::to_string(seq - 1));
    put("@LEGAL", state["awaiting"]["legal"][0].dump());
    int illegal = -1;
    for (int slot = 0; slot < 4; ++slot)
        if (std::find(state["awaiting"]["legal"].begin(), state["awaiting"]["legal"].end(), slot) == state["awaiting"]["legal"].end())
            illegal = slot;
    put("@OWNILLEGAL", std::to_string(illegal < 0 ? 4 : illegal));
    return text;
}

TEST(RoomRefusals, EachBadMessageIsRefusedAndChangesNothing) {
    ServerProcess server;
    Person ana{std::make_unique<RoomClient>(server.port())}, bo{std::make_unique<RoomClient>(server.port())};
    RoomClient stranger(server.port()), silent(server.port());
    ana.client->hello();
    bo.client->hello();
    stranger.hello();
    const json made = ana.client->create({"person", "person", "off", "off"}, "Ana");
    const std::string code = made["code"];
    ana.seat = made["seat"];
    bo.seat = bo.client->join(code, "Bo")["seat"];
    ana.client->until([](const json& j) { return j.value("type", "") == "state" && j["seats"][1]["taken"] == true; });
    ana.client->act("start");
    // Play on until Ana must choose a token.
    ASSERT_TRUE(playUntil({&ana, &bo}, [](const Person& p) {
        const json& s = p.client->latest();
        return p.seat == 0 && s.contains("awaiting") && s["awaiting"]["seat"] == 0 && s["awaiting"]["what"] == "choose";
    }));
    bo.client->until([&](const json& j) { return j.value("seq", -1) == ana.client->latest()["seq"]; }, std::chrono::milliseconds(2000));
    const json before = ana.client->latest();
    // The table is sent at once; let the connections' message allowance fill up again after the play.
    std::this_thread::sleep_for(std::chrono::milliseconds(1600));

    const std::vector<Case> cases{
        {"not JSON", 'a', "throw the die!", "malformed"},
        {"not an object", 'a', "[1, 2, 3]", "malformed"},
        {"no type", 'a', R"({"seq": @SEQ})", "malformed"},
        {"a type that is not text", 'a', R"({"type": 7, "seq": @SEQ})", "malformed"},
        {"an unknown type", 'a', R"({"type": "teleport", "seq": @SEQ})", "unknown-type"},
        {"no sequence number", 'a', R"({"type": "move", "slot": @LEGAL})", "malformed"},
        {"a negative sequence number", 'a', R"({"type": "move", "seq": -1, "slot": @LEGAL})", "malformed"},
        {"a slot that is text", 'a', R"({"type": "move", "seq": @SEQ, "slot": "@LEGAL"})", "malformed"},
        {"a slot off the board", 'a', R"({"type": "move", "seq": @SEQ, "slot": 99})", "malformed"},
        {"a stale state", 'a', R"({"type": "move", "seq": @OLD, "slot": @LEGAL})", "stale"},
        {"a throw when a choice is due", 'a', R"({"type": "throw", "seq": @SEQ})", "wrong-step"},
        {"another colour's token", 'a', R"({"type": "move", "seq": @SEQ, "slot": 5})", "illegal"},
        {"an own token that cannot move", 'a', R"({"type": "move", "seq": @SEQ, "slot": @OWNILLEGAL})", "illegal"},
        {"a second start", 'a', R"({"type": "start", "seq": @SEQ})", "started"},
        {"a reaction not in the set", 'a', R"({"type": "emote", "seq": @SEQ, "emote": "<b>hi</b>"})", "emote"},
        {"another protocol version", 'a', R"({"type": "hello", "version": 2})", "version"},
        {"a create from a seated player", 'a', R"({"type": "create", "seats": ["person", "off", "off", "off"]})", "in-room"},
        {"oversized", 'a', R"({"type": "move", "seq": @SEQ, "slot": @LEGAL, "pad": ")" + std::string(6000, 'x') + "\"}", "too-big"},
        {"out of turn: a move", 'b', R"({"type": "move", "seq": @SEQ, "slot": @LEGAL})", "not-your-turn"},
        {"out of turn: a throw", 'b', R"({"type": "throw", "seq": @SEQ})", "not-your-turn"},
        {"not in the room", 'c', R"({"type": "move", "seq": @SEQ, "slot": @LEGAL})", "no-room"},
        {"a code no room has", 'c', R"({"type": "join", "code": "ZZZZZZ", "name": "x"})", "no-room"},
        {"a code with look-alikes", 'c', R"({"type": "join", "code": "O0I1L5", "name": "x"})", "no-room"},
        {"a forged token", 'c', R"({"type": "rejoin", "code": ")" + code + R"(", "token": "00000000000000000000000000000000"})", "token"},
        {"a seat kind that does not exist", 'c', R"({"type": "create", "seats": ["person", "god", "off", "off"]})", "malformed"},
        {"a room of one", 'c', R"({"type": "create", "seats": ["person", "off", "off", "off"]})", "seats"},
        {"no hello first", 'd', R"({"type": "join", "code": ")" + code + R"(", "name": "x"})", "hello-first"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RoomClient& sender = c.who == 'a' ? *ana.client : c.who == 'b' ? *bo.client : c.who == 'c' ? stranger : silent;
        sender.sendText(filled(c.text, before));
        const auto answer = sender.next(std::chrono::milliseconds(3000));
        ASSERT_TRUE(answer);
        EXPECT_EQ((*answer)["type"], "error") << answer->dump();
        EXPECT_EQ((*answer)["code"], c.code) << answer->dump();
        EXPECT_TRUE((*answer)["message"].is_string());
    }
    // Nobody saw a new state: the room is as it was.
    for (RoomClient* c : {ana.client.get(), bo.client.get()})
        for (const json& m : c->drain()) EXPECT_NE(m.value("type", ""), "state") << m.dump();
    EXPECT_EQ(ana.client->latest(), before);

    // A flood: far more messages than a connection may send at once; the excess is refused, nothing changes.
    int floods = 0;
    for (int i = 0; i < 80; ++i) bo.client->sendText(R"({"type": "teleport"})");
    while (auto m = bo.client->next(std::chrono::milliseconds(500))) {
        EXPECT_NE((*m)["type"], "state");
        floods += (*m)["code"] == "flood";
    }
    EXPECT_GT(floods, 0);

    // A message past the hard cap closes that connection only.
    stranger.sendText(std::string(70 * 1024, ' '));
    stranger.next(std::chrono::milliseconds(2000));
    EXPECT_TRUE(stranger.closed());
    ASSERT_TRUE(server.alive());

    // The room plays on: the refused moves left Ana's choice to her, and a legal one is taken.
    ana.client->act("move", {{"slot", before["awaiting"]["legal"][0]}});
    const auto moved = ana.client->until([](const json& j) { return j.value("type", "") == "state"; });
    ASSERT_TRUE(moved);
    EXPECT_EQ((*moved)["seq"], before["seq"].get<long long>() + 1);
    EXPECT_EQ((*moved)["event"]["kind"], "move");
}

TEST(RoomRefusals, CodesCannotBeTriedOutAndForeignPagesCannotConnect) {
    ServerProcess server;
    RoomClient guesser(server.port());
    guesser.hello();
    int slowed = 0;
    for (int i = 0; i < 14; ++i) {
        guesser.send({{"type", "join"}, {"code", "ABCDE" + std::string(1, "FGHJKMNPQRSTVW"[i])}, {"name", "g"}});
        const auto m = guesser.next();
        ASSERT_TRUE(m);
        slowed += (*m)["code"] == "slow-down";
    }
    EXPECT_GE(slowed, 3);
    // Another connection from the same address is slowed down as well.
    RoomClient second(server.port());
    second.hello();
    second.send({{"type", "join"}, {"code", "ABCDEF"}, {"name", "g"}});
    EXPECT_EQ((*second.next())["code"], "slow-down");

    // A page of another site is refused at the handshake; the server's own page is let in.
    EXPECT_THROW(RoomClient(server.port(), "http://evil.example"), boost::system::system_error);
    RoomClient own(server.port(), "http://127.0.0.1:" + std::to_string(server.port()));
    own.hello();
    EXPECT_FALSE(own.closed());
}

}  // namespace
}  // namespace online_test
