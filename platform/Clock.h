#pragma once
// The millisecond tick count of the game. It is monotonic, wraps after about
// 49 days (compare ticks with TicksSince or int32_t(now - then)), and works
// before anything else has started, so globals may be seeded from it.
//
// On the headless backend the clock is virtual: it stands still until a
// test advances it, and a sleep moves it forward by the time slept, so the
// main loop runs at full speed with the timing of a real run.

#include <cstdint>

namespace platform {

uint32_t Ticks();
// Sleeps the given milliseconds; 0 only yields the processor.
void Sleep(uint32_t ms);

// Wrap-safe: how far `now` is past `then` (negative when before).
inline int32_t TicksSince(uint32_t now, uint32_t then) { return int32_t(now - then); }

// The virtual clock of the headless backend.
namespace virtualclock {
void Set(uint32_t ms);
void Advance(uint32_t ms);
uint32_t Now();
// Milliseconds that each Ticks() call adds by itself (0 by default), so a
// loop that only polls the clock still moves forward.
void SetAutoAdvance(uint32_t ms);
}  // namespace virtualclock

}  // namespace platform
