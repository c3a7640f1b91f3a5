#pragma once
// The placeholder pictures: every texture and sprite the game queues, the
// pictures start-up and the screens load by name, each at the size the
// game draws it, showing what it stands for with a label, a shape and a
// colour.

#include <string>
#include <vector>

#include "tools/content/Canvas.h"
#include "tools/content/TextRenderer.h"

namespace content {

struct Picture {
    std::string name;  // the game's name; its extension gives the format
    Canvas canvas;
};

std::vector<Picture> PaintPictures(TextRenderer& text);

}  // namespace content
