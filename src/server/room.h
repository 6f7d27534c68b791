#pragma once
// One room: its seats and who sits in them, its lobby, its match (room_match.h), its fair dice and its record.
// Every change is a new state with the next sequence number, sent whole to everyone in the room; an action
// carries the number of the state it answers and is refused when that state has gone. The room holds no socket:
// it speaks through an Outbox by connection number, and the server calls advance() when time has passed.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "bots/strategy.h"
#include "server/fair_dice.h"
#include "server/room_match.h"

namespace server {

using Clock = std::chrono::steady_clock;
using ConnId = std::uint64_t;

class Outbox {
public:
    virtual ~Outbox() = default;
    virtual void send(ConnId to, const std::string& text) = 0;
};

enum class Speed : std::uint8_t { Normal, Fast, Instant };
enum class SeatKind : std::uint8_t { Off, Person, Computer };

struct SeatSetup {
    SeatKind kind = SeatKind::Off;
    bots::BotLevel level = bots::BotLevel::Normal;
};

struct RoomOptions {
    bool timeLimit = true;
    Speed speed = Speed::Normal;
    double graceSeconds = 30;   // an away person's seat is played by a computer after this long
};

// A refusal: a short code a program can test, and a sentence for a person.
struct Refusal {
    std::string code;
    std::string message;
};

class Room {
public:
    Room(std::string code, const std::array<SeatSetup, rules::kSeats>& seats, RoomOptions options, Outbox& out,
         Clock::time_point now);

    const std::string& code() const { return code_; }
    std::uint64_t seq() const { return seq_; }

    // Taking part. A join takes the first free person seat and answers its seat and reconnect token; a rejoin
    // with the token gives the seat back; a watcher only receives the states.
    struct Seated {
        int seat = -1;
        std::string token;   // empty for a rejoin: the player keeps the token it has
    };
    std::optional<Refusal> join(ConnId conn, const std::string& name, Clock::time_point now, Seated& seated);
    std::optional<Refusal> rejoin(ConnId conn, const std::string& token, Clock::time_point now, Seated& seated);
    // After the joiner has been told its seat: everyone sees the new state.
    void announceSeated(int seat, bool back, Clock::time_point now);
    std::optional<Refusal> watch(ConnId conn);
    // The room as it stands, to one connection (a new watcher).
    void sendState(ConnId conn, Clock::time_point now);
    // The connection closed: its seat (if any) is away and may come back with its token.
    void disconnected(ConnId conn, Clock::time_point now);
    // The player leaves for good: in the lobby its seat is free again, in the match a computer plays it.
    void leave(ConnId conn, Clock::time_point now);

    // Actions of a seated connection, each answering the state `seq`.
    std::optional<Refusal> start(ConnId conn, std::uint64_t seq, Clock::time_point now);
    std::optional<Refusal> throwDie(ConnId conn, std::uint64_t seq, Clock::time_point now);
    std::optional<Refusal> choose(ConnId conn, std::uint64_t seq, int slot, Clock::time_point now);
    std::optional<Refusal> emote(ConnId conn, const std::string& name, Clock::time_point now);

    // Plays what is due: computer seats, time-outs, stand-ins for away players.
    void advance(Clock::time_point now);
    // When advance() next has something to do; Clock::time_point::max() for nothing.
    Clock::time_point nextWake() const;

    bool over() const { return ended_; }
    Clock::time_point endedAt() const { return endedAt_; }
    // Nobody is connected, seated or watching.
    bool deserted() const;
    Clock::time_point lastContact() const { return lastContact_; }

    // The match record (match_record.h); it reveals the seed once the room is over.
    nlohmann::json record() const;
    nlohmann::json state(Clock::time_point now) const;

private:
    struct Seat {
        SeatKind kind = SeatKind::Off;
        bots::BotLevel level = bots::BotLevel::Normal;
        std::string name;
        std::string tokenDigest;   // empty while no person holds the seat
        ConnId conn = 0;           // 0 while not connected
        bool left = false;
        Clock::time_point awaySince{};
        std::chrono::steady_clock::time_point lastEmote{};
        int emoteCredit = 3;
    };

    int seatOf(ConnId conn) const;
    bool playing() const { return match_.has_value() && !ended_; }
    bool computerPlays(int seat, Clock::time_point now) const;
    Clock::time_point dueAt(Clock::time_point now) const;
    std::optional<Refusal> actionAllowed(ConnId conn, std::uint64_t seq, Awaiting what) const;
    void throwFor(char by, Clock::time_point now);
    void chooseFor(int slot, char by, Clock::time_point now);
    void changed(nlohmann::json event, Clock::time_point now);
    void endMatch(const char* why, Clock::time_point now);
    void sendAll(const std::string& text);
    void checkDeserted(Clock::time_point now);

    std::string code_;
    RoomOptions options_;
    Outbox& out_;
    std::array<Seat, rules::kSeats> seats_;
    int host_ = -1;
    std::vector<ConnId> watchers_;
    Seed seed_;
    std::string commitment_;
    std::uint64_t seq_ = 0;
    std::optional<RoomMatch> match_;
    Clock::time_point awaitSince_{};
    bool ended_ = false;
    std::string endReason_;
    Clock::time_point endedAt_{};
    Clock::time_point lastContact_{};
    nlohmann::json lastEvent_;
    // The record's lists, kept small: a match has a few hundred of each.
    struct ThrowEntry {
        std::int8_t seat;
        std::int8_t value;
        bool opening;
        char by;   // 'p' the person, 'c' a computer, 't' the time limit
    };
    struct MoveEntry {
        std::int8_t seat;
        std::int8_t slot;
        std::int8_t count;
        char by;
    };
    std::vector<ThrowEntry> throws_;
    std::vector<MoveEntry> moves_;
};

const char* speedName(Speed s);

}  // namespace server
