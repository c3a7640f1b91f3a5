// The Dizzy race's board built from the generated content: what it makes
// at each difficulty, the tar and the glue, the wheel and the swirl.
#include "game/courses/BoardLevel3.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "framework/audio/Sound.h"
#include "framework/audio/SoundChannel.h"
#include "framework/geometry/Math.h"
#include "framework/geometry/MeshPart.h"
#include "framework/geometry/Mover.h"
#include "framework/geometry/TouchRecord.h"
#include "framework/util/Random.h"
#include "game/core/Ball.h"
#include "game/core/PlayerRecord.h"
#include "game/core/TarBubble.h"
#include "game/courses/CourseFactory.h"
#include "game/courses/Gluebie.h"
#include "game/courses/TarAndGlue.h"
#include "game/courses/Tipper.h"
#include "platform/AudioMixer.h"
#include "tests/game/GameHarness.h"

namespace {

using courses::TarAndGlue;

// These tests load the Dizzy race's board at a chosen difficulty and mostly drive its parts by
// hand, one step at a time, without the game loop. A ball is put on the board, a touch on a named
// part is sent through OnEvent, and RunMachinery or the tar's own update then acts on what the
// touch left on the ball. Tests that ride the wheel or the swirl clear the touch flag after each
// step, so each tick's ride comes from that tick's touch. The board owns the balls, so references
// to them hold only while the board lives.
class DizzyBoard : public gametest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // A skip in the base SetUp returns only from that function, so without this check the
        // loading below would still run for a skipped test.
        if (IsSkipped()) return;
        LoadEverything();
        // Seeded after the loading, so that random draws made while loading cannot shift the
        // sequence the tests see.
        gRandom.Seed(5);
    }

    // The difficulty has to be set before the board is made and loaded, because it decides which
    // tippers and glue exist and how fast the swirl turns.
    std::unique_ptr<BoardLevel3> Build(int difficulty = GameApp::kNormal) {
        mGame->mDifficulty = difficulty;
        auto board = std::make_unique<BoardLevel3>(mGame.get());
        board->Load();
        return board;
    }

    // A ball of the board (the board owns it).
    static Ball& AddBall(Board& board, int owner, const Vec3& at) {
        auto* ball = new Ball(&board);
        // Owner 0 is the first player; the glue test passes -1 for a ball that belongs to no
        // player.
        ball->mOwner = owner;
        ball->mPosition = at;
        board.mBalls.Add(ball);
        return *ball;
    }

    // The part and the record live only for this call, so a test may rely on what OnEvent leaves
    // on the ball or the board, not on the touch itself.
    static void Touch(Board& board, Ball& ball, const char* partName) {
        MeshPart part;
        part.SetName(partName);
        TouchRecord touch;
        touch.mPart = &part;
        board.OnEvent(&ball, touch);
    }

    // Counts by dynamic_cast, so objects of classes derived from T count too; each match adds the
    // 1 of a true comparison.
    template <class T>
    static int CountOf(Board& board) {
        int n = 0;
        for (int32_t i = 0; i < board.mObjects.Count(); ++i) n += dynamic_cast<T*>(board.mObjects.Get(i)) != nullptr;
        return n;
    }
};

TEST_F(DizzyBoard, TheRunBuildsItAndPipsqueakLeavesOutTippersAndGlueAndHalvesTheSwirl) {
    std::unique_ptr<Board> made(CreateRaceBoard(BoardLevel3::kRaceNumber));
    ASSERT_NE(dynamic_cast<BoardLevel3*>(made.get()), nullptr);
    EXPECT_EQ(made->mTitle, "DIZZY RACE");
    // The factory's board was needed only for its type and title, both there without Load, and is
    // freed before the loaded boards are made.
    made.reset();
    struct Case {
        int difficulty;
        int tippers, glue;
        float swirlStep;
    } cases[] = {{GameApp::kPipsqueak, 0, 0, 0.25f}, {GameApp::kNormal, 2, 2, 0.5f}, {GameApp::kFrenzied, 2, 2, 0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.difficulty);
        auto board = Build(c.difficulty);
        EXPECT_EQ(CountOf<Tipper>(*board), c.tippers);
        EXPECT_EQ(CountOf<Gluebie>(*board), c.glue);
        EXPECT_EQ(board->Tar().Glue().Count(), c.glue);
        EXPECT_EQ(board->SwirlStep(), c.swirlStep);
        // The wheel and the swirl are placed, each once, with their colliders.
        ASSERT_TRUE(board->mObjects.Contains(board->WheelWorld()));
        ASSERT_TRUE(board->mObjects.Contains(board->SwirlWorld()));
        EXPECT_EQ(board->Tar().BubblePoints().Count(), 3);
        // One step from zero, so each angle equals its step. The steps 0.25 and 0.5 are exact in
        // binary, which is why plain equality works here.
        board->RunMachinery();
        EXPECT_EQ(board->WheelAngle(), -0.5f);
        EXPECT_EQ(board->SwirlAngle(), c.swirlStep);
    }
}

TEST_F(DizzyBoard, AStuckBallSinksAQuarterATickAndComesBackTwoAndAHalfRadiiDown) {
    auto board = Build();
    Ball& ball = AddBall(*board, 0, Vec3(300, 26, board->SwirlCentre().z));
    // The depth limit is counted in radii, so the radius is fixed here: 2.5 x 26 = 65, and 65 /
    // 0.25 = 260 ticks.
    ball.mRadius = 26;
    ball.mStuck = true;
    // Sinking is measured from this level, so it must match the height at which the ball starts.
    ball.mTarLevel = ball.mPosition.y;
    const float level = ball.mTarLevel;
    // 65 below the surface is 260 ticks; the 261st goes under.
    for (int tick = 1; tick <= 260; ++tick) {
        board->Tar().UpdateBall(*board, ball);
        ASSERT_TRUE(ball.mStuck) << tick;
        ASSERT_FLOAT_EQ(ball.mPosition.y, level - 0.25f * tick);
    }
    // At exactly 65 deep the ball was still stuck, so the limit must be passed and not just
    // reached.
    board->Tar().UpdateBall(*board, ball);
    EXPECT_FALSE(ball.mStuck);
    EXPECT_GT(ball.mPosition.y, level - 10.0f);  // back on a safe spot
}

TEST_F(DizzyBoard, ASinkingBallBubblesBesideItAtTheTarLevel) {
    auto board = Build();
    Ball& ball = AddBall(*board, 0, Vec3(300, 26, board->SwirlCentre().z));
    ball.mStuck = true;
    ball.mTarLevel = 26;
    int bubbles = 0;
    for (int tick = 0; tick < 250; ++tick) {
        // New effects are added at the end, so those from this index on were made by this tick's
        // update.
        const int before = board->mEffects.Count();
        board->Tar().UpdateBall(*board, ball);
        for (int32_t k = before; k < board->mEffects.Count(); ++k) {
            auto* bubble = dynamic_cast<TarBubble*>(board->mEffects.Get(k));
            ASSERT_NE(bubble, nullptr);
            ++bubbles;
            // Only the distance across the surface is measured; the height is left out because the
            // ball keeps sinking below its bubbles.
            const float apart = std::hypot(bubble->mPosition.x - ball.mPosition.x, bubble->mPosition.z - ball.mPosition.z);
            EXPECT_LE(apart, ball.mRadius + 10.0f);
        }
    }
    // About one in fifteen ticks.
    EXPECT_GT(bubbles, 5);
    // One in fifteen over 250 ticks is about 17, and the wide bounds keep the test from hanging on
    // one exact random sequence.
    EXPECT_LT(bubbles, 40);
}

TEST_F(DizzyBoard, GlueHoldsPlayerBallsWithASoundAndThreeBlobsOnEntryOnly) {
    auto board = Build();
    ASSERT_GT(board->Tar().Glue().Count(), 0);
    Gluebie& glue = *board->Tar().Glue().Get(0);
    glue.Update();
    Ball& player = AddBall(*board, 0, glue.mCentre);
    Ball& enemy = AddBall(*board, -1, glue.mCentre);
    player.mMover->SetVelocity(Vec3(4, 0, 0));
    enemy.mMover->SetVelocity(Vec3(4, 0, 0));
    // Glue leaves 0.95 of the speed each tick: 4 becomes 3.8, then 3.61, then 3.4295. The blobs
    // stay at 3 because only the entry adds them.
    struct Tick {
        bool inGlue;
        size_t blobs;
        float speed;
    } ticks[] = {{true, 3, 3.8f}, {true, 3, 3.61f}, {true, 3, 3.4295f}};
    Sound& stuck = *mGame->mSoundGluestuck;
    auto sounding = [&] {
        for (size_t i = 0; i < stuck.ChannelCount(); ++i)
            if (stuck.Channel(i)->Buffer() != nullptr && stuck.Channel(i)->Buffer()->IsPlaying()) return true;
        return false;
    };
    bool first = true;
    for (const Tick& t : ticks) {
        // Silenced before each update, so a sound heard afterwards must have been started by that
        // very update.
        stuck.StopAll();
        board->Tar().Update(*board);
        EXPECT_EQ(sounding(), first);  // the stuck sound on entry only
        first = false;
        EXPECT_EQ(player.mInGlue, t.inGlue);
        EXPECT_EQ(player.mTarBlobs.size(), t.blobs);
        EXPECT_NEAR(player.mMover->mVelocity.Length(), t.speed, 1e-4f);
        EXPECT_TRUE(glue.mTouched);
        // The other ball lies at the same spot, so only its owner can account for its unchanged
        // speed and missing blobs.
        EXPECT_EQ(enemy.mMover->mVelocity.Length(), 4.0f);
        EXPECT_TRUE(enemy.mTarBlobs.empty());
    }
    // Out of it, then in again: three more.
    player.mPosition = glue.mCentre + Vec3(0, 0, glue.Reach() + 1.0f);
    // One unit beyond the reach clears mInGlue, and that is what makes the next contact count as a
    // new entry.
    board->Tar().Update(*board);
    EXPECT_FALSE(player.mInGlue);
    EXPECT_FALSE(glue.mTouched);
    player.mPosition = glue.mCentre + Vec3(0, 0, glue.Reach() - 1.0f);
    board->Tar().Update(*board);
    EXPECT_TRUE(player.mInGlue);
    // Leaving the glue does not take blobs away, so the second entry makes 3 + 3.
    EXPECT_EQ(player.mTarBlobs.size(), 6u);
}

TEST_F(DizzyBoard, ABallNeverCarriesMoreThanThirtyTarBlobs) {
    // The ball is a local that is not added to the board, so the board does not delete it; being
    // declared later, it is also destroyed first.
    Board board(nullptr);
    Ball ball(&board);
    // From 28 only two of the three new blobs fit under the limit; from 30 none does.
    struct Case {
        size_t before, after;
    } cases[] = {{0, 3}, {27, 30}, {28, 30}, {30, 30}};
    for (const Case& c : cases) {
        ball.mTarBlobs.clear();
        for (size_t k = 0; k < c.before; ++k) ball.mTarBlobs.push_back(std::make_unique<TarBlob>());
        TarAndGlue::AddTarBlobs(ball, TarAndGlue::kBlobsOnEntry);
        EXPECT_EQ(ball.mTarBlobs.size(), c.after) << c.before;
        const TarBlob& last = *ball.mTarBlobs.back();
        // With 30 beforehand the last blob is one the test itself made, so its fields say nothing
        // about AddTarBlobs.
        if (c.before < 30) {
            EXPECT_NEAR(last.mDirection.Length(), 1.0f, 1e-4f);
            EXPECT_EQ(last.mContactsLeft, 6);
            EXPECT_FALSE(last.mTouching);
        }
    }
}

TEST_F(DizzyBoard, ACourseWithoutBubblePointsMakesNoPoolBubbles) {
    Board board(nullptr);
    TarAndGlue tar;
    // This tar was given no bubble points, so even 400 ticks of chances must leave the effects
    // empty.
    for (int tick = 0; tick < 400; ++tick) tar.Update(board);
    EXPECT_EQ(board.mEffects.Count(), 0);
}

TEST_F(DizzyBoard, ABallOnTheWheelKeepsItsPlaceOnTheTurningWheel) {
    auto board = Build();
    const Vec3 centre = board->WheelCentre();
    // The wheel's radius of 150 plus the ball's 26 puts the ball's centre 176 straight above the
    // wheel's centre.
    Ball& ball = AddBall(*board, 0, centre + Vec3(0, 150 + 26, 0));
    for (int tick = 1; tick <= 90; ++tick) {
        Touch(*board, ball, "n:waterwheel");
        board->RunMachinery();
        ball.mTouchFlags[BoardLevel3::kWheelFlag] = 0;
        // Where the top of the wheel has turned to: -0.5 degrees a tick about x.
        Vec3 expected(0, 176, 0);
        Matrix turn;
        // The expected place is worked out afresh from the whole angle each tick, so an error
        // building up over the 90 small moves would show.
        turn.RotateX(board->WheelAngle());
        gMath.TransformPoint(turn, expected);
        ASSERT_NEAR((ball.mPosition - centre - expected).Length(), 0.0f, 0.05f) << tick;
    }
    EXPECT_EQ(board->WheelAngle(), -45.0f);
    // Off the wheel, it stays where it is.
    const Vec3 at = ball.mPosition;
    // The flag was cleared in the last pass and no new touch was sent, so the wheel turns on
    // without the ball.
    board->RunMachinery();
    EXPECT_EQ(ball.mPosition, at);
}

TEST_F(DizzyBoard, ABallCaughtInThePaddlesIsSetFiveDegreesOnAndLetGoFiftyTicks) {
    auto board = Build();
    const Vec3 centre = board->WheelCentre();
    // With y at 0 and z at 200 the angle about the x axis starts at zero, so the angle measured
    // below is the turn itself. The 10 along the axle must stay.
    Ball& ball = AddBall(*board, 0, centre + Vec3(10, 0, 200));
    Touch(*board, ball, "N:WHEELEMBED");
    ASSERT_TRUE(ball.mTeleportPending);
    EXPECT_EQ(ball.mNoControlTicks, 50);
    const Vec3 r = ball.mTeleportPosition - centre;
    EXPECT_NEAR(r.x, 10.0f, 1e-4f);
    EXPECT_NEAR(std::hypot(r.y, r.z), 200.0f, 1e-3f);
    EXPECT_NEAR(std::atan2(r.y, r.z) * 180.0f / 3.14159265f, 5.0f, 1e-3f);
    EXPECT_EQ(ball.mPosition, centre + Vec3(10, 0, 200));  // moved only by the ball's own step
}

TEST_F(DizzyBoard, TheSwirlTurnsItsBallsAndLetsThemGoNoSlowerThanItsRim) {
    // Both swirl speeds are run, since the release speed follows from the step.
    for (int difficulty : {GameApp::kPipsqueak, GameApp::kFrenzied}) {
        SCOPED_TRACE(difficulty);
        auto board = Build(difficulty);
        const Vec3 centre = board->SwirlCentre();
        Ball& ball = AddBall(*board, 0, centre + Vec3(150, 26, 0));
        ball.mMover->SetVelocity(Vec3());
        for (int tick = 0; tick < 60; ++tick) {
            Touch(*board, ball, "N:SWIRL");
            board->RunMachinery();
            ball.mTouchFlags[BoardLevel3::kSwirlFlag] = 0;
            const Vec3 off = ball.mPosition - centre;
            ASSERT_NEAR(std::hypot(off.x, off.z), 150.0f, 0.05f);
            // The countdown stays at its full 5 while a touch comes in before every step.
            ASSERT_EQ(ball.mCourseValues[BoardLevel3::kSwirlCountdown], 5);
        }
        // Where its start point on the disc has turned to with the disc.
        Vec3 expected(150, 26, 0);
        Matrix turn;
        turn.RotateY(board->SwirlAngle());
        gMath.TransformPoint(turn, expected);
        EXPECT_NEAR((ball.mPosition - centre - expected).Length(), 0.0f, 0.05f);
        // Sixty steps make 15 degrees at Pipsqueak and 30 at Frenzied.
        EXPECT_FLOAT_EQ(board->SwirlAngle(), 60 * board->SwirlStep());
        // The rim under the ball: 150 x the step in radians, x 10000.
        const float rim = 150.0f * board->SwirlStep() * 3.14159265f / 180.0f;
        // The speed is stored times 10000: a step of 0.5 degrees gives about 1.309, kept as about
        // 13090.
        EXPECT_NEAR(ball.mCourseValues[BoardLevel3::kSwirlSpeed] * 0.0001f, rim, 0.001f);
        // Off the swirl it keeps going four ticks, then leaves at the rim's speed.
        ball.mMover->SetVelocity(Vec3(0.001f, 0, 0));
        // Four steps take the countdown from 5 to 1 and leave the velocity alone; the fifth brings
        // it to 0 and lifts the speed to the rim's.
        for (int tick = 0; tick < 4; ++tick) board->RunMachinery();
        EXPECT_EQ(ball.mMover->mVelocity.Length(), 0.001f);
        board->RunMachinery();
        EXPECT_NEAR(ball.mMover->mVelocity.Length(), ball.mCourseValues[BoardLevel3::kSwirlSpeed] * 0.0001f, 1e-5f);
        EXPECT_EQ(ball.mCourseValues[BoardLevel3::kSwirlCountdown], 0);
    }
}

TEST_F(DizzyBoard, TheMachineryStandsStillWhileTheLonePlayersTimeIsUp) {
    auto board = Build();
    board->mRaceCount = 1;
    Ball& ball = AddBall(*board, 0, Vec3(0, 26, 0));
    mGame->Record(0)->mBall = &ball;
    ball.mFrozen = true;
    // The whole Update is run here, not RunMachinery alone, because it has to hold the machinery
    // back while the only player's ball is frozen.
    board->Update();
    EXPECT_EQ(board->WheelAngle(), 0.0f);
    EXPECT_EQ(board->SwirlAngle(), 0.0f);
    // The board deletes the ball when the test ends, but the game's record outlives the board and
    // would be left pointing at it.
    mGame->Record(0)->mBall = nullptr;
}

}  // namespace
