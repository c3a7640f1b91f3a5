#include "framework/util/CycleTimer.h"

CycleTimer::~CycleTimer() = default;

void CycleTimer::Tick() {
    mWrapped = false;
    ++mCounter;
    // A period below one wraps on every tick rather than never.
    if (mCounter >= mPeriod) {
        mCounter = 0;
        mOn = !mOn;
        mWrapped = true;
    }
}
