#pragma once
// The server's one TCP port: HTTP for the browser build's files and the invite QR codes, and WebSocket for the
// rooms (an HTTP request that asks for the upgrade, from an allowed Origin). Everything runs on one io_context
// thread, so the lobby is never entered twice at once.

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>

#include <cstdint>
#include <filesystem>
#include <string>

#include "server/lobby.h"

namespace server {

struct Site {
    std::filesystem::path web;     // the browser build's folder; empty serves no files
    std::string origin;            // the site's own origin ("https://example.org"); empty accepts the Host's own
    bool forwardedFor = false;     // take the client's address from X-Forwarded-For (behind a trusted proxy only)
};

// Listens on `endpoint` and serves until the io_context stops; returns the port it bound (for port 0).
std::uint16_t serve(boost::asio::io_context& ioc, const boost::asio::ip::tcp::endpoint& endpoint, Lobby& lobby,
                    const Site& site);

}  // namespace server
