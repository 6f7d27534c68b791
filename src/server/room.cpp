/*
 * Runs a room from its lobby to its end, turning requests and the passing of time into numbered
 * states. A request is checked first and answers a Refusal or nothing; an accepted one alters the
 * seats or the match, then changed() raises the sequence number and sends the new state. advance()
 * then plays whatever falls due, through the same throwFor() and chooseFor() that serve people,
 * and nextWake() tells the caller when to call it again. join() and rejoin() send nothing
 * themselves, so announceSeated() must follow them. endMatch() only marks the end and has to run
 * before changed(), or the last state sent would still show a running match.
 */
#include "server/room.h"

#include <algorithm>
#include <array>
#include <utility>

#include "server/match_record.h"
#include "server/names.h"
#include "server/secrets.h"

namespace server {

using nlohmann::json;
using std::chrono::duration_cast;
using std::chrono::milliseconds;

namespace {

// The game's own turn time limit: 10 seconds to throw, 30 to choose.
constexpr auto kThrowLimit = std::chrono::seconds(10);
constexpr auto kChooseLimit = std::chrono::seconds(30);
constexpr std::array<const char*, 6> kEmotes{"hello", "wow", "oops", "laugh", "good-game", "hurry"};
constexpr auto kEmoteRefill = std::chrono::seconds(2);
// The most reactions a seat can save up; Seat::emoteCredit starts at the same number.
constexpr int kEmoteBurst = 3;
// One letter per seat, indexed by seat number, for default names and the record.
constexpr const char* kColours = "YBRG";

// How long a computer seat waits before it throws or chooses, as the game's bots do at each speed.
Clock::duration computerDelay(Speed speed, Awaiting what, bool opening) {
    using std::chrono::milliseconds;
    // Outside the opening, normal speed waits 2 seconds to choose and 3 to throw.
    const int normal = what == Awaiting::Choose ? 2000 : 3000;
    switch (speed) {
        case Speed::Normal: return milliseconds(opening ? 3000 : normal);
        case Speed::Fast: return milliseconds(what == Awaiting::Choose ? 500 : 1000);
        case Speed::Instant: return Clock::duration::zero();
    }
    // Reached only by a value outside the enum, which then waits no time at all.
    return Clock::duration::zero();
}

// The option is in seconds with a fraction; the cast truncates it to the clock's own tick so that
// it can be added to time points.
Clock::duration graceOf(const RoomOptions& o) {
    return duration_cast<Clock::duration>(std::chrono::duration<double>(o.graceSeconds));
}

const char* kindName(SeatKind k) {
    switch (k) {
        case SeatKind::Person: return "person";
        case SeatKind::Computer: return "computer";
        case SeatKind::Off: break;
    }
    return "off";
}

const char* moveKindName(rules::MoveKind k) {
    switch (k) {
        case rules::MoveKind::Exit: return "exit";
        case rules::MoveKind::Walk: return "walk";
        case rules::MoveKind::Share: return "share";
        case rules::MoveKind::Barrier: return "barrier";
        case rules::MoveKind::Capture: return "capture";
        case rules::MoveKind::Goal: return "goal";
    }
    return "walk";
}

const char* nextName(rules::Next n) {
    switch (n) {
        case rules::Next::Bonus: return "bonus";
        case rules::Next::Again: return "again";
        case rules::Next::Turn: return "turn";
        case rules::Next::End: return "end";
    }
    return "turn";
}

// Any result other than the two named ones is reported as "canmove".
const char* resultName(CompleteProject::ResultLaunch r) {
    return r == CompleteProject::LOSSTURN ? "lossturn" : r == CompleteProject::FREEZE ? "freeze" : "canmove";
}

const char* byName(char by) { return by == 'c' ? "computer" : by == 't' ? "time" : "person"; }

Refusal refused(const char* code, std::string message) { return Refusal{code, std::move(message)}; }

// The two token arrays run in parallel: entry i of each describes the same token. The stage goes
// out as its enum number, so reordering that enum changes what clients read.
json positionJson(const rules::Position& p) {
    json tokens = json::array(), status = json::array();
    for (const auto& t : p.tokens) {
        tokens.push_back(t.ipath);
        status.push_back(t.status);
    }
    return {{"tokens", tokens},
            {"tokenStatus", status},
            {"seatStatus", p.seats},
            {"places", p.place},
            {"turn", p.turn},
            {"stage", static_cast<int>(p.stage)},
            {"count", p.count},
            {"sixes", p.sixes}};
}

}  // namespace

const char* speedName(Speed s) { return s == Speed::Fast ? "fast" : s == Speed::Instant ? "instant" : "normal"; }

// Members are initialised in the order the class declares them, so seed_ must stay declared before
// commitment_, which is computed from it. The commitment thus exists before anyone joins or a die
// is thrown.
Room::Room(std::string code, const std::array<SeatSetup, rules::kSeats>& seats, RoomOptions options, Outbox& out,
           Clock::time_point now)
    : code_(std::move(code)), options_(options), out_(out), seed_(newSeed()), commitment_(commitment(seed_)),
      lastContact_(now) {
    for (int s = 0; s < rules::kSeats; ++s) {
        seats_[s].kind = seats[s].kind;
        seats_[s].level = seats[s].level;
    }
}

int Room::seatOf(ConnId conn) const {
    // Zero marks a seat without a connection; without this test it would match the first such
    // seat.
    if (conn == 0) return -1;
    for (int s = 0; s < rules::kSeats; ++s)
        if (seats_[s].conn == conn) return s;
    return -1;
}

// Counts live connections, not claims to a seat: a match whose players are all away is deserted
// here, while checkDeserted() lets it go on because they may return.
bool Room::deserted() const {
    if (!watchers_.empty()) return false;
    return std::none_of(seats_.begin(), seats_.end(), [](const Seat& s) { return s.conn != 0; });
}

bool Room::computerPlays(int seat, Clock::time_point now) const {
    const Seat& s = seats_[seat];
    if (s.kind != SeatKind::Person) return true;
    // An away seat passes to the computer once the grace has run out and returns to its player as
    // soon as rejoin() sets a connection. A seat given up stays with the computer.
    return s.left || (s.conn == 0 && now - s.awaySince >= graceOf(options_));
}

void Room::sendAll(const std::string& text) {
    for (const Seat& s : seats_)
        if (s.conn != 0) out_.send(s.conn, text);
    for (ConnId w : watchers_) out_.send(w, text);
}

void Room::changed(json event, Clock::time_point now) {
    // Raised before the state is built, so the state carries the new number and actions answering
    // the previous one are refused as stale.
    ++seq_;
    lastEvent_ = std::move(event);
    sendAll(state(now).dump());
}

// ---- Taking part -------------------------------------------------------------------------------------------

std::optional<Refusal> Room::join(ConnId conn, const std::string& name, Clock::time_point now, Seated& seated) {
    if (ended_) return refused("over", "this room's match is over");
    if (seatOf(conn) >= 0) return refused("seated", "this connection already has a seat");
    if (match_) return refused("started", "this room's match has begun; you may watch it");
    for (int s = 0; s < rules::kSeats; ++s) {
        Seat& seat = seats_[s];
        // The digest, not the connection, tells whether a seat is taken, so a player who drops out
        // of the lobby keeps the seat.
        if (seat.kind != SeatKind::Person || !seat.tokenDigest.empty()) continue;
        seated.seat = s;
        seated.token = newToken();
        // The room keeps just the digest; the token itself goes back through `seated` and cannot
        // be read from the room later.
        seat.tokenDigest = tokenDigest(seated.token);
        seat.name = cleanName(name);
        // A name with nothing left after cleaning gets a default, such as "Player Y" for seat 0.
        if (seat.name.empty()) seat.name = std::string("Player ") + kColours[s];
        seat.conn = conn;
        // The first person to sit down becomes the host.
        if (host_ < 0) host_ = s;
        lastContact_ = now;
        return std::nullopt;
    }
    return refused("full", "every seat of this room is taken; you may watch it");
}

std::optional<Refusal> Room::rejoin(ConnId conn, const std::string& token, Clock::time_point now, Seated& seated) {
    if (seatOf(conn) >= 0) return refused("seated", "this connection already has a seat");
    const std::string digest = tokenDigest(token);
    for (int s = 0; s < rules::kSeats; ++s) {
        Seat& seat = seats_[s];
        // Free seats have an empty digest and are skipped before the comparison.
        if (seat.tokenDigest.empty() || !sameDigest(seat.tokenDigest, digest)) continue;
        if (seat.left) return refused("left", "this seat was given up");
        // A second connection with the token takes the seat over (the first one was probably lost).
        seat.conn = conn;
        seated.seat = s;
        lastContact_ = now;
        return std::nullopt;
    }
    return refused("token", "no seat of this room has that token");
}

// Kept apart from join() and rejoin() so that the caller can deliver the seat and token before the
// state that shows them. A person coming back to a seat that is due may still find the step played
// by advance().
void Room::announceSeated(int seat, bool back, Clock::time_point now) {
    changed({{"kind", back ? "back" : "joined"}, {"seat", seat}}, now);
    advance(now);
}

std::optional<Refusal> Room::watch(ConnId conn) {
    if (seatOf(conn) >= 0) return refused("seated", "this connection already has a seat");
    // Watching twice adds no second entry, which would bring each state twice.
    if (std::find(watchers_.begin(), watchers_.end(), conn) == watchers_.end()) watchers_.push_back(conn);
    return std::nullopt;
}

void Room::sendState(ConnId conn, Clock::time_point now) { out_.send(conn, state(now).dump()); }

void Room::disconnected(ConnId conn, Clock::time_point now) {
    watchers_.erase(std::remove(watchers_.begin(), watchers_.end(), conn), watchers_.end());
    // After rejoin() has moved a seat to a newer connection, the old one no longer matches it, so
    // its late close does not mark the player as away.
    const int s = seatOf(conn);
    if (s < 0) return;
    seats_[s].conn = 0;
    // The grace period counts from here. Nothing is played now; nextWake() includes the moment the
    // computer may step in.
    seats_[s].awaySince = now;
    lastContact_ = now;
    if (!ended_) changed({{"kind", "away"}, {"seat", s}}, now);
}

void Room::leave(ConnId conn, Clock::time_point now) {
    watchers_.erase(std::remove(watchers_.begin(), watchers_.end(), conn), watchers_.end());
    const int s = seatOf(conn);
    if (s < 0) return;
    Seat& seat = seats_[s];
    seat.conn = 0;
    lastContact_ = now;
    if (ended_) return;
    if (!match_) {
        // In the lobby the seat is free again for someone else.
        seat.tokenDigest.clear();
        seat.name.clear();
        // The host's role passes to the lowest taken seat: if seat 0 leaves and seats 2 and 3 are
        // taken, seat 2 can start the match. With none taken it stays at -1 and checkDeserted()
        // ends the room.
        if (host_ == s) {
            host_ = -1;
            for (int o = 0; o < rules::kSeats; ++o)
                if (!seats_[o].tokenDigest.empty()) { host_ = o; break; }
        }
    } else {
        // The digest stays, so a later rejoin() with this token is told that the seat was given up
        // instead of that the token is unknown.
        seat.left = true;
    }
    // The state that tells of the leave also tells of the end, when it was the last person.
    checkDeserted(now);
    changed({{"kind", "left"}, {"seat", s}}, now);
    // The seat that left may be the awaited one. If it has already waited 5 seconds to throw at
    // normal speed, the computer's 3 seconds are over and it throws at once.
    advance(now);
}

// Every person has gone for good (or nobody holds a seat in the lobby): the room ends.
void Room::checkDeserted(Clock::time_point now) {
    if (ended_) return;
    const bool anyPerson = std::any_of(seats_.begin(), seats_.end(), [](const Seat& s) {
        // A person who is merely away still counts, since the token can bring them back.
        return s.kind == SeatKind::Person && !s.tokenDigest.empty() && !s.left;
    });
    if (!anyPerson) endMatch("abandoned", now);
}

// ---- The match ----------------------------------------------------------------------------------------------

std::optional<Refusal> Room::start(ConnId conn, std::uint64_t seq, Clock::time_point now) {
    const int s = seatOf(conn);
    if (s < 0) return refused("not-seated", "only a player of the room can start it");
    if (match_ || ended_) return refused("started", "the match has already begun");
    if (s != host_) return refused("not-host", "only the host starts the match");
    // The host starts the room it has seen: a join or leave in the meantime changes the number,
    // and the host must ask again.
    if (seq != seq_) return refused("stale", "the room has changed since that state");
    // Person seats nobody took are played by a computer.
    std::array<bool, rules::kSeats> inPlay{};
    for (int o = 0; o < rules::kSeats; ++o) {
        Seat& seat = seats_[o];
        if (seat.kind == SeatKind::Person && seat.tokenDigest.empty()) seat.kind = SeatKind::Computer;
        // Read after the conversion above, so an untaken person seat takes part as a computer.
        inPlay[o] = seat.kind != SeatKind::Off;
    }
    match_.emplace(inPlay);
    lastContact_ = now;
    // The first throw's delay and time limit count from the start of the match, not from the time
    // spent in the lobby.
    awaitSince_ = now;
    changed({{"kind", "start"}}, now);
    advance(now);
    return std::nullopt;
}

// The checks shared by throwing and choosing, which alter nothing. The sequence number is tested
// before the turn, so a repeated click on an old state is answered as stale even if the turn has
// passed on.
std::optional<Refusal> Room::actionAllowed(ConnId conn, std::uint64_t seq, Awaiting what) const {
    const int s = seatOf(conn);
    if (s < 0) return refused("not-seated", "only a seated player acts in the match");
    if (!playing()) return refused("not-playing", "there is no match in play");
    if (seq != seq_) return refused("stale", "the room has changed since that state");
    if (match_->awaitedSeat() != s) return refused("not-your-turn", "it is not this seat's turn");
    if (match_->awaiting() != what)
        return refused("wrong-step", what == Awaiting::Throw ? "the seat must choose a token, not throw"
                                                             : "the seat must throw, not choose");
    return std::nullopt;
}

std::optional<Refusal> Room::throwDie(ConnId conn, std::uint64_t seq, Clock::time_point now) {
    if (auto r = actionAllowed(conn, seq, Awaiting::Throw)) return r;
    lastContact_ = now;
    throwFor('p', now);
    advance(now);
    return std::nullopt;
}

std::optional<Refusal> Room::choose(ConnId conn, std::uint64_t seq, int slot, Clock::time_point now) {
    if (auto r = actionAllowed(conn, seq, Awaiting::Choose)) return r;
    // refusal() gives null for a slot that may move, otherwise a key that is passed on as the
    // message. chooseFor() does not test the slot again, so this must come first.
    if (const char* key = match_->refusal(slot)) return refused("illegal", key);
    lastContact_ = now;
    chooseFor(slot, 'p', now);
    advance(now);
    return std::nullopt;
}

void Room::throwFor(char by, Clock::time_point now) {
    // The index is taken before the entry is added, so the first throw is number 0. The value
    // comes from the seed and this index, and the record lists the same index, which ties each
    // throw to its place in the sequence.
    const std::uint64_t n = throws_.size();
    const int value = throwValue(seed_, n);
    const ThrowStep step = match_->thrown(value);
    throws_.push_back({static_cast<std::int8_t>(step.seat), static_cast<std::int8_t>(value), step.opening, by});
    json event{{"kind", "throw"}, {"seat", step.seat}, {"value", value}, {"n", n}, {"by", byName(by)}};
    if (step.opening) {
        event["opening"] = true;
        if (step.tie) event["tie"] = true;
        if (step.starter >= 0) event["starter"] = step.starter;
    } else {
        event["result"] = resultName(step.result);
        if (step.penalised >= 0) event["penalised"] = step.penalised;
        // What comes next is named only when the throw itself hands over; otherwise a choice is
        // still to come.
        if (step.handedOver) event["next"] = nextName(step.next);
    }
    event["messages"] = step.messages;
    // The next step's delay and limit start here. This also stops advance() after one step at
    // normal or fast speed, because no time has passed since.
    awaitSince_ = now;
    // Ended before the state is sent, so the state showing the last throw also carries the reason
    // and the seed.
    if (match_->phase() == MatchPhase::Over) endMatch("finished", now);
    changed(std::move(event), now);
}

// Expects a legal slot: choose() tests the one a person sends, and advance() takes it from the
// match's own choice functions.
void Room::chooseFor(int slot, char by, Clock::time_point now) {
    const MoveStep step = match_->moved(slot);
    moves_.push_back({static_cast<std::int8_t>(step.seat), static_cast<std::int8_t>(slot),
                      static_cast<std::int8_t>(step.count), by});
    json event{{"kind", "move"},   {"seat", step.seat},
               {"slot", slot},     {"count", step.count},
               {"by", byName(by)}, {"move", moveKindName(step.outcome.kind)},
               {"next", nextName(step.next)}};
    if (step.outcome.victim >= 0) event["victim"] = step.outcome.victim;
    if (step.outcome.bonus) event["bonus"] = true;
    if (step.outcome.finished) event["finished"] = true;
    event["messages"] = step.messages;
    awaitSince_ = now;
    if (match_->phase() == MatchPhase::Over) endMatch("finished", now);
    changed(std::move(event), now);
}

// Sends nothing; the callers follow it with changed(). From here playing() is false, which stops
// advance() and refuses further throws and moves.
void Room::endMatch(const char* why, Clock::time_point now) {
    ended_ = true;
    endReason_ = why;
    endedAt_ = now;
}

void Room::advance(Clock::time_point now) {
    // Each pass plays one due step; a match at instant speed between computers runs to its end here.
    while (playing()) {
        const int seat = match_->awaitedSeat();
        if (seat < 0) break;
        const Awaiting what = match_->awaiting();
        const bool opening = match_->phase() == MatchPhase::Opening;
        char by = 0;
        // The computer is tested before the time limit, so when both are due for an away player
        // the step is marked as the computer's and uses the seat's level.
        if (computerPlays(seat, now) && now >= awaitSince_ + computerDelay(options_.speed, what, opening))
            by = 'c';
        else if (seats_[seat].kind == SeatKind::Person && options_.timeLimit &&
                 now >= awaitSince_ + (what == Awaiting::Throw ? kThrowLimit : kChooseLimit))
            by = 't';
        // Nothing is due yet; nextWake() gives the time to try again.
        if (by == 0) break;
        if (what == Awaiting::Throw) throwFor(by, now);
        else
            chooseFor(by == 'c' ? match_->computerChoice(seats_[seat].level) : match_->standInChoice(), by, now);
    }
}

// Must follow the same conditions as advance(): a later time would delay a due step, and an
// earlier one would wake the server for nothing.
Clock::time_point Room::nextWake() const {
    if (!playing()) return Clock::time_point::max();
    const int seat = match_->awaitedSeat();
    if (seat < 0) return Clock::time_point::max();
    const Awaiting what = match_->awaiting();
    const Clock::time_point computerAt =
        awaitSince_ + computerDelay(options_.speed, what, match_->phase() == MatchPhase::Opening);
    const Seat& s = seats_[seat];
    // These seats need no grace period, and the computer's delay is shorter than either time
    // limit, so the limit need not be considered.
    if (s.kind != SeatKind::Person || s.left) return computerAt;
    Clock::time_point wake = Clock::time_point::max();
    if (options_.timeLimit) wake = awaitSince_ + (what == Awaiting::Throw ? kThrowLimit : kChooseLimit);
    // The computer needs both its delay and the grace to be over, hence the later of the two. With
    // a throw awaited from second 0, a player away since second 5 and a grace of 30, that is
    // max(3, 35) = 35, but a 10-second limit comes first and wakes the room at 10.
    if (s.conn == 0) wake = std::min(wake, std::max(computerAt, s.awaySince + graceOf(options_)));
    return wake;
}

std::optional<Refusal> Room::emote(ConnId conn, const std::string& name, Clock::time_point now) {
    const int s = seatOf(conn);
    if (s < 0) return refused("not-seated", "only a seated player sends reactions");
    if (std::find_if(kEmotes.begin(), kEmotes.end(), [&](const char* e) { return name == e; }) == kEmotes.end())
        return refused("emote", "not one of the reactions");
    Seat& seat = seats_[s];
    // Whole refills since the last one, despite the field's name: 5 seconds give 2, and the odd
    // second is dropped when the time is set to now. A seat that never reacted has a very old
    // time, and the cap below keeps its credit at the burst.
    const auto refills = (now - seat.lastEmote) / kEmoteRefill;
    if (refills > 0) {
        seat.emoteCredit = static_cast<int>(std::min<long long>(kEmoteBurst, seat.emoteCredit + refills));
        seat.lastEmote = now;
    }
    if (seat.emoteCredit <= 0) return refused("flood", "too many reactions; wait a moment");
    --seat.emoteCredit;
    // Sent directly and not through changed(): a reaction leaves the sequence number alone, so it
    // cannot make a player's pending throw or choice stale.
    sendAll(json{{"type", "emote"}, {"seat", s}, {"emote", name}}.dump());
    return std::nullopt;
}

// ---- What the room shows -----------------------------------------------------------------------------------

json Room::state(Clock::time_point now) const {
    json seats = json::array();
    for (int s = 0; s < rules::kSeats; ++s) {
        const Seat& seat = seats_[s];
        json j{{"kind", kindName(seat.kind)}};
        if (seat.kind == SeatKind::Computer) j["level"] = bots::levelName(seat.level);
        if (seat.kind == SeatKind::Person) {
            j["taken"] = !seat.tokenDigest.empty();
            j["name"] = seat.name;
            j["connected"] = seat.conn != 0;
            j["left"] = seat.left;
            // Tells clients that a computer is acting for this person at present, whether the
            // player left or has been away beyond the grace.
            j["standIn"] = playing() && computerPlays(s, now);
            j["host"] = s == host_;
        }
        seats.push_back(std::move(j));
    }
    // The end is tested first, so a room abandoned in its lobby is "over" though it never had a
    // match.
    const char* phase = ended_ ? "over" : !match_ ? "lobby" : match_->phase() == MatchPhase::Opening ? "opening" : "main";
    json j{{"type", "state"},
           {"seq", seq_},
           {"code", code_},
           {"phase", phase},
           {"seats", seats},
           {"commitment", commitment_},
           {"fingerprint", fingerprint(commitment_)},
           {"options", {{"timeLimit", options_.timeLimit}, {"speed", speedName(options_.speed)}}},
           {"throws", throws_.size()}};
    // Repeated in each state until the next event, so a new watcher also receives the latest one
    // and can tell it by the unchanged sequence number.
    if (!lastEvent_.is_null()) j["event"] = lastEvent_;
    if (ended_) {
        j["ended"] = endReason_;
        // Withheld until the end, because the throws still to come could be worked out from it.
        // Once shown, it can be checked against the commitment published from the first state on.
        j["seed"] = toHex(seed_.data(), seed_.size());
    }
    if (!match_) return j;
    j["position"] = positionJson(match_->position());
    if (match_->phase() == MatchPhase::Opening) j["opening"] = {{"dice", match_->position().rolled}};
    const int seat = match_->awaitedSeat();
    if (playing() && seat >= 0) {
        const Awaiting what = match_->awaiting();
        json a{{"seat", seat}, {"what", what == Awaiting::Throw ? "throw" : "choose"}};
        // The time left is given just for a person who has to act. It stops at zero: if a throw
        // has been awaited for 12 seconds, 10 minus 12 would otherwise show as -2000.
        if (options_.timeLimit && !computerPlays(seat, now)) {
            const auto limit = what == Awaiting::Throw ? kThrowLimit : kChooseLimit;
            a["ms"] = std::max<long long>(0, duration_cast<milliseconds>(awaitSince_ + limit - now).count());
        }
        if (what == Awaiting::Choose) {
            json legal = json::array();
            for (int slot : match_->legalMoves()) legal.push_back(slot);
            a["legal"] = legal;
        }
        j["awaiting"] = a;
    }
    return j;
}

// Can be taken at any time; before the end the reason is empty and the seed is absent. A person's
// seat stays "person" even where a computer stood in, and "by" on each throw and move shows who
// acted.
json Room::record() const {
    json seats = json::array();
    for (int s = 0; s < rules::kSeats; ++s) {
        const Seat& seat = seats_[s];
        json j{{"colour", std::string(1, kColours[s])}, {"kind", kindName(seat.kind)}};
        if (seat.kind == SeatKind::Computer) j["level"] = bots::levelName(seat.level);
        if (seat.kind == SeatKind::Person) j["name"] = seat.name;
        seats.push_back(j);
    }
    json throws = json::array(), moves = json::array();
    for (std::size_t n = 0; n < throws_.size(); ++n) {
        const ThrowEntry& t = throws_[n];
        throws.push_back({{"n", n}, {"seat", t.seat}, {"value", t.value}, {"opening", t.opening}, {"by", byName(t.by)}});
    }
    for (const MoveEntry& m : moves_)
        moves.push_back({{"seat", m.seat}, {"slot", m.slot}, {"count", m.count}, {"by", byName(m.by)}});
    json j{{"format", kRecordFormat}, {"version", kRecordVersion},      {"code", code_},
           {"commitment", commitment_},       {"seats", seats},    {"throws", throws},
           {"moves", moves},                  {"ended", endReason_}};
    // Places are left out until the opening has settled who starts.
    if (match_ && match_->phase() != MatchPhase::Opening) j["places"] = match_->position().place;
    if (ended_) j["seed"] = toHex(seed_.data(), seed_.size());
    return j;
}

}  // namespace server
