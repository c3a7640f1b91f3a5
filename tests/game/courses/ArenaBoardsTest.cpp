// The arena family: its table, the boards the run is given, each arena's
// kicks, glass, launch pads and gravity switches, the machines of the
// obstacle arenas and their clocks, lights and floor colours, and the
// computer players of the Odd and Up arenas.

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "framework/geometry/Mover.h"
#include "game/core/GameApp.h"
#include "game/courses/ArenaTable.h"
#include "game/courses/CourseFactory.h"
#include "game/courses/Catapult.h"
#include "game/courses/Fan.h"
#include "game/courses/Gear.h"
#include "game/courses/Mace.h"
#include "game/courses/RumbleBoardBeginner.h"
#include "game/courses/RumbleBoardDizzy.h"
#include "game/courses/RumbleBoardExpert.h"
#include "game/courses/RumbleBoardTower.h"
#include "game/courses/RumbleBoardImpossible.h"
#include "game/courses/RumbleBoardUp.h"
#include "game/courses/RumbleBoardSky.h"
#include "game/courses/SkyPopCylinder.h"
#include "game/courses/RumbleBoardNeon.h"
#include "game/courses/DFloor.h"
#include "game/courses/RumbleBoardWobbly.h"
#include "game/courses/Wobbly.h"
#include "framework/geometry/MeshData.h"
#include "framework/geometry/MeshPart.h"
#include "framework/geometry/MeshWorld.h"
#include "game/courses/SinkPlatform.h"
#include "game/courses/Spinny.h"
#include "game/courses/UpLifter.h"
#include "game/courses/RumbleBoardGlass.h"
#include "game/courses/RumbleBoardMaster.h"
#include "game/courses/RumbleBoardOdd.h"
#include "game/courses/RumbleBoardToob.h"
#include "tests/game/core/BoardFixture.h"

namespace boardtest {
namespace {

using courses::ArenaRowFor;
using courses::ArenaRows;

// Works in the x-z plane because y is up here. A ball moving at (3, 4, 0) counts as 3, not 5,
// which is the speed the kicks below are worked out from.
float Horizontal(const Vec3& v) { return std::sqrt(v.x * v.x + v.z * v.z); }

// Arena numbers start at 1, while the table itself is an ordinary container. ArenaRowFor must
// therefore map 1 to the first row and 15 to the last. The row's own arenaNumber is compared so
// that a row out of order shows up.
TEST(ArenaTable, TheFifteenArenasInCourseOrderWithTheirOwnSpellings) {
    ASSERT_EQ(ArenaRows().size(), 15u);
    for (int n = 1; n <= 15; ++n) {
        const courses::ArenaRow* row = ArenaRowFor(n);
        ASSERT_NE(row, nullptr) << n;
        EXPECT_EQ(row->arenaNumber, n);
        // rfind with a start of 0 can match only at the very beginning, so this is a prefix test:
        // 0 means the name starts that way, and a name that does not gives npos.
        EXPECT_EQ(std::string(row->className).rfind("RumbleBoard", 0), 0u) << n;
        EXPECT_EQ(std::string(row->levelWorld).rfind("levels\\arena-", 0), 0u) << n;
    }
    // Both neighbours of the valid range give null, so a caller must stay within 1 to 15 or test
    // the result before using the row.
    EXPECT_EQ(ArenaRowFor(0), nullptr);
    EXPECT_EQ(ArenaRowFor(16), nullptr);
    // The Master arena goes by the Warm-Up arena's debug name; the
    // Impossible arena's title and song are spelt as they always were.
    EXPECT_STREQ(ArenaRowFor(14)->debugName, ArenaRowFor(1)->debugName);
    EXPECT_STREQ(ArenaRowFor(15)->title, "Impossible ARENA");
    EXPECT_STREQ(ArenaRowFor(15)->music, "Impossile Theme");
    EXPECT_STREQ(ArenaRowFor(1)->levelWorld, "levels\\arena-WarmUp");
    EXPECT_STREQ(ArenaRowFor(15)->levelWorld, "levels\\arena-impossible");
    EXPECT_EQ(ArenaRowFor(13)->extras.size(), 3u);
    EXPECT_STREQ(ArenaRowFor(11)->extras[0].name, "Levels\\Level7-Wobbly8");
}

// A kick multiplies the horizontal speed by the shape's factor, then holds the result between that
// shape's least and greatest speed. The rows below pin each of those steps, along with the loss of
// the vertical part.
TEST(ArenaTable, OneKickForEveryBumperAndPadOfTheRacesAndArenas) {
    struct Shape {
        const char* what;
        courses::KickShape shape;
    };
    const Shape shapes[] = {{"Beginner race", courses::kCascadeKick},
                            {"Beginner arena", courses::kBeginnerArenaKick},
                            {"Toob arena", courses::kToobArenaKick},
                            {"Neon arena", courses::kNeonArenaKick},
                            {"Impossible arena", courses::kImpossibleArenaKick}};
    struct In {
        Vec3 v;
        // Index s here belongs to index s in shapes, so the order of the two arrays must change
        // together.
        float out[5];  // horizontal speed after each shape's kick
    };
    // From 1.5 the speeds become 6, 7.5, 4.5, 7.5 and 3, so the factors are 4, 5, 3, 5 and 2. From
    // 0.5 they would give 2, 2.5, 1.5, 2.5 and 1, all under the least speed of their shape. A ball
    // with no horizontal speed has no direction to be kicked in, so it stays at 0 and is not
    // raised to the least.
    const In cases[] = {
        {Vec3(0, -6, 0), {0, 0, 0, 0, 0}},              // straight down: nowhere to kick
        {Vec3(0.5f, 0, 0), {5, 5, 3, 5, 2.25f}},        // raised to the least
        {Vec3(3, 4, 0), {10, 10, 9, 8, 4}},             // 12, 15, 9, 15, 6 before the caps
        {Vec3(0, 2, 1.5f), {6, 7.5f, 4.5f, 7.5f, 3}},   // kept as kicked
    };
    for (const In& c : cases) {
        for (int s = 0; s < 5; ++s) {
            const Vec3 out = courses::BumperKick(c.v, shapes[s].shape);
            // The vertical part is dropped outright, whatever it was, and so can be compared
            // exactly. The horizontal speed goes through a square root and needs a tolerance.
            EXPECT_EQ(out.y, 0.0f) << shapes[s].what;
            EXPECT_NEAR(Horizontal(out), c.out[s], 1e-4f) << shapes[s].what << " from " << c.v.x << "," << c.v.z;
        }
    }
}

// Every test on a live arena goes through LoadArena, which makes the board with the same factory
// function for all of them. The fixture holds one board at a time.
class ArenaBoards : public BoardFixture {
protected:
    // The arena the run would get, loaded over its world.
    template <class A>
    A* LoadArena(int number, int players = 2, int32_t difficulty = GameApp::kNormal) {
        // The run must exist before the board is made and loaded, since it carries the arena
        // number, player count and difficulty. Handing the board to mBoard releases the one before
        // it, so pointers taken from an earlier LoadArena call, balls included, must not be used
        // after the next one.
        MakeRun(Mode::kArena, number, players, difficulty);
        RumbleBoard* made = CreateArenaBoard(number);
        mBoard.reset(made);
        // If the factory makes some other class the cast gives null, Load is skipped and the
        // caller's ASSERT_NE stops the test. The board is already owned by mBoard, so nothing
        // leaks. Asking for plain RumbleBoard accepts any arena.
        A* arena = dynamic_cast<A*>(made);
        if (arena) arena->Load();
        return arena;
    }
};

TEST_F(ArenaBoards, TheRunGetsEachBuiltArenaWithItsRow) {
    for (int n : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}) {
        RumbleBoard* arena = LoadArena<RumbleBoard>(n);
        ASSERT_NE(arena, nullptr) << n;
        const courses::ArenaRow& row = *ArenaRowFor(n);
        EXPECT_STREQ(arena->mDebugName, row.debugName);
        EXPECT_EQ(arena->mTitle, row.title);
        EXPECT_EQ(arena->mMusic, row.music);
        EXPECT_EQ(arena->mTintR, row.tint.r);
        EXPECT_EQ(arena->mTintG, row.tint.g);
        EXPECT_EQ(arena->mTintB, row.tint.b);
        EXPECT_FALSE(arena->mLastCourse);
        ASSERT_NE(arena->mWorld, nullptr) << n;
        // There are four spawn platforms even though the run has only two players, so their number
        // does not follow the player count.
        EXPECT_EQ(arena->mSpawnPlatforms.Count(), 4) << n;
        EXPECT_NE(arena->mSafeSpots.Count(), 0) << n;
        for (int k = 0; k < 2; ++k) EXPECT_NE(BallOf(k), nullptr) << n;
    }
}

// The kick and the flash are separate. A part whose number is outside the arena's set of bumpers
// still kicks the ball but lights nothing: N:BUMPER5 lights bumper 5 in arena 10 and none in arena
// 2.
TEST_F(ArenaBoards, BumpersKickAndFlashOnlyTheirOwnNumbers) {
    struct Case {
        int arena;
        const char* part;
        int lit;      // the bumper lit, 0 for none
        // In arena 2 the speed 3 times 5 is 15, capped to 10. In arena 10 it is 3 times 3, which
        // is 9.
        float speed;  // after a kick from 3 along x
    };
    const Case cases[] = {
        {2, "N:BUMPER3", 3, 10.0f}, {2, "n:bumper4", 4, 10.0f}, {2, "N:BUMPER5", 0, 10.0f},
        {2, "N:BUMPER0", 0, 10.0f}, {10, "N:BUMPER5", 5, 9.0f}, {10, "N:BUMPER9", 0, 9.0f},
    };
    for (const Case& c : cases) {
        RumbleBoard* arena = LoadArena<RumbleBoard>(c.arena);
        ASSERT_NE(arena, nullptr);
        Ball* ball = BallOf(0);
        ball->mMover->SetVelocity(Vec3(3, 0, 0));
        arena->OnEvent(ball, Touch(c.part));
        EXPECT_NEAR(Horizontal(ball->mMover->mVelocity), c.speed, 1e-4f) << c.part;
        // The two arenas are different classes, each asked for its own Bumpers(). A case for a
        // third arena class needs another cast here, or the assertion below stops the test.
        const courses::ArenaBumpers* bumpers = nullptr;
        if (auto* b = dynamic_cast<RumbleBoardBeginner*>(arena)) bumpers = &b->Bumpers();
        if (auto* t = dynamic_cast<RumbleBoardToob*>(arena)) bumpers = &t->Bumpers();
        ASSERT_NE(bumpers, nullptr);
        for (int n = 1; n <= bumpers->Count(); ++n) {
            // The level is compared exactly because a touch sets it to full at once, and fading
            // starts only with the clock. Checking every bumper also proves that the neighbours
            // stay dark.
            EXPECT_EQ(bumpers->Level(n), n == c.lit ? 1.0f : 0.0f) << c.arena << " " << c.part << " bumper " << n;
            EXPECT_FALSE(bumpers->Parts(n).empty()) << c.arena << " bumper " << n;
        }
        // Dark again 20 ticks later.
        for (int i = 0; i < 20; ++i) arena->UpdateClock();
        for (int n = 1; n <= bumpers->Count(); ++n) EXPECT_EQ(bumpers->Level(n), 0.0f);
    }
}

TEST_F(ArenaBoards, GlassSlowsABallAndALaunchPadThrowsItUpFromTheLaunchPoint) {
    auto* glass = LoadArena<RumbleBoardGlass>(RumbleBoardGlass::kArenaNumber);
    ASSERT_NE(glass, nullptr);
    // The part is known by how its name begins: N:GLASS2 counts with its trailing digit, while
    // N:GLAS is one letter short and leaves the ball alone. The second touch uses the other ball
    // so the first one's ticks cannot hide a mistake.
    glass->OnEvent(BallOf(0), Touch("N:GLASS2"));
    EXPECT_EQ(BallOf(0)->mSlowedTicks, RumbleBoardGlass::kSlowedTicks);
    glass->OnEvent(BallOf(1), Touch("N:GLAS"));
    EXPECT_EQ(BallOf(1)->mSlowedTicks, 0);

    auto* master = LoadArena<RumbleBoardMaster>(RumbleBoardMaster::kArenaNumber);
    ASSERT_NE(master, nullptr);
    Ball* ball = BallOf(1);
    // The pad's name is matched without regard to case. The ball is moved to the launch point and
    // its velocity is replaced, not added to, so every throw goes straight up at the same speed
    // however the ball arrived.
    master->OnEvent(ball, Touch("e:launch2"));
    EXPECT_EQ(ball->mPosition, master->mWorld->FindPoint("LAUNCHPOINT"));
    EXPECT_EQ(ball->mMover->mVelocity, Vec3(0, RumbleBoardMaster::kLaunchSpeed, 0));
    EXPECT_EQ(ball->mNoControlTicks, RumbleBoardMaster::kLaunchNoControlTicks);
    EXPECT_EQ(ball->mSparkleTicks, RumbleBoardMaster::kLaunchSparkleTicks);
}

TEST(ArenaGravity, TheLastKnownTypeOfASwitchWins) {
    struct Case {
        const char* name;
        bool found;
        int32_t mode;
    };
    // X stands for the negative x direction but Z for the positive z one. In the fourth row UP
    // comes last, yet it is not a known type, so it is passed over and the X before it still
    // holds.
    const Case cases[] = {
        {"E:GRAVITY<TYPE>X</TYPE>", true, kGravityNegX},
        {"E:GRAVITY<type>z</type>", true, kGravityPosZ},
        {"E:GRAVITY<TYPE>Z</TYPE><TYPE>NORMAL</TYPE>", true, kGravityDown},
        {"E:GRAVITY<TYPE>NORMAL</TYPE><TYPE>X</TYPE><TYPE>UP</TYPE>", true, kGravityNegX},
        {"E:GRAVITY<TYPE>UP</TYPE>", false, -1},
        {"E:GRAVITY", false, -1},
    };
    for (const Case& c : cases) {
        // The -1 is no gravity mode. It must come back untouched when no known type is found,
        // which shows that GravityOf writes to mode only on success.
        int32_t mode = -1;
        EXPECT_EQ(RumbleBoardOdd::GravityOf(c.name, mode), c.found) << c.name;
        EXPECT_EQ(mode, c.mode) << c.name;
    }
}

TEST_F(ArenaBoards, TheOddArenaSwitchesGravityAndItsComputerPlayersPushInTheirBallsPlane) {
    // The controller code is set before the arena is loaded, so player 1 is a computer player from
    // the start.
    mGame->mControllerCode[1] = GameApp::kComputerPlayer;
    auto* odd = LoadArena<RumbleBoardOdd>(RumbleBoardOdd::kArenaNumber, 3);
    ASSERT_NE(odd, nullptr);
    Ball* ball = BallOf(1);
    odd->OnEvent(ball, Touch("E:GRAVITY<TYPE>X</TYPE>"));
    EXPECT_EQ(ball->mGravityMode, kGravityNegX);

    // The target stands off in x, y and z.
    ball->mPosition = Vec3(0, 126, 0);
    // Both possible targets stand at the same place, so the signs of the push are the same
    // whichever of them is picked. From (0, 126, 0) the offset is 300, 274 and 300, positive on
    // every axis.
    BallOf(0)->mPosition = Vec3(300, 400, 300);
    BallOf(2)->mPosition = Vec3(300, 400, 300);
    // Cleared so that what is read afterwards comes from the next call alone.
    ball->mPushAccumulator = Vec3();
    Vec3 out;
    odd->GetControlDirection(out, 1);
    // A computer player steers through the ball's push accumulator, and the returned direction
    // stays zero. With gravity along x the ball rolls in the y-z plane, so the x part of the
    // offset is left out of the push.
    EXPECT_TRUE(out.IsZero());
    EXPECT_EQ(ball->mPushAccumulator.x, 0.0f);
    EXPECT_GT(ball->mPushAccumulator.y, 0.0f);
    EXPECT_GT(ball->mPushAccumulator.z, 0.0f);

    // Back under normal gravity the plane is x-z again: the same target now gives a push along x
    // and none along y.
    odd->OnEvent(ball, Touch("E:GRAVITY<TYPE>NORMAL</TYPE>"));
    EXPECT_EQ(ball->mGravityMode, kGravityDown);
    ball->mPushAccumulator = Vec3();
    odd->GetControlDirection(out, 1);
    EXPECT_GT(ball->mPushAccumulator.x, 0.0f);
    EXPECT_EQ(ball->mPushAccumulator.y, 0.0f);

    // A waiting ball or one whose player is done is never a target.
    BallOf(0)->mWaiting = true;
    mGame->Record(2)->mFinished = true;
    // One call could miss a bad choice by luck, so the pick is repeated, with the target cleared
    // each time to force a new one. Players 0 and 2 are both ruled out, and a ball never targets
    // itself, so it must stay null.
    for (int i = 0; i < 100; ++i) {
        ball->mTargetBall = nullptr;
        odd->GetControlDirection(out, 1);
        ASSERT_EQ(ball->mTargetBall, nullptr);
    }
}

// How many objects of a kind the board updates.
template <class T>
int UpdatedOf(Board& board, std::vector<T*>* out = nullptr) {
    int n = 0;
    // The cast also accepts classes derived from T, so they are counted with it.
    for (int32_t i = 0; i < board.mUpdateList.Count(); ++i)
        if (T* made = dynamic_cast<T*>(board.mUpdateList.Get(i))) {
            ++n;
            // Matches are added to whatever the vector already holds. The pointers are borrowed
            // from the board and are good only until the next arena is loaded.
            if (out) out->push_back(made);
        }
    return n;
}

// These counts are for the default difficulty, kNormal. Difficulty can change what an arena is
// given, as the tests at kPipsqueak show.
TEST_F(ArenaBoards, ObstacleArenasMakeTheirMachinesFromTheirPoints) {
    auto* dizzy = LoadArena<RumbleBoardDizzy>(RumbleBoardDizzy::kArenaNumber);
    ASSERT_NE(dizzy, nullptr);
    std::vector<Spinny*> discs;
    EXPECT_EQ(UpdatedOf<Spinny>(*dizzy, &discs), 2);
    // An arena disc swings its speed; a race disc turns steadily.
    for (Spinny* disc : discs) EXPECT_NE(disc->SpinChange(), 0.0f);
    EXPECT_EQ(UpdatedOf<SinkPlatform>(*dizzy), 4);

    auto* up = LoadArena<RumbleBoardUp>(RumbleBoardUp::kArenaNumber);
    ASSERT_NE(up, nullptr);
    EXPECT_EQ(UpdatedOf<UpLifter>(*up), 2);

    auto* impossible = LoadArena<RumbleBoardImpossible>(RumbleBoardImpossible::kArenaNumber);
    ASSERT_NE(impossible, nullptr);
    std::vector<Gear*> cogs;
    EXPECT_EQ(UpdatedOf<Gear>(*impossible, &cogs), 4);
    for (Gear* cog : cogs) EXPECT_EQ(cog->mSpeed, RumbleBoardImpossible::kGearSpeed);
}

TEST_F(ArenaBoards, TheImpossibleArenasBouncePadsFlingABallAlongTheGround) {
    auto* impossible = LoadArena<RumbleBoardImpossible>(RumbleBoardImpossible::kArenaNumber);
    ASSERT_NE(impossible, nullptr);
    Ball* ball = BallOf(1);
    ball->mMover->SetVelocity(Vec3(3, 4, 0));
    impossible->OnEvent(ball, Touch("N:BOUNCE2"));
    EXPECT_EQ(ball->mMover->mVelocity.y, 0.0f);
    // The horizontal speed 3 times 2 is 6, held to this arena's greatest speed of 4. The upward 4
    // adds nothing to it.
    EXPECT_NEAR(Horizontal(ball->mMover->mVelocity), courses::kImpossibleArenaKick.maxSpeed, 1e-4f);
    ball->mMover->SetVelocity(Vec3(3, 4, 0));
    // One letter short of the pad's name, so not even the vertical speed is touched.
    impossible->OnEvent(ball, Touch("N:BOUNC"));
    EXPECT_EQ(ball->mMover->mVelocity, Vec3(3, 4, 0));
}

// Player 1 is a computer player in the Up arena; the table sets where the
// four balls stand and who else is human, and says which balls it may go for.
TEST_F(ArenaBoards, UpArenaComputerPlayersGoForHigherBallsOrNearbyHumans) {
    struct Case {
        const char* what;
        // Indexed by player, so heights[1] is the computer player's own ball.
        float heights[4];
        bool player0Human;
        std::set<int> targets;
    };
    // Being high up is judged by the ball's own height, not by comparison with the chaser. In the
    // third row ball 3 at 146 is a candidate although player 1 stands at 226, while the human at
    // 126 is 100 below and drops out. Only when nobody qualifies is any other ball taken, and
    // never the chaser's own.
    const Case cases[] = {
        {"all on the floor: only the human at its height", {126, 126, 126, 126}, true, {0}},
        {"one ball 20 up is always a candidate", {126, 126, 126, 146}, true, {0, 3}},
        {"a human far below is no candidate", {126, 226, 126, 146}, true, {3}},
        {"no candidate: any other ball", {126, 126, 126, 126}, false, {0, 2, 3}},
    };
    for (const Case& c : cases) {
        // Codes are set for all four players on every round, because the game object outlives each
        // case and would keep the previous one's choice.
        mGame->mControllerCode[0] = c.player0Human ? 1 : GameApp::kComputerPlayer;
        for (int k = 1; k < 4; ++k) mGame->mControllerCode[k] = GameApp::kComputerPlayer;
        auto* up = LoadArena<RumbleBoardUp>(RumbleBoardUp::kArenaNumber, 4);
        ASSERT_NE(up, nullptr);
        for (int k = 0; k < 4; ++k) {
            Ball* b = BallOf(k);
            ASSERT_NE(b, nullptr);
            // The balls are put in a plain state of play, since a waiting ball or one with its
            // control locked could change who is picked for reasons the table does not describe.
            b->mPosition = Vec3(100.0f * float(k), c.heights[k], 50);
            b->mWaiting = false;
            b->mActive = true;
            b->mNoControlTicks = 0;
        }
        Ball* ball = BallOf(1);
        std::set<int> seen;
        // The pick varies from call to call, so the test gathers every ball ever chosen and
        // compares the whole set. With three equally likely candidates, the chance of missing one
        // in 200 calls is vanishingly small. A lower count would make the test fail now and then.
        for (int i = 0; i < 200; ++i) {
            ball->mTargetBall = nullptr;
            Vec3 out;
            up->GetControlDirection(out, 1);
            EXPECT_TRUE(out.IsZero());
            for (int k = 0; k < 4; ++k)
                if (ball->mTargetBall == BallOf(k)) seen.insert(k);
        }
        EXPECT_EQ(seen, c.targets) << c.what;
    }
}

// While mNoControlTicks runs, the computer player neither pushes nor picks a target. The second
// half repeats the call with the lock gone, to show that the lock alone held it back.
TEST_F(ArenaBoards, UpArenaComputerPlayerWithControlLockedIsNotPushed) {
    mGame->mControllerCode[1] = GameApp::kComputerPlayer;
    auto* up = LoadArena<RumbleBoardUp>(RumbleBoardUp::kArenaNumber, 3);
    ASSERT_NE(up, nullptr);
    Ball* ball = BallOf(1);
    ball->mNoControlTicks = 5;
    ball->mPushAccumulator = Vec3();
    ball->mTargetBall = nullptr;
    Vec3 out;
    up->GetControlDirection(out, 1);
    EXPECT_TRUE(out.IsZero());
    EXPECT_TRUE(ball->mPushAccumulator.IsZero());
    EXPECT_EQ(ball->mTargetBall, nullptr);
    ball->mNoControlTicks = 0;
    // Placed 100 to the side at the same height, so there is a direction to push in. The push must
    // stay level.
    BallOf(0)->mPosition = ball->mPosition + Vec3(100, 0, 0);
    up->GetControlDirection(out, 1);
    EXPECT_FALSE(ball->mPushAccumulator.IsZero());
    EXPECT_EQ(ball->mPushAccumulator.y, 0.0f);
}

TEST_F(ArenaBoards, TowerMacesSwingOutOfStepFromTheStartAndItsCatapultThrowsFurther) {
    auto* tower = LoadArena<RumbleBoardTower>(RumbleBoardTower::kArenaNumber);
    ASSERT_NE(tower, nullptr);
    ASSERT_EQ(tower->Maces().Count(), 2);
    for (int i = 0; i < 2; ++i) EXPECT_TRUE(tower->Maces().Get(i)->mArmed) << i;
    // The first mace starts at the beginning of its swing, while the second starts at the far end,
    // already down and waiting. That difference is what keeps the two apart.
    EXPECT_EQ(tower->Maces().Get(0)->Swing(), 0.0f);
    EXPECT_EQ(tower->Maces().Get(1)->Swing(), Mace::kSlammed);
    EXPECT_EQ(tower->Maces().Get(1)->GetPhase(), Mace::kLying);
    EXPECT_EQ(tower->Maces().Get(1)->Wait(), RumbleBoardTower::kSecondMaceWait);
    ASSERT_EQ(tower->Catapults().Count(), 1);
    Catapult* catapult = tower->Catapults().Get(0);
    EXPECT_EQ(catapult->mLaunchSpeed, RumbleBoardTower::kLaunchSpeed);

    // A ball in the cup is taken once; a second touch while it waits does nothing.
    Ball* ball = BallOf(1);
    // The touch carries the catapult's own collision world as well as the part name, tying the
    // event to this catapult.
    tower->OnEvent(ball, Touch("E:CATAPULTBOTTOM", catapult->Collision()));
    EXPECT_EQ(catapult->mLoad, ball);
    EXPECT_EQ(ball->mNoControlTicks, Catapult::kCupNoControlTicks);
    // Kept from before the second touch: if that touch loaded the ball again, the countdown would
    // start over and a ball resting in the cup could put off its own launch.
    const int32_t countdown = catapult->FireCountdown();
    tower->OnEvent(ball, Touch("e:catapultbottom", catapult->Collision()));
    EXPECT_EQ(catapult->FireCountdown(), countdown);
}

TEST_F(ArenaBoards, AtPipsqueakTheTowerHasNoMacesAndTheExpertNoFans) {
    auto* tower = LoadArena<RumbleBoardTower>(RumbleBoardTower::kArenaNumber, 2, GameApp::kPipsqueak);
    ASSERT_NE(tower, nullptr);
    EXPECT_EQ(tower->Maces().Count(), 0);
    EXPECT_EQ(tower->Catapults().Count(), 1);
    auto* expert = LoadArena<RumbleBoardExpert>(RumbleBoardExpert::kArenaNumber, 2, GameApp::kPipsqueak);
    ASSERT_NE(expert, nullptr);
    EXPECT_EQ(expert->Fans().Count(), 0);
    // The turns go on over no fans at all.
    for (int i = 0; i < 1200; ++i) expert->StepFans();
    EXPECT_GT(expert->FanTimer(), 0);
}

TEST_F(ArenaBoards, ExpertFansTakeTurnsOneBlowingAfterEachCalm) {
    auto* expert = LoadArena<RumbleBoardExpert>(RumbleBoardExpert::kArenaNumber);
    ASSERT_NE(expert, nullptr);
    ASSERT_EQ(expert->Fans().Count(), 3);
    int supers = 0;
    for (int i = 0; i < 3; ++i) {
        const Fan* fan = expert->Fans().Get(i);
        EXPECT_TRUE(fan->Arena());
        EXPECT_TRUE(fan->Stopped());
        supers += fan->Super() ? 1 : 0;
    }
    EXPECT_EQ(supers, 1);
    // Counts a fan as running until it has fully stopped, so one that is still slowing down is
    // included.
    auto running = [&] {
        int n = 0;
        for (int i = 0; i < 3; ++i) n += expert->Fans().Get(i)->Stopped() ? 0 : 1;
        return n;
    };
    // Starts at 1, so this makes 499 steps and leaves the 500th to the call below. The fan must
    // start on exactly that step, not before it.
    for (int step = 1; step < 500; ++step) expert->StepFans();
    EXPECT_EQ(running(), 0);
    expert->StepFans();  // step 500
    EXPECT_EQ(running(), 1);
    for (int step = 501; step <= 1000; ++step) expert->StepFans();
    // At the end of the turn the fan has been asked to stop but may still be winding down, so
    // either state is accepted.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(expert->Fans().Get(i)->StopRequested() || expert->Fans().Get(i)->Stopped());
    // The new timer is a full cycle plus a calm of varying length, so only its range can be
    // tested: from kFanCycle up to, but not including, kFanCycle plus kCalmSpread.
    EXPECT_GE(expert->FanTimer(), RumbleBoardExpert::kFanCycle);
    EXPECT_LT(expert->FanTimer(), RumbleBoardExpert::kFanCycle + RumbleBoardExpert::kCalmSpread);
}

// The first material of a world, children before their parents' parts, that
// has no texture; null when a textured one comes first.
const MeshMaterial* FirstPlainMaterial(MeshWorld& world) {
    // Goes depth first. A child that gives null does not end the search; the next child, and then
    // this world's own parts, are still tried.
    for (auto& child : world.mChildren)
        if (const MeshMaterial* found = FirstPlainMaterial(*child)) return found;
    // A world may only group its children and have no mesh of its own.
    if (world.mData == nullptr) return nullptr;
    // Parts without a material are skipped. The first one that has a material settles the answer
    // for this world, and later parts are not looked at.
    for (auto& part : world.mData->mParts)
        if (const MeshMaterial* m = world.mData->MaterialOf(*part))
            return m->texture == nullptr && m->textureName.empty() ? m : nullptr;
    return nullptr;
}

TEST_F(ArenaBoards, TheWobblyFloorIsPaintedGreenAndTheSpawnPlatformsTakeIt) {
    auto* wobbly = LoadArena<RumbleBoardWobbly>(RumbleBoardWobbly::kArenaNumber);
    ASSERT_NE(wobbly, nullptr);
    const MeshMaterial* floor = FirstPlainMaterial(*wobbly->mWorld);
    ASSERT_NE(floor, nullptr);
    const MeshRgba green{RumbleBoardWobbly::kFloorR, RumbleBoardWobbly::kFloorG, RumbleBoardWobbly::kFloorB, 1.0f};
    // The same constants go in and come out without arithmetic, so exact comparison of floats
    // holds here.
    EXPECT_EQ(floor->diffuse, green);
    EXPECT_EQ(floor->ambient, green);
    EXPECT_EQ(floor->emissive, (MeshRgba{0, 0, 0, 1}));
    EXPECT_FALSE(floor->translucent);
    ASSERT_NE(wobbly->mSpawnPlatformWorld, nullptr);
    // The colour is tested only if the platform's search ends at an untextured material; otherwise
    // there is nothing to compare.
    if (const MeshMaterial* platform = FirstPlainMaterial(*wobbly->mSpawnPlatformWorld)) {
        EXPECT_EQ(platform->diffuse, green);
    }
    EXPECT_EQ(UpdatedOf<Wobbly>(*wobbly), 1);

    // A floor whose first material is textured has no colour to paint.
    auto* beginner = LoadArena<RumbleBoardBeginner>(RumbleBoardBeginner::kArenaNumber);
    ASSERT_NE(beginner, nullptr);
    EXPECT_FALSE(beginner->RecolourFloor(1, 0, 0));
}

TEST_F(ArenaBoards, AWobblyPlatformCarriesOnlyBallsInPlayWhileTheFightRuns) {
    auto* wobbly = LoadArena<RumbleBoardWobbly>(RumbleBoardWobbly::kArenaNumber);
    ASSERT_NE(wobbly, nullptr);
    std::vector<Wobbly*> platforms;
    ASSERT_EQ(UpdatedOf<Wobbly>(*wobbly, &platforms), 1);
    Wobbly* platform = platforms[0];
    Ball* ball = BallOf(1);
    MeshWorld* touched = platform->Collision();
    // Each touch below changes one condition: first the ball is out of play, then the fight is
    // over, and last both are right. Only the last may add a rider, and its name also shows that
    // case and a trailing digit do not matter.
    wobbly->mStarted = true;
    ball->mActive = false;
    wobbly->OnEvent(ball, Touch("N:SQUAREWOBBLY", touched));
    EXPECT_EQ(platform->RiderCount(), 0);
    ball->mActive = true;
    wobbly->mFightOver = true;
    wobbly->OnEvent(ball, Touch("N:SQUAREWOBBLY", touched));
    EXPECT_EQ(platform->RiderCount(), 0);
    wobbly->mFightOver = false;
    wobbly->OnEvent(ball, Touch("n:squarewobbly2", touched));
    EXPECT_EQ(platform->RiderCount(), 1);
}

TEST_F(ArenaBoards, TheNeonArenaLightsItsBallsAndItsLightFollowsTheFight) {
    auto* neon = LoadArena<RumbleBoardNeon>(RumbleBoardNeon::kArenaNumber, 3);
    ASSERT_NE(neon, nullptr);
    EXPECT_EQ(UpdatedOf<DFloor>(*neon), 1);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(BallOf(k)->mShellMaterial.mEmissive, Color(1, 1, 0, 1)) << k;
    ASSERT_NE(neon->GetLight(), nullptr);
    EXPECT_EQ(neon->GetLight()->mType, Light::kPoint);
    EXPECT_EQ(neon->GetLight()->mRange, RumbleBoardNeon::kLightRange);
    // The list is walked through a cursor, which First and Next must share.
    const int32_t c = neon->mBalls.NewCursor();
    int n = 0;
    // The count goes up after the body, so inside it n is the ball's index: the first ball gets x
    // 300 and the second z -90.
    for (Ball* ball = neon->mBalls.First(c); ball; ball = neon->mBalls.Next(c), ++n)
        ball->mPosition = Vec3(n == 0 ? 300.0f : 0.0f, 500.0f, n == 1 ? -90.0f : 0.0f);
    ASSERT_GT(n, 0);
    const Vec3 at = neon->LightPoint();
    // The light hangs over the average of the balls. With three of them that is x 100 and z -30.
    // Its height is fixed, so the balls' y of 500 has no effect.
    EXPECT_NEAR(at.x, 300.0f / float(n), 1e-3f);
    EXPECT_EQ(at.y, RumbleBoardNeon::kLightHeight);
    EXPECT_NEAR(at.z, -90.0f / float(n), 1e-3f);

    // Only a part named exactly N:BUMP kicks.
    Ball* ball = BallOf(1);
    ball->mMover->SetVelocity(Vec3(3, 4, 0));
    // Unlike the numbered bumpers of other arenas, a trailing digit here means no kick. For the
    // exact name, 3 times 5 is 15, held to 8.
    neon->OnEvent(ball, Touch("N:BUMP1"));
    EXPECT_EQ(ball->mMover->mVelocity, Vec3(3, 4, 0));
    neon->OnEvent(ball, Touch("n:bump"));
    EXPECT_EQ(ball->mMover->mVelocity.y, 0.0f);
    EXPECT_NEAR(Horizontal(ball->mMover->mVelocity), courses::kNeonArenaKick.maxSpeed, 1e-4f);
}

TEST(ArenaSky, TheFieldAlternatesLikeAChessBoardAndTheEdgeByNumber) {
    for (int a = 0; a < 36; ++a) {
        // a / 6 is the row and a % 6 the column of the 6 by 6 field. Slot 6 is row 1, column 0, an
        // odd sum and so kind 1; slot 7 is row 1, column 1, an even sum and so kind 2.
        const int expected = (a / 6 + a % 6) % 2 == 0 ? 2 : 1;
        EXPECT_EQ(RumbleBoardSky::CylinderKind(a), expected) << a;
    }
    // Edge cylinders follow the 36 field slots, so their number is the slot less 35. Odd numbers
    // are kind 2 and even ones kind 1.
    EXPECT_EQ(RumbleBoardSky::CylinderKind(36), 2);  // edge cylinder 1
    EXPECT_EQ(RumbleBoardSky::CylinderKind(37), 1);  // edge cylinder 2
    EXPECT_EQ(RumbleBoardSky::CylinderKind(59), 1);  // edge cylinder 24
}

TEST(ArenaSky, ThePatternsPopTheirShapes) {
    // Slots run along the rows, so these are columns 2 and 3 of rows 2 and 3, the middle four.
    EXPECT_EQ(RumbleBoardSky::PatternSlots(0), (std::vector<int>{14, 15, 20, 21}));
    EXPECT_EQ(RumbleBoardSky::PatternSlots(2).size(), 36u);
    // The rim of the field: the first row, the last row backwards, then the left and right columns
    // without their corners. That is 6 + 6 + 4 + 4 = 20 slots, none twice. The comparison includes
    // the order.
    EXPECT_EQ(RumbleBoardSky::PatternSlots(3),
              (std::vector<int>{0, 1, 2, 3, 4, 5, 35, 34, 33, 32, 31, 30, 24, 18, 12, 6, 29, 23, 17, 11}));
    // Patterns 4, 5 and 1 vary from call to call, so their shape is tested many times over instead
    // of against a fixed list: a whole row, a whole column, and one to nine scattered slots within
    // the field.
    for (int i = 0; i < 50; ++i) {
        const std::vector<int> row = RumbleBoardSky::PatternSlots(4);
        ASSERT_EQ(row.size(), 6u);
        EXPECT_EQ(row[0] % 6, 0);
        for (int k = 1; k < 6; ++k) EXPECT_EQ(row[k], row[0] + k);
        const std::vector<int> column = RumbleBoardSky::PatternSlots(5);
        ASSERT_EQ(column.size(), 6u);
        EXPECT_LT(column[0], 6);
        for (int k = 1; k < 6; ++k) EXPECT_EQ(column[k], column[0] + 6 * k);
        const std::vector<int> scatter = RumbleBoardSky::PatternSlots(1);
        EXPECT_GE(scatter.size(), 1u);
        EXPECT_LE(scatter.size(), 9u);
        for (int slot : scatter) EXPECT_TRUE(slot >= 0 && slot < 36) << slot;
    }
}

TEST_F(ArenaBoards, TheSkyArenaFillsItsSlotsPopsOnTimeAndPaintsItsFloor) {
    auto* sky = LoadArena<RumbleBoardSky>(RumbleBoardSky::kArenaNumber);
    ASSERT_NE(sky, nullptr);
    for (int slot = 0; slot < RumbleBoardSky::kSlotCount; ++slot) EXPECT_NE(sky->Slot(slot), nullptr) << slot;
    // The slots are numbered 0 to 59, and asking for the one just past the end gives null.
    EXPECT_EQ(sky->Slot(60), nullptr);
    EXPECT_EQ(sky->PillarCount(), 4u);
    const MeshMaterial* floor = FirstPlainMaterial(*sky->mWorld);
    ASSERT_NE(floor, nullptr);
    EXPECT_EQ(floor->diffuse, (MeshRgba{RumbleBoardSky::kFloorR, RumbleBoardSky::kFloorG, RumbleBoardSky::kFloorB, 1}));

    // The first clock step brings the first pattern and the first burst.
    sky->mStarted = true;
    sky->UpdateClock();
    EXPECT_EQ(sky->PatternTimer(), RumbleBoardSky::kPatternTicks);
    EXPECT_EQ(sky->EdgeTimer(), RumbleBoardSky::kEdgeTicks);
    // The timer falls by one a step and is set again on the step after it reaches 0, which is why
    // the interval is one longer than kEdgeTicks.
    for (int i = 0; i < 250; ++i) sky->UpdateClock();
    EXPECT_EQ(sky->EdgeTimer(), 0);
    sky->UpdateClock();
    EXPECT_EQ(sky->EdgeTimer(), RumbleBoardSky::kEdgeTicks);  // a burst every 251 steps
    // Every field cylinder goes up for the whole-field pattern.
    sky->PopPattern(2);
    // Only "not down" can be asked, because cylinders popped by the earlier steps may be at a
    // different stage from those that have just started.
    for (int slot = 0; slot < 36; ++slot) EXPECT_NE(sky->Slot(slot)->mState, SkyPopCylinder::kDown) << slot;
}

TEST_F(ArenaBoards, AtPipsqueakTheSkyHasNoCylindersAndItsClocksPassOverTheEmptySlots) {
    auto* sky = LoadArena<RumbleBoardSky>(RumbleBoardSky::kArenaNumber, 2, GameApp::kPipsqueak);
    ASSERT_NE(sky, nullptr);
    for (int slot = 0; slot < RumbleBoardSky::kSlotCount; ++slot) EXPECT_EQ(sky->Slot(slot), nullptr) << slot;
    sky->mStarted = true;
    // With a burst on the first step and every 251 after it, 900 steps include bursts at 1, 252,
    // 503 and 754.
    for (int i = 0; i < 900; ++i) sky->UpdateClock();
    // Each pattern and a burst are then called directly, so no pattern depends on being picked by
    // the clock. There is nothing to compare afterwards: getting through the calls with every slot
    // null is the result.
    for (int p = 0; p < 6; ++p) sky->PopPattern(p);
    sky->BurstEdges();
}

}  // namespace
}  // namespace boardtest
