#pragma once
// The Tower arena: two maces ("MACE" points, none at Pipsqueak) that swing
// out of step from the start, catapults ("CATAPULT" points) that throw a
// ball in their cup ("E:CATAPULTBOTTOM") further than the race's, and
// turrets ("TURRET" points) that stand in the way.

#include "framework/util/List.h"
#include "game/core/RumbleBoard.h"
#include "game/courses/CourseTemplates.h"

class Catapult;
class Mace;

class RumbleBoardTower : public RumbleBoard {
public:
    static constexpr int kArenaNumber = 5;
    static constexpr float kLaunchSpeed = 20.0f;
    static constexpr int32_t kSecondMaceWait = 50;

    enum Template : size_t { kMaceTemplate = 0, kCatapultTemplate, kTurretTemplate };

    explicit RumbleBoardTower(GameApp* game);
    ~RumbleBoardTower() override;

    void Load() override;
    void OnEvent(Ball* ball, const TouchRecord& touch) override;
    void CreateObject(const char* name, MeshWorld*& object, MeshCollision*& collider,
                      const NamedPoint& point) override;

    const TypedList<Mace>& Maces() const { return mMaces; }
    const TypedList<Catapult>& Catapults() const { return mCatapults; }

private:
    courses::CourseTemplates mTemplates;
    TypedList<Mace> mMaces;          // also in the board's objects
    TypedList<Catapult> mCatapults;  // also in the board's objects
};
