// A player's record across a run: what a new record holds, which fields
// each reset clears, and the broken-ball count that carries over between
// the races of a tournament.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/core/PlayerRecord.h"

namespace {

// Every field away from what any reset would leave.
void Dirty(PlayerRecord& r) {
    r.mFinished = true;
    // Has to be false here, because ResetForNewBoard leaves the finish state of an inactive player
    // alone.
    r.mInactive = false;
    // The record's own address is a handy non-null pointer. It is only compared, never followed.
    r.mBall = reinterpret_cast<Ball*>(&r);
    // 125 has an exact float form, so Changed can compare it with a plain !=.
    r.mScore = 125.0f;
    r.mTime = 4321;
    r.mPendingTime = 700;
    r.mWonRace = true;
    r.mFalls = 3;
    r.mBonks = 2;
    r.mFinishState = PlayerRecord::kDone;
    r.mFinishDelay = 40;
    r.mRaceIndex = 6;
    r.mRaceLabel = "THE BIG DIPPER";
    r.mControlDisabled = true;
}

// The fields that no longer hold their dirty value.
std::set<std::string> Changed(const PlayerRecord& r) {
    // Each test below must match one of Dirty's values. A field added to the record needs a line
    // in both functions, or a reset that touches it goes unnoticed.
    std::set<std::string> changed;
    if (!r.mFinished) changed.insert("finished");
    if (r.mInactive) changed.insert("inactive");
    // Works only on the object that Dirty filled; a copy has another address and would report its
    // ball as changed.
    if (r.mBall != reinterpret_cast<const Ball*>(&r)) changed.insert("ball");
    if (r.mScore != 125.0f) changed.insert("score");
    if (r.mTime != 4321) changed.insert("time");
    if (r.mPendingTime != 700) changed.insert("pendingTime");
    if (!r.mWonRace) changed.insert("wonRace");
    if (r.mFalls != 3) changed.insert("falls");
    if (r.mBonks != 2) changed.insert("bonks");
    if (r.mFinishState != PlayerRecord::kDone) changed.insert("finishState");
    if (r.mFinishDelay != 40) changed.insert("finishDelay");
    if (r.mRaceIndex != 6) changed.insert("raceIndex");
    if (r.mRaceLabel != "THE BIG DIPPER") changed.insert("raceLabel");
    if (!r.mControlDisabled) changed.insert("controlDisabled");
    return changed;
}

TEST(PlayerRecordTest, NewRecordTakesNoPartAndHasNothingYet) {
    PlayerRecord records[PlayerRecord::kPlayerCount] = {PlayerRecord(0), PlayerRecord(1), PlayerRecord(2),
                                                        PlayerRecord(3)};
    for (int32_t n = 0; n < PlayerRecord::kPlayerCount; ++n) {
        const PlayerRecord& r = records[n];
        EXPECT_EQ(r.mIndex, n);
        EXPECT_TRUE(r.mInactive);
        EXPECT_FALSE(r.mFinished);
        EXPECT_FALSE(r.mWonRace);
        EXPECT_FALSE(r.mControlDisabled);
        EXPECT_EQ(r.mBall, nullptr);
        EXPECT_EQ(r.mScore, 0.0f);
        EXPECT_EQ(r.mTime, 0);
        EXPECT_EQ(r.mPendingTime, 0);
        EXPECT_EQ(r.mFalls, 0);
        EXPECT_EQ(r.mBonks, 0);
        EXPECT_EQ(r.mFinishState, PlayerRecord::kRacing);
        EXPECT_EQ(r.mFinishDelay, 0);
        EXPECT_EQ(r.mRaceIndex, 0);
        EXPECT_TRUE(r.mRaceLabel.empty());
    }
}

// The two resets split the work: a new run clears the totals and the race, a new board clears the
// result of the last race. Neither touches the ball, the finish delay, the disabled control or
// whether the player takes part.
TEST(PlayerRecordTest, EachResetClearsOnlyItsOwnFields) {
    struct Case {
        const char* name;
        // Lambdas without captures convert to this plain pointer, which lets a row fix the
        // argument of its reset.
        void (*reset)(PlayerRecord&);
        std::set<std::string> cleared;
    };
    const Case cases[] = {
        {"new run", [](PlayerRecord& r) { r.ResetForNewRun(); },
         {"time", "pendingTime", "score", "raceIndex", "raceLabel"}},
        {"new board, falls kept", [](PlayerRecord& r) { r.ResetForNewBoard(true); },
         {"finished", "wonRace", "bonks", "finishState"}},
        {"new board, falls cleared", [](PlayerRecord& r) { r.ResetForNewBoard(false); },
         {"finished", "wonRace", "bonks", "falls", "finishState"}},
    };
    for (const Case& c : cases) {
        // A new dirty record for each row, so that one reset cannot hide what another leaves
        // behind.
        PlayerRecord r(2);
        Dirty(r);
        c.reset(r);
        // Comparing whole sets catches a field cleared by mistake as well as one forgotten.
        EXPECT_EQ(Changed(r), c.cleared) << c.name;
        EXPECT_EQ(r.mIndex, 2) << c.name;
    }
}

TEST(PlayerRecordTest, NewBoardLeavesTheFinishOfAnAbsentPlayerAlone) {
    PlayerRecord r(1);
    Dirty(r);
    // Set after Dirty, which marks the player as taking part.
    r.mInactive = true;
    r.ResetForNewBoard(false);
    // Only the finish state is held back; the finished flag and the falls are cleared as for
    // anyone else.
    EXPECT_EQ(r.mFinishState, PlayerRecord::kDone);
    EXPECT_FALSE(r.mFinished);
    EXPECT_EQ(r.mFalls, 0);
}

TEST(PlayerRecordTest, FallsCarryOverOnlyAfterTheFirstTournamentRace) {
    struct Case {
        bool tournament;
        int32_t raceNumber;
        bool carries;
    };
    // Races count from 1 here. Race 1 of a tournament starts from zero and later ones keep the
    // count, while outside a tournament no race number does.
    const Case cases[] = {
        {true, 1, false}, {true, 2, true}, {true, 15, true}, {false, 1, false}, {false, 7, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PlayerRecord::FallsCarryOver(c.tournament, c.raceNumber), c.carries)
            << "tournament " << c.tournament << " race " << c.raceNumber;
    }
}

TEST(PlayerRecordTest, BrokenBallsAccumulateOverATournamentFromItsFirstRace) {
    PlayerRecord r(0);
    r.mInactive = false;
    r.mFalls = 5;  // left from an earlier run
    for (int32_t race = 1; race <= 3; ++race) {
        // Race 1 clears the old 5, then two falls a race give 2, 4 and 6. Without that first
        // clearing the sum would be 11.
        r.ResetForNewBoard(PlayerRecord::FallsCarryOver(true, race));
        r.mFalls += 2;
    }
    EXPECT_EQ(r.mFalls, 6);
    // Outside a tournament even race 4 starts again from zero.
    r.ResetForNewBoard(PlayerRecord::FallsCarryOver(false, 4));
    EXPECT_EQ(r.mFalls, 0);
}

TEST(PlayerRecordTest, OnlyItsOwnBallIsForgotten) {
    // The two ints only lend distinct addresses; no ball is ever read through them.
    int a = 0;
    int b = 0;
    Ball* mine = reinterpret_cast<Ball*>(&a);
    Ball* other = reinterpret_cast<Ball*>(&b);
    PlayerRecord r(0);
    r.mBall = mine;
    // A ball that is not the record's own, or null, must not wipe the pointer to the current one.
    r.ForgetBall(other);
    r.ForgetBall(nullptr);
    EXPECT_EQ(r.mBall, mine);
    r.ForgetBall(mine);
    EXPECT_EQ(r.mBall, nullptr);
}

}  // namespace
