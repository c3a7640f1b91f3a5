// The device's life: settings, display and depth formats, creation with its
// fallbacks, the default state, loss and reset, the frame calls, and the
// texture cache. The drawing state is in GraphicsState.cpp.
#include "framework/graphics/Graphics.h"

#include <strings.h>

#include <cmath>
#include <cstdlib>

#include "framework/app/App.h"
#include "framework/graphics/Light.h"
#include "framework/util/Registry.h"
#include "platform/MessageBox.h"
#include "platform/Window.h"

using platform::PixelFormat;
using platform::RenderState;
using platform::StageState;

namespace {

// The window sizes the options offer.
constexpr uint32_t kGameSizes[4][2] = {{640, 480}, {800, 600}, {1024, 768}, {1280, 1024}};

// Adjacent string literals join at compile time, so each macro expands to a run of numbered step
// texts.
#define TB_STEPS_1_TO_9(prefix) prefix "(1)", prefix "(2)", prefix "(3)", prefix "(4)", \
    prefix "(5)", prefix "(6)", prefix "(7)", prefix "(8)", prefix "(9)"
#define TB_STEPS_10_TO_19(prefix) prefix "(10)", prefix "(11)", prefix "(12)", prefix "(13)", \
    prefix "(14)", prefix "(15)", prefix "(16)", prefix "(17)", prefix "(18)", prefix "(19)"

// Holds 27 texts for steps 1 to 27. Step indexes it without a range check, so a new step number
// needs a new entry here.
const char* const kInitializeSteps[] = {
    TB_STEPS_1_TO_9("Graphics::Initialize"), TB_STEPS_10_TO_19("Graphics::Initialize"),
    "Graphics::Initialize(20)", "Graphics::Initialize(21)", "Graphics::Initialize(22)",
    "Graphics::Initialize(23)", "Graphics::Initialize(24)", "Graphics::Initialize(25)",
    "Graphics::Initialize(26)", "Graphics::Initialize(27)"};
const char* const kDefaultsSteps[] = {TB_STEPS_1_TO_9("Graphics::Defaults"),
                                      TB_STEPS_10_TO_19("Graphics::Defaults")};
constexpr const char* kDefaultsDone = "Graphics::Defaults(ok)";

// The start-up failures name the platform calls that failed, as the
// messages always have.
constexpr const char* kNoGraphicsTitle = "OpenGL Error";
constexpr const char* kNoGraphicsText = "Failed: SDL_Init(SDL_INIT_VIDEO)";
constexpr const char* kNoDesktopText = "Failed: SDL_GetDesktopDisplayMode(0,&mDesktopMode)";

Graphics::ExitHandler gExitHandler = nullptr;

// An installed handler may return, so code after a call to this must cope with still running.
void ExitProgram(int code) {
    if (gExitHandler)
        gExitHandler(code);
    else
        std::exit(code);
}

// A higher rank wins when the display modes are listed. Formats outside this group rank 0, which
// can never beat the starting best of 0.
int Rank32(PixelFormat f) {
    switch (f) {
        case PixelFormat::R8G8B8: return 1000;
        case PixelFormat::X8R8G8B8: return 900;
        case PixelFormat::A8R8G8B8: return 800;
        default: return 0;
    }
}

int Rank16(PixelFormat f) {
    switch (f) {
        case PixelFormat::R5G6B5: return 1000;
        case PixelFormat::X1R5G5B5: return 900;
        case PixelFormat::A1R5G5B5: return 800;
        case PixelFormat::A4R4G4B4: return 700;
        default: return 0;
    }
}

void* NativeOf(platform::Window* window) { return window ? window->NativeHandle() : nullptr; }

}  // namespace

// The device may be null here; OpenAndEnumerate then creates one and points the link at it.
Graphics::Graphics(App* owner, bool wantsStencil, std::unique_ptr<platform::RenderDevice> device)
    : mWantsStencil(wantsStencil),
      mOwner(owner),
      mFrustum(std::make_unique<Frustum>(this)),
      mDevice(std::move(device)),
      mDeviceLink(std::make_shared<DeviceLink>()) {
    mDeviceLink->device = mDevice.get();
    // The three points lie at y = 0, the same plane that InitializeNative sets again once the
    // device exists.
    mGroundPlane = Plane::FromPoints(Vec3(0, 0, 0), Vec3(0, 0, 1), Vec3(1, 0, 1));
}

Graphics::~Graphics() {
    // Textures still listed are dropped, not released: their owners may
    // still hold them, and their images let go of nothing once the device
    // link is cleared.
    mTextures.clear();
    mTextureDirectory.clear();
    mHasTextureDirectory = false;
    for (Light*& light : mLights)
        if (light) {
            // Lights are not deleted here; they are told that they have no slot and no owner, so
            // they do not keep a pointer to this object.
            light->mSlot = -1;
            light->mOwner = nullptr;
            light = nullptr;
        }
    // The link is cleared before the device is destroyed, so whoever still shares it finds null
    // instead of a dangling pointer.
    mDeviceLink->device = nullptr;
    mDevice.reset();
    mFrustum.reset();
    // This still reaches the registry through Settings, so the registry, and the app when it
    // supplies it, must outlive this object.
    SaveSettings();
}

App* Graphics::Owner() const { return mOwner ? mOwner : App::Instance; }

Registry* Graphics::Settings() const {
    // A registry set directly on this object takes precedence over the app's.
    if (mSettings) return mSettings;
    App* app = Owner();
    return app ? app->mRegistry : nullptr;
}

void Graphics::SetExitHandler(ExitHandler handler) { gExitHandler = handler; }

Graphics::StepObserver Graphics::sStepObserver = nullptr;

void Graphics::SetStepObserver(StepObserver observer) { sStepObserver = observer; }

// n runs from 1 to 27. The text is stored before the observer is called, so the observer sees the
// current step in App as well.
void Graphics::Step(int n) {
    App::mCurrentStep = kInitializeSteps[n - 1];
    if (sStepObserver) sStepObserver(App::mCurrentStep);
}

void Graphics::DefaultsStep(int n) {
    App::mCurrentStep = kDefaultsSteps[n - 1];
    if (sStepObserver) sStepObserver(App::mCurrentStep);
}

// --- settings --------------------------------------------------------------

void Graphics::LoadSettings() {
    Registry* registry = Settings();
    if (!registry) return;
    registry->Open();
    // A value that is absent leaves the member as it was, so defaults survive a first run.
    if (registry->Exists("Texture Quality")) mTextureQuality = registry->ReadFloat("Texture Quality");
    if (registry->Exists("ColorMode")) mColorMode = registry->ReadBool("ColorMode");
    if (registry->Exists("SafeMode")) mSafeMode = registry->ReadBool("SafeMode");
    registry->Close();
    // The file is the player's to edit: a quality outside 0..1 (or not a
    // number) would give a wild level-of-detail bias.
    if (std::isnan(mTextureQuality)) mTextureQuality = 0.5f;
    // A NaN passes both limits, since comparisons with it are false; that is why it is replaced
    // before them.
    if (mTextureQuality < 0.0f) mTextureQuality = 0.0f;
    if (mTextureQuality > 1.0f) mTextureQuality = 1.0f;
}

void Graphics::SaveSettings() {
    Registry* registry = Settings();
    if (!registry) return;
    registry->Open();
    registry->WriteFloat("Texture Quality", mTextureQuality);
    registry->WriteBool("ColorMode", mColorMode);
    registry->WriteBool("SafeMode", mSafeMode);
    registry->Close();
}

// Maps quality 0..1 linearly onto a bias of -2..2: 0 gives -2, 0.5 gives 0 and 1 gives 2.
// LoadSettings keeps the quality in that range.
float Graphics::MipBias() const { return mTextureQuality * 4.0f - 2.0f; }

void Graphics::SetTextureDirectory(const char* directory) {
    // The flag keeps a null directory apart from an empty one, as both store an empty string.
    mHasTextureDirectory = directory != nullptr;
    mTextureDirectory = directory ? directory : "";
}

const char* Graphics::FormatName(PixelFormat format) { return FormatName(uint32_t(format)); }

const char* Graphics::FormatName(uint32_t format) {
    static const char* const kNames20to31[] = {
        "D3DFMT_R8G8B8",   "D3DFMT_A8R8G8B8", "D3DFMT_X8R8G8B8", "D3DFMT_R5G6B5",
        "D3DFMT_X1R5G5B5", "D3DFMT_A1R5G5B5", "D3DFMT_A4R4G4B4", "D3DFMT_R3G3B2",
        "D3DFMT_A8",       "D3DFMT_A8R3G3B2", "D3DFMT_X4R4G4B4", "D3DFMT_A2B10G10R10"};
    // The table starts at format number 20, so its order must follow the numbers; 23 picks the
    // fourth entry.
    if (format >= 20 && format <= 31) return kNames20to31[format - 20];
    switch (format) {
        case 34: return "D3DFMT_G16R16";
        case 40: return "D3DFMT_A8P8";
        case 41: return "D3DFMT_P8";
        case 50: return "D3DFMT_L8";
        case 51: return "D3DFMT_A8L8";
        case 52: return "D3DFMT_A4L4";
        default: return "(unknown)";
    }
}

// --- formats and parameters --------------------------------------------------

PixelFormat Graphics::ChooseDepthFormat(PixelFormat displayFormat, bool& stencil) {
    // Both lists are in order of preference and the first format the device accepts wins. With
    // stencil wanted but unavailable, the plain list is tried and stencil comes back false. With
    // stencil not wanted, the stencil formats are a last resort and stencil then comes back true.
    // Unknown means that nothing matched.
    static const PixelFormat kWithStencil[] = {PixelFormat::D24S8, PixelFormat::D24X4S4,
                                               PixelFormat::D15S1};
    static const PixelFormat kWithout[] = {PixelFormat::D32, PixelFormat::D16, PixelFormat::D24X8};
    auto fits = [&](PixelFormat depth) {
        // Without a device nothing fits, so the choice ends as Unknown.
        return mDevice && mDevice->DepthStencilMatch(displayFormat, displayFormat, depth);
    };
    auto first = [&](const PixelFormat* list, size_t n) {
        for (size_t i = 0; i < n; ++i)
            if (fits(list[i])) return list[i];
        return PixelFormat::Unknown;
    };
    PixelFormat found = PixelFormat::Unknown;
    if (mWantsStencil) found = first(kWithStencil, 3);
    stencil = found != PixelFormat::Unknown;
    if (found == PixelFormat::Unknown) found = first(kWithout, 3);
    if (found == PixelFormat::Unknown && !mWantsStencil) {
        found = first(kWithStencil, 3);
        stencil = found != PixelFormat::Unknown;
    }
    return found;
}

// `steps` writes the start-up step texts; a reset builds the same sets
// without them.
void Graphics::BuildParameters(bool steps) {
    auto step = [&](int n) {
        if (steps) Step(n);
    };
    step(8);
    platform::PresentParameters& w = mWindowedParameters;
    // Starting from a fresh structure keeps values of an earlier build from lingering after a
    // reset.
    w = platform::PresentParameters{};
    w.backBufferWidth = uint32_t(mWidth);
    w.backBufferHeight = uint32_t(mHeight);
    w.backBufferFormat = mDesktopMode.format;
    step(9);
    w.swapEffect = platform::SwapEffect::Discard;
    w.window = mNativeWindow;
    w.windowed = true;
    step(10);
    w.enableAutoDepthStencil = true;
    w.autoDepthStencilFormat = ChooseDepthFormat(mDesktopMode.format, mWindowedStencil);

    step(11);
    platform::PresentParameters& f = mFullscreenParameters;
    f = platform::PresentParameters{};
    f.backBufferWidth = uint32_t(mWidth);
    f.backBufferHeight = uint32_t(mHeight);
    f.backBufferFormat = mFullscreenFormat;
    step(12);
    f.backBufferCount = 1;
    step(13);
    f.swapEffect = platform::SwapEffect::Flip;
    f.window = mNativeWindow;
    f.windowed = false;
    step(14);
    f.enableAutoDepthStencil = true;
    f.autoDepthStencilFormat = ChooseDepthFormat(mFullscreenFormat, mFullscreenStencil);
    step(15);
    f.fullScreenRefreshRate = 0;
    f.presentationInterval = 1;

    step(16);
    // Both sets are built whichever is in use. The pointer refers to a member, so it stays valid
    // for CreateDevice, ResetDevice and Present, all of which need this function to have run. The
    // stencil flag must change along with it, because Clear relies on it.
    mActiveParameters = mFullscreen ? &mFullscreenParameters : &mWindowedParameters;
    mActiveStencil = mFullscreen ? mFullscreenStencil : mWindowedStencil;
}

bool Graphics::OpenAndEnumerate() {
    Step(4);
    // A device passed to the constructor is kept. The link is refreshed afterwards because the
    // device may have just been created.
    if (!mDevice) mDevice = platform::CreateRenderDevice();
    mDeviceLink->device = mDevice.get();
    if (!mDevice->Open()) {
        platform::ShowMessageBox(kNoGraphicsTitle, kNoGraphicsText);
        return false;
    }
    Step(5);
    if (!mDevice->GetDesktopMode(mDesktopMode)) {
        platform::ShowMessageBox(kNoGraphicsTitle, kNoDesktopText);
        return false;
    }
    Step(6);
    int best16 = 0, best32 = 0;
    const uint32_t count = mDevice->ModeCount();
    for (uint32_t i = 0; i < count; ++i) {
        platform::DisplayMode mode;
        // A mode that cannot be read is skipped and does not end the listing.
        if (!mDevice->GetMode(i, mode)) continue;
        for (int k = 0; k < 4; ++k)
            if (mode.width == kGameSizes[k][0] && mode.height == kGameSizes[k][1]) mSizeListed[k] = true;
        // The comparison is strict, so a format replaces the choice only when it ranks higher. If
        // no mode has a 32-bit format, mBest32 keeps its earlier value; the 16-bit choice below
        // works the same way.
        if (Rank32(mode.format) > best32) {
            best32 = Rank32(mode.format);
            mBest32 = mode.format;
        }
        if (Rank16(mode.format) > best16) {
            best16 = Rank16(mode.format);
            mBest16 = mode.format;
        }
    }
    return true;
}

// Full screen takes the display's own modes; a window may have any size
// that fits the desktop, so a display without an 800x600 mode (a virtual X
// server) still offers the game's default size in a window.
void Graphics::UpdateSizeFlags() {
    // The flags stand in the order of kGameSizes. In a window on a 1152x864 desktop the first
    // three sizes are offered, and 1280x1024 only if the display lists it. mDesktopMode,
    // mSizeListed and mFullscreen must be set beforehand.
    bool* flags[4] = {&m640x480, &m800x600, &m1024x768, &m1280x1024};
    for (int k = 0; k < 4; ++k) {
        const bool fits = uint32_t(kGameSizes[k][0]) <= mDesktopMode.width &&
                          uint32_t(kGameSizes[k][1]) <= mDesktopMode.height;
        *flags[k] = mSizeListed[k] || (!mFullscreen && fits);
    }
}

bool Graphics::CreateDevice() {
    using platform::VertexProcessing;
    const VertexProcessing modes[] = {VertexProcessing::Hardware, VertexProcessing::Mixed,
                                      VertexProcessing::Software};
    Step(17);
    // Hardware vertex processing is tried first and software last, and the first mode that
    // succeeds ends the search. All attempts use the same active parameters.
    for (VertexProcessing mode : modes)
        if (mDevice->CreateDevice(*mActiveParameters, mode)) return true;
    return false;
}

// --- initialisation ------------------------------------------------------------

void Graphics::Initialize(platform::Window* window, int width, int height, bool fullscreen) {
    mWindow = window;
    InitializeNative(NativeOf(window), width, height, fullscreen);
}

void Graphics::InitializeNative(void* nativeWindow, int width, int height, bool fullscreen) {
    Step(1);
    mNativeWindow = nativeWindow;
    mWidth = width;
    mHeight = height;
    mFullscreen = fullscreen;
    Step(2);
    mFrameNumber = 0;
    Step(3);
    // Settings come before the formats are chosen, because the colour mode read here decides
    // between them below.
    LoadSettings();
    if (!OpenAndEnumerate()) {
        mFailed = true;
        return;
    }
    UpdateSizeFlags();
    Step(7);
    // The colour mode picks the 16-bit format when on and the 32-bit one when off, so the modes
    // must have been enumerated by now.
    mFullscreenFormat = mColorMode ? mBest16 : mBest32;
    BuildParameters(true);
    if (!CreateDevice()) {
        const std::string error = mDevice->LastError();
        platform::ShowMessageBox("Graphics::Initialize", error.c_str());
        mFailed = true;
        return;
    }
    Step(18);
    // A new device starts with its own state, so the cached values must be forgotten before the
    // first call that sets any.
    ForgetDeviceState();
    Step(19);
    mFailed = false;
    Step(20);
    Clear(0.0f, 0.0f, 0.0f);
    Step(21);
    mCaps = mDevice->Caps();
    Step(22);
    SetViewport(0, 0);
    Step(23);
    SetDepthRange(kDefaultNear, kDefaultFar);
    Step(24);
    SetGroundPlane(Vec3(0, 0, 0), Vec3(0, 0, 1), Vec3(1, 0, 1));
    Step(25);
    Defaults();
    Step(26);
    SetTextureStageState(0, StageState::MipMapLodBias, std::bit_cast<uint32_t>(MipBias()));
    // The device is ready: the last text stays for the crash report.
    Step(27);
}

// Marks the remembered render states, stage states, texture, vertex format and material as
// unknown. It must follow device creation or a reset and come before Defaults or RestoreState, or
// a cached value could be taken for one the device holds.
void Graphics::ForgetDeviceState() {
    for (Cached& c : mRenderStates) c.known = false;
    for (auto& stage : mStageStates)
        for (Cached& c : stage) c.known = false;
    mBoundTexture.known = false;
    mVertexFormat.known = false;
    mSentMaterialKnown = false;
}

// Used at start-up and again by RestoreState after each reset, so its step texts appear on a reset
// too, although BuildParameters is silent then.
void Graphics::Defaults() {
    using platform::CullMode;
    DefaultsStep(1);
    SetRenderState(RenderState::DitherEnable, 1);
    DefaultsStep(2);
    SetRenderState(RenderState::ShadeMode, uint32_t(platform::ShadeMode::Gouraud));
    DefaultsStep(3);
    SetRenderState(RenderState::Clipping, 1);
    DefaultsStep(4);
    // The mirror flag is cleared before the cull mode is refreshed, so the refresh does not see a
    // mirrored state.
    mMirror = false;
    RefreshCullMode();
    DefaultsStep(5);
    SetRenderState(RenderState::FillMode, uint32_t(platform::FillMode::Solid));
    DefaultsStep(6);
    SetTextureStageState(0, StageState::MipMapLodBias, std::bit_cast<uint32_t>(MipBias()));
    DefaultsStep(7);
    SetRenderState(RenderState::SpecularMaterialSource, uint32_t(platform::MaterialSource::Material));
    DefaultsStep(8);
    SetCullMode(CullMode::CounterClockwise, true);
    DefaultsStep(9);
    SetPointFilter(false);
    DefaultsStep(10);
    SetRenderState(RenderState::SrcBlend, uint32_t(platform::Blend::SrcAlpha));
    SetRenderState(RenderState::DestBlend, uint32_t(platform::Blend::InvSrcAlpha));
    DefaultsStep(11);
    // Mode, override material and tint are cleared before Begin3D below, so that it starts from no
    // earlier drawing mode.
    mMode = Mode::Neither;
    mOverrideMaterial = nullptr;
    mTint = false;
    mDynamicMeshes = false;
    DefaultsStep(12);
    if (Blending()) SetBlending(false);
    DefaultsStep(13);
    Begin3D();
    DefaultsStep(14);
    if (HasDevice()) mViewport = mDevice->GetViewport();
    DefaultsStep(15);
    SetTextureWrap();
    DefaultsStep(16);
    SetWorld(nullptr);
    DefaultsStep(17);
    SetDepthTest(true);
    DefaultsStep(18);
    SetDepthWrite(true);
    DefaultsStep(19);
    SetBlending(false);
    // Replaces the last numbered text; during start-up InitializeNative then goes on with step 26.
    App::mCurrentStep = kDefaultsDone;
    if (sStepObserver) sStepObserver(App::mCurrentStep);
}

// --- reset -------------------------------------------------------------------------

void Graphics::Reset(platform::Window* window, int width, int height, bool fullscreen) {
    mWindow = window;
    ResetNative(NativeOf(window), width, height, fullscreen);
}

void Graphics::ResetNative(void* nativeWindow, int width, int height, bool fullscreen) {
    mNativeWindow = nativeWindow;
    mWidth = width;
    mHeight = height;
    mFullscreen = fullscreen;
    // The window, size and screen mode have been stored even when there is no device to reset.
    if (!HasDevice()) return;
    // Needs the new mFullscreen, since sizes are offered by different rules in a window. The
    // formats and parameters that follow depend on it as well.
    UpdateSizeFlags();
    mFullscreenFormat = mColorMode ? mBest16 : mBest32;
    BuildParameters(false);
    if (!mDevice->Reset(*mActiveParameters)) {
        const std::string error = mDevice->LastError();
        platform::ShowMessageBox("Graphics::Reset", error.c_str());
        // A display the game cannot draw on ends it as the failure it is.
        ExitProgram(kResetFailureExitCode);
        // Reached only when an exit handler returns; the state is not restored on a device whose
        // reset failed.
        return;
    }
    ForgetDeviceState();
    RestoreState();
}

void Graphics::ResetDevice() {
    // Reuses the active parameters as they stand; a changed size or screen mode has to go through
    // ResetNative, which rebuilds them.
    if (!HasDevice()) return;
    // A failure here is not reported: the next present tries again.
    mDevice->Reset(*mActiveParameters);
    ForgetDeviceState();
    RestoreState();
}

void Graphics::RestoreState() {
    // World and view are copied because Defaults sets its own world, which would overwrite the
    // values to be restored.
    const Matrix world = mWorld;
    const Matrix view = mViewSource;
    Defaults();
    // The view and projection go back after Defaults, and the lights and fog are sent again from
    // the values kept here, since a reset device no longer has them.
    SetView(view.m);
    ApplyProjection();
    SetWorld(&world);
    for (Light* light : mLights)
        if (light) light->Apply();
    SetAmbient(mAmbient);
    SetFogEnable(mFogOn, false);
    SetFogRange(mFogStart, mFogEnd);
    SetFogColor(mFogColor);
    // The app is told last, when the drawing state is complete again.
    if (App* app = Owner()) {
        app->RefreshMouseScale();
        app->GraphicsRestored();
    }
}

// --- frames ------------------------------------------------------------------------

void Graphics::BeginScene() {
    // The counters restart with each scene, with or without a device, so they describe the current
    // scene alone.
    mStateChanges = 0;
    mDrawCalls = 0;
    if (HasDevice()) mDevice->BeginScene();
}

void Graphics::EndScene() {
    if (HasDevice()) mDevice->EndScene();
}

void Graphics::Clear(uint32_t color) {
    if (!HasDevice()) return;
    uint32_t flags = platform::kClearTarget | platform::kClearZBuffer;
    // Stencil is cleared only if the active depth format has it, as ChooseDepthFormat reported.
    if (mActiveStencil) flags |= platform::kClearStencil;
    mDevice->Clear(flags, color, 1.0f, 0);
}

namespace {
uint32_t PackChannel(float v) {
    const float scaled = v * 255.0f;
    // Written as a negated test so that a NaN also ends as 0. Values are truncated: 0.5 gives
    // 127.5 and so 127, and 1 or more gives 255.
    if (!(scaled > 0.0f)) return 0;
    return scaled >= 255.0f ? 255u : uint32_t(scaled);
}
}  // namespace

void Graphics::Clear(float r, float g, float b) {
    // Alpha is fixed at 255; (1, 0.5, 0) packs to 0xFFFF7F00.
    Clear(0xFF000000u | PackChannel(r) << 16 | PackChannel(g) << 8 | PackChannel(b));
}

void Graphics::Present() {
    if (HasDevice() && mDevice->Present() == platform::PresentResult::DeviceLost) {
        // A lost device is reset with the same parameters and gets its state back before the next
        // frame. The frame number rises in every case, so work done once per frame still moves on.
        mDevice->Reset(*mActiveParameters);
        ForgetDeviceState();
        RestoreState();
    }
    ++mFrameNumber;
}

// --- the texture cache ---------------------------------------------------------

Texture* Graphics::LoadTexture(const char* name, bool shared) {
    if (!name) return nullptr;
    // A request that is not shared skips the search and makes its own texture. That texture is
    // listed too, so a later shared request for the name can find it.
    if (shared)
        for (Texture* t : mTextures)
            if (strcasecmp(t->mName.c_str(), name) == 0) {
                // Names match without regard to case. Each successful load adds one hold, which
                // the caller gives back with one ReleaseTexture.
                ++t->mCount;
                return t;
            }
    Texture* texture = new Texture(this, name);
    mTextures.push_back(texture);
    return texture;
}

Texture* Graphics::ReleaseTexture(Texture* texture) {
    if (!texture) return nullptr;
    // The result is the texture while others still hold it and null once it is deleted, so a
    // caller can store it over its own pointer.
    if (--texture->mCount > 0) return texture;
    for (auto it = mTextures.begin(); it != mTextures.end(); ++it)
        if (*it == texture) {
            // The entry leaves the list before the texture is deleted, so LoadTexture cannot
            // return a dead pointer.
            mTextures.erase(it);
            break;
        }
    delete texture;
    return nullptr;
}
