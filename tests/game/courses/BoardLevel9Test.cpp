// The Sky race board built from the generated content: the cylinder field
// and its patterns, the peg count, the trap door and the glass, at each
// difficulty and with points missing.
#include "game/courses/BoardLevel9.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>

#include "framework/geometry/MeshCollision.h"
#include "framework/geometry/MeshPart.h"
#include "framework/geometry/MeshWorldData.h"
#include "framework/geometry/TouchRecord.h"
#include "framework/graphics/Graphics.h"
#include "framework/util/Random.h"
#include "game/core/Ball.h"
#include "game/courses/CourseFactory.h"
#include "game/courses/Magnifyer.h"
#include "game/courses/SkyPopCylinder.h"
#include "game/courses/SkyTrapdoor.h"
#include "tests/game/courses/CourseBoardFixture.h"
#include "tools/content/Course.h"
#include "tools/content/Files.h"
#include "tools/content/MeshFiles.h"

namespace {

// Each test loads its own board through Build, sends it touches on named surfaces with Touch, and
// steps time with UpdateClock or Update before reading back what the board holds. The template and
// pattern rules are static functions of the board, so those checks need no loaded course. A test
// that wants a changed course must override the world before Build, because the points are read
// when the board loads. Balls live on the test's stack and reach the board only by address.
class SkyBoard : public gametest::CourseBoardFixture {
protected:
    // The difficulty is set before the board is constructed and loaded, since it decides what gets
    // placed: at kPipsqueak the cylinders and the glass are left out. The caller owns the board,
    // which must go before the fixture's game does.
    std::unique_ptr<BoardLevel9> Build(int difficulty = GameApp::kNormal) {
        mGame->mDifficulty = difficulty;
        auto board = std::make_unique<BoardLevel9>(mGame.get());
        board->Load();
        return board;
    }

    // The part and the record live only for this call, so this suits events that are finished with
    // inside OnEvent. The touched world is the course's own collision mesh, and the part's name
    // alone selects the event.
    static void Touch(Board& board, Ball& ball, const char* name) {
        MeshPart part;
        part.SetName(name);
        TouchRecord touch;
        touch.mPart = &part;
        touch.mWorld = board.mCollision;
        board.OnEvent(&ball, touch);
    }

    // Counts only cylinders in kRising, so it is meaningful just after a pattern has popped. The
    // null check is needed because a number may have no cylinder.
    static int Popped(const BoardLevel9& board) {
        int n = 0;
        for (int k = 1; k <= BoardLevel9::kCylinderCount; ++k)
            if (board.Cylinder(k) && board.Cylinder(k)->mState == SkyPopCylinder::kRising) ++n;
        return n;
    }
};

TEST_F(SkyBoard, TheCylinderTemplatesMakeACheckerboardOverTheField) {
    // The field is four by four, numbered along the rows. With row (n - 1) / 4 and column (n - 1)
    // % 4, an even sum gives template 1 and an odd sum 2: cylinder 5 is row 1, column 0, so 2, and
    // cylinder 6 is row 1, column 1, so 1.
    const int expected[16] = {1, 2, 1, 2, 2, 1, 2, 1, 1, 2, 1, 2, 2, 1, 2, 1};
    for (int n = 1; n <= 16; ++n) EXPECT_EQ(BoardLevel9::CylinderTemplate(n), expected[n - 1]) << n;
    // Numbers outside 1 to 16 have no template and give 0.
    for (int n : {0, 17, -1, 36}) EXPECT_EQ(BoardLevel9::CylinderTemplate(n), 0) << n;
    // And the board stands each cylinder on its own template.
    auto board = Build();
    for (int n = 1; n <= 16; ++n) {
        SkyPopCylinder* cylinder = board->Cylinder(n);
        ASSERT_NE(cylinder, nullptr) << n;
        const content::Vec3 at = content::SkyCylinderPoint(n);
        EXPECT_NEAR((cylinder->mHome - Vec3(at.x, at.y, at.z)).Length(), 0.0f, 1e-3f) << n;
    }
    // Cylinders 1 and 3 both use template 1, and 2 and 5 both use template 2, so each pair shares
    // its data.
    EXPECT_EQ(board->Cylinder(1)->mData, board->Cylinder(3)->mData);
    EXPECT_NE(board->Cylinder(1)->mData, board->Cylinder(2)->mData);
    EXPECT_EQ(board->Cylinder(2)->mData, board->Cylinder(5)->mData);
}

TEST_F(SkyBoard, EachPatternPopsItsSetOfCylinders) {
    Random random;
    // A fixed seed gives the same draws on every run, so a failure can be repeated.
    random.Seed(11);
    using Set = std::set<int>;
    const auto centre = BoardLevel9::PatternCylinders(0, random);
    EXPECT_EQ(Set(centre.begin(), centre.end()), (Set{6, 7, 10, 11}));
    // The set above hides repeats, so the size is checked as well.
    EXPECT_EQ(centre.size(), 4u);
    EXPECT_EQ(BoardLevel9::PatternCylinders(2, random).size(), 16u);
    const auto ring = BoardLevel9::PatternCylinders(3, random);
    // The ring is the whole field without its centre: 16 - 4 = 12.
    EXPECT_EQ(ring.size(), 12u);
    for (int inner : {6, 7, 10, 11}) EXPECT_EQ(std::count(ring.begin(), ring.end(), inner), 0);
    // The row, the column and the loose handful are drawn at random, hence many trials. Each row
    // or column is checked against its own first member: 5 to 8 all give (n - 1) / 4 = 1, and 2,
    // 6, 10, 14 all give (n - 1) % 4 = 1.
    for (int trial = 0; trial < 50; ++trial) {
        const auto row = BoardLevel9::PatternCylinders(4, random);
        ASSERT_EQ(row.size(), 4u);
        for (int n : row) EXPECT_EQ((n - 1) / 4, (row[0] - 1) / 4);
        const auto column = BoardLevel9::PatternCylinders(5, random);
        ASSERT_EQ(column.size(), 4u);
        for (int n : column) EXPECT_EQ((n - 1) % 4, (column[0] - 1) % 4);
        const auto some = BoardLevel9::PatternCylinders(1, random);
        EXPECT_GE(some.size(), 3u);
        EXPECT_LE(some.size(), 7u);
        for (int n : some) EXPECT_TRUE(n >= 1 && n <= 16);
    }
    EXPECT_TRUE(BoardLevel9::PatternCylinders(6, random).empty());
}

TEST_F(SkyBoard, TheFieldPopsFromTheFirstTickABallIsOnItUntilTheLastHasLeft) {
    auto board = Build();
    Ball a(board.get()), b(board.get());
    // Longer than one pop interval, so a timer that ran without balls would have shown itself.
    for (int i = 0; i < 100; ++i) board->UpdateClock();
    EXPECT_EQ(Popped(*board), 0);  // nobody on the field
    Touch(*board, a, "E:PEGS");
    Touch(*board, a, "e:pegs");  // once per ball
    EXPECT_EQ(board->PegCount(), 1);
    board->UpdateClock();
    EXPECT_GT(Popped(*board), 0) << "the first pattern comes on the first tick";
    EXPECT_EQ(board->PopTimer(), BoardLevel9::kPopTicks);
    Touch(*board, b, "E:PEGS");
    EXPECT_EQ(board->PegCount(), 2);
    Touch(*board, a, "E:NOPEGS");
    // The repeat must not take away the count that belongs to b.
    Touch(*board, a, "E:NOPEGS");
    EXPECT_EQ(board->PegCount(), 1);
    // b still there: the next pattern 75 ticks after the first.
    int pops = 0;
    for (int tick = 1; tick <= 150; ++tick) {
        board->UpdateClock();
        // The timer is reloaded to kPopTicks on the tick a pattern pops, so that value marks a
        // pop. In 150 ticks that happens at 75 and 150.
        if (board->PopTimer() == BoardLevel9::kPopTicks) ++pops;
    }
    EXPECT_EQ(pops, 2);
    Touch(*board, b, "E:NOPEGS");
    EXPECT_EQ(board->PegCount(), 0);
    // With the count at zero the timer must hold its value, not merely stop popping cylinders.
    const int32_t timer = board->PopTimer();
    for (int tick = 0; tick < 200; ++tick) board->UpdateClock();
    EXPECT_EQ(board->PopTimer(), timer);
}

TEST_F(SkyBoard, AtPipsqueakThereAreNoCylindersNoGlassAndTheEventsDoNothing) {
    auto board = Build(GameApp::kPipsqueak);
    for (int n = 1; n <= 16; ++n) EXPECT_EQ(board->Cylinder(n), nullptr);
    EXPECT_EQ(board->Glass(), nullptr);
    ASSERT_NE(board->Trapdoor(), nullptr);  // it stands, but never opens
    Ball ball(board.get());
    for (const char* e : {"E:PEGS", "E:TRAPPOP", "E:HEATON", "E:HEATOFF"}) Touch(*board, ball, e);
    for (int tick = 0; tick < 100; ++tick) board->UpdateClock();
    EXPECT_FALSE(board->Trapdoor()->mPopped);
}

TEST_F(SkyBoard, TheGlassChasesBallsFromItsTriggerUntilTheyLeaveOrFall) {
    auto board = Build();
    Magnifyer* glass = board->Glass();
    ASSERT_NE(glass, nullptr);
    EXPECT_NEAR((glass->mPosition - board->mWorld->FindPoint("MAGNIFYER")).Length(), 0.0f, 1e-3f);
    Ball a(board.get()), b(board.get());
    Touch(*board, a, "E:HEATON");
    Touch(*board, a, "E:HEATON");
    Touch(*board, b, "E:HEATON");
    EXPECT_EQ(glass->TargetCount(), 2);
    Touch(*board, a, "E:HEATOFF");
    EXPECT_FALSE(glass->Targets(&a));
    // The limit surface drops a target just as E:HEATOFF does.
    Touch(*board, b, "E:LIMIT");
    EXPECT_FALSE(glass->Targets(&b));
    // A ball the board forgets is forgotten by the glass too.
    Touch(*board, a, "E:HEATON");
    // The glass knows its targets by ball, so a ball that goes away must be dropped here or the
    // glass would chase a dead address.
    board->ForgetBall(&a);
    EXPECT_EQ(glass->TargetCount(), 0);
    // The trap door opens from its trigger.
    Touch(*board, a, "E:TRAPPOP");
    ASSERT_NE(board->Trapdoor(), nullptr);
    EXPECT_TRUE(board->Trapdoor()->mPopped);
    EXPECT_NE(board->Trapdoor()->mPath, nullptr);
}

TEST_F(SkyBoard, TheCourseIsDrawnWithHalfTheDepthAndFogAndItsPillarsAndCloudsFound) {
    auto board = Build();
    const Graphics& g = *mGame->mGraphics;
    const float q = g.mTextureQuality;
    // At a texture quality of 1 the fog runs from 1000 to 2050; at 0 it would run from 500 to 950.
    EXPECT_FLOAT_EQ(g.mFogStart, (1000 * q + 1000) / 2);
    EXPECT_FLOAT_EQ(g.mFogEnd, (2200 * q + 1900) / 2);
    EXPECT_EQ(board->Pillars().size(), 8u);
    EXPECT_NEAR((board->CloudPoint() - board->mWorld->FindPoint("CLOUDSCAPE")).Length(), 0.0f, 1e-3f);
}

TEST_F(SkyBoard, MissingOrBadPointsLeaveTheBoardRunningAndASecondGlassKeepsOne) {
    struct Case {
        const char* name;
        void (*edit)(content::WorldDef&);
        int cylinders;
        bool glass, door;
    } cases[] = {
        {"no cylinder 9, no trap door, no glass",
         [](content::WorldDef& w) {
             std::erase_if(w.points, [](const content::NamedPointDef& p) {
                 return p.name == "POPCYLINDER9" || p.name == "TRAPDOOR" || p.name == "MAGNIFYER";
             });
         },
         15, false, false},
        {"numbers off the field",
         [](content::WorldDef& w) {
             for (content::NamedPointDef& p : w.points) {
                 // 0 and 17 fall just outside the field and the last name has no number at all, so
                 // three cylinders are lost: 16 - 3 = 13.
                 if (p.name == "POPCYLINDER1") p.name = "POPCYLINDER0";
                 if (p.name == "POPCYLINDER2") p.name = "POPCYLINDER17";
                 if (p.name == "POPCYLINDER3") p.name = "POPCYLINDER";
             }
         },
         13, true, true},
        {"two glasses", [](content::WorldDef& w) { w.AddPoint("MAGNIFYER2", {500, 200, 500}); }, 16, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        content::WorldDef world = content::BuildSkyCourse();
        c.edit(world);
        // Must come before Build, which loads the course from this world.
        OverrideWorld("levels\\level9", world);
        auto board = Build();
        int cylinders = 0;
        for (int n = 1; n <= 16; ++n) cylinders += board->Cylinder(n) != nullptr;
        EXPECT_EQ(cylinders, c.cylinders);
        EXPECT_EQ(board->Glass() != nullptr, c.glass);
        EXPECT_EQ(board->Trapdoor() != nullptr, c.door);
        if (std::string(c.name) == "two glasses") {
            EXPECT_NEAR(board->Glass()->mPosition.x, 500.0f, 1e-3f);  // the last point's
        }
        // Every trigger and a long stretch of patterns, with whatever is there.
        Ball ball(board.get());
        for (const char* e : {"E:PEGS", "E:TRAPPOP", "E:HEATON"}) Touch(*board, ball, e);
        for (int tick = 0; tick < 400; ++tick) board->Update();
        Touch(*board, ball, "E:HEATOFF");
        // The ball is destroyed before the board at the end of the pass, so the board has to let
        // go of it first.
        board->ForgetBall(&ball);
    }
}

TEST_F(SkyBoard, TheRunBuildsTheSkyBoard) {
    // The factory hands back a raw pointer, which the test takes over.
    std::unique_ptr<Board> board(CreateRaceBoard(BoardLevel9::kRaceNumber));
    ASSERT_NE(board, nullptr);
    EXPECT_STREQ(board->mDebugName, "Board (Sky)");
    board->Load();
    EXPECT_EQ(board->mTitle, "SKY RACE");
}

}  // namespace
