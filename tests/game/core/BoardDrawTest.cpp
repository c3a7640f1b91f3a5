// The race board's heads-up display as the recording device sees it: the
// clock and its warnings, the score, the time-trial target, the party
// divider, the start signs and the white fade.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "BoardFixture.h"
#include "HudTextReader.h"
#include "platform/headless/HeadlessRenderDevice.h"

namespace boardtest {
namespace {

// Colours are packed as alpha, red, green, blue from the high byte down, so both of these are
// fully opaque.
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kRed = 0xFFFF0000u;

// The tests set the run and board fields by hand, draw once into the headless device's call log
// and judge the result from that log alone. Text is recovered by mReader from the glyph quads of
// the fonts it was given. Plain shapes are picked out by Fills() as quads without a texture.
class BoardDrawTest : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        // A skip or fatal failure in the base SetUp ends only that call, not this one. Without
        // this check the lines below would use a game that may not have started.
        if (IsSkipped() || HasFatalFailure()) return;
        // The fonts are created here, so this has to come before they are handed to the reader.
        LoadHudAssets();
        mReader.AddFont(mGame->mFontShowcardgothic72);
        mReader.AddFont(mGame->mFontShowcardgothic28);
        mReader.AddFont(mGame->mFontShowcardgothic14);
    }

    platform::HeadlessRenderDevice& Log() { return *Device(); }

    // The texts of one heads-up pass of the board, with player 1's ball in view.
    std::vector<DrawnText> Hud(Board& board) {
        board.mViewBall = BallOf(0);
        // The log keeps growing until it is cleared. Anything drawn earlier, such as the previous
        // pass of the same test, would otherwise be read as part of this one.
        Log().ClearLog();
        board.DrawTimers();
        board.DrawScore();
        return mReader.Read(Log());
    }

    // Both the text and the colour must match exactly, so a right text in the wrong colour counts
    // as missing. The result points into the vector passed in and is good only while that vector
    // lives unchanged; null means no match.
    static const DrawnText* Find(const std::vector<DrawnText>& texts, const std::string& text, uint32_t colour) {
        for (const DrawnText& t : texts)
            if (t.text == text && t.color == colour) return &t;
        return nullptr;
    }

    // Solid fills of the log (no texture), as (x, y, w, h) in window pixels.
    std::vector<Rect> Fills() const {
        std::vector<Rect> fills;
        for (const platform::RecordedCall& call : Device()->Log()) {
            if (call.call != platform::DeviceCall::DrawPrimitiveUP || call.texture != 0) continue;
            // The copy below takes four vertices, so a shorter call has to be skipped before it or
            // the read would run past its data.
            if (call.vertices.size() < 4 * sizeof(platform::ScreenVertex)) continue;
            platform::ScreenVertex v[4];
            std::memcpy(v, call.vertices.data(), sizeof v);
            // The box is grown over all four corners, so the result does not depend on the order
            // in which the quad lists them.
            float x0 = v[0].x, y0 = v[0].y, x1 = v[0].x, y1 = v[0].y;
            for (const auto& p : v) {
                x0 = std::min(x0, p.x);
                y0 = std::min(y0, p.y);
                x1 = std::max(x1, p.x);
                y1 = std::max(y1, p.y);
            }
            fills.emplace_back(x0, y0, x1 - x0, y1 - y0);
        }
        return fills;
    }

    HudTextReader mReader;
};

TEST_F(BoardDrawTest, TheTournamentClockShowsSecondsAndTenthsAndWarnsAsItRunsOut) {
    struct Case {
        int32_t time;
        bool blinkOn;
        const char* seconds;
        const char* tenths;
        uint32_t colour;
    };
    // Times are in hundredths of a second and the last digit is cut, not rounded: 4559 shows as 45
    // and .5. Red needs a time below 1100 together with the blink being on, or a time below 600,
    // where the blink no longer matters. The pairs 1100/1099 and 600/599 sit on either side of
    // those two limits.
    const Case cases[] = {
        {4559, true, "45", ".5", kWhite},  {1100, true, "11", ".0", kWhite}, {1099, false, "10", ".9", kWhite},
        {1099, true, "10", ".9", kRed},    {600, false, "6", ".0", kWhite},  {599, false, "5", ".9", kRed},
        {0, false, "0", ".0", kRed},
    };
    for (const Case& c : cases) {
        MakeRun(Mode::kTournament, 2);
        Board* board = MakeBoard();
        mGame->Record(0)->mTime = c.time;
        // The blink is forced after the board has started, so each case fixes its phase instead of
        // depending on how far the timer has run.
        board->mTimer50.mOn = c.blinkOn;
        const std::vector<DrawnText> texts = Hud(*board);
        EXPECT_NE(Find(texts, c.seconds, c.colour), nullptr) << c.time << " blink " << c.blinkOn;
        EXPECT_NE(Find(texts, c.tenths, c.colour), nullptr) << c.time << " blink " << c.blinkOn;
        EXPECT_NE(Find(texts, "Score", 0xFFE5E5FFu), nullptr);
        // A score of zero is still drawn, padded to six digits.
        EXPECT_NE(Find(texts, "000000", kWhite), nullptr);
    }
}

TEST_F(BoardDrawTest, ATimeTrialClockStaysWhiteAndShowsTheTargetNotTheScore) {
    MakeRun(Mode::kTimeTrial, 1);
    Board* board = MakeBoard();
    board->mMedalTarget = 4559;
    // Three seconds with the blink on would be red in a tournament, so a white 3 shows that the
    // warning is left out in this mode.
    mGame->Record(0)->mTime = 300;
    board->mTimer50.mOn = true;
    // The label's colour follows the step counter: white at step 10, pale blue at step 30.
    board->mStep = 10;
    std::vector<DrawnText> texts = Hud(*board);
    EXPECT_NE(Find(texts, "3", kWhite), nullptr);
    EXPECT_NE(Find(texts, "45", kWhite), nullptr);
    EXPECT_NE(Find(texts, ".5", kWhite), nullptr);
    EXPECT_NE(Find(texts, "Target:", kWhite), nullptr);
    EXPECT_EQ(Find(texts, "Score", 0xFFE5E5FFu), nullptr);
    // The target's label blinks pale blue.
    board->mStep = 30;
    texts = Hud(*board);
    EXPECT_NE(Find(texts, "Target:", 0xFFBFBFFFu), nullptr);
}

TEST_F(BoardDrawTest, APartyRaceDrawsOnlyTheDividerBetweenTheHalves) {
    MakeRun(Mode::kPartyRace, 1, 2);
    Board* board = MakeBoard({Point("START2-1", 0, 0, 0), Point("START2-2", 100, 0, 0)});
    // These three settings keep the start signs, the banner and the fade out of the picture, so
    // that a fill found below can only be the divider.
    board->mStarted = true;
    board->mBannerSlide = -800;
    board->mFade = 0.0f;
    mGame->Record(0)->mTime = 4559;
    const std::vector<DrawnText> texts = Hud(*board);
    // The streamed message is evaluated only when the check fails, and then the list has a first
    // element to read.
    EXPECT_TRUE(texts.empty()) << texts.front().text;
    const std::vector<Rect> fills = Fills();
    ASSERT_EQ(fills.size(), 1u);
    const float sx = mGame->mGraphics->ScaleX();
    // The divider is two units wide from 399 to 401, centred in a layout 800 units wide, and then
    // scaled to the window.
    EXPECT_NEAR(fills[0].x, 399.0f * sx, 1.0f);
    EXPECT_NEAR(fills[0].w, 2.0f * sx, 1.0f);
}

TEST_F(BoardDrawTest, TheReadySignGrowsFromNothingAndTheFadeAtZeroDrawsNothing) {
    MakeRun(Mode::kTimeTrial, 1);
    Board* board = MakeBoard();
    board->mBannerSlide = -800;
    board->mFade = 0.0f;
    // Draws one pass at the given countdown value and returns the area of the ready sign in window
    // pixels, found by its texture handle. The area comes from two opposite corners of the quad.
    // It stays 0 when the sign is not drawn, so a missing sign and one of no size read the same.
    const auto signArea = [&](float value) {
        board->mCountdownValue = value;
        Log().ClearLog();
        board->DrawScore();
        float area = 0.0f;
        for (const platform::RecordedCall& call : Log().Log()) {
            if (call.call != platform::DeviceCall::DrawPrimitiveUP || call.texture == 0) continue;
            if (call.texture != mGame->mSpriteReadytext->GetTexture()->Handle()) continue;
            platform::ScreenVertex v[4];
            std::memcpy(v, call.vertices.data(), sizeof v);
            area = std::fabs((v[3].x - v[0].x) * (v[3].y - v[0].y));
        }
        return area;
    };
    const float sx = mGame->mGraphics->ScaleX();
    const float sy = mGame->mGraphics->ScaleY();
    EXPECT_NEAR(signArea(0.0f), 0.0f, 1e-3f);
    // Both sides scale with the value, so 0.5 gives a quarter of the area: 341 x 149 is 50809, and
    // a quarter of that is about 12702 before window scaling. The tolerance is in square pixels.
    EXPECT_NEAR(signArea(0.5f), 0.25f * 341.0f * 149.0f * sx * sy, 60.0f);
    EXPECT_NEAR(signArea(1.0f), 341.0f * 149.0f * sx * sy, 60.0f);
    // Growth stops at 1; a larger value leaves the sign at full size.
    EXPECT_NEAR(signArea(2.5f), 341.0f * 149.0f * sx * sy, 60.0f);
    EXPECT_TRUE(Fills().empty());  // no banner, no fade

    // While the race fades, the white sheet covers the whole screen.
    board->mFade = 0.4f;
    Log().ClearLog();
    board->DrawScore();
    const std::vector<Rect> fills = Fills();
    // The countdown value is still 2.5 here, but the signs are textured and Fills() skips them,
    // which leaves the sheet as the one fill.
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_NEAR(fills[0].w, 800.0f * sx, 1.0f);
    EXPECT_NEAR(fills[0].h, 600.0f * sy, 1.0f);
}

TEST_F(BoardDrawTest, TheBannerSlidesInOverEightySteps) {
    MakeRun(Mode::kTimeTrial, 1);
    Board* board = MakeBoard();
    board->mTitle = "WARM-UP";
    BallOf(0)->mFrozen = true;  // only the overlays, fade and banner move
    // Stopping one update short catches the banner on its last step, at 10. The 80th update brings
    // it to 0, and the 81st shows that it rests there and does not run on below zero.
    for (int k = 0; k < 79; ++k) board->Update();
    EXPECT_EQ(board->mBannerSlide, 10);
    board->Update();
    EXPECT_EQ(board->mBannerSlide, 0);
    board->Update();
    EXPECT_EQ(board->mBannerSlide, 0);
    const std::vector<DrawnText> texts = Hud(*board);
    EXPECT_NE(Find(texts, "WARM-UP", kWhite), nullptr);
}

}  // namespace
}  // namespace boardtest
