/*
 * Serves time from the system's monotonic clock or, on the headless backend, from a plain counter
 * moved by sleeps, the virtualclock calls and the automatic advance.
 */
#include "platform/Clock.h"

#include <ctime>
#include <sched.h>

#include "platform/Backend.h"

namespace platform {

namespace {
uint32_t gVirtualNow = 0;
uint32_t gAutoAdvance = 0;

uint32_t MonotonicMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return uint32_t(uint64_t(ts.tv_sec) * 1000u + uint64_t(ts.tv_nsec) / 1000000u);
}
}  // namespace

uint32_t Ticks() {
    if (IsHeadless()) {
        // The caller gets the time before the advance: at 100 with an advance of 5, two calls give
        // 100, then 105.
        uint32_t now = gVirtualNow;
        gVirtualNow += gAutoAdvance;
        return now;
    }
    return MonotonicMs();
}

void Sleep(uint32_t ms) {
    if (IsHeadless()) {
        gVirtualNow += ms;
        return;
    }
    if (ms == 0) {
        sched_yield();
        return;
    }
    timespec ts{time_t(ms / 1000), long(ms % 1000) * 1000000L};
    // An interrupted nanosleep leaves the unslept time in ts, so the loop sleeps just the
    // remainder.
    while (nanosleep(&ts, &ts) != 0) {
    }
}

namespace virtualclock {
void Set(uint32_t ms) { gVirtualNow = ms; }
void Advance(uint32_t ms) { gVirtualNow += ms; }
uint32_t Now() { return gVirtualNow; }
void SetAutoAdvance(uint32_t ms) { gAutoAdvance = ms; }
}  // namespace virtualclock

}  // namespace platform
