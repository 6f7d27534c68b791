// Entry point: the command line. Until the window runtime exists every run is headless: a bot match printed to
// standard output, or the line protocol that tools and tests drive the game with.
#include <CLI/CLI.hpp>

#include <cstdint>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "app/headless.h"
#include "app/match_session.h"
#include "app/page_bridge.h"
#include "app/protocol.h"
#include "app/seat_spec.h"
#include "platform/device.h"
#include "shell/pace.h"
#include "runtime/app/window.h"

int main(int argc, char** argv) {
    CLI::App app{"Brevalo, the four-colour cross-and-circle race game"};
    bool headless = false, protocol = false;
    std::uint64_t seed = 1;
    std::string lang, prefsDir, seats;
    double maxTime = 4 * 3600.0;
    app.add_flag("--headless", headless, "Play a bot match without a window and print it");
    app.add_flag("--protocol", protocol, "Drive the headless game with the line protocol on stdin/stdout");
    app.add_option("--seed", seed, "Seed of the random source (same seed and set-up, same match)");
    app.add_option("--lang", lang, "Language of the game, in place of the device's (English, Spanish, French, German)");
    app.add_option("--prefs-dir", prefsDir, "Directory of the stored preferences (changes are kept there)");
    auto* seatsOpt = app.add_option("--seats", seats, "Seats, e.g. Y:bot,B:bot:Ana,R:off,G:bot (kinds bot, human, off)");
    std::string botSpeed;
    app.add_option("--bot-speed", botSpeed, "How fast computer seats play: normal, fast or instant (stored as the option)")
        ->check(CLI::IsMember({"normal", "fast", "instant"}));
    app.add_option("--max-game-time", maxTime, "Game seconds after which a headless match counts as stuck")
        ->check(CLI::PositiveNumber);
    std::string scene = "brevalomenu", screenshot;
    double screenshotAt = 0;
    app.add_option("--scene", scene, "Scene the window opens on (brevalomenu or brevalogame)");
    app.add_option("--screenshot", screenshot, "Window runs: write a PNG of the frame at --at seconds, then quit");
    app.add_option("--at", screenshotAt, "Game seconds after which --screenshot is taken")->check(CLI::NonNegativeNumber);
    CLI11_PARSE(app, argc, argv);

    brevaloapp::SessionOptions session;
    session.seed = seed;
    session.language = lang;
    session.prefsDir = prefsDir;
    if (auto speed = CompleteProject::Pace::parse(botSpeed)) session.botSpeed = *speed;

    if (protocol) {
        if (*seatsOpt) {
            const auto parsed = brevaloapp::parseSeats(seats);
            if (!parsed.ok()) {
                std::cerr << "brevalo: --seats: " << parsed.error << "\n";
                return 2;
            }
        }
        brevaloapp::Protocol p(session);
        if (!p.session().error().empty()) {
            std::cerr << "brevalo: " << p.session().error() << "\n";
            return 2;
        }
        if (*seatsOpt) brevaloapp::storeSeats(p.session().prefs(), brevaloapp::parseSeats(seats).seats);
        return p.run(std::cin, std::cout);
    }

    brevaloapp::HeadlessOptions options;
    options.session = session;
    options.maxGameSeconds = maxTime;
    if (*seatsOpt) options.seats = seats;
    if (!headless) {
        // A player's window run keeps what the menu stores; a scripted screenshot run leaves the store alone.
        session.userPrefs = screenshot.empty();
        // The browser goes on running the game after main returns, so the session lives on the heap.
        auto owned = std::make_unique<brevaloapp::MatchSession>(session);
        brevaloapp::MatchSession& windowed = *owned;
        if (!windowed.error().empty()) {
            std::cerr << "brevalo: " << windowed.error() << "\n";
            return 2;
        }
        if (*seatsOpt) {
            const auto parsed = brevaloapp::parseSeats(seats);
            if (!parsed.ok()) {
                std::cerr << "brevalo: --seats: " << parsed.error << "\n";
                return 2;
            }
            brevaloapp::storeSeats(windowed.prefs(), parsed.seats);
        }
        if (!windowed.load(scene)) {
            std::cerr << "brevalo: no scene named " << scene << "\n";
            return 2;
        }
        platform::WindowOptions window;
        window.screenshotPath = screenshot;
        window.screenshotAt = screenshotAt;
#ifdef __EMSCRIPTEN__
        brevaloapp::servePage(*owned.release());
#endif
        return platform::runWindow(windowed.runtime(), window);
    }
    return brevaloapp::runHeadless(options, std::cout, std::cerr);
}
