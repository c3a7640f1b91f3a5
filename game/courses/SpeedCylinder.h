#pragma once
// A drum lying on its side that idles slowly and spins up under the balls
// that touch it: a touching ball cannot steer, rolls with the drum inside
// its shell, and once the drum has had riders for 176 ticks every rider is
// shot off at 65 units a step.

#include <cstdint>

#include "framework/util/List.h"
#include "game/courses/CourseObject.h"
#include "game/courses/OwnCollision.h"

class SpeedCylinder : public CourseObject {
public:
    static constexpr float kIdleSpin = 0.25f;     // degrees a tick with no riders
    static constexpr float kTopSpin = 20.0f;
    static constexpr float kSpinUp = 0.25f;       // a tick with riders
    static constexpr float kSpinDown = 0.1f;      // a tick without
    static constexpr int32_t kLaunchTicks = 176;  // ticks with riders before the launch
    static constexpr float kLaunchSpeed = 65.0f;
    static constexpr int32_t kTouchNoControlTicks = 10;
    static constexpr int32_t kLaunchSparkleTicks = 100;

    // An instance of the cylinder world at the point, turned to the heading
    // (degrees). Its collision world is built from it and follows it.
    SpeedCylinder(Board* board, const Vec3& position, float heading, MeshWorld& cylinderWorld);
    ~SpeedCylinder() override;

    // The ball touches the drum this tick: it becomes (or stays) a rider and
    // cannot steer for the next ten ticks.
    void AddRider(Ball* ball) override;
    void ForgetBall(Ball* ball) override;
    bool Update() override;

    MeshCollision* TakeCollision();
    MeshCollision* Collision() const { return mCollision.Get(); }

    // Whether the drum turns about z (a heading that is not a whole turn)
    // rather than about x; it shoots its riders along -x or +z accordingly.
    bool TurnsAboutZ() const;
    float Heading() const { return mHeading; }
    float Roll() const { return mRoll; }
    float SpinSpeed() const { return mSpinSpeed; }
    int32_t SpinCount() const { return mSpinCount; }
    int32_t SpinnerCount() const { return mRiders.Count(); }
    bool Spins(const Ball* ball) const;

private:
    void Launch();

    float mHeading = 0.0f;
    OwnCollision mCollision;
    float mRoll = 0.0f;
    float mSpinSpeed = kIdleSpin;
    TypedList<Ball> mRiders;  // not owned; a ball stays until it is launched
    int32_t mSpinCount = 0;
};
