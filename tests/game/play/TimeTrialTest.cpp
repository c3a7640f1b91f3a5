// Time trials as a player runs them, on every course: picked from the time
// trial list, raced to the goal, then raced again against the ghost of the
// first run. The ghost rolls the first run's path while the player still
// waits at the start; the goal panel keeps the better time; the list shows
// the medals won; and the next launch of the game still has the best time
// and the medals, but no ghost (recordings live only as long as the game).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/GhostRecorder.h"
#include "game/screens/TimeTrialMenu.h"
#include "tests/game/core/EffectDrawLog.h"
#include "tests/game/play/PlayHarness.h"

namespace gametest {
namespace {

constexpr uint32_t kRaceLimitMs = 240000;
// How far a moving platform carries a ball in one step, at most.
constexpr float kCarriedWithin = 5.0f;

class TimeTrialTest : public PlayFixture, public ::testing::WithParamInterface<int> {
protected:
    int Race() const { return GetParam(); }
    std::string EntryId() const { return std::to_string(Race() - 1); }

    // Through the menus to the course's time trial, counted down.
    Board* PickTheTrial() {
        if (!Find<TimeTrialMenu>()) {
            Choose(Main(), "PLAY");
            Choose(Find<GameMenu>(), "1PTT");
        }
        Choose(Find<TimeTrialMenu>(), EntryId().c_str());
        return WaitForTheStart();
    }

    // Waits (pressing nothing) until the goal panel has counted up the race
    // time and the best time.
    bool PanelShows(int32_t raceTime, int32_t bestTime) {
        return RunUntil(
            [&] {
                const std::vector<std::string> texts = TextsOfNextFrames();
                return ShowsTimeAfter(texts, "RACETIME:", raceTime) && ShowsTimeAfter(texts, "BESTRACETIME:", bestTime);
            },
            20000, 10);
    }

    // The medal pictures the list shows after the course's name.
    std::vector<Sprite*> IconsInTheList() const {
        const TimeTrialMenu* picker = Find<TimeTrialMenu>();
        if (!picker) return {};
        for (const auto& entry : picker->mEntries)
            if (entry->id == EntryId()) return entry->icons;
        return {};
    }

    // The pictures of the medals held on the course, in the list's order.
    std::vector<Sprite*> HeldMedalIcons() const {
        const GameApp::MedalRecord& held = mGame->mMedals[Race()];
        std::vector<Sprite*> icons;
        if (held.bronze) icons.push_back(mGame->mSpriteBronzeIcon);
        if (held.silver) icons.push_back(mGame->mSpriteSilverIcon);
        if (held.gold) icons.push_back(mGame->mSpriteGoldIcon);
        if (held.weasel) icons.push_back(mGame->mSpriteGoldenweaselIcon);
        return icons;
    }

    // A frame drew a translucent yellow shell where the ghost ball stands.
    bool GhostDrawnAt(const Vec3& at) {
        Device()->ClearLog();
        RunFor(30);
        for (const effecttest::DrawnWith& draw : effecttest::DrawsOf(*Device())) {
            const bool there = std::fabs(draw.X() - at.x) < 0.01f && std::fabs(draw.Y() - at.y) < 0.01f &&
                               std::fabs(draw.Z() - at.z) < 0.01f;
            const platform::ColorValue& colour = draw.material.diffuse;
            if (there && draw.Blending() && colour.a < 0.5f && colour.b == 0.0f && colour.r > 0.5f &&
                colour.g > 0.5f)
                return true;
        }
        return false;
    }

    // Whether the ghost stands where the first run's ball stood a few steps
    // ago (it shows the step the last frame drew, and steps run between
    // frames).
    static bool OnTheFirstPath(const GhostRecorder& firstRun, const Vec3& ghost, int32_t step) {
        for (int32_t k = step - 4; k <= step; ++k) {
            const GhostFrame* frame = firstRun.Frame(k);
            if (frame && frame->x == ghost.x && frame->y == ghost.y && frame->z == ghost.z) return true;
        }
        return false;
    }
};

TEST_P(TimeTrialTest, IsRacedTwiceAgainstTheGhostOfTheFirstRunAndKeepsTheBestTime) {
    ToMainMenu();
    OpenEveryRace();
    PlayerRecord* player = mGame->Record(0);

    // The first run: nothing to race against yet, and every step of the
    // ball is recorded.
    Board* first = PickTheTrial();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->mGhostBall, nullptr);
    ASSERT_NE(mGame->mCurrentGhost, nullptr);
    // (A platform that carries the ball moves it on a little after the
    // step's snapshot.)
    int offPath = 0;
    DrawFrames(false);
    const bool finished = RollToGoal(kRaceLimitMs, [&] {
        const GhostRecorder* recording = mGame->mCurrentGhost;
        const int32_t n = recording ? recording->FrameCount() : 0;
        const GhostFrame* newest = n > 0 ? recording->Frame(n - 1) : nullptr;
        if (!player->mBall || !newest ||
            Apart(Vec3(newest->x, newest->y, newest->z), player->mBall->mPosition) > kCarriedWithin)
            ++offPath;
    });
    DrawFrames(true);
    ASSERT_TRUE(finished) << mRoute.Where();
    EXPECT_EQ(offPath, 0) << "the recording did not follow the ball";
    const int32_t firstTime = player->mTime;
    EXPECT_EQ(mGame->mCurrentGhost->mTime, firstTime);
    ASSERT_TRUE(PanelShows(firstTime, firstTime));
    EXPECT_EQ(mGame->mBestTime[Race()], firstTime);

    // Back in the list, which shows the medals the time won.
    ASSERT_TRUE(OnPastThePanels([this] { return Find<TimeTrialMenu>() && !LiveBoard(); }));
    EXPECT_EQ(IconsInTheList(), HeldMedalIcons());

    // The second run: the ghost of the first is there from the start.
    Board* second = PickTheTrial();
    ASSERT_NE(second, nullptr);
    ASSERT_NE(second->mGhostBall, nullptr);
    const GhostRecorder* firstRun = mGame->mBestGhost;
    ASSERT_NE(firstRun, nullptr);
    EXPECT_EQ(firstRun->mTime, firstTime);

    // The player waits at the start; the ghost rolls off along the first
    // run's path, and is drawn where it rolls.
    ReleaseKeys();
    const Vec3 ghostAtStart = second->mGhostBall->mPosition;
    const Vec3 playerAtStart = player->mBall->mPosition;
    int looks = 0, onPath = 0;
    const bool rolledOff = PlayUntil(
        [&] {
            ++looks;
            if (OnTheFirstPath(*firstRun, second->mGhostBall->mPosition, second->mStep)) ++onPath;
            return Apart(second->mGhostBall->mPosition, ghostAtStart) > 100.0f;
        },
        5000);
    ASSERT_TRUE(rolledOff) << "the ghost did not move";
    EXPECT_EQ(onPath, looks) << "the ghost left the first run's path";
    EXPECT_TRUE(GhostDrawnAt(second->mGhostBall->mPosition)) << "no ghost was drawn where it stands";
    EXPECT_LT(Apart(player->mBall->mPosition, playerAtStart), 30.0f) << "the waiting player's ball rolled";

    // Then after it, to the goal; the better of the two times is kept.
    DrawFrames(false);
    ASSERT_TRUE(RollToGoal(kRaceLimitMs)) << mRoute.Where();
    DrawFrames(true);
    const int32_t secondTime = player->mTime;
    const int32_t best = std::min(firstTime, secondTime);
    ASSERT_TRUE(PanelShows(secondTime, best));
    EXPECT_EQ(mGame->mBestTime[Race()], best);
    ASSERT_TRUE(OnPastThePanels([this] { return Find<TimeTrialMenu>() && !LiveBoard(); }));
    const std::vector<Sprite*> medals = HeldMedalIcons();
    EXPECT_EQ(IconsInTheList(), medals);
    const GameApp::MedalRecord held = mGame->mMedals[Race()];

    // Out of the game, and in again: the records were written, the ghost
    // was not.
    Choose(Find<TimeTrialMenu>(), "BACK");
    Choose(Find<GameMenu>(), "BACK");
    LeaveTheGame();
    Relaunch();
    ToMainMenu();
    EXPECT_EQ(mGame->mBestTime[Race()], best);
    EXPECT_EQ(mGame->mMedals[Race()].bronze, held.bronze);
    EXPECT_EQ(mGame->mMedals[Race()].silver, held.silver);
    EXPECT_EQ(mGame->mMedals[Race()].gold, held.gold);
    EXPECT_EQ(mGame->mMedals[Race()].weasel, held.weasel);
    Choose(Main(), "PLAY");
    Choose(Find<GameMenu>(), "1PTT");
    EXPECT_EQ(IconsInTheList(), HeldMedalIcons());
    Choose(Find<TimeTrialMenu>(), EntryId().c_str());
    ASSERT_TRUE(RunUntil([this] { return LiveBoard() != nullptr; }, 10000));
    EXPECT_EQ(LiveBoard()->mGhostBall, nullptr);
    EXPECT_EQ(mGame->mBestGhost, nullptr);
}

INSTANTIATE_TEST_SUITE_P(EveryCourse, TimeTrialTest, ::testing::Range(1, Tournament::kRaceCount + 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::to_string(info.param) + TestNameOfRace(info.param);
                         });

}  // namespace
}  // namespace gametest
