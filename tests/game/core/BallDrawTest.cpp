#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "BallDrawFixture.h"
#include "framework/geometry/Math.h"
#include "framework/util/Random.h"
#include "game/core/Particle.h"

namespace {

using effecttest::DrawnWith;
using platform::ColorValue;
using platform::RenderState;
using Names = std::vector<std::string>;

class BallDrawTest : public effecttest::BallDrawFixture {};

// Channel by channel, as a tint colours a material.
ColorValue Times(const ColorValue& c, float r, float g, float b, float a) {
    return {c.r * r, c.g * g, c.b * b, c.a * a};
}

void ExpectColor(const ColorValue& actual, const ColorValue& expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-5f);
    EXPECT_NEAR(actual.g, expected.g, 1e-5f);
    EXPECT_NEAR(actual.b, expected.b, 1e-5f);
    EXPECT_NEAR(actual.a, expected.a, 1e-5f);
}

// The angle in degrees by which a transform turns the up axis.
float TurnOfUp(const Matrix& m) {
    Vec3 up = m.TransformNormal(Vec3(0.0f, 1.0f, 0.0f));
    up.SetLength(1.0f);
    return std::acos(std::clamp(up.y, -1.0f, 1.0f)) / Matrix::kDegreesToRadians;
}

// A whole ball shows its shell twice (back and front), the wumbler, the
// shell once more and its rim; the halves of a broken shell show only
// themselves and the fallen wumbler only itself. The run frame picks the
// pose, so a ball that stopped mid-trot keeps that pose.
TEST_F(BallDrawTest, EachPieceDrawsOnlyItsOwnParts) {
    struct Case {
        int piece;
        float runFrame;
        Names shown;
    };
    const Case cases[] = {
        {0, 0.0f, {"Meshes\\Sphere", "Meshes\\Sphere", "Meshes\\Wumbler-Waiting", "Meshes\\Sphere", "ballborder.png"}},
        {0, 2.7f, {"Meshes\\Sphere", "Meshes\\Sphere", "Meshes\\Wumbler-trot2", "Meshes\\Sphere", "ballborder.png"}},
        {1, 0.0f, {"Meshes\\SphereBreak1", "Meshes\\SphereBreak1", "Meshes\\SphereBreak1"}},
        {2, 1.0f, {"Meshes\\SphereBreak2", "Meshes\\SphereBreak2", "Meshes\\SphereBreak2"}},
        {3, 3.5f, {"Meshes\\Wumbler-trot3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("piece " + std::to_string(c.piece));
        mBall->mPieceNumber = c.piece;
        mBall->mPiece = c.piece != 0;
        mBall->mRunFrame = c.runFrame;
        NextFrame();
        mRecorder->Restart();
        mBall->Draw();
        EXPECT_EQ(Shown(), c.shown);
    }
}

// The first shell pass is the ball's colour at half its visibility, the
// second the colour with the heat taken off green and blue; the rim of a
// hot ball is tinted red too.
TEST_F(BallDrawTest, HeatTintsTheSecondShellPassAndTheRim) {
    mBall->mColor = Color(0.8f, 0.9f, 1.0f, 1.0f);
    mBall->mVisibility = 0.6f;
    mBall->mHeat = 0.5f;
    mBall->mShellMaterial.mDiffuse = Color(1.0f, 1.0f, 1.0f, 1.0f);
    mBall->Draw();
    const std::vector<DrawnWith> shells = DrawsOf("Meshes\\Sphere");
    ASSERT_EQ(shells.size(), 3u);
    const ColorValue plain = PlainMaterial("Meshes\\Sphere").diffuse;
    ExpectColor(shells[0].material.diffuse, Times(plain, 0.8f, 0.9f, 1.0f, 0.3f));
    ExpectColor(shells[1].material.diffuse, Times(plain, 0.8f, 0.9f, 1.0f, 0.3f));
    ExpectColor(shells[2].material.diffuse, Times(plain, 0.8f, 0.4f, 0.5f, 0.6f));
    for (const DrawnWith& s : shells) EXPECT_FALSE(s.DepthWrite()) << "the shell is see-through";
    // Back faces first, then front faces.
    EXPECT_EQ(shells[1].State(RenderState::CullMode), uint32_t(platform::CullMode::Clockwise));
    EXPECT_EQ(shells[2].State(RenderState::CullMode), uint32_t(platform::CullMode::CounterClockwise));

    const std::vector<DrawnWith> rim = DrawsOf("ballborder.png");
    ASSERT_EQ(rim.size(), 1u);
    ExpectColor(rim[0].material.diffuse, {1.0f, 0.5f, 0.5f, 0.6f});

    // A cool ball's second pass is just its colour.
    mBall->mHeat = 0.0f;
    NextFrame();
    mRecorder->Restart();
    mBall->Draw();
    ExpectColor(DrawsOf("Meshes\\Sphere").at(2).material.diffuse, Times(plain, 0.8f, 0.9f, 1.0f, 0.6f));
    ExpectColor(DrawsOf("ballborder.png").at(0).material.diffuse, {1.0f, 1.0f, 1.0f, 0.6f});
    EXPECT_TRUE(Device()->GetRenderState(RenderState::ZWriteEnable)) << "depth writes are back on";
}

// In the mirrored course the picture is flipped, so every winding the shell
// asks for reaches the device turned round.
TEST_F(BallDrawTest, TheMirroredViewTurnsTheShellsCulling) {
    using platform::CullMode;
    struct Case {
        bool mirror;
        CullMode second, third;
    };
    const Case cases[] = {{false, CullMode::Clockwise, CullMode::CounterClockwise},
                          {true, CullMode::CounterClockwise, CullMode::Clockwise}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mirror);
        Gfx().mMirror = c.mirror;
        NextFrame();
        mRecorder->Restart();
        mBall->Draw();
        const std::vector<DrawnWith> shells = DrawsOf("Meshes\\Sphere");
        ASSERT_EQ(shells.size(), 3u);
        EXPECT_EQ(shells[1].State(RenderState::CullMode), uint32_t(c.second));
        EXPECT_EQ(shells[2].State(RenderState::CullMode), uint32_t(c.third));
        EXPECT_EQ(Gfx().mCullMode, CullMode::CounterClockwise) << "remembered as asked";
    }
    Gfx().mMirror = false;
}

// A burning ball shows its flames over the rim.
TEST_F(BallDrawTest, ABurningBallShowsItsFlames) {
    mBall->mHeat = 0.3f;
    mBall->mBurning = true;
    mBall->Draw();
    const Names shown = Shown();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), "ballburner.png");
}

// The board draws each ball once per view: in split screen twice a frame.
// The shell's transform is rebuilt by the first draw of a frame only, and
// each frame rolls the shell twice (once for the shell, once after the
// wumbler), both from where the last update left the ball.
TEST_F(BallDrawTest, TheShellIsRebuiltOnceAFrameAndRolledTwice) {
    // 22.5 units to the side since the last update: one roll step is 45
    // degrees.
    mBall->mPosition = Vec3(22.5f, 26.0f, 0.0f);
    NextFrame();
    mBall->Draw();
    EXPECT_NEAR(TurnOfUp(mBall->mShellMatrix), 45.0f, 0.01f) << "the shell shows the first roll step";
    EXPECT_NEAR(TurnOfUp(mBall->mRollMatrix.mRotation), 90.0f, 0.01f) << "a drawn frame rolls twice";
    EXPECT_FLOAT_EQ(mBall->mShellMatrix.m[12], 22.5f);
    EXPECT_FLOAT_EQ(mBall->mShellMatrix.m[13], 26.0f);
    const std::vector<DrawnWith> firstView = DrawsOf("Meshes\\Sphere");

    // The second view of the same frame.
    const Matrix shell = mBall->mShellMatrix;
    const Matrix rotation = mBall->mRollMatrix.mRotation;
    mRecorder->Restart();
    mBall->Draw();
    EXPECT_EQ(mBall->mShellMatrix, shell);
    EXPECT_EQ(mBall->mRollMatrix.mRotation, rotation);
    const std::vector<DrawnWith> secondView = DrawsOf("Meshes\\Sphere");
    ASSERT_EQ(secondView.size(), firstView.size());
    for (size_t k = 0; k < secondView.size(); ++k) EXPECT_EQ(secondView[k].world, firstView[k].world);

    NextFrame();
    mBall->Draw();
    EXPECT_NEAR(TurnOfUp(mBall->mShellMatrix), 135.0f, 0.01f);
    EXPECT_NEAR(TurnOfUp(mBall->mRollMatrix.mRotation), 180.0f, 0.01f);
}

// The wumbler is drawn at the ball's size (modelled for radius 27), faced
// along the ball's heading, at the ball.
TEST_F(BallDrawTest, TheWumblerStandsAtTheBallFacingItsHeading) {
    mBall->mRadius = 13.5f;
    mBall->mFacing[0] = 1.0f;
    mBall->mFacing[1] = 0.0f;
    mBall->mPosition = Vec3(100.0f, 40.0f, -50.0f);
    mBall->Draw();
    const std::vector<DrawnWith> wumbler = DrawsOf("Meshes\\Wumbler-Waiting");
    ASSERT_EQ(wumbler.size(), 1u);
    Matrix world(wumbler[0].world.m);
    EXPECT_NEAR(world.TransformNormal(Vec3(1.0f, 0.0f, 0.0f)).Length(), 0.5f, 1e-5f);
    Vec3 back = world.TransformNormal(Vec3(0.0f, 0.0f, 1.0f));
    back.SetLength(1.0f);
    EXPECT_NEAR(back.x, -1.0f, 1e-5f) << "the model's +z turns away from the facing";
    EXPECT_FLOAT_EQ(world.m[12], 100.0f);
    EXPECT_FLOAT_EQ(world.m[13], 40.0f);
    EXPECT_FLOAT_EQ(world.m[14], -50.0f);
}

// The wumbler leans with its tumble (at most 45 degrees unless it is
// somersaulting) and with the tilt of a sideways gravity mode.
TEST_F(BallDrawTest, TheWumblerLeansWithItsTumbleAndTilt) {
    struct Case {
        float tumble;
        bool fast;
        GravityMode mode;
        float tilt1, tilt2;
        float lean;
    };
    const Case cases[] = {
        {30.0f, false, kGravityDown, 0.0f, 0.0f, 30.0f}, {80.0f, false, kGravityDown, 0.0f, 0.0f, 45.0f},
        {80.0f, true, kGravityDown, 0.0f, 0.0f, 80.0f},  {0.0f, false, kGravityNegX, 30.0f, 0.0f, 30.0f},
        {0.0f, false, kGravityPosZ, 0.0f, 20.0f, 20.0f}, {0.0f, false, kGravityDown, 30.0f, 20.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.tumble) + " mode " + std::to_string(int(c.mode)));
        mBall->mTumbleAngle = c.tumble;
        mBall->mFastTumble = c.fast;
        mBall->mGravityMode = c.mode;
        mBall->mTilt1 = c.tilt1;
        mBall->mTilt2 = c.tilt2;
        NextFrame();
        mRecorder->Restart();
        mBall->Draw();
        const std::vector<DrawnWith> wumbler = DrawsOf("Meshes\\Wumbler-Waiting");
        ASSERT_EQ(wumbler.size(), 1u);
        EXPECT_NEAR(TurnOfUp(Matrix(wumbler[0].world.m)), c.lean, 0.01f);
    }
}

// A shivering ball shakes by up to 4 units on each axis, drawn only: where
// the ball is does not change.
TEST_F(BallDrawTest, AShiveringBallShakesWhereItIsDrawn) {
    mBall->mShiver = true;
    mBall->mPosition = Vec3(100.0f, 26.0f, 100.0f);
    mBall->mRollMatrix.SetPosition(100.0f, 26.0f, 100.0f, false);
    mBall->mRollMatrix.mPreviousPosition = mBall->mPosition;
    bool moved = false;
    for (int frame = 0; frame < 20; ++frame) {
        NextFrame();
        mBall->Draw();
        const float dx = mBall->mShellMatrix.m[12] - 100.0f;
        const float dy = mBall->mShellMatrix.m[13] - 26.0f;
        const float dz = mBall->mShellMatrix.m[14] - 100.0f;
        EXPECT_LE(std::max({std::fabs(dx), std::fabs(dy), std::fabs(dz)}), 4.0f);
        moved = moved || dx != 0.0f || dy != 0.0f || dz != 0.0f;
        EXPECT_EQ(mBall->mPosition, Vec3(100.0f, 26.0f, 100.0f));
    }
    EXPECT_TRUE(moved);
}

// The depth-only pass writes the shell's depth, a little larger than the
// ball, and no colour; the wumbler alone has no shell to write.
TEST_F(BallDrawTest, DepthOnlyWritesTheShellWithoutColour) {
    mBall->mPosition = Vec3(10.0f, 20.0f, 30.0f);
    mBall->mRadius = 47.0f;
    mBall->DrawDepthOnly();
    const std::vector<DrawnWith> draws = DrawsOf("Meshes\\Sphere");
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].State(RenderState::ColorWriteEnable), 0u);
    EXPECT_FLOAT_EQ(draws[0].world.m[0], 2.0f);
    EXPECT_FLOAT_EQ(draws[0].world.m[12], 10.0f);
    EXPECT_FLOAT_EQ(draws[0].world.m[14], 30.0f);
    EXPECT_EQ(Device()->GetRenderState(RenderState::ColorWriteEnable), platform::kColorWriteAll);

    mBall->mPieceNumber = 3;
    mRecorder->Restart();
    mBall->DrawDepthOnly();
    EXPECT_TRUE(Shown().empty());
}

// Nine star sparks in a ring of the ball's radius facing the camera, 40
// degrees apart from straight below, each flying outwards at 1/20 to 1/39
// of its offset a tick.
TEST_F(BallDrawTest, SparksFlyOutFromARingFacingTheCamera) {
    mBall->mPosition = Vec3(5.0f, 30.0f, -5.0f);
    mBall->SpawnSparks();
    ASSERT_EQ(mBoard->mEffects.Count(), 9);
    const Vec3 right = mCamera.mRight, up = mCamera.mUp;
    for (int k = 0; k < 9; ++k) {
        SCOPED_TRACE(k);
        auto* spark = dynamic_cast<Particle*>(mBoard->mEffects.Get(k));
        ASSERT_NE(spark, nullptr);
        const Vec3 o = spark->mPosition - mBall->mPosition;
        const float a = 40.0f * float(k) * Matrix::kDegreesToRadians;
        EXPECT_NEAR(o.Dot(right), 26.0f * std::sin(a), 1e-3f);
        EXPECT_NEAR(o.Dot(up), -26.0f * std::cos(a), 1e-3f);
        EXPECT_NEAR(o.Dot(mCamera.mBack), 0.0f, 1e-3f);
        const float k1 = o.Length() / spark->mVelocity.Length();
        EXPECT_NEAR(k1, std::round(k1), 1e-3f);
        EXPECT_GE(std::round(k1), 20.0f);
        EXPECT_LE(std::round(k1), 39.0f);
        EXPECT_NEAR(spark->mVelocity.Normalized().Dot(o.Normalized()), 1.0f, 1e-5f);
    }
}

// The text over a ball: centred 50 pixels above it, in whichever half of
// a split screen the ball is drawn, but never in a time trial (an arena
// fight counts as one) and not when there is none.
TEST_F(BallDrawTest, TheMessageShowsOverTheBallExceptInTimeTrials) {
    struct Case {
        bool timeTrial;
        bool twoPlayer;
        int half;  // the viewport: 0 whole, -1 left, 1 right
        const char* text;
        bool shown;
    };
    const Case cases[] = {
        {false, false, 0, "BONUS!", true}, {false, true, -1, "BONUS!", true}, {false, true, 1, "BONUS!", true},
        {true, false, 0, "BONUS!", false}, {false, false, 0, "", false},
    };
    mBall->mPosition = Vec3(30.0f, 26.0f, 0.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " half " + std::to_string(c.half));
        delete mGame->mRun;
        mGame->mRun = new Tournament(mGame.get(), c.twoPlayer);
        mGame->mRun->mTimeTrial = c.timeTrial;
        mBall->mMessage = c.text;
        Gfx().SetViewport(c.half, 0);
        mRecorder->Restart();
        mBall->DrawMessage();
        const std::vector<DrawnWith> draws = mRecorder->Draws();
        const Vec3 ball = Gfx().Project(mBall->mPosition);
        Gfx().SetViewport(0, 0);
        if (!c.shown) {
            EXPECT_TRUE(draws.empty());
            continue;
        }
        ASSERT_FALSE(draws.empty());
        float left = 1e9f, right = -1e9f, bottom = -1e9f;
        for (const DrawnWith& d : draws) {
            for (uint32_t v = 0; v < d.draw->VertexCount(); ++v) {
                const auto p = d.draw->VertexAt<platform::ScreenVertex>(v);
                left = std::min(left, p.x);
                right = std::max(right, p.x);
                bottom = std::max(bottom, p.y);
            }
        }
        if (c.half < 0) {
            EXPECT_LT(ball.x, 400.0f);
        } else if (c.half > 0) {
            EXPECT_GT(ball.x, 400.0f);
        }
        // Window pixels over the ball; the shadow reaches 3 pixels further
        // right.
        EXPECT_NEAR((left + right - 3.0f) / 2.0f, ball.x, 4.0f);
        EXPECT_LT(bottom, ball.y - 20.0f) << "above the ball";
    }
}

// While a respawned ball waits, a pulsing circle and eight stars circle it;
// the stars close in from 155 to 55 units (for a radius-26 ball) as it
// fades in. The ring is pushed back in depth and the depth range restored.
TEST_F(BallDrawTest, AWaitingBallShowsTheRespawnRing) {
    mBall->mWaiting = true;
    mBall->mVisibility = 0.5f;
    mBoard->mStep = 10;
    const platform::DeviceMatrix projection = Device()->GetTransform(platform::TransformKind::Projection);
    mBall->Draw();
    const std::vector<DrawnWith> circle = DrawsOf("safecircle.png");
    ASSERT_EQ(circle.size(), 1u);
    EXPECT_NEAR(circle[0].material.diffuse.a, std::fabs(gMath.SinDeg(30.0f)) * 0.5f, 1e-5f)
        << "pulsing, and faded with the ball";
    const std::vector<DrawnWith> stars = DrawsOf("star.png");
    ASSERT_EQ(stars.size(), 8u);
    const Vec3 towardCamera = (mCamera.mPosition - mBall->mPosition).Normalized();
    for (const DrawnWith& s : stars) {
        Vec3 centre;
        for (uint32_t v = 0; v < 4; ++v) {
            const auto p = s.draw->VertexAt<platform::MeshVertex>(v);
            centre += Vec3(p.x, p.y, p.z) * 0.25f;
        }
        const Vec3 o = centre - mBall->mPosition;
        EXPECT_NEAR(o.Length(), 105.0f, 1e-2f);
        EXPECT_NEAR(o.Dot(towardCamera), 0.0f, 1e-2f) << "the ring faces the camera";
    }
    EXPECT_EQ(Device()->GetTransform(platform::TransformKind::Projection), projection);
    bool pushed = false;
    for (const platform::RecordedCall* t : Device()->Calls(platform::DeviceCall::SetTransform))
        pushed = pushed || (t->index == int(platform::TransformKind::Projection) && !(t->matrix == projection));
    EXPECT_TRUE(pushed);
}

// A dizzy ball has two rings of stars over its head, fading over its last
// 50 dizzy ticks; a straining ball sweats in blinks.
TEST_F(BallDrawTest, DizzyStarsAndSweat) {
    struct Case {
        int32_t dizzy;
        bool straining, blinkOn;
        int dizzyRings;
        float dizzyAlpha;
        bool sweat;
    };
    const Case cases[] = {
        {0, false, false, 0, 0.0f, false},
        {100, false, false, 2, 1.0f, false},
        {25, false, false, 2, 0.5f, false},
        {0, true, true, 0, 0.0f, true},
        {0, true, false, 0, 0.0f, false},
    };
    const ColorValue plain = PlainMaterial("Meshes\\Dizzy").diffuse;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dizzy);
        mBall->mDizzyTicks = c.dizzy;
        mBall->mStraining = c.straining;
        mBall->mBlinkTimer.mOn = c.blinkOn;
        NextFrame();
        mRecorder->Restart();
        mBall->Draw();
        const std::vector<DrawnWith> rings = DrawsOf("Meshes\\Dizzy");
        ASSERT_EQ(int(rings.size()), c.dizzyRings);
        for (const DrawnWith& r : rings) {
            EXPECT_NEAR(r.material.diffuse.a, plain.a * c.dizzyAlpha, 1e-5f);
            EXPECT_FALSE(r.DepthWrite());
        }
        EXPECT_EQ(DrawsOf("sweat.png").size(), c.sweat ? 1u : 0u);
    }
}

// Each tar blob is drawn where it sticks on the rolling shell.
TEST_F(BallDrawTest, TarBlobsRollWithTheShell) {
    mBall->mTarBlobs.push_back(std::make_unique<TarBlob>());
    mBall->mTarBlobs.back()->mDirection = Vec3(0.0f, 0.0f, 1.0f);
    mBall->mTarBlobs.push_back(std::make_unique<TarBlob>());
    mBall->mTarBlobs.back()->mDirection = Vec3(1.0f, 0.0f, 0.0f);
    mBall->mPosition = Vec3(50.0f, 26.0f, 0.0f);
    mBall->Draw();
    const std::vector<DrawnWith> blobs = DrawsOf("Meshes\\Sphere+Tar");
    ASSERT_EQ(blobs.size(), 2u);
    for (const DrawnWith& b : blobs) {
        EXPECT_NEAR(b.world.m[12], 50.0f, 1e-3f);
        EXPECT_NEAR(b.world.m[13], 26.0f, 1e-3f);
    }
    EXPECT_NE(blobs[0].world, blobs[1].world);
    mBall->mPiece = true;
    mBall->mPieceNumber = 1;
    NextFrame();
    mRecorder->Restart();
    mBall->Draw();
    EXPECT_TRUE(DrawsOf("Meshes\\Sphere+Tar").empty()) << "a piece loses its tar";
}

}  // namespace
