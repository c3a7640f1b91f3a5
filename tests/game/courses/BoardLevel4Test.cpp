// The Tower race's board built from the generated content: what it makes at
// each difficulty, the chomper, the windmill and the course's triggers.
#include "game/courses/BoardLevel4.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "framework/audio/Sound.h"
#include "framework/audio/SoundChannel.h"
#include "framework/geometry/MeshCollision.h"
#include "framework/geometry/MeshPart.h"
#include "framework/geometry/MeshWorldData.h"
#include "framework/geometry/TouchRecord.h"
#include "framework/graphics/Flag.h"
#include "framework/util/Random.h"
#include "game/core/Ball.h"
#include "game/courses/Catapult.h"
#include "game/courses/CourseFactory.h"
#include "game/courses/Drawbridge.h"
#include "game/courses/Mace.h"
#include "game/courses/TowerTrapdoor.h"
#include "platform/AudioMixer.h"
#include "tests/game/GameHarness.h"

namespace {

// These tests load the Tower race's board at a chosen difficulty and run its machines one at a
// time: the windmill, the chomper, the trap door, the maces, the catapult and the drawbridge. A
// touch carries a part name and, where it matters, the collision of the object that was hit, and
// the board uses that collision to tell which machine is meant. The chomper is followed by running
// it until its state changes, so successive counts walk through its cycle. The windmill's whoosh
// rule depends on the angle alone and is tested without a board.
class TowerBoard : public gametest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // Loading must not go on when the base has already skipped the test.
        if (IsSkipped()) return;
        LoadEverything();
        // The chomper picks its next state and its sinking time at random, so a fixed seed makes a
        // failing run repeatable.
        gRandom.Seed(9);
    }

    // The difficulty comes first, because the number of maces and the windmill's step depend on
    // it.
    std::unique_ptr<BoardLevel4> Build(int difficulty = GameApp::kNormal) {
        mGame->mDifficulty = difficulty;
        auto board = std::make_unique<BoardLevel4>(mGame.get());
        board->Load();
        return board;
    }

    static Ball& AddBall(Board& board, const Vec3& at) {
        auto* ball = new Ball(&board);
        ball->mOwner = 0;
        ball->mPosition = at;
        board.mBalls.Add(ball);
        return *ball;
    }

    // Course triggers such as the bite need only the part's name, so the collision may be left
    // null for them.
    static void Touch(Board& board, Ball& ball, const char* partName, MeshWorld* world = nullptr) {
        MeshPart part;
        part.SetName(partName);
        TouchRecord touch;
        touch.mPart = &part;
        touch.mWorld = world;
        board.OnEvent(&ball, touch);
    }

    // Ticks the chomper stays in its state (at most limit).
    static int TicksIn(BoardLevel4& board, int limit = 1000) {
        // The state is copied first and the changing tick is counted, so a state left on the 26th
        // call gives 26. If nothing changes within the limit the result is -1, which no expected
        // count can match.
        const auto state = board.Chomper();
        for (int n = 1; n <= limit; ++n) {
            board.RunChomper();
            if (board.Chomper() != state) return n;
        }
        return -1;
    }
};

TEST_F(TowerBoard, TheRunBuildsItAndPipsqueakLeavesOutTheMacesAndSlowsTheWindmill) {
    std::unique_ptr<Board> made(CreateRaceBoard(BoardLevel4::kRaceNumber));
    ASSERT_NE(dynamic_cast<BoardLevel4*>(made.get()), nullptr);
    EXPECT_EQ(made->mTitle, "TOWER RACE");
    made.reset();
    struct Case {
        int difficulty;
        int maces;
        float windmillStep;
    } cases[] = {{GameApp::kPipsqueak, 0, 0.5f}, {GameApp::kNormal, 2, 1.0f}, {GameApp::kFrenzied, 2, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.difficulty);
        auto board = Build(c.difficulty);
        EXPECT_EQ(board->Maces().Count(), c.maces);
        EXPECT_EQ(board->Catapults().Count(), 1);
        EXPECT_EQ(board->Drawbridges().Count(), 1);
        EXPECT_EQ(board->Trapdoors().Count(), 1);
        ASSERT_TRUE(board->mObjects.Contains(board->Windmill()));
        // The step is checked as a difference from the angle after loading, so the windmill need
        // not start at zero.
        const float angle = board->WindmillAngle();
        board->RunWindmill();
        EXPECT_EQ(board->WindmillAngle(), angle + c.windmillStep);
        // Pipsqueak has no maces, so Get must not be reached there.
        if (c.maces == 2) {
            // The second lies as if it had just slammed: the two are out of step.
            EXPECT_EQ(board->Maces().Get(0)->Swing(), 0.0f);
            // The first mace starts raised at 0, while this one starts fully down with 50 ticks
            // still to wait.
            EXPECT_EQ(board->Maces().Get(1)->Swing(), 80.0f);
            EXPECT_EQ(board->Maces().Get(1)->GetPhase(), Mace::kLying);
            EXPECT_EQ(board->Maces().Get(1)->Wait(), 50);
        }
        // The flags fly as pennants.
        ASSERT_NE(board->mFlag, nullptr);
        EXPECT_TRUE(board->mFlag->mPennant);
        EXPECT_EQ(board->mFlag->mLength, 125.0f);
    }
}

TEST(TowerWindmill, ItWhooshesOnceAQuarterTurnAndOnTwoTicksInARowAtHalfSpeed) {
    // A whoosh covers the whole degree from 45 up to 46, and again every 90 degrees. At half speed
    // ticks 90 and 91 give 45 and 45.5, so both sound; 400 ticks reach only 200 degrees and so
    // pass two such places. Starting from 44.5, the first two ticks land on 45 and 45.5.
    struct Case {
        float start, step;
        int ticks;
        std::vector<int> whooshes;  // the ticks that whoosh
    } cases[] = {{0, 1.0f, 360, {45, 135, 225, 315}}, {0, 0.5f, 400, {90, 91, 270, 271}}, {44.5f, 0.5f, 4, {1, 2}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        std::vector<int> heard;
        float angle = c.start;
        for (int tick = 1; tick <= c.ticks; ++tick) {
            angle += c.step;
            if (BoardLevel4::Whooshes(angle)) heard.push_back(tick);
        }
        EXPECT_EQ(heard, c.whooshes);
    }
}

TEST_F(TowerBoard, TheTrapdoorsSecondLeafDrawsAndCollidesWithTheCourseWithoutBeingItsChild) {
    auto board = Build();
    TowerTrapdoor& door = *board->Trapdoors().Get(0);
    // The second leaf is drawn through this list of the course's world, while its updates come
    // from the board's object list, so it has to be in both.
    auto& attached = board->mWorld->mWorldData->mAttached;
    EXPECT_TRUE(board->mObjects.Contains(&door));
    EXPECT_TRUE(board->mObjects.Contains(door.SecondLeaf()));
    EXPECT_NE(std::find(attached.begin(), attached.end(), door.SecondLeaf()), attached.end());
    EXPECT_TRUE(board->mColliders.Contains(door.FirstCollision()));
    EXPECT_TRUE(board->mColliders.Contains(door.SecondCollision()));
    // Either leaf opens it.
    Ball& ball = AddBall(*board, door.mHome);
    // The touch names the second leaf's collision, yet it is the door holding both leaves that
    // gets its open ticks.
    Touch(*board, ball, "N:TRAPDOOR", door.SecondCollision());
    EXPECT_EQ(door.OpenTicks(), TowerTrapdoor::kOpenTicks);
    Touch(*board, ball, "n:trapdoor", board->mCollision);  // the level's own floor opens nothing else
    EXPECT_EQ(board->Trapdoors().Count(), 1);
}

TEST_F(TowerBoard, ATrapDoorSoundsWhenItStartsToOpenButNotWhenItIsKeptOpen) {
    auto board = Build();
    TowerTrapdoor& door = *board->Trapdoors().Get(0);
    Sound& creak = *mGame->mSoundTrapdoor;
    // Without a channel nothing could ever be heard, and the cases that expect silence would pass
    // for no reason.
    ASSERT_GT(creak.ChannelCount(), 0u);
    auto sounding = [&] {
        for (size_t i = 0; i < creak.ChannelCount(); ++i) {
            platform::SoundBuffer* buffer = creak.Channel(i)->Buffer();
            if (buffer != nullptr && buffer->IsPlaying()) return true;
        }
        return false;
    };
    // A door held open for only 3 ticks has barely moved and creaks again; after 12 or 30 ticks it
    // is far enough open to stay quiet.
    struct Step {
        int ticksOpenBefore;  // ticks it was held open before the touch
        bool sounds;
    } steps[] = {{0, true}, {3, true}, {12, false}, {30, false}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.ticksOpenBefore);
        // Long enough for the door to run out its open ticks and fall shut after the case before;
        // the next line makes sure of it.
        for (int tick = 0; tick < 200; ++tick) door.Update();  // closed again
        ASSERT_EQ(door.Angle(), 0.0f);
        // Each pass renews the open ticks and then lets the door move one step, as a ball resting
        // on it would.
        for (int tick = 0; tick < step.ticksOpenBefore; ++tick) {
            door.Open();
            door.Update();
        }
        // Held open, the door has no open ticks left only after ten quiet ticks.
        for (int tick = 0; tick < TowerTrapdoor::kOpenTicks && step.ticksOpenBefore > 0; ++tick) door.Update();
        // The opening just done may have started the creak itself, so it is silenced before the
        // touch that is being judged.
        creak.StopAll();
        ASSERT_FALSE(sounding());
        const float angle = door.Angle();
        door.Open();
        EXPECT_EQ(sounding(), step.sounds) << "at " << angle << " degrees";
        EXPECT_EQ(door.OpenTicks(), TowerTrapdoor::kOpenTicks);
    }
}

TEST_F(TowerBoard, TheChomperOpensRisesBitesAndSinksOnTime) {
    auto board = Build();
    // From rest: the jaw opens (0.25 x 1.2 a tick) past 25 on the 26th tick.
    EXPECT_EQ(TicksIn(*board), 26);
    EXPECT_EQ(board->Chomper(), BoardLevel4::kUpOpen);
    EXPECT_EQ(board->Jaw(), 25.0f);
    EXPECT_EQ(board->ChomperHeight(), 50.0f);
    EXPECT_EQ(TicksIn(*board), 25);
    EXPECT_EQ(board->Chomper(), BoardLevel4::kBiting);
    // Halving from 25 falls below 1 on the 5th tick.
    EXPECT_EQ(TicksIn(*board), 5);
    // The fifth halving leaves about 0.78, which is dropped to 0 so that the jaw ends fully shut.
    EXPECT_EQ(board->Jaw(), 0.0f);
    // Either it opens again at once or it sinks 2 a tick for 100 to 199 ticks.
    int sank = 0;
    // The choice after a bite is random, so up to 20 cycles are tried until one ends in sinking.
    for (int round = 0; round < 20 && !sank; ++round) {
        if (board->Chomper() == BoardLevel4::kSinking) {
            const int timer = board->ChomperTimer();
            EXPECT_GE(timer, 100);
            EXPECT_LE(timer, 199);
            // One tick is run by hand to see the height go from 50 to 48, which is why 1 is added
            // to the count that follows.
            board->RunChomper();
            EXPECT_EQ(board->ChomperHeight(), 48.0f);
            sank = TicksIn(*board) + 1;
            EXPECT_EQ(sank, timer);
            // At 2 a tick the 50 are used up after 25 ticks, long before the shortest timer ends,
            // so the height must stop at 0.
            EXPECT_EQ(board->ChomperHeight(), 0.0f);
        } else {
            TicksIn(*board);  // opening
            TicksIn(*board);  // up
            TicksIn(*board);  // biting
        }
    }
    // Makes sure the sinking branch really ran; otherwise its checks would have been passed over
    // in silence.
    EXPECT_GT(sank, 0);
}

TEST_F(TowerBoard, ABiteTriggerPutsTheChomperUpOpenAndItBites25TicksLaterWhateverItWasDoing) {
    auto board = Build();
    Ball& ball = AddBall(*board, Vec3());
    // The same board is used for every case, and each case ends just as a bite begins. So 10 means
    // ten ticks after the last bite began: five of biting, then five of opening or sinking.
    for (int before : {0, 10, 30, 33, 60}) {
        SCOPED_TRACE(before);
        for (int tick = 0; tick < before; ++tick) board->RunChomper();
        Touch(*board, ball, "E:BITE");
        // The touch is taken up by the chomper's next tick, and the 25 ticks are counted after
        // that one.
        board->RunChomper();
        EXPECT_EQ(board->Chomper(), BoardLevel4::kUpOpen);
        EXPECT_EQ(board->Jaw(), 25.0f);
        EXPECT_EQ(board->ChomperHeight(), 50.0f);
        EXPECT_EQ(TicksIn(*board), 25);
        EXPECT_EQ(board->Chomper(), BoardLevel4::kBiting);
    }
}

TEST_F(TowerBoard, AMaceHeadBreaksABallOnlyWhileItSwingsDown) {
    auto board = Build();
    ASSERT_EQ(board->Maces().Count(), 2);
    Mace& first = *board->Maces().Get(0);
    Mace& second = *board->Maces().Get(1);
    struct Case {
        const char* when;
        Mace* mace;
        bool arm;
        bool breaks;
    } cases[] = {{"raised, unarmed", &first, false, false},
                 {"lying after a slam", &second, true, false},
                 {"swinging down", &first, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        Ball& ball = AddBall(*board, c.mace->Breaker());
        if (c.arm) {
            // The trigger arms the mace and one update starts its swing. The second mace is still
            // in its wait after that update, so its head stays harmless.
            Touch(*board, ball, "E:MACETRIGGER");
            c.mace->Update();
        }
        Touch(*board, ball, "N:MACE", c.mace->Collision());
        EXPECT_EQ(ball.mGone, c.breaks);
        // Another object's collision is not this mace.
        Ball& other = AddBall(*board, c.mace->Breaker());
        // A fresh ball is used because the first may be broken already. In the last case the mace
        // is swinging down right here, so only the catapult's collision keeps this ball whole.
        Touch(*board, other, "N:MACE", board->Catapults().Get(0)->Collision());
        EXPECT_FALSE(other.mGone);
    }
}

TEST_F(TowerBoard, TheCatapultCupTakesOnlyASteerableBallAndTheTriggerBringsTheBridgeDown) {
    auto board = Build();
    Catapult& catapult = *board->Catapults().Get(0);
    Ball& ball = AddBall(*board, catapult.mHome + Vec3(0, 26, 140));
    // The part name alone is not enough: with the level's own collision no catapult matches, so
    // nothing is loaded.
    Touch(*board, ball, "E:CATAPULTBOTTOM", board->mCollision);  // not a catapult's cup
    EXPECT_EQ(ball.mNoControlTicks, 0);
    EXPECT_EQ(catapult.mLoad, nullptr);
    Touch(*board, ball, "E:CATAPULTBOTTOM", catapult.Collision());
    // The cup takes the ball's control away for a while, and that same countdown is what marks the
    // ball as already taken.
    EXPECT_EQ(ball.mNoControlTicks, Catapult::kCupNoControlTicks);
    EXPECT_EQ(catapult.mLoad, &ball);
    EXPECT_TRUE(catapult.Fired());
    // Already without control: not taken again, the countdown not restarted.
    catapult.Update();
    Touch(*board, ball, "E:CATAPULTBOTTOM", catapult.Collision());
    // One update has used one tick of the countdown. Had the second touch fired the catapult
    // again, this would be back at kFireTicks.
    EXPECT_EQ(catapult.FireCountdown(), Catapult::kFireTicks - 1);

    Drawbridge& bridge = *board->Drawbridges().Get(0);
    EXPECT_EQ(bridge.Angle(), 0.0f);
    Touch(*board, ball, "e:opensesame");
    // The touch alone moves the bridge by its first degree, since no update is run in between.
    EXPECT_EQ(bridge.Angle(), 1.0f);
}

}  // namespace
