// brevalo_soak: the long-run test rig. `brevalo_soak N M` plays N seeded all-bot matches and M seeded monkey
// sessions, each in a child process, with the invariant checker after every frame, and exits non-zero on any
// crash, violation or unended match; `brevalo_soak --replay SEED [--monkey]` plays one of them again here.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "runner.h"

namespace {

void usage() {
    std::cerr << "usage: brevalo_soak MATCHES MONKEYS [--first-seed S] [--jobs J] [--bound GAME_SECONDS]\n"
                 "                    [--wall-limit SECONDS] [--list]\n"
                 "       brevalo_soak --replay SEED [--monkey] [--trace] [--bound GAME_SECONDS]\n";
}

// Accepts an argument only when strtod consumes all of it: "12x", an empty string and negative
// values are refused. Fractions pass, and callers that cast to an integer drop them, so "2.9"
// given as a match count plays 2.
bool number(const char* s, double& v) {
    char* end = nullptr;
    v = std::strtod(s, &end);
    return end != s && *end == '\0' && v >= 0;
}

}  // namespace

int main(int argc, char** argv) {
    soak::RunPlan plan;
    const long cores = ::sysconf(_SC_NPROCESSORS_ONLN);
    // sysconf returns -1 when it cannot tell the core count; one job is used then.
    plan.jobs = cores > 0 ? int(cores) : 1;
    bool replay = false, monkey = false, list = false;
    double replaySeed = 0;
    int positional = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        double v = 0;
        // Moves i past the option's value only if that value parses. Each option tests its name
        // before calling this, so an argument is consumed only by the option it follows.
        auto value = [&]() -> bool {
            if (i + 1 >= argc || !number(argv[i + 1], v)) return false;
            ++i;
            return true;
        };
        if (a == "--replay" && value()) {
            replay = true;
            replaySeed = v;
        } else if (a == "--monkey") {
            monkey = true;
        } else if (a == "--list") {
            list = true;
        } else if (a == "--trace") {
            plan.session.trace = true;
        } else if (a == "--first-seed" && value()) {
            plan.firstSeed = std::uint64_t(v);
        } else if (a == "--jobs" && value() && v >= 1) {
            plan.jobs = int(v);
        } else if (a == "--bound" && value() && v > 0) {
            plan.session.matchBound = v;
        } else if (a == "--wall-limit" && value() && v > 0) {
            plan.wallLimit = v;
        } else if (a[0] != '-' && positional < 2 && number(argv[i], v)) {
            (positional++ == 0 ? plan.matches : plan.monkeys) = int(v);
        } else {
            // Unknown options, missing or out-of-range values and a third count end here: "--jobs
            // 0" parses but fails v >= 1, and its leading dash keeps it from being read as a
            // count.
            usage();
            return 2;
        }
    }

    // Replay wins over any counts and --list, and runs in this process rather than a child.
    if (replay) {
        const soak::SoakConfig c =
            soak::drawConfig(monkey ? soak::Kind::Monkey : soak::Kind::Match, std::uint64_t(replaySeed));
        // endl flushes, so the configuration is already printed if the session crashes.
        std::cout << soak::describe(c) << std::endl;
        const soak::Outcome o = soak::runSession(c, plan.session);
        std::printf("%s after %.1f s of game time, %ld frames%s%s\n", soak::statusWord(o.status), o.gameSeconds,
                    o.frames, o.detail.empty() ? "" : ": ", o.detail.c_str());
        std::cout << o.context;
        return o.status == soak::Status::Ok ? 0 : 1;
    }
    if (positional == 0) {
        usage();
        return 2;
    }
    // Both kinds number their seeds from firstSeed: with --first-seed 100, "2 2" lists matches 100
    // and 101 and monkeys 100 and 101. A seed alone therefore doesn't identify a session;
    // replaying a monkey one needs --monkey too.
    if (list) {
        // What the plan would play, without playing it.
        for (int i = 0; i < plan.matches; ++i)
            std::cout << soak::describe(soak::drawConfig(soak::Kind::Match, plan.firstSeed + std::uint64_t(i))) << "\n";
        for (int i = 0; i < plan.monkeys; ++i)
            std::cout << soak::describe(soak::drawConfig(soak::Kind::Monkey, plan.firstSeed + std::uint64_t(i))) << "\n";
        return 0;
    }
    return soak::runPlan(plan, std::cout);
}
