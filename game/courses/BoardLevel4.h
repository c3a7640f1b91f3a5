#pragma once
// The Tower race: a castle course with catapults that throw the ball, a
// drawbridge a trigger brings down, trap doors, maces that slam once a
// trigger arms them, a windmill and a chomper that pops up and bites.

#include <cstdint>

#include "framework/geometry/Vec3.h"
#include "framework/util/List.h"
#include "game/core/Board.h"
#include "game/courses/CourseTemplates.h"

class Catapult;
class Drawbridge;
class Mace;
class Mesh;
class TowerTrapdoor;

class BoardLevel4 : public Board {
public:
    static constexpr int kRaceNumber = 5;
    enum ChomperState : int32_t { kOpening = 0, kUpOpen = 1, kBiting = 2, kSinking = 3 };
    static constexpr float kChomperDrop = 20.0f;
    static constexpr float kJawOpen = 25.0f;
    static constexpr float kChomperHeight = 50.0f;

    explicit BoardLevel4(GameApp* game);
    ~BoardLevel4() override;

    void Update() override;
    void Load() override;
    void DrawWorld() override;
    void OnEvent(Ball* ball, const TouchRecord& touch) override;
    void CreateObject(const char* name, MeshWorld*& object, MeshCollision*& collider,
                      const NamedPoint& point) override;

    // Whether the windmill's sails whoosh at this angle (degrees): once in
    // each quarter turn, where the whole degrees reach 45.
    static bool Whooshes(float angle);
    // The windmill and the chomper, one tick.
    void RunWindmill();
    void RunChomper();

    TypedList<Catapult>& Catapults() { return mCatapults; }
    TypedList<TowerTrapdoor>& Trapdoors() { return mTrapdoors; }
    TypedList<Drawbridge>& Drawbridges() { return mDrawbridges; }
    TypedList<Mace>& Maces() { return mMaces; }
    MeshWorld* Windmill() const { return mWindmill; }
    float WindmillAngle() const { return mWindmillAngle; }
    ChomperState Chomper() const { return mChomperState; }
    float Jaw() const { return mJaw; }
    float ChomperHeight() const { return mHeight; }
    int32_t ChomperTimer() const { return mTimer; }
    const Vec3& ChomperPosition() const { return mChomperPosition; }

private:
    courses::CourseTemplates mTemplates;
    TypedList<Catapult> mCatapults;
    TypedList<TowerTrapdoor> mTrapdoors;
    TypedList<Drawbridge> mDrawbridges;
    TypedList<Mace> mMaces;
    MeshWorld* mWindmill = nullptr;  // the course's or, once placed, the board's
    Vec3 mWindmillPosition;
    float mWindmillAngle = 0.0f;
    Vec3 mChomperPosition;
    float mJaw = 0.0f;
    float mBob = 0.0f;
    ChomperState mChomperState = kOpening;
    int32_t mTimer = 0;
    float mHeight = 0.0f;
};
