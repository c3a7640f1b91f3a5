/*
 * Checks the render device's starting state and size helpers, then the headless device that the
 * tests draw with. That device keeps its current state and also records calls in a log, so a test
 * can look at either. A device is opened, then created with present parameters, and only then
 * used; DeviceFixture does both steps for the tests built on it. Failures of opening, creating,
 * resetting and presenting are scripted through Config.
 */
#include "platform/RenderDevice.h"

#include <gtest/gtest.h>

#include "platform/headless/HeadlessRenderDevice.h"

namespace {

using namespace platform;

// Valid parameters with a depth and stencil buffer, so a test need change only the field it is
// about.
PresentParameters Windowed(uint32_t w = 640, uint32_t h = 480) {
    PresentParameters p;
    p.backBufferWidth = w;
    p.backBufferHeight = h;
    p.backBufferFormat = PixelFormat::X8R8G8B8;
    p.windowed = true;
    p.enableAutoDepthStencil = true;
    p.autoDepthStencilFormat = PixelFormat::D24S8;
    return p;
}

struct DeviceFixture : ::testing::Test {
    HeadlessRenderDevice device;
    void SetUp() override {
        ASSERT_TRUE(device.Open());
        ASSERT_TRUE(device.CreateDevice(Windowed(), VertexProcessing::Hardware));
    }
};

TEST(RenderDeviceTest, StartingStateIsTheOneTheGameAssumes) {
    // A default-constructed state is enough here; no device has to be opened.
    const DeviceState s;
    struct Case {
        RenderState state;
        uint32_t value;
    };
    // Values are stored as 32-bit words, so enums are cast and a float is kept by its bits: FogEnd
    // 1.0f is held as 0x3F800000, not as 1.
    const Case cases[] = {
        {RenderState::ZEnable, 1},
        {RenderState::ZWriteEnable, 1},
        {RenderState::ZFunc, uint32_t(CompareFunc::LessEqual)},
        {RenderState::CullMode, uint32_t(CullMode::CounterClockwise)},
        {RenderState::Lighting, 1},
        {RenderState::Ambient, 0},
        {RenderState::SpecularEnable, 0},
        {RenderState::LocalViewer, 1},
        {RenderState::ColorVertex, 1},
        {RenderState::DiffuseMaterialSource, uint32_t(MaterialSource::Color1)},
        {RenderState::AmbientMaterialSource, uint32_t(MaterialSource::Material)},
        {RenderState::SrcBlend, uint32_t(Blend::One)},
        {RenderState::DestBlend, uint32_t(Blend::Zero)},
        {RenderState::AlphaBlendEnable, 0},
        {RenderState::AlphaTestEnable, 0},
        {RenderState::FogEnable, 0},
        {RenderState::FogEnd, std::bit_cast<uint32_t>(1.0f)},
        {RenderState::StencilEnable, 0},
        {RenderState::StencilFunc, uint32_t(CompareFunc::Always)},
        {RenderState::StencilPass, uint32_t(StencilOp::Keep)},
        {RenderState::StencilMask, 0xFFFFFFFFu},
        {RenderState::ColorWriteEnable, kColorWriteAll},
        {RenderState::NormalizeNormals, 0},
        {RenderState::DitherEnable, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(s.renderStates[int(c.state)], c.value) << RenderStateName(c.state);
    const uint32_t* stage = s.stageStates[0];
    EXPECT_EQ(stage[int(StageState::ColorOp)], uint32_t(TextureOp::Modulate));
    EXPECT_EQ(stage[int(StageState::AlphaOp)], uint32_t(TextureOp::SelectArg1));
    EXPECT_EQ(stage[int(StageState::AddressU)], uint32_t(TextureAddress::Wrap));
    EXPECT_EQ(stage[int(StageState::MagFilter)], uint32_t(TextureFilter::Point));
    EXPECT_EQ(stage[int(StageState::MipFilter)], uint32_t(TextureFilter::None));
    for (int i = 0; i < kMaxLights; ++i) EXPECT_FALSE(s.lightEnabled[i]);
}

TEST(RenderDeviceTest, SizesAndCounts) {
    // The strides follow from four-byte fields: a mesh vertex has eight of them, 32 bytes, and a
    // screen vertex seven, 28 bytes.
    EXPECT_EQ(VertexStride(VertexFormat::Mesh), 32u);
    EXPECT_EQ(VertexStride(VertexFormat::Screen), 28u);
    EXPECT_EQ(VertexStride(VertexFormat::Colored), 36u);
    // A strip needs two vertices more than it has triangles, so 2 gives 4, while a list needs
    // three for each, so 2 gives 6. No triangles means no vertices, not the two that the fan
    // formula alone would give.
    EXPECT_EQ(PrimitiveVertexCount(Primitive::TriangleStrip, 2), 4u);
    EXPECT_EQ(PrimitiveVertexCount(Primitive::TriangleList, 2), 6u);
    EXPECT_EQ(PrimitiveVertexCount(Primitive::TriangleFan, 0), 0u);
    // The longer side decides: 256 is halved eight times to reach 1, which makes nine levels with
    // the full size.
    EXPECT_EQ(MaxTextureLevels(256, 64), 9u);
    EXPECT_EQ(MaxTextureLevels(1, 1), 1u);
    // A level's size is halved once per level, 256 to 32 after three, and stops at 1: 4 shifted by
    // 5 would be 0.
    EXPECT_EQ(LevelSize(256, 3), 32u);
    EXPECT_EQ(LevelSize(4, 5), 1u);
    EXPECT_TRUE(FormatHasAlpha(PixelFormat::A8R8G8B8));
    EXPECT_FALSE(FormatHasAlpha(PixelFormat::X8R8G8B8));
    // This format counts as having no alpha, even though it has a one-bit alpha channel.
    EXPECT_FALSE(FormatHasAlpha(PixelFormat::A1R5G5B5));
}

TEST_F(DeviceFixture, LogsStatesInOrderWithTheirArguments) {
    // Drops what opening and creating logged, so entry 0 is the first call made below.
    device.ClearLog();
    device.SetRenderState(RenderState::CullMode, uint32_t(CullMode::None));
    device.SetTextureStageState(0, StageState::AddressU, uint32_t(TextureAddress::Clamp));
    DeviceMatrix m;
    m.m[12] = 5;
    device.SetTransform(TransformKind::View, m);
    ASSERT_EQ(device.Log().size(), 3u);
    EXPECT_EQ(device.Log()[0].call, DeviceCall::SetRenderState);
    EXPECT_EQ(device.Log()[0].index, int(RenderState::CullMode));
    EXPECT_EQ(device.Log()[0].value, uint32_t(CullMode::None));
    EXPECT_EQ(device.Log()[1].stageState, StageState::AddressU);
    EXPECT_EQ(device.Log()[2].matrix.m[12], 5.0f);
    // The same values are also readable as current state, apart from the log.
    EXPECT_EQ(device.GetRenderState(RenderState::CullMode), uint32_t(CullMode::None));
    EXPECT_EQ(device.GetTransform(TransformKind::View).m[12], 5.0f);
}

TEST_F(DeviceFixture, DrawsKeepCopiesOfWhatTheyDrew) {
    device.SetVertexFormat(VertexFormat::Screen);
    ScreenVertex quad[4] = {{0, 0, 1, 1, 0xFFFF0000u, 0, 0}, {10, 0, 1, 1, 0xFFFF0000u, 1, 0},
                            {0, 10, 1, 1, 0xFFFF0000u, 0, 1}, {10, 10, 1, 1, 0xFFFF0000u, 1, 1}};
    device.ClearLog();
    device.DrawPrimitiveUP(Primitive::TriangleStrip, 2, quad, sizeof(ScreenVertex));
    quad[3].x = 99;  // the copy is the vertices as they were drawn
    const RecordedCall& draw = device.Log().back();
    ASSERT_EQ(draw.VertexCount(), 4u);
    EXPECT_EQ(draw.VertexAt<ScreenVertex>(3).x, 10.0f);
    EXPECT_EQ(draw.format, VertexFormat::Screen);

    // Indexed draws are resolved through their indices.
    const uint16_t indices[3] = {3, 0, 1};
    device.DrawIndexedPrimitiveUP(Primitive::TriangleList, 0, 4, 1, indices, quad,
                                  sizeof(ScreenVertex));
    const RecordedCall& indexed = device.Log().back();
    ASSERT_EQ(indexed.VertexCount(), 3u);
    // Index 3 comes first, so recorded vertex 0 is quad[3], with the x that was changed after the
    // first draw.
    EXPECT_EQ(indexed.VertexAt<ScreenVertex>(0).x, 99.0f);
    EXPECT_EQ(indexed.indices, std::vector<uint16_t>({3, 0, 1}));
}

TEST_F(DeviceFixture, BufferDrawsReadTheBufferFromTheStartVertex) {
    device.SetVertexFormat(VertexFormat::Mesh);
    const BufferHandle vb = device.CreateVertexBuffer(5 * sizeof(MeshVertex), true);
    // Offset 0 with size 0 locks the whole buffer; all five vertices are written through this
    // pointer.
    auto* v = static_cast<MeshVertex*>(device.LockBuffer(vb, 0, 0));
    ASSERT_NE(v, nullptr);
    // Each x is the vertex's own number, so the x in a recorded draw tells which vertex was read.
    for (int i = 0; i < 5; ++i) v[i] = MeshVertex{float(i), 0, 0, 0, 0, 1, 0, 0};
    device.UnlockBuffer(vb);
    const BufferHandle ib = device.CreateIndexBuffer(3);
    auto* idx = static_cast<uint16_t*>(device.LockBuffer(ib, 0, 0));
    idx[0] = 0;
    idx[1] = 2;
    idx[2] = 1;
    device.SetStreamSource(vb, sizeof(MeshVertex));
    device.SetIndices(ib, 2);
    // Two strip triangles from vertex 1 use vertices 1 to 4. The base vertex 2 given to SetIndices
    // does not shift this draw; it is added only to indices.
    device.DrawPrimitive(Primitive::TriangleStrip, 1, 2);
    EXPECT_EQ(device.Log().back().VertexAt<MeshVertex>(0).x, 1.0f);
    EXPECT_EQ(device.Log().back().VertexCount(), 4u);
    device.DrawIndexedPrimitive(Primitive::TriangleList, 0, 3, 0, 1);
    const RecordedCall& d = device.Log().back();
    ASSERT_EQ(d.VertexCount(), 3u);
    EXPECT_EQ(d.VertexAt<MeshVertex>(1).x, 4.0f);  // index 2 past the base vertex 2
    // The buffer is 5 times 32, or 160 bytes, so a lock of 1000 is refused.
    EXPECT_EQ(device.LockBuffer(vb, 0, 1000), nullptr);
    device.ReleaseBuffer(vb);
    // Releasing a handle a second time is counted, so that tests can find ownership mistakes.
    device.ReleaseBuffer(vb);
    EXPECT_EQ(device.BadReleaseCount(), 1);
}

TEST_F(DeviceFixture, TexturesKeepTheirLevelsAndCountReleases) {
    // A level count of 0 asks for the full chain: 8x4, 4x2, 2x1 and 1x1, four levels.
    const TextureHandle t = device.CreateTexture(8, 4, 0, PixelFormat::A8R8G8B8);
    ASSERT_NE(t, 0u);
    EXPECT_EQ(device.TextureLevelCount(t), 4u);
    uint32_t w = 0, h = 0;
    ASSERT_TRUE(device.GetTextureLevelSize(t, 2, w, h));
    EXPECT_EQ(w, 2u);
    EXPECT_EQ(h, 1u);
    const std::vector<uint32_t> level1(4 * 2, 0xFF00FF00u);
    EXPECT_TRUE(device.UploadTextureLevel(t, 1, level1.data()));
    EXPECT_EQ(device.Texture(t)->levelPixels[1], level1);
    // Levels run from 0 to 3, so 4 is one past the last.
    EXPECT_FALSE(device.UploadTextureLevel(t, 4, level1.data()));
    // More levels than the chain can have, or a side of zero, gives handle 0 and leaves the live
    // count below at one.
    EXPECT_EQ(device.CreateTexture(8, 4, 5, PixelFormat::A8R8G8B8), 0u);
    EXPECT_EQ(device.CreateTexture(0, 4, 1, PixelFormat::A8R8G8B8), 0u);
    device.SetTexture(0, t);
    EXPECT_EQ(device.LiveTextureCount(), 1);
    device.ReleaseTexture(t);
    // Releasing a texture that is still bound also clears it from its stage.
    EXPECT_EQ(device.GetTexture(0), 0u);
    EXPECT_EQ(device.LiveTextureCount(), 0);
    device.ReleaseTexture(t);
    EXPECT_EQ(device.BadReleaseCount(), 1);
}

TEST_F(DeviceFixture, ResetRestoresTheStartingStateAndKeepsTextures) {
    const TextureHandle t = device.CreateTexture(4, 4, 1, PixelFormat::X8R8G8B8);
    // Both changes differ from the starting state, so the checks after Reset can tell that it was
    // restored.
    device.SetRenderState(RenderState::Lighting, 0);
    device.LightEnable(3, true);
    ASSERT_TRUE(device.Reset(Windowed(800, 600)));
    EXPECT_EQ(device.GetRenderState(RenderState::Lighting), 1u);
    EXPECT_FALSE(device.IsLightEnabled(3));
    // The viewport follows the new back buffer size, with the full depth range 0 to 1.
    EXPECT_EQ(device.GetViewport(), (Viewport{0, 0, 800, 600, 0, 1}));
    EXPECT_EQ(device.TextureLevelCount(t), 1u);
}

TEST(RenderDeviceTest, ScriptedFailures) {
    HeadlessRenderDevice device;
    // Failures are set per vertex processing mode, so Hardware is refused and the same device can
    // still be created as Mixed, as in a caller's fallback.
    device.Config().createFails[int(VertexProcessing::Hardware)] = true;
    device.Config().createError = "no accelerated visual";
    ASSERT_TRUE(device.Open());
    EXPECT_FALSE(device.CreateDevice(Windowed(), VertexProcessing::Hardware));
    EXPECT_EQ(device.LastError(), "no accelerated visual");
    EXPECT_TRUE(device.CreateDevice(Windowed(), VertexProcessing::Mixed));
    EXPECT_EQ(device.StencilBits(), 8);

    // Each Present takes one result from the script; once it is used up, the answer is Ok again.
    device.Config().presentScript = {PresentResult::DeviceLost};
    EXPECT_EQ(device.Present(), PresentResult::DeviceLost);
    EXPECT_EQ(device.Present(), PresentResult::Ok);

    // The number of resets that fail before one succeeds.
    device.Config().resetFailures = 1;
    EXPECT_FALSE(device.Reset(Windowed()));
    EXPECT_TRUE(device.Reset(Windowed()));

    PresentParameters noDepth = Windowed();
    // Automatic depth is still switched on, so an unknown depth format makes creation fail.
    noDepth.autoDepthStencilFormat = PixelFormat::Unknown;
    HeadlessRenderDevice other;
    other.Open();
    EXPECT_FALSE(other.CreateDevice(noDepth, VertexProcessing::Software));

    HeadlessRenderDevice none;
    none.Config().openFails = true;
    EXPECT_FALSE(none.Open());
    DisplayMode mode;
    EXPECT_FALSE(none.GetDesktopMode(mode));
}

TEST(RenderDeviceTest, RecordingCanBeSwitchedOffWhileCountsGoOn) {
    HeadlessRenderDevice device;
    device.Open();
    device.CreateDevice(Windowed(), VertexProcessing::Hardware);
    device.ClearLog();
    // Counts are kept apart from the log, so both have to be cleared.
    device.ResetCounts();
    device.SetRecording(false);
    device.SetRenderState(RenderState::FogEnable, 1);
    device.BeginScene();
    EXPECT_TRUE(device.Log().empty());
    EXPECT_EQ(device.CountOf(DeviceCall::SetRenderState), 1);
    EXPECT_EQ(device.GetRenderState(RenderState::FogEnable), 1u);

    // A long run keeps only the recent part of its log.
    device.SetRecording(true);
    device.SetLogLimit(10);
    for (uint32_t i = 0; i < 25; ++i) device.SetRenderState(RenderState::FogColor, i);
    // Only an upper bound is asked for, which leaves open how many old entries are dropped at a
    // time. The newest call, with value 24, must still be there.
    EXPECT_LE(device.Log().size(), 10u);
    EXPECT_EQ(device.Log().back().value, 24u);
}

}  // namespace
