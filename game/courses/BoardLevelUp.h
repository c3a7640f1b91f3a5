#pragma once
// The Up race: a climb on lifts that rise and fall on their own, drums that
// spin a ball up and shoot it off, buttons worth five seconds, and vacuum
// tubes that suck a ball in at the bottom and shoot it out higher up.

#include "framework/geometry/Vec3.h"
#include "framework/util/List.h"
#include "game/core/Board.h"
#include "game/courses/CourseTemplates.h"

class VacTube;

class BoardLevelUp : public Board {
public:
    static constexpr int kRaceNumber = 6;
    // The course aims the camera a little above the ball and keeps it close.
    static constexpr float kCameraDistance = 900.0f;
    static constexpr float kLookOffsetY = 50.0f;
    // The gravity cap on the slopes that help a ball climb, and off them.
    static constexpr float kHelpedGravityCap = 2.5f;
    // The time a button gives, in hundredths of a second.
    static constexpr int32_t kButtonBonus = 500;

    // The template worlds, in the order of the course's row.
    enum Template : size_t { kLifterTemplate = 0, kCylinderTemplate = 1, kButtonTemplate = 2 };

    explicit BoardLevelUp(GameApp* game);
    ~BoardLevelUp() override;

    void Load() override;
    void UpdateClock() override;
    void OnEvent(Ball* ball, const TouchRecord& touch) override;
    void CreateObject(const char* name, MeshWorld*& object, MeshCollision*& collider,
                      const NamedPoint& point) override;
    void ForgetBall(Ball* ball) override;

    // One vacuum tube for every "VAC-IN<s>" point of the course world, with
    // the "VAC-OUT<s>" and "VAC-VEC<s>" points of the same suffix.
    void MakeVacTubes();
    int32_t VacTubeCount() const { return mVacTubes.Count(); }
    VacTube* VacTubeAt(int32_t index) const { return mVacTubes.Get(index); }

private:
    courses::CourseTemplates mTemplates;
    TypedList<VacTube> mVacTubes;  // owned
};
