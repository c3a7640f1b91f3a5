// The device's life on the headless device: formats, creation, defaults,
// settings, frames, loss and reset.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "framework/app/App.h"
#include "framework/graphics/Light.h"
#include "framework/util/Registry.h"
#include "tests/framework/graphics/GraphicsFixture.h"

namespace {

using namespace platform;
using graphicstest::GraphicsTest;
using graphicstest::MakeGraphics;

// Each format becomes one 800x600 mode at 60 Hz, in the order given, so the cases differ only in
// format and list order.
std::vector<DisplayMode> Modes(std::initializer_list<PixelFormat> formats) {
    std::vector<DisplayMode> modes;
    for (PixelFormat f : formats) modes.push_back({800, 600, 60, f});
    return modes;
}

// The device starts with the case's mode list, then a full-screen reset has to choose the back
// buffer format. True in colorMode16 selects the 16-bit group, false the 32-bit one.
TEST(GraphicsDeviceTest, FullScreenFormatIsTheBestOfItsGroup) {
    struct Case {
        const char* what;
        bool colorMode16;
        std::vector<DisplayMode> modes;
        PixelFormat expected;
    };
    // In the first, fourth and fifth rows the winner is listed last, so taking the first mode of
    // the right group would fail. The "none" rows expect a fixed fallback, R5G6B5 or R8G8B8,
    // although no listed mode has it.
    const Case cases[] = {
        {"16: X1R5G5B5 and R5G6B5", true, Modes({PixelFormat::X1R5G5B5, PixelFormat::R5G6B5}),
         PixelFormat::R5G6B5},
        {"16: only A1R5G5B5", true, Modes({PixelFormat::A1R5G5B5, PixelFormat::X8R8G8B8}),
         PixelFormat::A1R5G5B5},
        {"16: none at all", true, Modes({PixelFormat::X8R8G8B8}), PixelFormat::R5G6B5},
        {"16: A4R4G4B4 below A1R5G5B5", true, Modes({PixelFormat::A4R4G4B4, PixelFormat::A1R5G5B5}),
         PixelFormat::A1R5G5B5},
        {"32: X8R8G8B8 and A8R8G8B8", false, Modes({PixelFormat::A8R8G8B8, PixelFormat::X8R8G8B8}),
         PixelFormat::X8R8G8B8},
        {"32: none", false, Modes({PixelFormat::R5G6B5}), PixelFormat::R8G8B8},
    };
    for (const Case& c : cases) {
        auto made = MakeGraphics(800, 600, true, [&](HeadlessRenderConfig& config) {
            config.modes = c.modes;
        });
        Graphics& g = *made.graphics;
        // MakeGraphics has already run the start-up, so the reset on the next line is what must
        // act on this value.
        g.mColorMode = c.colorMode16;
        g.ResetNative(nullptr, 800, 600, true);
        EXPECT_EQ(g.mFullscreenFormat, c.expected) << c.what;
        // The chosen format must also reach the device, not just the field in Graphics.
        EXPECT_EQ(made.device->Parameters().backBufferFormat, c.expected) << c.what;
        EXPECT_FALSE(made.device->Parameters().windowed) << c.what;
    }
}

// The order of preference depends on whether a stencil is wanted, while the returned flag tells
// what the chosen format really has.
TEST(GraphicsDeviceTest, DepthFormatOrderAndStencilFlag) {
    struct Case {
        std::vector<PixelFormat> accepted;
        bool wantsStencil;
        PixelFormat expected;
        bool stencil;
    };
    // With D16 and D24S8 both accepted, wanting a stencil gives D24S8 and not wanting one gives
    // D16. D24X4S4 as the sole choice reports a stencil even though none was asked for, and an
    // empty list gives Unknown without one.
    const Case cases[] = {
        {{PixelFormat::D16, PixelFormat::D24S8}, true, PixelFormat::D24S8, true},
        {{PixelFormat::D16, PixelFormat::D15S1}, true, PixelFormat::D15S1, true},
        {{PixelFormat::D16, PixelFormat::D24X8}, true, PixelFormat::D16, false},
        {{PixelFormat::D24X8, PixelFormat::D32}, true, PixelFormat::D32, false},
        {{PixelFormat::D24S8, PixelFormat::D16}, false, PixelFormat::D16, false},
        {{PixelFormat::D24X4S4}, false, PixelFormat::D24X4S4, true},
        {{}, true, PixelFormat::Unknown, false},
    };
    for (const Case& c : cases) {
        auto made = MakeGraphics(640, 480, c.wantsStencil,
                                 [&](HeadlessRenderConfig& config) { config.depthFormats = c.accepted; });
        // Starts as the opposite of the expected flag, so a row passes only if ChooseDepthFormat
        // writes its output, the row with no usable format included.
        bool stencil = !c.stencil;
        EXPECT_EQ(made.graphics->ChooseDepthFormat(PixelFormat::X8R8G8B8, stencil), c.expected);
        EXPECT_EQ(stencil, c.stencil);
    }
}

// Both runs ask for a stencil and differ only in the depth format the device accepts, so the clear
// flags must follow the format obtained and not the wish.
TEST(GraphicsDeviceTest, OnlyTheStencilFormatsClearTheStencil) {
    for (bool d15s1 : {true, false}) {
        auto made = MakeGraphics(640, 480, true, [&](HeadlessRenderConfig& config) {
            config.depthFormats = {d15s1 ? PixelFormat::D15S1 : PixelFormat::D16};
        });
        // Drops whatever start-up logged, so the first Clear found below is the one made here.
        made.device->ClearLog();
        made.graphics->Clear(0.5f, 1.0f, 0.0f);
        const RecordedCall* clear = made.device->Calls(DeviceCall::Clear).at(0);
        // The half red gives 0.5 * 255 = 127.5, which is cut to 127 (0x7F); rounding up would give
        // 0x80. Alpha is filled in as 0xFF, since Clear takes three colour parts.
        EXPECT_EQ(clear->color, 0xFF7FFF00u);
        EXPECT_EQ(clear->z, 1.0f);
        EXPECT_EQ(clear->stencil, 0u);
        EXPECT_EQ((clear->value & kClearStencil) != 0, d15s1);
        EXPECT_TRUE(clear->value & kClearTarget);
        EXPECT_TRUE(clear->value & kClearZBuffer);
    }
}

// With hardware processing refused, the second attempt must use mixed processing and succeed,
// leaving mFailed unset.
TEST(GraphicsDeviceTest, CreationFallsBackThroughTheProcessingModes) {
    auto made = MakeGraphics(640, 480, true, [](HeadlessRenderConfig& config) {
        config.createFails[int(VertexProcessing::Hardware)] = true;
    });
    EXPECT_FALSE(made.graphics->mFailed);
    const auto creates = made.device->Calls(DeviceCall::CreateDevice);
    // An ASSERT, because the next line indexes the second attempt and must not run on a shorter
    // list.
    ASSERT_EQ(creates.size(), 2u);
    EXPECT_EQ(creates[1]->processing, VertexProcessing::Mixed);
}

// Each case breaks start-up at a different point and expects exactly one message box, with the
// title and text of that point.
TEST(GraphicsDeviceTest, FailuresShowTheirBoxAndSetFailed) {
    struct Case {
        const char* what;
        std::function<void(HeadlessRenderConfig&)> configure;
        const char* title;
        const char* text;
    };
    const Case cases[] = {
        {"no graphics system", [](HeadlessRenderConfig& c) { c.openFails = true; }, "OpenGL Error",
         "Failed: SDL_Init(SDL_INIT_VIDEO)"},
        {"no desktop mode", [](HeadlessRenderConfig& c) { c.desktopModeFails = true; },
         "OpenGL Error", "Failed: SDL_GetDesktopDisplayMode(0,&mDesktopMode)"},
        {"no device",
         [](HeadlessRenderConfig& c) {
             // All three processing modes must fail; with one left working, the fallback would
             // still create a device and no box would appear.
             c.createFails[0] = c.createFails[1] = c.createFails[2] = true;
             c.createError = "out of video memory";
         },
         "Graphics::Initialize", "out of video memory"},
    };
    for (const Case& c : cases) {
        // The recorded boxes outlive a single Graphics, so without this the second case would
        // count the first one's box too.
        platform::ClearRecordedMessageBoxes();
        auto made = MakeGraphics(640, 480, true, c.configure);
        EXPECT_TRUE(made.graphics->mFailed) << c.what;
        ASSERT_EQ(platform::RecordedMessageBoxes().size(), 1u) << c.what;
        EXPECT_EQ(platform::RecordedMessageBoxes()[0].title, c.title);
        EXPECT_EQ(platform::RecordedMessageBoxes()[0].text, c.text);
        // A failed Graphics is still safe to call.
        made.graphics->BeginScene();
        // These calls have no expectations of their own; the case passes if they return without
        // crashing on a Graphics whose start-up stopped early.
        made.graphics->Begin2D(false);
        made.graphics->FillRect(0, 0, 10, 10, Color(1, 1, 1, 1));
        made.graphics->Present();
    }
}

// Made in full screen, where the flags come from the mode list. 1280x960 must not count as
// 1280x1024, nor 1152x864 as 1024x768, and m640x480 stays false although the device was started at
// 640x480.
TEST(GraphicsDeviceTest, ModeFlagsNeedTheExactSizes) {
    auto made = MakeGraphics(640, 480, true, [](HeadlessRenderConfig& config) {
        config.modes = {{1280, 960, 60, PixelFormat::R5G6B5},
                        {1152, 864, 60, PixelFormat::R5G6B5},
                        {800, 600, 60, PixelFormat::R5G6B5}};
    }, true);
    EXPECT_FALSE(made.graphics->m640x480);
    EXPECT_TRUE(made.graphics->m800x600);
    EXPECT_FALSE(made.graphics->m1024x768);
    EXPECT_FALSE(made.graphics->m1280x1024);
}

// A display with a single mode (a virtual X server) still offers every
// size that fits its desktop in a window, 800x600 among them; full screen
// keeps to its modes, and a switch between the two follows.
TEST(GraphicsDeviceTest, AWindowOffersTheSizesThatFitTheDesktop) {
    auto made = MakeGraphics(1024, 768, true, [](HeadlessRenderConfig& config) {
        config.desktop = {1024, 768, 60, PixelFormat::X8R8G8B8};
        config.modes = {{1024, 768, 60, PixelFormat::X8R8G8B8}};
    });
    Graphics& g = *made.graphics;
    // Holds a reference and reads the fields afresh at each call, so it shows the state after the
    // latest reset. The order is 640x480, 800x600, 1024x768, 1280x1024.
    auto flags = [&g] {
        return std::vector<bool>{g.m640x480, g.m800x600, g.m1024x768, g.m1280x1024};
    };
    // A size equal to the desktop still fits, so 1024x768 is offered, while 1280x1024 is too large
    // in both directions.
    EXPECT_EQ(flags(), (std::vector<bool>{true, true, true, false}));
    g.ResetNative(nullptr, 1024, 768, true);
    EXPECT_EQ(flags(), (std::vector<bool>{false, false, true, false}));
    // The new window is 800x600, yet 1024x768 must be offered again: the limit is the desktop's
    // size, not the window's.
    g.ResetNative(nullptr, 800, 600, false);
    EXPECT_EQ(flags(), (std::vector<bool>{true, true, true, false}));
}

// Start-up in a window fills both parameter sets, so the full-screen values can be checked without
// ever switching.
TEST(GraphicsDeviceTest, WindowedAndFullScreenParameterSets) {
    auto made = MakeGraphics(800, 600);
    const Graphics& g = *made.graphics;
    EXPECT_EQ(g.mWindowedParameters.backBufferFormat, PixelFormat::X8R8G8B8);  // the desktop's
    EXPECT_EQ(g.mWindowedParameters.swapEffect, SwapEffect::Discard);
    EXPECT_TRUE(g.mWindowedParameters.windowed);
    EXPECT_EQ(g.mFullscreenParameters.swapEffect, SwapEffect::Flip);
    EXPECT_EQ(g.mFullscreenParameters.backBufferCount, 1u);
    EXPECT_EQ(g.mFullscreenParameters.presentationInterval, 1u);
    // Compares addresses, not contents: the active pointer must refer to the windowed set inside
    // this same Graphics.
    EXPECT_EQ(g.mActiveParameters, &g.mWindowedParameters);
    EXPECT_EQ(made.device->Parameters().backBufferWidth, 800u);
    EXPECT_EQ(made.device->Parameters().autoDepthStencilFormat, PixelFormat::D24S8);
    EXPECT_TRUE(g.mActiveStencil);
    // The last step text shows that start-up ran to its end. The std::string makes this a
    // comparison of text.
    EXPECT_EQ(App::mCurrentStep, std::string("Graphics::Initialize(27)"));
}

// Global because the observer is a plain function that receives only the step text and has nowhere
// else to put it.
std::vector<std::string> gSteps;
void RecordStep(const char* step) { gSteps.push_back(step); }

// Start-up writes every step text in order, so a crash report tells how far
// it came; Defaults writes its own texts inside step 25.
TEST(GraphicsDeviceTest, StartUpWritesEveryStepTextInOrder) {
    // Runs one start-up and returns its step texts. The result is a copy, so the clear at the
    // start of the next run leaves earlier results alone.
    auto stepsOf = [](const std::function<void(HeadlessRenderConfig&)>& configure) {
        gSteps.clear();
        // Must be set before the Graphics is made, since the steps are written during its
        // start-up. It is taken off again before the Graphics is destroyed, so teardown can add
        // nothing to the list.
        Graphics::SetStepObserver(RecordStep);
        auto made = MakeGraphics(800, 600, true, configure);
        Graphics::SetStepObserver(nullptr);
        return gSteps;
    };
    // 25 steps, then the 19 of Defaults and its "ok", then steps 26 and 27: 47 texts in all,
    // compared one by one, so a missing, extra or misplaced text fails.
    std::vector<std::string> expected;
    for (int i = 1; i <= 25; ++i) expected.push_back("Graphics::Initialize(" + std::to_string(i) + ")");
    for (int i = 1; i <= 19; ++i) expected.push_back("Graphics::Defaults(" + std::to_string(i) + ")");
    expected.push_back("Graphics::Defaults(ok)");
    expected.push_back("Graphics::Initialize(26)");
    expected.push_back("Graphics::Initialize(27)");
    // The empty braces make an empty std::function, which MakeGraphics checks for before calling.
    EXPECT_EQ(stepsOf({}), expected);

    // A device that cannot be made in any mode stops at the last attempt;
    // no desktop mode stops at its own step.
    const std::vector<std::string> noDevice =
        stepsOf([](HeadlessRenderConfig& c) { c.createFails[0] = c.createFails[1] = c.createFails[2] = true; });
    // Calling back() on an empty vector is undefined, so the test has to stop here if nothing was
    // recorded.
    ASSERT_FALSE(noDevice.empty());
    EXPECT_EQ(noDevice.back(), "Graphics::Initialize(17)");
    EXPECT_EQ(noDevice.size(), 17u);
    const std::vector<std::string> noDesktop = stepsOf([](HeadlessRenderConfig& c) { c.desktopModeFails = true; });
    ASSERT_FALSE(noDesktop.empty());
    EXPECT_EQ(noDesktop.back(), "Graphics::Initialize(5)");
    // Both failed start-ups above recorded a message box; clearing them keeps them out of a later
    // test's count.
    platform::ClearRecordedMessageBoxes();
}

// Reads the states back from the device instead of the log, which the fixture has already cleared
// after creation.
TEST_F(GraphicsTest, DefaultsAfterCreation) {
    const HeadlessRenderDevice& d = device();
    struct Case {
        RenderState state;
        uint32_t value;
    };
    const Case cases[] = {
        {RenderState::DitherEnable, 1},
        {RenderState::ShadeMode, uint32_t(ShadeMode::Gouraud)},
        {RenderState::FillMode, uint32_t(FillMode::Solid)},
        {RenderState::CullMode, uint32_t(CullMode::CounterClockwise)},
        {RenderState::SrcBlend, uint32_t(Blend::SrcAlpha)},
        {RenderState::DestBlend, uint32_t(Blend::InvSrcAlpha)},
        {RenderState::AlphaBlendEnable, 0},
        {RenderState::ZEnable, 1},
        {RenderState::ZWriteEnable, 1},
        {RenderState::Lighting, 1},
        {RenderState::SpecularEnable, 1},
        {RenderState::StencilEnable, 1},
        {RenderState::StencilFunc, uint32_t(CompareFunc::Always)},
        {RenderState::StencilPass, uint32_t(StencilOp::Replace)},
        {RenderState::SpecularMaterialSource, uint32_t(MaterialSource::Material)},
    };
    for (const Case& c : cases) EXPECT_EQ(d.GetRenderState(c.state), c.value) << RenderStateName(c.state);
    EXPECT_EQ(d.GetTextureStageState(0, StageState::MagFilter), uint32_t(TextureFilter::Linear));
    EXPECT_EQ(d.GetTextureStageState(0, StageState::MinFilter), uint32_t(TextureFilter::Linear));
    EXPECT_EQ(d.GetTextureStageState(0, StageState::AddressU), uint32_t(TextureAddress::Wrap));
    EXPECT_EQ(d.GetTextureStageState(0, StageState::AlphaOp), uint32_t(TextureOp::SelectArg1));
    // The device keeps float states as the raw bits of the float in a uint32_t, so the expected
    // value is converted the same way.
    EXPECT_EQ(d.GetTextureStageState(0, StageState::MipMapLodBias), std::bit_cast<uint32_t>(0.0f));
    EXPECT_EQ(d.GetVertexFormat(), VertexFormat::Mesh);
    EXPECT_EQ(d.GetViewport(), (Viewport{0, 0, 800, 600, 0, 1}));
    EXPECT_EQ(g().mMode, Graphics::Mode::Mode3D);
    EXPECT_EQ(g().mCullMode, CullMode::CounterClockwise);
    EXPECT_FALSE(g().mMirror);
    EXPECT_EQ(g().mFrameNumber, 0);
    EXPECT_EQ(App::mCurrentStep, std::string("Graphics::Initialize(27)"));
}

// What Defaults sends on a freshly reset device, and nothing more.
TEST_F(GraphicsTest, DefaultsSendExactlyTheListedStates) {
    // SetUp left the log empty, so it now holds just what this reset sends.
    g().ResetDevice();
    std::vector<RenderState> sent;
    std::vector<StageState> stages;
    for (const RecordedCall& c : device().Log()) {
        // The first view transform marks the end of the states under test; states sent after it
        // are not counted.
        if (c.call == DeviceCall::SetTransform && c.index == int(TransformKind::View)) break;
        // The log keeps a render state in index but a texture stage state in stageState, so the
        // two are read from different fields.
        if (c.call == DeviceCall::SetRenderState) sent.push_back(RenderState(c.index));
        if (c.call == DeviceCall::SetTextureStageState) stages.push_back(c.stageState);
    }
    using RS = RenderState;
    // The vectors are compared element by element, so the order counts as well as the content, and
    // one additional state fails the test.
    const std::vector<RS> expected = {
        RS::DitherEnable, RS::ShadeMode,     RS::Clipping,          RS::CullMode,
        RS::FillMode,     RS::SpecularMaterialSource, RS::SrcBlend, RS::DestBlend,
        RS::ZEnable,      RS::SpecularEnable, RS::Lighting,     RS::AlphaBlendEnable,
        RS::FogEnable,    RS::StencilEnable, RS::StencilFunc,       RS::StencilPass,
        RS::ZWriteEnable};
    EXPECT_EQ(sent, expected);
    const std::vector<StageState> expectedStages = {StageState::MipMapLodBias, StageState::MagFilter,
                                                    StageState::MinFilter, StageState::AlphaOp,
                                                    StageState::AddressU, StageState::AddressV};
    EXPECT_EQ(stages, expectedStages);
    // A bare ResetDevice ends with the texts of Defaults; the Initialize steps that follow them at
    // start-up are not written.
    EXPECT_EQ(App::mCurrentStep, std::string("Graphics::Defaults(ok)"));
}

// Gives lights, fog, ambient and transforms recognisable values, loses the device during Present,
// and checks that the same values are back on the device. The mirror is the exception and must
// come back switched off.
TEST_F(GraphicsTest, LostDeviceIsResetAndEverythingComesBack) {
    Light light(&g());
    light.mDiffuse = Color(0.5f, 0.25f, 1.0f, 1.0f);
    light.SetTarget(0, -1, 0);
    g().SetLight(3, &light);
    g().SetAmbient(0xFF404040u);
    g().SetFogColor(0xFF112233u);
    g().SetFogRange(100, 900);
    g().SetFogEnable(true, true);
    Matrix view = Matrix::LookAtLH(Vec3(5, 5, -20), Vec3(0, 0, 0), Vec3(0, 1, 0));
    g().SetView(view);
    g().SetViewport(1, 0);  // which also resets the world
    Matrix world = Matrix::Translation(1, 2, 3);
    // Has to come after SetViewport, which would otherwise wipe this matrix before the loss is
    // even tested.
    g().SetWorld(world);
    g().mMirror = true;
    // Sends the cull mode for the mirrored state to the device, so the check after the reset
    // starts from a refreshed mode.
    g().RefreshCullMode();
    // Graphics worked this matrix out itself, so it is saved before the loss to have something to
    // compare with.
    const platform::DeviceMatrix projection = device().GetTransform(TransformKind::Projection);

    // Scripts the outcome of the coming Present: the device reports itself lost, and Present has
    // to do the reset on its own.
    device().Config().presentScript = {PresentResult::DeviceLost};
    device().ClearLog();
    g().Present();
    EXPECT_EQ(device().Calls(DeviceCall::Reset).size(), 1u);
    // The frame whose Present found the device lost is still counted.
    EXPECT_EQ(g().mFrameNumber, 1);
    EXPECT_FALSE(g().mMirror);
    EXPECT_EQ(State(RenderState::CullMode), uint32_t(CullMode::CounterClockwise));
    EXPECT_EQ(State(RenderState::Ambient), 0xFF404040u);
    EXPECT_EQ(State(RenderState::FogColor), 0xFF112233u);
    EXPECT_EQ(State(RenderState::FogEnable), 1u);
    EXPECT_EQ(device().GetRenderStateFloat(RenderState::FogStart), 100.0f);
    EXPECT_EQ(device().GetRenderStateFloat(RenderState::FogEnd), 900.0f);
    EXPECT_TRUE(device().IsLightEnabled(3));
    DeviceLight l;
    ASSERT_TRUE(device().GetLight(3, l));
    EXPECT_EQ(l.diffuse.g, 0.25f);
    // Exact equality is intended, as the matrices should come back unchanged and not merely close.
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(device().GetTransform(TransformKind::View).m[i], view.m[i]);
        EXPECT_EQ(device().GetTransform(TransformKind::World).m[i], world.m[i]);
    }
    EXPECT_EQ(device().GetTransform(TransformKind::Projection), projection);
    // The device's viewport is the whole window until the game sets another.
    EXPECT_EQ(device().GetViewport(), (Viewport{0, 0, 800, 600, 0, 1}));
    // Presents count frames whatever happened.
    device().Config().presentScript = {PresentResult::DeviceLost};
    // This time the reset after the loss fails as well, and the frame number must still go from 1
    // to 2.
    device().Config().resetFailures = 1;
    g().Present();
    EXPECT_EQ(g().mFrameNumber, 2);
}

namespace {
// The value -1 means that no exit was requested.
int gExitCode = -1;
// Stands in for leaving the process: it notes the code and returns, so the test can go on and
// check it.
void RecordExit(int code) { gExitCode = code; }
}  // namespace

TEST_F(GraphicsTest, FailedFullScreenSwitchShowsItsBoxAndExitsWithFailure) {
    Graphics::SetExitHandler(RecordExit);
    // The variable is global, so a code from an earlier run in the same process must not pass for
    // this one.
    gExitCode = -1;
    device().Config().resetFailures = 1;
    device().Config().resetError = "mode not available";
    g().ResetNative(nullptr, 1024, 768, true);
    // Taken off before the checks, because a failing ASSERT leaves the test at once and would keep
    // the handler installed for later tests.
    Graphics::SetExitHandler(nullptr);
    ASSERT_EQ(platform::RecordedMessageBoxes().size(), 1u);
    EXPECT_EQ(platform::RecordedMessageBoxes()[0].title, "Graphics::Reset");
    EXPECT_EQ(platform::RecordedMessageBoxes()[0].text, "mode not available");
    EXPECT_EQ(gExitCode, Graphics::kResetFailureExitCode);
    // Guards the constant itself: were it ever set to 0, the line above would still pass while the
    // process reported success.
    EXPECT_NE(gExitCode, 0);
}

// Goes from the 800x600 window to 1024x768 full screen and checks that what was set before the
// switch is on the device after it.
TEST_F(GraphicsTest, FullScreenToggleKeepsTransformsFogAndLights) {
    Light light(&g());
    g().SetLight(0, &light);
    g().SetFogColor(0xFF010203u);
    g().SetDepthRange(20, 3000);
    g().ResetNative(nullptr, 1024, 768, true);
    EXPECT_EQ(device().Parameters().backBufferWidth, 1024u);
    EXPECT_FALSE(device().Parameters().windowed);
    EXPECT_TRUE(device().IsLightEnabled(0));
    EXPECT_EQ(State(RenderState::FogColor), 0xFF010203u);
    // This element is far / (far - near), here 3000 / (3000 - 20), about 1.0067, so it shows that
    // the depth range survived the switch.
    EXPECT_FLOAT_EQ(device().GetTransform(TransformKind::Projection).m[10], 3000.0f / 2980.0f);
}

TEST_F(GraphicsTest, BeginSceneZeroesTheCounters) {
    // Something is drawn first so that both counters are above zero; otherwise the zeroes after
    // BeginScene would prove nothing.
    g().Begin2D(false);
    g().FillRect(0, 0, 5, 5, Color(1, 0, 0, 1));
    EXPECT_GT(g().mStateChanges, 0);
    EXPECT_EQ(g().mDrawCalls, 1);
    g().BeginScene();
    EXPECT_EQ(g().mStateChanges, 0);
    EXPECT_EQ(g().mDrawCalls, 0);
    // The log was empty after SetUp, so a count of one also shows that Begin2D and FillRect did
    // not begin a scene themselves.
    EXPECT_EQ(device().CountOf(DeviceCall::BeginScene), 1);
}

// Names can be looked up by raw number or by PixelFormat.
TEST(GraphicsDeviceTest, FormatNames) {
    EXPECT_STREQ(Graphics::FormatName(20u), "D3DFMT_R8G8B8");
    EXPECT_STREQ(Graphics::FormatName(PixelFormat::R5G6B5), "D3DFMT_R5G6B5");
    EXPECT_STREQ(Graphics::FormatName(31u), "D3DFMT_A2B10G10R10");
    EXPECT_STREQ(Graphics::FormatName(34u), "D3DFMT_G16R16");
    EXPECT_STREQ(Graphics::FormatName(41u), "D3DFMT_P8");
    EXPECT_STREQ(Graphics::FormatName(52u), "D3DFMT_A4L4");
    // Several of these sit right beside named values: 19 is just below 20, 32 and 33 lie between
    // 31 and 34, and 42 and 53 follow 41 and 52. Zero must give the same text and not a null
    // pointer.
    for (uint32_t unknown : {0u, 19u, 32u, 33u, 42u, 53u, 75u})
        EXPECT_STREQ(Graphics::FormatName(unknown), "(unknown)");
}

// Tests store raw values in a registry key, then build a Graphics that reads them at start-up and
// writes its settings back when destroyed.
class GraphicsSettingsTest : public ::testing::Test {
protected:
    // Each test its own key, so no test sees another's values.
    void SetUp() override {
        // The test info exists only while a test is running, which is why the key is built here
        // and not in a constructor of a global.
        const std::string key = std::string("GraphicsTest\\") +
                                ::testing::UnitTest::GetInstance()->current_test_info()->name();
        mRegistry.SetPath(key.c_str());
    }
    // Writes the bytes as they are, so size must match the stored type: 4 for a float, 1 for a
    // flag. The registry is closed again before a Graphics uses the same object.
    void Store(const char* name, const void* bytes, size_t size) {
        mRegistry.Open();
        mRegistry.WriteData(name, bytes, size);
        mRegistry.Close();
    }
    // Turns the quality that Graphics kept into a mip bias: 0 gives -2, 0.5 gives 0 and 1 gives 2.
    // The temporary Graphics writes its settings back as it goes, so the key then holds the kept
    // quality until the next Store.
    float BiasWith(float quality) {
        Store("Texture Quality", &quality, 4);
        return Load().graphics->mTextureQuality * 4 - 2;
    }
    // Used in place of MakeGraphics because the store has to be attached between construction and
    // InitializeNative, which reads the settings.
    graphicstest::Made Load() {
        auto made = std::make_unique<HeadlessRenderDevice>();
        graphicstest::Made m;
        // Taken before the move below; afterwards the local pointer is empty and the Graphics owns
        // the device.
        m.device = made.get();
        m.graphics = std::make_unique<Graphics>(nullptr, true, std::move(made));
        m.graphics->SetSettingsStore(&mRegistry);
        m.graphics->InitializeNative(nullptr, 640, 480, false);
        return m;
    }
    // A member of the fixture, so it outlives every Graphics made in a test body, whose destructor
    // still writes through it.
    Registry mRegistry;
};

TEST_F(GraphicsSettingsTest, TextureQualityGivesTheMipBias) {
    EXPECT_FLOAT_EQ(BiasWith(1.0f), 2.0f);
    EXPECT_FLOAT_EQ(BiasWith(0.0f), -2.0f);
    // Values above 1 are held to 1, so 7 gives 1 * 4 - 2 = 2.
    EXPECT_FLOAT_EQ(BiasWith(7.0f), 2.0f);
    // NaN compares false with any bound, so it needs its own handling; the expected bias of 0
    // means the quality became 0.5.
    EXPECT_FLOAT_EQ(BiasWith(std::numeric_limits<float>::quiet_NaN()), 0.0f);
    const float quality = 1.0f;
    Store("Texture Quality", &quality, 4);
    auto made = Load();
    // BiasWith calculates from the field alone, so this checks that the bias really reaches the
    // device, as float bits.
    EXPECT_EQ(made.device->GetTextureStageState(0, StageState::MipMapLodBias),
              std::bit_cast<uint32_t>(2.0f));
}

TEST_F(GraphicsSettingsTest, MissingValuesKeepTheDefaultsAndSafeModeForbidsTableFog) {
    {
        // The inner block destroys this Graphics before new values are stored, so its write-back
        // cannot overwrite them.
        auto made = Load();
        // Detaches the test's registry, so the defaults are not written into the key that the
        // second half relies on.
        made.graphics->SetSettingsStore(nullptr);
        EXPECT_FLOAT_EQ(made.graphics->mTextureQuality, 0.5f);
        EXPECT_TRUE(made.graphics->mColorMode);
        EXPECT_FALSE(made.graphics->mSafeMode);
        made.graphics->SetFogRange(10, 20);
        EXPECT_EQ(made.device->GetRenderState(RenderState::FogTableMode), uint32_t(FogMode::Linear));
    }
    const uint8_t one = 1, zero = 0;
    Store("SafeMode", &one, 1);
    Store("ColorMode", &zero, 1);
    auto made = Load();
    EXPECT_TRUE(made.graphics->mSafeMode);
    EXPECT_FALSE(made.graphics->mColorMode);
    made.graphics->SetFogRange(10, 20);
    // The same fog range that gave linear table fog above must now leave table fog off and use
    // vertex fog instead.
    EXPECT_EQ(made.device->GetRenderState(RenderState::FogTableMode), uint32_t(FogMode::None));
    EXPECT_EQ(made.device->GetRenderState(RenderState::FogVertexMode), uint32_t(FogMode::Linear));
    // The destructor writes the settings back.
    made.graphics->mTextureQuality = 0.25f;
    // Runs the destructor now, while the test can still read the result. The device belongs to the
    // Graphics and goes with it, so made.device must not be used from here on.
    made.graphics.reset();
    mRegistry.Open();
    EXPECT_EQ(mRegistry.ReadFloat("Texture Quality"), 0.25f);
    mRegistry.Close();
}

}  // namespace
