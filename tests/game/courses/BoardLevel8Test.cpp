// The Toob race board built from the generated content in a running game:
// what its points make at each difficulty, its branches, the saws' alerts
// and teeth, and its bumpers.
#include "game/courses/BoardLevel8.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "framework/geometry/MeshPart.h"
#include "framework/geometry/MeshWorldData.h"
#include "framework/geometry/Mover.h"
#include "framework/geometry/TouchRecord.h"
#include "framework/util/Random.h"
#include "game/core/Ball.h"
#include "game/core/GameApp.h"
#include "game/core/PlayerRecord.h"
#include "game/courses/BlockDawg.h"
#include "game/courses/CourseFactory.h"
#include "game/courses/Fallout.h"
#include "game/courses/Saw.h"
#include "game/courses/SmallSaw.h"
#include "game/courses/Spinny.h"
#include "tests/game/GameHarness.h"
#include "tools/content/Course.h"
#include "tools/content/Files.h"
#include "tools/content/MeshFiles.h"

namespace {

// Builds the race board from the generated course, or from a copy with points or paths taken out,
// and feeds it touches by hand. A test that changes the course calls OverrideWorld before Build,
// because the board reads the level file while loading. Part finds a real part of the level, and
// Touch sends it to OnEvent together with the world it was touched on, which is how the board
// tells a saw's or a spinny's own part from a like-named one on the level. Results are read from
// the ball's mover, its cooldowns and the objects' alert flags. The random generator is seeded for
// each test, so branch choices repeat.
class ToobBoard : public gametest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // A skip in the base SetUp does not end this one, so it has to be asked for here before
        // anything is loaded.
        if (IsSkipped()) return;
        LoadEverything();
        gRandom.Seed(3);
    }

    void OverrideWorld(const content::WorldDef& world) {
        content::ContentFolder(mUserRoot).Write("levels\\level8.meshworld", content::EncodeMeshWorld(world));
        // Paths already looked up may be cached, so the cache is dropped for the next load to find
        // the file just written.
        platform::PathResolver::Instance().InvalidateCache();
    }

    std::unique_ptr<BoardLevel8> Build(int difficulty) {
        mGame->mDifficulty = difficulty;
        // One player racing, so the board has a ball of its own.
        mGame->Record(0)->mInactive = false;
        // The cast is unchecked and relies on the factory making this class for this race number.
        std::unique_ptr<BoardLevel8> board(static_cast<BoardLevel8*>(CreateRaceBoard(BoardLevel8::kRaceNumber)));
        board->Load();
        return board;
    }

    static Ball* FirstBall(Board& board) {
        Ball* ball = board.mBalls.Get(0);
        EXPECT_NE(ball, nullptr);
        return ball;
    }

    template <class T>
    static int Count(Board& board) {
        // dynamic_cast also accepts derived classes, so a small saw counts under Saw as well.
        int n = 0;
        for (int32_t k = 0; k < board.mObjects.Count(); ++k)
            if (dynamic_cast<T*>(board.mObjects.Get(k))) ++n;
        return n;
    }

    static void Touch(Board& board, Ball* ball, MeshPart& part, MeshWorld* world = nullptr) {
        TouchRecord touch;
        touch.mPart = &part;
        // Without a world given, the touch counts as one on the level itself. A test about an
        // object's own part has to pass that object's collision.
        touch.mWorld = world != nullptr ? world : board.mCollision;
        board.OnEvent(ball, touch);
    }

    // A part of the course world by its exact name.
    static MeshPart& Part(Board& board, const char* name) {
        std::vector<MeshPart*> parts;
        board.mWorld->FindParts(name, parts);
        // This check reports a missing name but does not stop the test. The at(0) below then
        // throws, where an unchecked index would read past an empty list.
        EXPECT_FALSE(parts.empty()) << name;
        return *parts.at(0);
    }
};

TEST_F(ToobBoard, ItsPointsMakeEveryObjectAtNormalAndNoSawsOrBlocksAtPipsqueak) {
    struct Case {
        int difficulty;
        int spinnies, saws, smallSaws, fallouts, dawgs;
    };
    const Case cases[] = {{GameApp::kPipsqueak, 1, 0, 0, 1, 0},
                          {GameApp::kNormal, 1, 1, 1, 1, 3},
                          {GameApp::kFrenzied, 1, 1, 1, 1, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.difficulty);
        auto board = Build(c.difficulty);
        EXPECT_EQ(Count<Spinny>(*board), c.spinnies);
        // A small saw is a saw too.
        EXPECT_EQ(Count<Saw>(*board) - Count<SmallSaw>(*board), c.saws);
        EXPECT_EQ(Count<SmallSaw>(*board), c.smallSaws);
        EXPECT_EQ(Count<Fallout>(*board), c.fallouts);
        EXPECT_EQ(Count<BlockDawg>(*board), c.dawgs);
        EXPECT_EQ(board->BigSaw() != nullptr, c.saws > 0);
        EXPECT_EQ(board->GetSmallSaw() != nullptr, c.smallSaws > 0);
        ASSERT_NE(board->GetFallout(), nullptr);
        // Everything made moves with the board and collides.
        EXPECT_EQ(board->mUpdateList.Count(), board->mObjects.Count() - board->mMousetraps.Count());
        int big = 0;
        for (int32_t k = 0; k < board->mObjects.Count(); ++k)
            if (auto* dawg = dynamic_cast<BlockDawg*>(board->mObjects.Get(k)); dawg && dawg->mVariant) ++big;
        // Of the three blocks exactly one is of the variant kind.
        EXPECT_EQ(big, c.dawgs > 0 ? 1 : 0);
        for (int i = 0; i < 30; ++i) board->Update();
    }
}

TEST_F(ToobBoard, OnlyTheWholeSawNamesMakeSaws) {
    auto board = Build(GameApp::kNormal);
    struct Case {
        const char* name;
        const char* made;  // the class, or null
    };
    // Saw names must match in full, in any case: SAW and SAW2 make saws, SAW3 and SAWPATH do not.
    // The others match by their beginning, so spinny9, FALLOUT1b and BLOCKDAWG3x are accepted,
    // while FALLOUT2 and BLOCKDAWG4 fail on the digit.
    const Case cases[] = {{"SAW", "Saw"},        {"saw", "Saw"},         {"SAW2", "SmallSaw"}, {"Saw2", "SmallSaw"},
                          {"SAW3", nullptr},     {"SAWX", nullptr},      {"SAWPATH", nullptr}, {"SA", nullptr},
                          {"spinny9", "Spinny"}, {"FALLOUT1b", "Fallout"}, {"FALLOUT2", nullptr},
                          {"BLOCKDAWG3x", "BlockDawg"}, {"BLOCKDAWG4", nullptr}, {"BRANCH(A)-POS01", nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NamedPoint point;
        point.mName = c.name;
        point.mPosition = Vec3(0, 100, 2200);
        MeshWorld* object = nullptr;
        MeshCollision* collider = nullptr;
        board->CreateObject(c.name, object, collider, point);
        // A refused name has to leave both results null, as a collider without its object would
        // belong to nothing.
        if (c.made == nullptr) {
            EXPECT_EQ(object, nullptr);
            EXPECT_EQ(collider, nullptr);
            continue;
        }
        ASSERT_NE(object, nullptr);
        EXPECT_NE(collider, nullptr);
        // The small saw is asked for first, because it would also pass the test for a plain saw.
        const std::string kind = dynamic_cast<SmallSaw*>(object)  ? "SmallSaw"
                                 : dynamic_cast<Saw*>(object)     ? "Saw"
                                 : dynamic_cast<Spinny*>(object)  ? "Spinny"
                                 : dynamic_cast<Fallout*>(object) ? "Fallout"
                                 : dynamic_cast<BlockDawg*>(object) ? "BlockDawg"
                                                                    : "?";
        EXPECT_EQ(kind, c.made);
        // The board owns what it was given.
        board->mObjects.Add(object);
        board->mColliders.Add(collider);
    }
}

TEST_F(ToobBoard, ASawOrBlockWhosePathIsMissingIsNotMade) {
    content::WorldDef world = content::BuildToobCourse();
    // Every path but DAWGPATH2 goes, so both saws and two of the three blocks are left without
    // one, and a single block remains.
    std::erase_if(world.paths, [](const content::PathDef& p) { return p.name != "DAWGPATH2"; });
    OverrideWorld(world);
    auto board = Build(GameApp::kFrenzied);
    EXPECT_EQ(board->BigSaw(), nullptr);
    EXPECT_EQ(board->GetSmallSaw(), nullptr);
    EXPECT_EQ(Count<BlockDawg>(*board), 1);
    // The small saw's alert and the (A) branch find no saw and set nothing.
    Ball* ball = FirstBall(*board);
    // The alert part is still on the level although its saw is not, so the board has to check for
    // the saw before waking it.
    Touch(*board, ball, Part(*board, "E:ALERTSAW2"));
    Touch(*board, ball, Part(*board, "E:BRANCH(A)"));
    for (int i = 0; i < 30; ++i) board->Update();
}

TEST_F(ToobBoard, ASmallSawWithoutItsFalloutRunsToTheEndAndFallsAway) {
    content::WorldDef world = content::BuildToobCourse();
    std::erase_if(world.points, [](const content::NamedPointDef& p) { return p.name == "FALLOUT1"; });
    OverrideWorld(world);
    auto board = Build(GameApp::kNormal);
    ASSERT_EQ(board->GetFallout(), nullptr);
    ASSERT_NE(board->GetSmallSaw(), nullptr);
    // The alert is set directly, so the saw sets out without a ball touching anything.
    board->GetSmallSaw()->mAlert = true;
    bool gone = false;
    // Update returns false once the saw is done. It is called on the saw itself, so the board does
    // not act on that answer, and the loop makes no further call after it. The limit of 2000 keeps
    // a saw that does not finish from hanging the test.
    for (int i = 0; i < 2000 && !gone; ++i) gone = !board->GetSmallSaw()->Update();
    EXPECT_TRUE(gone);
}

// One layout of a branch's points and the number of exits it should yield. As exits are read in
// order from 1, those found are the first entries of numbers.
struct ExitCase {
    const char* what;
    std::vector<int> numbers;  // exits written: POS and VECTOR n
    std::vector<int> posOnly;  // exits written without their VECTOR
    size_t found;
};

TEST_F(ToobBoard, ABranchsExitsRunFromTheFirstToTheFirstOneMissing) {
    const ExitCase cases[] = {{"none", {}, {}, 0},
                              {"one", {1}, {}, 1},
                              {"three", {1, 2, 3}, {}, 3},
                              {"a gap after the first", {1, 3, 4}, {}, 1},
                              {"no first", {2, 3}, {}, 0},
                              {"a position without its aim", {1}, {2}, 1},
                              {"at most five", {1, 2, 3, 4, 5, 6}, {}, 5}};
    for (const ExitCase& c : cases) {
        SCOPED_TRACE(c.what);
        content::WorldDef world = content::BuildToobCourse();
        for (int n : c.numbers) {
            char pos[32], aim[32];
            // The number is written with two digits, so exit 3 becomes BRANCHX-POS03 with
            // BRANCHX-VECTOR03 as its aim.
            std::snprintf(pos, sizeof pos, "BRANCHX-POS%02d", n);
            std::snprintf(aim, sizeof aim, "BRANCHX-VECTOR%02d", n);
            // The x position is ten times the number, so an exit that comes back tells which one
            // it is.
            world.AddPoint(pos, {float(n) * 10, 0, 500});
            world.AddPoint(aim, {float(n) * 10, 0, 700});
        }
        for (int n : c.posOnly) {
            char pos[32];
            std::snprintf(pos, sizeof pos, "BRANCHX-POS%02d", n);
            world.AddPoint(pos, {0, 0, 500});
        }
        OverrideWorld(world);
        auto board = Build(GameApp::kNormal);
        const auto exits = board->BranchExits("BRANCHX");
        ASSERT_EQ(exits.size(), c.found);
        for (size_t k = 0; k < exits.size(); ++k) {
            // With exits 1, 3 and 4 written, the search stops at the missing 2: one exit comes
            // back, at x = 10, and 3 and 4 are not reached.
            EXPECT_EQ(exits[k].position.x, float(c.numbers[k]) * 10);
            EXPECT_EQ(exits[k].aim.z, 700.0f);
        }
        // A branch without exits sends nobody anywhere.
        if (c.found == 0) {
            MeshPart part;
            part.SetName("E:BRANCHX");
            Ball* ball = FirstBall(*board);
            // The ball is given a speed first, so that a branch which wrongly stopped or
            // redirected it would show.
            ball->mMover->SetVelocity(Vec3(1, 0, 1));
            Touch(*board, ball, part);
            EXPECT_FALSE(ball->mTeleportPending);
            EXPECT_EQ(ball->mMover->mVelocity.x, 1.0f);
        }
    }
}

TEST_F(ToobBoard, ABranchShootsTheBallOutOfEachExitAboutAThirdOfTheTime) {
    auto board = Build(GameApp::kNormal);
    Ball* ball = FirstBall(*board);
    const auto exits = board->BranchExits("BRANCH(A)");
    ASSERT_EQ(exits.size(), 3u);
    std::array<int, 3> hits{};
    MeshPart& branch = Part(*board, "E:BRANCH(A)");
    const int kTries = 3000;
    for (int t = 0; t < kTries; ++t) {
        // The flag is cleared before each touch, or one left from the try before would pass for a
        // new teleport.
        ball->mTeleportPending = false;
        Touch(*board, ball, branch);
        ASSERT_TRUE(ball->mTeleportPending);
        for (size_t k = 0; k < 3; ++k) {
            // The ball's centre goes one radius and 1 more above the exit point, so that it does
            // not start inside the floor.
            const Vec3 at = exits[k].position + Vec3(0, ball->mRadius + 1, 0);
            if ((ball->mTeleportPosition - at).Length() < 1e-3f) ++hits[k];
        }
        // Out along the exit's aim at 2.
        const Vec3 v = ball->mMover->mVelocity;
        ASSERT_NEAR(v.Length(), BoardLevel8::kBranchSpeed, 1e-4f);
        // The z speed equals the whole speed, so the exits of this branch aim straight along
        // positive z.
        ASSERT_NEAR(v.z, BoardLevel8::kBranchSpeed, 1e-4f);
    }
    EXPECT_EQ(hits[0] + hits[1] + hits[2], kTries);
    for (int h : hits) {
        // An even share of 3000 is 1000, and the limits are 840 and 1170. Chance alone strays by
        // about 26, so a fair choice stays well within them.
        EXPECT_GT(h, kTries * 28 / 100);
        EXPECT_LT(h, kTries * 39 / 100);
    }
}

TEST_F(ToobBoard, TheBBranchShootsTwiceAsFastAndOnlyTheABranchStartsTheBigSaw) {
    struct Case {
        const char* part;
        float speed;
        bool alerts;
    };
    const Case cases[] = {{"E:BRANCH(A)", 2.0f, true}, {"E:BRANCH(B)", 4.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.part);
        // Each case needs a new board, because an alert set by the first would still be there for
        // the second.
        auto board = Build(GameApp::kNormal);
        Ball* ball = FirstBall(*board);
        Touch(*board, ball, Part(*board, c.part));
        EXPECT_NEAR(ball->mMover->mVelocity.Length(), c.speed, 1e-4f);
        // The shot is level, whatever the heights of the exit and its aim.
        EXPECT_EQ(ball->mMover->mVelocity.y, 0.0f);
        ASSERT_NE(board->BigSaw(), nullptr);
        EXPECT_EQ(board->BigSaw()->mAlert, c.alerts);
        EXPECT_FALSE(board->GetSmallSaw()->mAlert);
    }
}

TEST_F(ToobBoard, TheSmallSawsAlertWakesIt) {
    auto board = Build(GameApp::kNormal);
    Touch(*board, FirstBall(*board), Part(*board, "E:ALERTSAW2"));
    EXPECT_TRUE(board->GetSmallSaw()->mAlert);
    EXPECT_FALSE(board->BigSaw()->mAlert);
}

TEST_F(ToobBoard, TheSawsTeethThrowABallOnlyWhileLoweringAndThenNotFor50Ticks) {
    auto board = Build(GameApp::kNormal);
    Saw* saw = board->BigSaw();
    ASSERT_NE(saw, nullptr);
    saw->mAlert = true;
    std::vector<MeshPart*> teeth;
    saw->FindParts("N:SAWTEETH", teeth);
    ASSERT_FALSE(teeth.empty());
    Ball* ball = FirstBall(*board);
    // Speed and bonk immunity are cleared before each touch, so that any speed afterwards comes
    // from this throw and an earlier bonk cannot hold it back. The touch is made on the saw's own
    // collision, without which the teeth would not count.
    auto touchTeeth = [&] {
        ball->mMover->SetVelocity(Vec3(0, 0, 0));
        ball->mBonkImmunityTicks = 0;
        Touch(*board, ball, *teeth[0], saw->Collision());
        return ball->mMover->mVelocity.Length() > 0.0f;
    };
    // Rising first: no throw.
    ASSERT_EQ(saw->GetState(), Saw::kRaising);
    EXPECT_FALSE(touchTeeth());
    while (saw->GetState() != Saw::kLowering) saw->Update();
    // The loop ends on the tick that turns to lowering, and one more update takes the saw into
    // that movement.
    saw->Update();
    struct Case {
        int32_t cooldown;  // before the touch
        bool thrown;
    };
    // A cooldown of 0 or below lets the saw throw, so -4 works like 0, while a single tick left is
    // enough to prevent it. A throw sets the cooldown anew, and a refused touch leaves it as it
    // was.
    const Case cases[] = {{0, true}, {-4, true}, {1, false}, {50, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cooldown);
        ball->mEventCooldowns[Board::kCooldownJump] = c.cooldown;
        EXPECT_EQ(touchTeeth(), c.thrown);
        if (c.thrown) {
            EXPECT_EQ(ball->mEventCooldowns[Board::kCooldownJump], BoardLevel8::kSawTeethCooldown);
            Vec3 along = saw->TravelDirection();
            along.SetLength(BoardLevel8::kSawThrowSpeed);
            // Thrown along the saw's way, then bonked (which slows it and
            // bounces it up).
            const Vec3 v = ball->mMover->mVelocity;
            // The bonk changes the speed after the throw, so only the direction is checked: a
            // positive product of the two flat vectors means the ball still moves the saw's way.
            EXPECT_GT(v.x * along.x + v.z * along.z, 0.0f);
            EXPECT_GT(ball->mDizzyTicks, 0);
        } else {
            EXPECT_EQ(ball->mEventCooldowns[Board::kCooldownJump], c.cooldown);
        }
    }
    // A part of the level world by the same name throws nobody.
    MeshPart fake;
    // Name and state are right here and the cooldown is over, so the world of the touch is the one
    // thing left to refuse it.
    fake.SetName("N:SAWTEETH");
    ball->mEventCooldowns[Board::kCooldownJump] = 0;
    ball->mMover->SetVelocity(Vec3());
    Touch(*board, ball, fake, board->mCollision);
    EXPECT_EQ(ball->mMover->mVelocity.Length(), 0.0f);
}

TEST_F(ToobBoard, ASpinnysPartMakesTheBallItsRider) {
    auto board = Build(GameApp::kNormal);
    Spinny* spinny = nullptr;
    for (int32_t k = 0; k < board->mObjects.Count() && !spinny; ++k)
        spinny = dynamic_cast<Spinny*>(board->mObjects.Get(k));
    ASSERT_NE(spinny, nullptr);
    std::vector<MeshPart*> parts;
    spinny->FindParts("N:SPINNY", parts);
    ASSERT_FALSE(parts.empty());
    Ball* ball = FirstBall(*board);
    Touch(*board, ball, *parts[0], spinny->Collision());
    EXPECT_TRUE(spinny->Rides(ball));
    // The same name on the level world carries nobody.
    Ball* other = new Ball(board.get());
    board->mBalls.Add(other);
    Touch(*board, other, *parts[0], board->mCollision);
    EXPECT_FALSE(spinny->Rides(other));
}

TEST_F(ToobBoard, BumpersKickAndFlash) {
    auto board = Build(GameApp::kNormal);
    // Bumpers are numbered from 1 to 8, and each must have at least one part on the course to be
    // touched.
    for (int n = 1; n <= 8; ++n) EXPECT_FALSE(board->BumperParts(n).empty()) << n;
    Ball* ball = FirstBall(*board);
    ball->mMover->SetVelocity(Vec3(0.5f, 1.0f, 0.0f));
    Touch(*board, ball, *board->BumperParts(3)[0]);
    EXPECT_EQ(board->Flashes().Level(3), 1.0f);
    // The kick replaces the ball's speed with a flat one of 5: the upward 1 it came with is gone,
    // not added in.
    EXPECT_NEAR(ball->mMover->mVelocity.Length(), 5.0f, 1e-4f);
    EXPECT_EQ(ball->mMover->mVelocity.y, 0.0f);
    // The flash starts at 1 and fades as the board's clock runs, reaching exactly 0 within 20
    // ticks.
    for (int i = 0; i < 20; ++i) board->UpdateClock();
    EXPECT_EQ(board->Flashes().Level(3), 0.0f);
}

TEST_F(ToobBoard, ABallOutOfBoundsIsNeitherKickedNorBranched) {
    auto board = Build(GameApp::kNormal);
    Ball* ball = FirstBall(*board);
    // An inactive ball is out of play, so a bumper, a branch and an alert in turn must each leave
    // the ball, the flash and the saws as they were.
    ball->mActive = false;
    ball->mMover->SetVelocity(Vec3(0.5f, 0.0f, 0.0f));
    Touch(*board, ball, *board->BumperParts(1)[0]);
    Touch(*board, ball, Part(*board, "E:BRANCH(A)"));
    Touch(*board, ball, Part(*board, "E:ALERTSAW2"));
    EXPECT_EQ(board->Flashes().Level(1), 0.0f);
    EXPECT_FALSE(ball->mTeleportPending);
    EXPECT_EQ(ball->mMover->mVelocity.x, 0.5f);
    EXPECT_FALSE(board->BigSaw()->mAlert);
    EXPECT_FALSE(board->GetSmallSaw()->mAlert);
}

}  // namespace
