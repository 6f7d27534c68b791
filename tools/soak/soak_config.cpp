/*
 * Turns a kind and a seed into a full session configuration, and a configuration into the one line
 * printed with a failure. drawConfig takes every choice from a single random stream, so the order
 * of the draws is part of what a seed means: adding, removing or moving one changes the sessions
 * that existing seeds replay.
 */
#include "soak_config.h"

#include <utility>

#include "platform/device.h"

namespace soak {

namespace {

// Names that have bitten text handling elsewhere: accents, a format directive, a long one, an empty one.
constexpr const char* kNames[] = {"Ana", "Bruno", "Núria", "Peña", "%s%n%d", "Maximiliano Fernández de Córdoba",
                                  "", "Zoë", "x", "Dani"};

}  // namespace

int SoakConfig::seatsInPlay() const {
    int n = 0;
    for (const SeatDraw& s : seats) n += s.inPlay ? 1 : 0;
    return n;
}

int SoakConfig::humans() const {
    int n = 0;
    for (const SeatDraw& s : seats) n += (s.inPlay && !s.bot) ? 1 : 0;
    return n;
}

// The kind goes into the stream's seed as well, because the runner gives matches and monkeys the
// same seed numbers and they should not share their draws.
SoakConfig drawConfig(Kind kind, std::uint64_t seed) {
    SoakConfig c;
    c.kind = kind;
    c.seed = seed;
    // A stream of its own, apart from the game's: the draw must not depend on what the game later draws.
    platform::RandomStream r(seed * 0x9E3779B97F4A7C15ull + (kind == Kind::Monkey ? 0x5bd1e995u : 0x27d4eb2fu));

    int order[4] = {0, 1, 2, 3};
    // A Fisher-Yates shuffle. The upper bound of rangeInt is exclusive, so i + 1 lets an element
    // stay where it is.
    for (int i = 3; i > 0; --i) std::swap(order[i], order[r.rangeInt(0, i + 1)]);
    const int count = r.rangeInt(2, 5);
    for (int k = 0; k < count; ++k) {
        SeatDraw& s = c.seats[order[k]];
        s.inPlay = true;
        // For a match the test stops at the kind and draws nothing.
        s.bot = kind == Kind::Match || r.value() < 0.4f;
        s.name = kNames[r.rangeInt(0, int(std::size(kNames)))];
    }
    // At least two seats are drawn, so order[0] is in play and can be made the human.
    if (kind == Kind::Monkey && c.humans() == 0) c.seats[order[0]].bot = false;

    c.autoTurn = r.value() < 0.5f;
    c.timeLimit = r.value() < 0.5f;
    c.musicOff = r.value() < 0.5f;
    c.effectsOff = r.value() < 0.5f;
    c.quality = r.rangeInt(0, 3);
    c.view = r.value() < 0.5f ? "3D" : "2D";
    if (kind == Kind::Monkey) {
        c.startFromMenu = r.value() < 0.3f;
        c.monkeySeconds = r.range(120.0f, 900.0f);
    }
    return c;
}

std::string describe(const SoakConfig& c) {
    // Indexed by seat, in the order of the seats array.
    static const char kLetters[] = "YBRG";
    std::string s = c.kind == Kind::Match ? "match" : "monkey";
    s += " seed " + std::to_string(c.seed) + ":";
    for (int i = 0; i < 4; ++i) {
        s += ' ';
        s += kLetters[i];
        s += c.seats[i].inPlay ? (c.seats[i].bot ? ":bot" : ":human") : ":off";
    }
    s += c.autoTurn ? " autoturn" : "";
    s += c.timeLimit ? " timelimit" : "";
    s += c.musicOff ? " musicoff" : "";
    s += c.effectsOff ? " effectsoff" : "";
    s += " quality" + std::to_string(c.quality) + " view" + c.view;
    if (c.kind == Kind::Monkey) {
        s += c.startFromMenu ? " from-menu" : "";
        s += " for " + std::to_string(int(c.monkeySeconds)) + "s";
    }
    return s;
}

}  // namespace soak
