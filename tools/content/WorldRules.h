#pragma once
// What every model the builder writes must keep to, whatever the game would
// accept: named parts with names that fit, no triangle without area, no
// node with both children and parts, at most eight lights, vertex counts a
// 16-bit index can reach. Each problem is one line of text.

#include <string>
#include <vector>

#include "tools/content/MeshFiles.h"

namespace content {

constexpr size_t kMaxNameBytes = 255;  // without the terminating zero
constexpr size_t kMaxLights = 8;
constexpr size_t kMaxVertices = 65535;

std::vector<std::string> CheckParts(const std::vector<Part>& parts);
std::vector<std::string> CheckWorld(const WorldDef& world);

}  // namespace content
