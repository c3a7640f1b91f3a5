#pragma once
// The Dizzy race: a water wheel turning backwards that carries the balls on
// it (and sets a ball caught in its side 5 degrees on, out of control for a
// moment), a swirl that spins the balls round, tar pools that bubble and
// swallow balls, glue blobs that hold the players' balls, and tippers.

#include "framework/geometry/Vec3.h"
#include "game/core/Board.h"
#include "game/courses/CourseTemplates.h"
#include "game/courses/TarAndGlue.h"

class SoundChannel;

class BoardLevel3 : public Board {
public:
    static constexpr int kRaceNumber = 4;
    // Touch flags: on the wheel, on the swirl, this step.
    static constexpr int kWheelFlag = 0;
    static constexpr int kSwirlFlag = 1;
    // Course values: the swirl countdown and the speed of the swirl's rim
    // under the ball (x 10000).
    static constexpr int kSwirlCountdown = 1;
    static constexpr int kSwirlSpeed = 0;
    static constexpr float kWheelStep = 0.5f;   // degrees a tick, backwards
    static constexpr float kSwirlStep = 0.5f;   // degrees a tick; half at Pipsqueak
    static constexpr float kEmbedTurn = -5.0f;  // degrees about X
    static constexpr int32_t kEmbedNoControlTicks = 50;
    static constexpr int32_t kSwirlLinger = 5;

    explicit BoardLevel3(GameApp* game);
    ~BoardLevel3() override;

    void Update() override;
    void Load() override;
    void OnEvent(Ball* ball, const TouchRecord& touch) override;
    void CreateObject(const char* name, MeshWorld*& object, MeshCollision*& collider,
                      const NamedPoint& point) override;

    // The course's machinery of one tick (what follows the board's own
    // update when the race is not frozen).
    void RunMachinery();
    // The swirl's step this tick, degrees.
    float SwirlStep() const;

    courses::TarAndGlue& Tar() { return mTar; }
    const Vec3& WheelCentre() const { return mWheelCentre; }
    const Vec3& SwirlCentre() const { return mSwirlCentre; }
    float WheelAngle() const { return mWheelAngle; }
    float SwirlAngle() const { return mSwirlAngle; }
    MeshWorld* WheelWorld() const { return mWheel; }
    MeshWorld* SwirlWorld() const { return mSwirl; }

private:
    void RunSwirl();

    courses::CourseTemplates mTemplates;
    courses::TarAndGlue mTar;
    MeshWorld* mWheel = nullptr;  // the course's or, once placed, the board's
    MeshWorld* mSwirl = nullptr;
    Vec3 mWheelCentre;
    float mWheelAngle = 0.0f;
    float mWheelStep = 0.0f;
    Vec3 mSwirlCentre;
    float mSwirlAngle = 0.0f;
    SoundChannel* mCreak = nullptr;  // the creak sound's, never null once made
};
