// The Up race board built from the generated content in a running game: its
// camera, its vacuum tubes wired from point triples, the objects it places,
// and what its surfaces do to a ball.
#include "game/courses/BoardLevelUp.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/geometry/MeshCollision.h"
#include "framework/geometry/MeshPart.h"
#include "framework/geometry/Mover.h"
#include "framework/geometry/TouchRecord.h"
#include "game/core/Ball.h"
#include "game/core/PlayerRecord.h"
#include "game/core/Tournament.h"
#include "game/courses/CourseFactory.h"
#include "game/courses/SpeedCylinder.h"
#include "game/courses/TimeButton.h"
#include "game/courses/UpLifter.h"
#include "game/courses/VacTube.h"
#include "game/screens/TimeBonusPopup.h"
#include "tests/game/courses/CourseBoardFixture.h"
#include "tests/game/courses/ObstacleFixtures.h"
#include "tools/content/Course.h"
#include "tools/content/Files.h"
#include "tools/content/MeshFiles.h"

namespace {

using obstacles::First;

// Builds the real course for each test, then works on the machinery found in it by type. Most
// touches are sent straight to OnEvent, so no ball has to roll to a surface.
class UpRaceBoard : public gametest::CourseBoardFixture {
protected:
    std::unique_ptr<BoardLevelUp> Build() { return BuildRace<BoardLevelUp>(); }

    // The board's list takes the ball, so a test does not delete it unless it has first removed
    // it. An owner of -1 stands for a ball that belongs to no player. The position is far off the
    // course, which keeps the tube and the other objects from reaching the ball by themselves.
    Ball* PlayerBall(BoardLevelUp& board, int owner) {
        auto* ball = new Ball(&board);
        ball->mOwner = owner;
        ball->mPosition = Vec3(5000, 5000, 5000);
        board.mBalls.Add(ball);
        return ball;
    }
};

TEST_F(UpRaceBoard, IsBuiltByTheRunWithItsCameraAndMachinery) {
    auto board = Build();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->mTitle, "UP RACE");
    EXPECT_FLOAT_EQ(board->mCameraDistance, 900.0f);
    EXPECT_FLOAT_EQ(board->mLookOffset.x, 0.0f);
    EXPECT_FLOAT_EQ(board->mLookOffset.y, 50.0f);
    EXPECT_FLOAT_EQ(board->mLookOffset.z, 0.0f);
    // These are fatal checks because the results are used as pointers further down.
    ASSERT_NE(First<UpLifter>(*board), nullptr);
    ASSERT_NE(First<SpeedCylinder>(*board), nullptr);
    ASSERT_NE(First<TimeButton>(*board), nullptr);
    // Every object runs each tick and has its collision in the board's.
    EXPECT_EQ(board->mUpdateList.Count(), 3);
    EXPECT_GE(board->mColliders.Count(), 3);
    EXPECT_EQ(First<UpLifter>(*board)->Travel(), UpLifter::kDefaultTravel);
    // The drum's point has no heading: it turns about x and shoots along +z.
    EXPECT_FALSE(First<SpeedCylinder>(*board)->TurnsAboutZ());
    ASSERT_EQ(board->VacTubeCount(), 1);
    const VacTube& tube = *board->VacTubeAt(0);
    EXPECT_FLOAT_EQ(tube.Intake().z, 2250.0f);
    EXPECT_FLOAT_EQ(tube.Exit().y, 440.0f);
    // The direction is a unit vector, so a component of 1 means that the tube shoots straight
    // along z.
    EXPECT_FLOAT_EQ(tube.Direction().z, 1.0f);
    for (int i = 0; i < 30; ++i) board->Update();
}

TEST_F(UpRaceBoard, TubesAreWiredByTheSuffixOfTheirIntake) {
    content::WorldDef world = content::BuildUpCourse();
    // Finding the prefix at position 0 means that the name starts with it. The course's own tube
    // points are removed so that the count below comes entirely from the points added here.
    std::erase_if(world.points, [](const content::NamedPointDef& p) { return p.name.rfind("VAC-", 0) == 0; });
    auto point = [&](const char* name, float x, float y, float z) {
        content::NamedPointDef p;
        p.name = name;
        p.position = {x, y, z};
        world.points.push_back(p);
    };
    // A tube's three points are joined by what follows IN, OUT and VEC, here "(A)". The direction
    // runs from the exit to the VEC point: (100, 400, 2500) minus (100, 400, 2600) is (0, 0,
    // -100), which normalises to -1 along z.
    point("vac-in(A)", 0, 150, 1500);
    point("VAC-OUT(A)", 100, 400, 2600);
    point("VAC-VEC(A)", 100, 400, 2500);
    point("VAC-IN2", -100, 150, 2000);  // no exit: it shoots from the origin
    // With the exit missing, the origin takes its place, so this point gives (0, 0, 30) and a
    // direction of +1 along z.
    point("VAC-VEC2", 0, 0, 30);
    point("VAC-OUT(B)", 1, 1, 1);       // an exit without an intake makes nothing
    // The changed course must be in place before Build, because the board makes its tubes from the
    // world it loads.
    OverrideWorld("levels\\levelup", world);
    auto board = Build();
    ASSERT_NE(board, nullptr);
    ASSERT_EQ(board->VacTubeCount(), 2);
    const VacTube& a = *board->VacTubeAt(0);
    EXPECT_FLOAT_EQ(a.Intake().z, 1500.0f);
    EXPECT_FLOAT_EQ(a.Exit().x, 100.0f);
    EXPECT_FLOAT_EQ(a.Direction().z, -1.0f);
    const VacTube& b = *board->VacTubeAt(1);
    EXPECT_FLOAT_EQ(b.Intake().x, -100.0f);
    EXPECT_FLOAT_EQ(b.Exit().Length(), 0.0f);
    EXPECT_FLOAT_EQ(b.Direction().z, 1.0f);
}

TEST_F(UpRaceBoard, AButtonGivesFiveSecondsOnceAndNothingInATimeTrial) {
    struct Case {
        bool timeTrial;
        int owner;
        int bonus;
    };
    // The first row meets both conditions for the bonus, and each of the others breaks one: the
    // time trial, then the ball without an owner.
    const Case cases[] = {{false, 0, 500}, {true, 0, 0}, {false, -1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "time trial " << c.timeTrial << ", owner " << c.owner);
        // A new run for every row keeps the mode of the previous one from carrying over. The old
        // run is deleted by hand because mRun is replaced directly.
        delete mGame->mRun;
        mGame->mRun = new Tournament(mGame.get(), false);
        mGame->mRun->mTimeTrial = c.timeTrial;
        auto board = Build();
        ASSERT_NE(board, nullptr);
        TimeButton* button = First<TimeButton>(*board);
        ASSERT_NE(button, nullptr);
        PlayerRecord* record = mGame->Record(0);
        record->mPendingTime = 0;
        Ball* ball = PlayerBall(*board, c.owner);
        // The board may already show overlays, so the popup is found as a rise of one over this
        // count and not as a total.
        const int overlays = board->mOverlays.Count();
        Touch touch("N:EXTRATIME", button->Collision());
        // The height is read before the touch, since the press moves the button at once and no
        // Update is called in between.
        const float up = button->Position().y;
        board->OnEvent(ball, touch.record);
        // The button sinks whoever touches it, in every mode.
        EXPECT_TRUE(button->Pressed());
        EXPECT_FLOAT_EQ(button->Position().y, up - TimeButton::kSink);
        EXPECT_EQ(record->mPendingTime, c.bonus);
        EXPECT_EQ(board->mOverlays.Count(), overlays + (c.bonus ? 1 : 0));
        if (c.bonus) {
            // The newest overlay stands at the end of the list, so the popup is fetched by the
            // last index.
            auto* popup = dynamic_cast<TimeBonusPopup*>(board->mOverlays.Get(board->mOverlays.Count() - 1));
            ASSERT_NE(popup, nullptr);
            EXPECT_EQ(popup->mCaption, "EXTRA TIME:");
            EXPECT_TRUE(popup->mExtraTimePace);
        }
        // A second touch gives nothing more.
        record->mPendingTime = 0;
        board->OnEvent(ball, touch.record);
        EXPECT_EQ(record->mPendingTime, 0);
        EXPECT_EQ(board->mOverlays.Count(), overlays + (c.bonus ? 1 : 0));
        board.reset();
    }
}

// A surface name by itself is not enough: the touched world must also be the collision of the
// matching object. The wrong pairings come first, while the drum has no riders and the button is
// up, so any leak shows at once.
TEST_F(UpRaceBoard, DrumAndButtonSurfacesActOnlyOnTheirOwnObjects) {
    auto board = Build();
    ASSERT_NE(board, nullptr);
    Ball* ball = PlayerBall(*board, 0);
    SpeedCylinder* drum = First<SpeedCylinder>(*board);
    TimeButton* button = First<TimeButton>(*board);
    // The level world and the other object's world carry no drum or button.
    for (MeshWorld* world : {static_cast<MeshWorld*>(board->mCollision), static_cast<MeshWorld*>(button->Collision()),
                             static_cast<MeshWorld*>(nullptr)}) {
        Touch spin("N:SPEEDCYLINDER", world);
        board->OnEvent(ball, spin.record);
        EXPECT_EQ(drum->SpinnerCount(), 0);
    }
    for (MeshWorld* world : {static_cast<MeshWorld*>(board->mCollision), static_cast<MeshWorld*>(drum->Collision())}) {
        Touch press("N:EXTRATIME", world);
        board->OnEvent(ball, press.record);
        EXPECT_FALSE(button->Pressed());
    }
    // The right pairing works in lower case too, and it takes control from the player on the touch
    // itself, before the drum has been updated.
    Touch spin("n:speedcylinder", drum->Collision());
    board->OnEvent(ball, spin.record);
    EXPECT_EQ(drum->SpinnerCount(), 1);
    EXPECT_EQ(ball->mNoControlTicks, SpeedCylinder::kTouchNoControlTicks);
}

// The steps share one ball, so each row gives the state after all the rows before it. Each surface
// is touched twice to show that it sets a value: a radius of 13 becomes 26 and stays there, where
// doubling would give 52. The last row adds a letter to a known name and changes nothing.
TEST_F(UpRaceBoard, InertiaAndPopOutSurfacesSetFixedValues) {
    auto board = Build();
    ASSERT_NE(board, nullptr);
    Ball* ball = PlayerBall(*board, 0);
    struct Step {
        const char* part;
        float gravityCap;
        float radius;
    };
    // Half the normal size, so that the change made by the pop-out surface is visible and the
    // inertia rows can be seen to leave the radius alone.
    ball->mRadius = 13.0f;
    const Step steps[] = {{"E:HELPINERTIA", 2.5f, 13.0f},   {"e:helpinertia", 2.5f, 13.0f},
                          {"E:UNHELPINERTIA", 5.0f, 13.0f}, {"E:UNHELPINERTIA", 5.0f, 13.0f},
                          {"E:VACPOPOUT", 5.0f, 26.0f},     {"E:VACPOPOUT", 5.0f, 26.0f},
                          {"E:HELPINERTIAX", 5.0f, 26.0f}};
    for (const Step& step : steps) {
        Touch touch(step.part, board->mCollision);
        board->OnEvent(ball, touch.record);
        EXPECT_FLOAT_EQ(ball->mGravityCap, step.gravityCap) << step.part;
        EXPECT_FLOAT_EQ(ball->mRadius, step.radius) << step.part;
    }
    // A ball out of a tube at 20 is back at 26 too.
    ball->mRadius = VacTube::kExitRadius;
    Touch pop("E:VACPOPOUT", board->mCollision);
    board->OnEvent(ball, pop.record);
    EXPECT_FLOAT_EQ(ball->mRadius, Ball::kPlayerRadius);
}

TEST_F(UpRaceBoard, TwoDrumRidersAreShotOffTogetherOnTheDrumsHundredAndSeventySixthTick) {
    auto board = Build();
    ASSERT_NE(board, nullptr);
    SpeedCylinder* drum = First<SpeedCylinder>(*board);
    ASSERT_NE(drum, nullptr);
    Ball* stays = PlayerBall(*board, 0);
    Ball* leaves = PlayerBall(*board, 1);
    // Moved along x but not along z, so that the launch check on z below holds the same starting
    // value for both balls.
    leaves->mPosition = Vec3(-5000, 5000, 5000);
    drum->AddRider(stays);
    drum->AddRider(leaves);  // touched once, then rolls away: still a rider
    for (int tick = 1; tick <= 176; ++tick) {
        // Adding a ball that already rides creates no second entry, as the count of 2 below shows.
        // It does renew the ticks without control, as a ball still lying on the drum would have
        // them renewed.
        drum->AddRider(stays);
        EXPECT_EQ(stays->mNoControlTicks, SpeedCylinder::kTouchNoControlTicks);
        drum->Update();
        // The state before the launch is checked up to tick 175, because the launch happens inside
        // the 176th Update and clears the riders and the count.
        if (tick < 176) {
            ASSERT_EQ(drum->SpinnerCount(), 2) << tick;
            EXPECT_EQ(drum->SpinCount(), tick);
            // The spin gains 0.25 a tick: 0.5 after the first, 20 after the 79th, since 0.25 +
            // 19.75 is 20. It then holds at 20 until the launch.
            EXPECT_FLOAT_EQ(drum->SpinSpeed(), std::min(0.25f + 0.25f * tick, 20.0f));
            EXPECT_TRUE(stays->mNoTumble);
        }
    }
    EXPECT_EQ(drum->SpinnerCount(), 0);
    EXPECT_EQ(drum->SpinCount(), 0);
    for (Ball* ball : {stays, leaves}) {
        EXPECT_EQ(ball->mSparkleTicks, SpeedCylinder::kLaunchSparkleTicks);
        EXPECT_FALSE(ball->mNoTumble);
        // Shot along +z, and one step taken at once.
        EXPECT_GT(ball->mMover->mVelocity.z, 50.0f);
        EXPECT_GT(ball->mPosition.z, 5030.0f);
    }
    // Without riders the drum slows to its idle turn.
    for (int tick = 0; tick < 200; ++tick) drum->Update();
    EXPECT_FLOAT_EQ(drum->SpinSpeed(), SpeedCylinder::kIdleSpin);
}

TEST_F(UpRaceBoard, ABallDeletedWhileATubeOrDrumHoldsItIsForgotten) {
    auto board = Build();
    ASSERT_NE(board, nullptr);
    SpeedCylinder* drum = First<SpeedCylinder>(*board);
    Ball* enemy = PlayerBall(*board, -1);
    // Put right at the intake so that a single tube update captures it. The drum needs no
    // position, since the rider is added directly.
    enemy->mPosition = board->VacTubeAt(0)->Intake() + Vec3(0, 26, 0);
    drum->AddRider(enemy);
    board->VacTubeAt(0)->Update();
    ASSERT_EQ(board->VacTubeAt(0)->Captured(), enemy);
    // The order matters: the board's machinery must let go of the pointer while the ball still
    // exists, then the list drops it, and then it can be deleted.
    board->ForgetBall(enemy);
    board->mBalls.Remove(enemy);
    delete enemy;
    EXPECT_EQ(board->VacTubeAt(0)->Captured(), nullptr);
    EXPECT_EQ(drum->SpinnerCount(), 0);
    // A pointer kept anywhere in the drum or the tube would be followed during these ticks, well
    // after the ball's memory was released.
    for (int tick = 0; tick < 200; ++tick) {
        drum->Update();
        board->VacTubeAt(0)->Update();
    }
}

}  // namespace
