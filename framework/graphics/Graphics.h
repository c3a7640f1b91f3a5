#pragma once
// The one graphics device of the game, on the render device of the
// platform layer (OpenGL, or the recording headless device).
//
// Its life: settings, the choice of display and depth formats, creation
// with fallbacks, the default state, loss and reset, and the frame calls.
// Its drawing state: 2D and 3D modes, a cache of every render and stage
// state, culling with the mirror mode, materials with a global tint,
// world, view and projection, split-screen viewports, fog, ambient light
// and eight light slots, projection to the screen and back, and filled 2D
// rectangles and triangles on the virtual 800x600 screen. It also keeps
// the texture cache.
//
// Every state change goes through here, whoever makes it: the cache holds
// what the device was last given, so only real changes reach it and no
// direct change can leave the cache stale.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/geometry/Matrix.h"
#include "framework/geometry/Plane.h"
#include "framework/geometry/Vec3.h"
#include "framework/graphics/Color.h"
#include "framework/graphics/Frustum.h"
#include "framework/graphics/Material.h"
#include "framework/graphics/Texture.h"
#include "platform/RenderDevice.h"

class App;
class Camera;
class Registry;
class Light;

namespace platform {
class Window;
}

class Graphics {
public:
    static constexpr int kLightSlots = 8;
    static constexpr float kDefaultNear = 10.0f;
    static constexpr float kDefaultFar = 5000.0f;
    static constexpr float kDepthBias = 0.1f;
    static constexpr float kVirtualWidth = 800.0f;
    static constexpr float kVirtualHeight = 600.0f;
    // The code a failed full-screen switch exits with.
    static constexpr int kResetFailureExitCode = 1;

    enum class Mode { Neither, Mode2D, Mode3D, Unlit };
    enum class Addressing { Neither, Wrap, Clamp, Mirror };

    // owner may be null (App::Instance is used then, when there is one).
    // A device may be handed in (tests hand in a configured headless one);
    // otherwise Initialize makes the backend's own.
    Graphics(App* owner, bool wantsStencil,
             std::unique_ptr<platform::RenderDevice> device = nullptr);
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;
    virtual ~Graphics();

    // ---- the device's life ------------------------------------------------
    void Initialize(platform::Window* window, int width, int height, bool fullscreen);
    // As Initialize, on a window given by its platform handle (the SDL window).
    void InitializeNative(void* nativeWindow, int width, int height, bool fullscreen);
    void Defaults();
    void Reset(platform::Window* window, int width, int height, bool fullscreen);
    void ResetNative(void* nativeWindow, int width, int height, bool fullscreen);
    void ResetDevice();
    void RestoreState();
    void BeginScene();
    void EndScene();
    void Clear(uint32_t color);
    void Clear(float r, float g, float b);
    void Present();
    void LoadSettings();
    void SaveSettings();
    // The settings store; without one, the App's (none without an App).
    void SetSettingsStore(Registry* registry) { mSettings = registry; }
    // A copy of the text; null clears it.
    void SetTextureDirectory(const char* directory);
    static const char* FormatName(platform::PixelFormat format);
    static const char* FormatName(uint32_t format);
    // The colour the frame is cleared to: the fog colour.
    uint32_t ClearColor() const { return mFogColor; }

    // Where a failed full-screen switch ends the program; tests record it.
    using ExitHandler = void (*)(int code);
    static void SetExitHandler(ExitHandler handler);

    // The depth format for a display format, with or without stencil.
    platform::PixelFormat ChooseDepthFormat(platform::PixelFormat displayFormat, bool& stencil);

    // ---- textures -----------------------------------------------------------
    // Shared: the first cached texture of that name (any case) with its
    // count raised; otherwise a new one, cached even when it failed to load.
    Texture* LoadTexture(const char* name, bool shared = true);
    // Lowers the count; at 0 the texture is dropped and deleted and null
    // comes back. Null is ignored.
    Texture* ReleaseTexture(Texture* texture);

    // ---- modes --------------------------------------------------------------
    void Begin2D(bool depthTest);
    void Begin3D();
    // Lit off, vertex colours on: coloured 3D vertices such as shadows.
    void BeginUnlit();

    // ---- cached states ------------------------------------------------------
    // The general route; the named setters below use it too.
    void SetRenderState(platform::RenderState state, uint32_t value);
    void SetRenderStateFloat(platform::RenderState state, float value);
    void SetTextureStageState(int stage, platform::StageState state, uint32_t value);
    // What the device was last given (its starting value when unknown).
    uint32_t RenderStateValue(platform::RenderState state) const;
    uint32_t TextureStageValue(int stage, platform::StageState state) const;

    void SetCullMode(platform::CullMode mode, bool remember);
    void RefreshCullMode();
    platform::CullMode DeviceCullMode() const;
    // Puts a device cull mode read with DeviceCullMode back as it was.
    void RestoreDeviceCullMode(platform::CullMode mode);

    void SetTextureWrap();
    void SetTextureClamp();
    void SetTextureMirror();
    void SetTextureAddressing(Addressing addressing);
    Addressing TextureAddressing() const;

    // Blending on or off with stage 0's alpha from the texture and vertex
    // (on) or from the texture alone (off).
    void SetBlending(bool on);
    bool Blending() const;
    void SetPointFilter(bool on);
    bool PointFilter() const;
    void SetDepthTest(bool on);
    bool DepthTest() const;
    void SetDepthWrite(bool on);
    bool DepthWrite() const;
    void SetDepthFunc(platform::CompareFunc func);
    void SetStencilEnable(bool on);
    void SetStencilFunc(platform::CompareFunc func);
    void SetStencilRef(uint32_t ref);
    void SetStencilPass(platform::StencilOp op);
    void SetColorWrite(uint32_t mask);
    void SetAlphaTest(bool on, platform::CompareFunc func = platform::CompareFunc::GreaterEqual,
                      uint32_t ref = 128);
    void SetNormalize(bool on);
    void SetSpecular(bool on);
    void SetLighting(bool on);
    // Diffuse and ambient from the vertex colour (on) or from the material.
    void SetVertexColorMaterial(bool on);
    void SetAlphaOp(platform::TextureOp op);
    void SetVertexFormat(platform::VertexFormat format);
    void SetTexture(platform::TextureHandle texture);

    // ---- tint and material ------------------------------------------------------
    void SetTint(const Color& tint);
    void SetTintAlpha(float alpha);
    void ClearTint();
    void SetOverrideMaterial(Material* material) { mOverrideMaterial = material; }
    void SetMaterial(const Material& material);
    void SetMaterial(const Material* material);

    // ---- transforms ---------------------------------------------------------
    // Null: the identity.
    void SetWorld(const Matrix* world);
    void SetWorld(const Matrix& world) { SetWorld(&world); }
    void SetView(const float* view16);
    void SetView(const Matrix& view) { SetView(view.m); }
    virtual void SetCamera(Camera* camera);
    void SetDepthRange(float nearPlane, float farPlane);
    void AddDepthBias();
    void RemoveDepthBias();

    // ---- viewports and the virtual screen ---------------------------------------
    // sx, sy each -1 (left or top half), 0 (whole) or +1 (right or bottom).
    void SetViewport(int sx, int sy);
    float ScreenX(float x) const;
    float ScreenY(float y) const;
    float ScaleX() const;
    float ScaleY() const;

    // ---- fog, ambient, lights -----------------------------------------------------
    void SetFogEnable(bool on, bool remember);
    void SetFogRange(float start, float end);
    void SetFogColor(uint32_t color);
    void SetAmbient(uint32_t color);
    void SetAmbient(float r, float g, float b);
    // Gives the light the slot (the light that held it loses it) and
    // applies it. A null light empties the slot.
    void SetLight(int slot, Light* light);
    // Switches the slot's light off and empties the slot.
    void EmptyLightSlot(int slot);
    // The light record and switch of one slot, as a Light applies itself.
    void ApplyDeviceLight(int slot, const platform::DeviceLight& light, bool enabled);

    // ---- points ---------------------------------------------------------------
    void SetGroundPlane(Vec3 p0, Vec3 p1, Vec3 p2);
    void ProjectPoint(Vec3& out, const Vec3& point) const;
    Vec3 Project(const Vec3& point) const;
    // Where the window point's line of sight meets the ground plane; the
    // near point when the line runs along the plane.
    Vec3 Unproject(int x, int y) const;

    // ---- 2D fills (virtual screen, scaled, no viewport offset) --------------------------
    void FillRect(int x, int y, int w, int h, const Color& color);
    template <class RectLike>
    void FillRect(const RectLike& r, const Color& color) {
        FillRect(int(r.x), int(r.y), int(r.w), int(r.h), color);
    }
    template <class RectLike>
    void FillRect(const RectLike* r, const Color& color) {
        if (r) FillRect(*r, color);
    }
    void FillTriangle(float x0, float y0, float x1, float y1, float x2, float y2,
                      const Color& color);

    // ---- draws (each counted) -------------------------------------------------------
    void DrawPrimitiveUP(platform::Primitive primitive, uint32_t count, const void* vertices,
                         uint32_t stride);
    void DrawIndexedPrimitiveUP(platform::Primitive primitive, uint32_t minIndex,
                                uint32_t vertexCount, uint32_t count, const uint16_t* indices,
                                const void* vertices, uint32_t stride);
    void DrawPrimitive(platform::Primitive primitive, uint32_t startVertex, uint32_t count);
    void DrawIndexedPrimitive(platform::Primitive primitive, uint32_t minIndex,
                              uint32_t vertexCount, uint32_t startIndex, uint32_t count);
    void SetStreamSource(platform::BufferHandle buffer, uint32_t stride);
    void SetIndices(platform::BufferHandle buffer, uint32_t baseVertex);

    // The render device, for resources (buffers, texture images) and reads.
    // Null before Initialize made one.
    platform::RenderDevice* Device() const { return mDevice.get(); }
    bool HasDevice() const { return mDevice && mDevice->HasDevice(); }
    const std::shared_ptr<DeviceLink>& Link() const { return mDeviceLink; }

    // ---- fields ---------------------------------------------------------------
    bool mWantsStencil;
    Material mCurrentMaterial;
    App* mOwner;
    bool mFailed = false;
    platform::Window* mWindow = nullptr;
    void* mNativeWindow = nullptr;
    int mWidth = 0;
    int mHeight = 0;
    bool mFullscreen = false;
    platform::DeviceCaps mCaps;
    platform::DisplayMode mDesktopMode;
    platform::PixelFormat mFullscreenFormat = platform::PixelFormat::R5G6B5;
    platform::PixelFormat mBest16 = platform::PixelFormat::R5G6B5;
    platform::PixelFormat mBest32 = platform::PixelFormat::R8G8B8;
    bool mWindowedStencil = false;
    bool mFullscreenStencil = false;
    bool mActiveStencil = false;
    float mTextureQuality = 0.5f;
    bool mColorMode = true;  // true: 16-bit full screen
    platform::PresentParameters* mActiveParameters = nullptr;
    platform::PresentParameters mWindowedParameters;
    platform::PresentParameters mFullscreenParameters;
    Plane mGroundPlane;
    platform::Viewport mViewport;
    Matrix mWorld;
    Matrix mView;        // as the device has it (mirrored while the mirror is on)
    Matrix mViewSource;  // as it was given
    Matrix mProjection;
    std::vector<Texture*> mTextures;
    int mFrameNumber = 0;
    int mStateChanges = 0;
    int mDrawCalls = 0;
    bool mDynamicMeshes = false;
    bool mCaching = false;
    bool m640x480 = false;
    bool m800x600 = false;
    bool m1024x768 = false;
    bool m1280x1024 = false;
    // Which of those four sizes the display lists as a mode of its own.
    bool mSizeListed[4] = {false, false, false, false};
    bool mSafeMode = false;
    std::string mTextureDirectory;
    bool mHasTextureDirectory = false;

    // Drawing state.
    Mode mMode = Mode::Neither;
    platform::CullMode mCullMode = platform::CullMode::None;  // as asked, before mirroring
    Light* mLights[kLightSlots] = {};
    uint32_t mAmbient = 0;
    bool mFogOn = false;
    uint32_t mFogColor = 0;
    float mFogStart = 0.0f;
    float mFogEnd = 1.0f;
    Camera* mCamera = nullptr;
    std::unique_ptr<Frustum> mFrustum;
    Matrix mDefaultWorld;
    float mNear = kDefaultNear;
    float mFar = kDefaultFar;
    float mViewportX = 0.0f;
    float mViewportY = 0.0f;
    float mViewportWidth = 0.0f;
    float mViewportHeight = 0.0f;
    bool mTint = false;
    Color mTintColor{1.0f, 1.0f, 1.0f, 1.0f};
    Material* mOverrideMaterial = nullptr;
    bool mMirror = false;

    // Called with each start-up step text as it is written (tests follow
    // the steps with it); null for none.
    using StepObserver = void (*)(const char* step);
    static void SetStepObserver(StepObserver observer);

private:
    static StepObserver sStepObserver;
    struct Cached {
        uint32_t value = 0;
        bool known = false;
    };

    App* Owner() const;
    Registry* Settings() const;
    void Step(int n);
    void DefaultsStep(int n);
    bool OpenAndEnumerate();
    void BuildParameters(bool steps);
    bool CreateDevice();
    void UpdateSizeFlags();
    void ForgetDeviceState();
    void SendCull(platform::CullMode deviceMode);
    void BuildProjection();
    void ApplyProjection();
    void DrawFill(const platform::ScreenVertex* vertices, int triangles, const Color& color);
    float MipBias() const;

    std::unique_ptr<platform::RenderDevice> mDevice;
    std::shared_ptr<DeviceLink> mDeviceLink;
    Cached mRenderStates[platform::kRenderStateCount];
    Cached mStageStates[platform::kTextureStageCount][platform::kStageStateCount];
    Cached mBoundTexture;
    Cached mVertexFormat;
    platform::DeviceMaterial mSentMaterial;
    bool mSentMaterialKnown = false;
    Registry* mSettings = nullptr;
};
