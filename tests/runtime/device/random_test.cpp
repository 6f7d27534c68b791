#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

#include "platform/device.h"

using namespace platform;

namespace {

struct Draws {
    std::vector<float> values;
    std::vector<int> ints;
    bool operator==(const Draws&) const = default;
};

Draws drawMixed(RandomStream& r) {
    Draws d;
    for (int i = 0; i < 50; ++i) {
        d.values.push_back(r.value());
        d.values.push_back(r.range(-3.0f, 7.0f));
        d.ints.push_back(r.rangeInt(1, 7));
    }
    return d;
}

}  // namespace

TEST(RandomTest, EngineIsTheStandardMersenneTwister64) {
    // The standard fixes this value for the 10000th output of the default seed; a seed replays a match only
    // while the engine is exactly this one.
    RandomStream r;
    uint64_t x = 0;
    for (int i = 0; i < 10000; ++i) x = r.nextBits();
    EXPECT_EQ(x, 9981545732273789042ull);
}

TEST(RandomTest, SameSeedGivesSameSequenceAndOthersDiffer) {
    RandomStream a(42), b(42), c(43);
    Draws da = drawMixed(a);
    EXPECT_EQ(da, drawMixed(b));
    EXPECT_NE(da, drawMixed(c));

    Random::seed(1234);
    EXPECT_EQ(Random::currentSeed(), 1234u);
    std::vector<float> first;
    for (int i = 0; i < 20; ++i) first.push_back(Random::range(0, 360));
    Random::seed(1234);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(Random::range(0, 360), first[size_t(i)]) << i;
}

TEST(RandomTest, VisualStreamDoesNotDisturbTheGameStream) {
    Random::seed(99);
    std::vector<float> plain;
    for (int i = 0; i < 10; ++i) plain.push_back(Random::value());
    Random::seed(99);
    std::vector<float> mixed;
    for (int i = 0; i < 10; ++i) {
        for (int k = 0; k < i; ++k) Random::visual().value();
        mixed.push_back(Random::value());
    }
    EXPECT_EQ(plain, mixed);
    // Both streams are reseeded together, so effects replay too.
    Random::seed(5);
    float v1 = Random::visual().value();
    Random::seed(5);
    EXPECT_EQ(Random::visual().value(), v1);
}

TEST(RandomTest, FloatRangesStayInsideTheirBounds) {
    struct Case {
        float a, b;
    };
    const Case cases[] = {
        {0, 1}, {6, 16}, {-5, -4}, {0, 360}, {-1e30f, 1e30f}, {1.0f, std::nextafter(1.0f, 2.0f)}, {1e7f, 1e7f + 2},
    };
    RandomStream r(7);
    for (const auto& c : cases) {
        for (int i = 0; i < 5000; ++i) {
            float v = r.range(c.a, c.b);
            ASSERT_GE(v, c.a) << c.a << ".." << c.b;
            ASSERT_LT(v, c.b) << c.a << ".." << c.b;
        }
    }
    for (int i = 0; i < 100000; ++i) {
        float v = r.value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LT(v, 1.0f);
    }
    // An empty or reversed range answers its start and draws nothing.
    RandomStream s(7), t(7);
    EXPECT_EQ(s.range(3, 3), 3.0f);
    EXPECT_EQ(s.range(5, 2), 5.0f);
    EXPECT_EQ(s.rangeInt(4, 4), 4);
    EXPECT_EQ(s.rangeInt(4, -10), 4);
    EXPECT_EQ(s.nextBits(), t.nextBits());
}

TEST(RandomTest, IntegerRangesCoverEveryValueEvenly) {
    RandomStream r(2024);
    // A die: chi-square over 60000 throws against the 0.1% line for 5 degrees of freedom.
    int counts[6] = {};
    for (int i = 0; i < 60000; ++i) {
        int v = r.rangeInt(1, 7);
        ASSERT_GE(v, 1);
        ASSERT_LE(v, 6);
        ++counts[v - 1];
    }
    double chi = 0;
    for (int c : counts) chi += (c - 10000.0) * (c - 10000.0) / 10000.0;
    EXPECT_LT(chi, 20.52);

    // The extremes of int do not overflow.
    for (int i = 0; i < 1000; ++i) {
        int v = r.rangeInt(INT_MIN, INT_MAX);
        ASSERT_LT(v, INT_MAX);
        int w = r.rangeInt(INT_MAX - 1, INT_MAX);
        ASSERT_EQ(w, INT_MAX - 1);
        int n = r.rangeInt(-3, 0);
        ASSERT_GE(n, -3);
        ASSERT_LE(n, -1);
    }
}

TEST(RandomTest, FloatValuesAreEvenOverTheUnitInterval) {
    RandomStream r(77);
    int bins[10] = {};
    for (int i = 0; i < 100000; ++i) ++bins[int(r.value() * 10)];
    double chi = 0;
    for (int b : bins) chi += (b - 10000.0) * (b - 10000.0) / 10000.0;
    EXPECT_LT(chi, 27.88);  // 0.1% line for 9 degrees of freedom
}
