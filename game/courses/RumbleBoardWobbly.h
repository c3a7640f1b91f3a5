#pragma once
// The Wobbly arena: tilting platforms ("WOBBLY1" points, the world
// "Levels\Level7-Wobbly8") that lean under the balls riding them
// ("N:SQUAREWOBBLY"); a green floor that the spawn platforms and stands
// take; computer players that go for the balls standing higher.

#include "game/core/RumbleBoard.h"
#include "game/courses/CourseTemplates.h"

class RumbleBoardWobbly : public RumbleBoard {
public:
    static constexpr int kArenaNumber = 11;
    static constexpr float kComputerForce = 1.0f / 6.0f;
    static constexpr float kFloorR = 0.56f;
    static constexpr float kFloorG = 0.76f;
    static constexpr float kFloorB = 0.27f;

    explicit RumbleBoardWobbly(GameApp* game);
    ~RumbleBoardWobbly() override;

    void Load() override;
    void OnEvent(Ball* ball, const TouchRecord& touch) override;
    void CreateObject(const char* name, MeshWorld*& object, MeshCollision*& collider,
                      const NamedPoint& point) override;
    void GetControlDirection(Vec3& out, int player) override { SteerTowardHigherBalls(out, player, kComputerForce); }
    void MatchFloorTexture(MeshWorld* mesh) override;

private:
    courses::CourseTemplates mTemplates;
};
