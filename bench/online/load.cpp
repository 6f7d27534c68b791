// The room server under load: many rooms of four people on loopback, each person throwing and choosing a
// moment after its turn comes, as players do. It starts a brevalo-server of its own (optionally pinned to one
// core), raises the number of rooms step by step and prints, for each step, the p50/p99 of a move's round trip
// (the action sent to the state that shows it received), the p99 of the delay until the room's other players
// receive that state (another player's throw reaching this one's screen), the server's memory per room (its four
// connections included) and its CPU per 1000 moves.
//   bench_online [--rooms 100,250,500] [--think MS] [--seconds S] [--core N] [--threads T] [--server PATH]
// Boost 1.74's asio uses std::exchange without including <utility> itself.
#include <utility>

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using nlohmann::json;
using Clock = std::chrono::steady_clock;

namespace {

struct Options {
    std::vector<int> rooms{100, 250, 500};
    int thinkMs = 500;
    int seconds = 20;
    // A negative value leaves the server unpinned; 0 is a real core.
    int core = -1;
    int threads = 4;
    std::string server = BREVALO_SERVER_PROGRAM;
};

// Each client lane has one, written only by the handlers its thread runs and merged after the
// threads have joined, so it needs no lock.
struct Stats {
    std::vector<double> rtt;   // milliseconds
    std::vector<double> seen;  // from an action sent to another player of the room receiving its state
    long moves = 0;
    long errors = 0;
};

class Room;

// One websocket client that plays its seat by itself. Each pending handler holds a shared_ptr to
// the player, so the object outlives its operations; on an error the handler returns without
// starting another, which ends that chain.
class Player : public std::enable_shared_from_this<Player> {
public:
    Player(asio::io_context& ioc, Room& room, int index, Stats& stats) : ws_(ioc), timer_(ioc), room_(room), index_(index), stats_(stats) {}
    void start(const tcp::endpoint& at, int port);
    // Queues the text and starts a write only when nothing else is queued, since a websocket
    // stream allows one async_write at a time. With one text in flight, the size becomes 2 and the
    // completion handler in write() sends the new one.
    void send(const json& j) {
        auto text = std::make_shared<std::string>(j.dump());
        out_.push_back(text);
        if (out_.size() == 1) write();
    }
    int seat = -1;

private:
    void write() {
        // The buffer only points at the string, so the text stays at the front of out_ until the
        // write completes. Growth of the vector moves the shared_ptrs, not the strings.
        ws_.async_write(asio::buffer(*out_.front()), [self = shared_from_this()](beast::error_code ec, std::size_t) {
            if (ec) return;
            self->out_.erase(self->out_.begin());
            if (!self->out_.empty()) self->write();
        });
    }
    void read();
    void onMessage(const json& j);
    void onState(const json& j);

    websocket::stream<tcp::socket> ws_;
    asio::steady_timer timer_;
    beast::flat_buffer buffer_;
    std::vector<std::shared_ptr<std::string>> out_;
    Room& room_;
    int index_;
    Stats& stats_;
    // Number of the last state this player took up, set when the think timer is armed, before the
    // action is sent. Starting at -1 lets state 0 be answered.
    long long acted_ = -1;
    Clock::time_point sentAt_{};
    // True from sending an action until the first state newer than acted_ arrives.
    bool waiting_ = false;
    long long seenSeq_ = -1;
};

// Four players and what they share. All of them run on one io_context driven by one thread, so
// they use these fields without locks. Players keep a reference to the room, so it must not move:
// lanes hold rooms by unique_ptr.
class Room {
public:
    Room(asio::io_context& ioc, Stats& stats, int thinkMs) : think(thinkMs) {
        for (int i = 0; i < 4; ++i) players.push_back(std::make_shared<Player>(ioc, *this, i, stats));
    }
    std::vector<std::shared_ptr<Player>> players;
    std::string code;
    int taken = 0;
    bool started = false;
    int think;
    // The action in flight: the state number it answers and when it was sent, for the others' view of it.
    long long actedSeq = -1;
    Clock::time_point actedAt{};
};

// Connects, then upgrades to a websocket, then says hello; reading starts only after the
// handshake, and from there the server's messages drive the player.
void Player::start(const tcp::endpoint& at, int port) {
    ws_.next_layer().async_connect(at, [self = shared_from_this(), port](beast::error_code ec) {
        if (ec) return;
        self->ws_.async_handshake("127.0.0.1:" + std::to_string(port), "/", [self](beast::error_code ec2) {
            if (ec2) return;
            self->ws_.text(true);
            self->send({{"type", "hello"}, {"version", 1}});
            self->read();
        });
    });
}

void Player::read() {
    // Re-arms itself after each message, so one read at most is pending. The buffer is emptied
    // first because async_read appends to it, and leftovers would be parsed along with the next
    // message.
    ws_.async_read(buffer_, [self = shared_from_this()](beast::error_code ec, std::size_t) {
        if (ec) return;
        const json j = json::parse(beast::buffers_to_string(self->buffer_.data()), nullptr, false);
        self->buffer_.consume(self->buffer_.size());
        self->onMessage(j);
        self->read();
    });
}

// Brings the room together: player 0 creates it on its welcome, learns the code from its own
// "joined", and only then has the other three join with that code.
void Player::onMessage(const json& j) {
    const std::string type = j.value("type", "");
    if (type == "welcome" && index_ == 0)
        send({{"type", "create"}, {"seats", {"person", "person", "person", "person"}}, {"timeLimit", false}, {"speed", "instant"}, {"name", "p0"}});
    else if (type == "joined") {
        seat = j["seat"];
        if (index_ == 0) {
            room_.code = j["code"];
            for (int i = 1; i < 4; ++i) room_.players[i]->send({{"type", "join"}, {"code", room_.code}, {"name", "p"}});
        }
    } else if (type == "state") onState(j);
    else if (type == "error") ++stats_.errors;
}

// Measures delays, starts the match and schedules this seat's next action. The measurements come
// first because they compare against acted_, which is overwritten further down.
void Player::onState(const json& j) {
    const long long seq = j["seq"];
    // Must run before the block that clears waiting_, or the acting player's own reply would also
    // count as a view of someone else's action. seenSeq_ keeps a state sent twice from being
    // counted twice.
    if (!waiting_ && room_.actedSeq >= 0 && seq > room_.actedSeq && seq > seenSeq_) {
        stats_.seen.push_back(std::chrono::duration<double, std::milli>(Clock::now() - room_.actedAt).count());
        seenSeq_ = seq;
    }
    // A throw answering state 7 is timed by the first state numbered 8 or more; a repeat of 7 is
    // ignored.
    if (waiting_ && seq > acted_) {
        stats_.rtt.push_back(std::chrono::duration<double, std::milli>(Clock::now() - sentAt_).count());
        ++stats_.moves;
        waiting_ = false;
    }
    // Only player 0 starts the match, once all four seats are taken; the started flag prevents a
    // second start if another lobby state follows.
    if (index_ == 0 && !room_.started && j["phase"] == "lobby") {
        int taken = 0;
        for (const auto& s : j["seats"]) taken += s.value("taken", false);
        if (taken == 4) {
            room_.started = true;
            send({{"type", "start"}, {"seq", seq}});
        }
    }
    // Acts only when this seat is awaited, and once per state number, so a repeated state does not
    // schedule a second action.
    if (!j.contains("awaiting") || j["awaiting"]["seat"] != seat || seq <= acted_) return;
    acted_ = seq;
    // A move takes the first legal slot, with no bot thinking, so the choice costs the client next
    // to nothing.
    json action = j["awaiting"]["what"] == "throw" ? json{{"type", "throw"}, {"seq", seq}}
                                                   : json{{"type", "move"}, {"seq", seq}, {"slot", j["awaiting"]["legal"][0]}};
    // Setting a new expiry cancels a wait still pending; its handler then gets an error and sends
    // nothing.
    timer_.expires_after(std::chrono::milliseconds(room_.think));
    timer_.async_wait([self = shared_from_this(), action](beast::error_code ec) {
        if (ec) return;
        // The clock starts after the think time, so the round trip covers only queueing, network
        // and server. The room's copy lets the other players time the same action on the same
        // clock.
        self->sentAt_ = Clock::now();
        self->waiting_ = true;
        self->room_.actedSeq = self->acted_;
        self->room_.actedAt = self->sentAt_;
        self->send(action);
    });
}

// The server's CPU seconds (user + system) and resident memory in KiB, from /proc.
double cpuSeconds(int pid) {
    std::ifstream f("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    // The program name in parentheses may itself hold spaces or brackets, so splitting starts
    // after the last ')'. The first field read is then number 3, and utime and stime are 14 and
    // 15, in clock ticks.
    std::istringstream in(text.substr(text.rfind(')') + 2));
    std::string field;
    double utime = 0, stime = 0;
    for (int i = 3; i <= 15 && in >> field; ++i) {
        if (i == 14) utime = std::stod(field);
        if (i == 15) stime = std::stod(field);
    }
    return (utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// stol skips the padding before the number and stops at the unit; 0 means no such line was found.
long rssKiB(int pid) {
    std::ifstream f("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(f, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

// Forks the server with its standard output on a pipe and reads the port from its first output.
// Returns the child's pid, or -1 if the pipe or fork fails; a server that cannot be run shows as
// port 0.
int startServer(const Options& o, int& port) {
    int out[2];
    if (pipe(out) != 0) return -1;
    const int pid = fork();
    if (pid == 0) {
        dup2(out[1], 1);
        close(out[0]);
        // The server's line per room made would drown the table.
        const int quiet = open("/dev/null", O_WRONLY);
        if (quiet >= 0) dup2(quiet, 2);
        std::vector<std::string> args;
        if (o.core >= 0) args = {"/usr/bin/taskset", "-c", std::to_string(o.core)};
        // Port 0 has the system pick a free port. The limits are raised because all clients come
        // from one address: 500 rooms already make 2000 connections.
        for (const char* a : {"--port", "0", "--joins-per-minute", "1000000", "--connections-per-address", "100000",
                              "--max-rooms", "100000"})
            args.push_back(a);
        // With core 2 the command becomes taskset -c 2 SERVER --port 0 and so on; without pinning,
        // the server goes first. taskset replaces itself with the server, so the pid stays right
        // for /proc and kill.
        args.insert(args.begin() + (o.core >= 0 ? 3 : 0), o.server);
        // These pointers lead into args, which must not change from here on; execv needs the
        // closing null.
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        // Reached only if execv fails; _exit leaves without flushing stdio buffers copied from the
        // parent.
        _exit(127);
    }
    // The parent's write end must be closed, or read() would wait forever when the child exits
    // without printing.
    close(out[1]);
    char buf[256] = {};
    const ssize_t n = read(out[0], buf, sizeof buf - 1);
    close(out[0]);
    const std::string line(buf, n > 0 ? static_cast<std::size_t>(n) : 0);
    // Takes the digits after the last colon. Without a colon, npos + 1 wraps to 0 and parsing
    // starts at the beginning; empty output gives 0, which main treats as failure.
    port = std::atoi(line.c_str() + line.rfind(':') + 1);
    return pid;
}

// Takes a copy, so sorting leaves the caller's samples in order. For 200 samples, p = 0.99 picks
// index 198; the clamp keeps p = 1 inside the vector.
double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())))];
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    // Options come in pairs: a last one without a value is ignored, and an unknown one is skipped
    // with its value.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i], v = argv[i + 1];
        if (a == "--rooms") {
            o.rooms.clear();
            std::stringstream s(v);
            for (std::string n; std::getline(s, n, ',');) o.rooms.push_back(std::stoi(n));
        } else if (a == "--think") o.thinkMs = std::stoi(v);
        else if (a == "--seconds") o.seconds = std::stoi(v);
        else if (a == "--core") o.core = std::stoi(v);
        else if (a == "--threads") o.threads = std::max(1, std::stoi(v));
        else if (a == "--server") o.server = v;
    }
    int port = 0;
    const int pid = startServer(o, port);
    if (pid <= 0 || port <= 0) {
        std::fprintf(stderr, "bench_online: the server did not start\n");
        return 1;
    }
    const tcp::endpoint at(asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(port));
    // The clients run on several threads, each with rooms of its own, so that the load tool is not what limits.
    struct Lane {
        asio::io_context ioc;
        std::vector<std::unique_ptr<Room>> rooms;
        Stats stats;
    };
    std::vector<std::unique_ptr<Lane>> lanes;
    for (int t = 0; t < o.threads; ++t) lanes.push_back(std::make_unique<Lane>());
    // Runs each lane on one thread for the given time, then joins them, so between calls the main
    // thread alone touches rooms and stats. Unfinished operations stay in the io_context for the
    // next call; restart() is needed because a context that ran out of work stays stopped.
    const auto runAll = [&](std::chrono::milliseconds d) {
        std::vector<std::thread> threads;
        for (auto& l : lanes) threads.emplace_back([&l, d] { l->ioc.restart(); l->ioc.run_for(d); });
        for (auto& t : threads) t.join();
    };
    int made = 0;
    // Read before any room exists, so the memory per room leaves out what the idle server holds.
    const long baseKiB = rssKiB(pid);
    std::printf("server pid %d on port %d, think %d ms, %d s a step, %d client threads%s\n", pid, port, o.thinkMs,
                o.seconds, o.threads, o.core >= 0 ? (", server pinned to core " + std::to_string(o.core)).c_str() : "");
    std::printf("%6s %9s %9s %9s %11s %10s %12s %10s %8s\n", "rooms", "moves/s", "p50 ms", "p99 ms", "others p99",
                "KiB/room", "cpu s/1000mv", "server cpu", "errors");
    for (int target : o.rooms) {
        // Rooms stay open between steps: going from 100 to 250 adds 150. With four threads, room 5
        // goes to lane 1.
        while (made < target) {
            Lane& lane = *lanes[static_cast<std::size_t>(made % o.threads)];
            lane.rooms.push_back(std::make_unique<Room>(lane.ioc, lane.stats, o.thinkMs));
            for (auto& p : lane.rooms.back()->players) p->start(at, port);
            // Let the connections and the lobby settle in small batches.
            if (++made % 50 == 0) runAll(std::chrono::milliseconds(100));
        }
        runAll(std::chrono::milliseconds(2000));   // every room started and into its match
        // Drops samples from the warm-up. Assigning in place keeps the address to which the
        // players hold references.
        for (auto& l : lanes) l->stats = Stats{};
        const double cpu0 = cpuSeconds(pid);
        const auto t0 = Clock::now();
        runAll(std::chrono::milliseconds(1000L * o.seconds));
        const double wall = std::chrono::duration<double>(Clock::now() - t0).count();
        const double cpu = cpuSeconds(pid) - cpu0;
        const long kib = rssKiB(pid);
        Stats stats;
        for (auto& l : lanes) {
            stats.rtt.insert(stats.rtt.end(), l->stats.rtt.begin(), l->stats.rtt.end());
            stats.seen.insert(stats.seen.end(), l->stats.seen.begin(), l->stats.seen.end());
            stats.moves += l->stats.moves;
            stats.errors += l->stats.errors;
        }
        std::printf("%6d %9.0f %9.2f %9.2f %11.2f %10.1f %12.3f %9.0f%% %8ld\n", target,
                    static_cast<double>(stats.moves) / wall, percentile(stats.rtt, 0.5), percentile(stats.rtt, 0.99),
                    percentile(stats.seen, 0.99),
                    static_cast<double>(kib - baseKiB) / static_cast<double>(target),
                    stats.moves ? cpu / (static_cast<double>(stats.moves) / 1000.0) : 0.0, 100.0 * cpu / wall, stats.errors);
        std::fflush(stdout);
    }
    kill(pid, SIGTERM);
    int status = 0;
    // Waits for the server to exit, so no zombie or running server is left behind.
    waitpid(pid, &status, 0);
    return 0;
}
