// The expected sequences were worked out by hand from the generator's rule
// (a separate program following the description), not from this code.
#include <gtest/gtest.h>

#include <vector>

#include "framework/util/Random.h"

namespace {

// Takes the generator by reference, so successive calls continue one sequence.
std::vector<int32_t> Draw(Random& r, int32_t n, int count, bool negative = false) {
    std::vector<int32_t> out;
    for (int k = 0; k < count; ++k) out.push_back(r.Next(n, negative));
    return out;
}

// Each range gets a newly seeded generator, since every draw moves the state on and would shift
// the sequence that follows.
TEST(RandomTest, KnownSequences) {
    Random a(12345);
    EXPECT_EQ(Draw(a, 100, 12), (std::vector<int32_t>{23, 96, 20, 89, 82, 44, 27, 43, 42, 86, 1, 88}));
    Random b(12345);
    EXPECT_EQ(Draw(b, 1000000, 6), (std::vector<int32_t>{81815, 718432, 800248, 470105, 221778, 691884}));
    Random c(0);
    EXPECT_EQ(Draw(c, 10, 12), (std::vector<int32_t>{1, 4, 5, 3, 3, 6, 0, 0, 0, 1, 6, 2}));
    // Only the low 30 bits of the seed count.
    Random d(-1);
    EXPECT_EQ(Draw(d, 256, 8), (std::vector<int32_t>{98, 200, 43, 244, 31, 19, 51, 70}));
}

TEST(RandomTest, TheTableWrapsAround) {
    // Two stretches are checked, draws 50 to 61 and the last five of 120, so a slip in the wrap
    // shows up even if the early numbers are right.
    Random r(777);
    const std::vector<int32_t> seq = Draw(r, 50, 120);
    EXPECT_EQ(std::vector<int32_t>(seq.begin() + 50, seq.begin() + 62),
              (std::vector<int32_t>{7, 11, 4, 16, 20, 21, 6, 14, 6, 20, 27, 48}));
    EXPECT_EQ(std::vector<int32_t>(seq.end() - 5, seq.end()), (std::vector<int32_t>{42, 20, 12, 19, 18}));
}

// With `negative` set, Next draws the number and then the sign, as if Next(2) followed. The two
// generators below agree on their third call only if both have used two draws.
TEST(RandomTest, SignCostsOneMoreDraw) {
    Random r(12345);
    EXPECT_EQ(Draw(r, 7, 10, true), (std::vector<int32_t>{0, 0, 2, 0, 2, 1, 1, 4, -2, -4}));
    Random plain(12345);
    Random sign(12345);
    plain.Next(7);
    plain.Next(2);
    sign.Next(7, true);
    EXPECT_EQ(plain.Next(1000), sign.Next(1000));
}

// `r` makes one call more than `twin`, the Next(0), yet they stay in step. A negative range counts
// by its size, so Next(-6) gives the same as Next(6).
TEST(RandomTest, SmallAndNegativeRanges) {
    Random r(99);
    Random twin(99);
    EXPECT_EQ(r.Next(0), 0);
    for (int k = 0; k < 50; ++k) ASSERT_EQ(r.Next(1), 0);
    // Next(0) draws nothing; Next(1) draws like any other.
    for (int k = 0; k < 50; ++k) twin.Next(1);
    for (int k = 0; k < 50; ++k) ASSERT_EQ(r.Next(-6), twin.Next(6));
}

TEST(RandomTest, SeedingAgainRepeats) {
    Random r(4242);
    const std::vector<int32_t> first = Draw(r, 1000, 20);
    // Seeding must reset the whole state, including the place reached after 20 draws.
    r.Seed(4242);
    EXPECT_EQ(Draw(r, 1000, 20), first);
}

}  // namespace
