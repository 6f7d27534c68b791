// The bots' tournament: seeded matches played by the rules core on a fair die, spread over the machine's cores,
// and each level's win rate with its 95% interval. The level under test takes every seat in turn, so no colour
// or starting order favours it.
//
//   brevalo_tournament [--matches N] [--jobs J] [--seed S] [--level L] [--versus L] [--seats 2|4] [--set W=V]...
//   (without --level: the table of expert, hard and easy against the normal bot, two and four seats; --set tries
//   another value for one of the search bots' evaluation weights, for tuning)
//   brevalo_tournament --perft N   (the perft counts of a four-seat main game for 1..N throws, and their time)
//   brevalo_tournament --bench [--expect HEX]   (the bench signature; with --expect, fails unless it is HEX)

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "bench_signature.h"
#include "bots/evaluation.h"
#include "core_match.h"
#include "rules/perft.h"
#include "rules/turns.h"

namespace {

using bots::BotLevel;

struct Row {
    BotLevel level;
    BotLevel versus;
    int seats;
};

struct Tally {
    int matches = 0, wins = 0, unended = 0;
    long choices = 0;
};

// The seats of a match: two seats play yellow and red, four all colours; the level under test sits at
// `turnOfSeat`, the others play `versus`.
tournament::Seating seating(const Row& row, int match) {
    tournament::Seating s;
    const int colours2[2] = {0, 2};
    for (int i = 0; i < row.seats; ++i) s.seats[row.seats == 2 ? colours2[i] : i] = row.versus;
    const int mine = match % row.seats;
    s.seats[row.seats == 2 ? colours2[mine] : mine] = row.level;
    return s;
}

int seatUnderTest(const Row& row, int match) {
    const int mine = match % row.seats;
    return row.seats == 2 ? (mine == 0 ? 0 : 2) : mine;
}

Tally run(const Row& row, int matches, int jobs, std::uint64_t seed) {
    std::atomic<int> next{0};
    std::vector<Tally> part(jobs);
    std::vector<std::thread> workers;
    for (int j = 0; j < jobs; ++j)
        workers.emplace_back([&, j] {
            for (int m = next++; m < matches; m = next++) {
                const tournament::MatchResult r = tournament::playCoreMatch(seating(row, m), seed + std::uint64_t(m));
                ++part[j].matches;
                part[j].choices += r.choices;
                if (!r.ended) ++part[j].unended;
                if (r.winner == seatUnderTest(row, m)) ++part[j].wins;
            }
        });
    for (auto& w : workers) w.join();
    Tally t;
    for (const Tally& p : part) {
        t.matches += p.matches;
        t.wins += p.wins;
        t.unended += p.unended;
        t.choices += p.choices;
    }
    return t;
}

int printPerft(int depth) {
    const rules::Position start = rules::newGame({true, true, true, true}, 0);
    for (int d = 1; d <= depth; ++d) {
        const auto t0 = std::chrono::steady_clock::now();
        const std::uint64_t n = rules::perft(start, d);
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        std::printf("perft %d %llu  (%.1f ms)\n", d, static_cast<unsigned long long>(n), ms);
    }
    return 0;
}

int printBench(const char* expect) {
    const auto t0 = std::chrono::steady_clock::now();
    const tournament::BenchFigures f = tournament::benchSignature();
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(f.signature));
    std::printf("bench signature: %s  (%d matches, %ld steps, %d positions searched, %ld nodes, %.0f ms)\n", hex,
                f.matches, f.steps, f.searched, f.nodes, ms);
    if (expect && std::strcmp(expect, hex) != 0) {
        std::fprintf(stderr, "tournament: the bench signature is %s, not %s as recorded\n", hex, expect);
        return 1;
    }
    return 0;
}

// Wilson's score interval at 95%.
void interval(int wins, int n, double& lo, double& hi) {
    const double z = 1.959964, p = n ? double(wins) / n : 0;
    const double d = 1 + z * z / n, c = p + z * z / (2.0 * n), h = z * std::sqrt(p * (1 - p) / n + z * z / (4.0 * n * n));
    lo = (c - h) / d;
    hi = (c + h) / d;
}

BotLevel levelArg(const char* word) {
    if (auto l = bots::levelNamed(word)) return *l;
    std::fprintf(stderr, "tournament: unknown level \"%s\" (easy, bot, hard, expert)\n", word);
    std::exit(2);
}

}  // namespace

int main(int argc, char** argv) {
    int matches = 2000;
    int jobs = int(std::thread::hardware_concurrency());
    std::uint64_t seed = 1;
    std::vector<Row> rows;
    BotLevel level = BotLevel::Expert, versus = BotLevel::Normal;
    int seats = 0;
    bool single = false;
    for (int i = 1; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (!std::strcmp(argv[i], "--perft") && hasValue) return printPerft(std::atoi(argv[++i]));
        if (!std::strcmp(argv[i], "--bench"))
            return printBench(i + 2 < argc && !std::strcmp(argv[i + 1], "--expect") ? argv[i + 2] : nullptr);
        if (!std::strcmp(argv[i], "--matches") && hasValue) matches = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--jobs") && hasValue) jobs = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--seed") && hasValue) seed = std::strtoull(argv[++i], nullptr, 10);
        else if (!std::strcmp(argv[i], "--level") && hasValue) level = levelArg(argv[++i]), single = true;
        else if (!std::strcmp(argv[i], "--versus") && hasValue) versus = levelArg(argv[++i]);
        else if (!std::strcmp(argv[i], "--seats") && hasValue) seats = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--set") && hasValue) {
            const std::string w = argv[++i];
            const size_t eq = w.find('=');
            char* end = nullptr;
            const double v = eq == std::string::npos ? 0 : std::strtod(w.c_str() + eq + 1, &end);
            if (eq == std::string::npos || end == w.c_str() + eq + 1 || *end || !std::isfinite(v) ||
                !bots::setWeight(w.substr(0, eq), v)) {
                std::fprintf(stderr, "tournament: --set wants WEIGHT=NUMBER with a weight of the evaluation\n");
                return 2;
            }
            std::printf("weight %s\n", w.c_str());
        } else {
            std::fprintf(stderr, "usage: %s [--matches N] [--jobs J] [--seed S] [--level L] [--versus L] [--seats 2|4] [--set W=V]\n", argv[0]);
            return 2;
        }
    }
    if (matches < 1 || jobs < 1 || (seats != 0 && seats != 2 && seats != 4)) {
        std::fprintf(stderr, "tournament: --matches and --jobs must be positive, --seats 2 or 4\n");
        return 2;
    }
    if (single) {
        if (seats == 0 || seats == 4) rows.push_back({level, versus, 4});
        if (seats == 0 || seats == 2) rows.push_back({level, versus, 2});
    } else {
        for (BotLevel l : {BotLevel::Expert, BotLevel::Hard, BotLevel::Easy})
            for (int n : {4, 2})
                if (seats == 0 || seats == n) rows.push_back({l, versus, n});
    }
    std::printf("%-7s %-7s %5s %8s %6s %8s  %s\n", "level", "versus", "seats", "matches", "wins", "rate", "95% interval");
    bool allEnded = true;
    for (const Row& row : rows) {
        const Tally t = run(row, matches, jobs, seed);
        double lo, hi;
        interval(t.wins, t.matches, lo, hi);
        std::printf("%-7s %-7s %5d %8d %6d %7.1f%%  [%.1f%%, %.1f%%]  (parity %.0f%%)\n", bots::levelName(row.level),
                    bots::levelName(row.versus), row.seats, t.matches, t.wins, 100.0 * t.wins / t.matches, 100 * lo,
                    100 * hi, 100.0 / row.seats);
        if (t.unended) {
            std::printf("  %d matches did not end\n", t.unended);
            allEnded = false;
        }
        std::fflush(stdout);
    }
    return allEnded ? 0 : 1;
}
