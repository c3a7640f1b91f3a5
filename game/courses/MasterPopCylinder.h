#pragma once
// A cylinder of the Master race that the hammer knocks down for good: the
// first pop drops it 40 and takes its collision away, so balls roll over
// where it stood; later pops change nothing.

#include "framework/geometry/Vec3.h"
#include "game/courses/CourseObject.h"

class MasterPopCylinder : public CourseObject {
public:
    static constexpr float kPopDrop = 40.0f;

    MasterPopCylinder(Board* board, const Vec3& position, MeshWorld& source);
    ~MasterPopCylinder() override;

    void Pop();
    bool Update() override;

    // Null once popped.
    MeshCollision* Collision() const { return mCollision; }
    MeshCollision* TakeCollision();

    bool mDirty = true;
    bool mPopped = false;

private:
    MeshCollision* mCollision = nullptr;  // owned until taken; gone once popped
    bool mCollisionTaken = false;
};
