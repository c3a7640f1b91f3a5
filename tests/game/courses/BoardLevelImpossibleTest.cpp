// The Impossible race board built from the generated content in a running
// game: what its points make, its bounce pads, its riders and its eased
// gravity.
#include "game/courses/BoardLevelImpossible.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <vector>

#include "framework/geometry/MeshPart.h"
#include "framework/geometry/MeshWorldData.h"
#include "framework/geometry/Mover.h"
#include "framework/geometry/TouchRecord.h"
#include "framework/util/Random.h"
#include "game/core/Ball.h"
#include "game/core/GameApp.h"
#include "game/core/PlayerRecord.h"
#include "game/courses/CourseFactory.h"
#include "game/courses/Gear.h"
#include "game/courses/Looper.h"
#include "game/courses/Pendulum.h"
#include "game/courses/Spinny.h"
#include "tests/game/GameHarness.h"

namespace {

// The height is dropped before the speed is measured: (0.6, 2, 0.8) has ground speed 1 and leaves
// at 2, not at the cap. Small results are raised, as 0.5 doubles to 1.0 and becomes 1.25, and
// large ones are cut, as 2 doubles to 4 and becomes 3. With no ground motion there is no heading
// to raise, so the result stays zero.
TEST(ImpossibleBounce, DoublesTheGroundMotionBetweenOneAndAQuarterAndThreeAndDropsTheRest) {
    struct Case {
        Vec3 in;
        float speed;  // along the ground after the pad
    };
    const Case cases[] = {{{0.5f, 0, 0}, 1.25f}, {{0, 0, 1.0f}, 2.0f},   {{2.0f, 0, 0}, 3.0f},
                          {{0, -4.0f, 0}, 0.0f}, {{0, 0, 0}, 0.0f},      {{0.6f, 2.0f, 0.8f}, 2.0f},
                          {{-3.0f, 1, 4.0f}, 3.0f}, {{0.1f, 0, 0.1f}, 1.25f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.in.x << " " << c.in.y << " " << c.in.z);
        const Vec3 out = BoardLevelImpossible::Bounce(c.in);
        EXPECT_EQ(out.y, 0.0f);
        EXPECT_NEAR(out.Length(), c.speed, 1e-5f);
        // The heading along the ground stays.
        if (c.speed > 0.0f) {
            // The cross product of the two ground vectors is zero when they are parallel, which
            // tests the heading without dividing by either length.
            EXPECT_NEAR(out.x * c.in.z - out.z * c.in.x, 0.0f, 1e-5f);
        }
    }
    // Touched step after step, a ball reaches 3 and stays there.
    Vec3 v(0.3f, 0, 0);
    // 0.3 doubles to 0.6 and is raised to 1.25, then 2.5 follows, then 5 is cut to 3, and 3
    // doubles to 6 and is cut to 3 again.
    const float speeds[] = {1.25f, 2.5f, 3.0f, 3.0f};
    for (float s : speeds) {
        v = BoardLevelImpossible::Bounce(v);
        EXPECT_NEAR(v.Length(), s, 1e-5f);
    }
}

// Holds one loaded board and its first ball for each test. Objects are added with Make and touched
// with Touch, so a test can try names that the course itself does not use.
class ImpossibleBoard : public gametest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        if (IsSkipped()) return;
        LoadEverything();
        // A fixed seed makes the random choices repeat from run to run, which the rotator test
        // relies on to meet both directions.
        gRandom.Seed(5);
        // The player is marked as taking part before the board is made and loaded, since a ball is
        // expected in the board's list right afterwards.
        mGame->Record(0)->mInactive = false;
        // The cast is not checked at run time, so it depends on the factory giving this class for
        // kRaceNumber. The fixture owns the result.
        mBoard.reset(static_cast<BoardLevelImpossible*>(CreateRaceBoard(BoardLevelImpossible::kRaceNumber)));
        mBoard->Load();
        mBall = mBoard->mBalls.Get(0);
        // A fatal failure in SetUp keeps the test body from running, so the tests use mBall
        // without checking it.
        ASSERT_NE(mBall, nullptr);
    }
    void TearDown() override {
        // The board goes first, while the game it was built in is still there; the base class
        // cleans up after that.
        mBoard.reset();
        GameFixture::TearDown();
    }

    // Sends the board a touch by mBall. With no world given the touch is on the level's own
    // collision; an object's collision has to be passed for the board to find that object.
    void Touch(const char* name, MeshWorld* world = nullptr) {
        MeshPart part;
        part.SetName(name);
        // The flags are derived from the name, so the name must be set before this call.
        part.SetFlagsFromName();
        TouchRecord touch;
        touch.mPart = &part;
        touch.mWorld = world != nullptr ? world : mBoard->mCollision;
        mBoard->OnEvent(mBall, touch);
    }

    // What a point of that name makes, given to the board to own.
    MeshWorld* Make(const char* name, Vec3 rotation = {}) {
        // CreateObject hands back its object and collider through references, and both must be set
        // or both null. Whatever comes back goes into the board's lists, so a test must not delete
        // it. For a name that makes nothing the result is null and the lists are unchanged.
        NamedPoint point;
        point.mName = name;
        point.mPosition = Vec3(0, 0, 0);
        point.mRotation = rotation;
        MeshWorld* object = nullptr;
        MeshCollision* collider = nullptr;
        mBoard->CreateObject(name, object, collider, point);
        EXPECT_EQ(object == nullptr, collider == nullptr) << name;
        if (object) mBoard->mObjects.Add(object);
        if (collider) mBoard->mColliders.Add(collider);
        return object;
    }

    // Counts by dynamic type, so an object of a class derived from T is counted as well.
    template <class T>
    int Count() const {
        int n = 0;
        for (int32_t k = 0; k < mBoard->mObjects.Count(); ++k)
            if (dynamic_cast<T*>(mBoard->mObjects.Get(k))) ++n;
        return n;
    }

    std::unique_ptr<BoardLevelImpossible> mBoard;
    Ball* mBall = nullptr;
};

// Mousetraps are subtracted in the update-list sum because they are among the objects without
// having a place in that list on a freshly loaded board.
TEST_F(ImpossibleBoard, ItIsTheLastCourseAndItsPointsMakeItsMachinery) {
    EXPECT_TRUE(mBoard->mLastCourse);
    EXPECT_EQ(Count<Looper>(), 1);
    EXPECT_EQ(Count<Gear>(), 4);
    EXPECT_EQ(Count<Spinny>(), 2);
    EXPECT_EQ(Count<Pendulum>(), 2);
    // Every one of them moves with the board.
    EXPECT_EQ(mBoard->mUpdateList.Count(), mBoard->mObjects.Count() - mBoard->mMousetraps.Count());
    for (int i = 0; i < 30; ++i) mBoard->Update();
}

// The kind of gear is read without regard to case, but the touch mark must be upper case and
// counts just on a big gear. So "BIGGEAR1(touch)" and "GEAR(TOUCH)" both stay plain, while
// "biggearTOUCH" needs no brackets to be a touch gear.
TEST_F(ImpossibleBoard, GearsByNameAndTheCaseOfTouch) {
    struct Case {
        const char* name;
        float speed;
        bool touch;
    };
    const Case cases[] = {{"GEAR", 1.0f, false},           {"gear7", 1.0f, false},
                          {"GEAR(TOUCH)", 1.0f, false},    {"BIGGEAR", 0.5f, false},
                          {"BIGGEAR1(touch)", 0.5f, false}, {"BIGGEAR1(TOUCH)", 0.5f, true},
                          {"biggearTOUCH", 0.5f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* gear = dynamic_cast<Gear*>(Make(c.name));
        ASSERT_NE(gear, nullptr);
        EXPECT_EQ(gear->mSpeed, c.speed);
        EXPECT_EQ(gear->mTouch, c.touch);
        // Only a touch gear takes a rider.
        Touch("N:ONGEAR", gear->Collision());
        EXPECT_EQ(gear->Rides(mBall), c.touch);
    }
}

TEST_F(ImpossibleBoard, EachRotatorKeepsTheWayItWasGivenAndBothWaysOccur) {
    // Every spin has the size kRotatorSpin, so the set can hold at most two values, plus and
    // minus. A size of 2 at the end therefore means both directions turned up within sixteen
    // rotators.
    std::set<float> spins;
    for (int k = 0; k < 16; ++k) {
        auto* rotator = dynamic_cast<Spinny*>(Make("ROTATOR"));
        ASSERT_NE(rotator, nullptr);
        const float spin = rotator->Spin();
        EXPECT_EQ(std::fabs(spin), BoardLevelImpossible::kRotatorSpin);
        spins.insert(spin);
        // A rotator that reversed on a timer could pass a single reading, so it is run for 200
        // ticks before its spin is compared again.
        for (int t = 0; t < 200; ++t) rotator->Update();
        EXPECT_EQ(rotator->Spin(), spin);
    }
    EXPECT_EQ(spins.size(), 2u);
}

// Most of these are object names cut short, which shows that the whole prefix is needed. The two
// positive cases at the end show that a trailing number and lower case are accepted.
TEST_F(ImpossibleBoard, OtherNamesMakeNothing) {
    for (const char* name : {"GEA", "BIGGEA", "ROTATE", "LOOP", "PENDULU", "SPINNY", "SAW"})
        EXPECT_EQ(Make(name), nullptr) << name;
    EXPECT_NE(dynamic_cast<Looper*>(Make("looper2")), nullptr);
    EXPECT_NE(dynamic_cast<Pendulum*>(Make("PENDULUM9")), nullptr);
}

TEST_F(ImpossibleBoard, RidersOnlyOnTheirOwnKindOfObject) {
    // Three kinds are made so that each surface name can be paired with the wrong object. A rider
    // is taken when the part name and the type of the touched object agree.
    auto* rotator = dynamic_cast<Spinny*>(Make("ROTATOR"));
    auto* gear = dynamic_cast<Gear*>(Make("BIGGEAR(TOUCH)"));
    auto* looper = dynamic_cast<Looper*>(Make("LOOPER"));
    ASSERT_TRUE(rotator && gear && looper);
    // The names on the wrong object, or on the level, carry nobody.
    Touch("N:ONROTATOR", gear->Collision());
    Touch("N:ONGEAR", rotator->Collision());
    Touch("N:ONROTATOR", looper->Collision());
    Touch("N:ONGEAR", mBoard->mCollision);
    EXPECT_FALSE(rotator->Rides(mBall));
    EXPECT_FALSE(gear->Rides(mBall));
    EXPECT_EQ(looper->RiderCount(), 0);
    // One ball rides both objects after these two touches: getting on the second does not take it
    // off the first.
    Touch("n:onrotator01", rotator->Collision());
    Touch("N:ONGEAR", gear->Collision());
    EXPECT_TRUE(rotator->Rides(mBall));
    EXPECT_TRUE(gear->Rides(mBall));
}

TEST_F(ImpossibleBoard, APadBouncesTheBallAlongTheGround) {
    // The ground speed 0.5 doubles to 1.0, which is under the minimum and becomes 1.25. The fall
    // of 2 is removed rather than reversed, so the pad gives no lift.
    mBall->mMover->SetVelocity(Vec3(0.5f, -2.0f, 0.0f));
    Touch("N:BOUNCE01");
    EXPECT_NEAR(mBall->mMover->mVelocity.x, 1.25f, 1e-5f);
    EXPECT_EQ(mBall->mMover->mVelocity.y, 0.0f);
}

// The two parts set the cap to 2.5 or 5.0 and do not scale it: touching the first twice still
// gives 2.5, not 1.25. Their names must match in full apart from case, so a trailing 2 has no
// effect, unlike on the bounce pad, where a number is allowed.
TEST_F(ImpossibleBoard, TheGravityCapIsTheLastEasingPartTouched) {
    struct Case {
        std::vector<const char*> parts;
        float cap;
    };
    const Case cases[] = {{{}, 5.0f},
                          {{"E:HELPINERTIA"}, 2.5f},
                          {{"E:HELPINERTIA", "E:HELPINERTIA"}, 2.5f},
                          {{"E:HELPINERTIA", "E:UNHELPINERTIA"}, 5.0f},
                          {{"E:UNHELPINERTIA", "e:helpinertia"}, 2.5f},
                          {{"E:HELPINERTIA2"}, 5.0f}};
    for (const Case& c : cases) {
        // The same ball serves all rows, so the cap is put back first; the row without parts then
        // reads the default of 5.0.
        mBall->mGravityCap = Ball::kDefaultGravityCap;
        for (const char* p : c.parts) Touch(p);
        EXPECT_EQ(mBall->mGravityCap, c.cap) << c.parts.size();
    }
}

TEST_F(ImpossibleBoard, ABallOutOfBoundsIsNotBouncedCarriedOrEased) {
    auto* rotator = dynamic_cast<Spinny*>(Make("ROTATOR"));
    ASSERT_NE(rotator, nullptr);
    mBall->mActive = false;
    // The fall speed is the telling value: a bounce would have set it to 0, so finding -2
    // afterwards shows that the pad did nothing.
    mBall->mMover->SetVelocity(Vec3(0.5f, -2.0f, 0.0f));
    Touch("N:BOUNCE");
    Touch("N:ONROTATOR", rotator->Collision());
    Touch("E:HELPINERTIA");
    EXPECT_EQ(mBall->mMover->mVelocity.y, -2.0f);
    EXPECT_FALSE(rotator->Rides(mBall));
    EXPECT_EQ(mBall->mGravityCap, Ball::kDefaultGravityCap);
}

}  // namespace
