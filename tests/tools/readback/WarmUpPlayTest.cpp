// The built Warm-Up course played with the game's own collision: a ball
// body steered from the start the way a player holds the stick reaches the
// goal within the race's time, and one dropped beside a platform falls into
// the kill zone.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "BuiltContent.h"
#include "framework/geometry/MeshCollider.h"
#include "framework/geometry/MeshCollision.h"
#include "framework/geometry/MeshPart.h"
#include "framework/geometry/Mover.h"
#include "tools/content/ContentBuilder.h"

namespace {

// A player's ball as the race board sets it up: radius 26, a course bounce
// of 0.5 with ten steps in the air before a landing is an impact, push speed
// cap 5 and push force 1.05 on a keyboard's sensitivity of 0.12. Its gravity
// level climbs to the cap of 5 and, while the player pushes uphill, halves
// each step down to a floor of 0.25, so a held stick climbs a ramp. One step
// is one update at 88 a second.
constexpr float kRadius = 26.0f;
constexpr float kPush = 1.05f * 0.12f;
constexpr float kSpeedCap = 5.0f;
constexpr float kGravityCap = 5.0f;
constexpr float kStrainingLevel = 0.25f;
constexpr int kStepsPerSecond = 88;
// Gravity strength per level for this radius.
constexpr float kStrengthPerLevel = 3.28f * 12.0f / (kRadius / 4.25f);

class Ball {
public:
    explicit Ball(MeshCollision& course) : mWorlds{&course}, mCollider(&mWorlds) {
        mCollider.mBounceBase = 0.5f;
        mCollider.mImpactSteps = 10;
        mMover.mRadius = kRadius;
        mMover.mSpeedCap = kSpeedCap;
        mMover.SetGravityStrength(kGravityCap * kStrengthPerLevel);
        mMover.AddCollider(&mCollider);
    }

    // One step with a push along the horizontal direction (any length).
    void Step(Vec3 direction) {
        direction.y = 0;
        Vec3 push;
        if (!direction.IsZero()) {
            direction.SetLength(kPush);
            push = direction;
        }
        mMover.Move(mPosition, mPosition, push, Vec3(kRadius, kRadius, kRadius), 0.01f);
        for (const TouchRecord& t : mMover.mTouches)
            if (t.mPart && t.mPart->Name()) mTouched.push_back(t.mPart->Name());
        UpdateGravity(push);
    }

    bool Touched(const std::string& part) const {
        for (const std::string& t : mTouched)
            if (t == part) return true;
        return false;
    }

    Vec3 mPosition;
    std::vector<std::string> mTouched;  // every touched event part, in order

private:
    void UpdateGravity(const Vec3& push) {
        bool onCourse = false;
        for (const Contact& c : mMover.mContacts) {
            if (c.mCollider != &mCollider) continue;
            if (c.mResponseKind != ResponseKind::Impact && c.mResponseKind != ResponseKind::Rolling) continue;
            onCourse = true;
            Vec3 along = push - c.mNormal * push.Dot(c.mNormal);
            along.SetLength(1.0f);
            const float level = mMover.mGravityStrength / kStrengthPerLevel;
            if (along.Dot(mMover.mGravityDirection) < -0.01f) {
                float g = level * 0.5f;
                if (push.x + push.z != 0.0f && g < kStrainingLevel) g = kStrainingLevel;
                mMover.SetGravityStrength(g * kStrengthPerLevel);
            } else {
                NormalGravity();
            }
        }
        if (!onCourse) NormalGravity();
    }
    void NormalGravity() {
        float g = mMover.mGravityStrength / kStrengthPerLevel * 1.5f;
        mMover.SetGravityStrength(std::min(g, kGravityCap) * kStrengthPerLevel);
    }

    std::vector<MeshCollision*> mWorlds;
    MeshCollider mCollider;
    Mover mMover;
};

float Horizontal(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

class WarmUpPlay : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(readback::Built().result.ok);
        mWorld = readback::World("levels\\level1");
        mCourse = std::make_unique<MeshCollision>(nullptr);
        mCourse->BuildFrom(*mWorld);
    }

    Vec3 Point(const char* name) {
        bool found = false;
        Vec3 p = mWorld->FindPoint(name, &found);
        EXPECT_TRUE(found) << name;
        return p;
    }

    // The middle of the goal surface, from its triangles.
    Vec3 GoalCentre() {
        std::vector<MeshPart*> goal;
        mWorld->FindParts("N:GOAL", goal);
        Vec3 lo(1e30f, 1e30f, 1e30f), hi(-1e30f, -1e30f, -1e30f);
        mWorld->ForEachNode([&](MeshWorld& node) {
            if (!node.mData) return;
            for (auto& part : node.mData->mParts) {
                if (goal.empty() || part.get() != goal[0]) continue;
                node.ForEachTriangleOf(*part, [&](auto&, const MeshVertex& a, const MeshVertex& b, const MeshVertex& c) {
                    for (const MeshVertex* v : {&a, &b, &c}) {
                        lo = Vec3(std::min(lo.x, v->x), std::min(lo.y, v->y), std::min(lo.z, v->z));
                        hi = Vec3(std::max(hi.x, v->x), std::max(hi.y, v->y), std::max(hi.z, v->z));
                    }
                });
            }
        });
        EXPECT_LT(lo.x, hi.x) << "no goal triangles";
        return (lo + hi) * 0.5f;
    }

    std::unique_ptr<MeshWorld> mWorld;
    std::unique_ptr<MeshCollision> mCourse;
};

}  // namespace

TEST_F(WarmUpPlay, ABallSteeredFromTheStartReachesTheGoalInTime) {
    // The player holds the stick toward the next safe spot down the course,
    // then toward the middle of the goal.
    std::vector<Vec3> route;
    for (const NamedPoint& p : mWorld->mWorldData->mPoints)
        if (p.mName.rfind("SAFESPOT", 0) == 0) route.push_back(p.mPosition);
    ASSERT_GT(route.size(), 3u);
    route.push_back(GoalCentre());

    Ball ball(*mCourse);
    ball.mPosition = Point("START1-1") + Vec3(0, kRadius, 0);
    // The time the race data allows for the Warm-Up race.
    int allowance = 0;
    for (const content::RaceTimes& r : content::RaceData())
        if (std::string(r.key) == "BEGINNERRACE") allowance = int(std::atof(r.time) * kStepsPerSecond);
    ASSERT_GT(allowance, 0);
    size_t next = 0;
    int step = 0;
    float lowest = ball.mPosition.y;
    for (; step < allowance && !ball.Touched("N:GOAL"); ++step) {
        while (next + 1 < route.size() && Horizontal(ball.mPosition, route[next]) < 80.0f) ++next;
        ball.Step(route[next] - ball.mPosition);
        lowest = std::min(lowest, ball.mPosition.y);
        ASSERT_FALSE(ball.Touched("E:LIMIT")) << "fell off at step " << step << " near (" << ball.mPosition.x
                                               << ", " << ball.mPosition.z << ") heading for spot " << next;
    }
    EXPECT_TRUE(ball.Touched("N:GOAL")) << "stopped at (" << ball.mPosition.x << ", " << ball.mPosition.y << ", "
                                        << ball.mPosition.z << ") heading for spot " << next;
    EXPECT_EQ(next, route.size() - 1) << "the goal was touched before the ball had come down the course";
    // It rolled on the floor all the way: never lower than the low straight.
    EXPECT_GT(lowest, -120.0f + kRadius - 5.0f);
    RecordProperty("steps", step);
}

TEST_F(WarmUpPlay, ABallDroppedBesideAPlatformFallsIntoTheLimit) {
    // Just beyond the side of the first straight, clear of its wall.
    Vec3 spot = Point("SAFESPOT03");
    Ball ball(*mCourse);
    ball.mPosition = Vec3(160.0f + kRadius + 20.0f, spot.y + kRadius, spot.z);
    int step = 0;
    for (; step < 10 * kStepsPerSecond && !ball.Touched("E:LIMIT"); ++step) ball.Step(Vec3());
    ASSERT_TRUE(ball.Touched("E:LIMIT")) << "still at y " << ball.mPosition.y;
    EXPECT_FALSE(ball.Touched("N:GOAL"));
    // It met nothing on the way down: the limit is the first part it touched,
    // at the limit's height.
    EXPECT_EQ(ball.mTouched.front(), "E:LIMIT");
    EXPECT_NEAR(ball.mPosition.y, -500.0f, 2 * kRadius + 30.0f);
    // The limit never blocks: the ball goes on falling through it.
    for (int i = 0; i < 40; ++i) ball.Step(Vec3());
    EXPECT_LT(ball.mPosition.y, -500.0f - kRadius);
}
