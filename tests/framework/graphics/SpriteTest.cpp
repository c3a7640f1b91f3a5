/*
 * Draws sprites on a headless device and checks the vertices, render state and texture counts that
 * result. The fixture writes small PNG files, a test builds a HeadlessGraphics and a Sprite on top
 * of them, and the draw calls land in the device's log. ScreenQuads and MeshQuads then read that
 * log back as quads, for 2D and 3D draws respectively. The log accumulates, so a quad's index is
 * its place in the order of draws since the log was last cleared.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "framework/graphics/Camera.h"
#include "framework/graphics/Sprite.h"
#include "framework/graphics/Texture.h"
#include "platform/MessageBox.h"
#include "tests/framework/graphics/SpriteTestSupport.h"

using namespace spritetest;
using platform::ScreenVertex;

namespace {

const Color kWhite(1.0f, 1.0f, 1.0f, 1.0f);

class SpriteTest : public ::testing::Test {
protected:
    // The files must exist before a test loads them, and a failed assertion here keeps the test
    // body from running. The sizes matter: 64 gives texture coordinates that are exact in binary,
    // and 31 x 9 exposes how odd sizes are halved.
    void SetUp() override {
        ASSERT_TRUE(WritePng("sprites\\square64.png", 64, 64, 0xFF808080u));
        ASSERT_TRUE(WritePng("sprites\\bar40x20.png", 40, 20, 0xFFFF0000u));
        ASSERT_TRUE(WritePng("sprites\\odd31.png", 31, 9, 0xFF00FF00u));
    }
};

// Corners are expected in triangle strip order: top left, top right, bottom left, bottom right. A
// wrong vertex count ends this helper before q is indexed, but the calling test carries on.
void ExpectCorners(const std::vector<ScreenVertex>& q, float left, float top, float right,
                   float bottom, const char* what) {
    ASSERT_EQ(q.size(), 4u) << what;
    const float xs[4] = {left, right, left, right};
    const float ys[4] = {top, top, bottom, bottom};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(q[i].x, xs[i], 1e-3) << what << " corner " << i;
        EXPECT_NEAR(q[i].y, ys[i], 1e-3) << what << " corner " << i;
        EXPECT_EQ(q[i].z, 1.0f) << what;
        EXPECT_EQ(q[i].rhw, 1.0f) << what;
    }
}

}  // namespace

TEST_F(SpriteTest, SubRectangleCoordinatesEndAtTheLastPixelsLeftEdge) {
    HeadlessGraphics g;
    Texture* texture = g.graphics->LoadTexture("sprites\\square64.png");
    ASSERT_EQ(texture->mWidth, 64);
    {
        Sprite s(g.graphics.get(), texture, 8, 0, 8, 8);
        // In a UV Rect, w and h hold the right and bottom coordinates, not a size. For the cut at
        // x 8, width 8, the right one is (8 + 8 - 1) / 64 = 0.234375.
        const Rect uv = s.GetUvRect();
        EXPECT_FLOAT_EQ(uv.x, 0.125f);
        EXPECT_FLOAT_EQ(uv.y, 0.0f);
        EXPECT_FLOAT_EQ(uv.w, 0.234375f);
        EXPECT_FLOAT_EQ(uv.h, 7.0f / 64.0f);
        EXPECT_EQ(s.mWidth, 8);
        EXPECT_EQ(s.mHeight, 8);
        EXPECT_FALSE(s.mOwnsTexture);
    }
    // The cut-out did not own the texture: it is still cached with its count.
    EXPECT_EQ(texture->mCount, 1);
    // Gives back the reference taken by LoadTexture above, which the sprite never owned.
    g.graphics->ReleaseTexture(texture);
}

TEST_F(SpriteTest, ACutOfATextureThatFailedToLoadHasZeroCoordinates) {
    HeadlessGraphics g;
    platform::ClearRecordedMessageBoxes();
    Texture* missing = g.graphics->LoadTexture("sprites\\nothing-here.png");
    // A failed load still returns a texture object, with width 0. Dividing by that width would
    // give infinite or NaN coordinates, so the sprite has to fall back to zeros.
    ASSERT_EQ(missing->mWidth, 0);
    Sprite s(g.graphics.get(), missing, 8, 8, 4, 4);
    const Rect uv = s.GetUvRect();
    EXPECT_EQ(uv.x, 0.0f);
    EXPECT_EQ(uv.y, 0.0f);
    EXPECT_EQ(uv.w, 0.0f);
    EXPECT_EQ(uv.h, 0.0f);
    g.graphics->ReleaseTexture(missing);
}

TEST_F(SpriteTest, FileSpritesShareTheirTextureAndReleaseIt) {
    HeadlessGraphics g;
    auto a = std::make_unique<Sprite>(g.graphics.get(), "sprites\\bar40x20.png");
    // The path differs only in letter case, and the cache must treat it as the same file, giving
    // one texture with a count of 2.
    auto b = std::make_unique<Sprite>(g.graphics.get(), "SPRITES\\Bar40x20.png");
    EXPECT_EQ(a->mWidth, 40);
    EXPECT_EQ(a->mHeight, 20);
    EXPECT_TRUE(a->mOwnsTexture);
    EXPECT_EQ(a->GetTexture(), b->GetTexture());
    EXPECT_EQ(a->GetTexture()->mCount, 2);
    const Rect uv = a->GetUvRect();
    EXPECT_EQ(uv.x, 0.0f);
    // A sprite made from a whole file runs to the full 1.0, unlike a cut, which stops one pixel
    // short.
    EXPECT_EQ(uv.w, 1.0f);
    EXPECT_EQ(uv.h, 1.0f);
    a.reset();
    // The first sprite's release only lowers the count; the texture leaves the cache with its last
    // user.
    EXPECT_EQ(g.graphics->mTextures.size(), 1u);
    b.reset();
    EXPECT_TRUE(g.graphics->mTextures.empty());
    EXPECT_EQ(g.device->LiveTextureCount(), 0);
}

// The plain draws land on window pixels through the virtual-screen scale
// and the current viewport's offset.
TEST_F(SpriteTest, PlainAndCentredDrawsFollowScaleAndViewport) {
    struct Case {
        const char* what;
        int windowW, windowH, viewportX;
        bool centred;
        float x, y;
        float left, top, right, bottom;
    };
    // Window position is virtual position times scale plus viewport offset. At 1024x768 the scale
    // is 1.28, so x 100 becomes 128 and the right edge 140 becomes 179.2. In the right half, 400 x
    // 1.28 + 512 = 1024. Centring first subtracts half of 40 x 20, turning 100, 100 into 80, 90.
    const Case cases[] = {
        {"800x600 whole", 800, 600, 0, false, 100, 50, 100, 50, 140, 70},
        {"1024x768 whole", 1024, 768, 0, false, 100, 50, 128, 64, 179.2f, 89.6f},
        {"1024x768 right half", 1024, 768, +1, false, 400, 0, 1024, 0, 1075.2f, 25.6f},
        {"800x600 left half", 800, 600, -1, false, 10, 10, 10, 10, 50, 30},
        {"centred", 800, 600, 0, true, 100, 100, 80, 90, 120, 110},
    };
    for (const Case& c : cases) {
        // A fresh device for each case keeps window size, viewport and log from carrying over.
        HeadlessGraphics g(c.windowW, c.windowH);
        g.graphics->SetViewport(c.viewportX, 0);
        Sprite s(g.graphics.get(), "sprites\\bar40x20.png");
        g.device->ClearLog();
        if (c.centred)
            s.DrawCentered(c.x, c.y, kWhite);
        else
            s.Draw(c.x, c.y, kWhite);
        const auto quads = ScreenQuads(*g.device);
        ASSERT_EQ(quads.size(), 1u) << c.what;
        ExpectCorners(quads[0], c.left, c.top, c.right, c.bottom, c.what);
        const auto draws = g.device->Draws();
        EXPECT_EQ(draws[0]->primitive, platform::Primitive::TriangleStrip);
        EXPECT_EQ(draws[0]->primitiveCount, 2u);
        EXPECT_EQ(draws[0]->texture, s.GetTexture()->Handle()) << c.what;
    }
}

TEST_F(SpriteTest, CentringHalvesTheSizeByWholePixels) {
    HeadlessGraphics g;
    Sprite s(g.graphics.get(), "sprites\\odd31.png");
    ASSERT_EQ(s.mWidth, 31);
    s.DrawCentered(100, 100);
    const auto quads = ScreenQuads(*g.device);
    ASSERT_EQ(quads.size(), 1u);
    // Integer halving gives 31 / 2 = 15 and 9 / 2 = 4, so the quad starts at 85, 96. Halving as
    // floats would start it at 84.5, 95.5, between pixels.
    ExpectCorners(quads[0], 85, 96, 116, 105, "31 x 9 at 100, 100");
}

TEST_F(SpriteTest, FadedDrawsBlendAndOpaqueDrawsDoNot) {
    HeadlessGraphics g;
    Sprite s(g.graphics.get(), "sprites\\bar40x20.png");  // no alpha channel
    s.Draw(0.0f, 0.0f, Color(1.0f, 1.0f, 1.0f, 0.5f));
    EXPECT_TRUE(s.mMaterial.mTranslucent);
    EXPECT_TRUE(g.graphics->Blending());
    // Alpha 0.5 x 255 = 127.5 is truncated to 127, which is 0x7F.
    EXPECT_EQ(ScreenQuads(*g.device)[0][0].color, 0x7FFFFFFFu);
    s.Draw(0.0f, 0.0f, Color(1.0f, 0.0f, 0.0f, 1.0f));
    // The flag is worked out anew for this draw, so the earlier fade does not linger.
    EXPECT_FALSE(s.mMaterial.mTranslucent);
    EXPECT_FALSE(g.graphics->Blending());
    EXPECT_EQ(ScreenQuads(*g.device)[1][3].color, 0xFFFF0000u);
    // A rotated sprite fades like the others rather than keeping the last
    // draw's blending.
    s.DrawRotated(50.0f, 50.0f, 45.0f, 1.0f, Color(1, 1, 1, 0.25f));
    EXPECT_TRUE(s.mMaterial.mTranslucent);
    // With no colour given the draw counts as opaque, which clears the flag set by the 0.25 alpha
    // before it.
    s.DrawRotated(50, 50, 45.0f, 1.0f);
    EXPECT_FALSE(s.mMaterial.mTranslucent);
}

TEST_F(SpriteTest, DepthTestFlagReachesTheDevice) {
    HeadlessGraphics g;
    Sprite s(g.graphics.get(), "sprites\\bar40x20.png");
    s.Draw(0, 0);
    EXPECT_FALSE(g.graphics->DepthTest());
    // The flag is read when drawing, so changing it between draws is enough.
    s.mDepthTest = true;
    s.Draw(0, 0);
    EXPECT_TRUE(g.graphics->DepthTest());
}

TEST_F(SpriteTest, StretchedDrawsUseTheirOwnCornersAndLeaveTheSpritesAlone) {
    HeadlessGraphics g(1600, 1200);
    Sprite s(g.graphics.get(), "sprites\\bar40x20.png");
    s.DrawStretched(Rect(10, 20, 100, 50), Rect(0.25f, 0.5f, 0.75f, 1.0f), kWhite);
    auto quads = ScreenQuads(*g.device);
    ASSERT_EQ(quads.size(), 1u);
    // The destination Rect does hold a size: x runs from 10 to 10 + 100 = 110 and y from 20 to 70,
    // and scale 2 doubles both.
    ExpectCorners(quads[0], 20, 40, 220, 140, "stretched at scale 2");
    EXPECT_EQ(quads[0][0].u, 0.25f);
    EXPECT_EQ(quads[0][0].v, 0.5f);
    EXPECT_EQ(quads[0][3].u, 0.75f);
    EXPECT_EQ(quads[0][3].v, 1.0f);
    // The coordinates passed to DrawStretched apply to that call only; the sprite keeps its full
    // range.
    const Rect own = s.GetUvRect();
    EXPECT_EQ(own.x, 0.0f);
    EXPECT_EQ(own.h, 1.0f);

    // DrawInRect stretches the sprite's own coordinates over the rectangle, so the last corner has
    // u 1. At scale 2, 8 x 4 covers 16 x 8 window pixels.
    s.DrawInRect(Rect(0, 0, 8, 4), Color(1, 1, 1, 0.25f));
    quads = ScreenQuads(*g.device);
    ExpectCorners(quads[1], 0, 0, 16, 8, "in rect");
    EXPECT_EQ(quads[1][3].u, 1.0f);
    EXPECT_TRUE(g.graphics->Blending());
}

TEST_F(SpriteTest, RotationByZeroIsTheCentredDrawAndPositiveAnglesTurnClockwise) {
    HeadlessGraphics g;
    Sprite s(g.graphics.get(), "sprites\\bar40x20.png");
    s.DrawRotated(100, 100, 0.0f, 1.0f);
    s.DrawCentered(100, 100);
    s.DrawRotated(100, 100, 90.0f, 1.0f);
    s.DrawRotated(100, 100, 0.0f, 2.0f);
    const auto quads = ScreenQuads(*g.device);
    ASSERT_EQ(quads.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(quads[0][i].x, quads[1][i].x, 1e-3) << i;
        EXPECT_NEAR(quads[0][i].y, quads[1][i].y, 1e-3) << i;
        EXPECT_EQ(quads[0][i].u, quads[1][i].u) << i;
    }
    // A quarter turn clockwise on a y-down screen: the top-left texture
    // corner goes to the top right, the top-right one to the bottom right.
    const Point turned[4] = {{110, 80}, {110, 120}, {90, 80}, {90, 120}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(quads[2][i].x, turned[i].x, 1e-2) << i;
        EXPECT_NEAR(quads[2][i].y, turned[i].y, 1e-2) << i;
    }
    ExpectCorners(quads[3], 60, 80, 140, 120, "scale 2");
}

TEST_F(SpriteTest, RotatedDrawsFollowTheViewportOffset) {
    HeadlessGraphics g;
    g.graphics->SetViewport(+1, 0);
    Sprite s(g.graphics.get(), "sprites\\bar40x20.png");
    s.DrawRotated(100, 100, 0.0f, 1.0f);
    // The right half of an 800 wide window starts at 400, so the left edge is 100 - 20 + 400 =
    // 480.
    ExpectCorners(ScreenQuads(*g.device)[0], 480, 90, 520, 110, "right half");
}

TEST_F(SpriteTest, BillboardCornersSpanTheCamerasRightAndUp) {
    HeadlessGraphics g;
    Camera camera;
    camera.SetPosition(0, 0, -100);
    camera.SetTarget(0, 0, 0);
    // Brings the camera's axes up to date before the billboard and the expected corners below use
    // them.
    camera.Update();
    g.graphics->SetCamera(&camera);
    Sprite s(g.graphics.get(), "sprites\\bar40x20.png");
    g.device->ClearLog();
    s.DrawBillboard(5, 6, 7, 0.5f);
    const auto quads = MeshQuads(*g.device);
    ASSERT_EQ(quads.size(), 1u);
    const Vec3 p(5, 6, 7);
    const Vec3 r = camera.mRight * 10.0f;  // 40 x 0.5 / 2
    const Vec3 u = camera.mUp * 5.0f;      // 20 x 0.5 / 2
    // The strip starts at the bottom right corner and ends at the top left, and the UVs below
    // follow the same order. With right along +x and up along +y, x spans -5 to 15 and y spans 1
    // to 11.
    const Vec3 corners[4] = {p + r - u, p - r - u, p + r + u, p - r + u};
    const float uvs[4][2] = {{1, 1}, {0, 1}, {1, 0}, {0, 0}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(quads[0][i].x, corners[i].x, 1e-4) << i;
        EXPECT_NEAR(quads[0][i].y, corners[i].y, 1e-4) << i;
        EXPECT_NEAR(quads[0][i].z, corners[i].z, 1e-4) << i;
        // The normal is the fixed vector (1, 1, -1), neither unit length nor turned with the
        // camera.
        EXPECT_EQ(quads[0][i].nx, 1.0f);
        EXPECT_EQ(quads[0][i].ny, 1.0f);
        EXPECT_EQ(quads[0][i].nz, -1.0f);
        EXPECT_EQ(quads[0][i].u, uvs[i][0]);
        EXPECT_EQ(quads[0][i].v, uvs[i][1]);
    }
    EXPECT_EQ(g.graphics->mMode, Graphics::Mode::Mode3D);
    // The corners are already in world space, so the world transform must be the default one or
    // they would be moved twice.
    EXPECT_EQ(g.device->GetTransform(platform::TransformKind::World), platform::DeviceMatrix{});
}

TEST_F(SpriteTest, QuadsTakeTheGivenMaterialWithTheSpritesTexture) {
    HeadlessGraphics g;
    Texture* texture = g.graphics->LoadTexture("sprites\\square64.png");
    Sprite s(g.graphics.get(), texture, 0, 0, 33, 17);
    Material red;
    red.mDiffuse = Color(1, 0, 0, 1);
    red.mAmbient = Color(0.5f, 0, 0, 1);
    const Vec3 n(0, 0, -1);
    s.DrawQuad(Vec3(0, 0, 0), Vec3(1, 0, 0), Vec3(0, -1, 0), Vec3(1, -1, 0), n, &red);
    const auto quads = MeshQuads(*g.device);
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0][1].x, 1.0f);
    EXPECT_EQ(quads[0][2].y, -1.0f);
    // The 33 x 17 cut ends at (33 - 1) / 64 = 0.5 and (17 - 1) / 64 = 0.25.
    EXPECT_FLOAT_EQ(quads[0][3].u, 0.5f);
    EXPECT_FLOAT_EQ(quads[0][3].v, 0.25f);
    EXPECT_EQ(quads[0][0].nz, -1.0f);
    EXPECT_EQ(g.device->GetMaterial().diffuse, (platform::ColorValue{1, 0, 0, 1}));
    EXPECT_EQ(g.device->Draws()[0]->texture, texture->Handle());
    EXPECT_EQ(red.mTexture, nullptr);  // the caller's material is not changed

    s.DrawQuad(Vec3(0, 0, 0), Vec3(1, 0, 0), Vec3(0, -1, 0), Vec3(1, -1, 0), n);
    // Without a material the quad is drawn white, so the red from the previous call does not carry
    // over.
    EXPECT_EQ(g.device->GetMaterial().diffuse, (platform::ColorValue{1, 1, 1, 1}));
    g.graphics->ReleaseTexture(texture);
}

// With null graphics no texture is loaded and the size stays 0. The draw calls have no
// expectations of their own; the test passes if they return.
TEST(SpriteWithoutGraphicsTest, DrawsNothingAndDoesNotCrash) {
    Sprite s(nullptr, "anything.png");
    EXPECT_EQ(s.mWidth, 0);
    s.Draw(1, 2);
    s.DrawRotated(1, 2, 30.0f, 1.0f);
    s.DrawBillboard(0, 0, 0, 1.0f);
    s.DrawInRect(Rect(0, 0, 1, 1), kWhite);
}
