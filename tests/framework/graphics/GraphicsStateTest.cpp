// The drawing state on the headless device: the cache, culling and the
// mirror, materials, viewports, projection, fog and the 2D fills.
#include <gtest/gtest.h>

#include <cmath>

#include "framework/graphics/Camera.h"
#include "framework/graphics/Light.h"
#include "tests/framework/graphics/GraphicsFixture.h"

namespace {

using namespace platform;
using graphicstest::GraphicsTest;
using graphicstest::MakeGraphics;

// Drives Graphics through its public calls and checks what the headless device received, either as
// the state it now holds or as the calls in its log. Tests that count calls clear the log just
// before the step under test, so that what remains was caused by that step. Fields of Graphics,
// such as the remembered cull mode and the projection, are compared alongside, since they decide
// what a later call sends. Viewport and fog tests build their own Graphics with MakeGraphics,
// because each case needs its own window size or device capabilities.
class GraphicsStateTest : public GraphicsTest {};

TEST_F(GraphicsStateTest, RepeatedRequestsNeverReachTheDevice) {
    g().Begin2D(false);
    // The first Begin2D has to send something; otherwise the silence checked further down would
    // prove nothing about the cache.
    EXPECT_FALSE(device().Log().empty());
    device().ClearLog();
    g().Begin2D(false);
    g().SetTextureClamp();
    g().SetTextureClamp();
    // The calls above bring the cache to a known state, and whatever they sent is dropped here.
    // From this point each request repeats a value already in force.
    device().ClearLog();
    g().SetTextureClamp();
    g().SetDepthWrite(true);
    g().SetBlending(false);
    g().SetCullMode(CullMode::None, false);
    EXPECT_TRUE(device().Log().empty());

    // Between 2D draws only the depth test changes.
    g().Begin2D(true);
    // The whole list is compared, so one extra state, or the same state sent twice, fails the
    // test.
    EXPECT_EQ(StatesSent(), std::vector<RenderState>({RenderState::ZEnable}));
    device().ClearLog();
    g().Begin2D(false);
    EXPECT_EQ(StatesSent(), std::vector<RenderState>({RenderState::ZEnable}));
}

TEST_F(GraphicsStateTest, TwoThousandSpritesOfOnePageCostNoStateCalls) {
    Material page;
    page.mDiffuse = Color(1, 1, 1, 1);
    g().Begin2D(false);
    // The page is set once before BeginScene, so its one-time state changes fall outside the
    // counts read at the end.
    g().SetMaterial(page);
    const ScreenVertex quad[4] = {};
    g().BeginScene();
    device().ClearLog();
    for (int i = 0; i < 2000; ++i) {
        g().Begin2D(false);
        g().SetMaterial(page);
        g().DrawPrimitiveUP(Primitive::TriangleStrip, 2, quad, sizeof(ScreenVertex));
    }
    EXPECT_EQ(g().mStateChanges, 0);
    EXPECT_EQ(g().mDrawCalls, 2000);
    // The log holds the draws and nothing else: a repeated material, texture or vertex format call
    // would push it past 2000.
    EXPECT_EQ(device().Log().size(), 2000u);
}

TEST_F(GraphicsStateTest, DirectStateChangesCannotLeaveTheCacheStale) {
    // The raw setter changes a state that SetDepthWrite also caches. If the cache still believed
    // depth writes were on, the next call would be skipped as a repeat and the device would stay
    // at 0.
    g().SetRenderState(RenderState::ZWriteEnable, 0);
    g().SetDepthWrite(true);
    EXPECT_EQ(State(RenderState::ZWriteEnable), 1u);
    g().SetRenderState(RenderState::AlphaBlendEnable, 1);
    EXPECT_TRUE(g().Blending());
    g().SetBlending(false);
    EXPECT_EQ(State(RenderState::AlphaBlendEnable), 0u);
    g().SetTextureStageState(0, StageState::AddressU, uint32_t(TextureAddress::Mirror));
    g().SetTextureStageState(0, StageState::AddressV, uint32_t(TextureAddress::Mirror));
    // The addressing mode is one value standing for two stage states, so both U and V are written
    // before it is read back as Mirror.
    EXPECT_EQ(g().TextureAddressing(), Graphics::Addressing::Mirror);
    g().SetTextureWrap();
    EXPECT_EQ(Stage(StageState::AddressU), uint32_t(TextureAddress::Wrap));
    EXPECT_EQ(Stage(StageState::AddressV), uint32_t(TextureAddress::Wrap));
}

// The mirror swaps the two windings on their way to the device and leaves None alone, while
// mCullMode keeps the unswapped mode. For example, Clockwise under the mirror reaches the device
// as CounterClockwise but is remembered as Clockwise.
TEST_F(GraphicsStateTest, CullModeWithTheMirror) {
    using C = CullMode;
    struct Case {
        bool mirror;
        C mode;
        // Passed as the second argument of SetCullMode. When false the device still changes but
        // mCullMode keeps its earlier value.
        bool remember;
        C device;
        C remembered;
    };
    const Case cases[] = {
        {false, C::None, true, C::None, C::None},
        {false, C::Clockwise, true, C::Clockwise, C::Clockwise},
        {false, C::CounterClockwise, false, C::CounterClockwise, C::Clockwise},
        {true, C::None, true, C::None, C::None},
        {true, C::Clockwise, true, C::CounterClockwise, C::Clockwise},
        {true, C::CounterClockwise, true, C::Clockwise, C::CounterClockwise},
        {true, C::CounterClockwise, false, C::Clockwise, C::Clockwise},
    };
    for (const Case& c : cases) {
        // Each case starts from Clockwise, both remembered and on the device, with the mirror off.
        // That is why the rows that do not remember expect Clockwise to survive.
        g().mMirror = false;
        g().SetCullMode(C::Clockwise, true);
        g().mMirror = c.mirror;
        g().SetCullMode(c.mode, c.remember);
        EXPECT_EQ(State(RenderState::CullMode), uint32_t(c.device));
        EXPECT_EQ(g().mCullMode, c.remembered);
    }
    // Clockwise remembered while mirrored, then the mirror cleared.
    g().mMirror = true;
    g().SetCullMode(C::Clockwise, true);
    EXPECT_EQ(State(RenderState::CullMode), uint32_t(C::CounterClockwise));
    g().mMirror = false;
    // Clearing the flag does not touch the device, so RefreshCullMode has to send the remembered
    // mode again under the new mirror setting.
    g().RefreshCullMode();
    EXPECT_EQ(State(RenderState::CullMode), uint32_t(C::Clockwise));
}

TEST_F(GraphicsStateTest, Begin3DAppliesTheRememberedCullAndFog) {
    // The fog request is remembered as well as applied: Begin2D switches fog off on the device,
    // and Begin3D has to bring it back without being asked again.
    g().SetFogEnable(true, true);
    g().Begin2D(false);
    EXPECT_EQ(State(RenderState::CullMode), uint32_t(CullMode::None));
    EXPECT_EQ(State(RenderState::FogEnable), 0u);
    EXPECT_EQ(State(RenderState::Lighting), 0u);
    EXPECT_EQ(device().GetVertexFormat(), VertexFormat::Screen);
    g().mMirror = true;
    g().Begin3D();
    // No cull mode is set in this test, so Begin3D uses the one Graphics starts with. That is
    // CounterClockwise, which the mirror turns into Clockwise.
    EXPECT_EQ(State(RenderState::CullMode), uint32_t(CullMode::Clockwise));
    EXPECT_EQ(State(RenderState::FogEnable), 1u);
    EXPECT_EQ(State(RenderState::Lighting), 1u);
    EXPECT_EQ(State(RenderState::SpecularEnable), 1u);
    EXPECT_EQ(device().GetVertexFormat(), VertexFormat::Mesh);
}

// Blending comes on when either the material is translucent or its texture has alpha, and the
// alpha operation follows it. The rows share one device and run in order, so each also has to undo
// what the row before it set; the last one returns from blended and textured to plain.
TEST_F(GraphicsStateTest, MaterialDecidesBlendingFilteringAndStencil) {
    Texture* tex = g().LoadTexture("no-such-texture.png", false);  // a texture without an image
    struct Case {
        const char* what;
        bool textured, texAlpha, texMips, texPoint, translucent, stencil;
        bool blend, point;
        // Linear when the texture has mips, None when it has none or when there is no texture.
        // Point filtering affects magnification and leaves this one alone.
        TextureFilter mip;
    };
    const Case cases[] = {
        {"opaque untextured", false, false, false, false, false, false, false, false, TextureFilter::None},
        {"translucent untextured", false, false, false, false, true, false, true, false, TextureFilter::None},
        {"alpha texture", true, true, false, false, false, false, true, false, TextureFilter::None},
        {"mipped point texture", true, false, true, true, false, true, false, true, TextureFilter::Linear},
        {"translucent over opaque texture", true, false, false, false, true, false, true, false,
         TextureFilter::None},
        {"back to opaque untextured", false, false, false, false, false, false, false, false,
         TextureFilter::None},
    };
    for (const Case& c : cases) {
        tex->mHasAlpha = c.texAlpha;
        tex->mHasMips = c.texMips;
        tex->mPointFilter = c.texPoint;
        Material m;
        m.mDiffuse = Color(1, 1, 1, c.translucent ? 0.5f : 1.0f);
        m.mTranslucent = c.translucent;
        m.mStencil = c.stencil;
        m.mTexture = c.textured ? tex : nullptr;
        g().SetMaterial(m);
        EXPECT_EQ(State(RenderState::AlphaBlendEnable), c.blend ? 1u : 0u) << c.what;
        EXPECT_EQ(Stage(StageState::AlphaOp),
                  uint32_t(c.blend ? TextureOp::Modulate : TextureOp::SelectArg1))
            << c.what;
        EXPECT_EQ(Stage(StageState::MagFilter),
                  uint32_t(c.point ? TextureFilter::Point : TextureFilter::Linear))
            << c.what;
        EXPECT_EQ(Stage(StageState::MipFilter), uint32_t(c.mip)) << c.what;
        EXPECT_EQ(State(RenderState::StencilRef), c.stencil ? 1u : 0u) << c.what;
        // With no tint in force the diffuse alpha reaches the device unchanged, 0.5 or 1.
        EXPECT_EQ(device().GetMaterial().diffuse.a, m.mDiffuse.a) << c.what;
    }
    g().ReleaseTexture(tex);
}

TEST_F(GraphicsStateTest, TintAndOverrideMaterials) {
    Material opaque;
    opaque.mDiffuse = Color(1, 0.5f, 0.5f, 1);
    g().SetTintAlpha(0.5f);
    g().SetMaterial(opaque);
    EXPECT_EQ(State(RenderState::AlphaBlendEnable), 1u);
    EXPECT_FLOAT_EQ(device().GetMaterial().diffuse.a, 0.5f);
    // The tint makes the current copy translucent (1 x 0.5 = 0.5), although the material passed in
    // is not marked so.
    EXPECT_TRUE(g().mCurrentMaterial.mTranslucent);
    g().ClearTint();
    // The same material is set again after the tint has gone. A check for repeats that looked at
    // the caller's material alone would skip this call and leave the half alpha in force.
    g().SetMaterial(opaque);
    EXPECT_EQ(State(RenderState::AlphaBlendEnable), 0u);
    EXPECT_FLOAT_EQ(device().GetMaterial().diffuse.a, 1.0f);

    Material flash;
    flash.mDiffuse = Color(1, 1, 1, 0.25f);
    flash.mTranslucent = true;
    // Graphics keeps the pointer, not a copy, so flash has to live as long as the override does.
    // Defaults() drops it before flash goes out of scope.
    g().SetOverrideMaterial(&flash);
    g().SetMaterial(opaque);
    EXPECT_FLOAT_EQ(device().GetMaterial().diffuse.a, 0.25f);
    EXPECT_EQ(State(RenderState::AlphaBlendEnable), 1u);
    g().Defaults();
    EXPECT_EQ(g().mOverrideMaterial, nullptr);
}

// The two selectors choose a half on each axis: -1 is left or top, 1 is right or bottom, 0 is the
// full extent. Halves use integer division, so a width of 1023 gives 511 for both the size and the
// right half's origin, and the last column belongs to neither half.
TEST(GraphicsViewportTest, SplitScreenHalves) {
    struct Case {
        int width, height, sx, sy;
        Viewport expected;
    };
    const Case cases[] = {
        {800, 600, 0, 0, {0, 0, 800, 600, 0, 1}},
        {800, 600, -1, 0, {0, 0, 400, 600, 0, 1}},
        {800, 600, 1, 0, {400, 0, 400, 600, 0, 1}},
        {800, 600, 0, 1, {0, 300, 800, 300, 0, 1}},
        {1023, 767, 1, -1, {511, 0, 511, 383, 0, 1}},
        {1023, 767, -1, 1, {0, 383, 511, 383, 0, 1}},
    };
    for (const Case& c : cases) {
        auto made = MakeGraphics(c.width, c.height);
        Graphics& g = *made.graphics;
        // A world that is not identity, so that the reset done by SetViewport shows.
        g.SetWorld(Matrix::Translation(5, 5, 5));
        g.SetViewport(c.sx, c.sy);
        EXPECT_EQ(made.device->GetViewport(), c.expected);
        const float aspect = float(c.expected.width) / float(c.expected.height);
        // The angle is pi/8, half of a 45 degree vertical field of view, and its cotangent is
        // about 2.414. The vertical scale stays the same for each split, while the horizontal one
        // follows the half: 400 x 600 has aspect 2/3 and gives about 3.62.
        const float cot = 1.0f / std::tan(0.3926991f);
        EXPECT_FLOAT_EQ(g.mProjection.m[0], cot / aspect);
        EXPECT_FLOAT_EQ(g.mProjection.m[5], cot);
        EXPECT_TRUE(g.mWorld == Matrix());  // the world goes back to identity
    }
}

TEST(GraphicsViewportTest, ScreenPositionsFollowTheViewportButFillsDoNot) {
    auto made = MakeGraphics(1024, 768);
    Graphics& g = *made.graphics;
    g.SetViewport(1, 0);
    // Layout coordinates are 800 x 600 and scale by the whole window, here 1.28, before the
    // viewport's origin is added: 400 x 1.28 + 512 = 1024.
    EXPECT_FLOAT_EQ(g.ScreenX(400), 1024.0f);
    EXPECT_FLOAT_EQ(g.ScreenY(300), 384.0f);
    made.device->ClearLog();
    g.FillRect(100, 50, 10, 20, Color(1, 0, 0, 1));
    const auto draws = made.device->Draws();
    ASSERT_EQ(draws.size(), 1u);
    const ScreenVertex tl = draws[0]->VertexAt<ScreenVertex>(0);
    const ScreenVertex br = draws[0]->VertexAt<ScreenVertex>(3);
    // The fill uses the same 1.28 scale but leaves out the viewport's origin of 512: 100 becomes
    // 128, and the right edge at 110 becomes 140.8.
    EXPECT_FLOAT_EQ(tl.x, 128.0f);
    EXPECT_FLOAT_EQ(tl.y, 64.0f);
    EXPECT_FLOAT_EQ(br.x, 140.8f);
    EXPECT_FLOAT_EQ(br.y, 89.6f);
    EXPECT_EQ(tl.z, 1.0f);
    EXPECT_EQ(tl.rhw, 1.0f);
    EXPECT_EQ(tl.color, 0xFFFF0000u);
    EXPECT_EQ(draws[0]->primitive, Primitive::TriangleStrip);
    EXPECT_EQ(draws[0]->primitiveCount, 2u);
}

TEST(GraphicsViewportTest, AMinimisedWindowKeepsAFiniteProjection) {
    // A height of 0 would put a zero under the aspect ratio, and an infinity or NaN in the
    // projection would spread to whatever is drawn or projected with it.
    auto made = MakeGraphics(800, 0);
    for (float v : made.graphics->mProjection.m) EXPECT_TRUE(std::isfinite(v));
}

TEST_F(GraphicsStateTest, DepthRangeAndBias) {
    g().SetDepthRange(10, 5000);
    // Elements are counted from 1, row first. Depth scales by far / (far - near), about 1.002, and
    // shifts by minus near times that, about -10.02, so near maps to 0 and far to 1.
    EXPECT_FLOAT_EQ(g().mProjection.Element(3, 3), 5000.0f / 4990.0f);
    EXPECT_FLOAT_EQ(g().mProjection.Element(4, 3), -10.0f * 5000.0f / 4990.0f);
    EXPECT_EQ(g().mProjection.Element(3, 4), 1.0f);
    EXPECT_EQ(g().mProjection.Element(4, 4), 0.0f);
    g().AddDepthBias();
    // The bias moves both planes out by 0.1 and rebuilds the projection; removing it has to
    // restore the old range on the device too, which the last line checks.
    EXPECT_FLOAT_EQ(g().mNear, 10.1f);
    EXPECT_FLOAT_EQ(g().mFar, 5000.1f);
    g().RemoveDepthBias();
    EXPECT_FLOAT_EQ(g().mNear, 10.0f);
    EXPECT_EQ(device().GetTransform(TransformKind::Projection).m[10], g().mProjection.m[10]);
}

TEST_F(GraphicsStateTest, MirrorDrawsTheCamerasRightOnTheLeft) {
    Camera camera;
    camera.SetPosition(0, 0, -100);
    camera.SetTarget(0, 0, 0);
    const Vec3 right = camera.mRight * 50.0f;
    g().SetCamera(&camera);
    EXPECT_GT(g().Project(right).x, 400.0f);
    g().mMirror = true;
    // The camera is set again because the mirror is applied to the view as it is sent. It negates
    // the x column there and leaves the camera's own matrix as it was.
    g().SetCamera(&camera);
    EXPECT_LT(g().Project(right).x, 400.0f);
    EXPECT_EQ(g().mCamera, &camera);
    EXPECT_FLOAT_EQ(device().GetTransform(TransformKind::View).m[0], -camera.mView.m[0]);
    EXPECT_FLOAT_EQ(device().GetTransform(TransformKind::View).m[12], -camera.mView.m[12]);
}

TEST_F(GraphicsStateTest, ProjectAndUnprojectMeetOnTheGroundPlane) {
    Camera camera;
    camera.SetPosition(30, 200, -300);
    camera.SetTarget(0, 0, 0);
    g().SetCamera(&camera);
    for (const Vec3& p : {Vec3(0, 0, 0), Vec3(100, 0, 50), Vec3(-80, 0, 120)}) {
        const Vec3 s = g().Project(p);
        EXPECT_GT(s.z, 0.0f);
        EXPECT_LT(s.z, 1.0f);
        const Vec3 back = g().Unproject(int(std::lround(s.x)), int(std::lround(s.y)));
        // The projected point is rounded to a whole pixel first, so the way back can miss by about
        // a unit in x and z. Height is held much tighter, because the hit is computed on the plane
        // y = 0.
        EXPECT_NEAR(back.x, p.x, 1.5f);
        EXPECT_NEAR(back.y, 0.0f, 1e-3f);
        EXPECT_NEAR(back.z, p.z, 1.5f);
    }
    // A raised ground plane moves the hit along the line of sight.
    g().SetGroundPlane(Vec3(0, 50, 0), Vec3(0, 50, 1), Vec3(1, 50, 1));
    // The middle of the screen looks from (30, 200, -300) towards the origin and meets y = 50
    // three quarters of the way along, near (7.5, 50, -75).
    EXPECT_NEAR(g().Unproject(400, 300).y, 50.0f, 1e-2f);
    // Looking along the plane there is no hit: the near point comes back.
    camera.SetPosition(0, 50, -300);
    camera.SetTarget(0, 50, 0);
    g().SetCamera(&camera);
    // The raised plane is still in force and the camera now looks level at the same height, so the
    // intersection would divide by zero.
    const Vec3 near = g().Unproject(400, 300);
    EXPECT_TRUE(std::isfinite(near.x) && std::isfinite(near.y) && std::isfinite(near.z));
}

// Table fog needs the table bit together with W or Z fog, and is passed over in safe mode; vertex
// fog is the fallback. W fog takes the distances as they are. Z fog takes fractions of the 10 to
// 5000 depth range, so 1000 becomes 990 / 4990, about 0.198.
TEST(GraphicsFogTest, FogModeFollowsTheCapsAndSafeMode) {
    struct Case {
        uint32_t caps;
        bool safe;
        FogMode table, vertex;
        float start, end;
    };
    const uint32_t table = kRasterFogTable, w = kRasterWFog, z = kRasterZFog, vtx = kRasterFogVertex;
    const Case cases[] = {
        {table | w | vtx, false, FogMode::Linear, FogMode::None, 1000, 3000},
        {table | z | vtx, false, FogMode::Linear, FogMode::None, (1000 - 10) / 4990.0f,
         (3000 - 10) / 4990.0f},
        {table | w | vtx, true, FogMode::None, FogMode::Linear, 1000, 3000},
        {vtx, false, FogMode::None, FogMode::Linear, 1000, 3000},
        {table, false, FogMode::None, FogMode::None, 0, 1},  // nothing usable: nothing set
    };
    for (const Case& c : cases) {
        auto made = MakeGraphics(800, 600, true,
                                 [&](HeadlessRenderConfig& config) { config.rasterCaps = c.caps; });
        // Safe mode has to be set before SetFogRange, which is where the fog mode is chosen.
        made.graphics->mSafeMode = c.safe;
        made.graphics->SetFogRange(1000, 3000);
        const HeadlessRenderDevice& d = *made.device;
        EXPECT_EQ(d.GetRenderState(RenderState::FogTableMode), uint32_t(c.table));
        EXPECT_EQ(d.GetRenderState(RenderState::FogVertexMode), uint32_t(c.vertex));
        EXPECT_FLOAT_EQ(d.GetRenderStateFloat(RenderState::FogStart), c.start);
        EXPECT_FLOAT_EQ(d.GetRenderStateFloat(RenderState::FogEnd), c.end);
        EXPECT_EQ(d.GetRenderState(RenderState::RangeFogEnable), 0u);
        // The field keeps the distance the caller gave, even where the device was sent a fraction
        // or nothing.
        EXPECT_FLOAT_EQ(made.graphics->mFogStart, 1000.0f);
    }
}

TEST_F(GraphicsStateTest, FillsOfNoAlphaDoNothing) {
    g().Begin3D();
    device().ClearLog();
    g().FillRect(0, 0, 100, 100, Color(1, 1, 1, 0));
    g().FillTriangle(0, 0, 10, 0, 0, 10, Color(1, 1, 1, 0));
    EXPECT_TRUE(device().Log().empty());
    // A fill with zero alpha returns before it switches to 2D, so it neither sends state nor
    // disturbs a 3D run in progress.
    EXPECT_EQ(g().mMode, Graphics::Mode::Mode3D);
    g().FillRect(0, 0, 100, 100, Color(1, 1, 1, 0.5f));
    EXPECT_EQ(State(RenderState::AlphaBlendEnable), 1u);
    EXPECT_EQ(State(RenderState::ZEnable), 0u);
    EXPECT_EQ(device().GetTexture(0), 0u);
}

TEST_F(GraphicsStateTest, FillTriangleLeavesTheSpritesAfterItUnculled) {
    g().mMirror = true;
    g().SetCullMode(CullMode::CounterClockwise, true);
    g().Begin3D();
    // CounterClockwise is remembered and the mirror is on, so the device starts out culling
    // Clockwise.
    ASSERT_EQ(State(RenderState::CullMode), uint32_t(CullMode::Clockwise));
    g().FillTriangle(0, 0, 10, 0, 0, 10, Color(0, 1, 0, 1));
    // The rest of the 2D run draws with culling off.
    EXPECT_EQ(State(RenderState::CullMode), uint32_t(CullMode::None));
    EXPECT_EQ(g().mMode, Graphics::Mode::Mode2D);
    const auto draws = device().Draws();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0]->primitiveCount, 1u);
    EXPECT_FLOAT_EQ(draws[0]->VertexAt<ScreenVertex>(1).x, 10.0f);
}

TEST_F(GraphicsStateTest, AmbientAndColourPacking) {
    g().SetAmbient(0.5f, 0.25f, 1.0f);
    // Channels are scaled by 255 and truncated: 0.5 gives 127 (7F) and 0.25 gives 63 (3F). Alpha
    // is full.
    EXPECT_EQ(State(RenderState::Ambient), 0xFF7F3FFFu);
    g().SetAmbient(2.0f, -1.0f, std::nanf(""));
    // Values are clamped before packing, and NaN has to come out as 0 rather than reach the
    // integer conversion.
    EXPECT_EQ(State(RenderState::Ambient), 0xFFFF0000u);
    EXPECT_EQ(g().mAmbient, 0xFFFF0000u);
}

TEST_F(GraphicsStateTest, LightSlotsNeverGoToTwoLights) {
    Light a(&g()), b(&g());
    a.mDiffuse = Color(1, 0, 0, 1);
    b.mDiffuse = Color(0, 0, 1, 1);
    g().SetLight(2, &a);
    g().SetLight(2, &b);
    // A slot belongs to one light at a time, and -1 means the light has none. Without this reset
    // both lights would write to slot 2.
    EXPECT_EQ(a.mSlot, -1);
    EXPECT_EQ(b.mSlot, 2);
    device().ClearLog();
    a.SetPosition(1, 2, 3);  // the displaced light writes nothing
    a.SetEnabled(false);
    EXPECT_TRUE(device().Calls(DeviceCall::SetLight).empty());
    DeviceLight l;
    ASSERT_TRUE(device().GetLight(2, l));
    EXPECT_EQ(l.diffuse.b, 1.0f);
    // Disabling the displaced light must not switch the slot off under its new owner. The check on
    // SetLight calls above would not notice that.
    EXPECT_TRUE(device().IsLightEnabled(2));

    // A light moved to another slot leaves its old one dark and empty.
    g().SetLight(5, &b);
    EXPECT_EQ(g().mLights[2], nullptr);
    EXPECT_FALSE(device().IsLightEnabled(2));
    EXPECT_TRUE(device().IsLightEnabled(5));
    g().EmptyLightSlot(5);
    EXPECT_EQ(b.mSlot, -1);
    EXPECT_FALSE(device().IsLightEnabled(5));
    g().SetLight(9, &b);  // no such slot
    EXPECT_EQ(b.mSlot, -1);
}

}  // namespace
