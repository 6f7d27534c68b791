/*
 * Folds everything a fixed set of bot matches does into one 64-bit number. Each step of each match
 * goes into the fold as it is played, while every 25th choice's position is set aside. Once the
 * matches are over, those positions are searched in the order they were met, and each answer and
 * node count is folded too. The fold depends on order, so moving a call to it changes the
 * signature.
 */
#include "bench_signature.h"

#include <array>
#include <random>
#include <vector>

#include "bots/search.h"
#include "bots/strategy.h"
#include "rules/match.h"

namespace tournament {

namespace {

using bots::BotLevel;
using Seats = std::array<int, 4>;  // a BotLevel per seat, -1 for a seat not in play

constexpr int E = int(BotLevel::Easy), N = int(BotLevel::Normal), H = int(BotLevel::Hard), X = int(BotLevel::Expert);
constexpr Seats kSeatings[] = {
    {N, N, N, N}, {E, N, H, N}, {H, -1, E, -1}, {N, E, N, E}, {-1, N, H, N}, {X, N, -1, N},
};
// Six seatings over 18 matches: each is played three times, with different die seeds.
constexpr int kMatches = 18;
// One choice in this many is searched again on its own, after the match.
constexpr int kSearchEvery = 25;

// Xors in each byte and then multiplies, modulo 2^64, so the same values in another order give
// another number.
struct Fold {
    std::uint64_t h = 1469598103934665603ull;
    void bytes(const void* data, std::size_t n) {
        const auto* b = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    }
    // Widening to 64 bits makes every value fold as eight bytes, whatever the type of its field.
    void number(std::int64_t v) { bytes(&v, sizeof v); }
    // The fields by name, so a field added to the Position leaves the number alone until it is folded in too.
    void position(const rules::Position& p) {
        for (const rules::Token& t : p.tokens) number(t.ipath), number(t.status);
        for (int s = 0; s < 4; ++s) number(p.seats[s]), number(p.place[s]), number(p.lastOnStart[s]), number(p.rolled[s]);
        for (int v : {int(p.turn), int(p.stage), int(p.count), int(p.lastDice), int(p.bonus20), int(p.bonus10),
                      int(p.sixes), int(p.lastMoved), int(p.opening)})
            number(v);
    }
};

}  // namespace

BenchFigures benchSignature() {
    BenchFigures f;
    Fold fold;
    std::vector<rules::Position> toSearch;
    int choices = 0;
    for (int m = 0; m < kMatches; ++m) {
        const Seats& seats = kSeatings[m % std::size(kSeatings)];
        std::mt19937_64 rng(std::uint64_t(m + 1));
        std::uniform_int_distribution<int> die(1, 6);
        std::array<bool, 4> inPlay{};
        for (int c = 0; c < 4; ++c) inPlay[c] = seats[c] >= 0;
        const rules::Position last = rules::playMatch(
            rules::startMatch(inPlay), [&] { return die(rng); },
            [&](const rules::Position& p) {
                // The counter runs on across matches, so the picks are choices 25, 50, 75 and so
                // on of the whole set.
                if (++choices % kSearchEvery == 0) toSearch.push_back(p);
                return bots::chooseMove(BotLevel(seats[p.turn]), p, p.count);
            },
            [&](const rules::Step& s) {
                fold.position(s.next);
                ++f.steps;
            });
        fold.number(last.stage == rules::Stage::Over);
        ++f.matches;
    }
    for (const rules::Position& p : toSearch) {
        // Starts at zero for each position, so the fold sees the count of one search and not a
        // running total.
        long nodes = 0;
        fold.number(bots::searchChoice(p, 2, bots::weights(), 6000, &nodes));
        fold.number(nodes);
        f.nodes += nodes;
        ++f.searched;
    }
    f.signature = fold.h;
    return f;
}

}  // namespace tournament
