// Party races as two players race them, on the first course and on the
// last: the controllers picked in the party menu (player 1 takes the
// joystick, player 2 keeps the keyboard's arrow keys), the course picked
// from the party race list, both balls steered to the goal. The first one
// there wins: the banner stands on the winner's half of the split screen,
// and the list the race returns to counts the win for that player only.

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "framework/graphics/Sprite.h"
#include "framework/graphics/Texture.h"
#include "game/screens/MPMenu.h"
#include "game/screens/PartyRaceMenu.h"
#include "game/screens/WinnerBanner.h"
#include "tests/game/play/PlayHarness.h"

namespace gametest {
namespace {

struct PartyRace {
    int race;    // numbered from 1 in the tournament order
    int winner;  // the player (0 or 1) who gets off the start first
};

void PrintTo(const PartyRace& party, std::ostream* out) {
    *out << "race " << party.race << ", won by player " << party.winner + 1;
}

class PartyRaceTest : public PlayFixture, public ::testing::WithParamInterface<PartyRace> {
protected:
    void BeforeTheGameStarts() override { mStick = platform::inputscript::AddJoystick("Party Pad"); }

    // Where the banner's winner picture was drawn, across (its centre);
    // false when no frame drew it.
    bool WinnerPictureDrawn(float& centre) {
        Device()->ClearLog();
        RunFor(20);
        const Texture* picture = mGame->mSpriteWinner2p ? mGame->mSpriteWinner2p->GetTexture() : nullptr;
        if (!picture || !picture->Handle()) return false;
        bool drawn = false;
        for (const platform::RecordedCall* draw : Device()->Draws()) {
            if (draw->texture != picture->Handle() || draw->format != platform::VertexFormat::Screen) continue;
            const uint32_t n = draw->VertexCount();
            float sum = 0.0f;
            for (uint32_t k = 0; k < n; ++k) sum += draw->VertexAt<platform::ScreenVertex>(k).x;
            if (n) centre = sum / float(n), drawn = true;
        }
        return drawn;
    }

    // The win counts the party race list writes in its large white figures:
    // player 1's at the top of the screen, player 2's at the bottom.
    bool WinCountsShown(std::string& first, std::string& second) {
        Device()->ClearLog();
        RunFor(30);
        boardtest::HudTextReader reader;
        reader.AddFont(mGame->mFontShowcardgothic72);
        first.clear();
        second.clear();
        for (const boardtest::DrawnText& text : reader.Read(*Device())) {
            if (text.color != 0xFFFFFFFFu) continue;  // a shadow
            (text.y < 300.0f ? first : second) = text.text;
        }
        return !first.empty() && !second.empty();
    }

    int mStick = -1;
};

TEST_P(PartyRaceTest, TwoPlayersRaceToTheGoalAndTheFirstThereWins) {
    const PartyRace party = GetParam();
    const int winner = party.winner, loser = 1 - party.winner;
    ToMainMenu();
    OpenEveryRace();
    Choose(Main(), "PLAY");
    Choose(Find<GameMenu>(), "PARTY");
    // Player 1 from the mouse to the joystick; player 2 keeps the keyboard.
    Choose(Find<MPMenu>(), "CONTROL1");
    EXPECT_EQ(mGame->mControllerCode[0], 2);
    EXPECT_EQ(mGame->mControllerCode[1], 0);
    Choose(Find<MPMenu>(), "2PRACE");
    Choose(Find<PartyRaceMenu>(), std::to_string(party.race - 1).c_str());
    Board* board = WaitForTheStart();
    ASSERT_NE(board, nullptr);
    EXPECT_TRUE(board->IsPartyRace());
    EXPECT_EQ(board->RacingPlayers(), 2);

    RaceRoute routes[2] = {RouteOf(*board, Rider{mGame->Record(0), kArrowKeys, mStick}),
                           RouteOf(*board, Rider{mGame->Record(1), kArrowKeys})};
    // The loser is slow off the start; then both race on.
    DrawFrames(false);
    Ride(routes[winner], 2000);
    EXPECT_FALSE(routes[winner].Over()) << routes[winner].Where();
    const bool bothDone = Ride({&routes[0], &routes[1]}, 240000);
    DrawFrames(true);
    ASSERT_TRUE(bothDone) << routes[0].Where() << " / " << routes[1].Where();
    PlayerRecord* won = mGame->Record(winner);
    PlayerRecord* lost = mGame->Record(loser);
    EXPECT_TRUE(won->mWonRace);
    EXPECT_FALSE(lost->mWonRace);
    EXPECT_TRUE(lost->mFinished);  // the race is over for both

    // The banner slides in and stands on the winner's half.
    const float winnersHalf = winner == 0 ? 200.0f : 600.0f;
    float centre = -1000.0f;
    EXPECT_TRUE(RunUntil([&] { return WinnerPictureDrawn(centre) && std::fabs(centre - winnersHalf) < 1.0f; },
                         10000, 10))
        << "the winner picture was last drawn at " << centre;

    // Back in the list, which counts the win.
    ASSERT_TRUE(RunUntil([this] { return Find<PartyRaceMenu>() != nullptr && !LiveBoard(); }, 30000));
    EXPECT_EQ(mGame->mPartyWins[winner], 4);
    EXPECT_EQ(mGame->mPartyWins[loser], 0);
    std::string first, second;
    ASSERT_TRUE(WinCountsShown(first, second));
    EXPECT_EQ(first, winner == 0 ? "1" : "0");
    EXPECT_EQ(second, winner == 1 ? "1" : "0");
}

INSTANTIATE_TEST_SUITE_P(FirstAndLastCourse, PartyRaceTest,
                         ::testing::Values(PartyRace{1, 0}, PartyRace{Tournament::kRaceCount, 1}),
                         [](const ::testing::TestParamInfo<PartyRace>& info) {
                             return TestNameOfRace(info.param.race) + "WonByPlayer" +
                                    std::to_string(info.param.winner + 1);
                         });

}  // namespace
}  // namespace gametest
