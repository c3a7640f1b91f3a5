/*
 * Implements a render device that draws nothing: calls that change state, draw or handle resources
 * go through Record, which counts them and hands back an entry for the caller to fill in. Setters
 * also write their arguments to mState, and draws read it back for the vertex format, the stage 0
 * texture and the bound buffers. Buffers and textures sit in vectors that only grow, so a handle
 * (index + 1) keeps its meaning after a release. Open must succeed before CreateDevice, and
 * CreateDevice before Reset or the creation of resources. A call that fails is still logged, with
 * ok set to false.
 */
#include "platform/headless/HeadlessRenderDevice.h"

#include <algorithm>
#include <cstring>

#include "platform/Clock.h"

namespace platform {

const char* DeviceCallName(DeviceCall call) {
    // The names must stand in the order of the DeviceCall enumerators. A name left out would shift
    // the ones after it and leave a null pointer in the last slot.
    static const char* const kNames[int(DeviceCall::Count)] = {
        "Open", "CreateDevice", "Reset", "BeginScene", "EndScene", "Clear", "Present",
        "SetRenderState", "SetTextureStageState", "SetTransform", "SetViewport",
        "SetMaterial", "SetLight", "LightEnable", "SetTexture", "SetVertexFormat",
        "SetStreamSource", "SetIndices", "DrawPrimitiveUP", "DrawIndexedPrimitiveUP",
        "DrawPrimitive", "DrawIndexedPrimitive", "CreateVertexBuffer", "CreateIndexBuffer",
        "UnlockBuffer", "ReleaseBuffer", "CreateTexture", "UploadTextureLevel",
        "ReleaseTexture"};
    int i = int(call);
    // Count has no name of its own, so it gets "(unknown)" like a value out of range.
    return i >= 0 && i < int(DeviceCall::Count) ? kNames[i] : "(unknown)";
}

HeadlessRenderConfig::HeadlessRenderConfig() {
    const uint32_t sizes[][2] = {{640, 480}, {800, 600}, {1024, 768}, {1280, 1024}};
    // The format is the outer loop, so indices 0 to 3 are the four sizes in R5G6B5 and 4 to 7 the
    // same sizes in X8R8G8B8. GetMode(5) thus gives 800x600 in X8R8G8B8.
    for (PixelFormat f : {PixelFormat::R5G6B5, PixelFormat::X8R8G8B8})
        for (auto& s : sizes) modes.push_back({s[0], s[1], 60, f});
    // StencilBits also knows D24X4S4 and D15S1; a test that wants DepthStencilMatch to accept
    // those must add them here through the config.
    depthFormats = {PixelFormat::D24S8, PixelFormat::D24X8, PixelFormat::D16};
}

// The pointer returned is good only until the next Record, which may reallocate or trim the log,
// or overwrite mScratch. Callers fill in the entry at once and don't keep it. The count goes up
// whether or not recording is on.
RecordedCall* HeadlessRenderDevice::Record(DeviceCall call) {
    ++mCounts[int(call)];
    if (!mRecording) {
        // Cleared each time so that nothing from an earlier call shows through. Callers can then
        // write to the entry without asking whether recording is on.
        mScratch = RecordedCall{};
        mScratch.call = call;
        return &mScratch;
    }
    // Dropping half at once keeps the cost of moving entries rare. With a limit of 50000, the call
    // that finds 50000 entries drops the oldest 25000 and is logged as number 25001. SetLogLimit
    // keeps the limit at 2 or more, so at least one entry goes.
    if (mLog.size() >= mLogLimit) mLog.erase(mLog.begin(), mLog.begin() + long(mLog.size() / 2));
    mLog.emplace_back();
    mLog.back().call = call;
    return &mLog.back();
}

// Clears the per-call counts alone: the log, the frame count, the live resource counts and the bad
// releases stay as they are.
void HeadlessRenderDevice::ResetCounts() {
    for (int& c : mCounts) c = 0;
}

// The pointers lead into mLog, so they go stale at the next recorded call or ClearLog. Entries
// already trimmed are missing here, so the list can be shorter than CountOf says.
std::vector<const RecordedCall*> HeadlessRenderDevice::Calls(DeviceCall call) const {
    std::vector<const RecordedCall*> out;
    for (const RecordedCall& c : mLog)
        if (c.call == call) out.push_back(&c);
    return out;
}

// SetRenderState stores the state number in index, which is what is matched here. Setting a state
// to the value it already has is logged too, so redundant sets can be seen.
std::vector<const RecordedCall*> HeadlessRenderDevice::StateSets(RenderState state) const {
    std::vector<const RecordedCall*> out;
    for (const RecordedCall& c : mLog)
        if (c.call == DeviceCall::SetRenderState && c.index == int(state)) out.push_back(&c);
    return out;
}

std::vector<const RecordedCall*> HeadlessRenderDevice::Draws() const {
    std::vector<const RecordedCall*> out;
    for (const RecordedCall& c : mLog)
        if (c.call == DeviceCall::DrawPrimitiveUP || c.call == DeviceCall::DrawIndexedPrimitiveUP ||
            c.call == DeviceCall::DrawPrimitive || c.call == DeviceCall::DrawIndexedPrimitive)
            out.push_back(&c);
    return out;
}

// --- adapter ---------------------------------------------------------------

bool HeadlessRenderDevice::Open() {
    RecordedCall* rec = Record(DeviceCall::Open);
    // Config is read at each Open, so a test can let a second try go the other way. A success
    // leaves the text of an earlier error in mLastError.
    mOpen = !mConfig.openFails;
    if (!mOpen) mLastError = "No graphics system";
    rec->ok = mOpen;
    return mOpen;
}

bool HeadlessRenderDevice::GetDesktopMode(DisplayMode& mode) {
    if (!mOpen || mConfig.desktopModeFails) return false;
    mode = mConfig.desktop;
    return true;
}

// Until Open succeeds there are no modes to list, and GetMode refuses every index.
uint32_t HeadlessRenderDevice::ModeCount() { return mOpen ? uint32_t(mConfig.modes.size()) : 0; }

bool HeadlessRenderDevice::GetMode(uint32_t index, DisplayMode& mode) {
    if (!mOpen || index >= mConfig.modes.size()) return false;
    mode = mConfig.modes[index];
    return true;
}

bool HeadlessRenderDevice::DepthStencilMatch(PixelFormat, PixelFormat, PixelFormat depthFormat) {
    return std::find(mConfig.depthFormats.begin(), mConfig.depthFormats.end(), depthFormat) !=
           mConfig.depthFormats.end();
}

// Answers from the config even before Open. The texture limit given here is the same one
// CreateTexture enforces.
DeviceCaps HeadlessRenderDevice::Caps() {
    DeviceCaps caps;
    caps.rasterCaps = mConfig.rasterCaps;
    caps.maxTextureWidth = caps.maxTextureHeight = mConfig.maxTextureSize;
    return caps;
}

// --- device ----------------------------------------------------------------

void HeadlessRenderDevice::StartState(const PresentParameters& params) {
    // Shared by CreateDevice and Reset, so mParams holds the parameters of the last of them that
    // succeeded. The buffer and texture vectors are not touched, so their handles stay live across
    // a Reset.
    mParams = params;
    mState.Start(params);
}

bool HeadlessRenderDevice::CreateDevice(const PresentParameters& params,
                                        VertexProcessing processing) {
    RecordedCall* rec = Record(DeviceCall::CreateDevice);
    rec->params = params;
    rec->processing = processing;
    // The vertex-processing mode indexes createFails, so a test can fail Hardware and let a
    // fallback to Software work. An Unknown depth format matters only when an automatic depth
    // buffer is asked for.
    bool fails = !mOpen || mConfig.createFails[int(processing)] ||
                 (params.enableAutoDepthStencil &&
                  params.autoDepthStencilFormat == PixelFormat::Unknown);
    // Failing here leaves mHasDevice, mParams and mState as they were, so a device made earlier
    // stays in force.
    if (fails) {
        mLastError = mOpen ? mConfig.createError : "No graphics system";
        rec->ok = false;
        return false;
    }
    mHasDevice = true;
    StartState(params);
    return true;
}

bool HeadlessRenderDevice::Reset(const PresentParameters& params) {
    RecordedCall* rec = Record(DeviceCall::Reset);
    rec->params = params;
    if (!mHasDevice || mConfig.resetFailures > 0) {
        // Each failing Reset uses up one scripted failure, even when there is no device. With
        // resetFailures at 2, two calls fail and the third succeeds if a device exists. A failed
        // Reset keeps the old parameters and state.
        if (mConfig.resetFailures > 0) --mConfig.resetFailures;
        mLastError = mHasDevice ? mConfig.resetError : "No device";
        rec->ok = false;
        return false;
    }
    StartState(params);
    return true;
}

// Derived from the parameters in force, not from a real surface. Depth formats without stencil
// bits, such as D16 and D24X8, fall to the default and give 0.
int HeadlessRenderDevice::StencilBits() const {
    if (!mHasDevice || !mParams.enableAutoDepthStencil) return 0;
    switch (mParams.autoDepthStencilFormat) {
        case PixelFormat::D24S8: return 8;
        case PixelFormat::D24X4S4: return 4;
        case PixelFormat::D15S1: return 1;
        default: return 0;
    }
}

// --- frames ----------------------------------------------------------------

void HeadlessRenderDevice::BeginScene() { Record(DeviceCall::BeginScene); }
void HeadlessRenderDevice::EndScene() { Record(DeviceCall::EndScene); }

void HeadlessRenderDevice::Clear(uint32_t flags, uint32_t color, float z, uint32_t stencil) {
    RecordedCall* rec = Record(DeviceCall::Clear);
    rec->value = flags;
    rec->color = color;
    rec->z = z;
    rec->stencil = stencil;
    // Stored with the clear because a later SetViewport changes mState; the entry then shows which
    // area was meant without replaying the log.
    rec->viewport = mState.viewport;
}

PresentResult HeadlessRenderDevice::Present() {
    RecordedCall* rec = Record(DeviceCall::Present);
    PresentResult result = PresentResult::Ok;
    // Scripted results are consumed from the front. With a single lost-device result queued, the
    // first Present returns it and the next returns Ok.
    if (!mConfig.presentScript.empty()) {
        result = mConfig.presentScript.front();
        mConfig.presentScript.pop_front();
    }
    rec->value = uint32_t(result);
    rec->ok = result == PresentResult::Ok;
    // Only successful presents count as frames, so FrameCount can be lower than
    // CountOf(DeviceCall::Present).
    if (result == PresentResult::Ok) ++mPresents;
    // The clock moves on even when the present fails, so a loop that retries still sees time pass.
    if (mConfig.presentWaitMs) virtualclock::Advance(mConfig.presentWaitMs);
    return result;
}

bool HeadlessRenderDevice::ReadPixels(int, int, int, int, std::vector<uint32_t>& out) {
    // There are no pixels to give, so the caller's vector is emptied and can't be mistaken for a
    // result. The call is not logged.
    out.clear();
    return false;
}

// --- states ----------------------------------------------------------------

void HeadlessRenderDevice::SetRenderState(RenderState state, uint32_t value) {
    // The setters from here on write their arguments twice: to the entry as history, and to mState
    // as the current value that later draws use. mState is updated even while recording is off, so
    // recording can be turned on midway and draws still note the right format and texture.
    RecordedCall* rec = Record(DeviceCall::SetRenderState);
    rec->index = int(state);
    rec->value = value;
    mState.SetRenderState(state, value);
}

void HeadlessRenderDevice::SetTextureStageState(int stage, StageState state, uint32_t value) {
    RecordedCall* rec = Record(DeviceCall::SetTextureStageState);
    rec->index = stage;
    rec->stageState = state;
    rec->value = value;
    mState.SetStageState(stage, state, value);
}

void HeadlessRenderDevice::SetTransform(TransformKind kind, const DeviceMatrix& matrix) {
    RecordedCall* rec = Record(DeviceCall::SetTransform);
    rec->index = int(kind);
    rec->matrix = matrix;
    mState.SetTransform(kind, matrix);
}

void HeadlessRenderDevice::SetViewport(const Viewport& viewport) {
    Record(DeviceCall::SetViewport)->viewport = viewport;
    mState.viewport = viewport;
}

void HeadlessRenderDevice::SetMaterial(const DeviceMaterial& material) {
    Record(DeviceCall::SetMaterial)->material = material;
    mState.material = material;
}

void HeadlessRenderDevice::SetLight(int index, const DeviceLight& light) {
    RecordedCall* rec = Record(DeviceCall::SetLight);
    rec->index = index;
    rec->light = light;
    mState.SetLight(index, light);
}

void HeadlessRenderDevice::LightEnable(int index, bool enable) {
    RecordedCall* rec = Record(DeviceCall::LightEnable);
    rec->index = index;
    rec->value = enable ? 1 : 0;
    mState.EnableLight(index, enable);
}

void HeadlessRenderDevice::SetTexture(int stage, TextureHandle texture) {
    RecordedCall* rec = Record(DeviceCall::SetTexture);
    rec->index = stage;
    rec->value = texture;
    mState.SetTexture(stage, texture);
}

void HeadlessRenderDevice::SetVertexFormat(VertexFormat format) {
    Record(DeviceCall::SetVertexFormat)->value = uint32_t(format);
    mState.vertexFormat = format;
}

// --- drawing ---------------------------------------------------------------

void HeadlessRenderDevice::CopyDrawnVertices(RecordedCall& rec, const uint8_t* base,
                                             size_t available, uint32_t first, uint32_t count,
                                             uint32_t stride) {
    // While recording is off the entry is mScratch, which the next call clears, so copying would
    // be wasted work.
    if (!mRecording || !base || stride == 0) return;
    size_t begin = size_t(first) * stride;
    size_t want = size_t(count) * stride;
    // This test must come before the subtraction below, which is unsigned and would wrap. With 100
    // bytes available, stride 20, first 3 and count 4, begin is 60 and the 80 bytes wanted are cut
    // to 40, so two vertices are kept.
    if (begin >= available) return;
    want = std::min(want, available - begin);
    rec.vertices.assign(base + begin, base + begin + want);
}

RecordedCall* HeadlessRenderDevice::RecordDraw(DeviceCall call, Primitive primitive,
                                               uint32_t primitiveCount) {
    RecordedCall* rec = Record(call);
    rec->primitive = primitive;
    rec->primitiveCount = primitiveCount;
    // Copied at the time of the draw, so the entry still makes sense after the setters before it
    // have been trimmed from the log.
    rec->format = mState.vertexFormat;
    rec->texture = mState.textures[0];
    return rec;
}

void HeadlessRenderDevice::DrawPrimitiveUP(Primitive primitive, uint32_t primitiveCount,
                                           const void* vertices, uint32_t stride) {
    RecordedCall* rec = RecordDraw(DeviceCall::DrawPrimitiveUP, primitive, primitiveCount);
    uint32_t n = PrimitiveVertexCount(primitive, primitiveCount);
    // The available size is worked out from the same count, so nothing is cut here: the caller's
    // array must really hold n vertices of stride bytes.
    CopyDrawnVertices(*rec, static_cast<const uint8_t*>(vertices), size_t(n) * stride, 0, n,
                      stride);
}

void HeadlessRenderDevice::DrawIndexedPrimitiveUP(Primitive primitive, uint32_t minIndex,
                                                  uint32_t vertexCount, uint32_t primitiveCount,
                                                  const uint16_t* indices, const void* vertices,
                                                  uint32_t stride) {
    RecordedCall* rec = RecordDraw(DeviceCall::DrawIndexedPrimitiveUP, primitive, primitiveCount);
    // The entry already has its kind, counts, format and texture, so a draw that stops here is
    // still logged, just without data.
    if (!mRecording || !indices || !vertices || stride == 0) return;
    uint32_t n = PrimitiveVertexCount(primitive, primitiveCount);
    rec->indices.assign(indices, indices + n);
    const uint8_t* base = static_cast<const uint8_t*>(vertices);
    for (uint16_t i : rec->indices) {
        // An index outside the range the caller named is not read.
        if (i < minIndex || i >= minIndex + vertexCount) continue;
        // Indices count from the start of vertices, not from minIndex. With minIndex 4 and
        // vertexCount 3, indices 4 to 6 are copied and 7 is skipped, yet 7 stays in rec->indices,
        // so the two lists need not line up.
        rec->vertices.insert(rec->vertices.end(), base + size_t(i) * stride,
                             base + size_t(i + 1) * stride);
    }
}

void HeadlessRenderDevice::DrawPrimitive(Primitive primitive, uint32_t startVertex,
                                         uint32_t primitiveCount) {
    RecordedCall* rec = RecordDraw(DeviceCall::DrawPrimitive, primitive, primitiveCount);
    rec->value = mState.streamSource;
    const Buffer* vb = FindBuffer(mState.streamSource);
    // With no live buffer bound, the draw is logged without vertices.
    if (!vb) return;
    CopyDrawnVertices(*rec, vb->bytes.data(), vb->bytes.size(), startVertex,
                      PrimitiveVertexCount(primitive, primitiveCount), mState.streamStride);
}

void HeadlessRenderDevice::DrawIndexedPrimitive(Primitive primitive, uint32_t, uint32_t,
                                                uint32_t startIndex, uint32_t primitiveCount) {
    RecordedCall* rec = RecordDraw(DeviceCall::DrawIndexedPrimitive, primitive, primitiveCount);
    rec->value = mState.streamSource;
    const Buffer* vb = FindBuffer(mState.streamSource);
    const Buffer* ib = FindBuffer(mState.indices);
    if (!mRecording || !vb || !ib || mState.streamStride == 0) return;
    uint32_t n = PrimitiveVertexCount(primitive, primitiveCount);
    size_t indexCount = ib->bytes.size() / 2;
    uint32_t stride = mState.streamStride;
    // Stops at the end of the index buffer. With 6 indices stored, startIndex 4 and n of 6, only
    // indices 4 and 5 are read.
    for (uint32_t k = 0; k < n && startIndex + k < indexCount; ++k) {
        uint16_t i;
        // The buffer holds raw bytes, so the index is copied out instead of being read through a
        // cast pointer.
        std::memcpy(&i, ib->bytes.data() + size_t(startIndex + k) * 2, 2);
        rec->indices.push_back(i);
        // With baseVertexIndex 10, index 2 and stride 20, the vertex starts at byte 240 and the
        // buffer must hold at least 260 bytes. Otherwise the vertex is skipped, but its index
        // stays logged.
        size_t at = (size_t(mState.baseVertexIndex) + i) * stride;
        if (at + stride > vb->bytes.size()) continue;
        rec->vertices.insert(rec->vertices.end(), vb->bytes.begin() + at,
                             vb->bytes.begin() + at + stride);
    }
}

// --- buffers ---------------------------------------------------------------

HeadlessRenderDevice::Buffer* HeadlessRenderDevice::FindBuffer(BufferHandle buffer) {
    // Handle 0 means no buffer and is ruled out before 1 is subtracted. The pointer returned leads
    // into mBuffers, so creating another buffer may invalidate it.
    if (buffer == 0 || buffer > mBuffers.size() || mBuffers[buffer - 1].released) return nullptr;
    return &mBuffers[buffer - 1];
}

const HeadlessRenderDevice::Buffer* HeadlessRenderDevice::FindBuffer(BufferHandle buffer) const {
    if (buffer == 0 || buffer > mBuffers.size() || mBuffers[buffer - 1].released) return nullptr;
    return &mBuffers[buffer - 1];
}

BufferHandle HeadlessRenderDevice::CreateVertexBuffer(uint32_t bytes, bool dynamic) {
    RecordedCall* rec = Record(DeviceCall::CreateVertexBuffer);
    if (!mHasDevice || bytes == 0) {
        rec->ok = false;
        return 0;
    }
    Buffer b;
    b.bytes.assign(bytes, 0);
    b.dynamic = dynamic;
    mBuffers.push_back(std::move(b));
    ++mLiveBuffers;
    // Taken after the push, so the size equals index + 1: the first buffer gets handle 1, and 0 is
    // left to mean failure. Index and vertex buffers share this numbering.
    rec->value = uint32_t(mBuffers.size());
    return rec->value;
}

BufferHandle HeadlessRenderDevice::CreateIndexBuffer(uint32_t indexCount) {
    RecordedCall* rec = Record(DeviceCall::CreateIndexBuffer);
    if (!mHasDevice || indexCount == 0) {
        rec->ok = false;
        return 0;
    }
    Buffer b;
    // Indices are 16-bit, so 6 of them take 12 bytes. BufferSize and LockBuffer work in these
    // bytes, not in indices.
    b.bytes.assign(size_t(indexCount) * 2, 0);
    b.index = true;
    mBuffers.push_back(std::move(b));
    ++mLiveBuffers;
    rec->value = uint32_t(mBuffers.size());
    return rec->value;
}

void* HeadlessRenderDevice::LockBuffer(BufferHandle buffer, uint32_t offset, uint32_t size) {
    Buffer* b = FindBuffer(buffer);
    // An offset equal to the buffer's size passes and gives a pointer to its end, where nothing
    // may be written unless the size asked for was 0 and no bytes are used.
    if (!b || offset > b->bytes.size()) return nullptr;
    if (size != 0 && size_t(offset) + size > b->bytes.size()) return nullptr;
    // The caller writes straight into the stored bytes, so a draw sees the change even before
    // UnlockBuffer, which only logs. Locking itself leaves no entry.
    return b->bytes.data() + offset;
}

void HeadlessRenderDevice::UnlockBuffer(BufferHandle buffer) {
    Record(DeviceCall::UnlockBuffer)->value = buffer;
}

uint32_t HeadlessRenderDevice::BufferSize(BufferHandle buffer) const {
    const Buffer* b = FindBuffer(buffer);
    return b ? uint32_t(b->bytes.size()) : 0;
}

// The caller looks the handle up first and passes the answer as live; on false it must stop, as
// there is nothing to free. Releasing handle 0 counts as bad too. Buffers and textures share the
// one counter.
bool HeadlessRenderDevice::RecordRelease(DeviceCall call, uint32_t handle, bool live) {
    RecordedCall* rec = Record(call);
    rec->value = handle;
    if (live) return true;
    ++mBadReleases;
    rec->ok = false;
    return false;
}

void HeadlessRenderDevice::ReleaseBuffer(BufferHandle buffer) {
    Buffer* b = FindBuffer(buffer);
    if (!RecordRelease(DeviceCall::ReleaseBuffer, buffer, b != nullptr)) return;
    // The slot is marked, not erased, because erasing would shift every later handle. Only the
    // contents are given up, and the handle is never handed out again.
    b->released = true;
    b->bytes.clear();
    b->bytes.shrink_to_fit();
    --mLiveBuffers;
    mState.UnbindBuffer(buffer);
}

void HeadlessRenderDevice::SetStreamSource(BufferHandle buffer, uint32_t stride) {
    RecordedCall* rec = Record(DeviceCall::SetStreamSource);
    rec->value = buffer;
    // For this call index carries the stride and value the handle. The handle is not checked here;
    // draws look it up when they need it.
    rec->index = int(stride);
    mState.streamSource = buffer;
    mState.streamStride = stride;
}

void HeadlessRenderDevice::SetIndices(BufferHandle buffer, uint32_t baseVertexIndex) {
    RecordedCall* rec = Record(DeviceCall::SetIndices);
    rec->value = buffer;
    // For this call index carries the base vertex, which DrawIndexedPrimitive adds to each index
    // it reads.
    rec->index = int(baseVertexIndex);
    mState.indices = buffer;
    mState.baseVertexIndex = baseVertexIndex;
}

// --- textures --------------------------------------------------------------

HeadlessTexture* HeadlessRenderDevice::FindTexture(TextureHandle texture) {
    if (texture == 0 || texture > mTextures.size() || mTextures[texture - 1].released)
        return nullptr;
    return &mTextures[texture - 1];
}

// Unlike FindTexture, this also returns released textures, so a test can still check their size,
// format and released flag. Their pixels are gone by then, and the pointer may go stale at the
// next CreateTexture.
const HeadlessTexture* HeadlessRenderDevice::Texture(TextureHandle texture) const {
    if (texture == 0 || texture > mTextures.size()) return nullptr;
    return &mTextures[texture - 1];
}

TextureHandle HeadlessRenderDevice::CreateTexture(uint32_t width, uint32_t height,
                                                  uint32_t levels, PixelFormat format) {
    RecordedCall* rec = Record(DeviceCall::CreateTexture);
    // The entry keeps the level count as asked for, so a request for 0 shows as 0 and not as the
    // number chosen below. The size goes into the viewport fields.
    rec->index = int(levels);
    rec->viewport.width = width;
    rec->viewport.height = height;
    uint32_t most = MaxTextureLevels(width, height);
    // Asking for 0 levels means as many as the size allows, while asking for more than that fails.
    if (levels == 0) levels = most;
    if (!mHasDevice || width == 0 || height == 0 || width > mConfig.maxTextureSize ||
        height > mConfig.maxTextureSize || levels > most) {
        rec->ok = false;
        return 0;
    }
    HeadlessTexture t;
    t.width = width;
    t.height = height;
    t.levels = levels;
    t.format = format;
    // Levels start without pixels; uploaded tells which of them have been filled.
    t.levelPixels.resize(levels);
    t.uploaded.assign(levels, false);
    mTextures.push_back(std::move(t));
    ++mLiveTextures;
    rec->value = uint32_t(mTextures.size());
    return rec->value;
}

bool HeadlessRenderDevice::UploadTextureLevel(TextureHandle texture, uint32_t level,
                                              const uint32_t* pixels) {
    RecordedCall* rec = Record(DeviceCall::UploadTextureLevel);
    rec->value = texture;
    rec->index = int(level);
    HeadlessTexture* t = FindTexture(texture);
    if (!t || level >= t->levels || !pixels) {
        rec->ok = false;
        return false;
    }
    // The caller must supply this many 32-bit pixels whatever the texture's format. A second
    // upload to the same level replaces the first.
    size_t n = size_t(LevelSize(t->width, level)) * LevelSize(t->height, level);
    t->levelPixels[level].assign(pixels, pixels + n);
    t->uploaded[level] = true;
    return true;
}

bool HeadlessRenderDevice::GetTextureLevelSize(TextureHandle texture, uint32_t level,
                                               uint32_t& width, uint32_t& height) const {
    // FindTexture is not const and so can't be used here, which is why the const queries repeat
    // its checks. On failure width and height are left untouched.
    if (texture == 0 || texture > mTextures.size()) return false;
    const HeadlessTexture& t = mTextures[texture - 1];
    if (t.released || level >= t.levels) return false;
    width = LevelSize(t.width, level);
    height = LevelSize(t.height, level);
    return true;
}

uint32_t HeadlessRenderDevice::TextureLevelCount(TextureHandle texture) const {
    if (texture == 0 || texture > mTextures.size() || mTextures[texture - 1].released) return 0;
    return mTextures[texture - 1].levels;
}

PixelFormat HeadlessRenderDevice::TextureFormat(TextureHandle texture) const {
    if (texture == 0 || texture > mTextures.size() || mTextures[texture - 1].released)
        return PixelFormat::Unknown;
    return mTextures[texture - 1].format;
}

void HeadlessRenderDevice::ReleaseTexture(TextureHandle texture) {
    HeadlessTexture* t = FindTexture(texture);
    if (!RecordRelease(DeviceCall::ReleaseTexture, texture, t != nullptr)) return;
    t->released = true;
    // Size, format and uploaded flags stay for Texture to report; only the pixels are dropped.
    t->levelPixels.clear();
    --mLiveTextures;
    mState.UnbindTexture(texture);
}

// The device starts with the default config. Config and the log are not part of what the returned
// RenderDevice pointer offers, so a test that needs them makes a HeadlessRenderDevice directly.
std::unique_ptr<RenderDevice> CreateHeadlessRenderDevice() {
    return std::make_unique<HeadlessRenderDevice>();
}

}  // namespace platform
