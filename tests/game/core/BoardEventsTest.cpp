// What the course's named parts do to a ball, the goal, the arena unlocks,
// the finish sequence and leaving the board.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "BoardFixture.h"
#include "framework/app/GadgetManager.h"
#include "framework/geometry/Mover.h"
#include "framework/graphics/Texture.h"
#include "framework/util/HighScoreTable.h"
#include "game/core/GhostRecorder.h"
#include "game/courses/Mousetrap.h"
#include "game/screens/GoalReachedOverlay.h"
#include "game/screens/HighScoreEntry.h"
#include "game/screens/HighScoreMenu.h"
#include "game/screens/ScoreTallyOverlay.h"
#include "game/screens/Win.h"
#include "game/screens/WinnerBanner.h"

namespace boardtest {
namespace {

// The tests hand a touch of a named part straight to OnEvent, with no physics or collision pass in
// between, and then read the ball, the player's record and the board. Later stages, the finish and
// the fade, are stepped by calling their update methods directly. As no full board update runs
// between touches, cooldowns set by one touch are still in force at the next.
class BoardEventsTest : public BoardFixture {
protected:
    template <class T>
    int Count() const {
        // The cast also accepts types derived from T, so this counts the kind and not just the
        // exact class.
        int n = 0;
        for (int32_t k = 0; k < mGame->mGadgetManager->Count(); ++k)
            if (dynamic_cast<T*>(mGame->mGadgetManager->Get(k))) ++n;
        return n;
    }
};

TEST_F(BoardEventsTest, OnlyTheExactGoalNameFinishes) {
    struct Case {
        const char* name;
        bool finishes;
    };
    // The near misses cover a trailing space, lower case, a longer name and the other prefix. This
    // name is stricter than others such as the limit, which also matches in lower case.
    const Case cases[] = {{"N:GOAL", true}, {"N:GOAL ", false}, {"n:goal", false}, {"N:GOALPOST", false},
                          {"E:GOAL", false}};
    for (const Case& c : cases) {
        MakeRun(Mode::kTournament, 1);
        Board* board = MakeBoard();
        board->OnEvent(BallOf(0), Touch(c.name));
        PlayerRecord* player = mGame->Record(0);
        EXPECT_EQ(player->mFinished, c.finishes) << '"' << c.name << '"';
        EXPECT_EQ(board->mGoalReached, c.finishes) << c.name;
        if (!c.finishes) continue;
        // This is the first finish state; UpdateFinish carries the record on from here.
        EXPECT_EQ(player->mFinishState, PlayerRecord::kJustFinished);
        EXPECT_TRUE(player->mWonRace);
    }
}

TEST_F(BoardEventsTest, AtTheGoalTheGhostTakesTheTimeAndTheGoalLightsUp) {
    Graphics* g = mGame->mGraphics;
    mGame->mTextureGoal = g->LoadTexture("goal.png");
    mGame->mTextureGoalLit = g->LoadTexture("goal-lit.png");
    // The goal copies the player's time into the current recorder, so one has to be in place
    // before the touch.
    mGame->mCurrentGhost = new GhostRecorder();
    MakeRun(Mode::kTimeTrial, 1);
    Board* board = MakeBoard();
    mGame->Record(0)->mTime = 4321;
    board->OnEvent(BallOf(0), Touch("N:GOAL"));
    EXPECT_EQ(mGame->mCurrentGhost->mTime, 4321);
    // The comparison is of the images the two textures hold: after the touch, whatever draws with
    // mTextureGoal shows the lit picture.
    EXPECT_EQ(mGame->mTextureGoal->mImage, mGame->mTextureGoalLit->mImage);
    EXPECT_STREQ(App::mCurrentStep, "Update");
}

TEST_F(BoardEventsTest, ABallOfNobodyOrOneThatIsFrozenOrFallingDoesNotFinish) {
    MakeRun(Mode::kTournament, 1);
    Board* board = MakeBoard();
    // A ball built directly on the board has no player's record behind it, unlike those reached
    // through BallOf.
    Ball enemy(board);
    board->OnEvent(&enemy, Touch("N:GOAL"));
    EXPECT_FALSE(board->mGoalReached);
    BallOf(0)->mFrozen = true;
    board->OnEvent(BallOf(0), Touch("N:GOAL"));
    // The freeze is lifted before the ball is made inactive, so each of the two conditions has to
    // block the goal by itself.
    BallOf(0)->mFrozen = false;
    BallOf(0)->mActive = false;
    board->OnEvent(BallOf(0), Touch("N:GOAL"));
    EXPECT_FALSE(board->mGoalReached);
    EXPECT_FALSE(mGame->Record(0)->mFinished);
}

TEST_F(BoardEventsTest, TouchingTheGoalAgainDoesNotRestartTheFinish) {
    MakeRun(Mode::kTournament, 1);
    Board* board = MakeBoard();
    board->OnEvent(BallOf(0), Touch("N:GOAL"));
    // The record is moved past the first state by hand. If the second touch ran the finish again,
    // it would fall back to kJustFinished and the wait would start over.
    mGame->Record(0)->mFinishState = PlayerRecord::kOpenResult;
    board->OnEvent(BallOf(0), Touch("N:GOAL"));
    EXPECT_EQ(mGame->Record(0)->mFinishState, PlayerRecord::kOpenResult);
}

TEST_F(BoardEventsTest, InATwoPlayerRaceOnlyTheFirstToArriveWins) {
    MakeRun(Mode::kPartyRace, 1, 2);
    Board* board = MakeBoard({Point("START2-1", 0, 0, 0), Point("START2-2", 100, 0, 0)});
    // BallOf counts from 0, so player 2 arrives first here. That order shows the win goes to the
    // first arrival and not to the lower player number.
    board->OnEvent(BallOf(1), Touch("N:GOAL"));
    board->OnEvent(BallOf(0), Touch("N:GOAL"));
    EXPECT_TRUE(mGame->Record(1)->mWonRace);
    EXPECT_FALSE(mGame->Record(0)->mWonRace);
    // The later ball still finishes its race; it is only denied the win.
    EXPECT_TRUE(mGame->Record(0)->mFinished);
}

TEST_F(BoardEventsTest, LimitsBreaksAndControlParts) {
    MakeRun(Mode::kTournament, 1);
    Board* board = MakeBoard();
    Ball* ball = BallOf(0);
    // The limit matches in any case. The touch makes the ball inactive and fragile, and both are
    // reset by hand below so that the next part starts from a rolling ball.
    board->OnEvent(ball, Touch("e:limit"));
    EXPECT_FALSE(ball->mActive);
    EXPECT_TRUE(ball->mFragile);

    ball->mActive = true;
    ball->mFragile = false;
    // A longer name that merely begins with LIMIT must leave the ball rolling.
    board->OnEvent(ball, Touch("E:LIMITED"));
    EXPECT_TRUE(ball->mActive);

    board->OnEvent(ball, Touch("N:NOCONTROL"));
    EXPECT_EQ(ball->mNoControlTicks, 10);

    board->OnEvent(ball, Touch("E:JUMP"));
    EXPECT_EQ(ball->mEventCooldowns[Board::kCooldownJump], 10);
    EXPECT_EQ(ball->mSpeedFactor, 0.002f);
    // Putting the factor back to 1 exposes a second jump: if the next touch were acted on, it
    // would be 0.002 again.
    ball->mSpeedFactor = 1.0f;
    board->OnEvent(ball, Touch("E:JUMP"));  // still cooling down
    EXPECT_EQ(ball->mSpeedFactor, 1.0f);

    // The tag is everything after SAFESWITCH, brackets included. A part with nothing after the
    // word sets an empty tag, which replaces the one from the touch before.
    board->OnEvent(ball, Touch("E:SAFESWITCH(upper)"));
    EXPECT_EQ(ball->mSafeSpotTag, "(upper)");
    board->OnEvent(ball, Touch("E:SAFESWITCH"));
    EXPECT_EQ(ball->mSafeSpotTag, "");
    // However long the part's name, the tag is its whole rest.
    const std::string longTag = "(" + std::string(400, 'x') + ")";
    // The tag here is 402 characters long, so a fixed buffer of a few hundred would cut it and
    // fail the comparison.
    board->OnEvent(ball, Touch(("E:SAFESWITCH" + longTag).c_str()));
    EXPECT_EQ(ball->mSafeSpotTag, longTag);
}

TEST_F(BoardEventsTest, InAnArenaABallOverTheEdgeScoresForTheOthersStillRolling) {
    MakeRun(Mode::kArena, 2, 3);
    Board* board = MakeBoard({Point("START2-1", 0, 0, 0), Point("START2-2", 100, 0, 0), Point("START2-3", 200, 0, 0)});
    // Player 3 is still in the arena but waiting, so of the two others only player 2 earns the
    // point.
    BallOf(2)->mWaiting = true;
    board->OnEvent(BallOf(0), Touch("E:LIMIT"));
    EXPECT_EQ(mGame->Record(0)->mScore, 0.0f);
    EXPECT_EQ(mGame->Record(1)->mScore, 1.0f);
    EXPECT_EQ(mGame->Record(2)->mScore, 0.0f);  // waiting after a respawn
    // Only once per fall.
    board->OnEvent(BallOf(0), Touch("E:LIMIT"));
    EXPECT_EQ(mGame->Record(1)->mScore, 1.0f);

    // The same touch in a tournament leaves the score alone; points for a fall belong to the
    // arena.
    MakeRun(Mode::kTournament, 2, 1);
    board = MakeBoard();
    board->OnEvent(BallOf(0), Touch("E:LIMIT"));
    EXPECT_EQ(mGame->Record(0)->mScore, 0.0f);
}

TEST_F(BoardEventsTest, AnActionOncePaysOnceScaledByTheDifficulty) {
    // Frenzied doubles what the parts pay: 500 becomes 1000 here, and the ball's message shows the
    // scaled amount.
    MakeRun(Mode::kTournament, 2, 1, GameApp::kFrenzied);
    Board* board = MakeBoard();
    Ball* ball = BallOf(0);
    const TouchRecord pad = Touch("E:ACTION<ONCE>TRUE</ONCE><SCORE>500</SCORE>");
    board->OnEvent(ball, pad);
    EXPECT_EQ(mGame->Record(0)->mScore, 1000.0f);
    EXPECT_EQ(ball->mMessage, "+1000");
    // The same touch record is used again, so this is a second touch of the very same part, and
    // ONCE must refuse it.
    board->OnEvent(ball, pad);
    EXPECT_EQ(mGame->Record(0)->mScore, 1000.0f);
    // Without ONCE it pays every touch; a ball of nobody scores nothing.
    const TouchRecord again = Touch("E:ACTION<SCORE>10</SCORE>");
    board->OnEvent(ball, again);
    board->OnEvent(ball, again);
    // Two touches at 10 doubled add 40 to the 1000 already held.
    EXPECT_EQ(mGame->Record(0)->mScore, 1040.0f);
    Ball enemy(board);
    board->OnEvent(&enemy, again);
    EXPECT_EQ(mGame->Record(0)->mScore, 1040.0f);
}

TEST_F(BoardEventsTest, ATrajectorySetsTheVelocityWithMissingAxesZero) {
    MakeRun(Mode::kTournament, 1);
    Board* board = MakeBoard();
    Ball* ball = BallOf(0);
    // Each axis starts at 7, so the missing Y shows whether it is set to 0 or merely left as it
    // was.
    ball->mMover->SetVelocity(Vec3(7.0f, 7.0f, 7.0f));
    board->OnEvent(ball, Touch("E:TRAJECTORY<X>3.5</X><Z>-4</Z>"));
    EXPECT_EQ(ball->mMover->mVelocity, Vec3(3.5f, 0.0f, -4.0f));
}

TEST_F(BoardEventsTest, TarHoldsTheBallAtTheHeightOfItsFirstTouch) {
    MakeRun(Mode::kTournament, 1);
    Board* board = MakeBoard();
    Ball* ball = BallOf(0);
    ball->mPosition.y = 80.0f;
    board->OnEvent(ball, Touch("N:TARPIT"));
    EXPECT_TRUE(ball->mStuck);
    EXPECT_FALSE(ball->mActive);
    EXPECT_EQ(ball->mTarLevel, 80.0f);
    // The ball is moved down before the second touch. If that touch took the height again, the
    // level would drop to 60 and the ball would sink a little with each contact.
    ball->mPosition.y = 60.0f;
    board->OnEvent(ball, Touch("N:TARPIT"));
    EXPECT_EQ(ball->mTarLevel, 80.0f);
}

TEST_F(BoardEventsTest, TubeSoundsWaitForTheirCooldownAndADropInForSpeed) {
    MakeRun(Mode::kTournament, 1);
    Board* board = MakeBoard();
    Ball* ball = BallOf(0);
    // This velocity is about 1.41 long, too slow for a drop-in, and the cooldown stays at 0. The
    // next one, of length 3, is fast enough.
    ball->mMover->SetVelocity(Vec3(1.0f, 0.0f, 1.0f));
    board->OnEvent(ball, Touch("E:DROPIN"));
    EXPECT_EQ(ball->mEventCooldowns[Board::kCooldownDropIn], 0);
    ball->mMover->SetVelocity(Vec3(3.0f, 0.0f, 0.0f));
    // The word matches in lower case and behind N: as well as E:.
    board->OnEvent(ball, Touch("N:dropin"));
    EXPECT_EQ(ball->mEventCooldowns[Board::kCooldownDropIn], 50);
    // Any two characters may stand in front of the word here, not just a known prefix.
    board->OnEvent(ball, Touch("XXPIPEBONK"));
    EXPECT_EQ(ball->mEventCooldowns[Board::kCooldownPipeBonk], 10);
    board->OnEvent(ball, Touch("N:POPOUT"));
    EXPECT_EQ(ball->mEventCooldowns[Board::kCooldownPopOut], 50);
    board->OnEvent(ball, Touch("E:ZIP"));
    EXPECT_EQ(ball->mEventCooldowns[Board::kCooldownZip], 50);
    board->OnEvent(ball, Touch("E:ZIPPER"));  // whole names only
    // Without the two characters of a prefix, the bare word is not the zip part.
    board->OnEvent(ball, Touch("ZIP"));
    EXPECT_EQ(ball->mEventCooldowns[Board::kCooldownZip], 50);
}

TEST_F(BoardEventsTest, PartsOfNoObjectOfTheirKindAreIgnored) {
    MakeRun(Mode::kTournament, 1);
    Board* board = MakeBoard();
    Ball* ball = BallOf(0);
    ball->mMover->SetVelocity(Vec3(3.0f, 0.0f, 4.0f));
    // A trap or secret part on the course world itself: no trap snaps, no
    // secret shows, and nothing breaks.
    board->OnEvent(ball, Touch("N:MOUSETRAP", board->mCollision));
    // The throw does not need a trap object: the horizontal speed is multiplied by four, 3 to 12
    // and 4 to 16, and the vertical speed becomes 15.
    EXPECT_EQ(ball->mMover->mVelocity, Vec3(12.0f, 15.0f, 16.0f));
    EXPECT_EQ(board->mUpdateList.Count(), 0);
    board->OnEvent(ball, Touch("N:SECRET01", board->mCollision));
    // A touch may come without any world, so the search for the secret has to cope with null.
    board->OnEvent(ball, Touch("N:SECRET01", nullptr));
}

TEST_F(BoardEventsTest, ATouchedTrapSnapsAndUpdatesAgain) {
    // The trap is spawned while the board loads, from the worlds loaded here, so they must exist
    // before MakeBoard. The difficulty matters too: a Pipsqueak race has no traps.
    LoadObjectWorlds();
    MakeRun(Mode::kTournament, 2, 1, GameApp::kNormal);
    Board* board = MakeBoard({Point("MOUSETRAP", 0, 0, 300)});
    ASSERT_EQ(board->mMousetraps.Count(), 1);
    Mousetrap* trap = board->mMousetraps.Get(0);
    ASSERT_NE(board->mColliders.Count(), 0);
    // The touch carries the trap's own collider as its world, and that is how the board finds
    // which trap was hit.
    board->OnEvent(BallOf(0), Touch("N:MOUSETRAP", board->mColliders.Get(0)));
    EXPECT_TRUE(trap->Snapping());
    EXPECT_TRUE(board->mUpdateList.Contains(trap));
    // A trap that is already snapping must not join the update list again, or it would be updated
    // twice in each step.
    board->OnEvent(BallOf(0), Touch("N:MOUSETRAP", board->mColliders.Get(0)));
    EXPECT_EQ(board->mUpdateList.Count(), 1);
}

TEST_F(BoardEventsTest, EachRaceUnlocksItsArenaOnce) {
    struct Case {
        int32_t race;
        int32_t flag;
    };
    // A flag of -1 marks a race that unlocks nothing. Races 4, 7, 12 and 15 each have their own
    // flag, while 3 and 16 are neighbours that must not set one.
    const Case cases[] = {{3, -1}, {4, 10}, {7, 22}, {12, 23}, {15, 24}, {16, -1}};
    for (const Case& c : cases) {
        MakeRun(Mode::kTournament, c.race);
        for (bool& flag : mGame->mUnlockFlags) flag = false;
        Board* board = MakeBoard();
        // No view ball yet (nothing was drawn): nobody is shown the news.
        EXPECT_EQ(board->mViewBall, nullptr);
        board->OnEvent(BallOf(0), Touch("N:UNLOCKSECRET01"));
        int set = 0;
        // Each bool adds 1 when set, so the sum catches a wrong flag set alongside the right one.
        for (int k = 0; k < GameApp::kUnlockFlagCount; ++k) set += mGame->mUnlockFlags[k];
        EXPECT_EQ(set, c.flag < 0 ? 0 : 1) << c.race;
        if (c.flag >= 0) {
            EXPECT_TRUE(mGame->mUnlockFlags[c.flag]) << c.race;
        }
    }
    MakeRun(Mode::kTournament, 7);
    mGame->mUnlockFlags[22] = false;
    Board* board = MakeBoard();
    // Drawing normally chooses the view ball. It is set by hand here because the news appears as a
    // message on that ball.
    board->mViewBall = BallOf(0);
    board->UnlockArena();
    EXPECT_EQ(BallOf(0)->mMessage, "ARENA UNLOCKED!");
    // The message is cleared so that a second announcement would be seen; with the flag already
    // set there must be none.
    BallOf(0)->mMessage.clear();
    board->UnlockArena();
    EXPECT_EQ(BallOf(0)->mMessage, "");
}

TEST_F(BoardEventsTest, TheFinishWaitsThenOpensTheModesResult) {
    struct Case {
        Mode mode;
        int players;
        bool banner, goal, tally;
    };
    // Each mode opens its own overlay: the tally in a tournament, the goal sign in a time trial
    // and the winner's banner in a two-player race.
    const Case cases[] = {{Mode::kTournament, 1, false, false, true},
                          {Mode::kTimeTrial, 1, false, true, false},
                          {Mode::kPartyRace, 2, true, false, false}};
    for (const Case& c : cases) {
        MakeRun(c.mode, 1, c.players);
        Board* board = MakeBoard({Point("START2-1", 0, 0, 0), Point("START2-2", 100, 0, 0)});
        PlayerRecord* player = mGame->Record(0);
        // Opening the banner adds to this count, so the old value has to be read first.
        const int32_t wins = mGame->mPartyWins[0];
        board->OnEvent(BallOf(0), Touch("N:GOAL"));
        // One call is one step. The first moves the record into the wait, 149 more leave it there,
        // the next ends it, and the one after opens the overlay: 152 calls in all.
        board->UpdateFinish(player);
        EXPECT_EQ(player->mFinishState, PlayerRecord::kWaiting);
        for (int k = 0; k < 149; ++k) board->UpdateFinish(player);
        EXPECT_EQ(player->mFinishState, PlayerRecord::kWaiting);
        board->UpdateFinish(player);
        EXPECT_EQ(player->mFinishState, PlayerRecord::kOpenResult);
        board->UpdateFinish(player);
        EXPECT_EQ(player->mFinishState, PlayerRecord::kResultShowing);
        ASSERT_EQ(board->mOverlays.Count(), 1);
        BoardOverlay* shown = board->mOverlays.Get(0);
        EXPECT_EQ(dynamic_cast<WinnerBanner*>(shown) != nullptr, c.banner);
        EXPECT_EQ(dynamic_cast<GoalReachedOverlay*>(shown) != nullptr, c.goal);
        EXPECT_EQ(dynamic_cast<ScoreTallyOverlay*>(shown) != nullptr, c.tally);
        if (c.banner) {
            // The race ends for both players when the banner opens, even though player 2 never
            // touched the goal.
            EXPECT_TRUE(mGame->Record(1)->mFinished);
            EXPECT_EQ(mGame->mPartyWins[0], wins + 4);
        }
        // Held until no overlay is pending.
        board->UpdateFinish(player);
        EXPECT_EQ(player->mFinishState, PlayerRecord::kResultShowing);
        // Nothing closes the overlay in this test, so the count that holds the finish back is
        // cleared by hand.
        board->mPendingOverlays = 0;
        board->UpdateFinish(player);
        EXPECT_EQ(player->mFinishState, PlayerRecord::kDone);
    }
}

TEST_F(BoardEventsTest, TheBoardFadesOutByModeThenHandsOver) {
    struct Case {
        Mode mode;
        float rate;
    };
    // The rate is what each step adds to the fade: 0.025 reaches full white in 40 steps, 0.035 in
    // about 29.
    const Case cases[] = {{Mode::kTournament, 0.025f}, {Mode::kTimeTrial, 0.035f}};
    for (const Case& c : cases) {
        MakeRun(c.mode, 1);
        Board* board = MakeBoard();
        PlayerRecord* player = mGame->Record(0);
        player->mFinished = true;
        player->mFinishState = PlayerRecord::kDone;
        player->mTime = 777;
        board->mFade = 0.0f;
        board->UpdateRaceEnd();
        EXPECT_NEAR(board->mFade, c.rate, 1e-6f);
        // The update above already counts as the first step.
        int steps = 1;
        // The bound of 100 steps ends the loop with a failed check, instead of a hang, if the
        // board never starts to leave.
        while (!board->mLeaving && steps < 100) {
            board->UpdateRaceEnd();
            ++steps;
        }
        EXPECT_NEAR(float(steps), 1.0f / c.rate, 1.0f);
        // By the time the board leaves, the finished time has been copied to the pending one for
        // whatever comes next.
        EXPECT_EQ(player->mPendingTime, 777);
        // The switch waits for the end of the gadget pass it was asked in
        // (here there is none, so it has happened).
    }
}

TEST_F(BoardEventsTest, TheLastCourseOpensTheWinnerScreenWithoutAFade) {
    MakeRun(Mode::kTournament, 15);
    // The board is left unloaded so that mLastCourse can be set first. Load and Start are then
    // called by hand, in the order MakeBoard uses.
    Board* board = MakeBoard({}, false);
    board->mLastCourse = true;
    board->Load();
    board->Start();
    // The gadget manager owns the board from here on. Releasing mBoard keeps the fixture from
    // deleting the board a second time at the next MakeRun or in TearDown.
    mGame->mGadgetManager->Add(mBoard.release());
    mGame->mRun->mBoard = board;
    PlayerRecord* player = mGame->Record(0);
    player->mFinished = true;
    player->mFinishState = PlayerRecord::kDone;
    board->mFade = 0.0f;
    board->UpdateRaceEnd();
    // The fade stays at 0 and the board pauses under the new screen instead of leaving first.
    EXPECT_EQ(board->mFade, 0.0f);
    EXPECT_TRUE(board->mPaused);
    EXPECT_EQ(board->mOverlays.Count(), 0);
    RunFor(30);
    EXPECT_EQ(Count<Win>(), 1);

    // A time trial of the last course goes back to its picker as usual.
    MakeRun(Mode::kTimeTrial, 15);
    Board* trial = MakeBoard({}, false);
    trial->mLastCourse = true;
    mGame->Record(0)->mFinished = true;
    mGame->Record(0)->mFinishState = PlayerRecord::kDone;
    trial->mFade = 0.0f;
    trial->UpdateRaceEnd();
    EXPECT_GT(trial->mFade, 0.0f);
    // The count is still the one screen from the tournament above, so the time trial opened none
    // of its own.
    EXPECT_EQ(Count<Win>(), 1);
}

TEST_F(BoardEventsTest, ADisqualifiedRunGoesToTheListEvenWithAPlaceScore) {
    MakeRun(Mode::kTournament, 15);
    Board* board = MakeBoard({}, false);
    mGame->Record(0)->mScore = 99999999.0f;
    ASSERT_NE(mGame->mHighScores, nullptr);
    // A rank of 0 means no place in the table. Requiring another rank first makes sure that the
    // disqualification, and not a low score, sends the run to the list.
    ASSERT_NE(mGame->mHighScores->RankOf(99999999), 0);
    mGame->mRun->mDisqualified = true;
    board->GoToHighScores();
    EXPECT_EQ(Count<HighScoreEntry>(), 0);
    EXPECT_EQ(Count<HighScoreMenu>(), 1);
    // Board and score are unchanged and only the flag is cleared, so the name entry now opens
    // because of the flag alone.
    mGame->mRun->mDisqualified = false;
    board->GoToHighScores();
    EXPECT_EQ(Count<HighScoreEntry>(), 1);
}

}  // namespace
}  // namespace boardtest
