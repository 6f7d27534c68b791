/*
 * Starts the server program as a child process on a free local port and plays against it over
 * WebSocket. One asynchronous read is kept pending; its handler queues each message and also keeps
 * the newest "state" message apart. That handler runs only inside pump, so next, until and drain
 * all go through it to receive anything. Requests are written synchronously, and moves take their
 * seat, legal slots and sequence number from the kept state, so a player has to receive before it
 * can act.
 */
#include "online/room_client.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

#include <gtest/gtest.h>

namespace online_test {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;

ServerProcess::ServerProcess(std::vector<std::string> extraArgs) {
    // mkdtemp overwrites the six X characters in place, hence a writable string rather than a
    // path.
    std::string base = (std::filesystem::temp_directory_path() / "brevalo-room-XXXXXX").string();
    if (!mkdtemp(base.data())) throw std::runtime_error("no temporary folder");
    dir_ = base;
    records_ = dir_ / "records";
    std::vector<std::string> args{BREVALO_SERVER_PROGRAM, "--port", "0", "--address", "127.0.0.1", "--records",
                                  records_.string()};
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    int out[2];
    if (pipe(out) != 0) throw std::runtime_error("no pipe");
    pid_ = fork();
    if (pid_ == 0) {
        dup2(out[1], 1);
        close(out[0]);
        close(out[1]);
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        // Reached only when execv fails. _exit ends the child without running the exit handlers or
        // flushing the stdio buffers it inherited from the test process.
        _exit(127);
    }
    // With the parent's copy of the write end closed, a child that dies early makes read return 0
    // at once instead of leaving the loop to its 10-second poll.
    close(out[1]);
    // The server prints the address it listens on once it is ready.
    std::string line;
    pollfd p{out[0], POLLIN, 0};
    while (line.find('\n') == std::string::npos && poll(&p, 1, 10000) > 0) {
        char buf[256];
        const ssize_t n = read(out[0], buf, sizeof buf);
        if (n <= 0) break;
        line.append(buf, static_cast<std::size_t>(n));
    }
    close(out[0]);
    const auto colon = line.rfind(':');
    if (line.find("listening on") == std::string::npos || colon == std::string::npos)
        throw std::runtime_error("the server did not start: " + line);
    port_ = std::atoi(line.c_str() + colon + 1);
}

// With WNOHANG, waitpid returns 0 while the child is still running, and its pid once it has
// exited.
bool ServerProcess::alive() const {
    int status = 0;
    return pid_ > 0 && waitpid(pid_, &status, WNOHANG) == 0;
}

ServerProcess::~ServerProcess() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
    }
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
}

RoomClient::RoomClient(int port, const std::string& origin) : ws_(ioc_) {
    asio::ip::tcp::endpoint at(asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(port));
    ws_.next_layer().connect(at);
    if (!origin.empty())
        ws_.set_option(websocket::stream_base::decorator(
            [origin](websocket::request_type& req) { req.set(beast::http::field::origin, origin); }));
    ws_.handshake("127.0.0.1:" + std::to_string(port), "/");
    readMore();
}

// Each successful read starts the next one; an error ends the chain and marks the client closed.
void RoomClient::readMore() {
    ws_.async_read(buffer_, [this](beast::error_code ec, std::size_t) {
        if (ec) {
            closed_ = true;
            return;
        }
        // With exceptions off, malformed text becomes a discarded value, which is still queued but
        // can never replace the latest state.
        json j = json::parse(beast::buffers_to_string(buffer_.data()), nullptr, false);
        buffer_.consume(buffer_.size());
        if (j.is_object() && j.value("type", "") == "state") latest_ = j;
        inbox_.push_back(std::move(j));
        readMore();
    });
}

void RoomClient::pump(std::chrono::milliseconds wait) {
    // An io_context that stopped for lack of work would return from run_for at once without this
    // restart.
    ioc_.restart();
    ioc_.run_for(wait);
}

void RoomClient::sendText(const std::string& text) {
    ws_.text(true);
    beast::error_code ec;
    ws_.write(asio::buffer(text), ec);
    if (ec) closed_ = true;
}

std::optional<json> RoomClient::next(std::chrono::milliseconds wait) {
    // Messages already queued are still handed out after the connection closes or when the wait is
    // zero.
    const auto end = std::chrono::steady_clock::now() + wait;
    while (inbox_.empty() && !closed_ && std::chrono::steady_clock::now() < end) pump(std::chrono::milliseconds(5));
    if (inbox_.empty()) return std::nullopt;
    json j = std::move(inbox_.front());
    inbox_.pop_front();
    return j;
}

// Messages that don't match are dropped from the queue, though a dropped state still counts as the
// latest. The deadline covers the whole search, not each message.
std::optional<json> RoomClient::until(const std::function<bool(const json&)>& want, std::chrono::milliseconds wait) {
    const auto end = std::chrono::steady_clock::now() + wait;
    while (std::chrono::steady_clock::now() < end) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        auto j = next(left);
        if (!j) return std::nullopt;
        if (want(*j)) return j;
    }
    return std::nullopt;
}

std::vector<json> RoomClient::drain() {
    pump(std::chrono::milliseconds(1));
    std::vector<json> out(inbox_.begin(), inbox_.end());
    inbox_.clear();
    return out;
}

namespace {
// An error also matches, so a refused request returns its error message at once instead of waiting
// out the time limit.
auto typeIs(const char* t) {
    return [t](const json& j) { return j.value("type", "") == t || j.value("type", "") == "error"; };
}
}  // namespace

void RoomClient::hello() {
    send({{"type", "hello"}, {"version", 1}});
    until(typeIs("welcome"));
}

json RoomClient::create(const std::vector<std::string>& seats, const std::string& name, const std::string& speed, bool timeLimit) {
    send({{"type", "create"}, {"seats", seats}, {"name", name}, {"speed", speed}, {"timeLimit", timeLimit}});
    auto j = until(typeIs("joined"));
    return j ? *j : json();
}

json RoomClient::join(const std::string& code, const std::string& name) {
    send({{"type", "join"}, {"code", code}, {"name", name}});
    auto j = until(typeIs("joined"));
    return j ? *j : json();
}

json RoomClient::rejoin(const std::string& code, const std::string& token) {
    send({{"type", "rejoin"}, {"code", code}, {"token", token}});
    auto j = until(typeIs("joined"));
    return j ? *j : json();
}

// The sequence number names the state being answered, or 0 before any state has come.
void RoomClient::act(const std::string& type, json extra) {
    extra["type"] = type;
    extra["seq"] = latest_.value("seq", 0);
    send(extra);
}

// Sends nothing and returns false unless the latest state awaits this seat. For a choice it takes
// the first legal slot.
bool playTurn(RoomClient& c, int seat) {
    const json& s = c.latest();
    if (!s.contains("awaiting") || s["awaiting"]["seat"] != seat) return false;
    if (s["awaiting"]["what"] == "throw") c.act("throw");
    else c.act("move", {{"slot", s["awaiting"]["legal"][0]}});
    return true;
}

bool playUntil(std::vector<Person*> people, const std::function<bool(const Person&)>& stop, std::chrono::seconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        for (Person* p : people) {
            for (const json& m : p->client->drain()) {
                // A script plays faster than the server lets one connection send; it tries again, as a client does.
                if (m.value("code", "") == "flood") {
                    // Forgetting the answered number lets the same state be answered again: with
                    // acted at 12 and the state still at 12, 12 > -1 holds once the 100 ms have
                    // passed.
                    p->acted = -1;
                    p->calm = std::chrono::steady_clock::now() + std::chrono::milliseconds(100);
                } else {
                    EXPECT_NE(m.value("type", ""), "error") << m.dump();
                }
            }
            // Tested before the end of the game, so a condition met by the final state still
            // counts as success.
            if (stop(*p)) return true;
            if (p->client->latest().value("phase", "") == "over") return false;
            const long long seq = p->client->latest().value("seq", -1);
            // Each state is answered once; acted moves on only if something was sent.
            if (seq > p->acted && std::chrono::steady_clock::now() >= p->calm && playTurn(*p->client, p->seat)) p->acted = seq;
        }
    }
    return false;
}

}  // namespace online_test
