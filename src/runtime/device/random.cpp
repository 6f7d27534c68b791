#include <cmath>

#include "platform/device.h"

namespace platform {

// Conversions from raw bits are done by hand: the standard distributions are allowed to differ between
// library implementations, and a seed must replay the same match everywhere.

void RandomStream::reseed(uint64_t seed) { engine_.seed(seed); }

uint64_t RandomStream::nextBits() { return engine_(); }

float RandomStream::value() {
    // The top 24 bits fill a float's mantissa exactly, so the result is never rounded up to 1.
    return float(nextBits() >> 40) * (1.0f / 16777216.0f);
}

float RandomStream::range(float a, float b) {
    if (!(b > a)) return a;
    float r = a + (b - a) * value();
    // a + (b - a) * v can round up to b when the span is large next to a.
    return r < b ? r : std::nextafter(b, a);
}

int RandomStream::rangeInt(int a, int bExclusive) {
    if (bExclusive <= a) return a;
    uint64_t span = uint64_t(int64_t(bExclusive) - int64_t(a));
    // Rejection keeps every value equally likely: bits at or above the last whole multiple of span are redrawn.
    uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    uint64_t x;
    do x = nextBits();
    while (x >= limit);
    return int(int64_t(a) + int64_t(x % span));
}

namespace Random {
namespace {
constexpr uint64_t kDefaultSeed = 5489u;
// The looks-only stream is seeded from the same number, moved far away from it.
constexpr uint64_t kVisualSalt = 0x9E3779B97F4A7C15ull;

uint64_t gSeed = kDefaultSeed;
RandomStream& mainStream() {
    static RandomStream s(kDefaultSeed);
    return s;
}
RandomStream& visualStream() {
    static RandomStream s(kDefaultSeed ^ kVisualSalt);
    return s;
}
}  // namespace

void seed(uint64_t s) {
    gSeed = s;
    mainStream().reseed(s);
    visualStream().reseed(s ^ kVisualSalt);
}
uint64_t currentSeed() { return gSeed; }
float value() { return mainStream().value(); }
float range(float a, float b) { return mainStream().range(a, b); }
int rangeInt(int a, int bExclusive) { return mainStream().rangeInt(a, bExclusive); }
RandomStream& game() { return mainStream(); }
RandomStream& visual() { return visualStream(); }
}  // namespace Random

}  // namespace platform
