/*
 * Drives a hammer through its whole cycle by calling Update once per tick and checks when it
 * rises, strikes, recovers and lifts, where it aims and which balls it breaks. Call brings it up
 * from below the course and Chase starts the strikes, which then repeat by themselves. The balls
 * it may aim at come from the fixture's board, and the fixture also collects the messages sent at
 * the rise and at each strike. Timing is counted in hammer updates alone; the board itself is not
 * stepped.
 */
#include "game/courses/Bonk.h"

#include <gtest/gtest.h>

#include "framework/geometry/MeshCollision.h"
#include "tests/game/courses/ExpertObstacleWorld.h"

namespace {

using experttest::ObstacleTest;

// The hammer's ground: the square from -500 to 500 in x and z, the safe
// spot at (300, 0, 300).
HammerGround Square() {
    // The corners are stored flat, with the world's z in their second component, while the safe
    // spot is an ordinary world position with z in the third.
    HammerGround g;
    g.safeSmack = Vec3(300, 0, 300);
    g.corners[0] = Vec3(-500, -500, 0);
    g.corners[1] = Vec3(500, -500, 0);
    g.corners[2] = Vec3(-500, 500, 0);
    g.corners[3] = Vec3(500, 500, 0);
    return g;
}

class BonkTest : public ObstacleTest {
protected:
    // The mesh carries a point 200 along -z that marks where the hammer's face hits. The default
    // base stands outside the square, behind its edge at z -500.
    std::unique_ptr<Bonk> Hammer(const Vec3& base = Vec3(0, 0, -700)) {
        MeshWorld& world = ObjectWorld({{"IMPACT", Vec3(0, 0, -200)}});
        return std::make_unique<Bonk>(mBoard.get(), base, world, Square());
    }
};

TEST_F(BonkTest, ACalledHammerRisesToWait134BelowInNineteenTicksAndACallAgainIsSilent) {
    // The product is taken in double: in float 150 x 0.9 gives 135.
    EXPECT_EQ(Bonk::SinkStep(150), 134);
    EXPECT_EQ(Bonk::SinkStep(1000), 899);
    auto hammer = Hammer();
    for (int n = 0; n < 10; ++n) hammer->Update();
    EXPECT_EQ(hammer->Sink(), Bonk::kHiddenSink) << "hidden until called";
    hammer->Call();
    ASSERT_EQ(mMessages->mMessages, std::vector<std::string>{"BONKPOPUP"});
    // Each step keeps nine tenths and drops the fraction: 899 x 0.9 is 809.1 and becomes 809. The
    // last step does not follow this, as 145 would go to 130; the waiting hammer stops at 134
    // instead.
    const int expected[] = {899, 809, 728, 655, 589, 530, 476, 428, 385, 346,
                            311, 279, 251, 225, 202, 181, 162, 145, 134};
    for (int tick = 0; tick < 19; ++tick) {
        hammer->Update();
        ASSERT_EQ(hammer->Sink(), expected[tick]) << "tick " << tick + 1;
    }
    for (int n = 0; n < 30; ++n) hammer->Update();
    EXPECT_EQ(hammer->Sink(), 134) << "waits there";
    // A hammer that is already up takes no notice of another call, so the message count stays at
    // 1.
    hammer->Call();
    EXPECT_EQ(mMessages->mMessages.size(), 1u);
}

TEST_F(BonkTest, AChaseStrikesInThirtyEightTicksRecoversTwentyFiveAndLiftsInNine) {
    auto hammer = Hammer();
    hammer->Call();
    // The strike phase begins inside Chase itself, before any Update, so tick 1 of the loop is the
    // first tick of the swing.
    hammer->Chase();
    EXPECT_EQ(hammer->GetPhase(), Bonk::kStriking);
    struct Change {
        int tick;
        int32_t phase;
    };
    std::vector<Change> changes;
    int32_t phase = hammer->GetPhase();
    // The run covers two strikes and no more: they land on ticks 38 and 110, and a third would
    // come on tick 182.
    for (int tick = 1; tick <= 150; ++tick) {
        hammer->Update();
        // The new phase is stored in the same expression that records it, so each change is noted
        // once, with the tick on which it appeared.
        if (hammer->GetPhase() != phase) changes.push_back({tick, phase = hammer->GetPhase()});
        if (tick < 38) {
            ASSERT_LT(hammer->Swing(), 90.0f) << tick;
        }
    }
    ASSERT_GE(changes.size(), 4u);
    EXPECT_EQ(changes[0].tick, 38);
    EXPECT_EQ(changes[0].phase, Bonk::kRecovering);
    EXPECT_EQ(changes[1].tick, 38 + 25);
    EXPECT_EQ(changes[1].phase, Bonk::kLifting);
    EXPECT_EQ(changes[2].tick, 38 + 25 + 9);
    EXPECT_EQ(changes[2].phase, Bonk::kStriking);
    EXPECT_EQ(changes[3].tick, 2 * 38 + 25 + 9);
    EXPECT_EQ(hammer->Strikes(), 2);
    EXPECT_EQ(mMessages->mMessages,
              (std::vector<std::string>{"BONKPOPUP", "BONKBASH", "BONKBASH"}));
    // Once chasing it rises the rest of the way.
    EXPECT_EQ(hammer->Sink(), 0);
}

// Chase does not need Call, but it does not raise a hidden hammer either: the swing takes the same
// 38 ticks and the sink stays where it was.
TEST_F(BonkTest, AChaseBeforeACallStrikesFromUnderTheCourse) {
    auto hammer = Hammer();
    hammer->Chase();
    for (int n = 0; n < 38; ++n) hammer->Update();
    EXPECT_EQ(hammer->Strikes(), 1);
    EXPECT_EQ(hammer->Sink(), Bonk::kHiddenSink);
    // The face lands where the last tick's transform put it: far below.
    EXPECT_LT(hammer->ImpactPosition().y, -900.0f);
}

// The lead is tried at 35 steps and then at 17.5. From x 400 at speed 4, 35 steps reach 540,
// outside the square, and 17.5 reach 470, inside. From 450 at speed 10 they give 800 and 625, both
// outside, so the safe spot is taken. The ball's present position must itself lie strictly inside
// the area.
TEST_F(BonkTest, ItAimsAtTheNearestEligibleBall35Then17AndAHalfStepsAheadElseTheSafeSpot) {
    struct Case {
        const char* what;
        Vec3 at;
        Vec3 velocity;
        bool aims;
        Vec3 strike;  // when it aims
    } cases[] = {
        {"a still ball is struck where it stands", Vec3(100, 26, 100), Vec3(), true, Vec3(100, 0, 100)},
        {"35 steps ahead", Vec3(100, 26, 100), Vec3(2, 0, 1), true, Vec3(170, 0, 135)},
        {"35 ahead leaves the area, 17.5 does not", Vec3(400, 26, 0), Vec3(4, 0, 0), true, Vec3(470, 0, 0)},
        {"both leave it: the safe spot", Vec3(450, 26, 0), Vec3(10, 0, 0), true, Vec3(300, 0, 300)},
        {"a ball outside the area is never aimed at", Vec3(600, 26, 0), Vec3(), false, Vec3()},
        {"a ball on the area's edge is outside", Vec3(500, 26, 0), Vec3(), false, Vec3()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Leaves the new ball as the sole candidate, or one from an earlier row could be the
        // nearer.
        mBoard->mBalls.Clear();
        Ball* ball = Add(c.at);
        ball->mMover->SetVelocity(c.velocity);
        auto hammer = Hammer();
        // Kept from before the aim: when no ball qualifies, TakeAim leaves the old target as it
        // was and does not turn to the safe spot.
        const Vec3 headTarget = hammer->HeadTarget();
        hammer->TakeAim();
        if (!c.aims) {
            EXPECT_EQ(hammer->HeadTarget().x, headTarget.x);
            EXPECT_EQ(hammer->HeadTarget().z, headTarget.z);
            continue;
        }
        EXPECT_NEAR(hammer->StrikePoint().x, c.strike.x, 1e-3);
        EXPECT_NEAR(hammer->StrikePoint().z, c.strike.z, 1e-3);
        EXPECT_NEAR(hammer->HeadTarget().x, c.strike.x, 1e-3);
        // The base target stands the handle's length back from the strike.
        const Vec3 reach = hammer->StrikePoint() - hammer->BaseTarget();
        EXPECT_NEAR(reach.Length(), Bonk::kHandleLength, 1e-2);
    }
}

// From the base at (0, 0, -700) the two passed-over balls are about 400 away, the near one about
// 728 and the far one 1100. Each of the four has its own position, so the strike point tells which
// was chosen.
TEST_F(BonkTest, ItAimsAtTheNearerBallAndPassesOverBallsInGraceOrFadingIn) {
    Ball* far = Add(Vec3(0, 26, 400));
    Ball* graced = Add(Vec3(0, 26, -300));
    graced->mRespawnGraceTicks = 10;
    Ball* fading = Add(Vec3(10, 26, -300));
    fading->mFadingIn = true;
    Ball* near = Add(Vec3(-200, 26, 0));
    auto hammer = Hammer();
    hammer->TakeAim();
    EXPECT_NEAR(hammer->StrikePoint().x, near->mPosition.x, 1e-3);
    // An inactive ball is no candidate either, so the next aim falls on the far ball although the
    // near one is still in the list.
    near->mActive = false;
    hammer->TakeAim();
    EXPECT_NEAR(hammer->StrikePoint().z, far->mPosition.z, 1e-3);
}

TEST_F(BonkTest, AStrikeBreaksBallsWithin80OfTheImpactButNotBallsInTheirGrace) {
    // Where the first strike lands, found with no ball about.
    Vec3 impact;
    {
        // The probe goes out of scope once its impact is copied, so it has no part in the cases
        // below.
        auto probe = Hammer();
        probe->Chase();
        for (int n = 0; n < 38; ++n) probe->Update();
        ASSERT_EQ(probe->Strikes(), 1);
        impact = probe->ImpactPosition();
    }
    // Each break leaves three pieces, so the pieces count the balls broken.
    struct Case {
        const char* what;
        Vec3 offset;
        int32_t grace;
        int pieces;
    } cases[] = {
        {"80 away breaks", Vec3(80, 0, 0), 0, Ball::kPieceCount},
        {"80.01 away does not", Vec3(0, 0, 80.01f), 0, 0},
        {"a ball in its respawn grace does not", Vec3(0, 10, 0), 5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Run by hand to give every case a new board, an empty message list and no pieces left
        // from the case before.
        TearDown();
        SetUp();
        Ball* ball = Add(impact + c.offset);
        // The balls are not updated during the swing, so the grace of 5 does not run out over the
        // 38 ticks and the ball stays at its offset.
        ball->mRespawnGraceTicks = c.grace;
        auto hammer = Hammer();
        hammer->Chase();
        for (int n = 0; n < 38; ++n) hammer->Update();
        // Confirms that the ball has not drawn the strike away from the probed spot; otherwise the
        // offsets of 80 and 80.01 would measure nothing.
        EXPECT_NEAR(hammer->ImpactPosition().x, impact.x, 1e-3);
        EXPECT_EQ(Shards(), c.pieces);
        EXPECT_EQ(mMessages->mMessages, std::vector<std::string>{"BONKBASH"});
    }
}

TEST_F(BonkTest, ItsCollisionIsBuiltFromItAndHandedOverOnce) {
    auto hammer = Hammer();
    MeshCollision* collision = hammer->TakeCollision();
    ASSERT_NE(collision, nullptr);
    EXPECT_EQ(hammer->TakeCollision(), nullptr);
    // The hammer and its collision share one transform, so the collision swings along with it.
    // After the hand-over the caller has to delete it.
    EXPECT_EQ(collision->mTransform, hammer->mTransform);
    delete collision;
}

}  // namespace
