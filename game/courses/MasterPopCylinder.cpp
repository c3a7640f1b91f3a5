/*
 * Places a cylinder at its home and lets a pop lower it and delete its collision, whoever owns
 * that by then. Pop changes only the home and marks it dirty; the next Update turns it into the
 * transform.
 */
#include "game/courses/MasterPopCylinder.h"

#include "framework/geometry/Matrix.h"
#include "framework/geometry/MeshCollision.h"
#include "game/core/Board.h"

MasterPopCylinder::MasterPopCylinder(Board* board, const Vec3& position, MeshWorld& source)
    : CourseObject(board, source) {
    mHome = position;
    mCollision = new MeshCollision(*this);
}

MasterPopCylinder::~MasterPopCylinder() {
    if (!mCollisionTaken) delete mCollision;
}

MeshCollision* MasterPopCylinder::TakeCollision() {
    if (mCollisionTaken) return nullptr;
    mCollisionTaken = true;
    // The pointer is kept after the handover, because Pop needs it to take the collision off the
    // board's lists.
    return mCollision;
}

void MasterPopCylinder::Pop() {
    // Without this guard every further hit would sink the cylinder another 40.
    if (mPopped) return;
    mPopped = true;
    mDirty = true;
    mHome.y -= kPopDrop;
    if (mCollision == nullptr) return;
    // The board lets go of the collision before it goes, wherever it was
    // listed.
    if (mCollisionTaken && mBoard != nullptr) {
        if (mBoard->mCollision != nullptr) mBoard->mCollision->RemoveFromColliderList(mCollision);
        mBoard->mColliders.Remove(mCollision);
    }
    delete mCollision;
    mCollision = nullptr;
    // With the pointer null and the flag cleared, a later TakeCollision gives null and the
    // destructor deletes nothing.
    mCollisionTaken = false;
}

bool MasterPopCylinder::Update() {
    if (mDirty) {
        Matrix transform;
        transform.Translate(mHome.x, mHome.y, mHome.z);
        ResetTransform();
        MultiplyTransform(transform);
        mDirty = false;
    }
    return true;
}
