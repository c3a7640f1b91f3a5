// The Neon race board built from the generated content in a running game:
// the balls' lights, the objects it places, the lights floor and what its
// surfaces do.
#include "game/courses/BoardLevelDark.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/geometry/MeshCollision.h"
#include "framework/geometry/MeshPart.h"
#include "framework/geometry/TouchRecord.h"
#include "framework/graphics/Light.h"
#include "game/core/Ball.h"
#include "game/core/PlayerRecord.h"
#include "game/courses/CourseFactory.h"
#include "game/courses/DFloor.h"
#include "game/courses/NeonPlatform.h"
#include "tests/game/courses/CourseBoardFixture.h"
#include "tools/content/Course.h"
#include "tools/content/Files.h"
#include "tools/content/MeshFiles.h"

namespace {

// Builds the board for a chosen number of players, then passes touch records straight to OnEvent
// and reads the effect from the lights, the count of lights that are off, and the board's update
// list. That list is how the tests tell whether the lights floor is running: it stays among the
// board's objects throughout but is updated only while some ball's light is off. The players must
// be settled before the board is built, because lights are made only for those who race.
class NeonRaceBoard : public gametest::CourseBoardFixture {
protected:
    // The board for one or two players.
    std::unique_ptr<BoardLevelDark> Build(int players) {
        // All four records are written, so a second Build in the same test does not inherit the
        // earlier player count. With one player, record 0 is active and 1 to 3 are inactive.
        for (int k = 0; k < 4; ++k) mGame->Record(k)->mInactive = k >= players;
        return BuildRace<BoardLevelDark>();
    }

    Ball* BallOf(int k) { return mGame->Record(k)->mBall; }
    // Compares addresses, so it answers for this very object and not for another of the same kind.
    static bool Runs(Board& board, MeshWorld* object) {
        for (int32_t i = 0; i < board.mUpdateList.Count(); ++i)
            if (board.mUpdateList.Get(i) == object) return true;
        return false;
    }
};

TEST_F(NeonRaceBoard, EachRacingPlayerCarriesALightThatFollowsItsBall) {
    for (int players : {1, 2}) {
        SCOPED_TRACE(players);
        auto board = Build(players);
        ASSERT_NE(board, nullptr);
        EXPECT_EQ(board->mTitle, "NEON RACE");
        ASSERT_NE(board->BallLight(0), nullptr);
        // With a single player the second light does not exist, so callers must expect null.
        EXPECT_EQ(board->BallLight(1) != nullptr, players == 2);
        for (int k = 0; k < players; ++k) {
            Light* light = board->BallLight(k);
            EXPECT_EQ(light->mType, Light::kPoint);
            EXPECT_FLOAT_EQ(light->mRange, 400.0f);
            EXPECT_FLOAT_EQ(light->mDiffuse.r, 10.0f);
            EXPECT_FLOAT_EQ(light->mDiffuse.b, 0.0f);
            EXPECT_EQ(light->mSlot, k);
            // The light already hangs 30 above its ball before the first tick.
            EXPECT_FLOAT_EQ(light->mPosition.y, BallOf(k)->mPosition.y + 30.0f);
            EXPECT_FLOAT_EQ(BallOf(k)->mShellMaterial.mEmissive.g, 1.0f);
            EXPECT_FLOAT_EQ(BallOf(k)->mShellMaterial.mEmissive.b, 0.0f);
            EXPECT_FALSE(BallOf(k)->mShellMaterial.mTranslucent);
        }
        // One tick puts the light at its full offset from the ball, sideways as well as up.
        board->UpdateClock();
        for (int k = 0; k < players; ++k) {
            const Vec3 off = board->BallLight(k)->mPosition - BallOf(k)->mPosition;
            EXPECT_FLOAT_EQ(off.x, 20.0f);
            EXPECT_FLOAT_EQ(off.y, 30.0f);
            EXPECT_FLOAT_EQ(off.z, -20.0f);
        }
    }
}

TEST_F(NeonRaceBoard, PlacesTilesFloorsAndElectrodesAndKeepsTheLightsFloorStill) {
    auto board = Build(1);
    ASSERT_NE(board, nullptr);
    int tiles = 0, floors = 0;
    // Counts by actual type, since the object list mixes tiles, floors and whatever else the board
    // places.
    for (int32_t i = 0; i < board->mObjects.Count(); ++i) {
        tiles += dynamic_cast<NeonPlatform*>(board->mObjects.Get(i)) != nullptr;
        floors += dynamic_cast<DFloor*>(board->mObjects.Get(i)) != nullptr;
    }
    EXPECT_EQ(tiles, 3);
    EXPECT_EQ(floors, 3 + 2 + 1);  // three numbered, two electrodes, the lights floor
    ASSERT_NE(board->LightsFloor(), nullptr);
    EXPECT_EQ(board->LightsFloor()->GetPhase(), DFloor::kGone);
    EXPECT_FALSE(Runs(*board, board->LightsFloor()));
    // Each tile and floor is updated except the lights floor: 3 + 6 - 1 = 8.
    EXPECT_EQ(board->mUpdateList.Count(), tiles + floors - 1);
    for (int i = 0; i < 200; ++i) board->Update();
    EXPECT_EQ(board->LightsFloor()->GetPhase(), DFloor::kGone);
}

TEST_F(NeonRaceBoard, ATileLightsOnlyFromItsOwnSurface) {
    auto board = Build(1);
    ASSERT_NE(board, nullptr);
    NeonPlatform* tile = nullptr;
    for (int32_t i = 0; i < board->mObjects.Count() && !tile; ++i) tile = dynamic_cast<NeonPlatform*>(board->mObjects.Get(i));
    ASSERT_NE(tile, nullptr);
    // The surface name is right but the touched world is the course's mesh, not the tile's, so
    // nothing may light. The tile is found by its collision mesh, the name only selects the kind
    // of event.
    Touch elsewhere("N:NEONPLATFORM", board->mCollision);
    board->OnEvent(BallOf(0), elsewhere.record);
    EXPECT_FALSE(tile->Active());
    Touch own("n:neonplatform", tile->Collision());
    board->OnEvent(BallOf(0), own.record);
    EXPECT_TRUE(tile->Active());
}

TEST_F(NeonRaceBoard, TheLightsGoOffAndOnOncePerBallAndTheFloorRunsUntilBothAreBack) {
    auto board = Build(2);
    ASSERT_NE(board, nullptr);
    DFloor* floor = board->LightsFloor();
    ASSERT_NE(floor, nullptr);
    Touch off("E:LIGHTSOFF", board->mCollision);
    // The suffix in brackets must not stop the name from matching; other tests use the plain
    // E:LIGHTSON.
    Touch on("E:LIGHTSON(2)", board->mCollision);
    struct Step {
        int player;
        Touch* touch;
        bool light0, light1;
        int count;
        bool floorRuns;
    };
    // The count is the number of balls whose light is off, and the floor runs while it is above
    // zero. It goes 1, 1, 2, 1, 1, 1, 0, 0: repeats change nothing, and player 0, having passed
    // both surfaces, cannot switch its light off again.
    const Step steps[] = {
        {0, &off, false, true, 1, true},  {0, &off, false, true, 1, true},   // once per ball
        {1, &off, false, false, 2, true}, {0, &on, true, false, 1, true},
        {0, &on, true, false, 1, true},   {0, &off, true, false, 1, true},   // passed already
        {1, &on, true, true, 0, false},   {1, &on, true, true, 0, false},
    };
    int i = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(i++);
        board->OnEvent(BallOf(step.player), step.touch->record);
        EXPECT_EQ(board->BallLight(0)->mEnabled, step.light0);
        EXPECT_EQ(board->BallLight(1)->mEnabled, step.light1);
        EXPECT_EQ(board->LightsOffCount(), step.count);
        EXPECT_EQ(Runs(*board, floor), step.floorRuns);
        // Ticking moves the floor out of its resting state, so the checks after the loop prove
        // that stopping really resets it.
        if (step.floorRuns) board->UpdateClock();  // it flickers while it runs
    }
    // Stopped, it is set back still and unseen.
    EXPECT_EQ(floor->GetPhase(), DFloor::kGone);
    EXPECT_EQ(floor->PhaseTimer(), 0);
}

TEST_F(NeonRaceBoard, ABallOfNoPlayerOrWithoutALightLeavesTheLightsAlone) {
    auto board = Build(1);
    ASSERT_NE(board, nullptr);
    // -1 is no player, 1 and 3 are records that are not racing and so have no light, and 7 lies
    // beyond the four records.
    for (int owner : {-1, 1, 3, 7}) {
        SCOPED_TRACE(owner);
        auto* ball = new Ball(board.get());
        ball->mOwner = owner;
        board->mBalls.Add(ball);
        Touch off("E:LIGHTSOFF", board->mCollision);
        board->OnEvent(ball, off.record);
        EXPECT_TRUE(board->BallLight(0)->mEnabled);
        EXPECT_EQ(board->LightsOffCount(), 0);
        EXPECT_FALSE(Runs(*board, board->LightsFloor()));
        Touch on("E:LIGHTSON", board->mCollision);
        // Switching on must be ignored too, or the count would fall below zero.
        board->OnEvent(ball, on.record);
        EXPECT_EQ(board->LightsOffCount(), 0);
    }
}

TEST_F(NeonRaceBoard, WithoutALightsFloorTheSurfacesOnlySwitchTheLights) {
    content::WorldDef world = content::BuildNeonCourse();
    // DFLOOR4 is the point the lights floor is made from; the other floors stay.
    std::erase_if(world.points, [](const content::NamedPointDef& p) { return p.name == "DFLOOR4"; });
    OverrideWorld("levels\\leveldark", world);
    auto board = Build(1);
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->LightsFloor(), nullptr);
    // Taken as a baseline, because a floor that started running would add one entry to the list.
    const int32_t running = board->mUpdateList.Count();
    Touch off("E:LIGHTSOFF", board->mCollision);
    board->OnEvent(BallOf(0), off.record);
    EXPECT_FALSE(board->BallLight(0)->mEnabled);
    EXPECT_EQ(board->mUpdateList.Count(), running);
    // Ticks while a light is off and there is no floor to run, which the board must survive.
    for (int i = 0; i < 5; ++i) board->Update();
    Touch on("E:LIGHTSON", board->mCollision);
    board->OnEvent(BallOf(0), on.record);
    EXPECT_TRUE(board->BallLight(0)->mEnabled);
    EXPECT_EQ(board->LightsOffCount(), 0);
}

TEST_F(NeonRaceBoard, TheZoopSoundsAtMostOnceInAHundredTicksPerBall) {
    auto board = Build(1);
    ASSERT_NE(board, nullptr);
    Ball* ball = BallOf(0);
    Touch zoop("E:ZOOP", board->mCollision);
    board->OnEvent(ball, zoop.record);
    // The test reads the cooldown in place of the sound: a touch that is accepted sets it to 100.
    EXPECT_EQ(ball->mEventCooldowns[BoardLevelDark::kZoopCooldown], 100);
    // Touched again while it counts down: the count is not renewed.
    ball->mEventCooldowns[BoardLevelDark::kZoopCooldown] = 40;
    board->OnEvent(ball, zoop.record);
    EXPECT_EQ(ball->mEventCooldowns[BoardLevelDark::kZoopCooldown], 40);
    // Set by hand instead of waiting out the ticks; at zero the next touch is accepted and the
    // full count starts again.
    ball->mEventCooldowns[BoardLevelDark::kZoopCooldown] = 0;
    board->OnEvent(ball, zoop.record);
    EXPECT_EQ(ball->mEventCooldowns[BoardLevelDark::kZoopCooldown], 100);
}

}  // namespace
