#pragma once
// The Sky race: a course high in the clouds with stone pillars, a field of
// sixteen cylinders that pop up in patterns while a ball is on the peg
// field, a trap door that lets out a ball riding a path, and, at Normal and
// Frenzied, a giant magnifying glass that scorches the balls under it.

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/geometry/Vec3.h"
#include "game/core/Board.h"
#include "game/courses/CourseTemplates.h"

class Magnifyer;
class Random;
class SkyPopCylinder;
class SkyTrapdoor;

class BoardLevel9 : public Board {
public:
    static constexpr int kRaceNumber = 13;
    static constexpr int kCylinderCount = 16;  // a 4 by 4 field, numbered by rows
    static constexpr int32_t kPopTicks = 75;
    // The cylinder the pop's tick is heard from.
    static constexpr int kTickCylinder = 9;
    static constexpr float kCloudScale = 23.0f;
    static constexpr float kSkyFarPlane = 50000.0f;
    // Course values that mark a ball as past the peg field's entry and exit.
    static constexpr int kPegsEntered = 0;
    static constexpr int kPegsLeft = 1;

    explicit BoardLevel9(GameApp* game);
    ~BoardLevel9() override;

    void Load() override;
    void CreateObject(const char* name, MeshWorld*& object, MeshCollision*& collider,
                      const NamedPoint& point) override;
    void OnEvent(Ball* ball, const TouchRecord& touch) override;
    void UpdateClock() override;
    void DrawWorld() override;
    void DrawBalls() override;
    void ForgetBall(Ball* ball) override;

    // The template a cylinder number stands on: 1 or 2, a checkerboard over
    // the field; 0 outside 1..16.
    static int CylinderTemplate(int number);
    // The cylinders pattern `draw` (0..5) pops, drawing from the random
    // source where the pattern is random.
    static std::vector<int> PatternCylinders(int draw, Random& random);

    SkyPopCylinder* Cylinder(int number) const;
    SkyTrapdoor* Trapdoor() const { return mTrapdoor; }
    Magnifyer* Glass() const { return mMagnifyer.get(); }
    int32_t PegCount() const { return mPegCount; }
    int32_t PopTimer() const { return mPopTimer; }
    const std::vector<const NamedPoint*>& Pillars() const { return mPillars; }
    const Vec3& CloudPoint() const { return mCloudPoint; }

private:
    void PopPattern();
    bool Guarded() const;  // Pipsqueak: no cylinders, glass or trap door

    courses::CourseTemplates mTemplates;
    std::vector<const NamedPoint*> mPillars;  // points of the course world
    std::unique_ptr<Magnifyer> mMagnifyer;
    Vec3 mCloudPoint;
    SkyPopCylinder* mCylinders[kCylinderCount + 1] = {};  // by number; the board owns them
    SkyTrapdoor* mTrapdoor = nullptr;                      // likewise
    int32_t mPopTimer = 0;
    int32_t mPegCount = 0;
};
