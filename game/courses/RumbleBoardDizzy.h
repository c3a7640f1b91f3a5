#pragma once
// The Dizzy arena: swirling discs ("SPINNY" points, the swirl world
// "Levels\Level3-Swirl") whose speed swings back and forth; a ball on a
// disc's "N:SWIRL" part rides it round.

#include "game/core/RumbleBoard.h"
#include "game/courses/CourseTemplates.h"

class RumbleBoardDizzy : public RumbleBoard {
public:
    static constexpr int kArenaNumber = 4;

    explicit RumbleBoardDizzy(GameApp* game);
    ~RumbleBoardDizzy() override;

    void Load() override;
    void OnEvent(Ball* ball, const TouchRecord& touch) override;
    void CreateObject(const char* name, MeshWorld*& object, MeshCollision*& collider,
                      const NamedPoint& point) override;

private:
    courses::CourseTemplates mTemplates;
};
