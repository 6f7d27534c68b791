#pragma once
// The rooms of one process and the door to them: every connection's messages arrive here as text, are checked
// (size, rate, form, version), and go to the room they are meant for; refusals go back to the sender only.
// Single-threaded: the network calls it from its one io_context thread.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "server/limits.h"
#include "server/rate_limit.h"
#include "server/room.h"

namespace server {

// The far end of one connection as the lobby sees it.
class Peer {
public:
    virtual ~Peer() = default;
    virtual void deliver(std::shared_ptr<const std::string> text) = 0;
    virtual std::size_t queued() const = 0;
    virtual void close() = 0;
};

class Lobby : public Outbox {
public:
    Lobby(Limits limits, std::filesystem::path recordsDir);

    // False when the address already has as many connections as it may.
    bool opened(ConnId conn, Peer& peer, const std::string& address);
    void received(ConnId conn, std::string_view text, Clock::time_point now);
    void closed(ConnId conn, Clock::time_point now);
    // Plays what is due in every room and removes rooms whose time is up; the network calls it often.
    void tick(Clock::time_point now);

    void send(ConnId to, const std::string& text) override;
    std::size_t rooms() const { return rooms_.size(); }

private:
    struct Client {
        Peer* peer = nullptr;
        std::string address;
        bool greeted = false;
        std::string room;
        TokenBucket messages;
        int strikes = 0;
    };
    using json = nlohmann::json;
    struct Held {
        std::unique_ptr<Room> room;
        bool recorded = false;
    };

    void refuse(ConnId conn, const char* refusedType, const Refusal& r);
    void handle(ConnId conn, Client& c, const std::string& type, const json& msg, Clock::time_point now);
    void create(ConnId conn, Client& c, const json& msg, Clock::time_point now);
    void enter(ConnId conn, Client& c, const std::string& type, const json& msg, Clock::time_point now);
    std::optional<Refusal> act(ConnId conn, Room& room, const std::string& type, const json& msg, Clock::time_point now);
    bool joinAllowed(const std::string& address, Clock::time_point now);
    Held* roomOf(const Client& c);
    void afterStep(Held& held);
    void writeRecord(const Room& room);
    void sweep(Clock::time_point now);

    Limits limits_;
    std::filesystem::path recordsDir_;
    std::unordered_map<ConnId, Client> clients_;
    std::map<std::string, Held> rooms_;
    std::unordered_map<std::string, TokenBucket> joins_;
    std::unordered_map<std::string, int> connections_;
    Clock::time_point lastSweep_{};
};

}  // namespace server
