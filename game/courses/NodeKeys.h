#pragma once
// How course code reads the names of named points and parts. A key is the
// start of a name over the key's length, in any case ("TRAPDOOR" takes
// "trapdoor2"); a few keys must be the whole name ("SAW", "SAW2"). Marker
// words inside a name ("SLOW", "SUPER", "UP", "NEG", "TOUCH", "1", "2",
// "(NOCOLLIDE)") are found case-sensitively anywhere, so "UP" is also in
// "SUPER". A number after a key is decimal; no digits give 0.

#include <string_view>

namespace nodekeys {

// The name begins with the key, in any case.
bool HasKey(std::string_view name, std::string_view key);
// The name is the key, in any case.
bool IsWhole(std::string_view name, std::string_view key);
// The word occurs in the name, case included.
bool HasWord(std::string_view name, std::string_view word);
// The decimal number that follows the key's length in the name (a sign and
// digits, as far as they go); 0 when none follows or it does not fit.
int NumberAfter(std::string_view name, std::string_view key);

}  // namespace nodekeys
