#pragma once
// A course object that is an instance of its course's template world, with
// a collision world built from itself: the collision shares the object's
// transform and its root is the object, so a touched part leads back here.
// The course hands the collision to its board as the object's collider;
// until then (an object made alone, in a test) the object deletes it.

#include "game/courses/CourseObject.h"

class Sound;

class SolidCourseObject : public CourseObject {
public:
    SolidCourseObject(Board* board, const Vec3& home, MeshWorld& templateWorld);
    ~SolidCourseObject() override;

    MeshCollision* Collision() const { return mCollision; }
    // The collision for the board; null the second time.
    MeshCollision* TakeCollision();

    // The transform, from identity.
    void Install(const Matrix& transform);
    const Matrix& Transform() const { return *mTransform; }

protected:
    // The sound at the point, when the game has it.
    static void PlayAt(Sound* sound, const Vec3& at, float volume);

private:
    MeshCollision* mCollision = nullptr;  // owned until taken
    bool mCollisionTaken = false;
};
