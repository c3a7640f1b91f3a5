#pragma once
// What the hub tells about the next race, by the run's race number (0..14:
// the race that number + 1 starts).

#include <cstdint>

constexpr int kRaceDescriptionCount = 15;
extern const char* const RaceDescriptions[kRaceDescriptionCount];

// The text for a race number; an empty text outside 0..14.
const char* RaceDescription(int32_t raceNumber);
