// Materials, material lists, the camera, lights, the frustum and flags.
#include <gtest/gtest.h>

#include <cmath>

#include "framework/graphics/Camera.h"
#include "framework/graphics/Flag.h"
#include "framework/graphics/Light.h"
#include "framework/graphics/MaterialList.h"
#include "tests/framework/graphics/GraphicsFixture.h"

namespace {

using namespace platform;
using graphicstest::GraphicsTest;

// Tinted multiplies channel by channel and returns a new material, carrying power and stencil
// over. Translucency follows the resulting diffuse alpha: 1 x 0.5 = 0.5 turns the flag on, while a
// grey tint with alpha 1 only darkens and leaves it off.
TEST(MaterialTest, NewIsAllZeroAndTintMultiplies) {
    const Material none;
    EXPECT_EQ(none.mDiffuse, Color(0, 0, 0, 0));
    EXPECT_EQ(none.mEmissive, Color(0, 0, 0, 0));
    EXPECT_EQ(none.mPower, 0.0f);
    EXPECT_EQ(none.mTexture, nullptr);
    EXPECT_FALSE(none.mTranslucent);

    Material m;
    m.mDiffuse = Color(1, 0.5f, 0.5f, 1);
    m.mSpecular = Color(0.5f, 0.5f, 0.5f, 1);
    m.mPower = 12;
    m.mStencil = true;
    const Material t = m.Tinted(Color(1, 1, 1, 0.5f));
    EXPECT_EQ(t.mDiffuse, Color(1, 0.5f, 0.5f, 0.5f));
    EXPECT_EQ(t.mSpecular, Color(0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_TRUE(t.mTranslucent);
    EXPECT_TRUE(t.mStencil);
    EXPECT_EQ(t.mPower, 12.0f);
    EXPECT_FALSE(m.Tinted(Color(0.5f, 0.5f, 0.5f, 1)).mTranslucent);

    // Writing the field directly does not touch the flag; SetAmbient brings it up to date. The
    // ambient alpha passed is 1, so the flag has to come from the diffuse alpha of 0.75.
    m.mDiffuse.a = 0.75f;
    m.SetAmbient(Color(0.2f, 0.2f, 0.2f, 1));
    EXPECT_TRUE(m.mTranslucent);
    EXPECT_EQ(m.DeviceRecord().diffuse.a, 0.75f);
    EXPECT_EQ(m.DeviceRecord().ambient.r, 0.2f);
}

// By default both Add overloads store a copy, so later edits to the source do not reach the list.
// Rewind puts the cursor back at the start; Next then returns entries in insertion order and null
// after the last.
TEST(MaterialListTest, CopiesOrBorrows) {
    Material red;
    red.mDiffuse = Color(1, 0, 0, 1);
    MaterialList own;
    own.Add(red);
    own.Add(&red);
    ASSERT_EQ(own.Count(), 2);
    EXPECT_NE(own.At(0), &red);
    red.mDiffuse.g = 1;
    EXPECT_EQ(own.At(1)->mDiffuse.g, 0.0f);
    own.Rewind();
    EXPECT_EQ(own.Next(), own.At(0));
    EXPECT_EQ(own.Next(), own.At(1));
    EXPECT_EQ(own.Next(), nullptr);

    MaterialList borrowed;
    // Set before Add, so that Add keeps the caller's pointer instead of copying. The material
    // lives on the stack, so a Clear that deleted it would corrupt memory.
    borrowed.mBorrowed = true;
    borrowed.Add(&red);
    EXPECT_EQ(borrowed.At(0), &red);
    borrowed.Clear();  // deletes nothing it does not own
    EXPECT_EQ(borrowed.Count(), 0);
    EXPECT_EQ(red.mDiffuse.r, 1.0f);
}

TEST(CameraTest, PlaceAtDistanceAndDirections) {
    Camera c;
    c.SetTarget(5, 0, 0);
    // Only the vector's direction counts: (0, 0, -2) is normalised to (0, 0, -1), scaled by 10 and
    // added to the target, giving (5, 0, -10).
    c.PlaceAtDistance(Vec3(0, 0, -2), 10);
    EXPECT_FLOAT_EQ(c.mPosition.x, 5);
    EXPECT_FLOAT_EQ(c.mPosition.z, -10);
    EXPECT_NEAR(c.mRight.x, 1.0f, 1e-6f);
    EXPECT_NEAR(c.mUp.y, 1.0f, 1e-6f);
    // mBack runs from the target to the camera, so it is -1 in z for a camera looking along +z.
    EXPECT_NEAR(c.mBack.z, -1.0f, 1e-6f);
    // The right axis sits in the first column of the view matrix, which is elements 0, 4 and 8 of
    // the row-major array.
    EXPECT_FLOAT_EQ(c.mRight.x, Vec3(c.mView.m[0], c.mView.m[4], c.mView.m[8]).Normalized().x);
    const Vec3 d = c.DirectionFrom(5, 0, 10);
    EXPECT_NEAR(d.z, -1.0f, 1e-6f);

    // Standing on the target, or straight above it, keeps the last view.
    const Matrix before = c.mView;
    // Position equals target here, so the look direction has no length to normalise.
    c.SetPosition(5, 0, 0);
    EXPECT_TRUE(c.mView == before);
    // Now the look direction is parallel to the up axis, so the cross product that gives the right
    // axis is zero.
    c.SetPosition(5, 100, 0);
    EXPECT_TRUE(c.mView == before);
    for (float v : c.mView.m) EXPECT_TRUE(std::isfinite(v));
}

class LightTest : public GraphicsTest {};

TEST_F(LightTest, StartsDirectionalWhiteAndSlotless) {
    Light l(&g());
    EXPECT_EQ(l.mType, Light::kDirectional);
    EXPECT_EQ(l.mDiffuse, Color(1, 1, 1, 1));
    EXPECT_EQ(l.mAmbient, Color(0, 0, 0, 0));
    // Comparing bits checks the range exactly, with no rounding tolerance.
    EXPECT_EQ(std::bit_cast<uint32_t>(l.mRange), 0x5F7FFFFFu);
    EXPECT_EQ(l.mSlot, -1);
    EXPECT_TRUE(l.mEnabled);
    l.SetPosition(1, 2, 3);
    l.SetTarget(0, 0, 0);
    // Without a slot the setters change only the light itself and send nothing to the device.
    EXPECT_TRUE(device().Log().empty());
}

TEST_F(LightTest, ASlottedLightUpdatesItsSlotAndFreesItWhenGone) {
    {
        Light l(&g());
        l.mType = Light::kPoint;
        g().SetLight(2, &l);
        EXPECT_EQ(l.mSlot, 2);
        EXPECT_TRUE(device().IsLightEnabled(2));
        l.SetPosition(0, 10, 0);
        // From (0, 10, 0) to the origin is (0, -10, 0), which normalises to the (0, -1, 0)
        // expected in the device record.
        l.SetTarget(0, 0, 0);
        DeviceLight d;
        ASSERT_TRUE(device().GetLight(2, d));
        EXPECT_EQ(d.type, LightType::Point);
        EXPECT_EQ(d.position.y, 10.0f);
        EXPECT_FLOAT_EQ(d.direction.y, -1.0f);
        EXPECT_EQ(d.falloff, 1.0f);
        EXPECT_EQ(d.attenuation1, 0.04f);
        EXPECT_EQ(d.attenuation0, 0.0f);
        l.SetEnabled(false);
        EXPECT_FALSE(device().IsLightEnabled(2));
        // Switched on again so that the check after the scope proves the destructor turned the
        // slot off; otherwise it would be off already.
        l.SetEnabled(true);
    }
    EXPECT_FALSE(device().IsLightEnabled(2));
    // A pointer left here would dangle, since the light is gone.
    EXPECT_EQ(g().mLights[2], nullptr);
}

TEST(FrustumTest, SphereTests) {
    Frustum f(nullptr);
    const Matrix view = Matrix::LookAtLH(Vec3(0, 0, 0), Vec3(0, 0, 1), Vec3(0, 1, 0));
    const float cot = 1.0f / std::tan(0.3926991f);
    Matrix proj;
    // Left-handed projection with near plane 10 and far plane 100: z = 10 maps to depth 0, and z =
    // 100 maps to (10000 - 1000) / 90 / 100 = 1.
    proj.Set(cot, 0, 0, 0, 0, cot, 0, 0, 0, 0, 100.0f / 90.0f, 1, 0, 0, -1000.0f / 90.0f, 0);
    f.Update(Matrix(), view, proj);
    struct Case {
        const char* what;
        Vec3 centre;
        float radius;
        bool visible;
    };
    // A sphere is rejected once it lies wholly outside one plane. At z 100.5 with radius 1 it
    // reaches back to 99.5 and counts as visible; at 102 it reaches only 101. The centre at x -200
    // is about 166 outside the left plane, so radius 5 fails and 200 passes.
    const Case cases[] = {
        {"inside", {0, 0, 50}, 1, true},
        {"straddling the far plane", {0, 0, 100.5f}, 1, true},
        {"beyond the far plane", {0, 0, 102}, 1, false},
        {"behind the camera", {0, 0, -20}, 1, false},
        {"off to the left", {-200, 0, 50}, 5, false},
        {"off to the right", {200, 0, 50}, 5, false},
        {"above", {0, 200, 50}, 5, false},
        {"below", {0, -200, 50}, 5, false},
        {"a big sphere reaching in", {-200, 0, 50}, 200, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(f.SphereVisible(c.centre.x, c.centre.y, c.centre.z, c.radius), c.visible) << c.what;
    // The world transform is part of the planes: centres are local.
    f.Update(Matrix::Translation(0, 0, 50), view, proj);
    EXPECT_TRUE(f.SphereVisible(0, 0, 0, 1));
    // Local z 60 plus the translation of 50 is world z 110, past the far plane at 100.
    EXPECT_FALSE(f.SphereVisible(0, 0, 60, 1));
    // Unit normals let a plane distance be compared directly with a radius.
    for (const Plane& p : f.mPlanes) EXPECT_NEAR(p.Normal().Length(), 1.0f, 1e-5f);
}

class FlagTest : public GraphicsTest {
protected:
    void Look() {
        mCamera.SetPosition(0, -30, -300);
        mCamera.SetTarget(0, -30, 50);
        g().SetCamera(&mCamera);
    }
    // A fixture member, so the address given to SetCamera stays valid for the whole test body.
    Camera mCamera;
};

TEST_F(FlagTest, WaveShape) {
    Flag flag(&g());
    EXPECT_GE(flag.mPhase, 0.0f);
    EXPECT_LT(flag.mPhase, 360.0f);
    EXPECT_EQ(flag.mPhase, std::floor(flag.mPhase));
    EXPECT_EQ(flag.mVertexCount, 22);
    // The starting phase varies within 0 to 359, so it is pinned before the shape is checked.
    flag.mPhase = 0;
    flag.Rebuild();
    const auto& v = flag.mVertices;
    EXPECT_EQ(v[0].x, 0.0f);  // the pole
    EXPECT_EQ(v[1].x, 0.0f);
    EXPECT_EQ(v[1].y, -75.0f);
    // Vertices come in top and bottom pairs, one pair per column, so 10 segments need 11 columns
    // and 22 vertices. Each segment keeps its length of 10 however the wave bends it.
    for (int i = 1; i <= flag.mSegments; ++i)
        for (int row = 0; row < 2; ++row) {
            const auto& a = v[size_t(2 * (i - 1) + row)];
            const auto& b = v[size_t(2 * i + row)];
            EXPECT_NEAR(std::hypot(b.x - a.x, b.z - a.z), 10.0f, 1e-4f);
        }
    for (const auto& p : v) EXPECT_NEAR(std::sqrt(p.nx * p.nx + p.ny * p.ny + p.nz * p.nz), 0.5f, 1e-5f);
    EXPECT_EQ(v[2].nx, v[0].nx);  // the pole's column shares the first segment's normal
    EXPECT_EQ(v[21].v, 1.0f);
    EXPECT_EQ(v[20].u, 1.0f);

    flag.mPennant = true;
    flag.Rebuild();
    EXPECT_FLOAT_EQ(v[20].y, -37.5f);  // the tips meet halfway down
    EXPECT_FLOAT_EQ(v[21].y, -37.5f);
    EXPECT_FLOAT_EQ(v[0].y, 0.0f);
    EXPECT_FLOAT_EQ(v[1].y, -75.0f);
}

TEST_F(FlagTest, RebuiltOncePerFrameAndDrawnWithCullingOff) {
    Look();
    Flag flag(&g());
    g().mMirror = true;
    g().SetCullMode(CullMode::CounterClockwise, true);
    g().Begin2D(false);  // a flag drawn straight after 2D
    device().ClearLog();
    flag.Draw(Matrix());
    flag.Draw(Matrix());
    EXPECT_EQ(device().Calls(DeviceCall::UnlockBuffer).size(), 1u);
    const auto draws = device().Draws();
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0]->call, DeviceCall::DrawPrimitive);
    EXPECT_EQ(draws[0]->primitive, Primitive::TriangleStrip);
    EXPECT_EQ(draws[0]->primitiveCount, 20u);
    EXPECT_EQ(draws[0]->VertexCount(), 22u);
    // Culling was off for the draws and is back as it was after.
    bool culledWhileDrawing = false;
    // Replays the log up to the first draw, keeping the last cull mode set. The address comparison
    // works because Draws returns pointers to the log's own entries.
    for (const RecordedCall& c : device().Log()) {
        if (&c == draws[0]) break;
        if (c.call == DeviceCall::SetRenderState && c.index == int(RenderState::CullMode))
            culledWhileDrawing = c.value != uint32_t(CullMode::None);
    }
    EXPECT_FALSE(culledWhileDrawing);
    // With mirroring on, the requested CounterClockwise reaches the device as Clockwise.
    EXPECT_EQ(State(RenderState::CullMode), uint32_t(CullMode::Clockwise));
    // Present starts a new frame, so the next Draw fills the buffer again. The log was not
    // cleared, so the count goes from 1 to 2.
    g().Present();
    flag.Draw(Matrix());
    EXPECT_EQ(device().Calls(DeviceCall::UnlockBuffer).size(), 2u);
}

TEST_F(FlagTest, NothingIsDrawnOutOfView) {
    Look();
    Flag flag(&g());
    device().ClearLog();
    flag.Draw(Matrix::Translation(0, 0, -2000));  // behind the camera
    EXPECT_TRUE(device().Draws().empty());
    Material own;
    own.mDiffuse = Color(0, 1, 0, 1);
    // A material passed to Draw replaces the flag's own for that call.
    flag.Draw(Matrix(), &own);
    ASSERT_EQ(device().Draws().size(), 1u);
    EXPECT_EQ(device().GetMaterial().diffuse.g, 1.0f);
    EXPECT_EQ(device().GetMaterial().diffuse.r, 0.0f);
}

}  // namespace
