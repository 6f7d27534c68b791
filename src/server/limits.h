#pragma once
// What one server process allows: the sizes and rates that keep a client from costing it more than a player
// does. brevalo-server --help names the ones that can be changed.

#include <chrono>
#include <cstddef>
#include <string>

namespace server {

struct Limits {
    std::size_t messageBytes = 4096;          // a larger message is refused (and one over 64 KiB closes the connection)
    double messagesBurst = 30;                // messages a connection may send at once...
    std::chrono::milliseconds messageInterval{50};   // ...and then one per this
    int floodStrikes = 200;                   // refused floods after which the connection is closed
    double joinsBurst = 10;                   // creates, joins, rejoins and watches an address may try at once...
    std::chrono::milliseconds joinInterval{3000};    // ...and then one per this
    int connectionsPerAddress = 32;
    std::size_t rooms = 5000;                 // rooms one process holds
    std::size_t queuedMessages = 512;         // messages waiting for a slow reader before it is dropped
    double graceSeconds = 30;                 // an away player's seat is played by a computer after this long
    std::chrono::seconds keepEnded{300};      // an ended room stays this long for a last look
    std::chrono::seconds keepIdle{900};       // a room nobody is connected to is removed after this long
};

inline constexpr std::size_t kHardMessageBytes = 64 * 1024;
inline constexpr int kProtocolVersion = 1;

}  // namespace server
