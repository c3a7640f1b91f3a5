// The arena's heads-up display: the fight timer, each fighter's score in
// its own corner and the blinking tie breaker in place of the timer.

#include <string>
#include <vector>

#include "BoardFixture.h"
#include "HudTextReader.h"
#include "game/core/RumbleBoard.h"

namespace boardtest {
namespace {

// The tests set a board's fields directly, draw the display once and read the recorded glyphs back
// as texts with a place and a colour. Hud does the drawing and reading, and Find or Shows then
// looks through its result for a text in one exact colour. No update runs between setting and
// drawing, so the timer and blink flags show just as the test left them.
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kRed = 0xFFFF0000u;
constexpr uint32_t kYellow = 0xFFFFFF00u;

class RumbleBoardDrawTest : public BoardFixture {
protected:
    // BoardFixture::SetUp can skip or fail and still return here, so both are checked before mGame
    // is used.
    void SetUp() override {
        BoardFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        LoadHudAssets();
        mReader.AddFont(mGame->mFontShowcardgothic72);
        mReader.AddFont(mGame->mFontShowcardgothic28);
    }

    RumbleBoard* MakeArena(int players) {
        MakeRun(Mode::kArena, 1, players);
        return MakeBoard<RumbleBoard>({Point("START2-1", -200, 100, -200), Point("START2-2", 200, 100, 200),
                                       Point("START2-3", -200, 100, 200), Point("START2-4", 200, 100, -200)});
    }

    std::vector<DrawnText> Hud(RumbleBoard& board) {
        // Clearing first keeps the draws of an earlier call out of the result, which matters where
        // one test draws twice.
        Device()->ClearLog();
        board.DrawTimers();
        return mReader.Read(*Device());
    }

    // The whole text has to match, so "5" is not found in "50". The pointer leads into the vector
    // passed in, which must outlive it.
    static const DrawnText* Find(const std::vector<DrawnText>& texts, const std::string& text, uint32_t colour) {
        for (const DrawnText& t : texts)
            if (t.text == text && t.color == colour) return &t;
        return nullptr;
    }

    // A text with spaces reads back without them (a space draws no glyph).
    static bool Shows(const std::vector<DrawnText>& texts, const std::string& glyphs, uint32_t colour) {
        for (const DrawnText& t : texts)
            if (t.text.find(glyphs) != std::string::npos && t.color == colour) return true;
        return false;
    }

    HudTextReader mReader;
};

TEST_F(RumbleBoardDrawTest, EachFighterScoresInItsOwnCornerAndAbsentPlayersShowNothing) {
    // The fourth score is set although only three play, so a missing 7 means the absent player's
    // corner is hidden. Different digits tell the corners apart.
    RumbleBoard* board = MakeArena(3);
    board->mScores[0] = 4;
    board->mScores[1] = 5;
    board->mScores[2] = 6;
    board->mScores[3] = 7;
    const std::vector<DrawnText> texts = Hud(*board);
    const DrawnText* p1 = Find(texts, "4", kWhite);
    const DrawnText* p2 = Find(texts, "5", kWhite);
    const DrawnText* p3 = Find(texts, "6", kWhite);
    ASSERT_NE(p1, nullptr);
    ASSERT_NE(p2, nullptr);
    ASSERT_NE(p3, nullptr);
    EXPECT_EQ(Find(texts, "7", kWhite), nullptr);
    // Top left, top right, bottom left.
    EXPECT_LT(p1->x, p2->x);
    EXPECT_FLOAT_EQ(p1->y, p2->y);
    EXPECT_LT(p1->y, p3->y);
    EXPECT_NEAR(p1->x, p3->x, 1.0f);
}

TEST_F(RumbleBoardDrawTest, TheFightTimerShowsSecondsAndTenthsAndTurnsRedNearTheEnd) {
    struct Case {
        int32_t timer;
        bool blinkOn;
        const char* seconds;
        const char* tenths;
        uint32_t colour;
    };
    // The timer counts hundredths and drops the last digit without rounding: 1099 gives 10 and .9.
    // At 1099 the colour follows the blink flag, at 1234 it stays white with the flag on, and at
    // 599 it is red with the flag off.
    const Case cases[] = {
        {6000, false, "60", ".0", kWhite}, {1234, true, "12", ".3", kWhite},  {1099, false, "10", ".9", kWhite},
        {1099, true, "10", ".9", kRed},    {599, false, "5", ".9", kRed},
    };
    for (const Case& c : cases) {
        RumbleBoard* board = MakeArena(2);
        board->mFightTimer = c.timer;
        board->mTimer50.mOn = c.blinkOn;
        const std::vector<DrawnText> texts = Hud(*board);
        EXPECT_NE(Find(texts, c.seconds, c.colour), nullptr) << c.timer << " " << c.blinkOn;
        EXPECT_NE(Find(texts, c.tenths, c.colour), nullptr) << c.timer << " " << c.blinkOn;
    }
}

TEST_F(RumbleBoardDrawTest, TheTieBreakerBlinksInPlaceOfTheTimer) {
    RumbleBoard* board = MakeArena(2);
    board->mFightTimer = 0;
    board->mTieBreaker = true;
    board->mBlinkTimer.mOn = true;
    std::vector<DrawnText> texts = Hud(*board);
    EXPECT_TRUE(Shows(texts, "BREAKER!", kYellow));
    EXPECT_EQ(Find(texts, ".0", kWhite), nullptr);
    board->mBlinkTimer.mOn = false;
    texts = Hud(*board);
    EXPECT_FALSE(Shows(texts, "BREAKER!", kYellow));
}

}  // namespace
}  // namespace boardtest
