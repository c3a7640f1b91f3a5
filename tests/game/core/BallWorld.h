#pragma once
// The smallest world a ball can roll in: the game object, a board that
// records what the balls tell it, and a collision world made of a few
// triangles. The fixture owns every ball and world it makes and takes them
// back from the board before the board goes.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "framework/geometry/MeshCollision.h"
#include "framework/geometry/MeshPart.h"
#include "framework/geometry/MeshWorldData.h"
#include "framework/geometry/Mover.h"
#include "framework/geometry/TouchRecord.h"
#include "framework/util/Random.h"
#include "game/core/Ball.h"
#include "game/core/Board.h"
#include "game/core/GameApp.h"
#include "game/core/PlayerRecord.h"
#include "tests/framework/geometry/CollisionFixtures.h"
#include "tests/game/GameHarness.h"

namespace balltest {

// A board that counts what the balls tell it, and can take a ball out of
// play when it touches an event part (as the limit under a course does).
class RecordingBoard : public Board {
public:
    using Board::Board;

    void OnEvent(Ball* ball, const TouchRecord& touch) override {
        ++mEvents;
        mLastPart = touch.mPart;
        if (touch.mPart && touch.mPart->Name()) mTouched.insert(touch.mPart->Name());
        if (mDeactivateOnEvent) ball->mActive = false;
        if (mBoardEvents) Board::OnEvent(ball, touch);
    }
    void OnBallBroken(Ball*) override { ++mBroken; }

    int mEvents = 0;
    int mBroken = 0;
    MeshPart* mLastPart = nullptr;
    std::set<std::string> mTouched;  // names of the event parts touched
    bool mDeactivateOnEvent = false;
    bool mBoardEvents = false;  // also let the race board act on each touch
};

// Two triangles facing up: the square from -size to size at height y, as a part.
inline fixtures::PartLayout FloorPart(float size, float y = 0.0f, const std::string& name = {}) {
    return {name, fixtures::Floor(size, y)};
}

// A square patch at height y centred on (cx, cz).
inline fixtures::PartLayout Patch(float cx, float cz, float half, float y, const std::string& name = {}) {
    fixtures::PartLayout part{name, fixtures::Floor(half, y)};
    for (fixtures::Tri& t : part.triangles) {
        for (Vec3* v : {&t.a, &t.b, &t.c}) {
            v->x += cx;
            v->z += cz;
        }
    }
    return part;
}

class BallWorldTest : public gametest::PlatformFixture {
protected:
    void SetUp() override {
        PlatformFixture::SetUp();
        gRandom.Seed(1234);
        mGame = std::make_unique<GameApp>();
        mBoard = std::make_unique<RecordingBoard>(mGame.get());
    }

    void TearDown() override {
        for (int i = 0; i < PlayerRecord::kPlayerCount; ++i) mGame->mPlayers[i]->mBall = nullptr;
        // Pieces made by breaks belong to the board's list; the rest to us.
        for (int32_t k = 0; k < mBoard->mShards.Count(); ++k) delete mBoard->mShards.Get(k);
        mBoard->mShards.Clear();
        mBoard->mBalls.Clear();
        mBoard->mBadBalls.Clear();
        mBoard->mSafeSpots.Clear();
        mBoard->mCollision = nullptr;
        mBoard->mWorld = nullptr;
        mBalls.clear();
        mBoard.reset();
        mWorlds.clear();
        mGame.reset();
        PlatformFixture::TearDown();
    }

    // Makes the board's collision world from one leaf of parts.
    void SetWorld(std::vector<fixtures::PartLayout> parts) {
        fixtures::NodeLayout root;
        root.parts = std::move(parts);
        mWorlds.push_back(fixtures::CollisionWorld(root));
        ASSERT_NE(mWorlds.back(), nullptr);
        mBoard->mCollision = mWorlds.back().get();
    }

    // A ball of any kind on the board, in its ball list, at a point.
    template <class B = Ball, class... Args>
    B* Add(const Vec3& at, Args&&... args) {
        auto ball = std::make_unique<B>(mBoard.get(), std::forward<Args>(args)...);
        B* raw = ball.get();
        raw->Initialize();
        raw->mPosition = at;
        raw->mLastGroundPosition = at;
        mBoard->mBalls.Add(raw);
        mBalls.push_back(std::move(ball));
        return raw;
    }

    // A player's ball as the board makes it at race start.
    Ball* AddPlayer(int player, const Vec3& at) {
        Ball* ball = Add(at);
        ball->mOwner = player;
        ball->mRadius = Ball::kPlayerRadius;
        ball->mPushSpeedCap = Ball::kPlayerPushSpeedCap;
        PlayerRecord* record = mGame->Record(player);
        record->mInactive = false;
        record->mBall = ball;
        return ball;
    }

    // A ball resting on the floor at height y.
    Ball* AddResting(const Vec3& xz, float floorY = 0.0f) {
        Ball* ball = Add(Vec3(xz.x, floorY + Ball::kDefaultRadius + 0.5f, xz.z));
        Settle(*ball);
        return ball;
    }

    static void Settle(Ball& ball, int ticks = 40) {
        for (int k = 0; k < ticks; ++k) ball.Update();
    }

    NamedPoint& AddSpot(const std::string& name, const Vec3& at) {
        mSpots.push_back(std::make_unique<NamedPoint>());
        NamedPoint& spot = *mSpots.back();
        spot.mName = name;
        spot.mPosition = at;
        mBoard->mSafeSpots.Add(&spot);
        return spot;
    }

    int Shards() const { return mBoard->mShards.Count(); }

    std::unique_ptr<GameApp> mGame;
    std::unique_ptr<RecordingBoard> mBoard;
    std::vector<std::unique_ptr<MeshCollision>> mWorlds;
    std::vector<std::unique_ptr<Ball>> mBalls;
    std::vector<std::unique_ptr<NamedPoint>> mSpots;
};

}  // namespace balltest
