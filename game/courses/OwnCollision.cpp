/*
 * Keeps the collision built from an object and deletes it on destruction unless Take() has handed
 * it over.
 */
#include "game/courses/OwnCollision.h"

#include "framework/geometry/MeshCollision.h"

OwnCollision::~OwnCollision() {
    if (!mTaken) delete mCollision;
}

void OwnCollision::Build(MeshWorld& object) { mCollision = new MeshCollision(object); }

MeshCollision* OwnCollision::Take() {
    if (mTaken) return nullptr;
    mTaken = true;
    return mCollision;
}
