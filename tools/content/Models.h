#pragma once
// The placeholder models: the 25 plain meshes of the game's table and the
// object and arena worlds, built from simple solids. The ball's shell is
// modelled for radius 26 and the wumbler for radius 27, the sizes the ball
// drawing scales them from.

#include <string>
#include <vector>

#include "tools/content/MeshFiles.h"

namespace content {

struct MeshModel {
    std::string name;  // "Meshes\..." without ".mesh"
    std::vector<Part> parts;
};

struct WorldModel {
    std::string name;  // "Levels\..." without ".meshworld"
    WorldDef world;
    bool writeCollision = false;  // also write the ".meshcollision" twin
};

std::vector<MeshModel> BuildMeshes();
// The seven game-wide worlds and the two arena worlds.
std::vector<WorldModel> BuildObjectWorlds();

constexpr float kShellRadius = 26.0f;
constexpr float kWumblerRadius = 27.0f;

}  // namespace content
