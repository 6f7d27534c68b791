// Perft over the driver's steps, sharing the counts of throws met again.

#include "rules/perft.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "rules/match.h"

namespace rules {

namespace {

// Position is a run of single bytes with no padding, so its bytes are its value (a new field changes the size:
// check it adds no padding before changing the figure).
static_assert(sizeof(Position) == 57, "Position's bytes must be exactly its fields");

struct Key {
    Position p;
    int throws;
    bool operator==(const Key&) const = default;
};

struct KeyHash {
    std::size_t operator()(const Key& k) const {
        unsigned char bytes[sizeof(Position)];
        std::memcpy(bytes, &k.p, sizeof bytes);
        std::uint64_t h = 1469598103934665603ull ^ std::uint64_t(k.throws);
        for (unsigned char b : bytes) h = (h ^ b) * 1099511628211ull;
        return std::size_t(h);
    }
};

// A throw's position as the rules see it: each colour's tokens in order of (status, path index), the slots that
// name tokens (the last moved, the last on each start square) following them, and the count and the count a
// bonus interrupted cleared, since the throw writes both before anything reads them.
Position throwKey(const Position& p) {
    Position k = p;
    k.count = k.lastDice = 0;
    std::array<std::int8_t, kTokens> moved{};
    for (int c = 0; c < kSeats; ++c) {
        std::array<int, 4> order{4 * c, 4 * c + 1, 4 * c + 2, 4 * c + 3};
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            const Token &x = p.tokens[a], &y = p.tokens[b];
            return x.status != y.status ? x.status < y.status : x.ipath < y.ipath;
        });
        for (int i = 0; i < 4; ++i) {
            k.tokens[4 * c + i] = p.tokens[order[i]];
            moved[order[i]] = std::int8_t(4 * c + i);
        }
    }
    auto relabel = [&](std::int8_t& slot) {
        if (slot >= 0) slot = moved[slot];
    };
    relabel(k.lastMoved);
    for (auto& s : k.lastOnStart) relabel(s);
    return k;
}

using Memo = std::unordered_map<Key, std::uint64_t, KeyHash>;

template <class Share>
std::uint64_t count(const Position& p, int throws, Share& share);

struct Shared {
    Memo memo;
    std::uint64_t operator()(const Position& p, int throws) {
        const Key key{throwKey(p), throws};
        if (auto it = memo.find(key); it != memo.end()) return it->second;
        const std::uint64_t n = count(p, throws, *this);
        memo.emplace(key, n);
        return n;
    }
};

struct Walked {
    std::uint64_t operator()(const Position& p, int throws) { return count(p, throws, *this); }
};

template <class Share>
std::uint64_t count(const Position& p, int throws, Share& share) {
    if (p.stage == Stage::Over || (p.stage == Stage::Throw && throws == 0)) return 1;
    std::uint64_t n = 0;
    if (p.stage == Stage::Throw) {
        for (int face = 1; face <= 6; ++face) n += count(stepThrow(p, face).next, throws - 1, share);
    } else if (p.stage == Stage::Choose) {
        for (int slot : legalMoves(p, p.count)) n += count(stepChoice(p, slot).next, throws, share);
    } else {
        // A hand-over leads to a throw (or the end): where paths meet again.
        const Position q = stepHandOver(p).next;
        n = q.stage == Stage::Throw && throws > 0 ? share(q, throws) : count(q, throws, share);
    }
    return n;
}

}  // namespace

std::uint64_t perft(const Position& p, int throws) {
    Shared share;
    return p.stage == Stage::Throw && throws > 0 ? share(p, throws) : count(p, throws, share);
}

std::uint64_t perftWalked(const Position& p, int throws) {
    Walked walk;
    return count(p, throws, walk);
}

}  // namespace rules
