#pragma once
// Small worlds for the course objects: a one-leaf template with a named
// floor, and straight or looping paths.

#include <cmath>
#include <memory>
#include <vector>

#include "framework/geometry/MeshWorld.h"
#include "framework/geometry/SplinePath.h"
#include "tests/framework/geometry/CollisionFixtures.h"

namespace obstacles {

inline std::unique_ptr<MeshWorld> Template(const char* part = "N:PART") {
    return fixtures::VisualWorld(fixtures::NodeLayout{{fixtures::PartLayout{part, fixtures::Floor(50)}}, {}});
}

// Straight segments through the points (x, z).
inline std::unique_ptr<SplinePath> Path(const std::vector<std::pair<float, float>>& points) {
    auto path = std::make_unique<SplinePath>();
    for (auto [x, z] : points) path->AddPoint(x, z);
    path->Build(true);
    return path;
}

// A closed loop of `points` segments round (x, z), its first point repeated
// at the end.
inline std::unique_ptr<SplinePath> Loop(float x, float z, float radius, int points) {
    std::vector<std::pair<float, float>> p;
    for (int k = 0; k <= points; ++k) {
        const float a = 6.2831853f * float(k % points) / float(points);
        p.push_back({x + radius * std::sin(a), z + radius * std::cos(a)});
    }
    return Path(p);
}

}  // namespace obstacles
