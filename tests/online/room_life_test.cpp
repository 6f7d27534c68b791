// A room's life around its match: spectators, reactions, leaving in the lobby and in the match, the time limit,
// the end when every person has gone; and the HTTP side of the same port (the web folder, the invite's QR code).
#include <gtest/gtest.h>

#include <boost/beast/http.hpp>

#include <fstream>
#include <thread>

#include "online/room_client.h"

namespace online_test {
namespace {

namespace http = boost::beast::http;

bool isState(const json& j) { return j.value("type", "") == "state"; }

TEST(RoomLife, WatchersReactionsAndLeaving) {
    ServerProcess server;
    Person ana{std::make_unique<RoomClient>(server.port())}, bo{std::make_unique<RoomClient>(server.port())};
    RoomClient cy(server.port()), watcher(server.port());
    for (RoomClient* c : {ana.client.get(), bo.client.get(), &cy, &watcher}) c->hello();
    const json made = ana.client->create({"person", "person", "off", "bot"}, "Ana", "instant");
    const std::string code = made["code"];
    ana.seat = 0;
    bo.seat = bo.client->join(code, "Bo")["seat"];
    EXPECT_EQ(bo.seat, 1);
    // The room is full for a third person, who may watch instead.
    EXPECT_EQ(cy.join(code, "Cy")["code"], "full");
    watcher.send({{"type", "watch"}, {"code", code}});
    ASSERT_TRUE(watcher.until([](const json& j) { return j.value("type", "") == "watching"; }));
    ASSERT_TRUE(watcher.until(isState));
    EXPECT_EQ(watcher.latest()["phase"], "lobby");

    // Reactions reach everyone, from the fixed set only, a few at a time.
    ana.client->drain();
    bo.client->until([&](const json& j) { return isState(j) && j["seq"] == watcher.latest()["seq"]; });
    bo.client->act("emote", {{"emote", "wow"}});
    const auto seen = watcher.until([](const json& j) { return j.value("type", "") == "emote"; });
    ASSERT_TRUE(seen);
    EXPECT_EQ((*seen)["seat"], 1);
    EXPECT_EQ((*seen)["emote"], "wow");
    int refused = 0;
    for (int i = 0; i < 6; ++i) bo.client->act("emote", {{"emote", "laugh"}});
    while (auto m = bo.client->next(std::chrono::milliseconds(300))) refused += (*m)["code"] == "flood";
    EXPECT_GE(refused, 3);
    watcher.act("emote", {{"emote", "wow"}});
    EXPECT_EQ((*watcher.until([](const json& j) { return j.value("type", "") == "error"; }))["code"], "not-seated");

    // Leaving the lobby frees the seat for someone else.
    bo.client->act("leave");
    ASSERT_TRUE(bo.client->until([](const json& j) { return j.value("type", "") == "left"; }));
    ASSERT_TRUE(ana.client->until([](const json& j) { return isState(j) && j["seats"][1]["taken"] == false; }));
    Person cyp{std::make_unique<RoomClient>(server.port())};
    cyp.client->hello();
    const json cyJoined = cyp.client->join(code, "Cy");
    ASSERT_EQ(cyJoined.value("type", ""), "joined") << cyJoined.dump();
    cyp.seat = cyJoined["seat"];
    EXPECT_EQ(cyp.seat, 1);

    // In the match a person who leaves is played by a computer to the end; the watcher sees it all.
    ana.client->until([](const json& j) { return isState(j) && j["seats"][1]["taken"] == true; });
    ana.client->act("start");
    ASSERT_TRUE(ana.client->until([](const json& j) { return isState(j) && j["phase"] != "lobby"; }));
    cyp.client->until([&](const json& j) { return isState(j) && j["seq"] == ana.client->latest()["seq"]; });
    cyp.client->act("leave");
    ASSERT_TRUE(ana.client->until([](const json& j) { return isState(j) && j["seats"][1]["left"] == true; }));
    // Ana goes too: every person has gone, the room ends and its seed is revealed.
    ana.client->act("leave");
    const auto end = watcher.until([](const json& j) { return isState(j) && j["phase"] == "over"; });
    ASSERT_TRUE(end);
    EXPECT_EQ((*end)["ended"], "abandoned");
    EXPECT_EQ((*end)["seed"].get<std::string>().size(), 64u);
    // A room that is over takes nobody in.
    RoomClient late(server.port());
    late.hello();
    EXPECT_EQ(late.join(code, "Late")["code"], "over");
}

TEST(RoomLife, APersonOutOfTimeIsPlayedByTheTimeLimit) {
    ServerProcess server;
    RoomClient ana(server.port());
    ana.hello();
    ana.create({"person", "bot", "off", "off"}, "Ana", "instant", /*timeLimit=*/true);
    ana.until(isState);
    ana.act("start");
    // Ana never acts: after 10 seconds to throw the server throws for her, and the match goes on.
    const auto timed = ana.until([](const json& j) { return isState(j) && j["event"].value("by", "") == "time"; },
                                 std::chrono::milliseconds(25000));
    ASSERT_TRUE(timed);
    EXPECT_EQ((*timed)["event"]["seat"], 0);
    EXPECT_EQ((*timed)["event"]["kind"], "throw");
}

// One HTTP request to the server; answers the status and the body.
std::pair<int, std::string> get(int port, const std::string& target) {
    boost::asio::io_context ioc;
    boost::beast::tcp_stream stream(ioc);
    stream.connect(boost::asio::ip::tcp::endpoint(boost::asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(port)));
    http::request<http::empty_body> req{http::verb::get, target, 11};
    req.set(http::field::host, "127.0.0.1:" + std::to_string(port));
    http::write(stream, req);
    boost::beast::flat_buffer buffer;
    http::response<http::string_body> res;
    http::read(stream, buffer, res);
    return {static_cast<int>(res.result_int()), res.body()};
}

TEST(RoomLife, TheSamePortServesTheGameAndTheInviteCodes) {
    const auto web = std::filesystem::temp_directory_path() / ("brevalo-served-" + std::to_string(::getpid()));
    std::filesystem::create_directories(web);
    std::ofstream(web / "index.html") << "<title>Brevalo</title>";
    ServerProcess server({"--web", web.string()});
    EXPECT_EQ(get(server.port(), "/"), (std::pair<int, std::string>{200, "<title>Brevalo</title>"}));
    EXPECT_EQ(get(server.port(), "/index.html?room=ABCDEF").first, 200);
    EXPECT_EQ(get(server.port(), "/../../etc/passwd").first, 404);
    const auto qr = get(server.port(), "/qr.svg?room=abcdef");
    EXPECT_EQ(qr.first, 200);
    EXPECT_NE(qr.second.find("<svg"), std::string::npos);
    EXPECT_EQ(get(server.port(), "/qr.svg?room=<script>").first, 404);
    std::filesystem::remove_all(web);
}

}  // namespace
}  // namespace online_test
