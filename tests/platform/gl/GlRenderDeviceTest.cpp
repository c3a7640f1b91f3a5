// The OpenGL device on SDL's offscreen driver (Mesa's software renderer):
// what is drawn is read back and compared with what the game's conventions
// say should be there, within a small tolerance.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <vector>

#include "framework/geometry/Matrix.h"
#include "platform/RenderDevice.h"
#include "platform/gl/GlTestWindow.h"
#include "platform/gl/ScreenQuad.h"

namespace {

using namespace platform;

// The tests work out their expected pixels from this small 4:3 size, so changing it moves the
// geometry that Perspective projects as well as the screen rectangles.
constexpr int kW = 64;
constexpr int kH = 48;

// Pixels are packed as 0xAARRGGBB, so 0xFFFF0000 gives red 255 and green and blue 0. The alpha
// byte is not looked at by these three helpers.
int R(uint32_t p) { return int((p >> 16) & 0xFF); }
int G(uint32_t p) { return int((p >> 8) & 0xFF); }
int B(uint32_t p) { return int(p & 0xFF); }

::testing::AssertionResult Near(uint32_t got, int r, int g, int b, int tolerance = 3) {
    // The channels are compared as signed ints, so a value below the wanted one gives a negative
    // difference instead of wrapping around. Alpha takes no part in the comparison.
    if (std::abs(R(got) - r) <= tolerance && std::abs(G(got) - g) <= tolerance &&
        std::abs(B(got) - b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << R(got) << ", " << G(got) << ", " << B(got)
                                         << "), want (" << r << ", " << g << ", " << b << ")";
}

// What the process holds in memory now.
long ResidentKilobytes() {
    // The first two fields of statm are the total and the resident size in pages; the first is
    // read only to get past it. With 4096-byte pages, 2560 resident pages come out as 10240
    // kilobytes.
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Copies the sixteen elements in their stored order, without transposing, so the device receives
// the same layout that Matrix uses.
DeviceMatrix ToDevice(const Matrix& m) {
    DeviceMatrix d;
    for (int i = 0; i < 16; ++i) d.m[i] = m.m[i];
    return d;
}

// Gives each test its own window and device, with the target cleared to opaque black, depth to 1
// and stencil to 0. GoogleTest builds a new fixture object for every test, so render states set on
// one device do not carry over to the next test's device.
class GlDeviceTest : public ::testing::Test {
protected:
    // These are members, not the constants, so that a derived fixture can choose another size in
    // its constructor, which runs before SetUp reads them.
    int mWidth = kW, mHeight = kH;

    void SetUp() override {
        // The window has to exist first because its native handle goes into the present
        // parameters. A failed ASSERT here ends SetUp, and GoogleTest then skips the test body but
        // still calls TearDown.
        mWindow = std::make_unique<GlTestWindow>(mWidth, mHeight);
        ASSERT_TRUE(mWindow->Ok()) << mWindow->Error();
        mDevice = CreateGlRenderDevice();
        ASSERT_TRUE(mDevice->Open()) << mDevice->LastError();
        PresentParameters p;
        p.backBufferWidth = uint32_t(mWidth);
        p.backBufferHeight = uint32_t(mHeight);
        p.window = mWindow->NativeHandle();
        p.windowed = true;
        p.enableAutoDepthStencil = true;
        p.autoDepthStencilFormat = PixelFormat::D24S8;
        bool created = false;
        // Tries the three vertex processing modes in turn and keeps the first that succeeds; once
        // created is true the remaining modes are passed over.
        for (VertexProcessing v :
             {VertexProcessing::Hardware, VertexProcessing::Mixed, VertexProcessing::Software})
            if (!created) created = mDevice->CreateDevice(p, v);
        ASSERT_TRUE(created) << mDevice->LastError();
        // StencilMarksAndMasks needs a real stencil buffer, so a device that came up without the
        // eight bits asked for by D24S8 stops here rather than failing later with puzzling
        // colours.
        ASSERT_EQ(mDevice->StencilBits(), 8);
        // Black is what the tests read as "nothing was drawn here", and depth 1 is the value that
        // the far-plane test compares against.
        d().Clear(kClearTarget | kClearZBuffer | kClearStencil, 0xFF000000u, 1.0f, 0);
    }

    void TearDown() override {
        // The device goes before the window, since it was created on that window's handle.
        mDevice.reset();
        mWindow.reset();
    }

    RenderDevice& d() { return *mDevice; }

    // A failed read is recorded as a non-fatal failure, and an empty result becomes 0, so the
    // caller goes on without indexing an empty vector.
    uint32_t Pixel(int x, int y) {
        std::vector<uint32_t> out;
        EXPECT_TRUE(d().ReadPixels(x, y, 1, 1, out));
        return out.empty() ? 0 : out[0];
    }

    // A screen rectangle in render-target pixels.
    void Rect2D(float x0, float y0, float x1, float y1, float z, uint32_t color, float u1 = 1,
                float v1 = 1) {
        // Set on every call because FacingSquare switches the same device to the Mesh format.
        d().SetVertexFormat(VertexFormat::Screen);
        // The corners run top left, top right, bottom left, bottom right, the order in which a
        // strip of two triangles covers the rectangle. With u1 and v1 left at 1 the whole texture
        // is stretched over it.
        const ScreenVertex q[4] = {{x0, y0, z, 1, color, 0, 0},
                                   {x1, y0, z, 1, color, u1, 0},
                                   {x0, y1, z, 1, color, 0, v1},
                                   {x1, y1, z, 1, color, u1, v1}};
        d().DrawPrimitiveUP(Primitive::TriangleStrip, 2, q, sizeof(ScreenVertex));
    }

    // The game's projection (fov pi/4) for this window, camera looking along +z.
    void Perspective() {
        // 0.3926991 is pi/8, half the field of view, so cot is about 2.414, and dividing by the
        // 4/3 aspect gives a horizontal scale of about 1.811.
        const float cot = 1.0f / std::tan(0.3926991f);
        // The aspect comes from the constants and not from mWidth and mHeight, so it describes the
        // default window size.
        const float aspect = float(kW) / float(kH), n = 1.0f, f = 1000.0f;
        Matrix p;
        // Written for row vectors: the 1 in the third row copies view z into w, and the z terms
        // map the near plane to depth 0 and the far plane to depth 1. For z = 1000 the result is
        // z' = 1000 and w = 1000, hence 1.
        p.Set(cot / aspect, 0, 0, 0, 0, cot, 0, 0, 0, 0, f / (f - n), 1, 0, 0, -n * f / (f - n), 0);
        d().SetTransform(TransformKind::Projection, ToDevice(p));
    }

    // A square of side 2s at depth z facing the camera (normal -z), drawn
    // clockwise on screen so the default culling keeps it.
    void FacingSquare(float cx, float cy, float z, float s) {
        d().SetVertexFormat(VertexFormat::Mesh);
        // World y points up, so cy + s is the top edge. MeshVertex is given no colour here; unlit
        // and untextured squares are expected to come out white.
        const MeshVertex q[4] = {{cx - s, cy + s, z, 0, 0, -1, 0, 0},
                                 {cx + s, cy + s, z, 0, 0, -1, 1, 0},
                                 {cx - s, cy - s, z, 0, 0, -1, 0, 1},
                                 {cx + s, cy - s, z, 0, 0, -1, 1, 1}};
        d().DrawPrimitiveUP(Primitive::TriangleStrip, 2, q, sizeof(MeshVertex));
    }

    // With lighting, culling and the depth test off, what a test draws depends only on its colours
    // and the order of its calls. Tests that need depth turn ZEnable back on afterwards.
    void Unlit2D() {
        d().SetRenderState(RenderState::Lighting, 0);
        d().SetRenderState(RenderState::CullMode, uint32_t(CullMode::None));
        d().SetRenderState(RenderState::ZEnable, 0);
    }

    // Declared before mDevice so that, as members are destroyed in reverse order, the device would
    // still go first without TearDown.
    std::unique_ptr<GlTestWindow> mWindow;
    std::unique_ptr<RenderDevice> mDevice;
};

// The left and top edges are included and the right and bottom ones are not: x 10 to 30 covers
// columns 10 to 29, and y 8 to 20 covers rows 8 to 19. Two opposite corners are checked, then one
// pixel beyond each side; a half-pixel shift in the device's mapping would show up here.
TEST_F(GlDeviceTest, ScreenRectangleFillsExactlyItsPixels) {
    Unlit2D();
    Rect2D(10, 8, 30, 20, 0.5f, 0xFFFF0000u);
    EXPECT_TRUE(Near(Pixel(10, 8), 255, 0, 0));
    EXPECT_TRUE(Near(Pixel(29, 19), 255, 0, 0));
    EXPECT_TRUE(Near(Pixel(9, 8), 0, 0, 0));
    EXPECT_TRUE(Near(Pixel(30, 8), 0, 0, 0));
    EXPECT_TRUE(Near(Pixel(10, 7), 0, 0, 0));
    EXPECT_TRUE(Near(Pixel(10, 20), 0, 0, 0));
}

TEST_F(GlDeviceTest, DepthTestedSpriteAtTheFarPlaneShows) {
    Unlit2D();
    d().SetRenderState(RenderState::ZEnable, 1);
    // The sprite's depth equals the cleared depth of 1.0, so it shows only if the comparison lets
    // equal values through.
    Rect2D(0, 0, 32, 48, 1.0f, 0xFF00FF00u);
    EXPECT_TRUE(Near(Pixel(16, 24), 0, 255, 0));
    // A strict depth test would hide it: the starting comparison is not that.
    d().SetRenderState(RenderState::ZFunc, uint32_t(CompareFunc::Less));
    // Drawn on the other half of the window, so the green left by the first rectangle cannot be
    // mistaken for this one.
    Rect2D(32, 0, 64, 48, 1.0f, 0xFF00FF00u);
    EXPECT_TRUE(Near(Pixel(48, 24), 0, 0, 0));
}

TEST_F(GlDeviceTest, RightHalfViewportClipsDrawsAndClears) {
    Unlit2D();
    // Paints the whole window blue while the viewport still covers it, so that any later spill
    // into the left half can be seen.
    d().Clear(kClearTarget, 0xFF0000FFu, 1.0f, 0);
    d().SetViewport(Viewport{kW / 2, 0, kW / 2, kH, 0, 1});
    d().Clear(kClearTarget, 0xFFFF0000u, 1.0f, 0);
    // The coordinates are in render-target pixels and start at x 0, outside the viewport, so the
    // part from 0 to 32 has to be clipped away.
    Rect2D(0, 0, kW, kH / 2, 0.5f, 0xFF00FF00u);
    EXPECT_TRUE(Near(Pixel(5, 5), 0, 0, 255));        // left half: untouched
    EXPECT_TRUE(Near(Pixel(5, kH - 5), 0, 0, 255));
    EXPECT_TRUE(Near(Pixel(kW - 5, 5), 0, 255, 0));   // right top: drawn
    EXPECT_TRUE(Near(Pixel(kW - 5, kH - 5), 255, 0, 0));  // right bottom: cleared
}

// The cull mode names the winding that is dropped, so a clockwise triangle survives
// CounterClockwise and disappears under Clockwise.
TEST_F(GlDeviceTest, CullingFollowsTheWindingOnScreen) {
    Unlit2D();
    // (10,10) -> (30,10) -> (10,30) turns clockwise on a y-down screen.
    const ScreenVertex clockwise[3] = {{10, 10, 0.5f, 1, 0xFFFFFFFFu, 0, 0},
                                       {30, 10, 0.5f, 1, 0xFFFFFFFFu, 0, 0},
                                       {10, 30, 0.5f, 1, 0xFFFFFFFFu, 0, 0}};
    struct Case {
        CullMode mode;
        bool shows;
    };
    for (Case c : {Case{CullMode::None, true}, Case{CullMode::CounterClockwise, true},
                   Case{CullMode::Clockwise, false}}) {
        // Without this clear, the triangle from the two cases that show it would still be on the
        // target when the hidden case is read.
        d().Clear(kClearTarget, 0xFF000000u, 1.0f, 0);
        d().SetRenderState(RenderState::CullMode, uint32_t(c.mode));
        d().SetVertexFormat(VertexFormat::Screen);
        d().DrawPrimitiveUP(Primitive::TriangleList, 1, clockwise, sizeof(ScreenVertex));
        // Pixel (14, 14) lies inside the triangle, whose slanted edge runs along x + y = 40.
        EXPECT_EQ(R(Pixel(14, 14)) > 128, c.shows) << int(c.mode);
    }
}

TEST_F(GlDeviceTest, FarGeometryTakesTheFogColour) {
    Perspective();
    d().SetRenderState(RenderState::Lighting, 0);
    d().SetRenderState(RenderState::FogEnable, 1);
    d().SetRenderState(RenderState::FogColor, 0xFF00FF00u);
    d().SetRenderState(RenderState::FogTableMode, uint32_t(FogMode::Linear));
    // Render states carry 32-bit integers, so the fog distances travel as the bit patterns of
    // their floats; a plain conversion would pass the integer 10 instead.
    d().SetRenderState(RenderState::FogStart, std::bit_cast<uint32_t>(10.0f));
    d().SetRenderState(RenderState::FogEnd, std::bit_cast<uint32_t>(40.0f));
    FacingSquare(0, 0, 60, 100);  // beyond the fog's end: all fog
    FacingSquare(-1, 0, 5, 1);     // before its start: the plain colour
    // At depth 25 the fog factor is (40 - 25) / 30 = 0.5, so white mixes evenly with green to
    // (128, 255, 128). This square also passes behind the near one, and the depth test, left on
    // here, keeps it from covering the pixel read at kW / 2 - 6.
    FacingSquare(1, 0, 25, 5);     // halfway
    EXPECT_TRUE(Near(Pixel(2, 2), 0, 255, 0));
    EXPECT_TRUE(Near(Pixel(kW / 2 - 6, kH / 2), 255, 255, 255));
    EXPECT_TRUE(Near(Pixel(kW / 2 + 4, kH / 2), 128, 255, 128, 6));
}

TEST_F(GlDeviceTest, StencilMarksAndMasks) {
    Unlit2D();
    d().SetRenderState(RenderState::StencilEnable, 1);
    d().SetRenderState(RenderState::StencilFunc, uint32_t(CompareFunc::Always));
    d().SetRenderState(RenderState::StencilPass, uint32_t(StencilOp::Replace));
    d().SetRenderState(RenderState::StencilRef, 1);
    // Turning colour writes off lets the rectangle put 1 into the stencil while the target stays
    // black.
    d().SetRenderState(RenderState::ColorWriteEnable, 0);
    Rect2D(10, 10, 20, 20, 0.5f, 0xFFFFFFFFu);  // marks the stencil only
    EXPECT_TRUE(Near(Pixel(15, 15), 0, 0, 0));
    d().SetRenderState(RenderState::ColorWriteEnable, kColorWriteAll);
    // The comparison reads as reference less than stored value: 0 < 1 passes inside the marked
    // square and 0 < 0 fails outside it. With the operands swapped, nothing would be drawn at all.
    d().SetRenderState(RenderState::StencilFunc, uint32_t(CompareFunc::Less));
    d().SetRenderState(RenderState::StencilRef, 0);
    d().SetRenderState(RenderState::StencilPass, uint32_t(StencilOp::Keep));
    Rect2D(0, 0, kW, kH, 0.5f, 0xFFFF0000u);
    EXPECT_TRUE(Near(Pixel(15, 15), 255, 0, 0));
    EXPECT_TRUE(Near(Pixel(5, 5), 0, 0, 0));
    EXPECT_TRUE(Near(Pixel(25, 15), 0, 0, 0));
}

TEST_F(GlDeviceTest, AlphaBlendsOverTheTarget) {
    Unlit2D();
    d().Clear(kClearTarget, 0xFF0000FFu, 1.0f, 0);
    d().SetRenderState(RenderState::AlphaBlendEnable, 1);
    d().SetRenderState(RenderState::SrcBlend, uint32_t(Blend::SrcAlpha));
    d().SetRenderState(RenderState::DestBlend, uint32_t(Blend::InvSrcAlpha));
    Rect2D(0, 0, kW, kH, 0.5f, 0x80FF0000u);
    // Alpha 0x80 is 128/255, so red keeps 128 of its 255 and the blue beneath keeps the remaining
    // 127.
    EXPECT_TRUE(Near(Pixel(10, 10), 128, 0, 127, 2));
}

TEST_F(GlDeviceTest, TextureAlphaBlendsAndOpaqueTexturesModulate) {
    Unlit2D();
    d().Clear(kClearTarget, 0xFF0000FFu, 1.0f, 0);
    const TextureHandle t = d().CreateTexture(2, 2, 1, PixelFormat::A8R8G8B8);
    // All four texels are alike, so neither filtering nor the exact sampling position can affect
    // the result.
    const uint32_t texels[4] = {0x80FF0000u, 0x80FF0000u, 0x80FF0000u, 0x80FF0000u};
    ASSERT_TRUE(d().UploadTextureLevel(t, 0, texels));
    d().SetTexture(0, t);
    d().SetRenderState(RenderState::AlphaBlendEnable, 1);
    d().SetRenderState(RenderState::SrcBlend, uint32_t(Blend::SrcAlpha));
    d().SetRenderState(RenderState::DestBlend, uint32_t(Blend::InvSrcAlpha));
    d().SetTextureStageState(0, StageState::AlphaOp, uint32_t(TextureOp::Modulate));
    Rect2D(0, 0, kW / 2, kH, 0.5f, 0xFFFFFFFFu);
    EXPECT_TRUE(Near(Pixel(10, 10), 128, 0, 127, 2));
    // Colour is texture times vertex colour; alpha from the texture alone.
    d().SetTextureStageState(0, StageState::AlphaOp, uint32_t(TextureOp::SelectArg1));
    d().SetRenderState(RenderState::AlphaBlendEnable, 0);
    // With blending off, red is 255 * 128 / 255 = 128, and the wanted blue of 0 shows that the
    // target's blue is not mixed in despite the texel alpha of 0x80.
    Rect2D(kW / 2, 0, kW, kH, 0.5f, 0xFF808080u);
    EXPECT_TRUE(Near(Pixel(kW - 10, 10), 128, 0, 0, 2));
    d().ReleaseTexture(t);
}

TEST_F(GlDeviceTest, MinifiedTextureSamplesALowerLevel) {
    Unlit2D();
    // One distinct colour for each level of a 16-texel chain (16, 8, 4, 2, 1), so the colour read
    // back tells which level was sampled.
    const uint32_t colors[5] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFF00u, 0xFFFFFFFFu};
    const TextureHandle t = d().CreateTexture(16, 16, 5, PixelFormat::X8R8G8B8);
    ASSERT_NE(t, 0u);
    for (uint32_t level = 0; level < 5; ++level) {
        const uint32_t side = LevelSize(16, level);
        std::vector<uint32_t> texels(side * side, colors[level]);
        ASSERT_TRUE(d().UploadTextureLevel(t, level, texels.data()));
    }
    d().SetTexture(0, t);
    d().SetTextureStageState(0, StageState::MipFilter, uint32_t(TextureFilter::Point));
    Rect2D(0, 0, 16, 16, 0.5f, 0xFFFFFFFFu);   // one texel a pixel: level 0
    // Sixteen texels over four pixels is a ratio of 4, and log2 of 4 picks level 2, the blue one.
    Rect2D(20, 0, 24, 4, 0.5f, 0xFFFFFFFFu);   // four texels a pixel: level 2
    EXPECT_TRUE(Near(Pixel(8, 8), 255, 0, 0));
    EXPECT_TRUE(Near(Pixel(22, 2), 0, 0, 255));
    // Without mip filtering only the top level is used.
    d().SetTextureStageState(0, StageState::MipFilter, uint32_t(TextureFilter::None));
    // The same fourfold reduction as before, at a fresh spot, so only the filter state accounts
    // for the change to red.
    Rect2D(30, 0, 34, 4, 0.5f, 0xFFFFFFFFu);
    EXPECT_TRUE(Near(Pixel(32, 2), 255, 0, 0));
}

TEST_F(GlDeviceTest, DirectionalLightStaysInTheWorldWhenTheCameraMoves) {
    Perspective();
    // With no ambient light, the brightness read back comes from the directional light alone.
    // Lighting stays on because this test does not call Unlit2D.
    d().SetRenderState(RenderState::Ambient, 0);
    DeviceMaterial m;
    m.diffuse = {1, 1, 1, 1};
    d().SetMaterial(m);
    DeviceLight light;
    light.type = LightType::Directional;
    light.diffuse = {1, 1, 1, 1};
    // The square's normal is (0, 0, -1), and its dot product with the reversed direction (0,
    // 0.866, -0.5) is 0.5, which gives a grey of 128.
    light.direction = {0.0f, -0.8660254f, 0.5f};  // 60 degrees off the square's normal
    d().SetLight(0, light);
    d().LightEnable(0, true);
    // Both cameras look at the origin from the side the square faces, so its centre stays on the
    // middle pixel. If the light turned with the camera, the second view would give another grey.
    const Matrix views[2] = {Matrix::LookAtLH(Vec3(0, 0, -10), Vec3(0, 0, 0), Vec3(0, 1, 0)),
                             Matrix::LookAtLH(Vec3(-4, 3, -9), Vec3(0, 0, 0), Vec3(0, 1, 0))};
    for (const Matrix& view : views) {
        d().Clear(kClearTarget | kClearZBuffer, 0xFF000000u, 1.0f, 0);
        d().SetTransform(TransformKind::View, ToDevice(view));
        FacingSquare(0, 0, 0, 3);
        EXPECT_TRUE(Near(Pixel(kW / 2, kH / 2), 128, 128, 128, 3));
    }
}

TEST_F(GlDeviceTest, ClearResetsDepthWhileDepthWritesAreOff) {
    Unlit2D();
    d().SetRenderState(RenderState::ZEnable, 1);
    Rect2D(0, 0, kW, kH, 0.5f, 0xFFFF0000u);  // depth 0.5 everywhere
    d().SetRenderState(RenderState::ZWriteEnable, 0);
    // In OpenGL a depth clear obeys the depth write mask, whereas the game's convention is that
    // Clear resets depth regardless, so the device has to bridge the difference.
    d().Clear(kClearTarget | kClearZBuffer, 0xFF000000u, 1.0f, 0);
    d().SetRenderState(RenderState::ZWriteEnable, 1);
    // Depth 0.9 lies behind the first rectangle's 0.5, so green appears only if the clear really
    // put the depth back to 1.
    Rect2D(0, 0, kW, kH, 0.9f, 0xFF00FF00u);
    EXPECT_TRUE(Near(Pixel(10, 10), 0, 255, 0));
}

TEST_F(GlDeviceTest, IndicesOutsideTheGivenRangeDrawNothing) {
    Unlit2D();
    d().SetVertexFormat(VertexFormat::Screen);
    const ScreenVertex v[3] = {{0, 0, 0.5f, 1, 0xFFFFFFFFu, 0, 0},
                               {40, 0, 0.5f, 1, 0xFFFFFFFFu, 0, 0},
                               {0, 40, 0.5f, 1, 0xFFFFFFFFu, 0, 0}};
    // Only vertices 0 to 2 are declared to the draw call, and the array holds no more; the single
    // stray index has to drop the triangle.
    const uint16_t bad[3] = {0, 1, 60000};
    d().DrawIndexedPrimitiveUP(Primitive::TriangleList, 0, 3, 1, bad, v, sizeof(ScreenVertex));
    EXPECT_TRUE(Near(Pixel(5, 5), 0, 0, 0));
    const uint16_t good[3] = {0, 1, 2};
    // The same call with valid indices does draw, which shows that the black pixel above was due
    // to the index and not to the setup.
    d().DrawIndexedPrimitiveUP(Primitive::TriangleList, 0, 3, 1, good, v, sizeof(ScreenVertex));
    EXPECT_TRUE(Near(Pixel(5, 5), 255, 255, 255));
}

// A stretched opaque picture blended over the screen comes out the same on
// the cheap path, which keeps what the first frames left on the screen and
// copies it from then on, as drawn plainly each frame: over a screen whose
// alpha is whole and over one whose alpha is not.
TEST_F(GlDeviceTest, AKeptStretchedPictureLooksTheSameAsOneDrawnEachFrame) {
    std::vector<uint32_t> texels(16 * 16);
    // Red grows with x and green with y, so a copy that is shifted or filtered differently changes
    // the pixels. The texel at x 3, y 2, for example, is 0xFF302040.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) texels[size_t(y * 16 + x)] = 0xFF000000u | uint32_t(x * 16) << 16 | uint32_t(y * 16) << 8 | 0x40u;
    const TextureHandle t = d().CreateTexture(16, 16, 1, PixelFormat::A8R8G8B8);
    ASSERT_TRUE(d().UploadTextureLevel(t, 0, texels.data()));
    Unlit2D();
    d().SetTexture(0, t);
    d().SetTextureStageState(0, StageState::MagFilter, uint32_t(TextureFilter::Linear));
    d().SetTextureStageState(0, StageState::MinFilter, uint32_t(TextureFilter::Linear));
    d().SetRenderState(RenderState::AlphaBlendEnable, 1);
    d().SetRenderState(RenderState::SrcBlend, uint32_t(Blend::SrcAlpha));
    d().SetRenderState(RenderState::DestBlend, uint32_t(Blend::InvSrcAlpha));
    for (uint32_t screen : {0xFF203040u, 0x00203040u}) {
        SCOPED_TRACE(screen);
        std::vector<uint32_t> frames[2];
        // The plain path runs first and fills frames[0]; the run with shortcuts fills frames[1].
        for (bool shortcuts : {false, true}) {
            SetScreenQuadShortcuts(shortcuts);
            // The cheap path needs some earlier frames before it can copy, so four are drawn. They
            // all read into the same vector, and the comparison after the loops sees the last one.
            for (int frame = 0; frame < 4; ++frame) {
                d().BeginScene();
                d().Clear(kClearTarget, screen, 1.0f, 0);
                Rect2D(4, 4, 44, 40, 0.5f, 0xFFFFFFFFu);
                d().EndScene();
                // Read before Present, because the contents of a back buffer are not defined after
                // a swap.
                ASSERT_TRUE(d().ReadPixels(0, 0, kW, kH, frames[shortcuts]));
                d().Present();
            }
        }
        // The switch is a free function rather than a state of this device, so it is put back on
        // for whatever runs next.
        SetScreenQuadShortcuts(true);
        // An exact comparison, alpha included, with no tolerance as in Near.
        EXPECT_EQ(frames[0], frames[1]);
        // Compares a pixel inside the picture with the bare screen at (0, 0), since two runs that
        // both drew nothing would also be equal.
        EXPECT_NE(frames[1][size_t(20 * kW + 20)], frames[1][0]) << "the picture was drawn";
    }
    d().ReleaseTexture(t);
}

// A window that holds a picture large enough to be kept and trimmed.
class GlLargeDeviceTest : public GlDeviceTest {
protected:
    // The size must be set in the constructor, because SetUp creates the window from it.
    GlLargeDeviceTest() {
        mWidth = 160;
        mHeight = 120;
    }
};

TEST_F(GlLargeDeviceTest, AKeptTranslucentDiscLooksTheSameAsOneDrawnEachFrame) {
    // A disc with soft edges and empty corners, stretched and tinted over
    // a screen of two colours: the kept copy leaves out its empty blocks.
    std::vector<uint32_t> texels(64 * 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const float r = std::hypot(float(x) - 31.5f, float(y) - 31.5f);
            // Alpha is full within 14 texels of the centre and falls to 0 at 20: at radius 17 it
            // is 3 * 42 = 126. The corners lie about 44 texels out and are fully transparent.
            const uint32_t a = r < 14.0f ? 255u : r < 20.0f ? uint32_t((20.0f - r) * 42.0f) : 0u;
            texels[size_t(y * 64 + x)] = a << 24 | uint32_t(x * 4) << 16 | uint32_t(y * 4) << 8 | 0x80u;
        }
    const TextureHandle t = d().CreateTexture(64, 64, 1, PixelFormat::A8R8G8B8);
    ASSERT_TRUE(d().UploadTextureLevel(t, 0, texels.data()));
    Unlit2D();
    d().SetTextureStageState(0, StageState::MagFilter, uint32_t(TextureFilter::Linear));
    d().SetTextureStageState(0, StageState::MinFilter, uint32_t(TextureFilter::Linear));
    d().SetRenderState(RenderState::AlphaBlendEnable, 1);
    d().SetRenderState(RenderState::SrcBlend, uint32_t(Blend::SrcAlpha));
    d().SetRenderState(RenderState::DestBlend, uint32_t(Blend::InvSrcAlpha));
    std::vector<uint32_t> frames[2];
    for (bool shortcuts : {false, true}) {
        SetScreenQuadShortcuts(shortcuts);
        for (int frame = 0; frame < 4; ++frame) {
            d().BeginScene();
            d().Clear(kClearTarget, 0xFF203040u, 1.0f, 0);
            // Handle 0 unbinds the disc's texture, so the band below is drawn in its plain vertex
            // colour.
            d().SetTexture(0, 0);
            Rect2D(0, 60, 160, 120, 0.5f, 0xFFC0A020u);
            d().SetTexture(0, t);
            Rect2D(10, 6, 130, 116, 0.5f, 0xC0FF8040u);
            d().EndScene();
            ASSERT_TRUE(d().ReadPixels(0, 0, 160, 120, frames[shortcuts]));
            d().Present();
        }
    }
    SetScreenQuadShortcuts(true);
    EXPECT_EQ(frames[0], frames[1]);
    EXPECT_NE(frames[1][size_t(60 * 160 + 70)], frames[1][size_t(160 + 1)]) << "the disc was drawn";
    // Pixel (12, 8) is inside the stretched rectangle but over a transparent corner of the
    // texture, and above the band that starts at y 60, so it must equal the bare screen at (1, 1).
    EXPECT_EQ(frames[1][size_t(8 * 160 + 12)], frames[1][size_t(160 + 1)]) << "its corner shows the screen";
    d().ReleaseTexture(t);
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressChecked = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// Clang reports the sanitizer through __has_feature. The test is nested because a preprocessor
// without that macro could not parse the call in the same condition as the defined check.
constexpr bool kAddressChecked = true;
#else
constexpr bool kAddressChecked = false;
#endif
#else
constexpr bool kAddressChecked = false;
#endif

// On SDL's offscreen driver a swap alone hands nothing to the software
// renderer, which would keep every frame's drawing for good: a game left
// running there grew without end. Frames shown go, and memory stays level.
TEST_F(GlDeviceTest, ShownFramesLeaveNothingBehind) {
    if (kAddressChecked) {
        // The address checker holds freed memory back from reuse, so the
        // resident size grows with any allocation and says nothing here.
        GTEST_SKIP() << "resident memory is not measurable under the address checker";
    }
    Unlit2D();
    d().SetVertexFormat(VertexFormat::Screen);
    std::vector<ScreenVertex> triangles;
    for (int k = 0; k < 300; ++k) {
        // The triangles start at columns 0 to 63 over and over; those near the right edge reach
        // past the window and are clipped.
        const float x = float(k % kW);
        triangles.push_back({x, 0, 0.5f, 1, 0xFF00FF00u, 0, 0});
        triangles.push_back({x + 8, 0, 0.5f, 1, 0xFF00FF00u, 0, 0});
        triangles.push_back({x, 8, 0.5f, 1, 0xFF00FF00u, 0, 0});
    }
    auto frames = [&](int count) {
        for (int f = 0; f < count; ++f) {
            d().BeginScene();
            d().Clear(kClearTarget, 0xFF000000u, 1.0f, 0);
            // Twenty calls of 300 triangles make 6000 triangles a frame. Over the 300 measured
            // frames that is 5.4 million vertices, so keeping even four bytes for each would add
            // about 20 MB and break the limit.
            for (int k = 0; k < 20; ++k)
                d().DrawPrimitiveUP(Primitive::TriangleList, 300, triangles.data(), sizeof(ScreenVertex));
            d().EndScene();
            d().Present();
        }
    };
    frames(20);  // whatever the driver sets up once
    // Taken after the warm-up frames, so that one-time allocations are not counted as growth.
    const long before = ResidentKilobytes();
    frames(300);
    const long grown = ResidentKilobytes() - before;
    // The limit is 16 MB, or about 54 kilobytes a frame, which leaves room for ordinary allocator
    // noise.
    EXPECT_LT(grown, 16 * 1024) << "kilobytes kept by 300 shown frames";
}

}  // namespace
