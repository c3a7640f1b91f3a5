// The arena's spawn platform: how long it holds a landed ball at the
// bottom, whose ball it frees there, when it goes back up, how low it
// sinks, and that it takes one ball at a time.

#include <vector>

#include "game/core/GameApp.h"
#include "game/core/RumbleBoard.h"
#include "game/courses/SinkPlatform.h"
#include "tests/game/core/BoardFixture.h"

namespace boardtest {
namespace {

constexpr float kHome = 200.0f;

class SinkPlatformTest : public BoardFixture {
protected:
    // An arena with one platform over no floor at all: it sinks until its
    // own height would pass 75, from 200 to rest at 80.
    SinkPlatform* MakePlatform(int players = 2) {
        MakeRun(Mode::kArena, 1, players);
        RumbleBoard* board = MakeBoard<RumbleBoard>({Point("START2-1", 0, 100, 0), Point("START2-2", 300, 100, 0),
                                                     Point("START2-3", 600, 100, 0), Point("PLATFORM1", 0, kHome, 0)});
        return board->mSpawnPlatforms.Get(0);
    }

    // Updates until the platform is at the bottom (it stops moving).
    static int SinkToBottom(SinkPlatform& platform) {
        int ticks = 0;
        float last = platform.Position().y;
        for (; ticks < 200; ++ticks) {
            platform.Update();
            if (platform.Position().y == last) break;
            last = platform.Position().y;
        }
        return ticks;
    }
};

TEST_F(SinkPlatformTest, ALandedBallRidesDownFrozenAndTheTimeHeldDependsOnItsOwner) {
    struct Case {
        const char* what;
        bool player;
        int32_t held;
    };
    for (const Case& c : {Case{"a player's ball", true, SinkPlatform::kHoldTicks},
                          Case{"a ball of nobody", false, SinkPlatform::kHoldTicksNobody}}) {
        SinkPlatform* platform = MakePlatform();
        Ball nobody(mBoard.get());
        Ball* ball = c.player ? BallOf(0) : &nobody;
        ball->mPosition = Vec3(0, kHome + SinkPlatform::kRideHeight, 0);
        platform->Land(ball);
        ASSERT_TRUE(platform->Busy()) << c.what;
        EXPECT_TRUE(ball->mFrozen) << c.what;
        platform->Update();
        EXPECT_FLOAT_EQ(ball->mPosition.y, platform->Position().y + SinkPlatform::kRideHeight) << c.what;
        SinkToBottom(*platform);
        // Never below 75.
        EXPECT_FLOAT_EQ(platform->Position().y, 80.0f) << c.what;
        EXPECT_FLOAT_EQ(ball->mPosition.y, 80.0f + SinkPlatform::kRideHeight) << c.what;
        int ticks = 1;  // the tick that found the bottom counted down already
        while (platform->Busy() && ticks < 1000) {
            platform->Update();
            ++ticks;
        }
        EXPECT_EQ(ticks, c.held) << c.what;
        EXPECT_FALSE(ball->mFrozen) << c.what;
        EXPECT_FALSE(ball->mWaiting) << c.what;
        EXPECT_EQ(platform->RiderBall(), nullptr) << c.what;
        // Back at its home at once.
        EXPECT_FLOAT_EQ(platform->Position().y, kHome) << c.what;
    }
}

TEST_F(SinkPlatformTest, AtTheBottomAComputerBallIsFreeToGoAndAHumanWaitsForItsPlayer) {
    mGame->mControllerCode[1] = GameApp::kComputerPlayer;
    for (int player : {0, 1}) {
        SinkPlatform* platform = MakePlatform();
        Ball* ball = BallOf(player);
        ball->mWaiting = true;
        ball->mPosition = Vec3(0, kHome + SinkPlatform::kRideHeight, 0);
        platform->Land(ball);
        SinkToBottom(*platform);
        EXPECT_FALSE(ball->mFrozen) << player;
        EXPECT_EQ(ball->mWaiting, player == 0) << player;
    }
}

TEST_F(SinkPlatformTest, ABallThatRollsOffAtTheBottomSendsThePlatformBackUp) {
    SinkPlatform* platform = MakePlatform();
    Ball* ball = BallOf(0);
    platform->Land(ball);
    SinkToBottom(*platform);
    ball->mPosition.y = platform->Position().y - SinkPlatform::kDropOff - 5.0f;
    platform->Update();
    EXPECT_FALSE(platform->Busy());
    EXPECT_TRUE(platform->Rising());
    // A second ball is not taken while it rises.
    platform->Land(BallOf(1));
    EXPECT_EQ(platform->RiderBall(), nullptr);
    int ticks = 0;
    while (platform->Rising() && ticks < 1000) {
        platform->Update();
        ++ticks;
    }
    EXPECT_LT(ticks, 1000);
    EXPECT_FLOAT_EQ(platform->Position().y, kHome);
}

TEST_F(SinkPlatformTest, ABusyPlatformTakesNoSecondBall) {
    SinkPlatform* platform = MakePlatform();
    platform->Land(BallOf(0));
    platform->Land(BallOf(1));
    EXPECT_EQ(platform->RiderBall(), BallOf(0));
    EXPECT_FALSE(BallOf(1)->mFrozen);
    platform->Land(nullptr);
    EXPECT_EQ(platform->RiderBall(), BallOf(0));
}

TEST_F(SinkPlatformTest, APlatformAtOrBelowHeightZeroStillComesBackUp) {
    MakeRun(Mode::kArena, 1, 2);
    RumbleBoard* board = MakeBoard<RumbleBoard>(
        {Point("START2-1", 0, 100, 0), Point("START2-2", 300, 100, 0), Point("PLATFORM1", 0, -50, 0)});
    SinkPlatform* platform = board->mSpawnPlatforms.Get(0);
    platform->Land(BallOf(0));
    platform->Update();
    BallOf(0)->mPosition.y = -500.0f;
    platform->Update();
    int ticks = 0;
    while (platform->Rising() && ticks < 1000) {
        platform->Update();
        ++ticks;
    }
    EXPECT_FALSE(platform->Rising());
    EXPECT_FLOAT_EQ(platform->Position().y, -50.0f);
}

TEST_F(SinkPlatformTest, ABallDeletedFromTheBoardIsForgotten) {
    SinkPlatform* platform = MakePlatform();
    Ball* ball = BallOf(0);
    platform->Land(ball);
    mBoard->ForgetBall(ball);
    EXPECT_EQ(platform->RiderBall(), nullptr);
    for (int i = 0; i < 600; ++i) platform->Update();
}

}  // namespace
}  // namespace boardtest
