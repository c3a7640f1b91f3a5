#pragma once
// The Intermediate race: a bridge that waits raised, slams down, waits and
// slowly rises again, carrying the balls on it while it rises.

#include "framework/geometry/Vec3.h"
#include "game/core/Board.h"
#include "game/courses/BridgeCycle.h"
#include "game/courses/CourseTemplates.h"

class BoardLevel2 : public Board {
public:
    static constexpr int kRaceNumber = 3;
    // The touch flag that marks a ball on the rising bridge for this step.
    static constexpr int kCarriedFlag = 0;

    explicit BoardLevel2(GameApp* game);
    ~BoardLevel2() override;

    void Update() override;
    void Load() override;
    void OnEvent(Ball* ball, const TouchRecord& touch) override;
    void CreateObject(const char* name, MeshWorld*& object, MeshCollision*& collider,
                      const NamedPoint& point) override;

    // One tick of the bridge (the part of Update after the board's own).
    void RunBridge();

    const courses::BridgeCycle& Bridge() const { return mCycle; }
    const Vec3& Pivot() const { return mPivot; }
    MeshWorld* BridgeWorld() const { return mBridge; }
    MeshCollision* BridgeCollision() const { return mBridgeCollision; }

private:
    courses::CourseTemplates mTemplates;
    MeshWorld* mBridge = nullptr;             // the course's or, once placed, the board's
    MeshCollision* mBridgeCollision = nullptr;  // likewise
    Vec3 mPivot;
    courses::BridgeCycle mCycle;
};
