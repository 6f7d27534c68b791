#pragma once
// The room server as the tests meet it: a real brevalo-server process on 127.0.0.1 with a free port and its own
// temporary folder, and small WebSocket clients that send the protocol's messages and wait for its answers.

// Boost 1.74's asio uses std::exchange without including <utility> itself.
#include <utility>

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

#include <chrono>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace online_test {

using nlohmann::json;

// A server process; stopped (SIGTERM, then waited for) when this goes.
class ServerProcess {
public:
    explicit ServerProcess(std::vector<std::string> extraArgs = {});
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    int port() const { return port_; }
    const std::filesystem::path& records() const { return records_; }
    bool alive() const;

private:
    int pid_ = -1;
    int port_ = 0;
    std::filesystem::path dir_, records_;
};

class RoomClient {
public:
    explicit RoomClient(int port, const std::string& origin = {});

    void sendText(const std::string& text);
    void send(const json& message) { sendText(message.dump()); }
    // The next message, or nullopt after `wait` (or when the connection closed).
    std::optional<json> next(std::chrono::milliseconds wait = std::chrono::milliseconds(5000));
    // Messages until one satisfies `want`; the states seen on the way are kept (latest()).
    std::optional<json> until(const std::function<bool(const json&)>& want,
                              std::chrono::milliseconds wait = std::chrono::milliseconds(10000));
    // Every message already delivered, without waiting.
    std::vector<json> drain();
    const json& latest() const { return latest_; }
    bool closed() const { return closed_; }

    // The usual exchanges.
    void hello();
    json create(const std::vector<std::string>& seats, const std::string& name, const std::string& speed = "instant",
                bool timeLimit = false);
    json join(const std::string& code, const std::string& name);
    json rejoin(const std::string& code, const std::string& token);
    // Sends an in-room message answering the latest state.
    void act(const std::string& type, json extra = json::object());

private:
    void pump(std::chrono::milliseconds wait);
    void readMore();

    boost::asio::io_context ioc_;
    boost::beast::websocket::stream<boost::asio::ip::tcp::socket> ws_;
    boost::beast::flat_buffer buffer_;
    std::deque<json> inbox_;
    json latest_ = json::object();
    bool closed_ = false;
};

// Plays whatever the latest state asks of `seat`: throws, or chooses the first legal token.
bool playTurn(RoomClient& c, int seat);

// A person of a room as a script plays it: its connection, seat and reconnect token.
struct Person {
    explicit Person(std::unique_ptr<RoomClient> c) : client(std::move(c)) {}
    std::unique_ptr<RoomClient> client;
    int seat = -1;
    std::string token;
    long long acted = -1;
    std::chrono::steady_clock::time_point calm{};
};

// Plays the people's turns (each acting once per state, waiting a moment when told to slow down) until `stop`
// holds for some person's latest state, or the match is over; answers whether `stop` held. Errors other than
// floods fail the test calling it.
bool playUntil(std::vector<Person*> people, const std::function<bool(const Person&)>& stop,
               std::chrono::seconds limit = std::chrono::seconds(60));

}  // namespace online_test
