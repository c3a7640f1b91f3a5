#pragma once
// The arena board: a fight of two to four balls on one arena floor instead
// of a race to a goal. Every ball that falls off or breaks scores a point for
// each other player whose ball is still rolling; when the fight timer runs
// out the best score wins (a tie keeps the fight going until the next point
// decides it). One full-screen camera frames every ball; computer players
// steer themselves at a ball of their choice; balls come back on spawn
// platforms that carry them down to the floor.
//
// Every arena class derives from this one. Its Load loads the level world
// and its collision, then calls RumbleBoard::Load and Start.
//
// The board is split over files: RumbleBoard.cpp (construction, loading,
// scoring, the fight timer, objects and events), RumbleBoardCamera.cpp (the
// framing camera and the computer players' steering) and
// RumbleBoardDraw.cpp (the one view and the corner scores).

#include <cstdint>

#include "framework/util/CycleTimer.h"
#include "framework/util/List.h"
#include "framework/util/Random.h"
#include "game/core/Ball.h"
#include "game/core/Board.h"

class MeshWorld;
class SinkPlatform;

class RumbleBoard : public Board {
public:
    static constexpr int32_t kFightTime = 6000;
    static constexpr float kMinCameraDistance = 800.0f;
    static constexpr float kArenaCameraHeading = 45.0f;
    static constexpr float kComputerPush = 0.125f;
    static constexpr int kTargetTries = 20;
    // A computer player changes its mind once in this many steps.
    static constexpr int32_t kRetargetOdds = 20;
    static constexpr const char* kSpawnPlatformWorld = "levels\\arena-spawnplatform";
    static constexpr const char* kStandsWorld = "levels\\arena-stands";
    static constexpr const char* kSinkPlatformPart = "N:SINKPLATFORM";

    explicit RumbleBoard(GameApp* game);
    ~RumbleBoard() override;

    void Update() override;
    void Draw(Graphics* graphics) override;
    void Load() override;
    void UpdateCamera() override;
    void DrawTimers() override;
    void OnEvent(Ball* ball, const TouchRecord& touch) override;
    void OnBallBroken(Ball* ball) override;
    void CreateObject(const char* name, MeshWorld*& object, MeshCollision*& collider, const NamedPoint& point) override;
    void GetControlDirection(Vec3& out, int player) override;
    bool FightIsOver() const override { return mFightOver; }
    void ScoreForOthers(const Ball* fallen) override;

    // Gives a mesh the arena's floor: its textured materials take the floor
    // texture of the course world's first textured material, its untextured
    // ones the colours of the world's first untextured material.
    virtual void MatchFloorTexture(MeshWorld* mesh);
    // Paints the course world's floor colour (its first untextured material,
    // met before any textured one) the given colour, opaque and without
    // shine; the level's parts that use it change too. False, and nothing
    // painted, when the world has no such material.
    bool RecolourFloor(float r, float g, float b);
    // The position (0..19) of the course world's first texture among the
    // game's floor textures; 0 when it is none of them.
    int FloorIndex() const;

    // The arena's own ending of OnEvent: a touch of the spawn platform's
    // exact part lands the ball on the platform that owns it.
    void LandOnPlatform(Ball* ball, const TouchRecord& touch);

    // Up to 20 random picks from the balls list for a computer player's
    // target: never its own ball, never one below height 0, and only one
    // the arena's test accepts; null after 20 refusals.
    template <class Accept>
    Ball* PickTarget(const Ball* own, Accept&& accept);
    // The unit direction from a ball to its target, or to the origin when
    // it has none.
    static Vec3 TowardTarget(const Ball& ball);
    // How fast the camera backs away for a ball seen at (x, y) on the
    // virtual screen outside the outer box: a ball off the screen pushes
    // harder.
    static int32_t ZoomSpeedFor(float x, float y);
    // The steering of the tiered arenas (Up, Wobbly): a computer player goes
    // for balls standing higher than the lowest other ball in play, or for a
    // human player's ball at about its own height; with none of those any
    // ball will do. It pushes with the given force along the ground.
    void SteerTowardHigherBalls(Vec3& out, int player, float force);
    static constexpr float kTierStep = 15.0f;
    // Whether the player is steered by the computer (a ball of nobody is
    // never a player).
    bool IsComputer(int player) const;
    // The ball of a player taking part, or null.
    Ball* PlayerBall(int player);

    int32_t Score(int player) const { return player >= 0 && player < 4 ? mScores[player] : 0; }
    bool TieBreaker() const { return mTieBreaker; }
    int32_t FightTimer() const { return mFightTimer; }
    // The player the fight was decided for, -1 while it goes on.
    int32_t Winner() const { return mWinner; }

    // --- fight state ---
    MeshWorld* mSpawnPlatformWorld = nullptr;  // owned
    MeshWorld* mStandsWorld = nullptr;         // owned
    TypedList<SinkPlatform> mSpawnPlatforms;   // also in the board's objects
    Vec3 mLookPoint;
    Vec3 mLookAt;
    float mDistanceTarget = kMinCameraDistance;
    int32_t mZoomSpeed = 1;
    int32_t mFightTimer = kFightTime;
    bool mHalfStep = false;
    int32_t mScores[4] = {0, 0, 0, 0};
    bool mFightOver = false;
    bool mTieBreaker = false;
    int32_t mWinner = -1;
    CycleTimer mBlinkTimer;

protected:
    // The winner check once the timer has run out.
    void DecideFight();
    // Whether a player takes part in this fight.
    bool TakesPart(int player) const;
};

template <class Accept>
Ball* RumbleBoard::PickTarget(const Ball* own, Accept&& accept) {
    const int32_t count = mBalls.Count();
    if (count == 0) return nullptr;
    for (int tries = 0; tries < kTargetTries; ++tries) {
        Ball* candidate = mBalls.Get(gRandom.Next(count));
        if (candidate == nullptr || candidate == own || candidate->mPosition.y < 0.0f) continue;
        if (accept(*candidate)) return candidate;
    }
    return nullptr;
}
