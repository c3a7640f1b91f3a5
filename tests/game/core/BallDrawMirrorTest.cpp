// The ball over a glass floor (its reflection) and over any floor (its
// shadow), on the recording device.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../../framework/geometry/CollisionFixtures.h"
#include "BallDrawFixture.h"

namespace {

using effecttest::DrawnWith;
using platform::CompareFunc;
using platform::RenderState;
using platform::StencilOp;

constexpr float kFloorY = 0.0f;

class BallMirrorTest : public effecttest::BallDrawFixture {
protected:
    void SetUp() override {
        BallDrawFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        fixtures::NodeLayout floor;
        floor.parts.push_back({"", fixtures::Floor(400.0f, kFloorY)});
        mBoard->mCollision = fixtures::CollisionWorld(floor).release();
        mBoard->mWorld = fixtures::VisualWorld(floor).release();
        ASSERT_NE(mBoard->mCollision, nullptr);
        ASSERT_NE(mBoard->mWorld, nullptr);
        Gfx().mActiveStencil = true;
        mBall->mReflected = true;
    }

    // The ball resting h units above the floor.
    void Lift(float h) {
        mBall->mPosition = Vec3(0.0f, kFloorY + mBall->mRadius + h, 0.0f);
        mBall->mRollMatrix.SetPosition(0.0f, mBall->mPosition.y, 0.0f, false);
        mBall->mRollMatrix.mPreviousPosition = mBall->mPosition;
    }
};

// Mirrored below the floor, drawn only where the floor marked the stencil,
// over everything already there, and fading out as the ball rises: gone at
// 75 units.
TEST_F(BallMirrorTest, TheReflectionFadesWithHeightInsideTheStencilMask) {
    struct Case {
        float height;
        float alpha;
    };
    const Case cases[] = {{0.0f, 0.25f}, {37.5f, 0.125f}, {60.0f, 0.05f}, {75.0f, 0.0f}, {200.0f, 0.0f}};
    const platform::ColorValue plain = PlainMaterial("Meshes\\Sphere").diffuse;
    mBall->mColor = Color(1.0f, 0.5f, 0.25f, 1.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        Lift(c.height);
        NextFrame();
        mRecorder->Restart();
        mBall->Draw();
        const std::vector<DrawnWith> spheres = DrawsOf("Meshes\\Sphere");
        ASSERT_EQ(spheres.size(), 4u) << "the reflection and the three shell draws";
        const DrawnWith& mirror = spheres[0];
        EXPECT_NEAR(mirror.material.diffuse.a, plain.a * c.alpha, 1e-5f);
        EXPECT_NEAR(mirror.material.diffuse.g, plain.g * 0.5f, 1e-6f);
        EXPECT_EQ(mirror.State(RenderState::StencilFunc), uint32_t(CompareFunc::Less));
        EXPECT_EQ(mirror.State(RenderState::StencilRef), 0u);
        EXPECT_EQ(mirror.State(RenderState::ZFunc), uint32_t(CompareFunc::Always));
        EXPECT_FALSE(mirror.DepthWrite());
        EXPECT_EQ(mirror.State(RenderState::SpecularEnable), 0u);
        EXPECT_EQ(mirror.State(RenderState::CullMode), uint32_t(platform::CullMode::Clockwise))
            << "the mirror image winds the other way";
        // Upside down, below the floor by half the ball's height over it,
        // leaning towards the camera.
        const Matrix world(mirror.world.m);
        EXPECT_LT(world.TransformNormal(Vec3(0.0f, 1.0f, 0.0f)).y, 0.0f);
        const float height = c.height;
        const Vec3 toward = mCamera.DirectionFrom(0.0f, std::trunc(mBall->mPosition.y), 0.0f);
        EXPECT_NEAR(world.m[13], kFloorY - (height + 26.0f) / 2.0f + 4.0f * 26.0f * toward.y, 0.05f);
        EXPECT_NEAR(world.m[14], 4.0f * 26.0f * toward.z, 0.05f);
        // The rim's reflection just below the ball.
        const std::vector<DrawnWith> rims = DrawsOf("ballborder.png");
        ASSERT_EQ(rims.size(), 2u);
        EXPECT_EQ(rims[0].State(RenderState::StencilFunc), uint32_t(CompareFunc::Less));
        // Everything after it is drawn normally again.
        EXPECT_EQ(spheres[1].State(RenderState::StencilFunc), uint32_t(CompareFunc::Always));
        EXPECT_EQ(spheres[1].State(RenderState::StencilPass), uint32_t(StencilOp::Replace));
        EXPECT_EQ(spheres[1].State(RenderState::ZFunc), uint32_t(CompareFunc::LessEqual));
        EXPECT_NE(spheres[1].State(RenderState::SpecularEnable), 0u);
    }
}

// No glass floor on the device, a ball not marked reflected, or a piece:
// no reflection.
TEST_F(BallMirrorTest, OnlyAWholeReflectedBallOverAMaskIsMirrored) {
    struct Case {
        bool stencil, reflected, piece;
        size_t spheres;
    };
    const Case cases[] = {
        {true, true, false, 4}, {false, true, false, 3}, {true, false, false, 3}, {true, true, true, 3}};
    for (const Case& c : cases) {
        Gfx().mActiveStencil = c.stencil;
        mBall->mReflected = c.reflected;
        mBall->mPiece = c.piece;
        NextFrame();
        mRecorder->Restart();
        mBall->Draw();
        EXPECT_EQ(DrawsOf("Meshes\\Sphere").size(), c.spheres);
    }
}

std::vector<DrawnWith> ShadowDraws(const std::vector<DrawnWith>& draws, platform::TextureHandle shadow) {
    std::vector<DrawnWith> found;
    for (const DrawnWith& d : draws)
        if (d.texture == shadow) found.push_back(d);
    return found;
}

// The shadow lies on the course world, pulled forward in depth so it never
// fights the floor, and over a glass floor it keeps the stencil mark.
TEST_F(BallMirrorTest, TheShadowLiesOnTheFloorWithADepthBias) {
    struct Case {
        bool reflected;
        StencilOp pass;
    };
    const Case cases[] = {{true, StencilOp::Keep}, {false, StencilOp::Replace}};
    const platform::TextureHandle shadow = mGame->mShadowTexture->Handle();
    for (const Case& c : cases) {
        mBall->mReflected = c.reflected;
        Lift(10.0f);
        const platform::DeviceMatrix projection = Device()->GetTransform(platform::TransformKind::Projection);
        mRecorder->Restart();
        mBall->DrawShadow();
        const std::vector<DrawnWith> draws = ShadowDraws(mRecorder->Draws(), shadow);
        ASSERT_FALSE(draws.empty());
        for (const DrawnWith& d : draws) {
            EXPECT_EQ(d.State(RenderState::StencilPass), uint32_t(c.pass));
            for (uint32_t v = 0; v < d.draw->VertexCount(); ++v) {
                const auto p = d.draw->VertexAt<platform::ColoredVertex>(v);
                EXPECT_NEAR(p.y, kFloorY, 0.5f) << "on the floor";
            }
        }
        EXPECT_EQ(Device()->GetRenderState(RenderState::StencilPass), uint32_t(StencilOp::Replace));
        EXPECT_EQ(Device()->GetTransform(platform::TransformKind::Projection), projection)
            << "the depth bias is taken off again";
        EXPECT_EQ(Device()->GetTransform(platform::TransformKind::World), platform::DeviceMatrix());
    }
}

TEST_F(BallMirrorTest, PiecesAndBallsOutOfViewCastNoShadow) {
    const platform::TextureHandle shadow = mGame->mShadowTexture->Handle();
    mBall->mPiece = true;
    mBall->DrawShadow();
    EXPECT_TRUE(ShadowDraws(mRecorder->Draws(), shadow).empty());

    mBall->mPiece = false;
    mBall->mPosition = Vec3(0.0f, 26.0f, -5000.0f);  // behind the camera
    mRecorder->Restart();
    mBall->DrawShadow();
    EXPECT_TRUE(ShadowDraws(mRecorder->Draws(), shadow).empty());
}

}  // namespace
