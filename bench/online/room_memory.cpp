// The memory of a room alone, without its connections: many rooms made and played in one process, the heap
// they hold measured before and after (glibc's mallinfo2). Rooms of four people (two seats played by the time
// limit's stand-in) at their start and again deep into the match, when their record lists have grown.
//   bench_room_memory [ROOMS]
#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "server/room.h"

namespace {

struct Nowhere : server::Outbox {
    void send(server::ConnId, const std::string&) override {}
};

std::size_t heapInUse() { return mallinfo2().uordblks; }

}  // namespace

int main(int argc, char** argv) {
    const int count = argc > 1 ? std::atoi(argv[1]) : 1000;
    Nowhere out;
    const auto t0 = server::Clock::now();
    std::array<server::SeatSetup, 4> seats{};
    seats.fill({server::SeatKind::Person, bots::BotLevel::Normal});
    server::RoomOptions options;
    options.speed = server::Speed::Instant;
    const std::size_t before = heapInUse();
    std::vector<std::unique_ptr<server::Room>> rooms;
    for (int i = 0; i < count; ++i) {
        rooms.push_back(std::make_unique<server::Room>("ROOM" + std::to_string(i), seats, options, out, t0));
        auto& room = *rooms.back();
        for (int s = 0; s < 4; ++s) {
            server::Room::Seated seated;
            room.join(static_cast<server::ConnId>(4 * i + s + 1), "Player", t0, seated);
        }
        room.start(static_cast<server::ConnId>(4 * i + 1), room.seq(), t0);
    }
    const std::size_t started = heapInUse();
    // Five hours of nobody acting: every 30 seconds the time limit throws or chooses for the seat on turn.
    auto t = t0;
    for (int step = 0; step < 600; ++step) {
        t += std::chrono::seconds(30);
        for (auto& r : rooms) r->advance(t);
    }
    const std::size_t played = heapInUse();
    std::size_t throws = 0;
    for (auto& r : rooms) throws += r->state(t)["throws"].get<std::size_t>();
    std::printf("%d rooms of four: %.1f KiB a room at the start, %.1f KiB after %.0f throws each\n", count,
                static_cast<double>(started - before) / 1024.0 / count, static_cast<double>(played - before) / 1024.0 / count,
                static_cast<double>(throws) / count);
    return 0;
}
