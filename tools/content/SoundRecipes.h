#pragma once
// The recipe of every sound effect the game queues, in queue order.

#include <vector>

#include "tools/content/Audio.h"

namespace content {

const std::vector<SoundRecipe>& SoundRecipes();

}  // namespace content
