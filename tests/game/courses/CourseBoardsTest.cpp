// The first three race boards built from the generated content in a running
// game, with and without their optional points, and destroyed again (the
// sanitizer build checks that nothing is deleted twice or left behind).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "framework/geometry/MeshCollision.h"
#include "framework/geometry/MeshPart.h"
#include "framework/geometry/Mover.h"
#include "framework/geometry/TouchRecord.h"
#include "game/core/Ball.h"
#include "game/core/Board.h"
#include "game/courses/BoardLevel1.h"
#include "game/courses/BoardLevel2.h"
#include "game/courses/BoardLevelCascade.h"
#include "game/courses/CourseFactory.h"
#include "game/courses/Mousetrap.h"
#include "game/courses/Sign.h"
#include "tests/game/GameHarness.h"
#include "tools/content/Course.h"
#include "tools/content/Files.h"
#include "tools/content/MeshFiles.h"

namespace {

// Loads the whole game before each test. A test that changes a world has to call OverrideWorld
// before it builds the board that reads it.
class CourseBoards : public gametest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // A skip in the base SetUp only returns from that function, so it has to be asked for
        // here, or loading would go on without a game that is set up.
        if (IsSkipped()) return;
        LoadEverything();
    }

    // A spoilt copy of a course world, read before the built one.
    void OverrideWorld(const char* name, const content::WorldDef& world) {
        content::ContentFolder(mUserRoot).Write(std::string(name) + ".meshworld", content::EncodeMeshWorld(world));
        // Found paths are cached, so without this an earlier lookup could still lead to the built
        // world.
        platform::PathResolver::Instance().InvalidateCache();
    }

    // Builds the board by its own type instead of through CreateRaceBoard, so a test can reach
    // members that Board itself lacks. The constructor does not load the course, hence the
    // separate Load. The caller owns the board, which goes at the end of the test body, before the
    // fixture's game.
    template <class B>
    std::unique_ptr<B> Build() {
        auto board = std::make_unique<B>(mGame.get());
        board->Load();
        return board;
    }
};

TEST_F(CourseBoards, TheRunGetsTheBuiltBoardsAndNothingForTheRest) {
    for (int n = 1; n <= 3; ++n) {
        // Owned inside the loop, so each board is destroyed before the next one is made.
        std::unique_ptr<Board> board(CreateRaceBoard(n));
        ASSERT_NE(board, nullptr) << n;
        const char* names[] = {"Board (Warm-Up)", "Board (Beginner)", "Board (Intermediate)"};
        EXPECT_STREQ(board->mDebugName, names[n - 1]);
        board->Load();
        ASSERT_NE(board->mWorld, nullptr);
        ASSERT_NE(board->mCollision, nullptr);
    }
    for (int n : {0, 16, -3}) EXPECT_EQ(CreateRaceBoard(n), nullptr) << n;
    for (int n = 0; n <= 16; ++n) EXPECT_EQ(CreateArenaBoard(n), nullptr) << n;
}

TEST_F(CourseBoards, TheFirstThreeCoursesUnlockNothingAtAnyDifficulty) {
    for (int difficulty : {GameApp::kPipsqueak, GameApp::kNormal, GameApp::kFrenzied}) {
        mGame->mDifficulty = difficulty;
        // The flags are copied after the difficulty is set and compared after the boards are made,
        // so a flag changed by making a board at that difficulty shows up.
        bool before[GameApp::kUnlockFlagCount];
        std::copy(std::begin(mGame->mUnlockFlags), std::end(mGame->mUnlockFlags), before);
        // Each board is a temporary that is destroyed within the same statement, without being
        // loaded.
        for (int n = 1; n <= 3; ++n) std::unique_ptr<Board>(CreateRaceBoard(n));
        EXPECT_TRUE(std::equal(std::begin(before), std::end(before), std::begin(mGame->mUnlockFlags)));
    }
}

TEST_F(CourseBoards, TheWarmUpBoardIsBuiltAndDestroyed) {
    auto board = Build<BoardLevel1>();
    EXPECT_EQ(board->mTitle, "WARM-UP RACE");
    EXPECT_EQ(board->mMusic, "Wumbler Nation");
    // The course itself makes nothing: every placed object is one the board
    // makes on every course.
    for (int32_t i = 0; i < board->mObjects.Count(); ++i) {
        MeshWorld* object = board->mObjects.Get(i);
        EXPECT_TRUE(dynamic_cast<Mousetrap*>(object) || dynamic_cast<Sign*>(object)) << i;
    }
}

TEST_F(CourseBoards, TheBeginnerBoardFindsEachBumperByItsExactName) {
    auto board = Build<BoardLevelCascade>();
    // One part for each number from 1 to 8; the numbers on either side give an empty list.
    for (int n = 1; n <= 8; ++n) EXPECT_EQ(board->BumperParts(n).size(), 1u) << n;
    EXPECT_TRUE(board->BumperParts(0).empty());
    EXPECT_TRUE(board->BumperParts(9).empty());
}

TEST_F(CourseBoards, ABeginnerCourseWithoutBumpersStillRuns) {
    content::WorldDef world = content::BuildBeginnerCourse();
    // Changes only the names, so the bumpers keep their shape in the course but the board's search
    // by number finds none. The parts hang on the root's direct children, so one level of nodes is
    // enough.
    for (content::WorldNode& leaf : world.root.children)
        for (content::Part& part : leaf.parts)
            if (part.name.rfind("N:BUMPER", 0) == 0) part.name = "n:bumper";  // not the exact name
    OverrideWorld("levels\\levelcascade", world);
    auto board = Build<BoardLevelCascade>();
    for (int n = 1; n <= 8; ++n) EXPECT_TRUE(board->BumperParts(n).empty()) << n;
    // The clock step fades the flashes, and must also work when no bumper has a part to light.
    board->UpdateClock();
}

TEST_F(CourseBoards, ABumperKicksTheBallAndLightsByItsNumber) {
    auto board = Build<BoardLevelCascade>();
    Ball ball(board.get());
    ball.mPosition = Vec3(0, 26, 600);
    struct Case {
        const char* part;
        int lit;  // 0: none
    } cases[] = {{"N:BUMPER3", 3}, {"n:bumper8", 8}, {"N:BUMPER9", 0}, {"N:BUMPER0", 0}, {"N:BUMPER", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.part);
        // A flash lasts 20 clock steps, so 25 are enough to clear the one from the case before.
        for (int i = 0; i < 25; ++i) board->UpdateClock();  // every flash dark again
        MeshPart part;
        part.SetName(c.part);
        TouchRecord touch;
        touch.mPart = &part;
        touch.mWorld = board->mCollision;
        // Set again for each case, because the last kick left the ball at 5, which would come out
        // as 10. Here 0.5 times 4 is 2, raised to 5, and the fall of -3 has to be gone afterwards.
        ball.mMover->SetVelocity(Vec3(0.5f, -3.0f, 0.0f));
        board->OnEvent(&ball, touch);
        // Every bumper kicks, lit or not.
        EXPECT_NEAR(ball.mMover->mVelocity.x, 5.0f, 1e-4f);
        EXPECT_EQ(ball.mMover->mVelocity.y, 0.0f);
        // No clock step lies between the touch and this check, so the lit bumper is still at
        // exactly 1.
        for (int n = 1; n <= 8; ++n) EXPECT_EQ(board->Flashes().Level(n), n == c.lit ? 1.0f : 0.0f) << n;
    }
    // A part of another name is no bumper.
    MeshPart other;
    // Shares its first six characters with the bumper names, so a match on less than the whole
    // word would kick the ball.
    other.SetName("N:BUMPY");
    TouchRecord touch;
    touch.mPart = &other;
    ball.mMover->SetVelocity(Vec3(0.5f, 0, 0));
    board->OnEvent(&ball, touch);
    EXPECT_FLOAT_EQ(ball.mMover->mVelocity.x, 0.5f);
}

TEST_F(CourseBoards, TheFlashOfAHitBumperFadesOutOverTwentyTicks) {
    auto board = Build<BoardLevelCascade>();
    Ball ball(board.get());
    MeshPart part;
    part.SetName("N:BUMPER5");
    TouchRecord touch;
    touch.mPart = &part;
    board->OnEvent(&ball, touch);
    EXPECT_TRUE(board->Flashes().Opaque(5));
    int ticks = 0;
    // The limit of 100 makes a flash that never goes out fail the count below instead of looping
    // for ever.
    while (board->Flashes().Level(5) > 0.0f && ticks < 100) {
        board->UpdateClock();
        ++ticks;
    }
    EXPECT_EQ(ticks, 20);
}

TEST_F(CourseBoards, EachBoardIsBuiltAndDestroyedWithAndWithoutItsOptionalPoints) {
    // At Normal, so traps and enemies are made where there are points.
    mGame->mDifficulty = GameApp::kNormal;
    // One race: its number for CreateRaceBoard, the world name to override, and the builder that
    // makes the world's content.
    struct Course {
        int race;
        const char* world;
        content::WorldDef (*build)();
    } courses[] = {{1, "levels\\level1", content::BuildWarmUpCourse},
                   {2, "levels\\levelcascade", content::BuildBeginnerCourse},
                   {3, "levels\\level2", content::BuildIntermediateCourse}};
    for (const Course& c : courses) {
        // The full course is written as an override too, so the two runs differ only in the points
        // and paths taken out.
        for (bool stripped : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.world << (stripped ? " without its optional points" : ""));
            content::WorldDef world = c.build();
            if (stripped) {
                // Only the starts and the safe spots are left.
                std::erase_if(world.points, [](const content::NamedPointDef& p) {
                    // rfind with position 0 tests for a prefix, so numbered names such as
                    // SAFESPOT02 are kept as well.
                    return p.name.rfind("START", 0) != 0 && p.name.rfind("SAFESPOT", 0) != 0;
                });
                world.paths.clear();
            }
            OverrideWorld(c.world, world);
            std::unique_ptr<Board> board(CreateRaceBoard(c.race));
            ASSERT_NE(board, nullptr);
            board->Load();
            if (stripped) {
                EXPECT_EQ(board->mObjects.Count(), 0);
                EXPECT_EQ(board->mBadBalls.Count(), 0);
            } else {
                EXPECT_GT(board->mObjects.Count(), 0);
            }
            // A few steps of the race with its objects, then it goes.
            for (int i = 0; i < 30; ++i) board->Update();
        }
    }
}

// One variation of the Intermediate course: an edit applied to a freshly built world, and what the
// board should own afterwards. The two counts are separate because a bridge can be placed without
// a collision.
struct BridgeCase {
    const char* name;
    std::function<void(content::WorldDef&)> points;
    int placed;       // bridges the board owns
    int colliders;    // bridge collisions it owns
};

// Counts the bridge by pointer in each of the board's lists. One that was added twice would count
// as 2, and an owner that deletes what it lists would delete it twice.
TEST_F(CourseBoards, TheBridgeIsHandedToTheBoardOnceWhateverItsPoints) {
    // Gives a pointer into the world's own points, so it must be used before a point is added,
    // which may move them. The cases that rename the point rely on the built course having one.
    auto bridgePoint = [](content::WorldDef& w) -> content::NamedPointDef* {
        for (content::NamedPointDef& p : w.points)
            if (p.name == "BRIDGE") return &p;
        return nullptr;
    };
    const BridgeCase cases[] = {
        {"one bridge", [](content::WorldDef&) {}, 1, 1},
        {"no bridge point", [&](content::WorldDef& w) { bridgePoint(w)->name = "NOTHING"; }, 0, 0},
        {"two bridge points", [&](content::WorldDef& w) { w.AddPoint("bridge2", {-1000, 0, 1000}); }, 1, 1},
        {"a bridge that does not collide", [&](content::WorldDef& w) { bridgePoint(w)->name = "BRIDGE(NOCOLLIDE)"; },
         1, 0},
    };
    for (const BridgeCase& c : cases) {
        SCOPED_TRACE(c.name);
        content::WorldDef world = content::BuildIntermediateCourse();
        c.points(world);
        // "NOTHING" is claimed by no code: the board makes nothing of it.
        OverrideWorld("levels\\level2", world);
        auto board = Build<BoardLevel2>();
        int placed = 0;
        for (int32_t i = 0; i < board->mObjects.Count(); ++i)
            if (board->mObjects.Get(i) == board->BridgeWorld()) ++placed;
        EXPECT_EQ(placed, c.placed);
        int colliders = 0, listed = 0;
        // The null check keeps a missing collision from matching an empty entry, so the count
        // stays 0 for a bridge without one.
        for (int32_t i = 0; i < board->mColliders.Count(); ++i)
            if (board->BridgeCollision() && board->mColliders.Get(i) == board->BridgeCollision()) ++colliders;
        // The level's collision keeps its own list of colliders, and the bridge has to be there
        // exactly as often as in the board's list.
        for (MeshCollision* listedWorld : board->mCollision->ColliderList())
            if (board->BridgeCollision() && listedWorld == board->BridgeCollision()) ++listed;
        EXPECT_EQ(colliders, c.colliders);
        EXPECT_EQ(listed, c.colliders);
        // The cycle runs with or without a placed bridge.
        for (int i = 0; i < 400; ++i) board->RunBridge();
        EXPECT_EQ(board->Bridge().GetState(), courses::BridgeCycle::kDown);  // tick 370 on
    }
}

TEST_F(CourseBoards, TheRisingBridgeAloneCarriesABallTouchingItsDeck) {
    auto board = Build<BoardLevel2>();
    auto* ball = new Ball(board.get());
    board->mBalls.Add(ball);
    const Vec3 pivot = board->Pivot();
    EXPECT_FLOAT_EQ(pivot.x, -1000.0f);
    MeshPart deck;
    deck.SetName("n:bridge");
    TouchRecord touch;
    touch.mPart = &deck;
    touch.mWorld = board->BridgeCollision();
    int carried = 0;
    // Covers the first rise completely. The state turns to rising at the end of tick 190 and
    // leaves it at the end of tick 280, so the touches of ticks 191 to 280 are marked, which makes
    // 90.
    for (int tick = 1; tick <= 355; ++tick) {
        // Cleared each tick, or a mark from an earlier touch would still be there once the bridge
        // has stopped rising.
        std::fill(std::begin(ball->mTouchFlags), std::end(ball->mTouchFlags), 0);
        // Put back to the same place each tick, so the distance measured below is the movement of
        // a single tick.
        ball->mPosition = pivot + Vec3(-200, 26, 0);
        board->OnEvent(ball, touch);
        const bool marked = ball->mTouchFlags[BoardLevel2::kCarriedFlag] != 0;
        EXPECT_EQ(marked, board->Bridge().GetState() == courses::BridgeCycle::kRising) << tick;
        // Runs after the touch, since the mark left by OnEvent decides whether this step carries
        // the ball.
        board->RunBridge();
        // Half a degree at about 202 units from the pivot moves the ball by some 1.76, far above
        // this limit, which only absorbs rounding.
        if ((ball->mPosition - (pivot + Vec3(-200, 26, 0))).Length() > 1e-3f) {
            ++carried;
            // Turned half a degree about z through the pivot: upward.
            EXPECT_GT(ball->mPosition.y, pivot.y + 26.0f);
        }
    }
    EXPECT_EQ(carried, 90);
    // The bridge follows its angle, and its collision with it.
    board->mBalls.Remove(ball);
    delete ball;
}

}  // namespace
