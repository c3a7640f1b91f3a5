// The arena board's fight rules: who scores when a ball is knocked out, the
// fight timer with its tie breaker and winner, the framing camera's zoom,
// the computer players' choice of target, the floor match of the shared
// arena worlds and the spawn platform's exact landing part.

#include <functional>
#include <string>
#include <vector>

#include "BoardFixture.h"
#include "framework/graphics/Texture.h"
#include "game/core/GameApp.h"
#include "game/core/RumbleBoard.h"
#include "game/courses/SinkPlatform.h"
#include "game/screens/ArenaWinnerBanner.h"

namespace boardtest {
namespace {

// The tests put an arena board into a chosen state by writing its fields, drive it through
// OnEvent, OnBallBroken, Update or UpdateCamera, and read back scores, flags and positions.
// MakeArena first makes a run for the wanted number of players and then the board, on these five
// points plus what a test adds. The floor tests instead construct boards themselves and attach a
// world by hand. Players are indexed from 0 in the code, while the comments and failure messages
// count them from 1.
std::vector<NamedPoint> ArenaPoints() {
    return {Point("START2-1", -200, 100, -200), Point("START2-2", 200, 100, 200), Point("START2-3", -200, 100, 200),
            Point("START2-4", 200, 100, -200), Point("CAMERALOOKAT", 0, 100, 0)};
}

class RumbleBoardTest : public BoardFixture {
protected:
    RumbleBoard* MakeArena(int players, std::vector<NamedPoint> extra = {}) {
        MakeRun(Mode::kArena, 1, players);
        std::vector<NamedPoint> points = ArenaPoints();
        points.insert(points.end(), extra.begin(), extra.end());
        return MakeBoard<RumbleBoard>(points);
    }

    // Runs board updates until the fight timer has been checked at zero
    // once more.
    void RunOutTheClock(RumbleBoard* board) {
        // Without mStarted the timer would stand. It moves on every second update, so two updates
        // take it from 1 to 0 and the next two hold the check at zero, whichever half of a pair
        // the board is in.
        board->mStarted = true;
        board->mFightTimer = 1;
        for (int i = 0; i < 4; ++i) board->Update();
    }
};

// One knock-out: before, if set, changes the freshly made board ahead of the break. The scores
// need four entries even with fewer players, because the test compares all four.
struct KnockOut {
    const char* what;
    int players;
    int fallen;                        // player whose ball goes; -1 for a ball of nobody
    std::function<void(RumbleBoard&)> before;
    std::vector<int32_t> scores;       // players 1 to 4 afterwards
};

TEST_F(RumbleBoardTest, AKnockedOutBallScoresForEveryOtherPlayerStillRolling) {
    // The lambdas call BallOf only when their case runs, so they reach the balls of that case's
    // board. In the second case player 4 falls while player 2 waits, which leaves a point each for
    // players 1 and 3.
    const std::vector<KnockOut> cases = {
        {"all rolling", 4, 0, {}, {0, 1, 1, 1}},
        {"one waiting to come back", 4, 3, [this](RumbleBoard&) { BallOf(1)->mWaiting = true; }, {1, 0, 1, 0}},
        {"one already over the edge", 4, 1, [this](RumbleBoard&) { BallOf(2)->mActive = false; }, {1, 0, 0, 1}},
        {"players not taking part", 2, 0, {}, {0, 1, 0, 0}},
        {"a ball of nobody", 3, -1, {}, {1, 1, 1, 0}},
        {"the fight is over", 4, 0, [](RumbleBoard& b) { b.mFightOver = true; }, {0, 0, 0, 0}},
        // Its fall over the edge has been scored already.
        {"the broken ball was over the edge", 4, 2, [this](RumbleBoard&) { BallOf(2)->mActive = false; }, {0, 0, 0, 0}},
    };
    for (const KnockOut& c : cases) {
        RumbleBoard* board = MakeArena(c.players);
        if (c.before) c.before(*board);
        // This ball belongs to no player, so nobody is left out of the scoring and all three
        // players of that case gain a point. It lives on the stack and goes before the next case
        // makes its board.
        Ball nobody(board);
        Ball* fallen = c.fallen >= 0 ? BallOf(c.fallen) : &nobody;
        ASSERT_NE(fallen, nullptr) << c.what;
        board->OnBallBroken(fallen);
        for (int k = 0; k < 4; ++k) EXPECT_EQ(board->Score(k), c.scores[size_t(k)]) << c.what << ", player " << k + 1;
    }
}

TEST_F(RumbleBoardTest, ABallOverTheLimitScoresOnceForItsFall) {
    RumbleBoard* board = MakeArena(3);
    // The first touch puts the ball over the edge and gives players 2 and 3 their point. The
    // second touch and the break report the same fall again, so the scores have to stay at 1 and
    // not reach 3.
    board->OnEvent(BallOf(0), Touch("E:LIMIT"));
    board->OnEvent(BallOf(0), Touch("E:LIMIT"));
    board->OnBallBroken(BallOf(0));
    EXPECT_EQ(board->Score(0), 0);
    EXPECT_EQ(board->Score(1), 1);
    EXPECT_EQ(board->Score(2), 1);
}

// One outcome at time zero. The winner is an index from 0, so 1 means player 2; with a tie it is
// not looked at.
struct Decision {
    const char* what;
    int players;
    std::vector<int32_t> scores;
    bool tie;
    int winner;  // when decided
};

TEST_F(RumbleBoardTest, WhenTheTimerRunsOutTheBestScoreWinsAndATieFightsOn) {
    // With {0, 2, 7, 7} and two players only 0 and 2 are compared, so index 1 wins in spite of the
    // sevens.
    const std::vector<Decision> cases = {
        {"one best", 4, {1, 5, 2, 4}, false, 1},
        {"two best", 4, {1, 5, 2, 5}, true, -1},
        {"all nothing", 2, {0, 0, 0, 0}, true, -1},
        // Players not taking part never tie and never win, whatever is on
        // their corner.
        {"absent best", 2, {0, 2, 7, 7}, false, 1},
        {"absent tie at nothing", 3, {0, 0, 1, 0}, false, 2},
        {"last of four", 4, {0, 0, 0, 3}, false, 3},
    };
    for (const Decision& c : cases) {
        RumbleBoard* board = MakeArena(c.players);
        for (int k = 0; k < 4; ++k) board->mScores[k] = c.scores[size_t(k)];
        RunOutTheClock(board);
        EXPECT_EQ(board->TieBreaker(), c.tie) << c.what;
        EXPECT_EQ(board->FightIsOver(), !c.tie) << c.what;
        EXPECT_EQ(board->FightTimer(), 0) << c.what;
        // A tie leaves the fight running, so the checks for a winner, a banner and frozen balls
        // apply only to a decided one.
        if (c.tie) continue;
        EXPECT_EQ(board->Winner(), c.winner) << c.what;
        ArenaWinnerBanner* banner = nullptr;
        // The overlay list can hold other kinds of gadget, so the banner is picked out by its
        // type.
        for (int32_t i = 0; i < board->mOverlays.Count(); ++i) {
            if (auto* b = dynamic_cast<ArenaWinnerBanner*>(board->mOverlays.Get(i))) banner = b;
        }
        ASSERT_NE(banner, nullptr) << c.what;
        // The banner has to point at the game's own record of the winner, not at one that merely
        // looks the same.
        EXPECT_EQ(banner->mRecord, mGame->Record(c.winner)) << c.what;
        for (int k = 0; k < c.players; ++k) EXPECT_TRUE(BallOf(k)->mFrozen) << c.what;
    }
}

TEST_F(RumbleBoardTest, TheNextPointAfterATieDecidesAtTheNextCheckAndScoresNoMore) {
    RumbleBoard* board = MakeArena(3);
    board->mScores[0] = 2;
    board->mScores[2] = 2;
    RunOutTheClock(board);
    ASSERT_TRUE(board->TieBreaker());
    // Many checks at zero pass here without a new point, and none of them may settle the tie.
    for (int i = 0; i < 50; ++i) board->Update();
    EXPECT_FALSE(board->FightIsOver());

    // Player 2's ball goes: players 1 and 3 both score, still tied.
    board->OnBallBroken(BallOf(1));
    // Two updates are needed because only every second one works the timer and its check. Players
    // 1 and 3 go from 2 each to 3 each, so this check finds them level; the next fall lifts player
    // 3 to 4 against 3.
    board->Update();
    board->Update();
    EXPECT_TRUE(board->TieBreaker());
    // Player 1's ball goes: player 3 leads.
    board->OnBallBroken(BallOf(0));
    board->Update();
    board->Update();
    EXPECT_TRUE(board->FightIsOver());
    EXPECT_FALSE(board->TieBreaker());
    EXPECT_EQ(board->Winner(), 2);

    // Points can come from a broken ball or from a touch of the limit, so both ways are tried
    // after the decision.
    const int32_t before = board->Score(0);
    board->OnBallBroken(BallOf(2));
    board->OnEvent(BallOf(1), Touch("E:LIMIT"));
    EXPECT_EQ(board->Score(0), before);
}

TEST_F(RumbleBoardTest, TheTimerRunsOneUnitEverySecondUpdateOnceTheFightHasStarted) {
    RumbleBoard* board = MakeArena(2);
    EXPECT_EQ(board->FightTimer(), RumbleBoard::kFightTime);
    // Before the countdown ends the timer stands.
    board->mStarted = false;
    board->mCountdownPhase = -100;
    for (int i = 0; i < 10; ++i) board->Update();
    EXPECT_EQ(board->FightTimer(), RumbleBoard::kFightTime);
    board->mStarted = true;
    // Twenty updates at one unit for every two make 10. The even number gives the same result
    // whichever update of a pair comes first.
    const int32_t start = board->FightTimer();
    for (int i = 0; i < 20; ++i) board->Update();
    EXPECT_EQ(board->FightTimer(), start - 10);
}

// A ball's place on the screen and the zoom speed expected for it.
struct ZoomCase {
    float x, y;
    int32_t speed;
};

TEST_F(RumbleBoardTest, ABallOutsideTheOuterBoxSetsTheZoomSpeedByHowFarOut) {
    // The division drops its fraction: 50 / 16 is 3.125 and gives 3, 300 / 16 is 18.75 and gives
    // 18. At 716 the ball is exactly 16 out, which gives 1.
    const ZoomCase cases[] = {
        {750, 300, 3},   // right of the box: (750 - 700) / 16
        {50, 300, 3},    // left: (100 - 50) / 16
        {400, 580, 5},   // below: (580 - 500) / 16
        {716, 300, 1},
        {900, 300, 18},  // off the screen the margin is 100: (900 - 600) / 16
        {-100, 700, 18}, // (200 + 100) / 16 and (700 - 400) / 16
    };
    for (const ZoomCase& c : cases) EXPECT_EQ(RumbleBoard::ZoomSpeedFor(c.x, c.y), c.speed) << c.x << ", " << c.y;
}

TEST_F(RumbleBoardTest, TheCameraNeverComesNearerThan800AndBacksAwayFromAFarBall) {
    RumbleBoard* board = MakeArena(2);
    // The balls are nearly together, so the lower limit alone keeps the camera back. Calling
    // UpdateCamera by itself leaves the balls where they were put, and the many calls let the
    // distance settle.
    BallOf(0)->mPosition = Vec3(0, 126, 0);
    BallOf(1)->mPosition = Vec3(20, 126, 20);
    for (int i = 0; i < 2000; ++i) board->UpdateCamera();
    EXPECT_FLOAT_EQ(board->mCameraDistance, RumbleBoard::kMinCameraDistance);
    EXPECT_GE(board->mDistanceTarget, RumbleBoard::kMinCameraDistance);

    BallOf(1)->mPosition = Vec3(2500, 126, 2500);
    // One call is enough to raise the target, but the distance itself only follows over further
    // calls, so it is checked after 400 more.
    board->UpdateCamera();
    EXPECT_GT(board->mDistanceTarget, RumbleBoard::kMinCameraDistance);
    for (int i = 0; i < 400; ++i) board->UpdateCamera();
    EXPECT_GT(board->mCameraDistance, RumbleBoard::kMinCameraDistance + 100.0f);
}

TEST_F(RumbleBoardTest, TheLookPointCountsTheLookAtPointTwiceAndIgnoresTheBallsHeights) {
    // The heights 900 and 126 are far from the expected 50, so counting either of them would show
    // in y. The tolerance of 2 allows for a look point that is still closing in.
    RumbleBoard* board = MakeArena(2);
    BallOf(0)->mPosition = Vec3(400, 900, 400);
    BallOf(1)->mPosition = Vec3(400, 126, 0);
    for (int i = 0; i < 2000; ++i) board->UpdateCamera();
    // ((400 + 400 + 2 * 0) / 4, 2 * 100 / 4, (400 + 0) / 4)
    EXPECT_NEAR(board->mLookPoint.x, 200.0f, 2.0f);
    EXPECT_NEAR(board->mLookPoint.y, 50.0f, 2.0f);
    EXPECT_NEAR(board->mLookPoint.z, 100.0f, 2.0f);
}

TEST_F(RumbleBoardTest, AComputerPlayerNeverTargetsItsOwnBallAndHeadsForTheOriginWithoutATarget) {
    mGame->mControllerCode[1] = GameApp::kComputerPlayer;
    mGame->mControllerCode[2] = GameApp::kComputerPlayer;
    RumbleBoard* board = MakeArena(3);
    Ball* own = BallOf(1);
    // The choice is repeated so that a rule which picks the own ball only now and then is caught.
    // The vector starts at (1, 1, 1) to show that the call itself sets it to zero; the steering
    // direction comes from TowardTarget.
    for (int i = 0; i < 200; ++i) {
        Vec3 out(1, 1, 1);
        board->GetControlDirection(out, 1);
        EXPECT_TRUE(out.IsZero());
        EXPECT_NE(own->mTargetBall, own);
        EXPECT_NE(own->mTargetBall, nullptr);
    }
    // Every other ball below the floor: no target at all.
    BallOf(0)->mPosition.y = -10;
    BallOf(2)->mPosition.y = -10;
    for (int i = 0; i < 200; ++i) {
        // Cleared each round, so a target found afterwards can only have been chosen by this call.
        // The own ball is still above the floor and must not be taken as the last one left.
        own->mTargetBall = nullptr;
        Vec3 out;
        board->GetControlDirection(out, 1);
        ASSERT_EQ(own->mTargetBall, nullptr);
    }
    // With no target the direction is the unit vector from the ball to the origin.
    EXPECT_EQ(RumbleBoard::TowardTarget(*own), (Vec3() - own->mPosition).Normalized());
    // A ball of nobody is never a computer player.
    EXPECT_FALSE(board->IsComputer(-1));
}

TEST_F(RumbleBoardTest, AComputerBallUnderNoControlIsNotSteered) {
    mGame->mControllerCode[1] = GameApp::kComputerPlayer;
    RumbleBoard* board = MakeArena(2);
    // No update runs before the call, so the ticks are still above zero. The target staying null
    // shows that even the choice of a target is left out.
    BallOf(1)->mNoControlTicks = 5;
    Vec3 out;
    board->GetControlDirection(out, 1);
    EXPECT_EQ(BallOf(1)->mTargetBall, nullptr);
    EXPECT_TRUE(out.IsZero());
}

TEST_F(RumbleBoardTest, OnlyTheExactSpawnPlatformPartLandsABall) {
    RumbleBoard* board = MakeArena(2, {Point("PLATFORM1", 0, 300, 0)});
    ASSERT_EQ(board->mSpawnPlatforms.Count(), 1);
    SinkPlatform* platform = board->mSpawnPlatforms.Get(0);
    ASSERT_NE(platform->Collision(), nullptr);
    // Wrong case, one letter too many and one too few: the name must match whole and in case. Each
    // touch uses the platform's real collision, so only the name can be what turns it down.
    for (const char* name : {"n:sinkplatform", "N:SINKPLATFORMX", "N:SINKPLATFOR"}) {
        board->OnEvent(BallOf(0), Touch(name, platform->Collision()));
        EXPECT_FALSE(platform->Busy()) << name;
    }
    // The right name on anything but a spawn platform lands nothing either.
    board->OnEvent(BallOf(0), Touch(RumbleBoard::kSinkPlatformPart, board->mWorld));
    EXPECT_FALSE(platform->Busy());
    // The matching touch comes last because it makes the platform busy and freezes the ball, which
    // would spoil the checks before it.
    board->OnEvent(BallOf(0), Touch(RumbleBoard::kSinkPlatformPart, platform->Collision()));
    EXPECT_TRUE(platform->Busy());
    EXPECT_EQ(platform->RiderBall(), BallOf(0));
    EXPECT_TRUE(BallOf(0)->mFrozen);
}

TEST_F(RumbleBoardTest, PlatformsAndStandsAreMadeFromTheirPoints) {
    // The lower-case "platform1" makes a platform just as "PLATFORM2" does, so case does not
    // matter in these point names, unlike in the part name that lands a ball.
    RumbleBoard* board = MakeArena(2, {Point("platform1", 0, 300, 0), Point("PLATFORM2", 300, 300, 0),
                                       Point("STANDS1", 0, 0, 900), Point("STAND", 0, 0, 900)});
    EXPECT_EQ(board->mSpawnPlatforms.Count(), 2);
    EXPECT_EQ(board->mObjects.Count(), 3);
    EXPECT_EQ(board->mColliders.Count(), 2);
}

// A world file and the place its floor should have in the game's floor textures.
struct FloorCase {
    const char* world;
    int index;
};

TEST_F(RumbleBoardTest, TheFloorIsTheFirstTextureOfTheCourseWorldAmongTheFloorTextures) {
    const FloorCase cases[] = {
        {"levels\\arena-WarmUp", 0},   {"levels\\arena-intermediate", 1}, {"levels\\arena-Odd", 7},
        {"levels\\arena-beginner", 9}, {"levels\\arena-Toob", 13},        {"levels\\arena-glass", 15},
        {"levels\\arena-Master", 19},  {"levels\\arena-stands", 6},
    };
    MakeRun(Mode::kArena, 1, 2);
    for (const FloorCase& c : cases) {
        RumbleBoard board(mGame.get());
        // Nothing here deletes the world: it goes with the board at the end of each round.
        board.mWorld = new MeshWorld(mGame->mGraphics, c.world);
        EXPECT_EQ(board.FloorIndex(), c.index) << c.world;
    }
    // A world with no texture at all has the first floor.
    RumbleBoard bare(mGame.get());
    bare.mWorld = new MeshWorld(mGame->mGraphics);
    EXPECT_EQ(bare.FloorIndex(), 0);
}

TEST_F(RumbleBoardTest, TheSpawnPlatformTakesTheFloorTextureAndGivesBackTheOneItHad) {
    Graphics* g = mGame->mGraphics;
    Texture* toob = g->LoadTexture("toobchecker.png");
    ASSERT_NE(toob, nullptr);
    // Slot 13 is the one FloorIndex gives for the arena-Toob world used below, so the board will
    // pick this texture.
    mGame->mFloorTextures[13] = toob;
    // Both counts are read after the test has taken its own reference. That reference also keeps
    // each texture alive, so its count can still be read once the board is gone.
    const int before = toob->mCount;
    // The platform world's own floor picture, which the arena replaces.
    Texture* pink = g->LoadTexture("pinkchecker.bmp");
    const int pinkBefore = pink->mCount;
    MakeRun(Mode::kArena, 10, 2);
    {
        RumbleBoard board(mGame.get());
        // The world has to be in place before Load, because the floor is found from the world's
        // first texture.
        board.mWorld = new MeshWorld(g, "levels\\arena-Toob");
        board.mCollision = new MeshCollision(*board.mWorld);
        board.Load();
        ASSERT_NE(board.mSpawnPlatformWorld, nullptr);
        bool floored = false;
        // Nodes without data and parts without a textured material are passed over; one part
        // wearing the new floor is enough.
        board.mSpawnPlatformWorld->ForEachNode([&](MeshWorld& node) {
            if (node.mData == nullptr) return;
            for (auto& part : node.mData->mParts) {
                MeshMaterial* m = node.mData->MaterialOf(*part);
                if (m != nullptr && m->texture != nullptr) floored = floored || m->texture == toob;
            }
        });
        EXPECT_TRUE(floored);
        // One more reference for each shared arena world that took it.
        EXPECT_GT(toob->mCount, before);
    }
    // The worlds gave their references back when the board went.
    EXPECT_EQ(toob->mCount, before);
    EXPECT_EQ(pink->mCount, pinkBefore);
    g->ReleaseTexture(pink);
    // The slot is emptied before the test lets go of its reference, so the game keeps no pointer
    // to a texture that may be freed.
    mGame->mFloorTextures[13] = nullptr;
    g->ReleaseTexture(toob);
}

}  // namespace
}  // namespace boardtest
