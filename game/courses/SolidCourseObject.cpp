/*
 * Gives a course object its own collision and hands that over at most once. The destructor deletes
 * the collision only if TakeCollision was never called; afterwards the taker owns it, though
 * Collision still returns the pointer.
 */
#include "game/courses/SolidCourseObject.h"

#include "framework/audio/Sound.h"
#include "framework/geometry/MeshCollision.h"

SolidCourseObject::SolidCourseObject(Board* board, const Vec3& home, MeshWorld& templateWorld)
    : CourseObject(board, templateWorld) {
    mHome = home;
    mCollision = new MeshCollision(*this);
    Matrix at;
    at.Translate(home.x, home.y, home.z);
    Install(at);
}

SolidCourseObject::~SolidCourseObject() {
    if (!mCollisionTaken) delete mCollision;
}

MeshCollision* SolidCourseObject::TakeCollision() {
    if (mCollisionTaken) return nullptr;
    mCollisionTaken = true;
    return mCollision;
}

void SolidCourseObject::Install(const Matrix& transform) {
    // MultiplyTransform adds to what is there, so without the reset each call would pile onto the
    // last.
    ResetTransform();
    MultiplyTransform(transform);
}

void SolidCourseObject::PlayAt(Sound* sound, const Vec3& at, float volume) {
    if (sound != nullptr) sound->PlayAt(at.x, at.y, at.z, volume);
}
