#pragma once
// The headless render device: draws nothing, records everything. Each call
// goes into an ordered log with its arguments (draws with copies of the
// vertices they drew, indexed draws resolved through their indices), the
// device state can be read back, and tests script what the machine offers:
// display modes, depth formats, fog support, which creations fail, lost
// devices at present and failing resets. Textures and buffers are kept with
// their contents, and releases are counted, so leaks and double releases
// show.

#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "platform/RenderDevice.h"

namespace platform {

enum class DeviceCall {
    Open,
    CreateDevice,
    Reset,
    BeginScene,
    EndScene,
    Clear,
    Present,
    SetRenderState,
    SetTextureStageState,
    SetTransform,
    SetViewport,
    SetMaterial,
    SetLight,
    LightEnable,
    SetTexture,
    SetVertexFormat,
    SetStreamSource,
    SetIndices,
    DrawPrimitiveUP,
    DrawIndexedPrimitiveUP,
    DrawPrimitive,
    DrawIndexedPrimitive,
    CreateVertexBuffer,
    CreateIndexBuffer,
    UnlockBuffer,
    ReleaseBuffer,
    CreateTexture,
    UploadTextureLevel,
    ReleaseTexture,
    Count
};
const char* DeviceCallName(DeviceCall call);

struct RecordedCall {
    DeviceCall call = DeviceCall::Open;
    // Render state, texture stage, light index, transform kind or texture
    // level, as the call has one.
    int index = 0;
    // The stage state of SetTextureStageState.
    StageState stageState = StageState::ColorOp;
    // State value, handle, enable flag, clear flags or vertex format code.
    uint32_t value = 0;
    bool ok = true;  // the call's result, for those that can fail
    DeviceMatrix matrix;
    Viewport viewport;
    DeviceLight light;
    DeviceMaterial material;
    PresentParameters params;
    VertexProcessing processing = VertexProcessing::Hardware;
    // Draws: the kind, the count, the format in force and what was drawn.
    Primitive primitive = Primitive::TriangleList;
    uint32_t primitiveCount = 0;
    VertexFormat format = VertexFormat::None;
    TextureHandle texture = 0;
    std::vector<uint8_t> vertices;  // the drawn vertices in drawing order
    std::vector<uint16_t> indices;
    // Clear.
    uint32_t color = 0;
    float z = 0;
    uint32_t stencil = 0;

    uint32_t VertexCount() const {
        uint32_t stride = VertexStride(format);
        return stride ? uint32_t(vertices.size() / stride) : 0;
    }
    template <class Vertex>
    Vertex VertexAt(uint32_t i) const {
        Vertex v{};
        if ((i + 1) * sizeof(Vertex) <= vertices.size())
            std::memcpy(&v, vertices.data() + i * sizeof(Vertex), sizeof(Vertex));
        return v;
    }
};

struct HeadlessTexture {
    uint32_t width = 0, height = 0, levels = 0;
    PixelFormat format = PixelFormat::Unknown;
    std::vector<std::vector<uint32_t>> levelPixels;
    std::vector<bool> uploaded;
    bool released = false;
};

// What the headless machine offers; change it before Open or CreateDevice.
struct HeadlessRenderConfig {
    HeadlessRenderConfig();

    bool openFails = false;
    bool desktopModeFails = false;
    DisplayMode desktop{1024, 768, 60, PixelFormat::X8R8G8B8};
    std::vector<DisplayMode> modes;  // every size in R5G6B5 and X8R8G8B8 by default
    // The depth formats that DepthStencilMatch accepts, for any display.
    std::vector<PixelFormat> depthFormats;
    // Creation fails in these vertex-processing modes (Hardware, Mixed,
    // Software).
    bool createFails[3] = {false, false, false};
    std::string createError = "Invalid call";
    uint32_t rasterCaps = kRasterFogTable | kRasterWFog | kRasterFogVertex;
    uint32_t maxTextureSize = 4096;
    // One result per Present, oldest first; Ok once it runs dry.
    std::deque<PresentResult> presentScript;
    // Each present moves the virtual clock on by this many milliseconds, as
    // a software rasteriser that draws the whole frame inside the swap.
    uint32_t presentWaitMs = 0;
    // The next this many resets fail with resetError.
    int resetFailures = 0;
    std::string resetError = "Device lost";
};

class HeadlessRenderDevice final : public RenderDevice {
public:
    HeadlessRenderDevice() = default;
    explicit HeadlessRenderDevice(const HeadlessRenderConfig& config) : mConfig(config) {}

    HeadlessRenderConfig& Config() { return mConfig; }

    // --- the log ---
    const std::vector<RecordedCall>& Log() const { return mLog; }
    void ClearLog() { mLog.clear(); }
    // While off (on by default) nothing is logged; counts go on.
    void SetRecording(bool on) { mRecording = on; }
    // A whole game run on this device logs for as long as it runs: past
    // this many calls the older half of the log is dropped.
    static constexpr size_t kDefaultLogLimit = 50000;
    void SetLogLimit(size_t calls) { mLogLimit = calls < 2 ? 2 : calls; }
    // How often each call was made since the last ResetCounts.
    int CountOf(DeviceCall call) const { return mCounts[int(call)]; }
    void ResetCounts();
    // The logged calls of one kind, in order.
    std::vector<const RecordedCall*> Calls(DeviceCall call) const;
    // The logged SetRenderState calls for one state, in order.
    std::vector<const RecordedCall*> StateSets(RenderState state) const;
    // The logged draws of any kind, in order.
    std::vector<const RecordedCall*> Draws() const;

    // --- resources ---
    const HeadlessTexture* Texture(TextureHandle texture) const;
    int LiveTextureCount() const { return mLiveTextures; }
    int LiveBufferCount() const { return mLiveBuffers; }
    // Releases of a handle that was already released or never made.
    int BadReleaseCount() const { return mBadReleases; }
    const PresentParameters& Parameters() const { return mParams; }
    int FrameCount() const { return mPresents; }

    // --- RenderDevice ---
    bool Open() override;
    bool GetDesktopMode(DisplayMode& mode) override;
    uint32_t ModeCount() override;
    bool GetMode(uint32_t index, DisplayMode& mode) override;
    bool DepthStencilMatch(PixelFormat adapterFormat, PixelFormat targetFormat,
                           PixelFormat depthFormat) override;
    DeviceCaps Caps() override;
    bool CreateDevice(const PresentParameters& params, VertexProcessing processing) override;
    bool HasDevice() const override { return mHasDevice; }
    bool Reset(const PresentParameters& params) override;
    std::string LastError() const override { return mLastError; }
    int StencilBits() const override;

    void BeginScene() override;
    void EndScene() override;
    void Clear(uint32_t flags, uint32_t color, float z, uint32_t stencil) override;
    PresentResult Present() override;
    bool ReadPixels(int x, int y, int width, int height, std::vector<uint32_t>& out) override;

    void SetRenderState(RenderState state, uint32_t value) override;
    void SetTextureStageState(int stage, StageState state, uint32_t value) override;
    void SetTransform(TransformKind kind, const DeviceMatrix& matrix) override;
    void SetViewport(const Viewport& viewport) override;
    void SetMaterial(const DeviceMaterial& material) override;
    void SetLight(int index, const DeviceLight& light) override;
    void LightEnable(int index, bool enable) override;
    void SetTexture(int stage, TextureHandle texture) override;
    void SetVertexFormat(VertexFormat format) override;

    void DrawPrimitiveUP(Primitive primitive, uint32_t primitiveCount, const void* vertices,
                         uint32_t stride) override;
    void DrawIndexedPrimitiveUP(Primitive primitive, uint32_t minIndex, uint32_t vertexCount,
                                uint32_t primitiveCount, const uint16_t* indices,
                                const void* vertices, uint32_t stride) override;
    void DrawPrimitive(Primitive primitive, uint32_t startVertex,
                       uint32_t primitiveCount) override;
    void DrawIndexedPrimitive(Primitive primitive, uint32_t minIndex, uint32_t vertexCount,
                              uint32_t startIndex, uint32_t primitiveCount) override;

    BufferHandle CreateVertexBuffer(uint32_t bytes, bool dynamic) override;
    BufferHandle CreateIndexBuffer(uint32_t indexCount) override;
    void* LockBuffer(BufferHandle buffer, uint32_t offset, uint32_t size) override;
    void UnlockBuffer(BufferHandle buffer) override;
    uint32_t BufferSize(BufferHandle buffer) const override;
    void ReleaseBuffer(BufferHandle buffer) override;
    void SetStreamSource(BufferHandle buffer, uint32_t stride) override;
    void SetIndices(BufferHandle buffer, uint32_t baseVertexIndex) override;

    TextureHandle CreateTexture(uint32_t width, uint32_t height, uint32_t levels,
                                PixelFormat format) override;
    bool UploadTextureLevel(TextureHandle texture, uint32_t level,
                            const uint32_t* pixels) override;
    bool GetTextureLevelSize(TextureHandle texture, uint32_t level, uint32_t& width,
                             uint32_t& height) const override;
    uint32_t TextureLevelCount(TextureHandle texture) const override;
    PixelFormat TextureFormat(TextureHandle texture) const override;
    void ReleaseTexture(TextureHandle texture) override;

private:
    struct Buffer {
        std::vector<uint8_t> bytes;
        bool index = false;
        bool dynamic = false;
        bool released = false;
    };

    RecordedCall* Record(DeviceCall call);
    // A draw's record with what every draw notes: the kind, the count, the
    // vertex format and stage 0's texture.
    RecordedCall* RecordDraw(DeviceCall call, Primitive primitive, uint32_t primitiveCount);
    // Logs a release; one of a handle not live is counted as bad and fails.
    bool RecordRelease(DeviceCall call, uint32_t handle, bool live);
    void StartState(const PresentParameters& params);
    void CopyDrawnVertices(RecordedCall& rec, const uint8_t* base, size_t available,
                           uint32_t first, uint32_t count, uint32_t stride);
    Buffer* FindBuffer(BufferHandle buffer);
    const Buffer* FindBuffer(BufferHandle buffer) const;
    HeadlessTexture* FindTexture(TextureHandle texture);

    HeadlessRenderConfig mConfig;
    std::vector<RecordedCall> mLog;
    RecordedCall mScratch;  // the target of Record while not recording
    bool mRecording = true;
    size_t mLogLimit = kDefaultLogLimit;
    int mCounts[int(DeviceCall::Count)] = {};
    bool mOpen = false;
    bool mHasDevice = false;
    PresentParameters mParams;
    std::string mLastError;
    int mPresents = 0;
    std::vector<HeadlessTexture> mTextures;  // handle = index + 1
    std::vector<Buffer> mBuffers;            // handle = index + 1
    int mLiveTextures = 0;
    int mLiveBuffers = 0;
    int mBadReleases = 0;
};

}  // namespace platform
