#pragma once
// The content as the game sees it: worlds read by the game's own reader
// (framework/geometry) and handed to the checker in its terms, so the check
// and the game can never disagree about what a file holds.

#include <cstdint>
#include <string>
#include <vector>

#include "tools/content/Readers.h"

namespace content {

// False, with the reason, when the game's reader refuses the bytes.
bool ReadWorldAsTheGame(const std::vector<uint8_t>& bytes, const std::string& name, WorldInfo& out,
                        std::string& error);

}  // namespace content
