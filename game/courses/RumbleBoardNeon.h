#pragma once
// The Neon arena: a flickering ring of floor ("FLICKRING" points, the world
// "Levels\LevelDark-Flickring") that comes and goes, a kick pad named
// exactly "N:BUMP", yellow balls and a yellow light that follows the middle
// of the fight.

#include <memory>

#include "framework/graphics/Light.h"
#include "game/core/RumbleBoard.h"
#include "game/courses/CourseTemplates.h"

class RumbleBoardNeon : public RumbleBoard {
public:
    static constexpr int kArenaNumber = 7;
    static constexpr float kLightHeight = 30.0f;
    static constexpr float kLightRange = 400.0f;

    explicit RumbleBoardNeon(GameApp* game);
    ~RumbleBoardNeon() override;

    void Load() override;
    void Update() override;
    void OnEvent(Ball* ball, const TouchRecord& touch) override;
    void CreateObject(const char* name, MeshWorld*& object, MeshCollision*& collider,
                      const NamedPoint& point) override;

    const Light* GetLight() const { return mLight.get(); }
    // Where the light goes: over the mean x and z of the board's balls.
    Vec3 LightPoint();

private:
    void LightUp();

    courses::CourseTemplates mTemplates;
    std::unique_ptr<Light> mLight;
};
