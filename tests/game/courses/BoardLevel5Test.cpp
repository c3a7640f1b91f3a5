// The Expert race board on its generated course: what each point name
// makes, and what its event parts do.
#include <gtest/gtest.h>

#include <cstdlib>

#include "framework/geometry/MeshCollision.h"
#include "game/courses/Bell.h"
#include "game/courses/BoardLevel5.h"
#include "game/courses/Bonk.h"
#include "game/courses/Bridge.h"
#include "game/courses/Fan.h"
#include "game/courses/Judge.h"
#include "game/courses/Sawblade.h"
#include "tests/game/core/BoardFixture.h"

namespace {

using boardtest::Mode;

// Loads the race board on its own course and drives it by hand: point names go to CreateObject,
// touched parts go to OnEvent, and the tests then read the board's lists and accessors. Course has
// to run first, since Make and the touches work on the board it returns. Objects made by Make join
// those the course already laid, so a test that adds some compares with counts taken beforehand.
// The player's record belongs to the game rather than the board, so a test with several cases has
// to clear it between them.
class BoardLevel5Test : public boardtest::BoardFixture {
protected:
    BoardLevel5* Course(Mode mode, int32_t difficulty) {
        MakeRun(mode, BoardLevel5::kRaceNumber, 1, difficulty);
        auto* board = MakeBoard<BoardLevel5>({}, false);
        // The fixture's stand-in world gives way to the course's own.
        delete board->mCollision;
        delete board->mWorld;
        // Both pointers are cleared before Load runs, so that it cannot reach the two objects just
        // deleted.
        board->mCollision = nullptr;
        board->mWorld = nullptr;
        board->Load();
        return board;
    }

    // What the spawner does with a point of that name.
    MeshWorld* Make(BoardLevel5& board, const char* name) {
        // Both start null and are tested separately below, so a name that makes nothing adds
        // nothing to the board and Make returns null. The tests use that to tell a refused name.
        MeshWorld* object = nullptr;
        MeshCollision* collider = nullptr;
        board.CreateObject(name, object, collider, boardtest::Point(name, 0, 0, 0));
        if (object) board.mObjects.Add(object);
        if (collider) board.mColliders.Add(collider);
        return object;
    }
};

TEST_F(BoardLevel5Test, TheCourseMakesItsObjectsFromItsPoints) {
    BoardLevel5* board = Course(Mode::kTournament, GameApp::kNormal);
    ASSERT_NE(board->Hammer(), nullptr);
    // The origin lies off the hammer's ground, while two points 300 apart along the course lie on
    // it. The point at 0, 1900 falls exactly on the line where two pieces meet, and a border point
    // counts as inside neither of them.
    EXPECT_FALSE(board->Hammer()->Ground().Contains(0, 0));
    EXPECT_TRUE(board->Hammer()->Ground().Contains(100, 1700));
    EXPECT_TRUE(board->Hammer()->Ground().Contains(100, 2000));
    EXPECT_FALSE(board->Hammer()->Ground().Contains(0, 1900)) << "on the diagonal: strictly inside neither";
    ASSERT_NE(board->Saw(1), nullptr);
    ASSERT_NE(board->Saw(2), nullptr);
    EXPECT_EQ(board->Saw(1)->Number(), 1);
    EXPECT_EQ(board->Saw(2)->Number(), 2);
    EXPECT_EQ(board->Bridges(1).Count(), 2);
    EXPECT_EQ(board->Bridges(2).Count(), 2);
    EXPECT_EQ(board->Judges().Count(), 3);
    EXPECT_EQ(board->Fans().Count(), 2);
    ASSERT_NE(board->GetBell(), nullptr);
    EXPECT_NE(board->JudgeMesh(), nullptr);
    // Bridges and judges wait outside the update list.
    for (int32_t i = 0; i < board->Bridges(1).Count(); ++i)
        EXPECT_FALSE(board->mUpdateList.Contains(board->Bridges(1).Get(i)));
    EXPECT_FALSE(board->mUpdateList.Contains(board->Judges().Get(0)));
    EXPECT_TRUE(board->mUpdateList.Contains(board->Hammer()));
    EXPECT_TRUE(board->mUpdateList.Contains(board->GetBell()));
}

// The word FAN itself is matched in any case, as "fan-super" still makes a fan, but the words
// after it are not, so that fan is plain and stopped. A fan starts running when UP occurs anywhere
// in its name, which is why FAN-SUPER starts without a separate UP while FANSLOW stays still.
TEST_F(BoardLevel5Test, AFansNameWordsAreFoundCaseSensitivelyAndUpIsInSuper) {
    BoardLevel5* board = Course(Mode::kTournament, GameApp::kNormal);
    struct Case {
        const char* name;
        bool slow, super, started;
    } cases[] = {
        {"FAN", false, false, false},         {"FANSLOW", true, false, false},
        {"FAN-SUPER", false, true, true},     {"fan-super", false, false, false},
        {"FanUP", false, false, true},        {"FAN-SLOW-UP", true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* fan = dynamic_cast<Fan*>(Make(*board, c.name));
        ASSERT_NE(fan, nullptr);
        EXPECT_EQ(fan->Slow(), c.slow);
        EXPECT_EQ(fan->Super(), c.super);
        EXPECT_EQ(!fan->Stopped(), c.started);
        EXPECT_TRUE(board->mUpdateList.Contains(fan));
    }
}

TEST_F(BoardLevel5Test, SawAndBridgeNumbersComeFromTheNameAndTheLaterTestWins) {
    BoardLevel5* board = Course(Mode::kTournament, GameApp::kNormal);
    auto* saw12 = dynamic_cast<Sawblade*>(Make(*board, "SAWBLADE12"));
    ASSERT_NE(saw12, nullptr);
    // A name holding both digits fills both slots with the same saw. Its own number is 2, because
    // the digit 2 is tested after the 1 and overwrites it.
    EXPECT_EQ(board->Saw(1), saw12);
    EXPECT_EQ(board->Saw(2), saw12);
    EXPECT_EQ(saw12->Number(), 2);
    auto* plain = dynamic_cast<Sawblade*>(Make(*board, "SAWBLADE"));
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->Number(), 0);
    // A saw without a digit takes neither slot, so the earlier one stays registered.
    EXPECT_EQ(board->Saw(2), saw12);

    // The course has laid bridges already, so the counts are taken first and the new bridge is
    // looked for as one more in each list.
    const int32_t one = board->Bridges(1).Count(), two = board->Bridges(2).Count();
    auto* both = dynamic_cast<Bridge*>(Make(*board, "BRIDGE12NEG"));
    ASSERT_NE(both, nullptr);
    EXPECT_EQ(board->Bridges(1).Count(), one + 1);
    EXPECT_EQ(board->Bridges(2).Count(), two + 1);
    EXPECT_EQ(both->FallDirection(), -1.0f);
    EXPECT_FALSE(board->mUpdateList.Contains(both));
    // The bell is matched by the start of the name, so BELLY-UP makes one as well, while
    // SAW1-BREAK does not start with SAWBLADE and makes nothing.
    EXPECT_EQ(Make(*board, "BELLY-UP") != nullptr, true);
    EXPECT_EQ(Make(*board, "SAW1-BREAK"), nullptr);
}

TEST_F(BoardLevel5Test, AtPipsqueakThereIsNoHammerFanOrSawAndTheirEventsDoNothing) {
    BoardLevel5* board = Course(Mode::kTournament, GameApp::kPipsqueak);
    EXPECT_EQ(board->Hammer(), nullptr);
    EXPECT_EQ(board->Saw(1), nullptr);
    EXPECT_EQ(board->Saw(2), nullptr);
    EXPECT_EQ(board->Fans().Count(), 0);
    // The difficulty is checked whenever a point is made, not just while the course loads, so a
    // point handed over later is refused too.
    EXPECT_EQ(Make(*board, "FAN-SUPER"), nullptr);
    EXPECT_EQ(Make(*board, "BONK"), nullptr);
    EXPECT_EQ(board->Bridges(1).Count(), 2);
    EXPECT_EQ(board->Judges().Count(), 3);
    // With neither hammer nor saws on the board, each of these events has to pass over a null
    // pointer. Bridges still standing afterwards show that no cut was carried out.
    for (const char* name : {"E:CALLHAMMER", "E:HAMMERCHASE", "E:ALERTSAW1", "E:ALERTSAW2", "E:ACTIVATESAW1",
                             "E:ACTIVATESAW2"})
        board->OnEvent(BallOf(0), Touch(name));
    for (int32_t i = 0; i < board->Bridges(1).Count(); ++i) EXPECT_TRUE(board->Bridges(1).Get(i)->Standing());
}

// The bounds fit a card between 1.5 below and 2 above the part's number, held within 0 and 10: 7
// gives 5.5 to 9, a missing number counts as 0 and gives 0 to 2, and 10 gives 8.5 to 10.
TEST_F(BoardLevel5Test, AScorePartsNumberSetsEveryJudgesCardAndNoNumberIsZero) {
    BoardLevel5* board = Course(Mode::kTournament, GameApp::kNormal);
    struct Case {
        const char* part;
        float low, high;
    } cases[] = {{"E:SCORE7", 5.5f, 9.0f}, {"e:score", 0.0f, 2.0f}, {"E:SCORE10", 8.5f, 10.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.part);
        // A card may differ from touch to touch, so one touch would prove little; twenty rounds
        // over all the judges give sixty cards for each part.
        for (int round = 0; round < 20; ++round) {
            board->OnEvent(BallOf(0), Touch(c.part));
            for (int32_t i = 0; i < board->Judges().Count(); ++i) {
                const float shown = std::strtof(board->Judges().Get(i)->CardText(), nullptr);
                ASSERT_GE(shown, c.low);
                ASSERT_LE(shown, c.high);
            }
        }
    }
    // The judges start outside the update list, and this event is what brings them in and ends
    // their idling.
    board->OnEvent(BallOf(0), Touch("E:ALERTJUDGES"));
    for (int32_t i = 0; i < board->Judges().Count(); ++i) {
        EXPECT_FALSE(board->Judges().Get(i)->Idle());
        EXPECT_TRUE(board->mUpdateList.Contains(board->Judges().Get(i)));
    }
}

TEST_F(BoardLevel5Test, TheBellsBonusIs500OnEveryTouchingTickAndNoneInATimeTrial) {
    struct Case {
        Mode mode;
        bool playersBall;
        int32_t pending;
    } cases[] = {{Mode::kTournament, true, 500}, {Mode::kTimeTrial, true, 0}, {Mode::kTournament, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.mode));
        BoardLevel5* board = Course(c.mode, GameApp::kNormal);
        Ball* ball = BallOf(0);
        ASSERT_NE(ball, nullptr);
        // An owner of -1 means that the ball belongs to no player, so there is no record to
        // credit.
        if (!c.playersBall) ball->mOwner = -1;
        const int32_t overlays = board->mOverlays.Count();
        // Three touches in a row leave the pending time at 500, not 1500: the bonus is set, not
        // added up.
        for (int tick = 0; tick < 3; ++tick) {
            board->OnEvent(ball, Touch("E:BELL"));
            EXPECT_EQ(mGame->Record(0)->mPendingTime, c.pending) << tick;
        }
        // The ring is counted whether or not a bonus follows, but an overlay appears just for a
        // touch that gives one, so three touches make three overlays or none.
        EXPECT_EQ(board->GetBell()->Rings(), 3);
        EXPECT_EQ(board->mOverlays.Count() - overlays, c.pending ? 3 : 0);
        // The owner and the pending time are put back so that the next case starts from nothing.
        ball->mOwner = 0;
        mGame->Record(0)->mPendingTime = 0;
    }
}

}  // namespace
