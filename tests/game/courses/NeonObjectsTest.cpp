// The Neon race's tile and electrified floor on a bare board, tick by tick.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "framework/geometry/MeshCollision.h"
#include "framework/util/Random.h"
#include "game/core/Ball.h"
#include "game/core/Board.h"
#include "game/courses/DFloor.h"
#include "game/courses/NeonPlatform.h"
#include "tests/game/courses/ObstacleFixtures.h"

namespace {

using fixtures::NodeLayout;
using fixtures::PartLayout;

using obstacles::BareBoard;

// The turn happens inside one update: tick 75 takes the last step down to -200 and jumps to -100
// at once, so no row ever shows -200. The climb then needs 200 / 4 = 50 ticks to be back at 100 on
// tick 125.
TEST(NeonPlatformTest, SinksJumpsBackAndRisesInAHundredAndTwentyFiveTicks) {
    auto world = obstacles::Template("N:NEONPLATFORM");
    BareBoard bare;
    NeonPlatform tile(&bare.board, Vec3(0, 100, 0), *world);
    tile.Update();  // idle: nothing moves
    EXPECT_FLOAT_EQ(tile.Position().y, 100.0f);
    tile.LightUp();
    struct Row {
        int tick;
        float y;
        bool active, down;
    };
    // 300 down at 4 a tick (75 ticks), 100 back up at once, the last 200 at
    // 4 a tick (50 ticks).
    const Row rows[] = {{1, 96, true, true},     {74, -196, true, true}, {75, -100, true, false},
                        {76, -96, true, false},  {124, 96, true, false}, {125, 100, false, false},
                        {130, 100, false, false}};
    int tick = 0;
    for (const Row& row : rows) {
        while (tick < row.tick) {
            // Update stays true even after the ride is over, as the row for tick 130 needs; a
            // finished tile is idle, not gone.
            EXPECT_TRUE(tile.Update());
            ++tick;
            if (tick == 30) tile.LightUp();  // a touch while riding does not restart it
        }
        EXPECT_FLOAT_EQ(tile.Position().y, row.y) << tick;
        EXPECT_EQ(tile.Active(), row.active) << tick;
        EXPECT_EQ(tile.GoingDown(), row.down) << tick;
    }
    // Back in place, it can be lit again.
    tile.LightUp();
    EXPECT_TRUE(tile.Active());
}

// The reach is a square, not a circle: 22 to either side in x and in z counts, edge included, so
// the corner (-22, 22) is carried although it lies about 31 from the centre.
TEST(NeonPlatformTest, TakesDownOnlyTheBallsOverItsMiddle) {
    auto world = obstacles::Template("N:NEONPLATFORM");
    BareBoard bare;
    NeonPlatform tile(&bare.board, Vec3(500, 0, 500), *world);
    struct Case {
        Vec3 offset;
        bool carried;
    };
    const Case cases[] = {{{0, 26, 0}, true},       {{22, 26, 0}, true},     {{22.01f, 26, 0}, false},
                          {{0, 26, -22}, true},     {{0, 26, -22.01f}, false}, {{-22, 26, 22}, true},
                          {{0, 500, 0}, true}};  // height does not matter
    std::vector<Ball*> balls;
    for (const Case& c : cases) balls.push_back(bare.Add(tile.Position() + c.offset));
    tile.LightUp();
    // Ten ticks at 4 each lower the tile by 40, still on its way down. The balls are not updated
    // themselves, so a change in their height comes from the tile alone.
    for (int tick = 0; tick < 10; ++tick) tile.Update();
    for (size_t i = 0; i < balls.size(); ++i)
        EXPECT_FLOAT_EQ(balls[i]->mPosition.y, cases[i].offset.y - (cases[i].carried ? 40.0f : 0.0f)) << i;
}

// Gives each test a bare board with a collision world, and one electrified floor whose collision
// is listed there. The floor's collision belongs to the fixture while the world's list holds a
// plain pointer to it, which is what Listed looks for.
class DFloorTest : public ::testing::Test {
protected:
    void SetUp() override {
        mLevel = obstacles::Template("floor");
        mTemplate = obstacles::Template("electric floor");
        bare.board.mCollision = new MeshCollision(*mLevel);  // the board deletes it
    }
    // The pointer is cleared after the delete because the board is destroyed later, with the other
    // members, and must not find a dead collision world.
    void TearDown() override {
        delete bare.board.mCollision;
        bare.board.mCollision = nullptr;
    }
    // A floor placed as a board places it, its collision in the list.
    std::unique_ptr<DFloor> Make(int32_t firstSpell) {
        // TakeCollision hands the collision over to the caller, so it is kept in mCollision. Call
        // this once per test: a second call would free the first collision while the list still
        // points to it. SetPhase replaces the random first spell with a known one.
        auto floor = std::make_unique<DFloor>(&bare.board, Vec3(0, 0, 0), *mTemplate);
        mCollision.reset(floor->TakeCollision());
        bare.board.mCollision->AddToColliderList(mCollision.get());
        floor->SetPhase(DFloor::kSolid, firstSpell);
        return floor;
    }
    bool Listed() const {
        const auto& list = bare.board.mCollision->ColliderList();
        return std::find(list.begin(), list.end(), mCollision.get()) != list.end();
    }

    std::unique_ptr<MeshWorld> mLevel, mTemplate;
    std::unique_ptr<MeshCollision> mCollision;
    BareBoard bare;
};

// The first spell is random, from 0 to 99, so that is checked over several seeds. The collision is
// taken and deleted at once because this test never lists it.
TEST_F(DFloorTest, StartsSolidForLessThanAHundredTicks) {
    for (int32_t seed : {1, 2, 3, 4, 5, 6, 7, 8}) {
        gRandom.Seed(seed);
        DFloor floor(&bare.board, Vec3(), *mTemplate);
        delete floor.TakeCollision();
        EXPECT_EQ(floor.GetPhase(), DFloor::kSolid);
        EXPECT_GE(floor.PhaseTimer(), 0);
        EXPECT_LT(floor.PhaseTimer(), 100);
    }
}

// After the first spell of 10 ticks each phase lasts 75: the changes fall on ticks 10, 85, 160,
// 235, 310 and 385. The rows sit on both sides of most changes to catch a count that is off by
// one. The collision leaves the list on entering kGone and returns with kFlickeringBack, before
// the floor is solid again.
TEST_F(DFloorTest, CyclesSolidFlickeringGoneFlickeringAndIsOutOfTheWorldOnlyWhileGone) {
    auto floor = Make(10);
    struct Row {
        int tick;
        DFloor::Phase phase;
        bool listed;
    };
    const Row rows[] = {{9, DFloor::kSolid, true},           {10, DFloor::kFlickering, true},
                        {84, DFloor::kFlickering, true},     {85, DFloor::kGone, false},
                        {159, DFloor::kGone, false},         {160, DFloor::kFlickeringBack, true},
                        {234, DFloor::kFlickeringBack, true}, {235, DFloor::kSolid, true},
                        {309, DFloor::kSolid, true},         {310, DFloor::kFlickering, true},
                        {385, DFloor::kGone, false}};
    int tick = 0;
    for (const Row& row : rows) {
        while (tick < row.tick) {
            EXPECT_TRUE(floor->Update());
            ++tick;
        }
        EXPECT_EQ(floor->GetPhase(), row.phase) << tick;
        EXPECT_EQ(Listed(), row.listed) << tick;
        EXPECT_EQ(floor->Removed(), !row.listed) << tick;
    }
}

// A spell of 0 ends on the first update just as a spell of 1 does in the next test; the timer does
// not run on below zero.
TEST_F(DFloorTest, AFloorWithNoFirstSpellFlickersOnItsFirstTick) {
    auto floor = Make(0);
    floor->Update();
    EXPECT_EQ(floor->GetPhase(), DFloor::kFlickering);
}

TEST_F(DFloorTest, FlickersFiveTicksShownFiveHidden) {
    auto floor = Make(1);
    floor->Update();
    ASSERT_EQ(floor->GetPhase(), DFloor::kFlickering);
    std::string pattern;
    // Twenty ticks fit well inside the 75 of the flicker. Wherever the blink starts, at most four
    // ticks of a cut-off run come first, so a full five and five are complete by tick 14.
    for (int tick = 0; tick < 20; ++tick) {
        floor->Update();
        pattern += floor->Shown() ? '#' : '.';
    }
    // Whatever the phase of the blink, five of one then five of the other.
    EXPECT_TRUE(pattern.find("#####.....") != std::string::npos || pattern.find(".....#####") != std::string::npos)
        << pattern;
    EXPECT_EQ(pattern.find("######"), std::string::npos) << pattern;
    EXPECT_EQ(pattern.find("......"), std::string::npos) << pattern;
    // Solid floors always show; gone ones never.
    floor->SetPhase(DFloor::kSolid, 50);
    EXPECT_TRUE(floor->Shown());
    floor->SetPhase(DFloor::kGone, 50);
    EXPECT_FALSE(floor->Shown());
}

// SetPhase changes the phase and its timer but leaves the collision list alone; the list follows
// when Update moves from one phase to the next. A caller that sets kGone directly therefore hides
// the floor without opening a hole.
TEST_F(DFloorTest, APhaseSetDirectlyLeavesTheFloorSolidUntilItRuns) {
    auto floor = Make(50);
    floor->SetPhase(DFloor::kGone, 0);
    EXPECT_TRUE(Listed());  // unseen, but a ball still rolls on it
    EXPECT_FALSE(floor->Shown());
    floor->Update();
    EXPECT_EQ(floor->GetPhase(), DFloor::kFlickeringBack);
    EXPECT_TRUE(Listed());
}

}  // namespace
