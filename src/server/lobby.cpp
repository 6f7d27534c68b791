/*
 * Turns the text arriving on a connection into calls on a room, and the outcome back into JSON for
 * that connection. A message passes received (rate, size, form) and then handle, which wants a
 * hello first and sends the rest to create, enter or act. A client remembers its room by code, and
 * rooms send by connection id through Lobby::send, so a lookup that finds nothing is an ordinary
 * case on both sides. Rooms leave the map only in sweep, so a Held reference stays good while one
 * message is handled.
 */
#include "server/lobby.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <system_error>

#include "server/secrets.h"

namespace server {

namespace {

using nlohmann::json;

Refusal refusal(const char* code, std::string message) { return Refusal{code, std::move(message)}; }

// Nullopt means the word names no seat, and create refuses the whole room for it. Any word other
// than person, human and off is left to bots::levelNamed, so that function decides which computer
// levels exist.
std::optional<SeatSetup> seatNamed(const json& word) {
    if (!word.is_string()) return std::nullopt;
    const std::string w = word.get<std::string>();
    if (w == "person" || w == "human") return SeatSetup{SeatKind::Person, bots::BotLevel::Normal};
    if (w == "off") return SeatSetup{SeatKind::Off, bots::BotLevel::Normal};
    if (auto level = bots::levelNamed(w)) return SeatSetup{SeatKind::Computer, *level};
    return std::nullopt;
}

// The text field `key` of a message, when present and text; otherwise `fallback`.
std::string textField(const json& msg, const char* key, std::string fallback = {}) {
    const auto it = msg.find(key);
    // A field of another type counts as missing: a numeric "name" gives the fallback and does not
    // throw.
    return it != msg.end() && it->is_string() ? it->get<std::string>() : fallback;
}

}  // namespace

Lobby::Lobby(Limits limits, std::filesystem::path recordsDir) : limits_(limits), recordsDir_(std::move(recordsDir)) {}

bool Lobby::opened(ConnId conn, Peer& peer, const std::string& address) {
    // operator[] makes the entry when the address is new, which is why the refusal below has to
    // remove an entry still at 0.
    int& count = connections_[address];
    if (count >= limits_.connectionsPerAddress) {
        if (count == 0) connections_.erase(address);
        return false;
    }
    ++count;
    // The peer is kept as a plain pointer and not owned. Whoever opened the connection must call
    // closed before the peer goes away.
    clients_.emplace(conn, Client{&peer, address, false, {}, TokenBucket(limits_.messagesBurst, limits_.messageInterval), 0});
    return true;
}

// An id that opened turned away has no client entry, so closing it changes no count. The room
// hears of the disconnection while the client is still listed, because roomOf needs its room code.
void Lobby::closed(ConnId conn, Clock::time_point now) {
    const auto it = clients_.find(conn);
    if (it == clients_.end()) return;
    if (Held* held = roomOf(it->second)) {
        held->room->disconnected(conn, now);
        afterStep(*held);
    }
    // Removing the entry at zero keeps connections_ limited to addresses that have a connection
    // open.
    if (--connections_[it->second.address] <= 0) connections_.erase(it->second.address);
    clients_.erase(it);
}

// A room may still name a connection that has gone; text for an unknown id is dropped.
void Lobby::send(ConnId to, const std::string& text) {
    const auto it = clients_.find(to);
    if (it == clients_.end()) return;
    Peer& peer = *it->second.peer;
    // A reader that lets this many messages pile up is not playing; dropping it keeps the server's memory bounded.
    if (peer.queued() >= limits_.queuedMessages) {
        peer.close();
        return;
    }
    // The text is shared because the peer may still be writing it after this call has returned.
    peer.deliver(std::make_shared<const std::string>(text));
}

// refusedType goes back as "refused" so the client can tell which request failed; null leaves the
// field out. A client in a room also gets the room's current seq, the number its next message has
// to answer.
void Lobby::refuse(ConnId conn, const char* refusedType, const Refusal& r) {
    json j{{"type", "error"}, {"code", r.code}, {"message", r.message}};
    if (refusedType) j["refused"] = refusedType;
    const auto it = clients_.find(conn);
    if (it != clients_.end())
        if (Held* held = roomOf(it->second)) j["seq"] = held->room->seq();
    send(conn, j.dump());
}

// Null when the client is in no room or its code is no longer in the map. The pointer stays valid
// until sweep erases that room, since adding to a std::map moves no elements.
Lobby::Held* Lobby::roomOf(const Client& c) {
    if (c.room.empty()) return nullptr;
    const auto it = rooms_.find(c.room);
    return it == rooms_.end() ? nullptr : &it->second;
}

void Lobby::received(ConnId conn, std::string_view text, Clock::time_point now) {
    const auto it = clients_.find(conn);
    if (it == clients_.end()) return;
    Client& c = it->second;
    // The rate is charged before size and form are looked at, so oversized and malformed messages
    // use up tokens too. With the defaults a connection may send 30 at once and then 20 a second
    // (one per 50 ms).
    if (!c.messages.take(now)) {
        // Strikes add up over the connection's whole life. With the default of 200, the first 199
        // refused floods get an answer and the 200th closes the connection.
        if (++c.strikes >= limits_.floodStrikes) c.peer->close();
        else refuse(conn, nullptr, refusal("flood", "too many messages; slow down"));
        return;
    }
    if (text.size() > limits_.messageBytes) {
        refuse(conn, nullptr, refusal("too-big", "a message may hold " + std::to_string(limits_.messageBytes) + " bytes"));
        return;
    }
    // With exceptions turned off, bad JSON comes back as a discarded value, which the next test
    // catches.
    const json msg = json::parse(text, nullptr, false);
    if (msg.is_discarded() || !msg.is_object() || !msg.contains("type") || !msg["type"].is_string()) {
        refuse(conn, nullptr, refusal("malformed", "a message is a JSON object with a \"type\""));
        return;
    }
    handle(conn, c, msg["type"].get<std::string>(), msg, now);
}

void Lobby::handle(ConnId conn, Client& c, const std::string& type, const json& msg, Clock::time_point now) {
    if (type == "hello") {
        const auto v = msg.find("version");
        // The integer test comes before the conversion, so "1" as text and 1.0 are refused like a
        // wrong number.
        if (v == msg.end() || !v->is_number_integer() || v->get<long long>() != kProtocolVersion) {
            json j{{"type", "error"}, {"code", "version"}, {"refused", "hello"}, {"version", kProtocolVersion},
                   {"message", "this server speaks protocol version " + std::to_string(kProtocolVersion)}};
            send(conn, j.dump());
            return;
        }
        c.greeted = true;
        send(conn, json{{"type", "welcome"}, {"version", kProtocolVersion}}.dump());
        return;
    }
    if (!c.greeted) return refuse(conn, type.c_str(), refusal("hello-first", "say hello with the protocol version first"));
    if (type == "create") return create(conn, c, msg, now);
    if (type == "join" || type == "rejoin" || type == "watch") return enter(conn, c, type, msg, now);
    static const char* inRoom[] = {"start", "throw", "move", "emote", "leave"};
    // Types are checked before the room is looked up, so an unknown one gets the same answer
    // inside a room and outside. act relies on this list: what it does not test for by name it
    // treats as a leave.
    if (std::find(std::begin(inRoom), std::end(inRoom), type) == std::end(inRoom))
        return refuse(conn, nullptr, refusal("unknown-type", "no message of that type"));
    Held* held = roomOf(c);
    if (!held) return refuse(conn, type.c_str(), refusal("no-room", "this connection is in no room"));
    const auto seq = msg.find("seq");
    // The parser stores non-negative whole numbers as unsigned, so -1 and 2.0 are refused here.
    // act reads seq without checking again. An emote or a leave must carry one as well, though act
    // does not pass it on.
    if (seq == msg.end() || !seq->is_number_unsigned())
        return refuse(conn, type.c_str(), refusal("malformed", "the message needs the \"seq\" of the state it answers"));
    if (auto r = act(conn, *held->room, type, msg, now)) refuse(conn, type.c_str(), *r);
    // act never refuses a leave, so the code can be cleared without looking at its result. held
    // remains valid for afterStep because leaving does not erase the room.
    if (type == "leave") {
        c.room.clear();
        send(conn, json{{"type", "left"}}.dump());
    }
    afterStep(*held);
}

// Nullopt means the room took the message. Start, throw and move pass seq on, so the room can
// compare it with its own state.
std::optional<Refusal> Lobby::act(ConnId conn, Room& room, const std::string& type, const json& msg, Clock::time_point now) {
    const std::uint64_t seq = msg["seq"].get<std::uint64_t>();
    if (type == "start") return room.start(conn, seq, now);
    if (type == "throw") return room.throwDie(conn, seq, now);
    if (type == "move") {
        const auto slot = msg.find("slot");
        // The range is tested as long long before narrowing to int; otherwise 4294967297 would
        // become slot 1.
        if (slot == msg.end() || !slot->is_number_integer() || slot->get<long long>() < 0 || slot->get<long long>() > 15)
            return refusal("malformed", "a move names its token's \"slot\", 0 to 15");
        return room.choose(conn, seq, slot->get<int>(), now);
    }
    if (type == "emote") return room.emote(conn, textField(msg, "emote"), now);
    room.leave(conn, now);
    return std::nullopt;
}

bool Lobby::joinAllowed(const std::string& address, Clock::time_point now) {
    // try_emplace makes a bucket only for an address not yet listed, so reconnecting does not
    // refill it. The defaults allow 10 tries at once and then one every 3 seconds, 20 a minute.
    auto it = joins_.try_emplace(address, limits_.joinsBurst, limits_.joinInterval).first;
    return it->second.take(now);
}

void Lobby::create(ConnId conn, Client& c, const json& msg, Clock::time_point now) {
    if (!c.room.empty()) return refuse(conn, "create", refusal("in-room", "leave this room first"));
    // The token is spent before the seats are read, so a malformed create counts as a try. A
    // create sent from inside a room was turned away above and costs nothing.
    if (!joinAllowed(c.address, now)) return refuse(conn, "create", refusal("slow-down", "too many rooms tried; wait a little"));
    if (rooms_.size() >= limits_.rooms) return refuse(conn, "create", refusal("busy", "the server holds as many rooms as it may"));
    const auto seats = msg.find("seats");
    if (seats == msg.end() || !seats->is_array() || seats->size() != rules::kSeats)
        return refuse(conn, "create", refusal("malformed", "a room has four \"seats\": person, off, easy, bot, hard or expert"));
    std::array<SeatSetup, rules::kSeats> setup{};
    int inPlay = 0, people = 0;
    for (int s = 0; s < rules::kSeats; ++s) {
        const auto seat = seatNamed((*seats)[s]);
        if (!seat) return refuse(conn, "create", refusal("malformed", "a seat is person, off, easy, bot, hard or expert"));
        setup[s] = *seat;
        inPlay += seat->kind != SeatKind::Off;
        people += seat->kind == SeatKind::Person;
    }
    // Person, easy, off, off passes with two in play and one person. Four computers fail for want
    // of a person, and one person with three seats off fails for want of an opponent.
    if (inPlay < 2 || people < 1)
        return refuse(conn, "create", refusal("seats", "a room needs two seats in play, one of them a person"));
    RoomOptions options;
    options.graceSeconds = limits_.graceSeconds;
    // A timeLimit that is not a boolean is ignored and the option keeps its default, while an
    // unknown speed word below is refused.
    if (const auto t = msg.find("timeLimit"); t != msg.end() && t->is_boolean()) options.timeLimit = t->get<bool>();
    const std::string speed = textField(msg, "speed", "normal");
    if (speed != "normal" && speed != "fast" && speed != "instant")
        return refuse(conn, "create", refusal("malformed", "the speed is normal, fast or instant"));
    options.speed = speed == "fast" ? Speed::Fast : speed == "instant" ? Speed::Instant : Speed::Normal;
    std::string code;
    // Drawing again until the code is free matters because rooms_[code] would otherwise return a
    // running room, and the next line would replace it.
    do code = newRoomCode();
    while (rooms_.count(code));
    auto& held = rooms_[code];
    held.room = std::make_unique<Room>(code, setup, options, *this, now);
    std::fprintf(stderr, "brevalo-server: room %s made (%zu rooms)\n", code.c_str(), rooms_.size());
    Room::Seated seated;
    held.room->join(conn, textField(msg, "name"), now, seated);
    c.room = code;
    // The reply goes out before announceSeated, so the client knows its seat and token before
    // anything that call sends.
    send(conn, json{{"type", "joined"}, {"code", code}, {"seat", seated.seat}, {"token", seated.token},
                    {"link", "index.html?room=" + code}, {"qr", "/qr.svg?room=" + code}}.dump());
    held.room->announceSeated(seated.seat, false, now);
}

// Shared by join, rejoin and watch. The client's room code is set only after the room has
// accepted, so a refused client stays free to try another room.
void Lobby::enter(ConnId conn, Client& c, const std::string& type, const json& msg, Clock::time_point now) {
    if (!c.room.empty()) return refuse(conn, type.c_str(), refusal("in-room", "leave this room first"));
    // Charged before the code is looked up, so wrong codes use up the address's tries as well.
    if (!joinAllowed(c.address, now)) return refuse(conn, type.c_str(), refusal("slow-down", "too many tries; wait a little"));
    const std::string code = normaliseCode(textField(msg, "code"));
    const auto it = code.empty() ? rooms_.end() : rooms_.find(code);
    if (it == rooms_.end()) return refuse(conn, type.c_str(), refusal("no-room", "no room has that code"));
    Room& room = *it->second.room;
    if (type == "watch") {
        if (auto r = room.watch(conn)) return refuse(conn, type.c_str(), *r);
        c.room = code;
        send(conn, json{{"type", "watching"}, {"code", code}}.dump());
        room.sendState(conn, now);
        return;
    }
    Room::Seated seated;
    const bool back = type == "rejoin";
    if (auto r = back ? room.rejoin(conn, textField(msg, "token"), now, seated) : room.join(conn, textField(msg, "name"), now, seated))
        return refuse(conn, type.c_str(), *r);
    c.room = code;
    json j{{"type", "joined"}, {"code", code}, {"seat", seated.seat}, {"link", "index.html?room=" + code},
           {"qr", "/qr.svg?room=" + code}};
    // A returning player has just presented its token, so the reply marks the return instead of
    // handing out a token.
    if (back) j["back"] = true;
    else j["token"] = seated.token;
    send(conn, j.dump());
    room.announceSeated(seated.seat, back, now);
    afterStep(it->second);
}

// Called after steps that may have ended the match. The flag is set before writing, so a record is
// tried once and a failed write is not repeated on later steps.
void Lobby::afterStep(Held& held) {
    if (held.room->over() && !held.recorded) {
        held.recorded = true;
        writeRecord(*held.room);
    }
}

void Lobby::writeRecord(const Room& room) {
    if (recordsDir_.empty()) return;
    // The name is the room's own code (from the code alphabet) and a clock reading: nothing a client chose.
    const auto stamp = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    const std::filesystem::path final = recordsDir_ / (room.code() + "-" + std::to_string(stamp) + ".json");
    std::filesystem::path temp = final;
    // The text is written under a .part name and renamed when complete, so a reader of the folder
    // never finds half a record under a .json name. The inner block closes the stream before the
    // rename.
    temp += ".part";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << room.record().dump(1) << '\n';
        if (!out) {
            std::fprintf(stderr, "brevalo-server: could not write the record of room %s\n", room.code().c_str());
            return;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, final, ec);
    if (ec) std::fprintf(stderr, "brevalo-server: could not write the record of room %s\n", room.code().c_str());
}

void Lobby::tick(Clock::time_point now) {
    for (auto& [code, held] : rooms_) {
        // Rooms with nothing due are passed over, which keeps frequent ticks cheap.
        if (held.room->nextWake() > now) continue;
        held.room->advance(now);
        afterStep(held);
    }
    // Sweeping walks all rooms and join buckets, so it runs at most once in five seconds. A room
    // can therefore outstay its limit by about that long.
    if (now - lastSweep_ >= std::chrono::seconds(5)) {
        lastSweep_ = now;
        sweep(now);
    }
}

void Lobby::sweep(Clock::time_point now) {
    for (auto it = rooms_.begin(); it != rooms_.end();) {
        const Room& room = *it->second.room;
        // An ended room goes after keepEnded even if people are still connected; the idle rule
        // needs the room to be deserted.
        const bool done = room.over() && now - room.endedAt() >= limits_.keepEnded;
        const bool idle = room.deserted() && now - room.lastContact() >= limits_.keepIdle;
        if (!done && !idle) {
            ++it;
            continue;
        }
        // Without this a client would keep the code of a removed room, and create and enter would
        // go on answering "in-room".
        for (auto& [conn, c] : clients_)
            if (c.room == it->first) c.room.clear();
        it = rooms_.erase(it);
    }
    for (auto it = joins_.begin(); it != joins_.end();) {
        // A bucket that is full again holds no spent tries worth remembering. Dropping it keeps
        // joins_ from growing with each new address.
        if (it->second.full(now)) it = joins_.erase(it);
        else ++it;
    }
}

}  // namespace server
