#pragma once
// A pair of floor leaves hinged 95 apart that swing down in opposite senses
// under a ball: every touch keeps them opening (0.25 x 1.25 a tick, up to 80
// degrees) for ten ticks more; then they close at a degree a tick.

#include <cstdint>

#include "framework/geometry/Vec3.h"
#include "game/courses/CourseObject.h"

class MeshCollision;

class TowerTrapdoor : public CourseObject {
public:
    static constexpr float kMaxAngle = 80.0f;
    static constexpr float kHingeOffset = 47.5f;
    static constexpr int32_t kOpenTicks = 10;
    // Opening a door wider than this makes no sound.
    static constexpr float kQuietAbove = 10.0f;
    static constexpr const char* kFirstLeaf = "Levels\\Level4-Trapdoor1";
    static constexpr const char* kSecondLeaf = "Levels\\Level4-Trapdoor2";

    // The first leaf (this object) and the second, from the game's leaf
    // worlds, each with an instance of the game's collision of its leaf.
    TowerTrapdoor(Board* board, MeshWorld& firstLeaf, MeshCollision& firstCollision, MeshWorld& secondLeaf,
                  MeshCollision& secondCollision);
    // From the game's own leaf worlds (the asset table).
    explicit TowerTrapdoor(Board* board);
    ~TowerTrapdoor() override;

    void Open();
    bool Update() override;

    // The board takes these over: the first collision as the object's
    // collider, the second leaf as an attached object, its collision as a
    // collider. Until then the trap door owns them.
    MeshCollision* FirstCollision() const { return mFirstCollision; }
    CourseObject* SecondLeaf() const { return mSecondLeaf; }
    MeshCollision* SecondCollision() const { return mSecondCollision; }
    // Gives up the three (once): the board owns them from now on.
    void HandOver();
    // Whether the touched world is one of its leaves.
    bool Owns(MeshWorld* touched) const;

    float Angle() const { return mAngle; }
    int32_t OpenTicks() const { return mOpenTicks; }

private:
    MeshCollision* mFirstCollision = nullptr;
    CourseObject* mSecondLeaf = nullptr;
    MeshCollision* mSecondCollision = nullptr;
    bool mHandedOver = false;  // the board owns the three
    float mAngle = 0.0f;
    float mAppliedAngle = -1.0f;
    int32_t mOpenTicks = 0;
};
