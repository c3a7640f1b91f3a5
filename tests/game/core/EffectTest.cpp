#include <gtest/gtest.h>

#include <memory>

#include "EffectFixture.h"
#include "framework/geometry/MeshWorldData.h"
#include "framework/util/ObjectList.h"
#include "framework/util/Random.h"
#include "game/core/Effect.h"
#include "game/core/SwellingBubble.h"
#include "game/core/TarBubble.h"

namespace {

using effecttest::DrawnWith;

// The board's effect list deletes an effect in the update that ends it: a
// plain one ends in its first.
TEST(EffectTest, APlainEffectIsGoneAfterItsFirstUpdate) {
    ObjectList<Effect> effects;
    effects.Add(new Effect);
    effects.Add(new Effect);
    ASSERT_EQ(effects.Count(), 2);
    effects.Update();
    EXPECT_EQ(effects.Count(), 0);
}

// Rises for 77 updates (the rise drops below 0.5 in the 77th, which also
// starts the wait), then rests out its wait and ends.
TEST(EffectTest, TarBubbleRisesFor77UpdatesThenRests) {
    gRandom.Seed(42);
    const float wait = float(25 + Random(42).Next(25, false));
    TarBubble bubble(nullptr, 1.0f, 2.0f, 3.0f);
    ASSERT_EQ(bubble.mWait, wait);
    for (int k = 1; k < 77; ++k) {
        ASSERT_TRUE(bubble.Update());
        ASSERT_GT(bubble.mRise, 0.0f) << "update " << k;
        ASSERT_EQ(bubble.mWait, wait) << "no waiting while it rises";
    }
    EXPECT_TRUE(bubble.Update());
    EXPECT_EQ(bubble.mRise, 0.0f);
    EXPECT_EQ(bubble.mWait, wait - 1.0f) << "the 77th update starts the wait";
    int resting = 1;
    while (bubble.Update()) ++resting;
    EXPECT_EQ(float(resting), wait - 1.0f)
        << "the 77th update was the first of the wait; the one that empties it pops the bubble";
}

TEST(EffectTest, TarBubbleWaitsTwentyFiveToFortyNineTicks) {
    float lowest = 1000.0f, highest = 0.0f;
    for (int k = 0; k < 400; ++k) {
        const TarBubble bubble(nullptr, 0.0f, 0.0f, 0.0f);
        lowest = std::min(lowest, bubble.mWait);
        highest = std::max(highest, bubble.mWait);
    }
    EXPECT_EQ(lowest, 25.0f);
    EXPECT_EQ(highest, 49.0f);
}

TEST(EffectTest, TarBubbleFromOnePointIsAlwaysThere) {
    NamedPoint point;
    point.mPosition = Vec3(5.0f, -6.0f, 7.0f);
    TypedList<NamedPoint> points;
    points.Add(&point);
    for (int32_t seed = 1; seed < 20; ++seed) {
        gRandom.Seed(seed);
        const TarBubble bubble(nullptr, points);
        EXPECT_TRUE(bubble.HasPlace());
        EXPECT_EQ(bubble.mPosition, point.mPosition);
    }
}

TEST(EffectTest, TarBubbleFromSeveralPointsPicksEach) {
    NamedPoint a, b, c;
    a.mPosition = Vec3(1, 0, 0);
    b.mPosition = Vec3(2, 0, 0);
    c.mPosition = Vec3(3, 0, 0);
    TypedList<NamedPoint> points;
    points.Add(&a);
    points.Add(&b);
    points.Add(&c);
    bool seen[4] = {};
    for (int k = 0; k < 100; ++k) {
        const TarBubble bubble(nullptr, points);
        const int x = int(bubble.mPosition.x);
        ASSERT_TRUE(x >= 1 && x <= 3);
        seen[x] = true;
    }
    EXPECT_TRUE(seen[1] && seen[2] && seen[3]);
}

TEST(EffectTest, SwellingBubbleSitsThenSinksTenTimesItsSize) {
    for (int32_t seed = 1; seed < 30; seed += 7) {
        gRandom.Seed(seed);
        SwellingBubble bubble(nullptr, 0.0f, 100.0f, 0.0f);
        ASSERT_GE(bubble.mWait, 200.0f);
        ASSERT_LE(bubble.mWait, 299.0f);
        ASSERT_GE(bubble.mSize, 0.5f);
        ASSERT_LE(bubble.mSize, 0.99f + 1e-6f);
        const float wait = bubble.mWait;
        const float size = bubble.mSize;
        int updates = 1;
        while (bubble.Update()) {
            if (float(updates) <= wait) {
                ASSERT_EQ(bubble.mSinkDepth, 0.0f) << "it sits out its wait";
            }
            ++updates;
        }
        // It waits wait + 1 updates (the wait must go below 0), then sinks
        // 0.1 a tick until deeper than 10 x size.
        const int sinking = updates - int(wait) - 1;
        EXPECT_NEAR(float(sinking), 10.0f * size / 0.1f, 1.5f);
        EXPECT_GT(bubble.mSinkDepth, 10.0f * size);
    }
}

class BubbleDrawTest : public effecttest::EffectFixture {};

// A tar bubble comes up from 40 below its point, rests 15 below it, and
// pops with one of the two bubble sounds.
TEST_F(BubbleDrawTest, TarBubbleRisesToFifteenBelowItsPointAndPops) {
    TarBubble bubble(mGame.get(), 10.0f, 100.0f, -30.0f);
    mRecorder->Restart();
    bubble.Draw(Gfx());
    std::vector<DrawnWith> draws = mRecorder->Draws();
    ASSERT_FALSE(draws.empty());
    EXPECT_FLOAT_EQ(draws[0].X(), 10.0f);
    EXPECT_FLOAT_EQ(draws[0].Y(), 60.0f);
    EXPECT_FLOAT_EQ(draws[0].Z(), -30.0f);
    EXPECT_FLOAT_EQ(draws[0].world.m[0], 0.35f);

    while (bubble.mRise != 0.0f) bubble.Update();
    mRecorder->Restart();
    bubble.Draw(Gfx());
    draws = mRecorder->Draws();
    ASSERT_FALSE(draws.empty());
    EXPECT_FLOAT_EQ(draws[0].Y(), 85.0f);

    ASSERT_GT(mGame->mSoundBubble1->ChannelCount() + mGame->mSoundBubble2->ChannelCount(), 0u)
        << "the bubble sounds are in the content set";
    while (bubble.Update()) {
    }
    EXPECT_EQ(Playing(mGame->mSoundBubble1) + Playing(mGame->mSoundBubble2), 1);
}

// Asked for at a place in a tar pit that has none, no bubble is made: it
// draws nothing, makes no sound and is gone in its first update.
TEST_F(BubbleDrawTest, TarBubbleWithNoPointsMakesNothing) {
    const TypedList<NamedPoint> none;
    ObjectList<Effect> effects;
    auto* bubble = new TarBubble(mGame.get(), none);
    EXPECT_FALSE(bubble->HasPlace());
    effects.Add(bubble);
    mRecorder->Restart();
    effects.Draw(Gfx());
    EXPECT_TRUE(mRecorder->Draws().empty());
    effects.Update();
    EXPECT_EQ(effects.Count(), 0);
    EXPECT_EQ(Playing(mGame->mSoundBubble1) + Playing(mGame->mSoundBubble2), 0);
}

TEST_F(BubbleDrawTest, SwellingBubbleSinksBelowItsPoint) {
    SwellingBubble bubble(mGame.get(), 0.0f, 50.0f, 0.0f);
    bubble.mSize = 0.8f;
    bubble.mSinkDepth = 4.0f;
    mRecorder->Restart();
    bubble.Draw(Gfx());
    const std::vector<DrawnWith> draws = mRecorder->Draws();
    ASSERT_FALSE(draws.empty());
    EXPECT_FLOAT_EQ(draws[0].Y(), 46.0f);
    EXPECT_FLOAT_EQ(draws[0].world.m[0], 0.8f * 0.35f);
}

}  // namespace
