// The Wobbly race board built from the generated content in a running game:
// its platforms tuned by their points, its wave floor, and which touches
// make riders.
#include "game/courses/BoardLevel7.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/geometry/IndexedMesh.h"
#include "framework/geometry/MeshCollision.h"
#include "framework/geometry/MeshPart.h"
#include "framework/geometry/MeshWorldData.h"
#include "framework/geometry/TouchRecord.h"
#include "framework/graphics/Graphics.h"
#include "game/core/Ball.h"
#include "game/courses/CourseFactory.h"
#include "game/courses/Wavy.h"
#include "game/courses/Wobbly.h"
#include "tests/game/courses/CourseBoardFixture.h"
#include "tools/content/Course.h"
#include "tools/content/Files.h"
#include "tools/content/MeshFiles.h"

namespace {

// Builds the race board from the generated course, picks its platforms and wave floor out of the
// object list by type, and compares them with the board's tuning table and constants. Touches go
// straight to OnEvent, and who rides is then asked of the platform and the floor themselves. One
// test writes an altered course over the level file first, which has to happen before the board
// loads. The pointers found belong to the board and end with it.
class WobblyBoard : public gametest::CourseBoardFixture {
protected:
    std::unique_ptr<BoardLevel7> Build() {
        auto board = std::make_unique<BoardLevel7>(mGame.get());
        board->Load();
        return board;
    }

    // Objects are told apart by dynamic_cast, so classes derived from T count too, and they come
    // in the order of the board's list.
    template <class T>
    static std::vector<T*> ObjectsOf(Board& board) {
        std::vector<T*> out;
        for (int32_t i = 0; i < board.mObjects.Count(); ++i)
            if (auto* t = dynamic_cast<T*>(board.mObjects.Get(i))) out.push_back(t);
        return out;
    }

    // The record only points at the part, so the caller keeps the part alive until OnEvent has
    // returned. That is why it is passed in and not made here.
    static TouchRecord Touch(MeshPart& part, const char* name, MeshWorld* world) {
        part.SetName(name);
        TouchRecord touch;
        touch.mPart = &part;
        touch.mWorld = world;
        return touch;
    }
};

TEST_F(WobblyBoard, EveryPlatformIsTunedByTheNumberOfItsPoint) {
    auto board = Build();
    const auto platforms = ObjectsOf<Wobbly>(*board);
    ASSERT_EQ(platforms.size(), 7u);
    for (Wobbly* platform : platforms) {
        // The point it stands at names its tuning.
        int number = 0;
        // The platform does not keep its number, so it is found again through the point within
        // 0.001 of its home. WOBBLY has six letters, so the character at index 6 is the digit:
        // WOBBLY3 gives '3' - '0' = 3.
        for (const NamedPoint& p : board->mWorld->mWorldData->mPoints)
            if (p.mName.rfind("WOBBLY", 0) == 0 && (p.mPosition - platform->mHome).Length() < 1e-3f)
                number = p.mName[6] - '0';
        SCOPED_TRACE(number);
        const BoardLevel7::Tuning* tuning = BoardLevel7::TuningOf(number);
        ASSERT_NE(tuning, nullptr);
        EXPECT_EQ(platform->mLockX, tuning->lockX);
        EXPECT_EQ(platform->mLockZ, tuning->lockZ);
        EXPECT_EQ(platform->mMaxTiltX, tuning->maxX);
        EXPECT_EQ(platform->mMaxTiltZ, tuning->maxZ);
        EXPECT_EQ(platform->mSize, tuning->size);
        // It shares its template's geometry, runs each tick and is solid.
        EXPECT_EQ(platform->mData, board->PlatformTemplate(number)->mData);
        // Geometry is shared between platforms of one number, but each has a collision of its own,
        // and that has to be in the board's list for a ball to land on it.
        EXPECT_TRUE(board->mUpdateList.Contains(platform));
        EXPECT_TRUE(board->mColliders.Contains(platform->Collision()));
    }
}

TEST_F(WobblyBoard, TheWaveFloorIsBuiltRewritableAndTheOptionIsOffAgain) {
    auto board = Build();
    const auto floors = ObjectsOf<Wavy>(*board);
    ASSERT_EQ(floors.size(), 1u);
    Wavy& floor = *floors[0];
    EXPECT_EQ(floor.mSlices, BoardLevel7::kWaveSlices);
    EXPECT_EQ(floor.mAmplitude, BoardLevel7::kWaveAmplitude);
    EXPECT_EQ(floor.mWaves, 2);
    EXPECT_EQ(floor.mPhaseStep, BoardLevel7::kWavePhaseStep);
    ASSERT_NE(floor.mWorldData->mBuiltMesh, nullptr);
    EXPECT_TRUE(floor.mWorldData->mBuiltMesh->mDynamic);
    // The option belongs to the graphics and affects meshes built while it is on, so it must be
    // off once the floor is done. The level's own mesh, checked next, is accordingly not
    // rewritable.
    EXPECT_FALSE(mGame->mGraphics->mDynamicMeshes);
    EXPECT_FALSE(board->mWorld->mWorldData->mBuiltMesh->mDynamic);
    EXPECT_TRUE(board->mUpdateList.Contains(&floor));
    EXPECT_TRUE(board->mColliders.Contains(floor.Collision()));
}

TEST_F(WobblyBoard, OnlyAnActiveBallTouchingAnObjectsOwnPartRides) {
    auto board = Build();
    Wobbly* platform = ObjectsOf<Wobbly>(*board)[0];
    Wavy* floor = ObjectsOf<Wavy>(*board)[0];
    // Three things decide a ride: the part's name, the world it was touched on and whether the
    // ball is active. The second row shows that case does not matter and that the name may go on
    // after SQUAREWOBBLY.
    struct Case {
        const char* part;
        MeshWorld* world;
        bool active;
        bool ridesPlatform, ridesFloor;
    } cases[] = {
        {"N:SQUAREWOBBLY", platform->Collision(), true, true, false},
        {"n:squarewobbly2", platform->Collision(), true, true, false},
        {"N:SQUAREWOBBLY", platform->Collision(), false, false, false},
        {"N:WAVY", floor->Collision(), true, false, true},
        {"N:WAVY", floor->Collision(), false, false, false},
        // A part of that name on the level, or on the other kind, has no owner.
        {"N:SQUAREWOBBLY", board->mCollision, true, false, false},
        {"N:WAVY", platform->Collision(), true, false, false},
        {"N:SQUAREWOBBLY", floor->Collision(), true, false, false},
        {"N:WOBBLE", platform->Collision(), true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.part << (c.active ? "" : ", inactive"));
        Ball ball(board.get());
        ball.mActive = c.active;
        MeshPart part;
        board->OnEvent(&ball, Touch(part, c.part, c.world));
        EXPECT_EQ(platform->Rides(&ball), c.ridesPlatform);
        EXPECT_EQ(floor->Rides(&ball), c.ridesFloor);
        // The ball is a local that ends with this pass, so both objects have to drop it first;
        // otherwise they would hold a pointer to a dead ball and the next case could start with a
        // rider.
        platform->ForgetBall(&ball);
        floor->ForgetBall(&ball);
    }
}

TEST_F(WobblyBoard, TheBoardIsBuiltAndRunWithAndWithoutItsPlatformsAndFloor) {
    mGame->mDifficulty = GameApp::kNormal;
    for (bool stripped : {false, true}) {
        SCOPED_TRACE(stripped ? "without its objects' points" : "whole");
        content::WorldDef world = content::BuildWobblyCourse();
        if (stripped)
            std::erase_if(world.points, [](const content::NamedPointDef& p) {
                return p.name.rfind("WOBBLY", 0) == 0 || p.name.rfind("WAVY", 0) == 0;
            });
        // The changed course is written before the board is made, because Load reads it from
        // there. Each pass writes its own, so neither depends on what the other left.
        OverrideWorld("levels\\level7", world);
        std::unique_ptr<Board> board(CreateRaceBoard(BoardLevel7::kRaceNumber));
        ASSERT_NE(board, nullptr);
        EXPECT_STREQ(board->mDebugName, "Board (Wobbly)");
        board->Load();
        EXPECT_EQ(ObjectsOf<Wobbly>(*board).size(), stripped ? 0u : 7u);
        EXPECT_EQ(ObjectsOf<Wavy>(*board).size(), stripped ? 0u : 1u);
        // Thirty ticks show that the board's update copes with an empty set of platforms and no
        // floor, not just that loading does.
        for (int i = 0; i < 30; ++i) board->Update();
    }
}

}  // namespace
