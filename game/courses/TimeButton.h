#pragma once
// A push button that sinks once when a ball rolls onto it; the course gives
// the time it is worth.

#include "game/courses/CourseObject.h"
#include "game/courses/OwnCollision.h"

class TimeButton : public CourseObject {
public:
    static constexpr float kSink = 20.0f;

    // An instance of the button world at the point; its collision world is
    // built from it and follows it.
    TimeButton(Board* board, const Vec3& position, MeshWorld& buttonWorld);

    // Sinks the button with a buzz; true the first time, false once pressed.
    bool Press();
    bool Update() override;

    MeshCollision* TakeCollision();
    MeshCollision* Collision() const { return mCollision.Get(); }
    bool Pressed() const { return mPressed; }
    const Vec3& Position() const { return mPosition; }

private:
    Vec3 mPosition;
    OwnCollision mCollision;
    bool mPressed = false;
    bool mDirty = true;
};
