// The mirror tournament as a player meets it: a player whose settings hold
// the mirror unlock picks it from the game menu, chooses a difficulty and
// plays the first race from the hub; and, to hold it against, the plain
// tournament of the same player. What the frames show: the picture turned
// left to right with the face culling turned with it, the arrows and the
// signs in their mirrored images, the flat screen pictures never culled, and
// the ball going right on the screen when the player steers right.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Sprite.h"
#include "framework/graphics/Texture.h"
#include "game/screens/DifficultyMenu.h"
#include "game/screens/TourneyMenu.h"
#include "tests/game/core/EffectDrawLog.h"
#include "tests/game/play/PlayHarness.h"

namespace gametest {
namespace {

struct TournamentKind {
    const char* name;
    const char* entry;  // the game menu's entry
    bool mirrored;
};

void PrintTo(const TournamentKind& kind, std::ostream* out) { *out << kind.name; }

class MirrorTournamentTest : public PlayFixture, public ::testing::WithParamInterface<TournamentKind> {
protected:
    // The player has won a tournament before: the settings hold the
    // mirror tournament's unlock.
    void BeforeTheGameStarts() override { UnlockTheMirrorTournament(); }

    // The draws of the next frames, each with the states in force.
    std::vector<effecttest::DrawnWith> DrawsOfNextFrames() {
        effecttest::DrawRecorder recorder(*Device());
        RunFor(30);
        return recorder.Draws();
    }

    static bool Uses(const std::vector<effecttest::DrawnWith>& draws, const Texture* image) {
        for (const effecttest::DrawnWith& draw : draws)
            if (image && image->Handle() && draw.texture == image->Handle()) return true;
        return false;
    }

    // The view turns the picture left to right when its axes are a left
    // -handed set.
    static float Handedness(const Matrix& view) {
        const float* m = view.m;
        return m[0] * (m[5] * m[10] - m[6] * m[9]) - m[1] * (m[4] * m[10] - m[6] * m[8]) +
               m[2] * (m[4] * m[9] - m[5] * m[8]);
    }
};

TEST_P(MirrorTournamentTest, ItsFirstRaceIsSeenAsTheSettingsAndTheMenusChose) {
    const TournamentKind kind = GetParam();
    using platform::CullMode;
    using platform::RenderState;
    ToMainMenu();
    ASSERT_TRUE(mGame->mUnlockFlags[0]) << "the settings' unlock was not read";
    Choose(Main(), "PLAY");
    Choose(Find<GameMenu>(), kind.entry);
    Choose(Find<DifficultyMenu>(), "NORMAL");
    ASSERT_TRUE(RunUntil([this] { return Find<TourneyMenu>() != nullptr; }, 10000));
    EXPECT_EQ(mGame->mMirror, kind.mirrored);

    // The hub says which tournament it is with the mirror picture.
    EXPECT_EQ(Uses(DrawsOfNextFrames(), mGame->mSpriteMirror->GetTexture()), kind.mirrored);

    Choose(Find<TourneyMenu>(), "PLAY");
    Board* board = WaitForTheStart();
    ASSERT_NE(board, nullptr);
    ASSERT_EQ(mGame->mRun->mRaceNumber, 1);

    const std::vector<effecttest::DrawnWith> draws = DrawsOfNextFrames();
    const Texture* arrowShown = kind.mirrored ? mGame->mTextureArrow1Mirrored : mGame->mTextureArrow1Normal;
    const Texture* arrowNotShown = kind.mirrored ? mGame->mTextureArrow1Normal : mGame->mTextureArrow1Mirrored;
    const Texture* goalNotShown = kind.mirrored ? mGame->mTextureGoalNormal : mGame->mTextureGoalMirrored;
    EXPECT_TRUE(Uses(draws, arrowShown));
    EXPECT_FALSE(Uses(draws, arrowNotShown));
    EXPECT_FALSE(Uses(draws, goalNotShown));
    // The tar warning stands on later courses; its image is already turned.
    const Texture* signShown =
        kind.mirrored ? mGame->mTextureSignBewarethetarMirrored : mGame->mTextureSignBewarethetarNormal;
    EXPECT_EQ(mGame->mTextureSignBewarethetar->Handle(), signShown->Handle());

    // The course's faces are culled the other way round while the picture
    // is turned; the flat pictures of the screen are never culled.
    const CullMode courseCull = kind.mirrored ? CullMode::Clockwise : CullMode::CounterClockwise;
    int arrows = 0, wrongCull = 0, culledFlat = 0;
    for (const effecttest::DrawnWith& draw : draws) {
        const CullMode cull = CullMode(draw.State(RenderState::CullMode));
        if (draw.draw->format == platform::VertexFormat::Screen) {
            if (cull != CullMode::None) ++culledFlat;
        } else if (arrowShown->Handle() && draw.texture == arrowShown->Handle()) {
            ++arrows;
            if (cull != courseCull) ++wrongCull;
        }
    }
    EXPECT_GT(arrows, 0);
    EXPECT_EQ(wrongCull, 0) << "course arrows drawn under the other culling";
    EXPECT_EQ(culledFlat, 0) << "screen pictures drawn with culling on";
    EXPECT_EQ(Handedness(mGame->mGraphics->mView) < 0.0f, kind.mirrored);
    const std::vector<std::string> texts = TextsOfNextFrames();
    EXPECT_TRUE(Shows(texts, "Score")) << "the heads-up display is not readable";

    // Steering right rolls the ball right on the screen, as the player sees
    // it: along the view's right-hand axis.
    const Matrix view = mGame->mGraphics->mView;
    const Vec3 screenRight(view.m[0], view.m[4], view.m[8]);
    Ball* ball = PlayerBall();
    const Vec3 before = ball->mPosition;
    Player().Hold(false, false, false, true);
    Play(500);
    Player().LetGo();
    const Vec3 moved = ball->mPosition - before;
    EXPECT_GT(moved.x * screenRight.x + moved.y * screenRight.y + moved.z * screenRight.z, 20.0f);

    // And the race is run to its goal.
    DrawFrames(false);
    EXPECT_TRUE(RollToGoal()) << mRoute.Where();
    DrawFrames(true);
}

INSTANTIATE_TEST_SUITE_P(PlainAndMirrored, MirrorTournamentTest,
                         ::testing::Values(TournamentKind{"Plain", "1PT", false},
                                           TournamentKind{"Mirrored", "1PMT", true}),
                         [](const ::testing::TestParamInfo<TournamentKind>& info) { return info.param.name; });

}  // namespace
}  // namespace gametest
