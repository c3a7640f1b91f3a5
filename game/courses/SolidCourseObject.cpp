#include "game/courses/SolidCourseObject.h"

#include "framework/audio/Sound.h"
#include "framework/geometry/MeshCollision.h"

SolidCourseObject::SolidCourseObject(Board* board, const Vec3& home, MeshWorld& templateWorld)
    : CourseObject(board, templateWorld) {
    mHome = home;
    mCollision.Build(*this);
    Matrix at;
    at.Translate(home.x, home.y, home.z);
    Install(at);
}

MeshCollision* SolidCourseObject::TakeCollision() { return mCollision.Take(); }

void SolidCourseObject::Install(const Matrix& transform) {
    ResetTransform();
    MultiplyTransform(transform);
}

void SolidCourseObject::PlayAt(Sound* sound, const Vec3& at, float volume) {
    if (sound != nullptr) sound->PlayAt(at.x, at.y, at.z, volume);
}
