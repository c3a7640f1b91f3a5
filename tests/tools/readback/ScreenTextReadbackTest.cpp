// The built fonts and pictures drawn on real OpenGL at 800x600 where the
// screens put them, and read back: a dialog's lines stay apart with
// background between them and above its buttons, every half of a cut
// banner shows its whole word, and the loading prompt sits over its
// underline inside its button.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BuiltContent.h"
#include "framework/app/Rect.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Sprite.h"
#include "framework/graphics/Texture.h"
#include "platform/Paths.h"
#include "platform/gl/GlTestWindow.h"
#include "tests/support/Missing.h"

namespace {

// Tests draw one frame into an 800x600 window, copy its pixels back and reduce them to runs of
// rows that hold ink. Lines or stacked letters that touch merge into one run, so comparing the
// number of runs with the number of lines or letters shows whether they stand apart, and the ends
// of the runs show whether they keep inside their boxes. The fixture builds a window and a
// Graphics for each test and points the path resolver at the built folder meanwhile. Fonts and
// sprites come from F and S, which need that Graphics.
constexpr int kW = 800, kH = 600;

const Color kWhite(1, 1, 1, 1);
const Color kBlack(0, 0, 0, 1);

// One 32-bit value per pixel, row after row, kW to a row, with y growing downwards as in the
// drawing calls. The accessors shift out one channel: 0xFF3F3F7F gives R 63, G 63 and B 127.
// Coordinates must lie inside the window.
struct Pixels {
    std::vector<uint32_t> argb;
    int R(int x, int y) const { return int((argb[size_t(y) * kW + x] >> 16) & 0xFF); }
    int G(int x, int y) const { return int((argb[size_t(y) * kW + x] >> 8) & 0xFF); }
    int B(int x, int y) const { return int(argb[size_t(y) * kW + x] & 0xFF); }
};

// Runs of rows in [top, bottom) that hold at least one pixel the test
// calls ink, between columns left and right.
std::vector<std::pair<int, int>> InkRuns(int left, int right, int top, int bottom,
                                         const std::function<bool(int, int)>& ink) {
    // A pair holds the first and last row of a run, both included, although bottom itself is not
    // scanned. Ink on rows 5, 6 and 9 gives {5, 6} and {9, 9}.
    std::vector<std::pair<int, int>> runs;
    bool in = false;
    for (int y = top; y < bottom; ++y) {
        bool any = false;
        // One ink pixel settles the row, so the scan across it stops there.
        for (int x = left; x < right && !any; ++x) any = ink(x, y);
        // A run opens only after an empty row or at the top; otherwise the row below extends the
        // current one.
        if (any && !in) runs.push_back({y, y});
        if (any) runs.back().second = y;
        in = any;
    }
    return runs;
}

// Text for failure messages, such as " 5-6 9-9".
std::string Describe(const std::vector<std::pair<int, int>>& runs) {
    std::string s;
    for (auto [a, b] : runs) s += " " + std::to_string(a) + "-" + std::to_string(b);
    return s;
}

class ScreenText : public testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here skips the test body but TearDown still runs, so TearDown has to
        // cope with members that were never created.
        ASSERT_TRUE(readback::Built().result.ok);
        mWindow = std::make_unique<platform::GlTestWindow>(kW, kH);
        if (!mWindow->Ok()) TB_MISSING() << mWindow->Error();
        auto& r = platform::PathResolver::Instance();
        // Saved before the switch so that TearDown can put it back for other tests in the same
        // process.
        mOldRoot = r.ContentRoot();
        r.SetContentRoot(readback::Folder());
        // Paths resolved under the old root must not answer for the new one, so the cache is
        // dropped at each change of root.
        r.InvalidateCache();
        mGraphics = std::make_unique<Graphics>(nullptr, true, platform::CreateGlRenderDevice());
        // Drawing goes to the window's native handle, so the window has to outlive the Graphics.
        mGraphics->InitializeNative(mWindow->NativeHandle(), kW, kH, false);
        ASSERT_FALSE(mGraphics->mFailed);
    }
    void TearDown() override {
        // Teardown runs against the order of creation: fonts and sprites hold the Graphics they
        // were made with, so they go first, then the textures, the Graphics and last the window.
        mFonts.clear();
        mSprites.clear();
        if (mGraphics) {
            std::vector<Texture*> listed;
            // Emptying the member list first means the loop walks a local copy, which nothing a
            // destructor does to mTextures can disturb.
            listed.swap(mGraphics->mTextures);
            for (Texture* t : listed) delete t;
        }
        mGraphics.reset();
        // The same condition under which SetUp went on to save the root; without a usable window,
        // mOldRoot may still be empty and must not be installed.
        if (mWindow && mWindow->Ok()) {
            auto& r = platform::PathResolver::Instance();
            r.SetContentRoot(mOldRoot);
            r.InvalidateCache();
        }
        mWindow.reset();
    }

    // The fixture owns the font until TearDown. The vector holds pointers, so the reference stays
    // valid when later calls make it grow. A line height above 0 is taken as the sign that the
    // font loaded.
    Font& F(const char* name) {
        mFonts.push_back(std::make_unique<Font>(mGraphics.get(), name));
        EXPECT_GT(mFonts.back()->mLineHeight, 0) << name;
        return *mFonts.back();
    }
    // Same ownership as F, with the width as the sign of a loaded picture.
    Sprite& S(const char* name) {
        mSprites.push_back(std::make_unique<Sprite>(mGraphics.get(), name));
        EXPECT_GT(mSprites.back()->mWidth, 0) << name;
        return *mSprites.back();
    }

    // One frame drawn by the function, read back whole.
    Pixels Frame(const std::function<void(Graphics&)>& draw) {
        Pixels p;
        mGraphics->BeginScene();
        // Culling is switched off so that no quad is dropped for the way it winds.
        mGraphics->SetCullMode(platform::CullMode::None, true);
        draw(*mGraphics);
        // Read after the drawing is finished but before EndScene closes the scene.
        EXPECT_TRUE(mGraphics->Device()->ReadPixels(0, 0, kW, kH, p.argb));
        mGraphics->EndScene();
        // The accessors in Pixels index on the strength of this size.
        EXPECT_EQ(p.argb.size(), size_t(kW) * kH);
        return p;
    }

    // A dialog's frame as the yes/no and message boxes draw it; the title
    // band is band high and starts bandTop below the box's top.
    static void DialogBox(Graphics& g, int x, int y, int w, int h, int bandTop) {
        g.FillRect(0, 0, 800, 600, Color(0, 0, 0, 0.75f));
        g.FillRect(x, y, w, h, Color(0, 0, 1, 0.5f));
        // Opaque, so whatever was below can't tint it: the inner box is exactly R 0, G 0, B 255,
        // the background NotBlue relies on.
        g.FillRect(x + 10, y + 10, w - 20, h - 20, Color(0, 0, 1, 1));
        // Half cyan over blue gives a G of about 128, which NotBlue counts as ink. Body scans
        // therefore start below the band, which ends at bandTop + 55: 70 for a bandTop of 15, 75
        // for 20.
        g.FillRect(x + bandTop, y + bandTop, w - 2 * bandTop, 55, Color(0, 1, 1, 0.5f));
    }

    // Anything on the dialog's blue that is not blue: white text and its
    // black shadow.
    static std::function<bool(int, int)> NotBlue(const Pixels& p) {
        // The limits also catch soft edges: white at a quarter strength over blue has R 64, and
        // black at that strength leaves B 191. The pixels are captured by reference and must
        // outlive the returned function.
        return [&p](int x, int y) { return p.B(x, y) < 200 || p.R(x, y) > 60 || p.G(x, y) > 60; };
    }

    std::unique_ptr<platform::GlTestWindow> mWindow;
    std::unique_ptr<Graphics> mGraphics;
    std::vector<std::unique_ptr<Font>> mFonts;
    std::vector<std::unique_ptr<Sprite>> mSprites;
    std::string mOldRoot;
};

}  // namespace

TEST_F(ScreenText, TheQuitDialogsTwoLinesStandApartAboveItsButtons) {
    Font& menu = F("fonts\\showcardgothic28");
    const int x = 113, y = 150, w = 575, h = 300, L = menu.mLineHeight;
    // The button row depends on the line height: a height of 40 would put it at 150 + 120 + 43 =
    // 313.
    const int row = y + 3 * L + 43;
    Pixels p = Frame([&](Graphics& g) {
        DialogBox(g, x, y, w, h, 15);
        const char* title = "QUIT TO DESKTOP?";
        menu.DrawShadowed(title, x + w / 2 - menu.TextWidth(title) / 2, y + 15, 5, 5, Color(1, 1, 0, 1), kBlack);
        menu.DrawShadowed("ARE YOU SURE YOU WANT", x + 40, y + 78, 5, 5, kWhite, kBlack);
        // The second line starts L - 8 below the first, less than a full line height, so glyphs
        // and their 5-pixel shadow must leave enough of the line empty for a gap to remain.
        menu.DrawShadowed("TO QUIT TRUNDLEBOWL?", x + 40, y + L + 70, 5, 5, kWhite, kBlack);
        const int tw = menu.TextWidth("YES");
        g.FillRect(x + w / 2 - 110 - tw / 2, row, tw + 30, 55, Color(0, 0, 0.5f, 0.75f));
        g.FillRect(x + w / 2 + 88 - tw / 2, row, tw + 30, 55, Color(0, 0, 0.5f, 0.75f));
        menu.DrawShadowed("YES", x + w / 2 - 100 - tw / 2, row, 5, 5, Color(0.75f, 1, 0.75f, 1), kBlack);
        menu.DrawShadowed("NO", x + w / 2 + 100 - menu.TextWidth("NO") / 2, row, 5, 5, Color(1, 0.75f, 0.75f, 1), kBlack);
    });
    // The body: between the title band and the button row, two lines with
    // background rows between them and below the second.
    auto body = InkRuns(x + 20, x + w - 20, y + 70, row, NotBlue(p));
    ASSERT_EQ(body.size(), 2u) << Describe(body);
    EXPECT_LT(body[1].second, row - 1) << "the second line runs into the buttons";
    // The title's letters inside its band.
    const int bandTop = y + 15, bandBottom = y + 70;
    auto title = InkRuns(x + w / 2 - 100, x + w / 2 + 100, bandTop, bandBottom, [&](int px, int py) {
        // The band's G of about 128 and the black shadow both fail this, so the letters alone are
        // measured.
        return p.R(px, py) > 200 && p.G(px, py) > 200 && p.B(px, py) < 100;  // the yellow letters
    });
    ASSERT_EQ(title.size(), 1u) << Describe(title);
    EXPECT_GT(title[0].first, bandTop);
    // bandBottom is one past the band, so this leaves its last row free.
    EXPECT_LT(title[0].second, bandBottom - 1);
    // The labels inside their 55-high boxes, with room above and below.
    auto yes = InkRuns(x + w / 2 - 120, x + w / 2 - 40, row - 10, row + 65, [&](int px, int py) {
        // YES is drawn in R 191, G 255, which passes both limits, while the dark box behind it
        // fails them.
        return p.G(px, py) > 200 && p.R(px, py) > 150;
    });
    ASSERT_EQ(yes.size(), 1u) << Describe(yes);
    EXPECT_GT(yes[0].first, row + 2);
    EXPECT_LT(yes[0].second, row + 53);
}

TEST_F(ScreenText, TheLongYesNoDialogsSixLinesStandApart) {
    Font& menu = F("fonts\\showcardgothic28");
    Font& small = F("fonts\\showcardgothic16");
    const int x = 113, y = 150, w = 575, h = 350, L = menu.mLineHeight, S = small.mLineHeight;
    const int row = y + 7 * S + L + 30;
    // The abort question: its lines hold commas, which reach below the line.
    const char* lines[] = {"BY ABORTING THIS RACE, YOU WILL GO BACK TO", "THE TOURNAMENT SCREEN.  HOWEVER, ABORTING A",
                           "RACE WILL RESET YOUR SCORE TO ZERO, AND", "DISQUALIFIES YOU FROM POSTING A HIGH SCORE",
                           "AFTER YOU WIN OR LOSE A TOURNAMENT!"};
    // Line i starts at i * S + 78 - 5 * i, a pitch of S - 5. With S at 24 the lines would start at
    // 78, 97, 116, 135 and 154. The closing question at 6 * S + 48 fits the same formula for i =
    // 6, which leaves slot 5 as a blank line.
    const int at[] = {78, S + 73, 2 * S + 68, 3 * S + 63, 4 * S + 58};
    Pixels p = Frame([&](Graphics& g) {
        DialogBox(g, x, y, w, h, 15);
        menu.DrawShadowed("REALLY ABORT?", x + w / 2 - menu.TextWidth("REALLY ABORT?") / 2, y + 15, 5, 5,
                          Color(1, 1, 0, 1), kBlack);
        for (int i = 0; i < 5; ++i) small.DrawShadowed(lines[i], x + 35, y + at[i], 3, 3, kWhite, kBlack);
        small.DrawShadowed("ARE YOU SURE THIS IS WHAT YOU WANT TO DO?", x + 35, y + 6 * S + 48, 3, 3, kWhite, kBlack);
        g.FillRect(x + 150, row, 90, 55, Color(0, 0, 0.5f, 0.75f));
    });
    auto body = InkRuns(x + 20, x + w - 20, y + 70, row, NotBlue(p));
    // The five lines and the closing question; two that touch would give fewer runs.
    ASSERT_EQ(body.size(), 6u) << Describe(body);
    // Each line ends inside the inner box.
    for (const char* line : lines) EXPECT_LE(x + 35 + small.TextWidth(line) + 3, x + w - 10) << line;
}

TEST_F(ScreenText, AMessageBoxsWrappedLinesStandApartAboveItsButton) {
    Font& menu = F("fonts\\showcardgothic28");
    const std::string text = menu.WordWrap(
        "THIS RACE ISN'T UNLOCKED YET!  TO UNLOCK DIZZY RACE, YOU NEED TO REACH IT WHILE PLAYING A NORMAL OR "
        "FRENZIED TOURNAMENT GAME!",
        600);
    const TextExtents e = menu.Extents(text.c_str());
    const int L = menu.mLineHeight;
    // The box is sized around the wrapped text: 30 on either side, so a text 580 wide makes a box
    // 640 wide starting at x = 80.
    const int w = e.width + 60, h = 2 * L + e.height + 105;
    const int x = 400 - w / 2, y = 300 - h / 2;
    // The text starts at y + L + 50, and this works out to y + L + e.height + 75, so 25 rows lie
    // between the measured text and the button.
    const int buttonY = y + h - 30 - L;
    // Breaks separate lines, so there is one line more than there are breaks.
    int lineCount = 1;
    for (char c : text) lineCount += c == '\n';
    Pixels p = Frame([&](Graphics& g) {
        DialogBox(g, x, y, w, h, 20);
        menu.DrawShadowedCentered("NOT UNLOCKED!", x + w / 2, y + 25, 5, 5, Color(1, 1, 0, 1), kBlack);
        menu.DrawShadowed(text.c_str(), x + 30, y + L + 50, 5, 5, kWhite, kBlack);
        const int bw = menu.TextWidth("OKAY!") + 40;
        g.FillRect(x + w / 2 - bw / 2, buttonY, bw, L + 10, Color(0, 0, 0.5f, 0.75f));
    });
    auto body = InkRuns(x + 20, x + w - 20, y + 80, buttonY, NotBlue(p));
    ASSERT_EQ(int(body.size()), lineCount) << Describe(body);
    EXPECT_LT(body.back().second, buttonY - 1);
}

TEST_F(ScreenText, EachHalfOfTheTimeTrialBannerHoldsItsWholeWord) {
    Sprite& banner = S("timetrials.png");
    Sprite& loader = S("Loader.png");
    Pixels p = Frame([&](Graphics& g) {
        g.Clear(0xFF3F3F7Fu);
        g.FillRect(0, 0, 167, 600, Color(1, 1, 0, 0.72f));
        // Clamping keeps filtering at the picture's outer edges from blending in the opposite
        // side.
        g.SetTextureClamp();
        // The source is given in fractions of the picture, the target in pixels as x, y, width and
        // height. This half covers rows 125 to 380 and the next begins at 345, drawn over it, so
        // the upper word has to end before the shared rows.
        banner.DrawStretched(Rect(25, 125, 128, 256), Rect(0, 0, 0.5f, 1), kWhite);
        banner.DrawStretched(Rect(25, 345, 128, 256), Rect(0.5f, 0, 1, 1), kWhite);
        loader.DrawCentered(72.0f, 82.0f, kWhite);
    });
    // Near-white in all channels: the yellow panel over the clear colour has R about 201 and
    // little blue, so it doesn't count.
    auto letters = [&](int x, int y) { return p.R(x, y) > 235 && p.G(x, y) > 235 && p.B(x, y) > 235; };
    // The loading ball covers no letter; the upper half holds T, I, M, E
    // and nothing of the lower one's; the lower half holds T, R, I, A, L.
    auto upper = InkRuns(25, 153, 0, 345, letters);
    auto lower = InkRuns(25, 153, 345, 600, letters);
    EXPECT_EQ(upper.size(), 4u) << Describe(upper);
    EXPECT_EQ(lower.size(), 5u) << Describe(lower);
    // The counts above don't stop the test, so front() and back() need a run to exist.
    if (!upper.empty()) {
        EXPECT_GT(upper.front().first, 146) << "a letter under the loading ball";
    }
    if (!upper.empty()) {
        EXPECT_LT(upper.back().second, 344) << "a letter cut at the lower half's edge";
    }
    if (!lower.empty()) {
        EXPECT_GT(lower.front().first, 345);
    }
    // No letter touches the cut's sides.
    for (int y = 125; y < 600; ++y) {
        // The outermost columns of a half: 25 and 25 + 128 - 1 = 152.
        ASSERT_FALSE(letters(25, y)) << y;
        ASSERT_FALSE(letters(152, y)) << y;
    }
}

TEST_F(ScreenText, TheArenaBannerReadsWholeBetweenTheScoreBalls) {
    Sprite& banner = S("rodentrumble.png");
    Sprite& ball = S("scoreball.png");
    Pixels p = Frame([&](Graphics& g) {
        g.Clear(0xFF3F3F7Fu);
        g.FillRect(0, 0, 167, 600, Color(1, 1, 0, 0.72f));
        g.SetTextureClamp();
        // The cut is at 0.53, not the middle. The two pieces share rows 205 to 330, so they are
        // scanned together, and twelve runs also prove that no letter of one shares a row with a
        // letter of the other.
        banner.DrawStretched(Rect(5, 205, 135, 256), Rect(0, 0, 0.53f, 1), kWhite);
        banner.DrawStretched(Rect(16, 75, 120, 256), Rect(0.53f, 0, 1, 1), kWhite);
        ball.DrawCentered(75.0f, 75.0f, kWhite);
        ball.DrawCentered(75.0f, 525.0f, Color(0, 0.5f, 1, 1));
    });
    auto letters = [&](int x, int y) { return p.R(x, y) > 235 && p.G(x, y) > 235 && p.B(x, y) > 235; };
    // Between the balls: R, O, D, E, N, T above and R, U, M, B, L, E below.
    auto runs = InkRuns(16, 136, 151, 449, letters);
    EXPECT_EQ(runs.size(), 12u) << Describe(runs);
    if (!runs.empty()) {
        EXPECT_GT(runs.front().first, 151);
    }
    if (!runs.empty()) {
        EXPECT_LT(runs.back().second, 448);
    }
}

TEST_F(ScreenText, TheLoadingPromptSitsInItsButtonOverItsUnderline) {
    Font& font = F("fonts\\arialnarrow12bold");
    const char* prompt = "CLICK HERE TO PLAY!";
    const int w = font.TextWidth(prompt);
    Pixels p = Frame([&](Graphics& g) {
        g.Clear(0xFFFFFFFFu);
        font.DrawCentered(prompt, 400, 560, Color(0, 0, 1, 1));
        g.FillRect(400 - w / 2, 585, w, 3, Color(0, 0, 1, 1));
    });
    EXPECT_LE(w, 220) << "wider than the button";
    // Half-strength blue on white has R and G near 128 and is left out, so faint letter edges
    // don't widen a run.
    auto blue = [&](int x, int y) { return p.B(x, y) > 150 && p.R(x, y) < 120 && p.G(x, y) < 120; };
    auto runs = InkRuns(280, 520, 540, 600, blue);
    // Text touching the underline would merge with it into one run.
    ASSERT_EQ(runs.size(), 2u) << Describe(runs);
    EXPECT_GE(runs[0].first, 560);
    EXPECT_EQ(runs[1].first, 585) << "the underline";
    // Row 584 at least stays white between the text and the underline.
    EXPECT_LT(runs[0].second, 584) << "the text runs into its underline";
    for (int y = runs[0].first; y <= runs[0].second; ++y) {
        // A button 220 wide centred on 400 spans 290 to 510; these columns lie just outside it and
        // must stay clear on the rows of the text.
        ASSERT_FALSE(blue(289, y));
        ASSERT_FALSE(blue(511, y));
    }
}
