// Entry point: the command line. Plain `brevalo` opens the window on the menu; where there is no display it says
// so and plays the headless bot match instead. --headless plays a bot match printed to standard output, and
// --protocol drives the game with the line protocol that tools and tests use (docs/protocol.md).
#include <CLI/CLI.hpp>

#include <cmath>
#include <cstdint>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "app/headless.h"
#include "app/match_session.h"
#include "app/page_bridge.h"
#include "app/numbers.h"
#include "app/protocol.h"
#include "app/seat_spec.h"
#include "platform/device.h"
#include "platform/resources.h"
#include "shell/app_icon.h"
#include "shell/pace.h"
#include "shell/version.h"
#include "runtime/app/window.h"
#ifndef __EMSCRIPTEN__
#include "server/match_record.h"
#endif

namespace {

// Options whose text is read by the game's own number rules (app/numbers.h) rather than by the parser's.
CLI::Validator seedText() {
    return CLI::Validator(
        [](std::string& s) {
            std::uint64_t v = 0;
            return brevaloapp::parseSeed(s, v) ? std::string() : "a seed is a whole number from 0 to 18446744073709551615";
        },
        "UINT");
}

// Seconds, 0 or more; with zeroAllowed false a number above 0, where one too small to be held still counts.
CLI::Validator secondsText(bool zeroAllowed) {
    return CLI::Validator(
        [zeroAllowed](std::string& s) {
            double v = 0;
            bool tiny = false;
            const bool ok = brevaloapp::parseNumber(s, v, &tiny) && !std::signbit(v) && (zeroAllowed || v > 0 || tiny);
            if (ok) return std::string();
            return std::string(zeroAllowed ? "a number of seconds, 0 or more" : "a number of seconds above 0");
        },
        "SECONDS");
}

std::uint64_t drawnSeed() {
    std::random_device device;
    return std::uint64_t(device()) << 32 | device();
}

double seconds(const std::string& s, double fallback) {
    double v = fallback;
    return s.empty() || !brevaloapp::parseNumber(s, v) ? fallback : v;
}

}  // namespace

int main(int argc, char** argv) {
    // Named, so the usage line reads "brevalo" wherever the program was started from (the man page is made from it).
    CLI::App app{"Brevalo, the four-colour cross-and-circle race game", "brevalo"};
    app.set_version_flag("--version", std::string("brevalo ") + CompleteProject::gameVersion(), "Print the version and exit");
    bool headless = false, protocol = false;
    std::string seedArg = "1", maxTimeArg, lang, prefsDir, seats;
    app.add_flag("--headless", headless, "Play a bot match without a window and print it");
    app.add_flag("--protocol", protocol, "Drive the headless game with the line protocol on stdin/stdout");
    auto* seedOpt = app.add_option("--seed", seedArg,
                                   "Seed of the random source (same seed and set-up, same match); a headless match "
                                   "without one draws one and prints it")
                        ->check(seedText());
    app.add_option("--lang", lang, "Language of the game, in place of the device's (English, Spanish, French, German, Italian, Portuguese)");
    app.add_option("--prefs-dir", prefsDir, "Directory of the stored preferences (changes are kept there)");
    auto* seatsOpt = app.add_option("--seats", seats, "Seats, e.g. Y:bot,B:bot:Ana,R:off,G:bot (kinds easy, bot, hard, expert, human, off)");
    std::string botSpeed;
    app.add_option("--bot-speed", botSpeed, "How fast computer seats play: normal, fast or instant (stored as the option)")
        ->check(CLI::IsMember({"normal", "fast", "instant"}));
    app.add_option("--max-game-time", maxTimeArg, "Game seconds after which a headless match counts as stuck")
        ->check(secondsText(false));
    std::string scene = "brevalomenu", screenshot, screenshotAtArg;
    app.add_option("--scene", scene, "Scene the window opens on (brevalomenu or brevalogame)");
    app.add_option("--screenshot", screenshot, "Window runs: write a PNG of the frame at --at seconds, then quit");
    app.add_option("--at", screenshotAtArg, "Game seconds after which --screenshot is taken")->check(secondsText(true));
    int windowW = 1280, windowH = 720;
    app.add_option_function<std::string>(
           "--window",
           [&](const std::string& v) {
               // WxH in screen points, each side 200 to 8192.
               int w = 0, h = 0;
               if (!brevaloapp::parseSize(v, w, h) || w < 200 || h < 200 || w > 8192 || h > 8192)
                   throw CLI::ValidationError("--window", "expected WxH, each side 200 to 8192, e.g. 390x844");
               windowW = w;
               windowH = h;
           },
           "Window runs: the window's size in points, e.g. 390x844 (resizable later)");
#ifndef __EMSCRIPTEN__
    std::string verifyFile;
    app.add_option("--verify", verifyFile, "Check an online room's match record: the seed against its commitment, every throw against the seed");
#endif
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // --help answers 0; any option that cannot be used is a set-up that cannot be played.
        const int code = app.exit(e);
        return code == 0 ? 0 : 2;
    }
#ifndef __EMSCRIPTEN__
    if (!verifyFile.empty()) return server::verifyCommand(verifyFile, std::cout, std::cerr);
#endif

    brevaloapp::SessionOptions session;
    brevaloapp::parseSeed(seedArg, session.seed);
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
    if (!*seedOpt) {
        // A printed match plays a new match each time unless asked for one; the seed it drew replays it. (A window
        // keeps its seed: its first frames are the same picture each time.)
        options.session.seed = drawnSeed();
        options.seedDrawn = true;
    }
    options.maxGameSeconds = seconds(maxTimeArg, options.maxGameSeconds);
    if (*seatsOpt) options.seats = seats;
    std::string noDisplay;
#ifdef BREVALO_NO_WINDOW
    // A build without a window (the WebAssembly code run by node) only plays headless matches.
    noDisplay = "this build has no window";
    const bool display = false;
#else
    const bool display = headless || !screenshot.empty() || platform::displayAvailable(noDisplay);
#endif
    if (!headless && screenshot.empty() && !display) {
        std::cerr << "brevalo: no display (" << noDisplay << "); playing a headless match of bots instead\n";
        if (!options.seats) options.seats = "Y:bot,B:bot,R:bot,G:bot";
        headless = true;
    }
#ifndef BREVALO_NO_WINDOW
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
            auto parsed = brevaloapp::parseSeats(seats);
            if (!parsed.ok()) {
                std::cerr << "brevalo: --seats: " << parsed.error << "\n";
                return 2;
            }
            // A set-up given to a window run (the browser's address) is played as the menu would take it, and
            // only this time: the menu's stored set-up stays the player's.
            brevaloapp::fitNamesToMenu(parsed.seats);
            brevaloapp::storeSeats(windowed.prefs(), parsed.seats, true);
        }
        if (!windowed.load(scene)) {
            std::cerr << "brevalo: no scene named " << scene << "\n";
            return 2;
        }
        // The first scene's pictures are painted while the window and its GL context are made.
        platform::Resources::paintPendingInBackground();
        platform::WindowOptions window;
        window.width = windowW;
        window.height = windowH;
        window.screenshotPath = screenshot;
        window.screenshotAt = seconds(screenshotAtArg, 0);
        window.appId = CompleteProject::appId();
        window.iconSize = 64;
        window.iconRgba = appicon::raster(window.iconSize);
#ifdef __EMSCRIPTEN__
        brevaloapp::servePage(*owned.release());
#endif
        return platform::runWindow(windowed.runtime(), window);
    }
#endif
    return brevaloapp::runHeadless(options, std::cout, std::cerr);
}
