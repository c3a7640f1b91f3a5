#pragma once
// A pass of the slide touched an event part ("N:" or "E:"). Point and normal
// stay in the mover's ellipsoid units; multiply by the radii for the world.

#include "framework/geometry/Vec3.h"

class MeshPart;
class MeshWorld;

struct TouchRecord {
    MeshWorld* mWorld = nullptr;
    MeshPart* mPart = nullptr;
    Vec3 mPoint;
    Vec3 mNormal;
};
