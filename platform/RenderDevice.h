#pragma once
// The render device: a fixed-function 3D device in the shape the game's
// drawing code speaks. Render and texture-stage states, world, view and
// projection transforms, a viewport with a depth range, eight lights, one
// material, three vertex formats, strips and lists (from memory, from vertex
// buffers, indexed), textures with mip levels, clear, present and reset.
//
// Conventions, whatever the backend:
// - Matrices are row-major with row vectors (a point transforms as p x M,
//   the translation is the fourth row), left-handed, and the projection maps
//   visible depth to 0..1.
// - Colours are packed 0xAARRGGBB; texture pixels are the same words, rows
//   top first (texture v = 0 is the top row).
// - Screen vertices are pre-transformed: x and y in render-target pixels
//   (y down), z the depth 0..1; they are clipped to the viewport.
// - Culling is by the winding seen on screen: counter-clockwise culling
//   (the default) drops triangles whose corners run counter-clockwise.
// - Clear covers the viewport only and ignores the write masks.
// - Every state value is a 32-bit word; float states (fog start and end,
//   the mip-map bias) hold the float's bit pattern.
//
// Two backends: OpenGL fixed-function through SDL (the real one), and the
// headless device that records every call for tests
// (platform/headless/HeadlessRenderDevice.h). Both keep a shadow of the
// whole state, so every Get returns what was last set.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// ---------------------------------------------------------------------------
// Formats, numbered as the crash report and the format tables name them.
enum class PixelFormat : uint32_t {
    Unknown = 0,
    R8G8B8 = 20,
    A8R8G8B8 = 21,
    X8R8G8B8 = 22,
    R5G6B5 = 23,
    X1R5G5B5 = 24,
    A1R5G5B5 = 25,
    A4R4G4B4 = 26,
    R3G3B2 = 27,
    A8 = 28,
    A8R3G3B2 = 29,
    X4R4G4B4 = 30,
    A2B10G10R10 = 31,
    G16R16 = 34,
    A8P8 = 40,
    P8 = 41,
    L8 = 50,
    A8L8 = 51,
    A4L4 = 52,
    // Depth and stencil buffers.
    D16Lockable = 70,
    D32 = 71,
    D15S1 = 73,
    D24S8 = 75,
    D24X8 = 77,
    D24X4S4 = 79,
    D16 = 80,
};

// True for the texture formats that carry an alpha channel the game blends.
bool FormatHasAlpha(PixelFormat format);

// ---------------------------------------------------------------------------
// Render states.
enum class RenderState : int {
    ZEnable,
    FillMode,
    ShadeMode,
    ZWriteEnable,
    AlphaTestEnable,
    SrcBlend,
    DestBlend,
    CullMode,
    ZFunc,
    AlphaRef,
    AlphaFunc,
    DitherEnable,
    AlphaBlendEnable,
    FogEnable,
    SpecularEnable,
    FogColor,
    FogTableMode,
    FogStart,
    FogEnd,
    FogDensity,
    RangeFogEnable,
    StencilEnable,
    StencilFail,
    StencilZFail,
    StencilPass,
    StencilFunc,
    StencilRef,
    StencilMask,
    StencilWriteMask,
    TextureFactor,
    Clipping,
    Lighting,
    Ambient,
    FogVertexMode,
    ColorVertex,
    LocalViewer,
    NormalizeNormals,
    DiffuseMaterialSource,
    SpecularMaterialSource,
    AmbientMaterialSource,
    EmissiveMaterialSource,
    ColorWriteEnable,
    Count
};
constexpr int kRenderStateCount = int(RenderState::Count);
const char* RenderStateName(RenderState state);

enum class FillMode : uint32_t { Point = 1, Wireframe = 2, Solid = 3 };
enum class ShadeMode : uint32_t { Flat = 1, Gouraud = 2 };
enum class CullMode : uint32_t { None = 1, Clockwise = 2, CounterClockwise = 3 };
enum class CompareFunc : uint32_t {
    Never = 1, Less, Equal, LessEqual, Greater, NotEqual, GreaterEqual, Always
};
enum class Blend : uint32_t {
    Zero = 1, One, SrcColor, InvSrcColor, SrcAlpha, InvSrcAlpha,
    DestAlpha, InvDestAlpha, DestColor, InvDestColor, SrcAlphaSat
};
enum class StencilOp : uint32_t {
    Keep = 1, Zero, Replace, IncrSat, DecrSat, Invert, Incr, Decr
};
enum class FogMode : uint32_t { None = 0, Exp = 1, Exp2 = 2, Linear = 3 };
enum class MaterialSource : uint32_t { Material = 0, Color1 = 1, Color2 = 2 };
// Bits of ColorWriteEnable.
constexpr uint32_t kColorWriteRed = 1, kColorWriteGreen = 2, kColorWriteBlue = 4,
                   kColorWriteAlpha = 8, kColorWriteAll = 15;

// ---------------------------------------------------------------------------
// Texture-stage states. The OpenGL backend honours stage 0 only; the game
// draws with one texture at a time.
constexpr int kTextureStageCount = 2;
enum class StageState : int {
    ColorOp,
    ColorArg1,
    ColorArg2,
    AlphaOp,
    AlphaArg1,
    AlphaArg2,
    AddressU,
    AddressV,
    MagFilter,
    MinFilter,
    MipFilter,
    MipMapLodBias,
    Count
};
constexpr int kStageStateCount = int(StageState::Count);
const char* StageStateName(StageState state);

enum class TextureOp : uint32_t {
    Disable = 1, SelectArg1, SelectArg2, Modulate, Modulate2x, Modulate4x, Add
};
enum class TextureArg : uint32_t { Diffuse = 0, Current = 1, Texture = 2, TFactor = 3 };
enum class TextureAddress : uint32_t { Wrap = 1, Mirror = 2, Clamp = 3 };
enum class TextureFilter : uint32_t { None = 0, Point = 1, Linear = 2 };

// ---------------------------------------------------------------------------
// Records.
struct DeviceMatrix {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    bool operator==(const DeviceMatrix&) const = default;
};

struct Viewport {
    uint32_t x = 0, y = 0, width = 0, height = 0;
    float minZ = 0.0f, maxZ = 1.0f;
    bool operator==(const Viewport&) const = default;
};

struct ColorValue {
    float r = 0, g = 0, b = 0, a = 0;
    bool operator==(const ColorValue&) const = default;
};

struct Float3 {
    float x = 0, y = 0, z = 0;
    bool operator==(const Float3&) const = default;
};

enum class LightType : uint32_t { Point = 1, Spot = 2, Directional = 3 };

struct DeviceLight {
    LightType type = LightType::Directional;
    ColorValue diffuse{1, 1, 1, 0};
    ColorValue specular;
    ColorValue ambient;
    Float3 position;
    Float3 direction{0, 0, 1};
    float range = 0;
    float falloff = 0;
    float attenuation0 = 0, attenuation1 = 0, attenuation2 = 0;
    float theta = 0, phi = 0;
    bool operator==(const DeviceLight&) const = default;
};
constexpr int kMaxLights = 8;

struct DeviceMaterial {
    ColorValue diffuse, ambient, specular, emissive;
    float power = 0;
    bool operator==(const DeviceMaterial&) const = default;
};

// ---------------------------------------------------------------------------
// Vertex formats; the numbers are the flexible-format codes.
enum class VertexFormat : uint32_t {
    None = 0,
    Mesh = 0x112,     // position, normal, u v: 32 bytes
    Screen = 0x144,   // pre-transformed x y z rhw, colour, u v: 28 bytes
    Colored = 0x152,  // position, normal, colour, u v: 36 bytes
};

struct MeshVertex {
    float x, y, z;
    float nx, ny, nz;
    float u, v;
};
struct ScreenVertex {
    float x, y, z, rhw;
    uint32_t color;
    float u, v;
};
struct ColoredVertex {
    float x, y, z;
    float nx, ny, nz;
    uint32_t color;
    float u, v;
};
static_assert(sizeof(MeshVertex) == 32);
static_assert(sizeof(ScreenVertex) == 28);
static_assert(sizeof(ColoredVertex) == 36);

// Bytes per vertex of a format; 0 for None.
uint32_t VertexStride(VertexFormat format);

enum class Primitive : uint32_t {
    PointList = 1, LineList, LineStrip, TriangleList, TriangleStrip, TriangleFan
};
// Vertices (or indices) that primitiveCount primitives of the kind use.
uint32_t PrimitiveVertexCount(Primitive primitive, uint32_t primitiveCount);

// ---------------------------------------------------------------------------
// Adapter, creation and frames.
struct DisplayMode {
    uint32_t width = 0, height = 0, refreshRate = 0;
    PixelFormat format = PixelFormat::Unknown;
    bool operator==(const DisplayMode&) const = default;
};

// Bits of DeviceCaps::rasterCaps.
constexpr uint32_t kRasterFogVertex = 0x80;
constexpr uint32_t kRasterFogTable = 0x100;
constexpr uint32_t kRasterZFog = 0x200000;
constexpr uint32_t kRasterWFog = 0x100000;

struct DeviceCaps {
    uint32_t rasterCaps = 0;
    uint32_t maxActiveLights = kMaxLights;
    uint32_t maxTextureWidth = 0, maxTextureHeight = 0;
};

enum class SwapEffect : uint32_t { Discard = 1, Flip = 2, Copy = 3 };
enum class VertexProcessing { Hardware, Mixed, Software };

struct PresentParameters {
    uint32_t backBufferWidth = 0, backBufferHeight = 0;
    PixelFormat backBufferFormat = PixelFormat::Unknown;
    uint32_t backBufferCount = 0;
    SwapEffect swapEffect = SwapEffect::Discard;
    void* window = nullptr;  // the SDL window of platform::Window::NativeHandle
    bool windowed = true;
    bool enableAutoDepthStencil = false;
    PixelFormat autoDepthStencilFormat = PixelFormat::Unknown;
    uint32_t fullScreenRefreshRate = 0;
    uint32_t presentationInterval = 0;  // 0 default, 1 one retrace
    bool operator==(const PresentParameters&) const = default;
};

// Bits of Clear's flags.
constexpr uint32_t kClearTarget = 1, kClearZBuffer = 2, kClearStencil = 4;

enum class PresentResult { Ok, DeviceLost, Failed };

using TextureHandle = uint32_t;  // 0 is no texture
using BufferHandle = uint32_t;   // 0 is no buffer

enum class TransformKind { World, View, Projection };

// ---------------------------------------------------------------------------
// The whole state a device keeps, with its starting values (those a new or
// reset device has). Both backends hold one and answer the Gets from it.
struct DeviceState {
    DeviceState() { SetDefaults(); }
    void SetDefaults();
    // The state of a device just made or reset with these parameters: the
    // defaults, depth testing as the depth buffer allows, the viewport the
    // whole back buffer.
    void Start(const PresentParameters& params);

    // The bookkeeping of the Set calls, the same for every backend. A stage,
    // light or state out of range changes nothing and answers false.
    bool SetRenderState(RenderState state, uint32_t value);
    bool SetStageState(int stage, StageState state, uint32_t value);
    void SetTransform(TransformKind kind, const DeviceMatrix& matrix);
    bool SetLight(int index, const DeviceLight& light);
    // A light enabled before it was ever set shines as the default light.
    bool EnableLight(int index, bool enable);
    bool SetTexture(int stage, TextureHandle texture);
    // A released buffer or texture is bound nowhere any more. True where
    // the texture was stage 0's.
    void UnbindBuffer(BufferHandle buffer);
    bool UnbindTexture(TextureHandle texture);

    uint32_t renderStates[kRenderStateCount];
    uint32_t stageStates[kTextureStageCount][kStageStateCount];
    DeviceMatrix world, view, projection;
    Viewport viewport;
    DeviceLight lights[kMaxLights];
    bool lightSet[kMaxLights];
    bool lightEnabled[kMaxLights];
    DeviceMaterial material;
    TextureHandle textures[kTextureStageCount];
    VertexFormat vertexFormat = VertexFormat::None;
    BufferHandle streamSource = 0;
    uint32_t streamStride = 0;
    BufferHandle indices = 0;
    uint32_t baseVertexIndex = 0;
};

// ---------------------------------------------------------------------------
class RenderDevice {
public:
    virtual ~RenderDevice() = default;

    // --- adapter (valid after Open) ---
    // Starts the graphics system. False when there is none.
    virtual bool Open() = 0;
    virtual bool GetDesktopMode(DisplayMode& mode) = 0;
    virtual uint32_t ModeCount() = 0;
    virtual bool GetMode(uint32_t index, DisplayMode& mode) = 0;
    // Whether a depth buffer of depthFormat can go with a target of
    // targetFormat on a display in adapterFormat.
    virtual bool DepthStencilMatch(PixelFormat adapterFormat, PixelFormat targetFormat,
                                   PixelFormat depthFormat) = 0;
    virtual DeviceCaps Caps() = 0;

    // --- the device ---
    virtual bool CreateDevice(const PresentParameters& params, VertexProcessing processing) = 0;
    virtual bool HasDevice() const = 0;
    // Changes size and mode; every state goes back to its starting value.
    // Textures and buffers survive.
    virtual bool Reset(const PresentParameters& params) = 0;
    // The description of the last failure of Open, CreateDevice or Reset.
    virtual std::string LastError() const = 0;
    // Bits of stencil the render target really has (0 before creation).
    virtual int StencilBits() const = 0;

    // --- frames ---
    virtual void BeginScene() = 0;
    virtual void EndScene() = 0;
    virtual void Clear(uint32_t flags, uint32_t color, float z, uint32_t stencil) = 0;
    virtual PresentResult Present() = 0;
    // Copies a rectangle of the back buffer (render-target pixels, y down)
    // as 0xAARRGGBB words, rows top first. False where the backend has no
    // pixels (headless) or the rectangle leaves the target.
    virtual bool ReadPixels(int x, int y, int width, int height, std::vector<uint32_t>& out) = 0;
    // Waits until everything issued so far is drawn (benchmarks time frames
    // to it); nothing where drawing is immediate.
    virtual void Finish() {}

    // --- states ---
    virtual void SetRenderState(RenderState state, uint32_t value) = 0;
    virtual void SetTextureStageState(int stage, StageState state, uint32_t value) = 0;
    virtual void SetTransform(TransformKind kind, const DeviceMatrix& matrix) = 0;
    virtual void SetViewport(const Viewport& viewport) = 0;
    virtual void SetMaterial(const DeviceMaterial& material) = 0;
    virtual void SetLight(int index, const DeviceLight& light) = 0;
    virtual void LightEnable(int index, bool enable) = 0;
    virtual void SetTexture(int stage, TextureHandle texture) = 0;
    virtual void SetVertexFormat(VertexFormat format) = 0;

    // --- reading the state back ---
    uint32_t GetRenderState(RenderState state) const { return mState.renderStates[int(state)]; }
    float GetRenderStateFloat(RenderState state) const {
        return std::bit_cast<float>(GetRenderState(state));
    }
    uint32_t GetTextureStageState(int stage, StageState state) const;
    const DeviceMatrix& GetTransform(TransformKind kind) const;
    const Viewport& GetViewport() const { return mState.viewport; }
    const DeviceMaterial& GetMaterial() const { return mState.material; }
    // False for a light index never set (or out of range).
    bool GetLight(int index, DeviceLight& light) const;
    bool IsLightEnabled(int index) const;
    TextureHandle GetTexture(int stage) const;
    VertexFormat GetVertexFormat() const { return mState.vertexFormat; }
    const DeviceState& State() const { return mState; }

    // --- drawing (the current vertex format gives the layout) ---
    virtual void DrawPrimitiveUP(Primitive primitive, uint32_t primitiveCount,
                                 const void* vertices, uint32_t stride) = 0;
    virtual void DrawIndexedPrimitiveUP(Primitive primitive, uint32_t minIndex,
                                        uint32_t vertexCount, uint32_t primitiveCount,
                                        const uint16_t* indices, const void* vertices,
                                        uint32_t stride) = 0;
    // From the stream source: primitives starting at a vertex.
    virtual void DrawPrimitive(Primitive primitive, uint32_t startVertex,
                               uint32_t primitiveCount) = 0;
    // From the stream source through the index buffer; each index is taken
    // relative to the base vertex given with SetIndices.
    virtual void DrawIndexedPrimitive(Primitive primitive, uint32_t minIndex,
                                      uint32_t vertexCount, uint32_t startIndex,
                                      uint32_t primitiveCount) = 0;

    // --- buffers (kept whole by the device; a lock hands out its bytes) ---
    virtual BufferHandle CreateVertexBuffer(uint32_t bytes, bool dynamic) = 0;
    virtual BufferHandle CreateIndexBuffer(uint32_t indexCount) = 0;
    // The bytes from offset on (size 0: to the end); null for a bad handle or
    // range. Unlock after writing.
    virtual void* LockBuffer(BufferHandle buffer, uint32_t offset, uint32_t size) = 0;
    virtual void UnlockBuffer(BufferHandle buffer) = 0;
    virtual uint32_t BufferSize(BufferHandle buffer) const = 0;
    virtual void ReleaseBuffer(BufferHandle buffer) = 0;
    virtual void SetStreamSource(BufferHandle buffer, uint32_t stride) = 0;
    virtual void SetIndices(BufferHandle buffer, uint32_t baseVertexIndex) = 0;

    // --- textures ---
    // Levels 0 asks for the whole chain down to 1x1. Fails (0) for a zero
    // size, a size beyond the device's limit, or more levels than the size
    // has.
    virtual TextureHandle CreateTexture(uint32_t width, uint32_t height, uint32_t levels,
                                        PixelFormat format) = 0;
    // Fills one level whole: its width x height words, rows top first.
    virtual bool UploadTextureLevel(TextureHandle texture, uint32_t level,
                                    const uint32_t* pixels) = 0;
    virtual bool GetTextureLevelSize(TextureHandle texture, uint32_t level, uint32_t& width,
                                     uint32_t& height) const = 0;
    virtual uint32_t TextureLevelCount(TextureHandle texture) const = 0;
    virtual PixelFormat TextureFormat(TextureHandle texture) const = 0;
    virtual void ReleaseTexture(TextureHandle texture) = 0;

protected:
    DeviceState mState;
};

// Level k of a w x h texture is max(1, w >> k) x max(1, h >> k); a size has
// floor(log2(max(w, h))) + 1 levels.
uint32_t MaxTextureLevels(uint32_t width, uint32_t height);
inline uint32_t LevelSize(uint32_t size, uint32_t level) {
    uint32_t s = level < 32 ? size >> level : 0;
    return s ? s : 1;
}

// The device of the backend in force (Backend.h).
std::unique_ptr<RenderDevice> CreateRenderDevice();
std::unique_ptr<RenderDevice> CreateGlRenderDevice();
std::unique_ptr<RenderDevice> CreateHeadlessRenderDevice();

// Sets the OpenGL attributes a window must be made with so that the
// OpenGL device can draw into it (double buffer, depth 24, stencil 8, the
// compatibility profile). Call after SDL's video starts and before
// SDL_CreateWindow: on X11 the visual is fixed when the window is made.
void PrepareGlWindowAttributes();
// The window flag the OpenGL device needs (SDL_WINDOW_OPENGL).
uint32_t GlWindowFlags();

}  // namespace platform
