/*
 * Draws pseudo-random numbers by adding two words of a rolling table and storing the sum over one
 * of them; Seed must fill the table first, as both constructors do.
 */
#include "framework/util/Random.h"

#include "platform/Clock.h"

namespace {
constexpr int32_t kWordMask = 0x3FFFFFFF;
constexpr int32_t kSecondLag = 31;
}  // namespace

Random gRandom;

Random::Random() { Seed(int32_t(platform::Ticks())); }

Random::Random(int32_t seed) { Seed(seed); }

Random::~Random() = default;

void Random::Seed(int32_t seed) {
    mTable[0] = seed & kWordMask;
    // Fixed at 1, so seed 0 does not leave the whole table zero.
    mTable[1] = 1;
    for (int k = 2; k < kTableSize; ++k) mTable[k] = (mTable[k - 2] + mTable[k - 1]) & kWordMask;
    mI = 0;
    mJ = kSecondLag;
}

int32_t Random::Next(int32_t n, bool allowNegative) {
    if (n == 0) return 0;
    const uint32_t range = n < 0 ? 0u - uint32_t(n) : uint32_t(n);
    uint32_t mask = 2;
    while (mask < range && mask < 0x80000000u) mask <<= 1;
    // The table words are below 2^30, so the sum cannot overflow.
    const int32_t r = (mTable[mJ] + mTable[mI]) & kWordMask;
    mTable[mI] = r;
    mI = mI + 1 >= kTableSize ? 0 : mI + 1;
    mJ = mJ + 1 >= kTableSize ? 0 : mJ + 1;
    // For n = 10 the mask is 16, so four bits give 0 to 15 and the remainder turns 13 into 3.
    int32_t result = int32_t(((uint32_t(r) >> 6) & (mask - 1)) % range);
    if (allowNegative && Next(2) == 1) result = -result;
    return result;
}
