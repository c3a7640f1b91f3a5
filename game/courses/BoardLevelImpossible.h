#pragma once
// The Impossible race, the last of the tournament: looping wheels, cogs of
// two sizes (big ones marked "TOUCH" carry the balls that ride them),
// rotating discs each turning its own way, swinging pendulums, bounce pads
// that fling a ball along the ground, and stretches where gravity is eased.

#include "framework/geometry/Vec3.h"
#include "game/core/Board.h"
#include "game/courses/CourseTemplates.h"

class BoardLevelImpossible : public Board {
public:
    static constexpr int kRaceNumber = 15;
    static constexpr float kBigGearSpeed = 0.5f;
    static constexpr float kRotatorSpin = 1.0f;
    static constexpr float kBounceMin = 1.25f;
    static constexpr float kBounceMax = 3.0f;
    static constexpr float kEasedGravityCap = 2.5f;

    // The template worlds, in the order of the course's row.
    enum Template : size_t { kLooperTemplate = 0, kGearTemplate, kBigGearTemplate, kRotatorTemplate,
                             kPendulumTemplate };

    explicit BoardLevelImpossible(GameApp* game);
    ~BoardLevelImpossible() override;

    void Load() override;
    void OnEvent(Ball* ball, const TouchRecord& touch) override;
    void CreateObject(const char* name, MeshWorld*& object, MeshCollision*& collider,
                      const NamedPoint& point) override;

    // What a bounce pad makes of a ball's velocity: the ground motion
    // doubled, held between 1.25 and 3 (none stays none), nothing upward.
    static Vec3 Bounce(const Vec3& velocity);

private:
    courses::CourseTemplates mTemplates;
};
