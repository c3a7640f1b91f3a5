// The running race: the countdown, the race clock of each mode, the frozen
// one-player step, steering input and the camera rail.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "BoardFixture.h"
#include "framework/app/GadgetManager.h"
#include "framework/geometry/SplinePath.h"
#include "framework/graphics/Graphics.h"
#include "game/screens/BoardOverlay.h"
#include "game/screens/PauseMenu.h"
#include "game/screens/TimeTrialPauseMenu.h"
#include "game/screens/TimeUpOverlay.h"

namespace boardtest {
namespace {

using BoardUpdateTest = BoardFixture;

// An overlay that holds the race up as long as the test wants.
class HoldingOverlay : public BoardOverlay {
public:
    HoldingOverlay(OverlayHost* host, GameApp* game) : BoardOverlay(host, nullptr, game) {}
    void Update() override {}
};

// Runs the clock alone, step by step, as Update does.
void ClockSteps(Board& board, int steps) {
    for (int k = 0; k < steps; ++k) {
        ++board.mStep;
        board.UpdateClock();
    }
}

TEST_F(BoardUpdateTest, TheCountdownStartsAfterStep25AndOnlyWithNothingPending) {
    MakeRun(Mode::kTimeTrial, 1);
    Board* board = MakeBoard();
    ClockSteps(*board, 25);
    EXPECT_EQ(board->mCountdownValue, 0.0f);
    ClockSteps(*board, 1);
    EXPECT_NEAR(board->mCountdownValue, 0.03f, 1e-6f);

    // A pending overlay holds the countdown where it is.
    board->mOverlays.Add(new HoldingOverlay(board, mGame.get()));
    EXPECT_EQ(board->mPendingOverlays, 1);
    const float held = board->mCountdownValue;
    ClockSteps(*board, 40);
    EXPECT_EQ(board->mCountdownValue, held);
    board->mPendingOverlays = 0;
    ClockSteps(*board, 1);
    EXPECT_GT(board->mCountdownValue, held);
}

TEST_F(BoardUpdateTest, ReadySetGoThenTheRaceStartsWithOneWhistleInTheLastPhase) {
    MakeRun(Mode::kTimeTrial, 1);
    Board* board = MakeBoard();
    board->mStep = 25;
    int whistles = 0;
    int lastPhase = 0;
    bool wasPending = board->mWhistlePending;
    int steps = 0;
    while (!board->mStarted && steps < 2000) {
        ClockSteps(*board, 1);
        ++steps;
        EXPECT_GE(board->mCountdownPhase, lastPhase);
        lastPhase = board->mCountdownPhase;
        if (wasPending && !board->mWhistlePending) {
            ++whistles;
            // Two units into the "go" phase.
            EXPECT_EQ(board->mCountdownPhase, 2);
            EXPECT_GE(board->mCountdownValue, 2.0f);
            EXPECT_LT(board->mCountdownValue, 2.03f);
        }
        wasPending = board->mWhistlePending;
    }
    ASSERT_TRUE(board->mStarted);
    EXPECT_EQ(whistles, 1);
    // Three units, three units, five units, three hundredths a step.
    EXPECT_NEAR(steps, 1103 / 3, 2);
    // The time runs from the step that started the race.
    EXPECT_EQ(mGame->Record(0)->mTime, 1);
    ClockSteps(*board, 1);
    EXPECT_EQ(mGame->Record(0)->mTime, 2);
}

TEST_F(BoardUpdateTest, TheRaceClockCountsDownOnlyInATournament) {
    struct Case {
        Mode mode;
        int players;
        int32_t delta;
    };
    const Case cases[] = {
        {Mode::kTournament, 1, -1}, {Mode::kTimeTrial, 1, +1}, {Mode::kPartyRace, 2, +1}, {Mode::kArena, 1, +1}};
    for (const Case& c : cases) {
        MakeRun(c.mode, 2, c.players);
        Board* board = MakeBoard({Point("START2-1", 0, 0, 0), Point("START2-2", 100, 0, 0)});
        for (int k = 0; k < c.players; ++k) mGame->Record(k)->mTime = 500;
        board->mStarted = true;
        board->mStep = 100;
        ClockSteps(*board, 10);
        for (int k = 0; k < c.players; ++k) EXPECT_EQ(mGame->Record(k)->mTime, 500 + 10 * c.delta) << int(c.mode);
        // A finished player's clock stops.
        mGame->Record(0)->mFinished = true;
        ClockSteps(*board, 10);
        EXPECT_EQ(mGame->Record(0)->mTime, 500 + 10 * c.delta) << int(c.mode);
    }
}

TEST_F(BoardUpdateTest, TimeRunsOutOnlyOnceNothingIsPending) {
    MakeRun(Mode::kTournament, 3);
    Board* board = MakeBoard();
    PlayerRecord* player = mGame->Record(0);
    board->mStarted = true;
    board->mStep = 100;
    player->mTime = 1;
    player->mPendingTime = 300;
    ClockSteps(*board, 3);
    // Still being moved in: below zero, but racing on.
    EXPECT_EQ(player->mTime, -2);
    EXPECT_FALSE(player->mFinished);
    player->mPendingTime = 0;
    ClockSteps(*board, 1);
    EXPECT_EQ(player->mTime, 0);
    EXPECT_TRUE(player->mFinished);
    EXPECT_EQ(player->mFinishState, PlayerRecord::kRacing);
    EXPECT_TRUE(BallOf(0)->mFrozen);
    EXPECT_TRUE(board->mNoPause);
    ASSERT_EQ(board->mOverlays.Count(), 1);
    EXPECT_NE(dynamic_cast<TimeUpOverlay*>(board->mOverlays.Get(0)), nullptr);
    // Only once.
    ClockSteps(*board, 5);
    EXPECT_EQ(board->mOverlays.Count(), 1);
}

TEST_F(BoardUpdateTest, TheRaceTimePopupComesAtStep25ForEachPlayerWithTimeToCome) {
    MakeRun(Mode::kTournament, 3);
    Board* board = MakeBoard();
    mGame->Record(0)->mPendingTime = 2000;
    ClockSteps(*board, 24);
    EXPECT_EQ(board->mOverlays.Count(), 0);
    ClockSteps(*board, 1);
    EXPECT_EQ(board->mOverlays.Count(), 1);
    EXPECT_TRUE(board->HasPendingOverlay());
    ClockSteps(*board, 1);
    EXPECT_EQ(board->mOverlays.Count(), 1);
}

TEST_F(BoardUpdateTest, AFrozenOnePlayerBoardRunsOnlyItsOverlaysFadeAndBanner) {
    MakeRun(Mode::kTimeTrial, 1);
    Board* board = MakeBoard();
    BallOf(0)->mFrozen = true;
    board->mStarted = true;
    const float fade = board->mFade;
    board->Update();
    board->Update();
    EXPECT_EQ(board->mStep, 2);
    EXPECT_EQ(board->mBannerSlide, Board::kBannerStart - 20);
    EXPECT_EQ(mGame->Record(0)->mTime, 0);  // no clock
    EXPECT_EQ(board->mFade, fade);          // the fade-in belongs to the clock step
    BallOf(0)->mFrozen = false;
    board->Update();
    EXPECT_EQ(mGame->Record(0)->mTime, 1);
    EXPECT_LT(board->mFade, fade);
}

TEST_F(BoardUpdateTest, EscapePausesWithTheModesMenuEvenWithoutTheRightButtonSetting) {
    MakeRun(Mode::kTournament, 1);
    Board* board = MakeBoard();
    mGame->mGadgetManager->Add(mBoard.release());
    mGame->mRightButtonPause = false;
    board->MouseDown(10, 10, 1);
    EXPECT_FALSE(board->mPaused);
    board->KeyDown(27);
    EXPECT_TRUE(board->mPaused);
    bool menu = false;
    for (int32_t k = 0; k < mGame->mGadgetManager->Count(); ++k)
        menu = menu || dynamic_cast<PauseMenu*>(mGame->mGadgetManager->Get(k));
    EXPECT_TRUE(menu);

    board->mPaused = false;
    mGame->mRightButtonPause = true;
    board->MouseDown(10, 10, 1);
    EXPECT_TRUE(board->mPaused);
    board->Kill();
}

// Looking straight down at the origin, so screen directions map onto the
// ground plane y = 0.
void LookDown(GameApp& game, Camera& camera) {
    camera.SetPosition(0.0f, 1000.0f, -1.0f);
    camera.SetTarget(0.0f, 0.0f, 0.0f);
    camera.Update();
    game.mGraphics->SetCamera(&camera);
    game.mGraphics->SetWorld(nullptr);
    game.mGraphics->SetGroundPlane(Vec3(0, 0, 0), Vec3(0, 0, 1), Vec3(1, 0, 1));
}

TEST_F(BoardUpdateTest, TheStrongestControllerSteersAndOnlyTheMouseHasItsSensitivity) {
    MakeRun(Mode::kTournament, 1);
    Board* board = MakeBoard();
    Camera camera;
    LookDown(*mGame, camera);
    mGame->mMouseSensitivity = 1.0f;
    struct Case {
        const char* what;
        bool rightKey;
        int32_t mouseDx;
        float length;
    };
    const Case cases[] = {
        {"nothing", false, 0, 0.0f},
        {"keyboard", true, 0, 0.12f},
        {"a one-pixel mouse move ties the key, which comes first", true, 1, 0.12f},
        {"a longer mouse move beats the key", true, 2, 0.26f},
        {"a large mouse move wins", true, 40, 0.26f},
        {"mouse alone", false, 3, 0.26f},
    };
    for (const Case& c : cases) {
        platform::inputscript::SetKey(205, c.rightKey);
        if (c.mouseDx) platform::inputscript::MoveMouse(c.mouseDx, 0);
        PollInput();
        Vec3 out(9.0f, 9.0f, 9.0f);
        board->GetControlDirection(out, 0);
        EXPECT_NEAR(out.Length(), c.length, 1e-4f) << c.what;
        EXPECT_NEAR(out.y, 0.0f, 1e-4f) << c.what;
    }
    platform::inputscript::SetKey(205, false);
    PollInput();

    // The mouse's factor follows its setting; the keyboard's does not.
    mGame->mMouseSensitivity = 0.0f;
    platform::inputscript::MoveMouse(0, 20);
    PollInput();
    Vec3 out;
    board->GetControlDirection(out, 0);
    EXPECT_NEAR(out.Length(), 0.1f, 1e-4f);
    platform::inputscript::SetKey(203, true);
    PollInput();
    board->GetControlDirection(out, 0);
    EXPECT_NEAR(out.Length(), 0.12f, 1e-4f);
    platform::inputscript::SetKey(203, false);
    mGame->mGraphics->SetCamera(nullptr);
}

TEST_F(BoardUpdateTest, InTwoPlayerGamesOnlyThePlayersOwnControllerSteers) {
    MakeRun(Mode::kPartyRace, 1, 2);
    Board* board = MakeBoard({Point("START2-1", 0, 0, 0), Point("START2-2", 100, 0, 0)});
    Camera camera;
    LookDown(*mGame, camera);
    mGame->mControllerCode[0] = 0;  // keyboard
    mGame->mControllerCode[1] = 1;  // mouse
    platform::inputscript::SetKey(205, true);
    PollInput();
    Vec3 first;
    board->GetControlDirection(first, 0);
    Vec3 second(1.0f, 1.0f, 1.0f);
    board->GetControlDirection(second, 1);
    EXPECT_NEAR(first.Length(), 0.12f, 1e-4f);
    EXPECT_TRUE(second.IsZero());
    platform::inputscript::SetKey(205, false);
    mGame->mGraphics->SetCamera(nullptr);
}

// A straight rail along x, one point every 100 units from 0 to 1000.
std::unique_ptr<SplinePath> StraightRail() {
    auto rail = std::make_unique<SplinePath>();
    for (int k = 0; k <= 10; ++k) rail->AddPoint(float(k) * 100.0f, 0.0f);
    rail->Build(true);
    return rail;
}

TEST_F(BoardUpdateTest, AFullRailSearchFindsTheNearestPointWithinTheRail) {
    MakeRun(Mode::kTournament, 1);
    Board* board = MakeBoard({}, false);
    auto rail = StraightRail();
    struct Case {
        float from;
        float targetX;
        float expected;
    };
    const Case cases[] = {
        {0.0f, 430.0f, 4.3f},
        {9.0f, 120.0f, 1.2f},
        {5.0f, -800.0f, 0.0f},  // held at the start
        {5.0f, 4000.0f, 10.0f}, // held at the last point
    };
    for (const Case& c : cases) {
        RailFollower follower;
        follower.mRail = rail.get();
        follower.mParameter = c.from;
        follower.mSnapCountdown = 0;
        board->FollowRail(follower, Vec3(c.targetX, 0.0f, 300.0f));
        // Stops once within 5 units of the target's nearest rail point.
        EXPECT_NEAR(follower.mParameter, c.expected, 0.06f) << c.targetX;
        EXPECT_GE(follower.mParameter, 0.0f);
        EXPECT_LE(follower.mParameter, 10.0f);
        EXPECT_FALSE(follower.mNeedsFullSearch);
        EXPECT_EQ(follower.mSnapCountdown, 10);
    }
}

TEST_F(BoardUpdateTest, AFullSearchStopsOnceItCreepsBySingleStepsBesideTheTarget) {
    MakeRun(Mode::kTournament, 1);
    Board* board = MakeBoard({}, false);
    auto rail = StraightRail();
    RailFollower follower;
    follower.mRail = rail.get();
    follower.mParameter = 4.0f;
    // 4.5, 4.4, 4.3 (4 units short), then one single step on: 4 units is
    // near enough, so it stops there rather than at 4.34.
    board->FollowRail(follower, Vec3(434.0f, 0.0f, 0.0f));
    EXPECT_NEAR(follower.mParameter, 4.31f, 1e-4f);
}

TEST_F(BoardUpdateTest, AfterTheFullSearchTheRailFollowsByOneSmallMoveAStep) {
    MakeRun(Mode::kTournament, 1);
    Board* board = MakeBoard({}, false);
    auto rail = StraightRail();
    RailFollower follower;
    follower.mRail = rail.get();
    follower.mNeedsFullSearch = false;
    follower.mParameter = 2.0f;
    follower.mSnapCountdown = 0;
    // Far ahead: one move of at most a hundred small steps.
    board->FollowRail(follower, Vec3(900.0f, 0.0f, 0.0f));
    EXPECT_NEAR(follower.mParameter, 2.1f, 1e-4f);
    EXPECT_EQ(follower.mSnapCountdown, 0);
    // Just behind: the small step that lands nearest.
    board->FollowRail(follower, Vec3(208.0f, 0.0f, 0.0f));
    EXPECT_NEAR(follower.mParameter, 2.09f, 1e-4f);
    // At the start of the rail it stays at 0.
    follower.mParameter = 0.0f;
    board->FollowRail(follower, Vec3(-500.0f, 0.0f, 0.0f));
    EXPECT_EQ(follower.mParameter, 0.0f);
}

TEST_F(BoardUpdateTest, TheCameraKeepsNearTheRailAndLeavesItEverMoreSlowly) {
    MakeRun(Mode::kTournament, 1);
    Board* board = MakeBoard({}, false);
    auto rail = StraightRail();
    board->mCamera = new Camera();
    board->mCameraRail = rail.get();
    board->mRail[0].mSnapCountdown = 0;
    board->mRail[0].mParameter = 0.0f;
    Ball ball(board);
    struct Case {
        float away;      // the look target's distance from the rail's point
        float expected;  // the camera point's distance
    };
    // Up to 50 units the target is kept; beyond, the distance grows more
    // slowly, and it never passes 700 less the easing.
    const Case cases[] = {{30.0f, 30.0f}, {50.0f, 50.0f}, {375.0f, 375.0f - 162.5f * std::sqrt(0.5f)},
                          {700.0f, 375.0f}, {2000.0f, 375.0f}};
    for (const Case& c : cases) {
        ball.mLookPoint = Vec3(0.0f, 150.0f, c.away);  // the look offset takes the 150 off
        board->SetCameraForBall(&ball, true);
        EXPECT_NEAR(ball.mCameraPoint.z, c.expected, 0.05f) << c.away;
        EXPECT_NEAR(ball.mCameraPoint.x, 0.0f, 1e-3f);
    }
    board->mCameraRail = nullptr;
    mGame->mGraphics->SetCamera(nullptr);
}

}  // namespace
}  // namespace boardtest
