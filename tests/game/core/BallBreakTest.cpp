/*
 * Exercises how a ball shakes, breaks into three pieces and comes back, by setting fields on a
 * ball, calling one operation and reading the results from the ball, the board's shard list and
 * the player's record. Breaking fills the board's mShards and raises mBroken, while respawning
 * picks a place from the board's mSafeSpots, measured from the ball's last ground position. Tests
 * that loop over a table share one board between cases, so lists and counters are emptied by hand
 * at the start or end of a round. The later tests change the game's two-player and arena flags,
 * which alter the spots that may be used.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/core/Ball.h"
#include "game/core/BallShard.h"
#include "tests/game/core/BallWorld.h"

namespace {

using balltest::BallWorldTest;
using balltest::FloorPart;
using balltest::Patch;

class BallBreakTest : public BallWorldTest {
protected:
    // Index 0 is the first piece made. The pointer comes straight from the board's list, so it
    // dangles once that shard is deleted.
    Ball* Piece(int k) const { return mBoard->mShards.Get(k); }
};

TEST_F(BallBreakTest, ShakeTicksFallOffWithDistance) {
    struct Case {
        float distance;
        int ticks;
    };
    // The numbers fit a straight fall from 6 ticks to 0 over 500 units, reduced to a whole number:
    // at 300 that is 6 * (1 - 300/500) = 2.4, giving 2, and at 480 it is 0.24, giving 0.
    const Case cases[] = {{0.0f, 6}, {300.0f, 2}, {480.0f, 0}, {499.0f, 0}};
    for (const Case& c : cases) {
        Ball ball(mBoard.get());
        ball.mShakeTicks = 0;
        ball.Shake(c.distance, 0.0f, 0.0f);
        EXPECT_EQ(ball.mShakeTicks, c.ticks) << c.distance;
    }
    Ball far(mBoard.get());
    // Starting from 9 rather than 0 tells "left alone" apart from "set to zero": a ball out of
    // reach must keep a shake it already has.
    far.mShakeTicks = 9;
    far.Shake(0.0f, 600.0f, 0.0f);
    EXPECT_EQ(far.mShakeTicks, 9);
}

TEST_F(BallBreakTest, BreakingLeavesThreePiecesPushedAgainstGravity) {
    struct Case {
        GravityMode mode;
        Vec3 up;
    };
    // Here up is the opposite of the gravity direction, so one dot product further down can check
    // the push in each mode.
    const Case cases[] = {{kGravityDown, {0, 1, 0}}, {kGravityNegX, {1, 0, 0}}, {kGravityPosZ, {0, 0, -1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode);
        // Pieces from the previous mode are deleted while the list can still reach them, then the
        // list is emptied. Otherwise the count of three and Piece(0) to Piece(2) would include old
        // shards.
        for (int32_t k = 0; k < mBoard->mShards.Count(); ++k) delete mBoard->mShards.Get(k);
        mBoard->mShards.Clear();
        Ball* ball = AddPlayer(0, Vec3(100, 200, 300));
        ball->SetGravityMode(c.mode);
        ball->SetColor(Color(1.0f, 0.0f, 0.0f, 1.0f));
        ball->SetMessage("+10");
        ball->Break();
        EXPECT_TRUE(ball->mGone);
        EXPECT_TRUE(ball->mMessage.empty());
        EXPECT_EQ(mBoard->mBroken, 1);
        // Put back to zero because the next mode again expects exactly one break.
        mBoard->mBroken = 0;
        ASSERT_EQ(Shards(), 3);
        for (int k = 0; k < 3; ++k) {
            const Ball* piece = Piece(k);
            EXPECT_TRUE(piece->mPiece);
            EXPECT_EQ(piece->mPieceNumber, k + 1);
            EXPECT_EQ(piece->mOwner, -1);
            EXPECT_EQ(piece->mGravityMode, c.mode);
            EXPECT_FLOAT_EQ(piece->mRadius, Ball::kPlayerRadius);
            EXPECT_FLOAT_EQ(piece->mColor.r, 1.0f);
            EXPECT_FLOAT_EQ(piece->mPosition.x, 100.0f);
            EXPECT_TRUE(piece->mFastTumble);
            // The fixed push of 2 (times 2.5 for a piece) against gravity, plus 0..9 more.
            EXPECT_GE(piece->mPushAccumulator.Dot(c.up), 5.0f);
        }
        // Taken off the board so that this broken ball is not among the balls present in the next
        // round.
        mBoard->mBalls.Remove(ball);
    }
}

TEST_F(BallBreakTest, APieceNeverBreaksOrRespawns) {
    Ball* piece = Add(Vec3(0, 0, 0));
    piece->mPiece = true;
    // An ordinary respawn clears mGone, so setting it first makes the last check meaningful: if it
    // is still true, Respawn left the piece alone.
    piece->mGone = true;
    piece->Break();
    piece->Respawn();
    EXPECT_EQ(Shards(), 0);
    EXPECT_EQ(mBoard->mBroken, 0);
    EXPECT_TRUE(piece->mGone);
}

TEST_F(BallBreakTest, ABallBrokenTwiceInOneTickLeavesOneSetOfPieces) {
    Ball* ball = AddPlayer(0, Vec3(0, 0, 0));
    ball->Break();
    ASSERT_EQ(Shards(), 3);
    // The first break shook the ball itself, so the second makes nothing.
    EXPECT_EQ(ball->mShakeTicks, 6);
    ball->Break();
    EXPECT_EQ(Shards(), 3);
    EXPECT_TRUE(ball->mGone);
    // The second break is still counted; it is just the pieces that are held back.
    EXPECT_EQ(mBoard->mBroken, 2);
}

TEST_F(BallBreakTest, BreakAtPlacesThePiecesAtThePointsUprightWhateverTheMode) {
    Ball* ball = AddPlayer(0, Vec3(10, 20, 30));
    // Sideways gravity is set so that the kGravityDown expected of the pieces cannot simply be the
    // ball's own mode passed on, as it is with Break.
    ball->SetGravityNegX();
    Vec3 first(1, 2, 3);
    Vec3 second(4, 5, 6);
    List points;
    // The list holds pointers to these local vectors, so they must stay alive until BreakAt
    // returns.
    points.Add(&first);
    points.Add(&second);
    ball->BreakAt(points);
    ASSERT_EQ(Shards(), 3);
    EXPECT_FLOAT_EQ(Piece(0)->mPosition.x, 1.0f);
    EXPECT_FLOAT_EQ(Piece(1)->mPosition.z, 6.0f);
    EXPECT_FLOAT_EQ(Piece(2)->mPosition.x, 10.0f);  // no third point: at the ball
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(Piece(k)->mGravityMode, kGravityDown);
        EXPECT_GE(Piece(k)->mPushAccumulator.y, 5.0f);
    }
}

// Same fallback as for a missing third point, here taken by all three pieces.
TEST_F(BallBreakTest, BreakAtAnEmptyListPutsEveryPieceAtTheBall) {
    Ball* ball = AddPlayer(0, Vec3(10, 20, 30));
    List none;
    ball->BreakAt(none);
    ASSERT_EQ(Shards(), 3);
    for (int k = 0; k < 3; ++k) EXPECT_FLOAT_EQ(Piece(k)->mPosition.z, 30.0f);
}

// --- respawn --------------------------------------------------------------------------

TEST_F(BallBreakTest, RespawnResetsTheBallAndFadesItInAboveTheSpot) {
    AddSpot("SAFE", Vec3(0, 0, 0));
    Ball* ball = AddPlayer(0, Vec3(50, -3000, 0));
    ball->mLastGroundPosition = Vec3(40, 0, 0);
    ball->mGone = true;
    // These fields start at the opposite of what is expected afterwards, so a reset that skips one
    // of them fails its check.
    ball->mFragile = true;
    ball->mStuck = true;
    ball->mInGlue = true;
    ball->mActive = false;
    ball->mFallCounter = 4;
    ball->mSpeedFactor = 3.0f;
    ball->mTarBlobs.push_back(std::make_unique<TarBlob>());
    ball->mMover->mVelocity = Vec3(1, -40, 2);
    ball->mCameraPointValid = true;
    ball->Respawn();
    EXPECT_FLOAT_EQ(ball->mPosition.x, 0.0f);
    EXPECT_FLOAT_EQ(ball->mPosition.y, Ball::kPlayerRadius);
    EXPECT_FALSE(ball->mGone);
    EXPECT_FALSE(ball->mFragile);
    EXPECT_FALSE(ball->mStuck);
    EXPECT_FALSE(ball->mInGlue);
    EXPECT_TRUE(ball->mActive);
    EXPECT_TRUE(ball->mWaiting);
    EXPECT_TRUE(ball->mFadingIn);
    EXPECT_FLOAT_EQ(ball->mVisibility, 0.0f);
    EXPECT_EQ(ball->mRespawnGraceTicks, 150);
    EXPECT_EQ(ball->mFallCounter, 0);
    EXPECT_FLOAT_EQ(ball->mSpeedFactor, 1.0f);
    EXPECT_TRUE(ball->mTarBlobs.empty());
    EXPECT_TRUE(ball->mMover->mVelocity.IsZero());
    EXPECT_FALSE(ball->mCameraPointValid);
    // The fall is charged to the player's record by the respawn itself; nothing else in this test
    // reports one.
    EXPECT_EQ(mGame->Record(0)->mFalls, 1);
}

// A spot's name steers the choice: [X] marks spots for gravity along x, [Z] for gravity along z,
// and unmarked ones are for upright play. A tag in round brackets narrows the choice further.
TEST_F(BallBreakTest, RaceRespawnChoosesBySpotsGravityTagAndHeight) {
    struct Spot {
        const char* name;
        Vec3 at;
    };
    struct Case {
        const char* name;
        GravityMode mode;
        const char* tag;
        std::vector<Spot> spots;
        Vec3 lastGround;
        Vec3 expected;  // where the ball ends up: one radius above the spot
        bool tagKept;
    };
    const float r = Ball::kPlayerRadius;
    // In the height cases LOW is nearer but loses if it lies too far below the last ground: 100
    // below is refused, while r + 2 below still passes. For upright tags, (B1) accepts S(b2)
    // because "(B" matches without regard to case. Side tags compare whole, so (A1) refuses (A12)
    // but accepts (a1).
    const Case cases[] = {
        {"nearest upright spot", kGravityDown, "",
         {{"A", {300, 0, 0}}, {"B", {100, 0, 0}}, {"C[X]", {10, 0, 0}}, {"D[Z]", {5, 0, 0}}},
         {0, 0, 0}, {100, r, 0}, true},
        {"a low spot only when nothing is high enough", kGravityDown, "",
         {{"LOW", {10, -100, 0}}, {"HIGH", {400, 0, 0}}}, {0, 0, 0}, {400, r, 0}, true},
        {"just within the height margin", kGravityDown, "",
         {{"LOW", {10, -(r + 2), 0}}, {"HIGH", {400, 0, 0}}}, {0, 0, 0}, {10, -2, 0}, true},
        {"only low spots: taken from the third pass", kGravityDown, "",
         {{"LOW1", {200, -100, 0}}, {"LOW2", {100, -500, 0}}}, {0, 0, 0}, {200, -100 + r, 0}, true},
        {"ties keep the first", kGravityDown, "", {{"E", {0, 0, 50}}, {"W", {0, 0, -50}}}, {0, 0, 0},
         {0, r, 50}, true},
        {"upright tags match on two characters", kGravityDown, "(B1)",
         {{"S(A)", {10, 0, 0}}, {"S(b2)", {500, 0, 0}}, {"T", {20, 0, 0}}}, {0, 0, 0}, {500, r, 0}, true},
        {"a tag is kept through the height passes", kGravityDown, "(C)",
         {{"S(A)", {10, 0, 0}}, {"S(C)", {300, -400, 0}}}, {0, 0, 0}, {300, -400 + r, 0}, true},
        {"an unmatched upright tag is dropped", kGravityDown, "(Q)",
         {{"S(A)", {300, 0, 0}}, {"T", {100, 0, 0}}}, {0, 0, 0}, {100, r, 0}, false},
        {"side tags match as a whole", kGravityNegX, "(A1)",
         {{"[X](A12)", {0, 0, 10}}, {"[X](a1)", {0, 0, 300}}, {"A1", {0, 0, 5}}}, {0, 0, 0},
         {r, 0, 300}, true},
        {"an unmatched side tag is dropped after one pass", kGravityNegX, "(Q)",
         {{"[X](A)", {0, 0, 300}}, {"[X]", {0, 0, 100}}}, {0, 0, 0}, {r, 0, 100}, false},
        {"side height along x", kGravityNegX, "",
         {{"[X]LOW", {-100, 0, 10}}, {"[X]HIGH", {0, 0, 400}}}, {0, 0, 0}, {r, 0, 400}, true},
        {"side: only low spots, taken from the fifth pass", kGravityNegX, "",
         {{"[X]LOW", {-100, 0, 10}}}, {0, 0, 0}, {-100 + r, 0, 10}, true},
        {"gravity along +z: high means smaller z", kGravityPosZ, "",
         {{"[Z]LOW", {0, 10, 100}}, {"[Z]HIGH", {0, 400, 0}}}, {0, 0, 0}, {0, 400, -r}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both are emptied so that a spot from the previous case cannot win this one.
        mBoard->mSafeSpots.Clear();
        mSpots.clear();
        for (const Spot& s : c.spots) AddSpot(s.name, s.at);
        // The ball is far below the course while lastGround is at the origin. If heights were
        // measured from the ball, a LOW spot at -100 would count as high and win wrongly.
        Ball* ball = AddPlayer(0, Vec3(0, -5000, 0));
        ball->SetGravityMode(c.mode);
        ball->mLastGroundPosition = c.lastGround;
        ball->mSafeSpotTag = c.tag;
        ball->Respawn();
        EXPECT_NEAR(ball->mPosition.x, c.expected.x, 1e-3f);
        EXPECT_NEAR(ball->mPosition.y, c.expected.y, 1e-3f);
        EXPECT_NEAR(ball->mPosition.z, c.expected.z, 1e-3f);
        // An empty tag is expected in two situations: the search dropped it, or the case had none
        // to begin with. The second is why untagged cases can leave tagKept true.
        EXPECT_EQ(ball->mSafeSpotTag.empty(), !c.tagKept || std::string(c.tag).empty());
        mBoard->mBalls.Remove(ball);
    }
}

// The two tags share their first 16 characters and the wrong spot is the nearer one, so storing or
// comparing a shortened tag would end at z = 100.
TEST_F(BallBreakTest, ALongTagIsKeptWholeSoSimilarTagsStayApart) {
    AddSpot("[X](SECTION-TWELVE-A)", Vec3(0, 0, 100));
    AddSpot("[X](SECTION-TWELVE-B)", Vec3(0, 0, 300));
    Ball* ball = AddPlayer(0, Vec3());
    ball->SetGravityNegX();
    ball->mSafeSpotTag = "(SECTION-TWELVE-B)";
    ball->Respawn();
    EXPECT_FLOAT_EQ(ball->mPosition.z, 300.0f);
    EXPECT_EQ(ball->mSafeSpotTag, "(SECTION-TWELVE-B)");
}

TEST_F(BallBreakTest, InTwoPlayerRacesASpotUnderTheOtherPlayerIsSkipped) {
    AddSpot("NEAR", Vec3(100, 0, 0));
    AddSpot("FAR", Vec3(500, 0, 0));
    mGame->mTwoPlayer = true;
    Ball* other = AddPlayer(1, Vec3(100, 10, 0));
    Ball* ball = AddPlayer(0, Vec3(0, -3000, 0));
    ball->mLastGroundPosition = Vec3();
    ball->Respawn();
    EXPECT_FLOAT_EQ(ball->mPosition.x, 500.0f);
    // Alone on the course the near spot is free again.
    mGame->mTwoPlayer = false;
    // The other ball has not moved, so the changed result comes from the two-player flag alone.
    ball->Respawn();
    EXPECT_FLOAT_EQ(ball->mPosition.x, 100.0f);
    (void)other;
}

TEST_F(BallBreakTest, ACourseWithoutAUsableSpotFallsBackInsteadOfSearchingForever) {
    struct Case {
        const char* name;
        GravityMode mode;
        std::vector<std::pair<const char*, Vec3>> spots;
        Vec3 lastGround;
        Vec3 spot;  // the place the ball stands on
    };
    // In the first case neither name carries [X], so the mode is ignored and B[Z] at 200 beats A
    // at 900. In the second, the sole spot is out of the normal search range yet is still better
    // than none.
    const Case cases[] = {
        {"no spot for the mode: the nearest of any kind", kGravityNegX,
         {{"A", {900, 0, 0}}, {"B[Z]", {200, 0, 0}}}, {0, 0, 0}, {200, 0, 0}},
        {"every spot too far", kGravityDown, {{"FAR", {200000, 0, 0}}}, {0, 0, 0}, {200000, 0, 0}},
        {"no spots at all: where the ball last rolled", kGravityDown, {}, {70, 5, 0}, {70, 5, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mBoard->mSafeSpots.Clear();
        mSpots.clear();
        for (const auto& [name, at] : c.spots) AddSpot(name, at);
        Ball* ball = AddPlayer(0, Vec3(0, -5000, 0));
        ball->SetGravityMode(c.mode);
        ball->mLastGroundPosition = c.lastGround;
        ball->Respawn();
        // Undoes the one-radius lift along gravity: with gravity along -x the ball sits at 200 +
        // radius, and stepping back by the radius gives the spot's 200.
        const Vec3 stand = ball->mPosition + ball->GravityDirection() * ball->mRadius;
        EXPECT_NEAR(stand.x, c.spot.x, 1e-2f);
        EXPECT_NEAR(stand.y, c.spot.y, 1e-2f);
        EXPECT_NEAR(stand.z, c.spot.z, 1e-2f);
        mBoard->mBalls.Remove(ball);
    }
}

TEST_F(BallBreakTest, AnArenaRefusesASpotWithoutAFloorUnderIt) {
    // The patch lies at height 0, so FLOOR at 30 has ground close below it, while VOID at x = 2000
    // is well beyond the patch's edge.
    SetWorld({Patch(0, 0, 100, 0)});
    AddSpot("FLOOR", Vec3(0, 30, 0));
    AddSpot("VOID", Vec3(2000, 30, 0));
    AddSpot("DEEP", Vec3(50, 100, 0));  // floor 100 below: too far
    mGame->mRumble = true;
    Ball* ball = AddPlayer(0, Vec3(0, -3000, 0));
    // An arena respawn must also turn the ball upright, which would go unnoticed if it already
    // were.
    ball->SetGravityNegX();
    // Repeated so that a choice differing from call to call would have many chances to land on a
    // refused spot.
    for (int k = 0; k < 20; ++k) {
        ball->Respawn();
        EXPECT_EQ(ball->mGravityMode, kGravityDown);
        EXPECT_FLOAT_EQ(ball->mPosition.x, 0.0f);
        EXPECT_FLOAT_EQ(ball->mPosition.y, 30.0f + Ball::kPlayerRadius);
    }
}

TEST_F(BallBreakTest, AnArenaWithEverySpotRefusedOrNoneStillRespawns) {
    mGame->mRumble = true;
    mGame->mTwoPlayer = true;
    SetWorld({FloorPart(3000)});
    AddSpot("ONLY", Vec3(0, 30, 0));
    Ball* ball = AddPlayer(0, Vec3(0, -3000, 0));
    AddPlayer(1, Vec3(0, 50, 0));  // standing on the only spot
    // Well away from the spot at x = 0, so the final position shows which fallback was used: an
    // occupied spot is still preferred to the last ground.
    ball->mLastGroundPosition = Vec3(900, 0, 0);
    ball->Respawn();
    EXPECT_FLOAT_EQ(ball->mPosition.x, 0.0f);

    // With no spots left the last ground is used. Getting 900 also shows that the first respawn
    // did not overwrite mLastGroundPosition.
    mBoard->mSafeSpots.Clear();
    ball->Respawn();
    EXPECT_FLOAT_EQ(ball->mPosition.x, 900.0f);
}

}  // namespace
