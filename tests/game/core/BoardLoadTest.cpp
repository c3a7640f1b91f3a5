// The race board's race data, medal target, start points, spawners and the
// records it resets.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "BoardFixture.h"
#include "framework/geometry/SplinePath.h"
#include "game/core/BadBall.h"
#include "game/core/GhostRecorder.h"
#include "game/courses/Mousetrap.h"
#include "game/courses/SecretUnlock.h"

namespace boardtest {
namespace {

// The literals join into one text. The race the tests ask for stands behind another one, so its
// place does not give it away, and is written in lower case. A second element of the same name
// with a time of 99 would show up as 9900 if a later element replaced the first.
constexpr const char* kRaceData =
    "<OTHERRACE><TIME>1</TIME><PAR>2</PAR></OTHERRACE>"
    "<beginnerrace><TIME>45.5</TIME><PAR>45.5</PAR><WEASEL>30</WEASEL><GOLD>35</GOLD><SILVER>40</SILVER>"
    "<BRONZE>50.25</BRONZE><CAM>2.5</CAM></beginnerrace>"
    "<BEGINNERRACE><TIME>99</TIME></BEGINNERRACE>";

using BoardDataTest = BoardFixture;

// Seconds become hundredths, and targets gain 9 more while the time allowance does not: 45.5 gives
// 4550 as the time but 4559 as the par, and 50.25 gives 5025 + 9 = 5034. As the clock cuts the
// last digit, 4559 still shows as 45.5. The board is not loaded, so no course data has been read
// before this text.
TEST_F(BoardDataTest, RaceDataKeepsTargetsWithTheirGraceAndTheAllowanceExact) {
    MakeRun(Mode::kTournament, 1);
    Board* board = MakeBoard({}, false);
    board->ReadRaceData(kRaceData, "BeginnerRace");
    // The key matches in any case and the first element wins.
    EXPECT_EQ(board->mRaceData.mTime, 4550);
    EXPECT_EQ(board->mRaceData.mPar, 4559);
    EXPECT_EQ(board->mRaceData.mWeasel, 3009);
    EXPECT_EQ(board->mRaceData.mGold, 3509);
    EXPECT_EQ(board->mRaceData.mSilver, 4009);
    EXPECT_EQ(board->mRaceData.mBronze, 5034);
    EXPECT_EQ(board->mRaceData.mCam, 2.5f);
}

TEST_F(BoardDataTest, AbsentValuesFollowTheirRules) {
    MakeRun(Mode::kTournament, 1);
    Board* board = MakeBoard({}, false);
    // These are the values before any race data is read. They differ from 0, which is what the par
    // becomes once a race without one is read.
    EXPECT_EQ(board->mRaceData.mPar, 100);
    EXPECT_EQ(board->mRaceData.mCam, -1.0f);
    board->ReadRaceData(kRaceData, "BEGINNERRACE");
    // A second race with only a time: the medals and the rail start stay,
    // the par and the top time go back to 0.
    board->ReadRaceData("<NEXT><time>12</time></NEXT>", "NEXT");
    EXPECT_EQ(board->mRaceData.mTime, 1200);
    // An absent par is plain 0 and gets no grace, otherwise it would be 9.
    EXPECT_EQ(board->mRaceData.mPar, 0);
    EXPECT_EQ(board->mRaceData.mWeasel, 0);
    // The medal times come from the race read before this one, so a board that reads several races
    // carries them over.
    EXPECT_EQ(board->mRaceData.mGold, 3509);
    EXPECT_EQ(board->mRaceData.mBronze, 5034);
    EXPECT_EQ(board->mRaceData.mCam, 2.5f);
    // A missing key or file gives no time at all.
    board->ReadRaceData(kRaceData, "NOSUCHRACE");
    EXPECT_EQ(board->mRaceData.mTime, 0);
    // Loading by key has to end like reading a text that lacks the key, with a time of 0 and no
    // failure.
    board->LoadRaceData("NOSUCHRACE");
    EXPECT_EQ(board->mRaceData.mTime, 0);
}

TEST_F(BoardDataTest, TheMedalTargetIsTheNextMedalNotYetHeld) {
    struct Case {
        GameApp::MedalRecord held;
        int32_t target;
    };
    // The target climbs one medal at a time: 5034, 4009, 3509, 3009. Once all four are held there
    // is nothing higher, and it stays at the top time.
    const Case cases[] = {
        {{0, 0, 0, 0}, 5034},  // bronze
        {{1, 0, 0, 0}, 4009},  // silver
        {{1, 1, 0, 0}, 3509},  // gold
        {{1, 1, 1, 0}, 3009},  // the top time
        {{1, 1, 1, 1}, 3009},
    };
    for (const Case& c : cases) {
        MakeRun(Mode::kTimeTrial, 3);
        // Medals are stored by race number, so the index has to match the race given to MakeRun.
        // They are set before the data is read because the target is chosen from both.
        mGame->mMedals[3] = c.held;
        Board* board = MakeBoard({}, false);
        board->ReadRaceData(kRaceData, "BEGINNERRACE");
        EXPECT_EQ(board->mMedalTarget, c.target) << int(c.held.bronze) << int(c.held.silver) << int(c.held.gold);
    }
}

TEST_F(BoardDataTest, TheGeneratedRaceDataHasEveryRace) {
    MakeRun(Mode::kTournament, 1);
    Board* board = MakeBoard({}, false);
    for (const char* key : {"BEGINNERRACE", "CASCADERACE", "INTERMEDIATERACE", "MASTERRACE", "IMPOSSIBLERACE"}) {
        board->LoadRaceData(key);
        // A key that is not found gives a time of 0, so a time above 0 shows that the race is
        // present in the data.
        EXPECT_GT(board->mRaceData.mTime, 0) << key;
    }
}

// Each point has its own x, which lets a test tell from a ball's position alone which point it
// took. The lower-case name shows that start points are found in any case.
const std::vector<NamedPoint> kStarts = {
    Point("START1-1", 100, 0, 0), Point("start2-1", 200, 0, 0), Point("START2-2", 300, 0, 0),
};

TEST_F(BoardDataTest, PlayersStartOnTheirPointsRaisedByTheirRadius) {
    struct Case {
        const char* what;
        Mode mode;
        int32_t race;
        int players;
        std::set<float> firstX;  // where player 1 may start
        float secondX;           // player 2, when there is one
    };
    // One player takes START1-1, and two players take START2-1 and START2-2 in order. Races 5, 11,
    // 12 and 14 place a lone player on either of the two START2 points at random, in a tournament
    // or a time trial. Race 13 lies among them but follows the ordinary rule.
    const Case cases[] = {
        {"one player", Mode::kTournament, 1, 1, {100.0f}, 0},
        {"two players", Mode::kPartyRace, 1, 2, {200.0f}, 300.0f},
        {"race 5", Mode::kTournament, 5, 1, {200.0f, 300.0f}, 0},
        {"race 11", Mode::kTimeTrial, 11, 1, {200.0f, 300.0f}, 0},
        {"race 12", Mode::kTournament, 12, 1, {200.0f, 300.0f}, 0},
        {"race 14", Mode::kTournament, 14, 1, {200.0f, 300.0f}, 0},
        {"race 13", Mode::kTournament, 13, 1, {100.0f}, 0},
    };
    for (const Case& c : cases) {
        std::set<float> seen;
        // The pick is random, so one start proves little. If both points are equally likely,
        // twelve tries miss one of them about once in 2048 runs.
        for (int attempt = 0; attempt < 12; ++attempt) {
            MakeRun(c.mode, c.race, c.players);
            MakeBoard(kStarts);
            Ball* first = BallOf(0);
            ASSERT_NE(first, nullptr) << c.what;
            // The points lie at height 0 and the ball's radius is 26, so it starts resting on the
            // point and not sunk into it.
            EXPECT_EQ(first->mPosition.y, 26.0f) << c.what;
            EXPECT_EQ(first->mOwner, 0);
            EXPECT_EQ(first->mPushForce, 1.05f);
            EXPECT_EQ(first->mPushSpeedCap, 5.0f);
            seen.insert(first->mPosition.x);
            if (c.players > 1) {
                ASSERT_NE(BallOf(1), nullptr);
                EXPECT_EQ(BallOf(1)->mPosition.x, c.secondX) << c.what;
            }
        }
        for (float x : seen) EXPECT_TRUE(c.firstX.count(x)) << c.what << " started at " << x;
        // Both points of the random pick come up.
        EXPECT_EQ(seen.size(), c.firstX.size()) << c.what;
    }
}

TEST_F(BoardDataTest, ADebugStartAwayFromTheOriginReplacesTheOnePlayerStart) {
    MakeRun(Mode::kTournament, 1);
    std::vector<NamedPoint> points = kStarts;
    // A debug point left at the origin counts as not set, and the ball still goes to START1-1 at x
    // 100.
    points.push_back(Point("START-DEBUG", 0, 0, 0));
    MakeBoard(points);
    EXPECT_EQ(BallOf(0)->mPosition.x, 100.0f);

    MakeRun(Mode::kTournament, 1);
    points.back().mPosition = Vec3(-40.0f, 10.0f, 5.0f);
    MakeBoard(points);
    // The debug point's own height is kept and the radius added to it: 10 + 26 = 36.
    EXPECT_EQ(BallOf(0)->mPosition, Vec3(-40.0f, 36.0f, 5.0f));

    MakeRun(Mode::kTournament, 1);
    // Without any start point the ball falls back to the origin, raised in the same way.
    MakeBoard({});
    EXPECT_EQ(BallOf(0)->mPosition, Vec3(0.0f, 26.0f, 0.0f));
}

// Enemies, traps and secret spots by difficulty and mode.
TEST_F(BoardDataTest, SpawnersFollowTheDifficultyAndTheMode) {
    // The traps and secrets are built from these worlds while a board loads, so this has to come
    // before the first MakeBoard.
    LoadObjectWorlds();
    // Some names are here to be refused: of the two mousetrap points one makes a trap, and of the
    // three names that begin with SAFE two become safe spots.
    const std::vector<NamedPoint> points = {
        Point("START1-1", 0, 0, 0),           Point("BADBALL01", 500, 0, 0), Point("MOUSETRAP", 0, 0, 500, 90),
        Point("mousetrap2", 0, 0, 900),        Point("SECRET01", 900, 0, 0),  Point("SECRETUNLOCK01", 900, 0, 900),
        Point("SAFESPOT01", 0, 0, 0),          Point("safepos(a)", 10, 0, 0), Point("SAFE", 20, 0, 0),
    };
    struct Case {
        const char* what;
        Mode mode;
        int32_t difficulty;
        int players;
        int enemies, traps, secrets;
    };
    // Pipsqueak clears enemies and traps from a race but not from an arena. The secrets need a
    // tournament as well as a higher difficulty, so they are absent from the time trial and the
    // two-player race even at Normal.
    const Case cases[] = {
        {"Pipsqueak race", Mode::kTournament, GameApp::kPipsqueak, 1, 0, 0, 0},
        {"Normal race", Mode::kTournament, GameApp::kNormal, 1, 1, 1, 2},
        {"Frenzied race", Mode::kTournament, GameApp::kFrenzied, 1, 1, 1, 2},
        {"Normal time trial", Mode::kTimeTrial, GameApp::kNormal, 1, 1, 1, 0},
        {"Normal two-player race", Mode::kPartyRace, GameApp::kNormal, 2, 1, 1, 0},
        {"Pipsqueak arena", Mode::kArena, GameApp::kPipsqueak, 1, 1, 1, 0},
    };
    for (const Case& c : cases) {
        MakeRun(c.mode, 2, c.players, c.difficulty);
        Board* board = MakeBoard(points);
        EXPECT_EQ(board->mBadBalls.Count(), c.enemies) << c.what;
        EXPECT_EQ(board->mMousetraps.Count(), c.traps) << c.what;
        int secrets = 0;
        for (int32_t k = 0; k < board->mObjects.Count(); ++k)
            if (dynamic_cast<SecretUnlock*>(board->mObjects.Get(k))) ++secrets;
        EXPECT_EQ(secrets, c.secrets) << c.what;
        // Enemies share the ball list with the players, so code that walks mBalls meets both
        // kinds.
        EXPECT_EQ(board->mBalls.Count(), c.players + c.enemies) << c.what;
        EXPECT_EQ(board->mSafeSpots.Count(), 2) << c.what;
        // Every object with a collider collides through the course's world.
        EXPECT_EQ(board->mCollision->ColliderList().size(), size_t(board->mColliders.Count())) << c.what;
    }
}

TEST_F(BoardDataTest, ABadBallsNameCarriesItsSettings) {
    MakeRun(Mode::kTournament, 2, 1, GameApp::kNormal);
    // Settings travel in the point's name as tags. A bad ball without them, like the second one,
    // keeps the values of its kind.
    Board* board = MakeBoard({Point("BADBALL<CHASE>400</CHASE><HOME>900</HOME><SIZE>13</SIZE><SPINDISTANCE>70</SPINDISTANCE>",
                                    100, 0, 200),
                              Point("BADBALL02", 0, 0, 0)});
    ASSERT_EQ(board->mBadBalls.Count(), 2);
    BadBall* sized = board->mBadBalls.Get(0);
    EXPECT_EQ(sized->mChaseRange, 400.0f);
    EXPECT_EQ(sized->mHomeRange, 900.0f);
    EXPECT_EQ(sized->mRadius, 13.0f);
    EXPECT_EQ(sized->mSpinDistance, 70.0f);
    EXPECT_EQ(sized->mPushSpeedCap, 3.0f);
    EXPECT_TRUE(sized->mShrunk);
    // Home is the point itself, while the ball is placed 5 units away from it along both x and z.
    EXPECT_EQ(sized->mHome, Vec3(100.0f, 0.0f, 200.0f));
    // Placed at its kind's size before the name resizes it; it drops onto the course.
    EXPECT_EQ(sized->mPosition, Vec3(105.0f, BadBall::kRadius, 205.0f));
    BadBall* plain = board->mBadBalls.Get(1);
    EXPECT_EQ(plain->mChaseRange, BadBall::kChaseRange);
    EXPECT_FALSE(plain->mShrunk);
}

TEST_F(BoardDataTest, SmallFlagsAreHalfSizeAndShareOneFlag) {
    MakeRun(Mode::kTournament, 1);
    // All three points get a flag, FLAGPOLE too, so the start of the name decides and not what
    // follows it.
    Board* board = MakeBoard({Point("FLAG01", 0, 0, 0), Point("SMALLFLAG01", 10, 0, 0), Point("FLAGPOLE", 0, 0, 0)});
    ASSERT_EQ(board->mFlagPoints.Count(), 3);
    EXPECT_NE(board->mFlag, nullptr);
    EXPECT_EQ(board->mFlagPoints.Get(0)->mScale, Vec3(1.0f, 1.0f, 1.0f));
    EXPECT_EQ(board->mFlagPoints.Get(1)->mScale, Vec3(0.5f, 0.5f, 0.5f));

    MakeRun(Mode::kTournament, 1);
    // Without a flag point no flag is made at all, so mFlag can be null on a loaded board.
    EXPECT_EQ(MakeBoard({Point("START1-1", 0, 0, 0)})->mFlag, nullptr);
}

// A course that makes one object at "THING" points, with a collider only
// at "SOLIDTHING".
class ObjectBoard : public Board {
public:
    using Board::Board;
    // The board passes in two pointers to be filled. A null object means the name makes nothing,
    // and a null collider means the object is drawn but cannot be touched.
    void CreateObject(const char* name, MeshWorld*& object, MeshCollision*& collider, const NamedPoint&) override {
        object = nullptr;
        collider = nullptr;
        // As a string the name is compared by its characters; comparing the raw pointers with a
        // literal would test addresses.
        const std::string n = name;
        if (n != "THING" && n != "SOLIDTHING") return;
        // Copies of the course's own world and collision are enough here, so no model has to be
        // loaded from disk.
        object = new MeshWorld(*mWorld);
        if (n == "SOLIDTHING") collider = new MeshCollision(*mCollision);
    }
};

TEST_F(BoardDataTest, CourseObjectsArePlacedAtTheirPointAndOnlyReturnedCollidersCollide) {
    MakeRun(Mode::kTournament, 1);
    Board* board = MakeBoard<ObjectBoard>({Point("THING", 100, 20, 0, 90), Point("SOLIDTHING", 0, 0, 0)});
    ASSERT_EQ(board->mObjects.Count(), 2);
    EXPECT_EQ(board->mColliders.Count(), 1);
    ASSERT_EQ(board->mCollision->ColliderList().size(), 1u);
    // The course has to collide with the same collider the board holds in its list, not with a
    // copy of it.
    EXPECT_EQ(board->mCollision->ColliderList()[0], board->mColliders.Get(0));
    // Turned by 360 minus the heading, then moved to the point: the
    // object's +x axis ends up along world +z.
    const Matrix& placed = *board->mObjects.Get(0)->mTransform;
    // A probe 10 units along the object's x axis checks turn and move together. With a heading of
    // 90 it ends beside the point along z, so x stays at 100; if the move came first, the turn
    // would swing the whole offset around the origin.
    const Vec3 corner = placed.TransformPoint(Vec3(10.0f, 0.0f, 0.0f));
    EXPECT_NEAR(corner.x, 100.0f, 1e-3f);
    EXPECT_NEAR(corner.y, 20.0f, 1e-3f);
    EXPECT_NEAR(std::fabs(corner.z), 10.0f, 1e-3f);
    // Both draw with the course world.
    EXPECT_EQ(board->mWorld->mWorldData->mAttached.size(), 2u);
}

TEST_F(BoardDataTest, FallsCarryOverOnlyBetweenTheRacesOfATournament) {
    struct Case {
        Mode mode;
        int32_t race;
        bool kept;
    };
    // Race 1 of a tournament begins a new run and clears the falls. From race 2 on they are kept,
    // while the other modes clear them whatever the race number.
    const Case cases[] = {
        {Mode::kTournament, 1, false},
        {Mode::kTournament, 2, true},
        {Mode::kTimeTrial, 2, false},
        {Mode::kArena, 2, false},
    };
    for (const Case& c : cases) {
        MakeRun(c.mode, c.race);
        PlayerRecord* player = mGame->Record(0);
        // The record is made to look like one left over from an earlier race. It is filled before
        // the board is made because the board's constructor does the resetting: with start false,
        // Load and Start never run.
        player->mFalls = 3;
        player->mFinished = true;
        player->mWonRace = true;
        player->mFinishState = PlayerRecord::kDone;
        Board* board = MakeBoard({}, false);
        EXPECT_EQ(player->mFalls, c.kept ? 3 : 0) << int(c.mode) << " " << c.race;
        EXPECT_FALSE(player->mFinished);
        EXPECT_FALSE(player->mWonRace);
        EXPECT_EQ(player->mFinishState, PlayerRecord::kRacing);
        EXPECT_EQ(board->RacingPlayers(), 1);
        EXPECT_EQ(board->mRaceList.Get(0), player);
    }
}

TEST_F(BoardDataTest, OnlyAOnePlayerTimeTrialWithABestGhostHasAGhostBall) {
    MakeRun(Mode::kTimeTrial, 1);
    EXPECT_EQ(MakeBoard({}, false)->mGhostBall, nullptr);

    mGame->mBestGhost = new GhostRecorder();
    // The recorder is left part way through its playback. Making the board must rewind it to 0, or
    // the ghost would join the race at entry 40.
    mGame->mBestGhost->mPlaybackIndex = 40;
    MakeRun(Mode::kTimeTrial, 1);
    Board* board = MakeBoard({}, false);
    ASSERT_NE(board->mGhostBall, nullptr);
    // An owner of -1 ties the ghost to no player, and the alpha of 0.35 lets the course show
    // through it.
    EXPECT_EQ(board->mGhostBall->mOwner, -1);
    EXPECT_EQ(board->mGhostBall->mColor.a, 0.35f);
    EXPECT_EQ(board->mGhostBall->mRadius, 26.0f);
    EXPECT_EQ(mGame->mBestGhost->mPlaybackIndex, 0);
    // Not in the race's own lists: nothing updates or collides with it.
    EXPECT_FALSE(board->mBalls.Contains(board->mGhostBall));

    MakeRun(Mode::kTournament, 1);
    EXPECT_EQ(MakeBoard({}, false)->mGhostBall, nullptr);
    MakeRun(Mode::kPartyRace, 1, 2);
    EXPECT_EQ(MakeBoard({}, false)->mGhostBall, nullptr);
}

TEST_F(BoardDataTest, LoadingTakesTheRailAndItsStartUnlessTwoPlay) {
    MakeRun(Mode::kTournament, 1);
    // The board is left unloaded so that the rail and its start can be put in place first; Load is
    // what picks them up.
    Board* board = MakeBoard({}, false);
    auto rail = std::make_unique<SplinePath>();
    rail->SetName("CAMERALOCUS");
    for (int k = 0; k < 4; ++k) rail->AddPoint(float(k) * 100.0f, 0.0f);
    rail->Build(true);
    // The path now belongs to the world's data, so rail is empty after the move and must not be
    // used again.
    board->mWorld->mWorldData->mPaths.push_back(std::move(rail));
    board->mRaceData.mCam = 1.5f;
    board->Load();
    ASSERT_NE(board->mCameraRail, nullptr);
    EXPECT_EQ(board->mRail[0].mParameter, 1.5f);
    // With a start given by the race data the camera already knows where it is on the rail, so the
    // first search need not cover its whole length.
    EXPECT_FALSE(board->mRail[0].mNeedsFullSearch);
    EXPECT_NE(board->mCamera, nullptr);
    EXPECT_TRUE(mGame->mGraphics->mFogOn);
}

TEST_F(BoardDataTest, ABoardThatGoesLeavesTheNextBoardsCameraInPlace) {
    MakeRun(Mode::kTournament, 1);
    // This board is held by the test and not by mBoard, so that MakeBoard below does not destroy
    // it and both boards are alive at the same time.
    auto leaving = std::make_unique<Board>(mGame.get());
    leaving->Load();
    EXPECT_EQ(mGame->mGraphics->mCamera, leaving->mCamera);
    Board* next = MakeBoard();
    ASSERT_EQ(mGame->mGraphics->mCamera, next->mCamera);
    // The older board goes after the newer one has set its camera. It may clear the device's
    // camera only if that is still its own, otherwise the new race would be left without one.
    leaving.reset();
    EXPECT_EQ(mGame->mGraphics->mCamera, next->mCamera);
    mBoard.reset();
    // Here the camera does belong to the board that goes, so the pointer has to be cleared, or the
    // device would keep the address of a deleted camera.
    EXPECT_EQ(mGame->mGraphics->mCamera, nullptr);
}

}  // namespace
}  // namespace boardtest
