#pragma once
// A spring trap at a "MOUSETRAP" point: a ball that touches it is thrown,
// and the trap leaps into the air, spinning, and drops back onto its
// shadow, which stays on the ground.

#include "game/courses/CourseObject.h"

struct NamedPoint;

class Mousetrap : public CourseObject {
public:
    static constexpr float kSnapSpeed = 50.0f;  // units a tick upward at the snap
    static constexpr float kGravity = 2.0f;     // taken off the rise each tick
    static constexpr float kSpinPerTick = 20.0f;

    // An instance of the game's mousetrap world; its collision is an
    // instance of the game's mousetrap collision world that follows it.
    explicit Mousetrap(Board* board);
    // The board's spawner: at the point, heading 360 minus the point's.
    Mousetrap(Board* board, const NamedPoint& point);
    // The same from given worlds (tests, or a board with its own).
    Mousetrap(Board* board, MeshWorld& trapWorld, MeshCollision* collisionTemplate);
    ~Mousetrap() override;

    // The board placed it: home and heading (360 minus the point's).
    void Place(const Vec3& home, float heading);
    // Springs the trap; a trap in the air climbs again from where it is.
    void Snap();
    // One tick; false when it has landed (it leaves the update list).
    bool Update() override;
    void Draw(bool top, int mode) override;

    // The collision world the board takes over; null when none was made.
    MeshCollision* Collision() const { return mCollision; }
    // Hands the collision world over; later calls give null.
    MeshCollision* TakeCollision();

    bool Snapping() const { return mSnapping; }
    float Height() const { return mHeight; }
    float Spin() const { return mSpin; }
    float Heading() const { return mHeading; }

private:
    void SetTransform();

    MeshCollision* mCollision = nullptr;  // owned until taken
    bool mCollisionTaken = false;
    bool mSnapping = false;
    float mHeight = 0.0f;
    float mRiseSpeed = 0.0f;
    float mSpin = 0.0f;
    float mHeading = 0.0f;
};
