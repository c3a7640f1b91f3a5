#pragma once
// A step counter with a period: its on flag changes every period (a blink)
// and its wrapped flag is true for exactly the one step at which it changed.
// The owner ticks it once per update step.

#include <cstdint>

class CycleTimer {
public:
    static constexpr int32_t kDefaultPeriod = 100;

    CycleTimer() = default;
    virtual ~CycleTimer();

    void Tick();

    bool mOn = false;
    int32_t mPeriod = kDefaultPeriod;
    int32_t mCounter = 0;
    bool mWrapped = false;
};
