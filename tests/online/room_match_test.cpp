// A whole room match through a real server: two scripted people and two computer seats play to the results, the
// record the server writes passes brevalo --verify, and the same record with one changed throw fails it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <thread>

#include <sys/wait.h>

#include "online/room_client.h"

namespace online_test {
namespace {

int runVerify(const std::filesystem::path& record) {
    const std::string cmd = std::string(BREVALO_GAME_PROGRAM) + " --verify '" + record.string() + "' >/dev/null 2>&1";
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(RoomMatch, TwoPeopleAndTwoComputersPlayToTheResultsAndTheRecordVerifies) {
    ServerProcess server;
    Person ana{std::make_unique<RoomClient>(server.port())}, bo{std::make_unique<RoomClient>(server.port())};
    RoomClient& a = *ana.client;
    RoomClient& b = *bo.client;
    a.hello();
    b.hello();
    const json made = a.create({"person", "bot", "person", "easy"}, "Ana");
    ASSERT_EQ(made.value("type", ""), "joined") << made.dump();
    const std::string code = made["code"];
    EXPECT_EQ(code.size(), 6u);
    EXPECT_EQ(made["link"], "index.html?room=" + code);
    EXPECT_EQ(made["token"].get<std::string>().size(), 32u);
    const json joined = b.join(code, "Bo\x01\x1b[31m");
    ASSERT_EQ(joined.value("type", ""), "joined") << joined.dump();
    ana.seat = made["seat"];
    bo.seat = joined["seat"];
    EXPECT_EQ(ana.seat, 0);
    EXPECT_EQ(bo.seat, 2);

    // The lobby shows both people and the fingerprint of the commitment; names arrive as plain text.
    ASSERT_TRUE(a.until([](const json& j) { return j.value("type", "") == "state" && j["seats"][2]["taken"] == true; }));
    const json lobby = a.latest();
    EXPECT_EQ(lobby["phase"], "lobby");
    EXPECT_EQ(lobby["seats"][2]["name"], "Bo[31m");
    const std::string commitment = lobby["commitment"];
    EXPECT_EQ(lobby["fingerprint"], commitment.substr(0, 4) + "-" + commitment.substr(4, 4));
    EXPECT_FALSE(lobby.contains("seed"));

    b.drain();
    b.act("start");
    const auto notHost = b.until([](const json& j) { return j.value("type", "") == "error"; });
    ASSERT_TRUE(notHost);
    EXPECT_EQ((*notHost)["code"], "not-host");
    a.act("start");

    playUntil({&ana, &bo}, [](const Person&) { return false; });
    // Whichever person saw the end first stopped the play; the other's connection may still be a state behind.
    if (a.latest().value("phase", "") != "over") {
        ASSERT_TRUE(a.until([](const json& j) { return j.value("phase", "") == "over"; }));
    }
    const json end = a.latest();
    ASSERT_EQ(end.value("phase", ""), "over") << end.dump();
    EXPECT_EQ(end["ended"], "finished");
    EXPECT_EQ(end["commitment"], commitment);
    ASSERT_TRUE(end.contains("seed"));
    int placed = 0;
    for (const auto& p : end["position"]["places"]) placed += p.get<int>() > 0;
    EXPECT_GE(placed, 1);

    // The record is written when the match ends.
    std::filesystem::path record;
    for (int i = 0; i < 100 && record.empty(); ++i) {
        for (const auto& e : std::filesystem::directory_iterator(server.records()))
            if (e.path().extension() == ".json") record = e.path();
        if (record.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_FALSE(record.empty());
    json doc = json::parse(std::ifstream(record));
    EXPECT_EQ(doc["code"], code);
    EXPECT_EQ(doc["throws"].size(), end["throws"].get<std::size_t>());
    EXPECT_EQ(runVerify(record), 0);

    // One throw changed, nothing else: the record no longer verifies.
    json& t = doc["throws"][doc["throws"].size() / 2];
    t["value"] = t["value"].get<int>() % 6 + 1;
    const auto tampered = record.parent_path() / "tampered.json";
    std::ofstream(tampered) << doc.dump();
    EXPECT_EQ(runVerify(tampered), 1);
    // A seed that is not the committed one fails too, even with the throws recomputed from it.
    json other = json::parse(std::ifstream(record));
    other["commitment"] = std::string(64, '0');
    std::ofstream(tampered) << other.dump();
    EXPECT_EQ(runVerify(tampered), 1);
}

}  // namespace
}  // namespace online_test
