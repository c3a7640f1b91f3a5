/*
 * Lowers a button once: the first Press drops mPosition by 20 and marks it dirty, and the next
 * Update rebuilds the transform from it.
 */
#include "game/courses/TimeButton.h"

#include "framework/audio/Sound.h"
#include "framework/geometry/MeshCollision.h"
#include "game/core/GameApp.h"

TimeButton::TimeButton(Board* board, const Vec3& position, MeshWorld& buttonWorld)
    : CourseObject(board, buttonWorld), mPosition(position) {
    mHome = position;
    mCollision.Build(*this);
}

MeshCollision* TimeButton::TakeCollision() { return mCollision.Take(); }

bool TimeButton::Press() {
    if (mPressed) return false;
    mPressed = true;
    mDirty = true;
    mPosition.y -= kSink;
    if (Game != nullptr && Game->mSoundBuzzbonus != nullptr)
        Game->mSoundBuzzbonus->PlayAt(mPosition.x, mPosition.y, mPosition.z, 1.0f);
    return true;
}

bool TimeButton::Update() {
    // mDirty starts true, so the first Update places the button even if it was not pressed.
    if (mDirty) {
        ResetTransform();
        Matrix m;
        m.Translate(mPosition.x, mPosition.y, mPosition.z);
        MultiplyTransform(m);
        mDirty = false;
    }
    return true;
}
