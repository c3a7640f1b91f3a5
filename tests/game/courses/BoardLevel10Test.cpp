// The Master race board built from the generated content in a running game:
// what its points make at each difficulty, the gold livery, the hammer's
// messages to the bridges and cylinders, the two-player bridge, the bumpers,
// the launcher, and courses that lack the hammer or the tipping bridges.
#include "game/courses/BoardLevel10.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "framework/geometry/Math.h"
#include "framework/geometry/MeshCollision.h"
#include "framework/geometry/MeshPart.h"
#include "framework/geometry/MeshVertex.h"
#include "framework/geometry/MeshWorld.h"
#include "framework/geometry/MeshWorldData.h"
#include "framework/geometry/Mover.h"
#include "framework/geometry/TouchRecord.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Texture.h"
#include "framework/util/Random.h"
#include "game/core/Ball.h"
#include "game/core/GameApp.h"
#include "game/core/PlayerRecord.h"
#include "game/courses/BBridge.h"
#include "game/courses/BlockDawg.h"
#include "game/courses/Bonk.h"
#include "game/courses/Catapult.h"
#include "game/courses/CourseFactory.h"
#include "game/courses/Gluebie.h"
#include "game/courses/Looper.h"
#include "game/courses/MasterPopCylinder.h"
#include "game/courses/Tipper.h"
#include "tests/game/GameHarness.h"
#include "tools/content/Course.h"
#include "tools/content/Files.h"
#include "tools/content/MeshFiles.h"

namespace {

// Fixture shared by the tests below. An override, where a test wants one, must come before Build,
// because Build loads the course. Tests then drive the finished board through Touch, OnMessage and
// Update, and read back its objects, lists and ball.
class MasterBoard : public gametest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // A skip in the base SetUp returns to this function and does not end it, so without this
        // check the loading below would still run.
        if (IsSkipped()) return;
        LoadEverything();
        // A fixed seed makes the random draws repeat from run to run.
        gRandom.Seed(5);
    }

    // Writes the encoded world under the user root and then drops the cached path lookups, so that
    // a path resolved before the write cannot hide the new file. Boards built earlier keep the
    // course they loaded.
    void OverrideWorld(const content::WorldDef& world) {
        content::ContentFolder(mUserRoot).Write("levels\\level10.meshworld", content::EncodeMeshWorld(world));
        platform::PathResolver::Instance().InvalidateCache();
    }

    // The Master course without the points whose names begin with any of
    // the keys.
    void OverrideWithout(std::initializer_list<const char*> keys) {
        content::WorldDef world = content::BuildMasterCourse();
        std::erase_if(world.points, [&](const content::NamedPointDef& p) {
            // rfind with position 0 can match at the very start of the name and nowhere else, so
            // this is a prefix test: the key "BBRIDGE" also removes a point named "BBRIDGE1", but
            // not one that has the key further in.
            for (const char* key : keys)
                if (p.name.rfind(key, 0) == 0) return true;
            return false;
        });
        OverrideWorld(world);
    }

    // Builds the race board as the game would for these settings. Difficulty, player count and
    // active records are set first because the board made afterwards depends on them. Build
    // switches player 2's record on for two players but does not switch it off again for one.
    std::unique_ptr<BoardLevel10> Build(int difficulty, bool twoPlayer = false) {
        mGame->mDifficulty = difficulty;
        mGame->mTwoPlayer = twoPlayer;
        mGame->Record(0)->mInactive = false;
        if (twoPlayer) mGame->Record(1)->mInactive = false;
        // The cast is unchecked and relies on the factory answering kRaceNumber with a
        // BoardLevel10. The unique_ptr takes ownership, so the board goes when the caller's
        // pointer does.
        std::unique_ptr<BoardLevel10> board(static_cast<BoardLevel10*>(CreateRaceBoard(BoardLevel10::kRaceNumber)));
        board->Load();
        return board;
    }

    // Counts by dynamic_cast, so objects of a class derived from T count as well.
    template <class T>
    static int Count(Board& board) {
        int n = 0;
        for (int32_t k = 0; k < board.mObjects.Count(); ++k)
            if (dynamic_cast<T*>(board.mObjects.Get(k))) ++n;
        return n;
    }

    static Ball* FirstBall(Board& board) {
        Ball* ball = board.mBalls.Get(0);
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot stand in a
        // function that returns a pointer.
        EXPECT_NE(ball, nullptr);
        return ball;
    }

    // Plays a ball touching a part of the given name. The world in the record says whose part it
    // is: the course's own by default, or that of an object such as the catapult or a looper. Part
    // and record live on the stack, so they are gone once OnEvent has returned.
    static void Touch(Board& board, Ball* ball, const char* name, MeshWorld* world = nullptr) {
        MeshPart part;
        part.SetName(name);
        TouchRecord touch;
        touch.mPart = &part;
        touch.mWorld = world != nullptr ? world : board.mCollision;
        board.OnEvent(ball, touch);
    }
};

TEST_F(MasterBoard, ItsPointsMakeEveryObjectAboveDifficultyPipsqueak) {
    struct Case {
        int difficulty;
        bool hammer;
        int tippers, dawgs, glue, catapults, cylindersUp;
    };
    // At Pipsqueak the hammer, tippers, walking blocks and glue are left out, while the catapult
    // stays. Normal and Frenzied make the same set.
    const Case cases[] = {{GameApp::kPipsqueak, false, 0, 0, 0, 1, 0},
                          {GameApp::kNormal, true, 2, 2, 1, 1, 6},
                          {GameApp::kFrenzied, true, 2, 2, 1, 1, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.difficulty);
        auto board = Build(c.difficulty);
        EXPECT_EQ(board->Hammer() != nullptr, c.hammer);
        EXPECT_EQ(Count<Tipper>(*board), c.tippers);
        EXPECT_EQ(Count<BlockDawg>(*board), c.dawgs);
        EXPECT_EQ(Count<Gluebie>(*board), c.glue);
        EXPECT_EQ(Count<Catapult>(*board), c.catapults);
        ASSERT_EQ(board->Catapults().Count(), 1);
        EXPECT_TRUE(board->Catapults().Get(0)->mHighLob);
        // The tipping bridges and cylinders stand at every difficulty; at
        // Pipsqueak every cylinder starts knocked down and none is left to bash.
        EXPECT_NE(board->TippingBridge(1), nullptr);
        EXPECT_NE(board->TippingBridge(2), nullptr);
        EXPECT_EQ(Count<MasterPopCylinder>(*board), 6);
        int up = 0;
        for (int32_t k = 0; k < board->mObjects.Count(); ++k)
            if (auto* cyl = dynamic_cast<MasterPopCylinder*>(board->mObjects.Get(k)); cyl && !cyl->mPopped) ++up;
        EXPECT_EQ(up, c.cylindersUp);
        EXPECT_NE(board->BridgeWorld(), nullptr);
        EXPECT_EQ(board->mCameraDistance, 1250.0f);
    }
}

// Checks ShadeMaterial on single materials, without a board. A textured material has its texture
// swapped or kept, and an untextured one is given one of two flat colours.
TEST_F(MasterBoard, TheGoldLiveryRecoloursFloorsAndPlainColours) {
    Texture** floors = mGame->mFloorTextures;
    Graphics* graphics = mGame->mGraphics;
    Texture* other = graphics->LoadTexture("goal.png");
    ASSERT_NE(floors[3], nullptr);
    ASSERT_NE(floors[BoardLevel10::kGoldFloor], nullptr);
    struct Case {
        const char* what;
        Texture* texture;
        MeshRgba diffuse;
        Texture* wantTexture;
        MeshRgba want;  // diffuse and ambient, when untextured
    };
    // Brown is half of gold in each colour channel: 0.84 becomes 0.42, 0.74 becomes 0.37 and 0.3
    // becomes 0.15.
    const MeshRgba gold{0.84f, 0.74f, 0.3f, 1.0f}, brown{0.42f, 0.37f, 0.15f, 1.0f};
    // One channel above a half is enough for gold: red 0.51 with no green or blue turns gold,
    // while 0.5 in all three channels turns brown although its sum is far larger.
    const Case cases[] = {
        {"a floor texture", floors[3], {}, floors[BoardLevel10::kGoldFloor], {}},
        {"the gold floor", floors[BoardLevel10::kGoldFloor], {}, floors[BoardLevel10::kGoldFloor], {}},
        {"another texture", other, {}, other, {}},
        {"bright", nullptr, {0.2f, 0.9f, 0.1f, 1.0f}, nullptr, gold},
        {"just over half", nullptr, {0.51f, 0.0f, 0.0f, 1.0f}, nullptr, gold},
        {"half is dull", nullptr, {0.5f, 0.5f, 0.5f, 1.0f}, nullptr, brown},
        {"dark", nullptr, {0.1f, 0.2f, 0.0f, 1.0f}, nullptr, brown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MeshMaterial m;
        m.texture = c.texture;
        m.diffuse = c.diffuse;
        // The ambient colour starts bright in every case, so the brown cases also show that the
        // choice rests on the diffuse colour and that ambient is overwritten with the result.
        m.ambient = {0.9f, 0.9f, 0.9f, 1.0f};
        // The counts are read before the material takes its hold. For floor 3 at count n, the hold
        // makes n + 1 and the swap must bring it back to n, while the gold floor gains one.
        const int before = c.texture != nullptr ? c.texture->mCount : 0;
        const int goldBefore = floors[BoardLevel10::kGoldFloor]->mCount;
        if (c.texture != nullptr) ++c.texture->mCount;  // the material's own hold on it
        BoardLevel10::ShadeMaterial(m, floors, GameApp::kFloorTextureCount, graphics);
        EXPECT_EQ(m.texture, c.wantTexture);
        if (c.texture == nullptr) {
            EXPECT_FLOAT_EQ(m.diffuse.r, c.want.r);
            EXPECT_FLOAT_EQ(m.diffuse.g, c.want.g);
            EXPECT_FLOAT_EQ(m.diffuse.b, c.want.b);
            EXPECT_FLOAT_EQ(m.ambient.r, c.want.r);
            EXPECT_FLOAT_EQ(m.ambient.g, c.want.g);
            EXPECT_FLOAT_EQ(m.ambient.b, c.want.b);
            EXPECT_FLOAT_EQ(m.diffuse.a, c.diffuse.a);
        } else if (c.wantTexture != c.texture) {
            // The replaced floor is let go of and the gold one taken.
            EXPECT_EQ(c.texture->mCount, before);
            EXPECT_EQ(floors[BoardLevel10::kGoldFloor]->mCount, goldBefore + 1);
            graphics->ReleaseTexture(m.texture);
        } else {
            // The gold floor comes here too, since its wanted texture is the one it already has.
            // Shading must leave the count level, and the release below gives back the hold taken
            // above.
            EXPECT_EQ(c.texture->mCount, before + 1);
            graphics->ReleaseTexture(c.texture);
        }
    }
    graphics->ReleaseTexture(other);
}

TEST_F(MasterBoard, TheBuiltBoardWearsTheLivery) {
    auto board = Build(GameApp::kNormal);
    MeshWorld* bridge = board->BridgeWorld();
    ASSERT_NE(bridge, nullptr);
    bool textured = false;
    bridge->ForEachNode([&](MeshWorld& node) {
        if (node.mData == nullptr) return;
        for (auto& part : node.mData->mParts) {
            const MeshMaterial* m = node.mData->MaterialOf(*part);
            if (m == nullptr || m->texture == nullptr) continue;
            textured = true;
            // Floors go grey outline; other pictures keep theirs.
            for (int k = 0; k < GameApp::kFloorTextureCount; ++k) {
                if (k != BoardLevel10::kGoldFloor) {
                    EXPECT_NE(m->texture, mGame->mFloorTextures[k]) << k;
                }
            }
        }
    });
    // Without this the test would pass on a bridge with no textured part at all, as the checks in
    // the loop would never run.
    EXPECT_TRUE(textured);
}

TEST_F(MasterBoard, TheHammerKnocksDownTheCylindersWithinEightyOfWhereItStrikes) {
    auto board = Build(GameApp::kFrenzied);
    ASSERT_NE(board->Hammer(), nullptr);
    // The cases are matched to the cylinders by index, so there must be exactly six of each.
    ASSERT_EQ(board->Cylinders().Count(), 6);
    // The estimate of the distance counts 84 along one axis as 80, 85 as 81.
    ASSERT_EQ(gMath.FastDistance2D(0, 0, 84, 0), 80);
    ASSERT_EQ(gMath.FastDistance2D(0, 0, 85, 0), 81);
    // Whole coordinates, so the truncation of each is plain to see.
    const Vec3 at = board->Hammer()->ImpactPosition();
    // Truncation goes toward zero, so the case at 84.9 needs a positive z. From 200 it gives
    // 284.9, cut to 284, which is 84 away and counts as 80. From -200 it would give -115.1, cut to
    // -115, which is 85 away and out of reach.
    ASSERT_GT(at.z, 100.0f);
    const Vec3 hit(std::trunc(at.x), 0.0f, std::trunc(at.z));
    struct Case {
        Vec3 offset;
        bool popped;
    };
    const Case cases[] = {{{0, 0, 0}, true},   {{84, 0, 0}, true},   {{0, 0, 84.9f}, true},
                          {{85, 0, 0}, false}, {{0, 0, 85}, false}, {{0, 500, 90}, false}};
    // 84.9 counts as 84: each coordinate is truncated before the estimate.
    std::vector<MasterPopCylinder*> cylinders;
    // The pointers are copied first because the board's list shrinks as cylinders are popped. The
    // popped ones are still read below, so leaving that list must not delete them.
    for (int32_t k = 0; k < board->Cylinders().Count(); ++k) cylinders.push_back(board->Cylinders().Get(k));
    // The cylinders are moved around the strike point by their home position, which is what the
    // strike measures from, and the hammer itself stays where it is.
    for (size_t k = 0; k < cylinders.size(); ++k) cylinders[k]->mHome = hit + cases[k].offset;
    board->OnMessage("BONKBASH");
    for (size_t k = 0; k < cylinders.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(cylinders[k]->mPopped, cases[k].popped);
        bool listed = false;
        for (int32_t i = 0; i < board->Cylinders().Count(); ++i) listed = listed || board->Cylinders().Get(i) == cylinders[k];
        EXPECT_EQ(listed, !cases[k].popped);
    }
    // A popped cylinder has left the list for good: the next strike there
    // changes nothing, and the kept ones stay up.
    board->OnMessage("BONKBASH");
    EXPECT_EQ(board->Cylinders().Count(), 3);
}

TEST_F(MasterBoard, TheHammerRisingThrowsTheBridgesOverToEitherSide) {
    auto board = Build(GameApp::kNormal);
    BBridge* one = board->TippingBridge(1);
    BBridge* two = board->TippingBridge(2);
    ASSERT_NE(one, nullptr);
    ASSERT_NE(two, nullptr);
    EXPECT_FALSE(one->mTipping);
    // Sent in lower case, while the longer text below is in capitals: case does not matter, but an
    // extra letter does.
    board->OnMessage("bonkpopup");
    EXPECT_TRUE(one->mTipping);
    EXPECT_TRUE(two->mTipping);
    // The bridges must fall to opposite sides, the first toward positive x and the second toward
    // negative x.
    EXPECT_GT(one->mVelocity.x, 0.0f);
    EXPECT_LT(two->mVelocity.x, 0.0f);
    // Only the whole text.
    auto other = Build(GameApp::kNormal);
    other->OnMessage("BONKPOPUPS");
    EXPECT_FALSE(other->TippingBridge(1)->mTipping);
}

TEST_F(MasterBoard, CourseWithoutHammerOrTippingBridgesIgnoresTheirTriggers) {
    // Written once, before the first Build, and used by the boards of both difficulties.
    OverrideWithout({"BONK", "BBRIDGE"});
    for (int difficulty : {int(GameApp::kPipsqueak), int(GameApp::kFrenzied)}) {
        SCOPED_TRACE(difficulty);
        auto board = Build(difficulty);
        EXPECT_EQ(board->Hammer(), nullptr);
        EXPECT_EQ(board->TippingBridge(1), nullptr);
        Ball* ball = FirstBall(*board);
        Touch(*board, ball, "E:CALLHAMMER");
        Touch(*board, ball, "E:HAMMERCHASE");
        board->OnMessage("BONKPOPUP");
        board->OnMessage("BONKBASH");
        // A few ticks follow the triggers, so that anything put off until an update also has to
        // cope with the absent hammer.
        for (int k = 0; k < 5; ++k) board->Update();
        // With no hammer nothing strikes: every cylinder is still listed.
        EXPECT_EQ(board->Cylinders().Count(), 6);
    }
}

// Follows the hammer from hidden, through called, to chasing. The call comes first, as in the
// course, and its trigger name matches whole but in either case.
TEST_F(MasterBoard, TheHammerIsCalledAndSetChasingByItsTriggers) {
    auto board = Build(GameApp::kFrenzied);
    Bonk* hammer = board->Hammer();
    ASSERT_NE(hammer, nullptr);
    Ball* ball = FirstBall(*board);
    EXPECT_TRUE(hammer->Hidden());
    Touch(*board, ball, "E:CALLHAMMERX");  // the whole name only
    EXPECT_TRUE(hammer->Hidden());
    Touch(*board, ball, "e:callhammer");
    EXPECT_FALSE(hammer->Hidden());
    Touch(*board, ball, "E:HAMMERCHASE");
    EXPECT_TRUE(hammer->Chasing());
}

TEST_F(MasterBoard, TheTwoPlayerBridgeIsPartOfTheCourseOnlyInTwoPlayerGames) {
    for (bool two : {false, true}) {
        SCOPED_TRACE(two);
        auto board = Build(GameApp::kNormal, two);
        MeshWorld* bridge = board->TwoPlayerBridge();
        EXPECT_EQ(bridge != nullptr, two);
        if (!two) continue;
        // The bridge has to be entered in several places: among the objects, among the attached
        // worlds that are drawn, in the collision's collider list so that balls meet it, and in
        // the board's own colliders, which settle who deletes it.
        bool placed = false;
        for (int32_t k = 0; k < board->mObjects.Count(); ++k) placed = placed || board->mObjects.Get(k) == bridge;
        EXPECT_TRUE(placed);
        const auto& drawn = board->mWorld->mWorldData->mAttached;
        EXPECT_NE(std::find(drawn.begin(), drawn.end(), bridge), drawn.end());
        MeshCollision* collision = board->TwoPlayerCollision();
        ASSERT_NE(collision, nullptr);
        const auto& colliders = board->mCollision->ColliderList();
        EXPECT_NE(std::find(colliders.begin(), colliders.end(), collision), colliders.end());
        bool owned = false;
        for (int32_t k = 0; k < board->mColliders.Count(); ++k) owned = owned || board->mColliders.Get(k) == collision;
        EXPECT_TRUE(owned);
        // The board owns it now: going deletes it once (the sanitizer run
        // sees a second delete).
    }
}

TEST_F(MasterBoard, BumpersKickBetweenFiveAndTwelveAndOnlyOneToFourLight) {
    auto board = Build(GameApp::kNormal);
    for (int n = 1; n <= BoardLevel10::kBumpers; ++n) EXPECT_FALSE(board->BumperParts(n).empty()) << n;
    Ball* ball = FirstBall(*board);
    ASSERT_TRUE(ball->mMover);
    struct Case {
        const char* part;
        Vec3 velocity;
        float speed;  // horizontal after the kick
        int lit;      // the bumper lit, 0 for none
    };
    // The kick is five times the horizontal speed, held between 5 and 12. So 0.5 gives 2.5, raised
    // to 5; 1.5 gives 7.5; and 4 gives 20, cut to 12. Vertical speed does not count and is set to
    // zero: with its 3 counted, the first case would reach 12.
    const Case cases[] = {
        {"N:BUMPER1", {0.5f, 3, 0}, 5.0f, 1},  {"N:BUMPER2", {1.5f, 0, 0}, 7.5f, 2},
        {"N:BUMPER3", {0, 0, 4}, 12.0f, 3},    {"N:BUMPER4", {2, -1, 0}, 10.0f, 4},
        {"N:BUMPER5", {1.5f, 0, 0}, 7.5f, 0},  {"N:BUMPER8", {1.5f, 0, 0}, 7.5f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.part);
        // A light takes 20 ticks to go out, so 30 leave every bumper dark. Otherwise the one lit
        // by the case before would still show below.
        for (int k = 0; k < 30; ++k) board->UpdateFlashes();
        ball->mMover->mVelocity = c.velocity;
        Touch(*board, ball, c.part);
        const Vec3 v = ball->mMover->mVelocity;
        EXPECT_NEAR(std::hypot(v.x, v.z), c.speed, 1e-4f);
        EXPECT_EQ(v.y, 0.0f);
        for (int n = 1; n <= 8; ++n) EXPECT_EQ(board->Flash(n), n == c.lit ? 1.0f : 0.0f) << n;
    }
}

TEST_F(MasterBoard, ALitBumperFadesByATwentiethATick) {
    auto board = Build(GameApp::kNormal);
    Touch(*board, FirstBall(*board), "N:BUMPER2");
    const int ticks[] = {0, 1, 10, 19, 20, 25};
    const float want[] = {1.0f, 0.95f, 0.5f, 0.05f, 0.0f, 0.0f};
    // Counts the updates made so far, so each entry in ticks is a total since the touch: going
    // from 1 to 10 runs nine more. The entry at 25 shows that the light stops at zero.
    int done = 0;
    for (size_t k = 0; k < std::size(ticks); ++k) {
        for (; done < ticks[k]; ++done) board->UpdateFlashes();
        EXPECT_NEAR(board->Flash(2), want[k], 1e-4f) << ticks[k];
    }
}

TEST_F(MasterBoard, TheLauncherBlastsTheBallUpFromItsPoint) {
    auto board = Build(GameApp::kNormal);
    Ball* ball = FirstBall(*board);
    ASSERT_TRUE(ball->mMover);
    // Effects are compared by difference, as the board may already hold some before the launch.
    const int32_t effects = board->mEffects.Count();
    Touch(*board, ball, "E:LAUNCH");
    // The touch leaves a pending teleport with its target and does not show the ball as moved yet.
    // These values are read before the first Update, since later ticks may change them.
    EXPECT_TRUE(ball->mTeleportPending);
    EXPECT_FLOAT_EQ(ball->mTeleportPosition.z, content::master::kLandingZ);
    EXPECT_FLOAT_EQ(ball->mTeleportPosition.y, 40.0f);
    // Whatever sideways speed the ball had is gone: it leaves straight up.
    EXPECT_EQ(ball->mMover->mVelocity, Vec3(0, 40, 0));
    EXPECT_EQ(ball->mSparkleTicks, 25);
    EXPECT_FLOAT_EQ(ball->mSpeedFactor, 0.002f);
    EXPECT_EQ(ball->mSpeedFactorTimer, 5);
    EXPECT_EQ(board->mEffects.Count() - effects, 18);
    // The ball cannot be steered for 50 ticks.
    const int ticks[] = {0, 1, 49, 50, 60};
    const int32_t left[] = {50, 49, 1, 0, 0};
    int done = 0;
    for (size_t k = 0; k < std::size(ticks); ++k) {
        for (; done < ticks[k]; ++done) board->Update();
        EXPECT_EQ(ball->mNoControlTicks, left[k]) << ticks[k];
    }
}

TEST_F(MasterBoard, TheRisingBridgeCarriesAndOnlyALooperTakesASpinnerPart) {
    auto board = Build(GameApp::kNormal);
    Ball* ball = FirstBall(*board);
    // Not rising at the start: the deck sets nothing.
    ASSERT_NE(board->Bridge().GetState(), courses::BridgeCycle::kRising);
    Touch(*board, ball, "N:BRIDGE");
    EXPECT_EQ(ball->mTouchFlags[BoardLevel10::kCarriedFlag], 0);
    // The cap ends the wait if the bridge never rises, so the check below fails instead of the
    // test hanging.
    for (int k = 0; k < 2000 && board->Bridge().GetState() != courses::BridgeCycle::kRising; ++k)
        board->UpdateBridge();
    ASSERT_EQ(board->Bridge().GetState(), courses::BridgeCycle::kRising);
    Touch(*board, ball, "N:BRIDGE");
    EXPECT_EQ(ball->mTouchFlags[BoardLevel10::kCarriedFlag], 1);
    // The course itself and a cylinder own no carrying operation.
    const Vec3 before = ball->mPosition;
    // The same kind of part name is sent with three different owners. The owner decides: the
    // course and a cylinder must be passed over, and the looper further down must take the ball.
    Touch(*board, ball, "N:SPINNER");
    Touch(*board, ball, "N:SPINNER1", board->Cylinders().Get(0));
    board->Update();
    // The limit leaves room for the ball's own movement in one tick, so it rules out a large throw
    // and not every small shift.
    EXPECT_LT(std::hypot(ball->mPosition.x - before.x, ball->mPosition.z - before.z), 50.0f);
    // A looper, should the course ever hold one, carries the ball.
    Looper looper(board.get(), Vec3(), *board->BridgeWorld());
    EXPECT_FALSE(looper.Rides(ball));
    Touch(*board, ball, "N:SPINNER", &looper);
    EXPECT_TRUE(looper.Rides(ball));
}

}  // namespace

namespace {

TEST_F(MasterBoard, ItsCatapultTakesABallFromItsCupAndLobsItHigh) {
    auto board = Build(GameApp::kNormal);
    ASSERT_EQ(board->Catapults().Count(), 1);
    Catapult& catapult = *board->Catapults().Get(0);
    Ball* ball = FirstBall(*board);
    Touch(*board, ball, "E:CATAPULTBOTTOM");  // the course's own part, no cup
    EXPECT_EQ(catapult.mLoad, nullptr);
    // The same part name now comes with the catapult's own collision as its world, and that is
    // what makes the touch count as the cup. The ball becomes the load and loses control for the
    // cup's time.
    Touch(*board, ball, "E:CATAPULTBOTTOM", catapult.Collision());
    EXPECT_EQ(catapult.mLoad, ball);
    EXPECT_EQ(ball->mNoControlTicks, Catapult::kCupNoControlTicks);
    // Checks the speed of the lob and not its direction.
    EXPECT_NEAR(catapult.LaunchVelocity().Length(), Catapult::kHighLobSpeed, 1e-3f);
}

}  // namespace
