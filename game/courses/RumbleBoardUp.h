#pragma once
// The Up arena: a floor in tiers with lifts ("LIFTER<n>" points, the world
// "levels\levelup-lifter") that carry balls up n units; its computer
// players go for the balls standing higher.

#include "game/core/RumbleBoard.h"
#include "game/courses/CourseTemplates.h"

class RumbleBoardUp : public RumbleBoard {
public:
    static constexpr int kArenaNumber = 6;
    static constexpr float kComputerForce = 0.125f;

    explicit RumbleBoardUp(GameApp* game);
    ~RumbleBoardUp() override;

    void Load() override;
    void CreateObject(const char* name, MeshWorld*& object, MeshCollision*& collider,
                      const NamedPoint& point) override;
    void GetControlDirection(Vec3& out, int player) override { SteerTowardHigherBalls(out, player, kComputerForce); }

private:
    courses::CourseTemplates mTemplates;
};
