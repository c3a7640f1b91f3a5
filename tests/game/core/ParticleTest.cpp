#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "EffectFixture.h"
#include "framework/util/Random.h"
#include "game/core/ColorParticle.h"
#include "game/core/DustParticle.h"
#include "game/core/Particle.h"
#include "game/core/SmokeParticle.h"
#include "game/core/SparkleParticle.h"

namespace {

using effecttest::DrawnWith;
using platform::ColorValue;

enum class Kind { Star, Dust, Smoke, Colored, Sparkle };

std::unique_ptr<Particle> Make(Kind kind, GameApp* app) {
    switch (kind) {
    case Kind::Star: return std::make_unique<Particle>(app);
    case Kind::Dust: return std::make_unique<DustParticle>(app);
    case Kind::Smoke: return std::make_unique<SmokeParticle>(app);
    case Kind::Colored: return std::make_unique<ColorParticle>(app);
    case Kind::Sparkle: return std::make_unique<SparkleParticle>(app);
    }
    return nullptr;
}

// The update on which the particle ends.
int Lifetime(Particle& p) {
    int updates = 1;
    while (p.Update()) ++updates;
    return updates;
}

// Each kind draws its fade rate from the game's generator, one of three;
// dust and smoke fade half as fast again, and a puff lives as long as that
// says. After 50 steps of 0.02 the float alpha keeps a sliver (2e-7), so the
// slowest spark ends on update 51.
TEST(ParticleTest, FadeRateComesFromTheGeneratorAndSetsTheLifetime) {
    struct Case {
        Kind kind;
        int pick;  // what Random::Next(3) gives
        float rate;
        int lifetime;
    };
    const Case cases[] = {
        {Kind::Star, 0, 0.02f, 51},   {Kind::Star, 1, 0.03f, 34},   {Kind::Star, 2, 0.04f, 25},
        {Kind::Dust, 0, 0.03f, 34},   {Kind::Dust, 1, 0.045f, 23},  {Kind::Dust, 2, 0.06f, 17},
        {Kind::Smoke, 0, 0.03f, 34},  {Kind::Smoke, 1, 0.045f, 23}, {Kind::Smoke, 2, 0.06f, 17},
        {Kind::Colored, 2, 0.04f, 25}, {Kind::Sparkle, 1, 0.03f, 34},
    };
    for (const Case& c : cases) {
        // A seed whose first draw over three gives the pick.
        int32_t seed = 1;
        while (Random(seed).Next(3, false) != c.pick) ++seed;
        gRandom.Seed(seed);
        std::unique_ptr<Particle> p = Make(c.kind, nullptr);
        SCOPED_TRACE("kind " + std::to_string(int(c.kind)) + " pick " + std::to_string(c.pick));
        EXPECT_FLOAT_EQ(p->mFadeRate, c.rate);
        EXPECT_EQ(Lifetime(*p), c.lifetime);
    }
}

TEST(ParticleTest, UpdateMovesByTheVelocityEachTick) {
    Particle p(nullptr);
    p.mPosition = Vec3(10.0f, 20.0f, 30.0f);
    p.mVelocity = Vec3(0.5f, -1.0f, 2.0f);
    p.mFadeRate = 0.25f;
    EXPECT_TRUE(p.Update());
    EXPECT_TRUE(p.Update());
    EXPECT_TRUE(p.Update());
    EXPECT_FALSE(p.Update()) << "no alpha left after four quarters";
    EXPECT_FLOAT_EQ(p.mPosition.x, 12.0f);
    EXPECT_FLOAT_EQ(p.mPosition.y, 16.0f);
    EXPECT_FLOAT_EQ(p.mPosition.z, 38.0f);
}

class ParticleDrawTest : public effecttest::EffectFixture {};

ColorValue Rgba(float r, float g, float b, float a) { return {r, g, b, a}; }

// The 3D kinds: one billboard each, in their picture and colours, drawn
// without writing depth (and depth writes back on after).
TEST_F(ParticleDrawTest, EachKindDrawsItsBillboardInItsColours) {
    struct Case {
        Kind kind;
        Sprite* GameApp::*sprite;
        ColorValue ambient, diffuse, emissive;
    };
    const float a = 0.5f;
    const Case cases[] = {
        {Kind::Star, &GameApp::mSpriteStar, Rgba(1, 1, 1, a), Rgba(1, 1, 1, a), Rgba(1, 1, 1, a)},
        {Kind::Dust, &GameApp::mSpriteDust, Rgba(1, 1, 1, a), Rgba(1, 1, 1, a), Rgba(1, 1, 1, a)},
        {Kind::Smoke, &GameApp::mSpriteDust, Rgba(0, 0, 0, a), Rgba(0, 0, 0, a), Rgba(0, 0, 0, a)},
        {Kind::Colored, &GameApp::mSpriteBallburner, Rgba(0.9f, 0.4f, 0.1f, a), Rgba(0, 0, 0, a),
         Rgba(0, 0, 0, a)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.kind));
        std::unique_ptr<Particle> p = Make(c.kind, mGame.get());
        if (c.kind == Kind::Colored) static_cast<ColorParticle&>(*p).mColor = Color(0.9f, 0.4f, 0.1f, 1.0f);
        p->mPosition = Vec3(100.0f, 50.0f, -20.0f);
        p->mAlpha = a;
        mRecorder->Restart();
        p->Draw(Gfx());
        const std::vector<DrawnWith> draws = mRecorder->Draws();
        ASSERT_EQ(draws.size(), 1u);
        const DrawnWith& d = draws[0];
        EXPECT_EQ(d.texture, ((*mGame).*c.sprite)->GetTexture()->Handle());
        EXPECT_EQ(d.material.ambient, c.ambient);
        EXPECT_EQ(d.material.diffuse, c.diffuse);
        EXPECT_EQ(d.material.emissive, c.emissive);
        EXPECT_FALSE(d.DepthWrite());
        EXPECT_TRUE(d.Blending());
        EXPECT_TRUE(Device()->GetRenderState(platform::RenderState::ZWriteEnable));
        // Centred on the position: the strip's four corners average to it.
        Vec3 centre;
        for (uint32_t k = 0; k < 4; ++k) {
            const auto v = d.draw->VertexAt<platform::MeshVertex>(k);
            centre += Vec3(v.x, v.y, v.z) * 0.25f;
        }
        EXPECT_NEAR(centre.x, 100.0f, 1e-3f);
        EXPECT_NEAR(centre.y, 50.0f, 1e-3f);
        EXPECT_NEAR(centre.z, -20.0f, 1e-3f);
    }
}

// A particle made brighter than full keeps drawing at alpha 1 until its
// fade brings it below.
TEST_F(ParticleDrawTest, AlphaAboveOneDrawsAtOne) {
    Particle p(mGame.get());
    p.mAlpha = 1.5f;
    p.mFadeRate = 0.3f;
    const float expected[] = {1.0f, 1.0f, 0.9f, 0.6f};
    for (float alpha : expected) {
        mRecorder->Restart();
        p.Draw(Gfx());
        const std::vector<DrawnWith> draws = mRecorder->Draws();
        ASSERT_EQ(draws.size(), 1u);
        EXPECT_NEAR(draws[0].material.diffuse.a, alpha, 1e-5f);
        p.Update();
    }
}

// A sparkle is a star on the screen: a 2D sprite at (x, y) of the virtual
// screen, white with the clamped alpha.
TEST_F(ParticleDrawTest, SparkleDrawsAStarAtItsScreenPoint) {
    SparkleParticle s(mGame.get());
    s.mPosition = Vec3(400.0f, 300.0f, 77.0f);
    s.mAlpha = 3.0f;
    mRecorder->Restart();
    s.Draw(Gfx());
    std::vector<DrawnWith> draws = mRecorder->Draws();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].draw->format, platform::VertexFormat::Screen);
    EXPECT_EQ(draws[0].texture, mGame->mSpriteStar->GetTexture()->Handle());
    const auto topLeft = draws[0].draw->VertexAt<platform::ScreenVertex>(0);
    EXPECT_NEAR(topLeft.x, Gfx().ScreenX(400.0f), 1.0f);
    EXPECT_NEAR(topLeft.y, Gfx().ScreenY(300.0f), 1.0f);
    EXPECT_EQ(topLeft.color, 0xFFFFFFFFu) << "alpha 3 draws at 1";

    s.mAlpha = 0.5f;
    mRecorder->Restart();
    s.Draw(Gfx());
    draws = mRecorder->Draws();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].draw->VertexAt<platform::ScreenVertex>(0).color >> 24, 127u);
}

}  // namespace
