// brevalo-server: online rooms for Brevalo. One process, many rooms, the rules core deciding every step; the
// same port serves the browser build (--web) and the rooms' WebSocket. docs/online.md describes the protocol.
#include <CLI/CLI.hpp>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/address.hpp>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>

#include "server/limits.h"
#include "server/lobby.h"
#include "server/network.h"
#include "shell/version.h"

// Reads the options, checks what the parser cannot, then runs the server on this thread until it
// is stopped. It returns 2 for an unusable address or records folder, 1 when starting or running
// throws, and 0 after a normal stop.
int main(int argc, char** argv) {
    CLI::App app{"Brevalo's room server: online rooms with dice anyone can verify", "brevalo-server"};
    app.set_version_flag("--version", std::string("brevalo-server ") + CompleteProject::gameVersion());
    int port = 8080;
    std::string address = "127.0.0.1", store = "memory", web, records;
    server::Site site;
    server::Limits limits;
    // The option is read into this copy and put back into limits after parsing.
    std::size_t rooms = limits.rooms;
    app.add_option("--port", port, "TCP port of HTTP and WebSocket (0 picks a free one, printed at start)")
        ->check(CLI::Range(0, 65535));
    app.add_option("--address", address, "Address to listen on (0.0.0.0 for every interface)");
    app.add_option("--store", store, "Where rooms are kept: memory (the rooms end with the process)")
        ->check(CLI::IsMember({"memory"}));
    app.add_option("--web", web, "Folder of the browser build, served over HTTP")->check(CLI::ExistingDirectory);
    app.add_option("--records", records, "Folder that keeps each ended room's match record (brevalo --verify FILE)");
    app.add_option("--site", site.origin, "The site's origin the browser pages come from, e.g. https://play.example.org"
                                          " (default: the address the page was loaded from)");
    app.add_flag("--forwarded-for", site.forwardedFor,
                 "Take each client's address from X-Forwarded-For (only behind a proxy you run, e.g. the TLS one)");
    app.add_option("--max-rooms", rooms, "Rooms one process holds at most")->check(CLI::PositiveNumber);
    app.add_option("--grace", limits.graceSeconds, "Seconds an away player keeps its seat before a computer plays it")
        ->check(CLI::NonNegativeNumber);
    // The limit is stored as an interval but offered as a rate: the default 3000 ms shows as 60000
    // / 3000 = 20 a minute.
    double joinsPerMinute = 60000.0 / static_cast<double>(limits.joinInterval.count());
    app.add_option("--joins-per-minute", joinsPerMinute,
                   "Creates, joins, rejoins and watches one address may try a minute (after a first ten)")
        ->check(CLI::PositiveNumber);
    app.add_option("--connections-per-address", limits.connectionsPerAddress, "WebSocket connections one address may hold")
        ->check(CLI::PositiveNumber);
    // On --help, --version or a bad option this macro returns from main with the parser's own exit
    // code, so nothing below runs.
    CLI11_PARSE(app, argc, argv);
    // Back from rate to interval, with fractions of a millisecond cut off: 40 a minute gives 1500
    // ms, 7 a minute gives 8571 ms.
    limits.joinInterval = std::chrono::milliseconds(static_cast<long long>(60000.0 / joinsPerMinute));
    limits.rooms = rooms;
    site.web = web;

    boost::system::error_code ec;
    // Only a numeric address is accepted. No name is looked up, so "localhost" ends in the error
    // below.
    const auto ip = boost::asio::ip::make_address(address, ec);
    if (ec) {
        std::cerr << "brevalo-server: " << address << " is not an IP address\n";
        return 2;
    }
    if (!records.empty()) {
        std::error_code made;
        std::filesystem::create_directories(records, made);
        // The folder itself is tested and not the error code, so one that already existed is
        // accepted.
        if (!std::filesystem::is_directory(records)) {
            std::cerr << "brevalo-server: cannot make the records folder " << records << "\n";
            return 2;
        }
    }
    try {
        // The hint of 1 fits the lobby, which has no locks and must be called from one thread.
        boost::asio::io_context ioc(1);
        server::Lobby lobby(limits, records);
        // The port was checked to be 0 to 65535, so the cast loses nothing. bound is the port
        // really in use, which differs from the option when that was 0.
        const auto bound = server::serve(ioc, {ip, static_cast<unsigned short>(port)}, lobby, site);
        // An IPv6 address needs brackets in a URL, since its own colons would run into the port.
        const std::string host = ip.is_v6() ? "[" + ip.to_string() + "]" : ip.to_string();
        std::printf("brevalo-server: listening on http://%s:%u/\n", host.c_str(), static_cast<unsigned>(bound));
        // run() blocks until the server stops, so without the flush this line could sit in the
        // buffer when stdout is a pipe or a file.
        std::fflush(stdout);
        ioc.run();
    } catch (const std::exception& e) {
        std::cerr << "brevalo-server: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
