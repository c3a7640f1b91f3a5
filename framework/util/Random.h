#pragma once
// The game's random generator: an additive lagged-Fibonacci generator over 55
// words of 30 bits. One global instance, gRandom, is seeded from the clock
// before the program starts; a given seed always gives the same sequence.

#include <cstdint>

class Random {
public:
    static constexpr int kTableSize = 55;

    // Seeded from the millisecond clock.
    Random();
    explicit Random(int32_t seed);
    virtual ~Random();

    void Seed(int32_t seed);
    // 0..|n|-1, or with allowNegative -(|n|-1)..|n|-1 (one more draw picks
    // the sign); 0 for n = 0.
    int32_t Next(int32_t n, bool allowNegative = false);

    int32_t mI = 0;
    int32_t mJ = 0;
    int32_t mTable[kTableSize] = {};
};

extern Random gRandom;
