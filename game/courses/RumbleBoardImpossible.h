#pragma once
// The Impossible arena: cogs ("GEAR" points, the world
// "Levels\LevelImpossible-Gear") turning twice as fast as the race's, and
// bounce pads ("N:BOUNCE...") that fling a ball along the ground.

#include "game/core/RumbleBoard.h"
#include "game/courses/CourseTemplates.h"

class RumbleBoardImpossible : public RumbleBoard {
public:
    static constexpr int kArenaNumber = 15;
    static constexpr float kGearSpeed = 2.0f;

    explicit RumbleBoardImpossible(GameApp* game);
    ~RumbleBoardImpossible() override;

    void Load() override;
    void OnEvent(Ball* ball, const TouchRecord& touch) override;
    void CreateObject(const char* name, MeshWorld*& object, MeshCollision*& collider,
                      const NamedPoint& point) override;

private:
    courses::CourseTemplates mTemplates;
};
