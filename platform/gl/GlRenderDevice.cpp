// The OpenGL render device: fixed-function compatibility profile through
// SDL. It keeps the device state of RenderDevice.h as a shadow and brings
// OpenGL up to it lazily, just before each draw, because several OpenGL
// settings depend on more than one device state or on what is drawn:
// - the modelview is world x view for 3D vertices and identity for screen
//   vertices, whose projection is an orthographic map of the viewport;
// - OpenGL fixes a light's position by the modelview in force when the
//   light is given, so lights are sent again (with modelview = view)
//   whenever the view changes, which keeps them in world space;
// - screen vertices are never lit or fogged.
// Matrices go to OpenGL unchanged: a row-major row-vector matrix has the
// memory layout of OpenGL's column-major column-vector one. The projection
// alone gets a depth remap (0..w to -w..w), so the depth buffer holds the
// same values as a 0..1 device would.
#include <SDL.h>
#include <SDL_opengl.h>

#include <algorithm>
#include <cstring>

#include "platform/RenderDevice.h"
#include "platform/Window.h"
#include "platform/gl/ScreenQuad.h"

namespace platform {

// Sets the attributes SDL reads when it creates a window, so it must run before the window is made
// with GlWindowFlags; setting them later does not alter an existing window's pixel format. The
// version and profile are given again in CreateDevice, where the context is made.
void PrepareGlWindowAttributes() {
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
}

uint32_t GlWindowFlags() { return SDL_WINDOW_OPENGL; }

namespace {

// Where a screen vertex at whole coordinates lands relative to OpenGL's
// pixel centres (which sit at halves). At 0 a rectangle from x = 10 to 30
// fills exactly the columns 10 to 29 and whole-pixel sprites sample their
// texels at the centres; edges never run through pixel centres.
constexpr float kPixelCentreOffset = 0.0f;

// SDL's RGB888 is 32 bits wide with an unused top byte, so it becomes X8R8G8B8, while RGB24 is the
// packed three-byte format. A format outside the list is judged by its bit depth alone, so an
// unlisted 32-bit layout also reports X8R8G8B8.
PixelFormat FromSdlFormat(uint32_t sdl) {
    switch (sdl) {
        case SDL_PIXELFORMAT_RGB565: return PixelFormat::R5G6B5;
        case SDL_PIXELFORMAT_RGB555: return PixelFormat::X1R5G5B5;
        case SDL_PIXELFORMAT_ARGB1555: return PixelFormat::A1R5G5B5;
        case SDL_PIXELFORMAT_ARGB4444: return PixelFormat::A4R4G4B4;
        case SDL_PIXELFORMAT_RGB888: return PixelFormat::X8R8G8B8;
        case SDL_PIXELFORMAT_ARGB8888: return PixelFormat::A8R8G8B8;
        case SDL_PIXELFORMAT_RGB24: return PixelFormat::R8G8B8;
        default: break;
    }
    switch (SDL_BITSPERPIXEL(sdl)) {
        case 15: return PixelFormat::X1R5G5B5;
        case 16: return PixelFormat::R5G6B5;
        case 24: return PixelFormat::R8G8B8;
        case 32: return PixelFormat::X8R8G8B8;
        default: return PixelFormat::Unknown;
    }
}

// A value outside the enum falls out of the switch and gives GL_ALWAYS, the same as Always, so a
// bad state value lets pixels through instead of raising an OpenGL error.
GLenum GlCompare(uint32_t f) {
    switch (CompareFunc(f)) {
        case CompareFunc::Never: return GL_NEVER;
        case CompareFunc::Less: return GL_LESS;
        case CompareFunc::Equal: return GL_EQUAL;
        case CompareFunc::LessEqual: return GL_LEQUAL;
        case CompareFunc::Greater: return GL_GREATER;
        case CompareFunc::NotEqual: return GL_NOTEQUAL;
        case CompareFunc::GreaterEqual: return GL_GEQUAL;
        case CompareFunc::Always: break;
    }
    return GL_ALWAYS;
}

// An unknown factor counts as One rather than reaching OpenGL as an invalid enum.
GLenum GlBlend(uint32_t b) {
    switch (Blend(b)) {
        case Blend::Zero: return GL_ZERO;
        case Blend::One: return GL_ONE;
        case Blend::SrcColor: return GL_SRC_COLOR;
        case Blend::InvSrcColor: return GL_ONE_MINUS_SRC_COLOR;
        case Blend::SrcAlpha: return GL_SRC_ALPHA;
        case Blend::InvSrcAlpha: return GL_ONE_MINUS_SRC_ALPHA;
        case Blend::DestAlpha: return GL_DST_ALPHA;
        case Blend::InvDestAlpha: return GL_ONE_MINUS_DST_ALPHA;
        case Blend::DestColor: return GL_DST_COLOR;
        case Blend::InvDestColor: return GL_ONE_MINUS_DST_COLOR;
        case Blend::SrcAlphaSat: return GL_SRC_ALPHA_SATURATE;
    }
    return GL_ONE;
}

// The names cross over here: OpenGL's plain GL_INCR and GL_DECR stop at the ends of the range,
// which is what IncrSat and DecrSat mean, while Incr and Decr wrap around and need the _WRAP
// forms.
GLenum GlStencilOp(uint32_t op) {
    switch (StencilOp(op)) {
        case StencilOp::Keep: return GL_KEEP;
        case StencilOp::Zero: return GL_ZERO;
        case StencilOp::Replace: return GL_REPLACE;
        case StencilOp::IncrSat: return GL_INCR;
        case StencilOp::DecrSat: return GL_DECR;
        case StencilOp::Invert: return GL_INVERT;
        case StencilOp::Incr: return GL_INCR_WRAP;
        case StencilOp::Decr: return GL_DECR_WRAP;
    }
    return GL_KEEP;
}

GLenum GlPrimitive(Primitive p) {
    switch (p) {
        case Primitive::PointList: return GL_POINTS;
        case Primitive::LineList: return GL_LINES;
        case Primitive::LineStrip: return GL_LINE_STRIP;
        case Primitive::TriangleList: return GL_TRIANGLES;
        case Primitive::TriangleStrip: return GL_TRIANGLE_STRIP;
        case Primitive::TriangleFan: return GL_TRIANGLE_FAN;
    }
    return GL_TRIANGLES;
}

// Clamp uses the edge-texel mode, so a filter at the border mixes in no border colour. Wrap and
// unknown values both repeat.
GLint GlAddress(uint32_t a) {
    switch (TextureAddress(a)) {
        case TextureAddress::Mirror: return GL_MIRRORED_REPEAT;
        case TextureAddress::Clamp: return GL_CLAMP_TO_EDGE;
        case TextureAddress::Wrap: break;
    }
    return GL_REPEAT;
}

// OpenGL folds the minifying filter and the mip filter into one enum, whereas the device keeps two
// states. The first half of the name follows min and the second mip: Linear with Point gives
// GL_LINEAR_MIPMAP_NEAREST. With mip None the result uses level 0 only, whatever levels the
// texture has.
GLint GlMinFilter(uint32_t min, uint32_t mip) {
    const bool linear = TextureFilter(min) == TextureFilter::Linear;
    switch (TextureFilter(mip)) {
        case TextureFilter::Point: return linear ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST;
        case TextureFilter::Linear: return linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_LINEAR;
        case TextureFilter::None: break;
    }
    return linear ? GL_LINEAR : GL_NEAREST;
}

// GL_CONSTANT is the environment colour that ApplyRenderStates sets from TextureFactor. Unknown
// arguments read the vertex colour, as Diffuse does.
GLint GlCombineSource(uint32_t arg) {
    switch (TextureArg(arg)) {
        case TextureArg::Texture: return GL_TEXTURE;
        case TextureArg::TFactor: return GL_CONSTANT;
        case TextureArg::Diffuse:
        case TextureArg::Current: break;  // stage 0's current colour is the diffuse
    }
    return GL_PRIMARY_COLOR;
}

// The packed colour has alpha in the top byte, then red, green and blue; OpenGL wants red first
// and alpha last. 0xFF800000 gives 128/255, about 0.502, for red, 0 for green and blue, and 1 for
// alpha.
void ToFloats(uint32_t argb, GLfloat out[4]) {
    out[0] = float((argb >> 16) & 0xFF) / 255.0f;
    out[1] = float((argb >> 8) & 0xFF) / 255.0f;
    out[2] = float(argb & 0xFF) / 255.0f;
    out[3] = float(argb >> 24) / 255.0f;
}

// Row-major product a x b, which for row vectors applies a first and b second. The result must not
// share storage with a or b, since it is written while both are still being read.
void Multiply(const float* a, const float* b, float* out) {
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += a[i * 4 + k] * b[k * 4 + j];
            out[i * 4 + j] = s;
        }
}

// Errors queue up in OpenGL; a check after a call must start from none.
void DrainErrors() {
    // The bound of 16 keeps this from spinning for ever when glGetError goes on reporting an
    // error, as it can without a current context.
    for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; ++i) {
    }
}

void Enable(GLenum cap, bool on) {
    if (on)
        glEnable(cap);
    else
        glDisable(cap);
}

// One slot of mTextures. Releasing a texture clears live but keeps the slot, because handles are
// positions in the vector and the later ones must keep their meaning; a released slot is not
// handed out again.
struct GlTexture {
    GLuint name = 0;
    uint32_t width = 0, height = 0, levels = 0;
    PixelFormat format = PixelFormat::Unknown;
    bool live = false;
    // The sampling this texture object was last given.
    uint32_t sampling[6] = {~0u, ~0u, ~0u, ~0u, ~0u, ~0u};
    // Where level 0 has anything that is not wholly transparent.
    AlphaBlocks alpha;
    // One more at every upload: a picture made from it is out of date.
    uint32_t generation = 0;
};

// A stretched picture as it came out on the screen, kept as a texture of
// its drawn size so that later frames copy it instead of filtering it again.
struct ResampledPicture {
    // The source, its generation, the quad's corners and the sampling are the key a new draw must
    // match. Colour and colorOp belong to the key only when filteredOnly is false, since a
    // filtered copy gets its colour at each draw.
    TextureHandle source = 0;
    uint32_t generation = 0;
    ScreenQuad quad;
    uint32_t sampling[6] = {};
    uint32_t colorOp[3] = {};
    bool filteredOnly = false;  // kept filtered but uncoloured, drawn blended
    bool opaqueCopy = false;    // every texel of the copy has alpha 255
    TextureHandle copy = 0;  // made the second time it is drawn
    GLuint framebuffer = 0;  // where a picture filtered once was drawn
    // The mScene value at which the entry was recorded or last used. It decides both when a copy
    // may be made and when the entry is dropped.
    uint32_t lastScene = 0;
};

// Framebuffer objects, for filtering a picture once into a texture of its
// drawn size; null where the driver has none.
struct FramebufferCalls {
    // Looked up by name at run time, because framebuffer objects are not part of the OpenGL 2.1
    // that the context is asked for.
    PFNGLGENFRAMEBUFFERSPROC gen = nullptr;
    PFNGLDELETEFRAMEBUFFERSPROC remove = nullptr;
    PFNGLBINDFRAMEBUFFERPROC bind = nullptr;
    PFNGLFRAMEBUFFERTEXTURE2DPROC attach = nullptr;
    PFNGLCHECKFRAMEBUFFERSTATUSPROC status = nullptr;

    // Needs a current context. DrawFilteredOnce calls it a single time, at the first picture that
    // could use it; if one of the five functions is missing, Ok stays false and that way of
    // drawing is given up for the life of the device.
    bool Load() {
        gen = reinterpret_cast<PFNGLGENFRAMEBUFFERSPROC>(SDL_GL_GetProcAddress("glGenFramebuffers"));
        remove = reinterpret_cast<PFNGLDELETEFRAMEBUFFERSPROC>(SDL_GL_GetProcAddress("glDeleteFramebuffers"));
        bind = reinterpret_cast<PFNGLBINDFRAMEBUFFERPROC>(SDL_GL_GetProcAddress("glBindFramebuffer"));
        attach = reinterpret_cast<PFNGLFRAMEBUFFERTEXTURE2DPROC>(SDL_GL_GetProcAddress("glFramebufferTexture2D"));
        status = reinterpret_cast<PFNGLCHECKFRAMEBUFFERSTATUSPROC>(SDL_GL_GetProcAddress("glCheckFramebufferStatus"));
        return Ok();
    }
    bool Ok() const { return gen && remove && bind && attach && status; }
};

// A strip of two triangles as a list of two, in the same windings.
constexpr int kQuadListOrder[6] = {0, 1, 2, 2, 1, 3};

// Pictures on the screen kept once their frame has gone by this many
// frames without them.
constexpr uint32_t kResampledKeepScenes = 120;
// Limits the memory the copies can take and the length of the searches. Once 32 entries exist,
// further pictures are drawn without being recorded until an entry is dropped.
constexpr size_t kMaxResampled = 32;
// Smaller pictures are cheap enough to draw as they are.
constexpr float kTrimMinimumPixels = 64.0f * 64.0f;

// LockBuffer hands out a pointer into bytes and a draw gives the same bytes to OpenGL, so there is
// nothing to upload and UnlockBuffer has no work. For an index buffer they hold 16-bit indices.
struct GlBuffer {
    std::vector<uint8_t> bytes;
    bool index = false;
    bool live = false;
};

// Setters write the shadow state in mState and mark what went stale; PrepareDraw later compares it
// with what was applied and sends the differences. A setter that affects how waiting quads come
// out must call Flush before it writes, because the batch is drawn under the state in force at the
// flush, not the state at the time each quad was queued.
class GlRenderDevice final : public RenderDevice {
public:
    ~GlRenderDevice() override;

    bool Open() override;
    bool GetDesktopMode(DisplayMode& mode) override;
    uint32_t ModeCount() override;
    bool GetMode(uint32_t index, DisplayMode& mode) override;
    bool DepthStencilMatch(PixelFormat adapterFormat, PixelFormat targetFormat,
                           PixelFormat depthFormat) override;
    DeviceCaps Caps() override;
    bool CreateDevice(const PresentParameters& params, VertexProcessing processing) override;
    bool HasDevice() const override { return mContext != nullptr; }
    bool Reset(const PresentParameters& params) override;
    std::string LastError() const override { return mLastError; }
    int StencilBits() const override { return mStencilBits; }

    void BeginScene() override;
    // Draws the quads still waiting; OpenGL itself has no end of scene to be told about.
    void EndScene() override { Flush(); }
    void Clear(uint32_t flags, uint32_t color, float z, uint32_t stencil) override;
    PresentResult Present() override;
    bool ReadPixels(int x, int y, int width, int height, std::vector<uint32_t>& out) override;
    // The batch must go out first, or glFinish would wait for everything except the latest quads.
    void Finish() override {
        Flush();
        if (mContext) glFinish();
    }

    void SetRenderState(RenderState state, uint32_t value) override;
    void SetTextureStageState(int stage, StageState state, uint32_t value) override;
    void SetTransform(TransformKind kind, const DeviceMatrix& matrix) override;
    // No dirty flag is raised here: ApplyViewport finds the change by comparing with
    // mAppliedViewport.
    void SetViewport(const Viewport& viewport) override {
        Flush();
        mState.viewport = viewport;
    }
    void SetMaterial(const DeviceMaterial& material) override;
    void SetLight(int index, const DeviceLight& light) override;
    void LightEnable(int index, bool enable) override;
    void SetTexture(int stage, TextureHandle texture) override;
    // Waiting quads are screen vertices and are read under the current format, so they must be
    // drawn before it changes.
    void SetVertexFormat(VertexFormat format) override {
        Flush();
        mState.vertexFormat = format;
    }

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
    void UnlockBuffer(BufferHandle) override {}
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
    // Which set of matrices OpenGL holds. Unknown makes ApplyTransforms load them again for either
    // kind of vertex.
    enum class Space { Unknown, World, Screen };

    // The cheap path of 2D pictures (see ScreenQuad.h). Quads that change
    // nothing of the state between them are drawn together; a fill the
    // screen takes whole becomes a clear; a picture at its own size is
    // sampled without filtering and drawn only where it shows; a stretched
    // picture that stays the same is filtered once and copied after that.
    // Every way keeps the pixels of drawing each quad as it came.
    bool DrawScreenQuad(const ScreenVertex v[4]);
    // Costs one test when nothing waits, so it can stand in front of every change of state.
    void Flush() {
        if (!mBatch.empty()) FlushBatch();
    }
    void FlushBatch();
    void DrawScreenVertices(Primitive primitive, const ScreenVertex* v, uint32_t count);
    bool StencilUnchangedOrFlat() const;
    bool TransparentTexelsLeaveTheScreen() const;
    bool FillAsClear(const ScreenQuad& q);
    bool DrawTrimmedOrUnfiltered(const ScreenQuad& q, const GlTexture& t);
    bool DrawResampled(const ScreenQuad& q, TextureHandle handle, const GlTexture& t);
    bool DrawFilteredOnce(const ScreenQuad& q, TextureHandle handle, const GlTexture& t);
    void ForgetResampled(TextureHandle source);
    void DropResampled(size_t index);

    void StartState(const PresentParameters& params);
    void InvalidateApplied();
    void UpdateDrawableSize();
    bool PrepareDraw(uint32_t stride);
    void ApplyRenderStates(bool screen);
    void ApplyColorMaterial(bool screen);
    void ApplyViewport();
    void ApplyTransforms(bool screen);
    void ApplyLights();
    void ApplyMaterial();
    void ApplyTexture();
    void BindArrays(const uint8_t* base, uint32_t stride);
    GlTexture* FindTexture(TextureHandle texture);
    const GlTexture* FindTexture(TextureHandle texture) const;
    GlBuffer* FindBuffer(BufferHandle buffer);
    const GlBuffer* FindBuffer(BufferHandle buffer) const;
    void BindForEdit(GLuint name);

    SDL_Window* mWindow = nullptr;
    SDL_GLContext mContext = nullptr;
    // True only if Open started SDL's video itself; the destructor then ends just that and leaves
    // video started elsewhere running.
    bool mStartedVideo = false;
    std::string mLastError;
    int mStencilBits = 0;
    bool mDoubleBuffered = true;
    bool mSwapShowsNothing = false;  // SDL's offscreen driver
    // In pixels. The height is what turns device rows, counted from the top, into OpenGL's,
    // counted from the bottom.
    int mDrawableWidth = 0, mDrawableHeight = 0;
    // Stands until CreateDevice reads the driver's limit, so that Caps has an answer before there
    // is a device.
    GLint mMaxTextureSize = 4096;

    // What OpenGL has now.
    bool mAppliedValid = false;
    // Holds the values after the adjustments of ApplyRenderStates, not the raw device states:
    // after a screen draw Lighting and FogEnable are 0 here even if mState has them on.
    uint32_t mApplied[kRenderStateCount] = {};
    GLenum mAppliedColorMaterial = 0;  // 0: colour material off
    Viewport mAppliedViewport;
    bool mViewportValid = false;
    Space mSpace = Space::Unknown;
    bool mWorldDirty = true, mViewDirty = true, mProjectionDirty = true;
    bool mLightsDirty = true;
    bool mMaterialDirty = true;
    bool mStageDirty = true;
    // ~0u stands for an unknown binding, so the next textured draw binds again; 0 would not do, as
    // it names OpenGL's default texture.
    GLuint mBoundName = ~0u;
    bool mTexturing = false;
    // Tells which client arrays are enabled, by the format that last set them; the pointers
    // themselves are given anew at each draw.
    VertexFormat mArraysFormat = VertexFormat::None;

    std::vector<GlTexture> mTextures;  // handle = index + 1
    std::vector<GlBuffer> mBuffers;    // handle = index + 1

    std::vector<ScreenVertex> mBatch;  // quads waiting, as triangle lists
    // This list and mTrimmed are scratch space, members only so that their memory serves again for
    // the next picture; whoever uses them clears them first.
    std::vector<ScreenVertex> mParts;
    std::vector<ScreenQuad> mTrimmed;
    std::vector<ResampledPicture> mResampled;
    // Counts BeginScene calls. Ages are taken as unsigned differences, so the count may wrap.
    uint32_t mScene = 0;
    FramebufferCalls mFramebuffers;
    bool mFramebuffersLoaded = false;
};

// The context must be current before its textures can be deleted, and it must be gone before SDL's
// video ends. The window came in through the present parameters and is left alone.
GlRenderDevice::~GlRenderDevice() {
    if (mContext) {
        SDL_GL_MakeCurrent(mWindow, mContext);
        for (GlTexture& t : mTextures)
            if (t.live) glDeleteTextures(1, &t.name);
        SDL_GL_DeleteContext(mContext);
    }
    if (mStartedVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// --- adapter ---------------------------------------------------------------

bool GlRenderDevice::Open() {
    // Video that is already running is used as it is, and mStartedVideo stays false so the
    // destructor does not end it.
    if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        mLastError = SDL_GetError();
        return false;
    }
    mStartedVideo = true;
    return true;
}

bool GlRenderDevice::GetDesktopMode(DisplayMode& mode) {
    SDL_DisplayMode m;
    // Display 0 is the first display; the mode list and the full-screen switch in Reset look at it
    // alone.
    if (SDL_GetDesktopDisplayMode(0, &m) != 0) {
        mLastError = SDL_GetError();
        return false;
    }
    mode = {uint32_t(m.w), uint32_t(m.h), uint32_t(m.refresh_rate), FromSdlFormat(m.format)};
    return true;
}

uint32_t GlRenderDevice::ModeCount() {
    // SDL reports failure as a negative count, which would turn into a huge unsigned number
    // without the test.
    int n = SDL_GetNumDisplayModes(0);
    return n > 0 ? uint32_t(n) : 0;
}

// An index past the end makes SDL fail and gives false. Unlike GetDesktopMode, this leaves
// mLastError as it was, so a caller can simply count up until it stops.
bool GlRenderDevice::GetMode(uint32_t index, DisplayMode& mode) {
    SDL_DisplayMode m;
    if (SDL_GetDisplayMode(0, int(index), &m) != 0) return false;
    mode = {uint32_t(m.w), uint32_t(m.h), uint32_t(m.refresh_rate), FromSdlFormat(m.format)};
    return true;
}

// The window is made with 24 bits of depth and 8 of stencil (see
// PrepareGlWindowAttributes); those formats, and the smaller depth without
// stencil, are what such a window gives.
bool GlRenderDevice::DepthStencilMatch(PixelFormat, PixelFormat, PixelFormat depthFormat) {
    return depthFormat == PixelFormat::D24S8 || depthFormat == PixelFormat::D24X8 ||
           depthFormat == PixelFormat::D16;
}

DeviceCaps GlRenderDevice::Caps() {
    DeviceCaps caps;
    caps.rasterCaps = kRasterFogTable | kRasterWFog | kRasterFogVertex;
    caps.maxTextureWidth = caps.maxTextureHeight = uint32_t(mMaxTextureSize);
    return caps;
}

// --- device ----------------------------------------------------------------

bool GlRenderDevice::CreateDevice(const PresentParameters& params, VertexProcessing processing) {
    // One device per object: a second call is refused, since it would lose the first context.
    // Changes of mode or window go through Reset.
    if (mContext) {
        mLastError = "device exists";
        return false;
    }
    mWindow = static_cast<SDL_Window*>(params.window);
    if (!mWindow) {
        mLastError = "no window";
        return false;
    }
    // Hardware, mixed and software processing become: an accelerated
    // context required, whatever the system offers, no acceleration asked.
    const int accelerated = processing == VertexProcessing::Hardware ? 1
                            : processing == VertexProcessing::Mixed  ? -1
                                                                     : 0;
    SDL_GL_SetAttribute(SDL_GL_ACCELERATED_VISUAL, accelerated);
    // SDL keeps these attributes globally and reads them when a context is created, so they are
    // set again right before it.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    mContext = SDL_GL_CreateContext(mWindow);
    if (!mContext) {
        mLastError = SDL_GetError();
        return false;
    }
    SDL_GL_MakeCurrent(mWindow, mContext);
    const char* driver = SDL_GetCurrentVideoDriver();
    mSwapShowsNothing = driver && std::strcmp(driver, "offscreen") == 0;
    // The main loop paces the frames itself; waiting for the retrace would
    // hold up its update steps.
    SDL_GL_SetSwapInterval(0);
    // The context may have been given something other than the 8 bits asked for. FillAsClear uses
    // the real count to decide whether its clear includes the stencil buffer.
    GLint bits = 0;
    glGetIntegerv(GL_STENCIL_BITS, &bits);
    mStencilBits = bits;
    // Remembered for reading the picture back: it lies in the back buffer if there is one and in
    // the front buffer otherwise.
    GLboolean doubleBuffered = GL_TRUE;
    glGetBooleanv(GL_DOUBLEBUFFER, &doubleBuffered);
    mDoubleBuffered = doubleBuffered == GL_TRUE;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &mMaxTextureSize);

    StartState(params);
    return true;
}

bool GlRenderDevice::Reset(const PresentParameters& params) {
    // Waiting quads belong to the old states and window size, so they are drawn before anything
    // changes.
    Flush();
    if (!mContext) {
        mLastError = "no device";
        return false;
    }
    if (params.window) mWindow = static_cast<SDL_Window*>(params.window);
    if (!params.windowed) {
        SDL_DisplayMode want{}, got{};
        want.w = int(params.backBufferWidth);
        want.h = int(params.backBufferHeight);
        // Full screen only in a mode the display lists; else the window
        // stays a window.
        if (SDL_GetClosestDisplayMode(0, &want, &got) && got.w == want.w && got.h == want.h) {
            // The mode must be set before the switch, because SDL enters full screen in the mode
            // the window has been given by then.
            SDL_SetWindowDisplayMode(mWindow, &got);
            if (SDL_SetWindowFullscreen(mWindow, SDL_WINDOW_FULLSCREEN) != 0) {
                // This return comes before StartState, so after a failed switch the device keeps
                // its states as they were.
                mLastError = SDL_GetError();
                return false;
            }
        }
    } else {
        // Full screen ends first, so that the size and place that follow are given to a windowed
        // window.
        SDL_SetWindowFullscreen(mWindow, 0);
        SDL_SetWindowSize(mWindow, int(params.backBufferWidth), int(params.backBufferHeight));
        // A bigger window keeps no old corner that would run it off the
        // desktop.
        PlaceWindowOnDesktop(mWindow, int32_t(params.backBufferWidth), int32_t(params.backBufferHeight));
    }
    SDL_GL_MakeCurrent(mWindow, mContext);
    // Textures and buffers survive: the context is kept and only states start over, so handles
    // from before a reset stay good.
    StartState(params);
    return true;
}

void GlRenderDevice::UpdateDrawableSize() {
    SDL_GL_GetDrawableSize(mWindow, &mDrawableWidth, &mDrawableHeight);
}

// Puts the device state and OpenGL on common ground after creation or a reset. Whatever mApplied
// and the dirty flags track is merely declared unknown and goes out with the next draw; settings
// they do not track are made here once.
void GlRenderDevice::StartState(const PresentParameters& params) {
    mState.Start(params);
    UpdateDrawableSize();
    // Pixels travel as 32-bit values, so rows aligned to 4 bytes have no padding at any width.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    // Specular is added after texturing, as the game's lighting expects.
    glLightModeli(GL_LIGHT_MODEL_COLOR_CONTROL, GL_SEPARATE_SPECULAR_COLOR);
    // Off is the resting state: Clear and FillAsClear switch scissoring on for their own rectangle
    // and off again.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_COLOR_MATERIAL);
    for (int i = 0; i < kMaxLights; ++i) glDisable(GL_LIGHT0 + i);
    InvalidateApplied();
}

// Forgets what is believed about OpenGL, so that the next draw sends it all. The markers are
// values a draw does not use: ~0u for names and enums, None for the vertex format, which
// PrepareDraw refuses.
void GlRenderDevice::InvalidateApplied() {
    mAppliedValid = false;
    // Not 0, which would claim that colour material is known to be off. Being unlike any mode, it
    // makes ApplyColorMaterial act next time and have the material sent as well.
    mAppliedColorMaterial = ~0u;
    mViewportValid = false;
    mSpace = Space::Unknown;
    mWorldDirty = mViewDirty = mProjectionDirty = true;
    mLightsDirty = true;
    mMaterialDirty = true;
    mStageDirty = true;
    mBoundName = ~0u;
    mArraysFormat = VertexFormat::None;
    for (GlTexture& t : mTextures)
        for (uint32_t& s : t.sampling) s = ~0u;
}

// --- frames ----------------------------------------------------------------

void GlRenderDevice::Clear(uint32_t flags, uint32_t color, float z, uint32_t stencil) {
    Flush();
    if (!mContext) return;
    UpdateDrawableSize();
    const Viewport& vp = mState.viewport;
    // The clear covers the viewport only and writes whatever the masks say.
    glEnable(GL_SCISSOR_TEST);
    // glClear ignores the viewport, so the rectangle has to come from the scissor. Device rows
    // count from the top: in a drawable 480 high, a viewport at y 100 with height 200 starts 480 -
    // 300 = 180 rows from the bottom.
    glScissor(GLint(vp.x), mDrawableHeight - GLint(vp.y + vp.height), GLsizei(vp.width),
              GLsizei(vp.height));
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glStencilMask(0xFFFFFFFFu);
    GLbitfield bits = 0;
    if (flags & kClearTarget) {
        GLfloat c[4];
        ToFloats(color, c);
        glClearColor(c[0], c[1], c[2], c[3]);
        bits |= GL_COLOR_BUFFER_BIT;
    }
    if (flags & kClearZBuffer) {
        glClearDepth(z);
        bits |= GL_DEPTH_BUFFER_BIT;
    }
    if (flags & kClearStencil) {
        glClearStencil(GLint(stencil));
        bits |= GL_STENCIL_BUFFER_BIT;
    }
    if (bits) glClear(bits);
    glDisable(GL_SCISSOR_TEST);
    // Put the masks back as the device state has them.
    if (mAppliedValid) {
        // Taken from mApplied and not mState, because it records what OpenGL had before the clear;
        // newer values wait for the next draw. If nothing is applied yet, that draw sets the masks
        // anyway.
        const uint32_t cw = mApplied[int(RenderState::ColorWriteEnable)];
        glColorMask((cw & kColorWriteRed) != 0, (cw & kColorWriteGreen) != 0,
                    (cw & kColorWriteBlue) != 0, (cw & kColorWriteAlpha) != 0);
        glDepthMask(mApplied[int(RenderState::ZWriteEnable)] ? GL_TRUE : GL_FALSE);
        glStencilMask(mApplied[int(RenderState::StencilWriteMask)]);
    }
}

PresentResult GlRenderDevice::Present() {
    Flush();
    if (!mContext) return PresentResult::Failed;
    SDL_GL_SwapWindow(mWindow);
    // A window system's swap hands the frame on and waits for it as it
    // must; SDL's offscreen driver shows nothing, and unless the frame is
    // seen through here the software renderer keeps its drawing for good.
    if (mSwapShowsNothing) glFinish();
    return PresentResult::Ok;
}

// Gives rows top first, each pixel as 0xAARRGGBB on a little-endian machine, from what has been
// drawn so far. The result is emptied at once, so a refused request leaves it empty; an OpenGL
// error returns false with the list already filled.
bool GlRenderDevice::ReadPixels(int x, int y, int width, int height, std::vector<uint32_t>& out) {
    Flush();
    out.clear();
    if (!mContext || width <= 0 || height <= 0) return false;
    UpdateDrawableSize();
    // A rectangle that reaches beyond the drawable is refused, not cut, so a caller can count on
    // width x height pixels.
    if (x < 0 || y < 0 || x + width > mDrawableWidth || y + height > mDrawableHeight) return false;
    std::vector<uint32_t> rows(size_t(width) * height);
    DrainErrors();
    glReadBuffer(mDoubleBuffered ? GL_BACK : GL_FRONT);
    glReadPixels(x, mDrawableHeight - y - height, width, height, GL_BGRA, GL_UNSIGNED_BYTE,
                 rows.data());
    // OpenGL gives the bottom row first.
    out.resize(rows.size());
    // With height 3, row 0 of the result comes from row 2 of what was read, row 1 from row 1 and
    // row 2 from row 0.
    for (int r = 0; r < height; ++r)
        std::memcpy(out.data() + size_t(r) * width, rows.data() + size_t(height - 1 - r) * width,
                    size_t(width) * 4);
    return glGetError() == GL_NO_ERROR;
}

// --- states ----------------------------------------------------------------

void GlRenderDevice::SetRenderState(RenderState state, uint32_t value) {
    Flush();
    mState.SetRenderState(state, value);
}

void GlRenderDevice::SetTextureStageState(int stage, StageState state, uint32_t value) {
    Flush();
    // Stage 0 is the only one sent to OpenGL; states of other stages are handed to mState and
    // cause no work here.
    if (mState.SetStageState(stage, state, value) && stage == 0) mStageDirty = true;
}

void GlRenderDevice::SetTransform(TransformKind kind, const DeviceMatrix& matrix) {
    Flush();
    mState.SetTransform(kind, matrix);
    switch (kind) {
        // A new world matrix leaves the lights alone, since they are given under the view matrix
        // only.
        case TransformKind::World: mWorldDirty = true; break;
        case TransformKind::View:
            mViewDirty = true;
            mLightsDirty = true;
            break;
        case TransformKind::Projection: mProjectionDirty = true; break;
    }
}

void GlRenderDevice::SetMaterial(const DeviceMaterial& material) {
    Flush();
    mState.material = material;
    mMaterialDirty = true;
}

void GlRenderDevice::SetLight(int index, const DeviceLight& light) {
    Flush();
    if (mState.SetLight(index, light)) mLightsDirty = true;
}

void GlRenderDevice::LightEnable(int index, bool enable) {
    Flush();
    if (mState.EnableLight(index, enable)) mLightsDirty = true;
}

void GlRenderDevice::SetTexture(int stage, TextureHandle texture) {
    Flush();
    if (mState.SetTexture(stage, texture) && stage == 0) mStageDirty = true;
}

// --- applying the state ----------------------------------------------------

void GlRenderDevice::ApplyRenderStates(bool screen) {
    // The states are copied so that the adjustments below reach OpenGL without altering what the
    // device was told. The copy is compared with mApplied entry by entry, a setting is sent only
    // where they differ, and at the end the copy becomes the new mApplied.
    uint32_t want[kRenderStateCount];
    std::memcpy(want, mState.renderStates, sizeof(want));
    auto rs = [&want](RenderState s) -> uint32_t& { return want[int(s)]; };
    const bool fogMode = rs(RenderState::FogTableMode) != uint32_t(FogMode::None) ||
                         rs(RenderState::FogVertexMode) != uint32_t(FogMode::None);
    // With neither a table mode nor a vertex mode there is no formula to fog by, so fog counts as
    // off whatever FogEnable says.
    if (!fogMode) rs(RenderState::FogEnable) = 0;
    if (screen) {
        // Since mApplied stores these adjusted values, going from screen vertices to 3D ones and
        // back shows up as an ordinary change and switches lighting and fog by itself.
        rs(RenderState::Lighting) = 0;
        rs(RenderState::FogEnable) = 0;
    }
    const bool all = !mAppliedValid;
    auto changed = [&](RenderState s) { return all || want[int(s)] != mApplied[int(s)]; };
    auto on = [&want](RenderState s) { return want[int(s)] != 0; };

    if (changed(RenderState::ZEnable)) Enable(GL_DEPTH_TEST, on(RenderState::ZEnable));
    if (changed(RenderState::ZWriteEnable))
        glDepthMask(on(RenderState::ZWriteEnable) ? GL_TRUE : GL_FALSE);
    if (changed(RenderState::ZFunc)) glDepthFunc(GlCompare(rs(RenderState::ZFunc)));
    if (changed(RenderState::FillMode)) {
        FillMode f = FillMode(rs(RenderState::FillMode));
        glPolygonMode(GL_FRONT_AND_BACK, f == FillMode::Point       ? GL_POINT
                                         : f == FillMode::Wireframe ? GL_LINE
                                                                    : GL_FILL);
    }
    if (changed(RenderState::ShadeMode))
        glShadeModel(ShadeMode(rs(RenderState::ShadeMode)) == ShadeMode::Flat ? GL_FLAT : GL_SMOOTH);
    if (changed(RenderState::AlphaTestEnable))
        Enable(GL_ALPHA_TEST, on(RenderState::AlphaTestEnable));
    // Function and reference are one OpenGL call, so a change of either sends both. The reference
    // is a byte in the state and a fraction here: 128 becomes about 0.502.
    if (changed(RenderState::AlphaFunc) || changed(RenderState::AlphaRef))
        glAlphaFunc(GlCompare(rs(RenderState::AlphaFunc)),
                    float(rs(RenderState::AlphaRef) & 0xFF) / 255.0f);
    if (changed(RenderState::SrcBlend) || changed(RenderState::DestBlend))
        glBlendFunc(GlBlend(rs(RenderState::SrcBlend)), GlBlend(rs(RenderState::DestBlend)));
    if (changed(RenderState::AlphaBlendEnable))
        Enable(GL_BLEND, on(RenderState::AlphaBlendEnable));
    if (changed(RenderState::CullMode)) {
        // Culling is by the winding on screen; nothing flips the picture, so
        // culling counter-clockwise triangles makes clockwise ones the front.
        CullMode c = CullMode(rs(RenderState::CullMode));
        Enable(GL_CULL_FACE, c != CullMode::None);
        glCullFace(GL_BACK);
        // The back face is the one culled, so the front winding is set to the one that should stay
        // visible.
        glFrontFace(c == CullMode::Clockwise ? GL_CCW : GL_CW);
    }
    if (changed(RenderState::DitherEnable)) Enable(GL_DITHER, on(RenderState::DitherEnable));
    if (changed(RenderState::FogEnable)) Enable(GL_FOG, on(RenderState::FogEnable));
    if (changed(RenderState::FogTableMode) || changed(RenderState::FogVertexMode)) {
        // OpenGL has a single fog mode, so the table mode wins and the vertex mode serves only
        // when no table mode is set.
        const uint32_t table = rs(RenderState::FogTableMode);
        const uint32_t mode = table != uint32_t(FogMode::None) ? table : rs(RenderState::FogVertexMode);
        glFogi(GL_FOG_MODE, FogMode(mode) == FogMode::Exp    ? GL_EXP
                            : FogMode(mode) == FogMode::Exp2 ? GL_EXP2
                                                             : GL_LINEAR);
        // The hint asks for fog by the pixel with a table mode and allows the cheaper fog by the
        // vertex otherwise; a driver is free to ignore it.
        glHint(GL_FOG_HINT, table != uint32_t(FogMode::None) ? GL_NICEST : GL_FASTEST);
    }
    if (changed(RenderState::FogColor)) {
        GLfloat c[4];
        ToFloats(rs(RenderState::FogColor), c);
        glFogfv(GL_FOG_COLOR, c);
    }
    // The fog distances and the density are floats carried bit for bit in 32-bit state values, so
    // they are reinterpreted and not converted.
    if (changed(RenderState::FogStart))
        glFogf(GL_FOG_START, std::bit_cast<float>(rs(RenderState::FogStart)));
    if (changed(RenderState::FogEnd))
        glFogf(GL_FOG_END, std::bit_cast<float>(rs(RenderState::FogEnd)));
    if (changed(RenderState::FogDensity))
        glFogf(GL_FOG_DENSITY, std::bit_cast<float>(rs(RenderState::FogDensity)));
    // This change has no OpenGL switch to flip; it is passed on through the material, which
    // PrepareDraw applies afterwards.
    if (changed(RenderState::SpecularEnable)) mMaterialDirty = true;
    if (changed(RenderState::StencilEnable)) Enable(GL_STENCIL_TEST, on(RenderState::StencilEnable));
    if (changed(RenderState::StencilFunc) || changed(RenderState::StencilRef) ||
        changed(RenderState::StencilMask))
        glStencilFunc(GlCompare(rs(RenderState::StencilFunc)), GLint(rs(RenderState::StencilRef)),
                      rs(RenderState::StencilMask));
    if (changed(RenderState::StencilFail) || changed(RenderState::StencilZFail) ||
        changed(RenderState::StencilPass))
        glStencilOp(GlStencilOp(rs(RenderState::StencilFail)),
                    GlStencilOp(rs(RenderState::StencilZFail)),
                    GlStencilOp(rs(RenderState::StencilPass)));
    if (changed(RenderState::StencilWriteMask)) glStencilMask(rs(RenderState::StencilWriteMask));
    if (changed(RenderState::TextureFactor)) {
        GLfloat c[4];
        ToFloats(rs(RenderState::TextureFactor), c);
        glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, c);
    }
    if (changed(RenderState::Lighting)) Enable(GL_LIGHTING, on(RenderState::Lighting));
    if (changed(RenderState::Ambient)) {
        GLfloat c[4];
        ToFloats(rs(RenderState::Ambient), c);
        glLightModelfv(GL_LIGHT_MODEL_AMBIENT, c);
    }
    if (changed(RenderState::LocalViewer))
        glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, on(RenderState::LocalViewer) ? GL_TRUE : GL_FALSE);
    if (changed(RenderState::NormalizeNormals))
        Enable(GL_NORMALIZE, on(RenderState::NormalizeNormals));
    if (changed(RenderState::ColorWriteEnable)) {
        const uint32_t cw = rs(RenderState::ColorWriteEnable);
        glColorMask((cw & kColorWriteRed) != 0, (cw & kColorWriteGreen) != 0,
                    (cw & kColorWriteBlue) != 0, (cw & kColorWriteAlpha) != 0);
    }
    std::memcpy(mApplied, want, sizeof(want));
    mAppliedValid = true;
}

// Vertex colours feed the lit material only when the vertices carry a
// colour and the material sources ask for it.
void GlRenderDevice::ApplyColorMaterial(bool screen) {
    GLenum mode = 0;
    const uint32_t* rs = mState.renderStates;
    if (!screen && mState.vertexFormat == VertexFormat::Colored &&
        rs[int(RenderState::Lighting)] && rs[int(RenderState::ColorVertex)]) {
        const bool diffuse = rs[int(RenderState::DiffuseMaterialSource)] != uint32_t(MaterialSource::Material);
        const bool ambient = rs[int(RenderState::AmbientMaterialSource)] != uint32_t(MaterialSource::Material);
        const bool emissive = rs[int(RenderState::EmissiveMaterialSource)] != uint32_t(MaterialSource::Material);
        // OpenGL can lead the vertex colour into one material colour, or into ambient and diffuse
        // together. Where more sources ask for it, diffuse and ambient therefore come before
        // emissive.
        mode = diffuse && ambient ? GL_AMBIENT_AND_DIFFUSE
               : diffuse          ? GL_DIFFUSE
               : ambient          ? GL_AMBIENT
               : emissive         ? GL_EMISSION
                                  : 0;
    }
    if (mode == mAppliedColorMaterial) return;
    if (mode) {
        // The mode is set before enabling, because enabling at once copies the current colour into
        // whichever material colours the mode names.
        glColorMaterial(GL_FRONT_AND_BACK, mode);
        glEnable(GL_COLOR_MATERIAL);
    } else {
        glDisable(GL_COLOR_MATERIAL);
    }
    // Colour material wrote vertex colours into the material.
    if (mAppliedColorMaterial != 0) mMaterialDirty = true;
    mAppliedColorMaterial = mode;
}

void GlRenderDevice::ApplyViewport() {
    const Viewport& vp = mState.viewport;
    if (mViewportValid && vp == mAppliedViewport) return;
    UpdateDrawableSize();
    glViewport(GLint(vp.x), mDrawableHeight - GLint(vp.y + vp.height), GLsizei(vp.width),
               GLsizei(vp.height));
    glDepthRange(vp.minZ, vp.maxZ);
    mAppliedViewport = vp;
    mViewportValid = true;
    if (mSpace == Space::Screen) mSpace = Space::Unknown;  // its projection follows the viewport
}

void GlRenderDevice::ApplyTransforms(bool screen) {
    if (screen) {
        if (mSpace == Space::Screen) return;
        const Viewport& vp = mState.viewport;
        // A viewport of zero size counts as 1 here to keep the divisions below finite.
        const float w = float(vp.width ? vp.width : 1), h = float(vp.height ? vp.height : 1);
        // Render-target pixels of the viewport to -1..1, y down, z 0..1 to -1..1.
        float m[16] = {2.0f / w, 0, 0, 0, 0, -2.0f / h, 0, 0, 0, 0, 2, 0, 0, 0, -1, 1};
        // With a viewport at x 100 and 200 wide, this is -2: screen x 100 maps to 1 - 2 = -1 and x
        // 300 to 3 - 2 = 1. The next line does the same for y with the sign turned.
        m[12] = 2.0f * (kPixelCentreOffset - float(vp.x)) / w - 1.0f;
        m[13] = 1.0f - 2.0f * (kPixelCentreOffset - float(vp.y)) / h;
        glMatrixMode(GL_PROJECTION);
        glLoadMatrixf(m);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        // A screen vertex may carry a z outside 0..1. Clamping keeps it from being cut away at the
        // near or far plane; the 3D branch below switches it off again, where that cutting is
        // wanted.
        glEnable(GL_DEPTH_CLAMP);
        mSpace = Space::Screen;
        return;
    }
    // This covers Unknown as well as Screen: in both cases the matrices OpenGL holds are of no
    // use, so both are loaded whatever the dirty flags say.
    const bool fromScreen = mSpace != Space::World;
    if (fromScreen) glDisable(GL_DEPTH_CLAMP);
    if (fromScreen || mProjectionDirty) {
        // Depth 0..w becomes -w..w: z' = 2z - w.
        static const float kDepthRemap[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 2, 0, 0, 0, -1, 1};
        float m[16];
        // The remap stands on the right, so it acts on the vertex after the game's own projection,
        // while depth is still in proportion to w.
        Multiply(mState.projection.m, kDepthRemap, m);
        glMatrixMode(GL_PROJECTION);
        glLoadMatrixf(m);
        mProjectionDirty = false;
    }
    if (fromScreen || mWorldDirty || mViewDirty) {
        float m[16];
        Multiply(mState.world.m, mState.view.m, m);
        glMatrixMode(GL_MODELVIEW);
        glLoadMatrixf(m);
        mWorldDirty = mViewDirty = false;
    }
    mSpace = Space::World;
}

void GlRenderDevice::ApplyLights() {
    if (!mLightsDirty) return;
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixf(mState.view.m);
    for (int i = 0; i < kMaxLights; ++i) {
        const GLenum id = GL_LIGHT0 + i;
        // A light that is off is only disabled, without sending its values; LightEnable raises
        // mLightsDirty when it is switched on, and they follow then.
        if (!mState.lightEnabled[i]) {
            glDisable(id);
            continue;
        }
        const DeviceLight& l = mState.lights[i];
        const GLfloat diffuse[4] = {l.diffuse.r, l.diffuse.g, l.diffuse.b, l.diffuse.a};
        const GLfloat specular[4] = {l.specular.r, l.specular.g, l.specular.b, l.specular.a};
        const GLfloat ambient[4] = {l.ambient.r, l.ambient.g, l.ambient.b, l.ambient.a};
        glLightfv(id, GL_DIFFUSE, diffuse);
        glLightfv(id, GL_SPECULAR, specular);
        glLightfv(id, GL_AMBIENT, ambient);
        if (l.type == LightType::Directional) {
            // OpenGL describes a directional light as a position with w 0 that points towards the
            // light, hence the signs: light shining along (1, 0, 0) is given as coming from (-1,
            // 0, 0).
            const GLfloat pos[4] = {-l.direction.x, -l.direction.y, -l.direction.z, 0};
            glLightfv(id, GL_POSITION, pos);
            // 180 is OpenGL's value for a light without a cone. It has to be sent because the same
            // light number may have been a spot light before.
            glLightf(id, GL_SPOT_CUTOFF, 180.0f);
        } else {
            const GLfloat pos[4] = {l.position.x, l.position.y, l.position.z, 1};
            glLightfv(id, GL_POSITION, pos);
            float a0 = l.attenuation0, a1 = l.attenuation1, a2 = l.attenuation2;
            // With all three factors 0 the attenuation would divide by zero; such a light is taken
            // as one that does not fade with distance.
            if (a0 == 0 && a1 == 0 && a2 == 0) a0 = 1;
            glLightf(id, GL_CONSTANT_ATTENUATION, a0);
            glLightf(id, GL_LINEAR_ATTENUATION, a1);
            glLightf(id, GL_QUADRATIC_ATTENUATION, a2);
            if (l.type == LightType::Spot) {
                const GLfloat dir[3] = {l.direction.x, l.direction.y, l.direction.z};
                glLightfv(id, GL_SPOT_DIRECTION, dir);
                // The device gives the full cone in radians, OpenGL wants half of it in degrees: a
                // phi of 1.0 becomes 0.5 * 57.29578, about 28.6. The clamp keeps to 0 to 90, the
                // range OpenGL accepts besides 180.
                glLightf(id, GL_SPOT_CUTOFF, std::clamp(l.phi * 0.5f * 57.29578f, 0.0f, 90.0f));
                // An exponent outside 0 to 128 would be an OpenGL error and leave the light's
                // former exponent standing.
                glLightf(id, GL_SPOT_EXPONENT, std::clamp(l.falloff, 0.0f, 128.0f));
            } else {
                glLightf(id, GL_SPOT_CUTOFF, 180.0f);
            }
        }
        glEnable(id);
    }
    mLightsDirty = false;
    mWorldDirty = true;  // the modelview must be world x view again
}

void GlRenderDevice::ApplyMaterial() {
    if (!mMaterialDirty) return;
    const DeviceMaterial& m = mState.material;
    const GLfloat diffuse[4] = {m.diffuse.r, m.diffuse.g, m.diffuse.b, m.diffuse.a};
    const GLfloat ambient[4] = {m.ambient.r, m.ambient.g, m.ambient.b, m.ambient.a};
    const GLfloat emissive[4] = {m.emissive.r, m.emissive.g, m.emissive.b, m.emissive.a};
    // OpenGL always adds specular light; without the specular state it is nil.
    const bool specularOn = mState.renderStates[int(RenderState::SpecularEnable)] != 0;
    const GLfloat specular[4] = {specularOn ? m.specular.r : 0, specularOn ? m.specular.g : 0,
                                 specularOn ? m.specular.b : 0, specularOn ? m.specular.a : 0};
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, diffuse);
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, ambient);
    glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, emissive);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, specular);
    // Shininess has the same limits as the spot exponent; a value beyond them would be rejected
    // and the previous material's shininess would stay.
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, std::clamp(m.power, 0.0f, 128.0f));
    mMaterialDirty = false;
}

void GlRenderDevice::ApplyTexture() {
    // Three parts: the binding and sampling of the texture, the switch for texturing, and the
    // combine settings. The first two are checked at each draw, because the 2D shortcuts change
    // the texture and filters in mState directly without raising mStageDirty. They leave the
    // colour and alpha operations alone, so the combine settings can rely on the flag.
    const uint32_t* ss = mState.stageStates[0];
    GlTexture* t = FindTexture(mState.textures[0]);
    // No texture, a released one and a disabled colour operation all mean an untextured draw.
    const bool texturing = t && TextureOp(ss[int(StageState::ColorOp)]) != TextureOp::Disable;
    if (texturing) {
        if (mBoundName != t->name) {
            glBindTexture(GL_TEXTURE_2D, t->name);
            mBoundName = t->name;
        }
        const uint32_t sampling[6] = {ss[int(StageState::MagFilter)], ss[int(StageState::MinFilter)],
                                      ss[int(StageState::MipFilter)], ss[int(StageState::AddressU)],
                                      ss[int(StageState::AddressV)], ss[int(StageState::MipMapLodBias)]};
        // Filters and addressing are stored in the OpenGL texture object itself, so each texture
        // remembers what it was last given and one with unchanged settings costs only this
        // comparison.
        if (std::memcmp(sampling, t->sampling, sizeof(sampling)) != 0) {
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER,
                            TextureFilter(sampling[0]) == TextureFilter::Linear ? GL_LINEAR : GL_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GlMinFilter(sampling[1], sampling[2]));
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GlAddress(sampling[3]));
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GlAddress(sampling[4]));
            glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_LOD_BIAS, std::bit_cast<float>(sampling[5]));
            std::memcpy(t->sampling, sampling, sizeof(sampling));
        }
    }
    if (texturing != mTexturing || mStageDirty) {
        Enable(GL_TEXTURE_2D, texturing);
        mTexturing = texturing;
    }
    if (!mStageDirty) return;
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
    // Sets one half of the combine unit, colour or alpha; both take the same steps under different
    // names. The sources a and b are joined by function, which starts as a product, so the
    // Modulate cases need at most another scale.
    auto combine = [](uint32_t op, uint32_t arg1, uint32_t arg2, GLenum combineName,
                      GLenum src0, GLenum src1, GLenum operand0, GLenum operand1, GLenum scaleName,
                      GLint operandValue) {
        GLint function = GL_MODULATE;
        GLint a = GlCombineSource(arg1), b = GlCombineSource(arg2);
        float scale = 1.0f;
        switch (TextureOp(op)) {
            // GL_REPLACE reads source 0 alone. For SelectArg2 it is therefore a that must take the
            // value of b; for SelectArg1 b is merely given something valid to name.
            case TextureOp::SelectArg1: function = GL_REPLACE; b = a; break;
            case TextureOp::SelectArg2: function = GL_REPLACE; a = b; break;
            case TextureOp::Modulate2x: scale = 2.0f; break;
            case TextureOp::Modulate4x: scale = 4.0f; break;
            case TextureOp::Add: function = GL_ADD; break;
            case TextureOp::Disable: function = GL_REPLACE; a = b = GL_PRIMARY_COLOR; break;
            case TextureOp::Modulate: break;
        }
        glTexEnvi(GL_TEXTURE_ENV, combineName, function);
        glTexEnvi(GL_TEXTURE_ENV, src0, a);
        glTexEnvi(GL_TEXTURE_ENV, src1, b);
        glTexEnvi(GL_TEXTURE_ENV, operand0, operandValue);
        glTexEnvi(GL_TEXTURE_ENV, operand1, operandValue);
        // Sent for each operation, so that the 2 or 4 of an earlier Modulate2x or Modulate4x does
        // not linger.
        glTexEnvf(GL_TEXTURE_ENV, scaleName, scale);
    };
    combine(ss[int(StageState::ColorOp)], ss[int(StageState::ColorArg1)],
            ss[int(StageState::ColorArg2)], GL_COMBINE_RGB, GL_SRC0_RGB, GL_SRC1_RGB,
            GL_OPERAND0_RGB, GL_OPERAND1_RGB, GL_RGB_SCALE, GL_SRC_COLOR);
    uint32_t alphaOp = ss[int(StageState::AlphaOp)];
    // With only the alpha operation disabled, alpha comes from AlphaArg2 and not from the vertex
    // colour, which the Disable case of combine would take.
    if (TextureOp(alphaOp) == TextureOp::Disable) alphaOp = uint32_t(TextureOp::SelectArg2);
    combine(alphaOp, ss[int(StageState::AlphaArg1)], ss[int(StageState::AlphaArg2)],
            GL_COMBINE_ALPHA, GL_SRC0_ALPHA, GL_SRC1_ALPHA, GL_OPERAND0_ALPHA, GL_OPERAND1_ALPHA,
            GL_ALPHA_SCALE, GL_SRC_ALPHA);
    mStageDirty = false;
}

// The pointer is the address of vertex 0. OpenGL notes only the addresses here and reads the
// vertices at the draw call, so their memory must stay in place until then.
void GlRenderDevice::BindArrays(const uint8_t* p, uint32_t stride) {
    const VertexFormat format = mState.vertexFormat;
    // Which arrays are enabled depends on the format alone, so that part is skipped while the
    // format stays the same; the pointers differ from draw to draw.
    if (format != mArraysFormat) {
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        if (format == VertexFormat::Screen)
            glDisableClientState(GL_NORMAL_ARRAY);
        else
            glEnableClientState(GL_NORMAL_ARRAY);
        if (format == VertexFormat::Mesh)
            glDisableClientState(GL_COLOR_ARRAY);
        else
            glEnableClientState(GL_COLOR_ARRAY);
        mArraysFormat = format;
    }
    glVertexPointer(3, GL_FLOAT, GLsizei(stride), p);
    switch (format) {
        case VertexFormat::Mesh:
            glNormalPointer(GL_FLOAT, GLsizei(stride), p + 12);
            glTexCoordPointer(2, GL_FLOAT, GLsizei(stride), p + 24);
            // Unlit vertices without a colour are white.
            glColor4f(1, 1, 1, 1);
            break;
        case VertexFormat::Screen:
            // The colour of a screen vertex lies at byte 16, so the 4 bytes after the position are
            // passed over. GL_BGRA reads a packed 0xAARRGGBB value as it lies in little-endian
            // memory, without reordering it first.
            glColorPointer(GL_BGRA, GL_UNSIGNED_BYTE, GLsizei(stride), p + 16);
            glTexCoordPointer(2, GL_FLOAT, GLsizei(stride), p + 20);
            break;
        case VertexFormat::Colored:
            glNormalPointer(GL_FLOAT, GLsizei(stride), p + 12);
            glColorPointer(GL_BGRA, GL_UNSIGNED_BYTE, GLsizei(stride), p + 24);
            glTexCoordPointer(2, GL_FLOAT, GLsizei(stride), p + 28);
            break;
        case VertexFormat::None: break;
    }
}

bool GlRenderDevice::PrepareDraw(uint32_t stride) {
    const VertexFormat format = mState.vertexFormat;
    // Each draw call goes through this function first, and false means that nothing may be drawn.
    // A stride shorter than the format would make each vertex read into the next one and the last
    // one past the data.
    if (!mContext || format == VertexFormat::None || stride < VertexStride(format)) return false;
    const bool screen = format == VertexFormat::Screen;
    // The order matters. The render states and colour material may mark the material dirty, which
    // ApplyMaterial then answers; ApplyViewport may void the screen projection that
    // ApplyTransforms must rebuild; and ApplyLights loads the bare view matrix, which
    // ApplyTransforms replaces.
    ApplyRenderStates(screen);
    ApplyColorMaterial(screen);
    ApplyViewport();
    // Lights wait until a lit 3D draw needs them; until then mLightsDirty stays set and repeated
    // changes cost nothing in OpenGL.
    if (!screen && mApplied[int(RenderState::Lighting)]) ApplyLights();
    ApplyTransforms(screen);
    ApplyMaterial();
    ApplyTexture();
    return true;
}

// --- drawing ---------------------------------------------------------------

void GlRenderDevice::DrawPrimitiveUP(Primitive primitive, uint32_t primitiveCount,
                                     const void* vertices, uint32_t stride) {
    // A strip of exactly two triangles, four vertices, is the one shape handed to the 2D
    // shortcuts. A draw that does not go that way flushes first, so pictures stay in the order in
    // which they came.
    if (mContext && vertices && primitive == Primitive::TriangleStrip && primitiveCount == 2 && ScreenQuadShortcuts() &&
        stride == sizeof(ScreenVertex) && mState.vertexFormat == VertexFormat::Screen &&
        DrawScreenQuad(static_cast<const ScreenVertex*>(vertices)))
        return;
    Flush();
    const uint32_t n = PrimitiveVertexCount(primitive, primitiveCount);
    if (!vertices || n == 0 || !PrepareDraw(stride)) return;
    BindArrays(static_cast<const uint8_t*>(vertices), stride);
    glDrawArrays(GlPrimitive(primitive), 0, GLsizei(n));
}

void GlRenderDevice::DrawIndexedPrimitiveUP(Primitive primitive, uint32_t minIndex,
                                            uint32_t vertexCount, uint32_t primitiveCount,
                                            const uint16_t* indices, const void* vertices,
                                            uint32_t stride) {
    Flush();
    const uint32_t n = PrimitiveVertexCount(primitive, primitiveCount);
    if (!vertices || !indices || n == 0) return;
    // OpenGL reads whatever an index names; one outside the given range
    // would read past the caller's vertices.
    for (uint32_t k = 0; k < n; ++k)
        if (indices[k] < minIndex || indices[k] >= minIndex + vertexCount) return;
    if (!PrepareDraw(stride)) return;
    BindArrays(static_cast<const uint8_t*>(vertices), stride);
    glDrawElements(GlPrimitive(primitive), GLsizei(n), GL_UNSIGNED_SHORT, indices);
}

void GlRenderDevice::DrawPrimitive(Primitive primitive, uint32_t startVertex,
                                   uint32_t primitiveCount) {
    Flush();
    const GlBuffer* vb = FindBuffer(mState.streamSource);
    const uint32_t stride = mState.streamStride;
    const uint32_t n = PrimitiveVertexCount(primitive, primitiveCount);
    if (!vb || stride == 0 || n == 0) return;
    // The sum is widened to size_t first, so large counts cannot wrap in 32 bits. Starting at
    // vertex 10 with 6 vertices of 32 bytes, the buffer must hold (10 + 6) * 32 = 512 bytes, or
    // nothing is drawn.
    if ((size_t(startVertex) + n) * stride > vb->bytes.size()) return;
    if (!PrepareDraw(stride)) return;
    BindArrays(vb->bytes.data(), stride);
    glDrawArrays(GlPrimitive(primitive), GLint(startVertex), GLsizei(n));
}

void GlRenderDevice::DrawIndexedPrimitive(Primitive primitive, uint32_t, uint32_t,
                                          uint32_t startIndex, uint32_t primitiveCount) {
    // The vertex range the caller states is not used; each index is checked below against the
    // vertices the buffer really has.
    Flush();
    const GlBuffer* vb = FindBuffer(mState.streamSource);
    const GlBuffer* ib = FindBuffer(mState.indices);
    const uint32_t stride = mState.streamStride;
    const uint32_t n = PrimitiveVertexCount(primitive, primitiveCount);
    if (!vb || !ib || stride == 0 || n == 0) return;
    if ((size_t(startIndex) + n) * 2 > ib->bytes.size()) return;
    // The base vertex goes into the array pointer, so index 0 means that vertex. A buffer of 3200
    // bytes at stride 32 holds 100 vertices; with base 40, available is 60, and a single index of
    // 60 or more drops the whole draw.
    const size_t base = size_t(mState.baseVertexIndex) * stride;
    if (base >= vb->bytes.size()) return;
    const size_t available = (vb->bytes.size() - base) / stride;
    const uint16_t* indices = reinterpret_cast<const uint16_t*>(ib->bytes.data()) + startIndex;
    for (uint32_t k = 0; k < n; ++k)
        if (indices[k] >= available) return;
    if (!PrepareDraw(stride)) return;
    BindArrays(vb->bytes.data() + base, stride);
    glDrawElements(GlPrimitive(primitive), GLsizei(n), GL_UNSIGNED_SHORT, indices);
}

// --- the cheap path of 2D pictures -------------------------------------------

void GlRenderDevice::BeginScene() {
    Flush();
    ++mScene;
    // Pictures no longer drawn give their copies back.
    for (size_t i = 0; i < mResampled.size();) {
        // An entry last used in scene 100 is kept in scene 220 and dropped in 221. The position
        // advances only when nothing was erased, since erasing moves the next entry into the same
        // place.
        if (mScene - mResampled[i].lastScene > kResampledKeepScenes)
            DropResampled(i);
        else
            ++i;
    }
}

void GlRenderDevice::DropResampled(size_t index) {
    // Copied out and erased before its texture is released, because ReleaseTexture comes back
    // through ForgetResampled and walks mResampled itself.
    const ResampledPicture p = mResampled[index];
    mResampled.erase(mResampled.begin() + std::ptrdiff_t(index));
    if (p.framebuffer && mContext && mFramebuffers.Ok()) mFramebuffers.remove(1, &p.framebuffer);
    if (p.copy) ReleaseTexture(p.copy);
}

// Called when a texture is released: its entries would otherwise keep a dead handle, and their
// copies would hold memory until they aged out.
void GlRenderDevice::ForgetResampled(TextureHandle source) {
    for (size_t i = 0; i < mResampled.size();) {
        if (mResampled[i].source == source)
            DropResampled(i);
        else
            ++i;
    }
}

// The last step of the 2D paths. It draws under whatever mState holds at this moment, so a caller
// may change states around it and put them back. It does not flush, which keeps FlushBatch from
// calling itself; the other callers flush beforehand to keep the drawing order.
void GlRenderDevice::DrawScreenVertices(Primitive primitive, const ScreenVertex* v, uint32_t count) {
    if (count == 0 || !PrepareDraw(sizeof(ScreenVertex))) return;
    BindArrays(reinterpret_cast<const uint8_t*>(v), sizeof(ScreenVertex));
    glDrawArrays(GlPrimitive(primitive), 0, GLsizei(count));
}

void GlRenderDevice::FlushBatch() {
    // The quads were taken under the state in force now: every change of
    // state flushes first.
    std::vector<ScreenVertex> batch;
    // The batch is moved out before it is drawn, so a Flush in between finds nothing waiting. The
    // emptied vector is then swapped back so that the next quads reuse its memory.
    batch.swap(mBatch);
    DrawScreenVertices(Primitive::TriangleList, batch.data(), uint32_t(batch.size()));
    batch.clear();
    mBatch.swap(batch);
}

// The stencil buffer comes out of a quad the same whichever of its pixels
// are drawn: no stencil test, a test that keeps the buffer, or one that
// writes the clear value 0 over it.
bool GlRenderDevice::StencilUnchangedOrFlat() const {
    const uint32_t* rs = mState.renderStates;
    if (!rs[int(RenderState::StencilEnable)]) return true;
    // With another function some pixels could fail the test and run the fail operation, so the
    // outcome would depend on the buffer's contents.
    if (CompareFunc(rs[int(RenderState::StencilFunc)]) != CompareFunc::Always) return false;
    const StencilOp pass = StencilOp(rs[int(RenderState::StencilPass)]);
    return pass == StencilOp::Keep || (pass == StencilOp::Replace && rs[int(RenderState::StencilRef)] == 0);
}

// An untextured opaque fill on whole pixels writes one colour over its
// rectangle and nothing else (no depth test in 2D): a scissored clear does
// the same for nothing.
bool GlRenderDevice::FillAsClear(const ScreenQuad& q) {
    const uint32_t* rs = mState.renderStates;
    if (!OnWholePixels(q) || rs[int(RenderState::ZEnable)] || rs[int(RenderState::AlphaTestEnable)]) return false;
    // The clear below writes all four channels, so a state that masks one of them off needs a real
    // draw.
    if ((rs[int(RenderState::ColorWriteEnable)] & 0xF) != 0xF) return false;
    if (rs[int(RenderState::AlphaBlendEnable)]) {
        // Blending by source alpha with an alpha of 255 yields the source colour itself, so the
        // fill is still a plain overwrite. Other factors, or a lower alpha, need the colour that
        // was there before.
        const bool over = Blend(rs[int(RenderState::SrcBlend)]) == Blend::SrcAlpha &&
                          Blend(rs[int(RenderState::DestBlend)]) == Blend::InvSrcAlpha;
        if (!over || (q.color >> 24) != 0xFF) return false;
    }
    bool stencil = false;
    if (rs[int(RenderState::StencilEnable)]) {
        if (CompareFunc(rs[int(RenderState::StencilFunc)]) != CompareFunc::Always) return false;
        const StencilOp pass = StencilOp(rs[int(RenderState::StencilPass)]);
        // A clear stores one value for the whole rectangle. It can stand for Keep, by leaving the
        // stencil buffer out, and for Replace, by storing StencilRef, but not for operations that
        // compute from the old value.
        if (pass != StencilOp::Keep && pass != StencilOp::Replace) return false;
        stencil = pass == StencilOp::Replace && mStencilBits > 0;
    }
    UpdateDrawableSize();
    const Viewport& vp = mState.viewport;
    // A clear heeds only the scissor, so the rectangle is cut here to the viewport and the
    // drawable: in a viewport from 0 to 640, a quad from x -10 to 50 clears 0 to 50.
    const int left = std::max(int(std::lround(q.x0)), int(vp.x));
    const int top = std::max(int(std::lround(q.y0)), int(vp.y));
    const int right = std::min({int(std::lround(q.x1)), int(vp.x + vp.width), mDrawableWidth});
    const int bottom = std::min({int(std::lround(q.y1)), int(vp.y + vp.height), mDrawableHeight});
    // Quads that came earlier lie beneath this fill, so they have to be drawn before the clear.
    Flush();
    // Nothing of the quad is in view. It counts as handled, or it would go into the batch and be
    // drawn for no result.
    if (right <= left || bottom <= top) return true;
    glEnable(GL_SCISSOR_TEST);
    glScissor(left, mDrawableHeight - bottom, right - left, bottom - top);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    GLfloat c[4];
    ToFloats(q.color, c);
    glClearColor(c[0], c[1], c[2], c[3]);
    GLbitfield bits = GL_COLOR_BUFFER_BIT;
    if (stencil) {
        // glClear obeys the stencil write mask just as Replace would, so bits outside the mask
        // keep their values.
        glStencilMask(rs[int(RenderState::StencilWriteMask)]);
        glClearStencil(GLint(rs[int(RenderState::StencilRef)]));
        bits |= GL_STENCIL_BUFFER_BIT;
    }
    glClear(bits);
    glDisable(GL_SCISSOR_TEST);
    // The masks were changed without telling mApplied, so they are returned to what it records.
    // The depth mask was not touched.
    if (mAppliedValid) {
        const uint32_t cw = mApplied[int(RenderState::ColorWriteEnable)];
        glColorMask((cw & kColorWriteRed) != 0, (cw & kColorWriteGreen) != 0, (cw & kColorWriteBlue) != 0,
                    (cw & kColorWriteAlpha) != 0);
        glStencilMask(mApplied[int(RenderState::StencilWriteMask)]);
    }
    return true;
}

// Drawn now, a texel of alpha 0 leaves the screen as it was: blended by
// the texture's alpha, writing no depth, the stencil the same whichever
// pixels are drawn.
bool GlRenderDevice::TransparentTexelsLeaveTheScreen() const {
    const uint32_t* ss = mState.stageStates[0];
    const uint32_t* rs = mState.renderStates;
    const TextureOp alphaOp = TextureOp(ss[int(StageState::AlphaOp)]);
    // With these factors a source alpha of 0 gives 0 x source + 1 x screen. Modulate and
    // SelectArg1 both keep a texel's alpha of 0 at 0 whatever the vertex colour, which Add would
    // not.
    return rs[int(RenderState::AlphaBlendEnable)] && Blend(rs[int(RenderState::SrcBlend)]) == Blend::SrcAlpha &&
           Blend(rs[int(RenderState::DestBlend)]) == Blend::InvSrcAlpha &&
           TextureArg(ss[int(StageState::AlphaArg1)]) == TextureArg::Texture &&
           (alphaOp == TextureOp::Modulate || alphaOp == TextureOp::SelectArg1) && StencilUnchangedOrFlat() &&
           !(rs[int(RenderState::ZEnable)] && rs[int(RenderState::ZWriteEnable)]);
}

// A picture at its own size samples its texels at their centres, where a
// filter gives back the texel itself; and blended by its alpha, its wholly
// transparent blocks leave the screen as it was.
bool GlRenderDevice::DrawTrimmedOrUnfiltered(const ScreenQuad& q, const GlTexture& t) {
    // Two separate savings: reading without a filter and leaving out transparent blocks. Either
    // one is enough to draw here; with neither, false is returned before anything is changed, and
    // DrawScreenQuad puts the quad into the batch.
    uint32_t* ss = mState.stageStates[0];
    const bool linear = TextureFilter(ss[int(StageState::MagFilter)]) == TextureFilter::Linear ||
                        TextureFilter(ss[int(StageState::MinFilter)]) == TextureFilter::Linear;
    // A bias other than 0 could select a smaller mip level, whose texels no longer meet the pixels
    // one to one.
    const bool unfiltered = linear && std::bit_cast<float>(ss[int(StageState::MipMapLodBias)]) == 0.0f &&
                            OneTexelPerPixel(q, t.width, t.height);
    // The size test counts screen pixels: a picture drawn 100 x 40 covers 4000, which is below the
    // minimum of 4096, and is not trimmed.
    const bool trimmable = t.alpha.Known() && !t.alpha.Opaque() && TransparentTexelsLeaveTheScreen() &&
                           (q.x1 - q.x0) * (q.y1 - q.y0) >= kTrimMinimumPixels;
    mTrimmed.clear();
    const bool repeats = TextureAddress(ss[int(StageState::AddressU)]) != TextureAddress::Clamp ||
                         TextureAddress(ss[int(StageState::AddressV)]) != TextureAddress::Clamp;
    // While a filter is at work, a visible texel spreads into its neighbours, and with repeating
    // addresses also across to the opposite edge. Both facts are passed on because a block may
    // then show although its own texels are transparent.
    const bool trimmed = trimmable && TrimToVisibleBlocks(q, t.alpha, linear && !unfiltered, repeats, mTrimmed);
    if (!unfiltered && !trimmed) return false;
    Flush();
    // The filters are changed in mState directly, because SetTextureStageState would mark the
    // whole stage dirty; ApplyTexture notices the difference by comparing the sampling. They are
    // put back after the draw, so the caller's state is unchanged.
    const uint32_t mag = ss[int(StageState::MagFilter)], min = ss[int(StageState::MinFilter)];
    if (unfiltered) ss[int(StageState::MagFilter)] = ss[int(StageState::MinFilter)] = uint32_t(TextureFilter::Point);
    mParts.clear();
    ScreenVertex strip[4];
    // Separate strips cannot share one draw call, so each part becomes two independent triangles
    // of six vertices in all, and the whole picture is drawn at once.
    auto add = [&](const ScreenQuad& part) {
        part.ToStrip(strip);
        for (int k : kQuadListOrder) mParts.push_back(strip[k]);
    };
    if (trimmed) {
        // If trimming leaves no part, mParts stays empty and DrawScreenVertices returns without
        // drawing.
        for (const ScreenQuad& part : mTrimmed) add(part);
    } else {
        add(q);
    }
    DrawScreenVertices(Primitive::TriangleList, mParts.data(), uint32_t(mParts.size()));
    ss[int(StageState::MagFilter)] = mag;
    ss[int(StageState::MinFilter)] = min;
    return true;
}

// A stretched opaque picture on whole pixels, wholly on the screen: the
// second time it is drawn the same, what it left on the screen is copied
// into a texture of its drawn size, and from then on that copy is drawn
// texel for pixel.
bool GlRenderDevice::DrawResampled(const ScreenQuad& q, TextureHandle handle, const GlTexture& t) {
    // The conditions come first, then the search for a matching entry. A picture seen for the
    // first time is drawn and recorded, one seen again in a later frame is drawn and copied, and
    // after that only the copy is drawn. False comes only from the conditions, before anything is
    // drawn, so the caller may still try another way.
    uint32_t* ss = mState.stageStates[0];
    const uint32_t* rs = mState.renderStates;
    const bool linear = TextureFilter(ss[int(StageState::MagFilter)]) == TextureFilter::Linear ||
                        TextureFilter(ss[int(StageState::MinFilter)]) == TextureFilter::Linear;
    if (!linear || !OnWholePixels(q) || OneTexelPerPixel(q, t.width, t.height)) return false;
    const TextureOp colorOp = TextureOp(ss[int(StageState::ColorOp)]);
    // The colour must be the texture's, alone or times the vertex colour. A TextureFactor argument
    // is refused because its value is not compared when looking for an entry, and a copy could
    // then show an outdated colour.
    const bool fromTexture =
        TextureArg(ss[int(StageState::ColorArg1)]) == TextureArg::Texture &&
        (colorOp == TextureOp::SelectArg1 ||
         (colorOp == TextureOp::Modulate && (TextureArg(ss[int(StageState::ColorArg2)]) == TextureArg::Diffuse ||
                                              TextureArg(ss[int(StageState::ColorArg2)]) == TextureArg::Current)));
    if (!fromTexture) return false;
    // These tests could let old screen pixels stand inside the rectangle, and the copy would then
    // carry them along.
    if (rs[int(RenderState::ZEnable)] || rs[int(RenderState::AlphaTestEnable)]) return false;
    if ((rs[int(RenderState::ColorWriteEnable)] & 0xF) != 0xF) return false;
    // Stencil writes are no obstacle as long as each pixel passes: the copy later covers the same
    // rectangle under the same stencil states and leaves the same values.
    if (rs[int(RenderState::StencilEnable)] &&
        CompareFunc(rs[int(RenderState::StencilFunc)]) != CompareFunc::Always)
        return false;
    if (rs[int(RenderState::AlphaBlendEnable)]) {
        // Blending is admitted only where it changes nothing, with an opaque texture and an opaque
        // colour; otherwise the background of that moment would be baked into the copy.
        const bool opaque = !(FormatHasAlpha(t.format) || t.format == PixelFormat::A1R5G5B5) ||
                            (t.alpha.Known() && t.alpha.Opaque());
        const bool over = Blend(rs[int(RenderState::SrcBlend)]) == Blend::SrcAlpha &&
                          Blend(rs[int(RenderState::DestBlend)]) == Blend::InvSrcAlpha;
        if (!opaque || !over || (q.color >> 24) != 0xFF) return false;
    }
    UpdateDrawableSize();
    const Viewport& vp = mState.viewport;
    const int left = int(std::lround(q.x0)), top = int(std::lround(q.y0));
    const int width = int(std::lround(q.x1)) - left, height = int(std::lround(q.y1)) - top;
    // The copy is read back from the screen, so a part cut off by the viewport or the drawable
    // would be missing from it. The rectangle must also fit into one texture.
    if (left < int(vp.x) || top < int(vp.y) || left + width > int(vp.x + vp.width) ||
        top + height > int(vp.y + vp.height) || left + width > mDrawableWidth || top + height > mDrawableHeight ||
        width > mMaxTextureSize || height > mMaxTextureSize)
        return false;

    const uint32_t sampling[6] = {ss[int(StageState::MagFilter)], ss[int(StageState::MinFilter)],
                                  ss[int(StageState::MipFilter)], ss[int(StageState::AddressU)],
                                  ss[int(StageState::AddressV)], ss[int(StageState::MipMapLodBias)]};
    const uint32_t colorOps[3] = {ss[int(StageState::ColorOp)], ss[int(StageState::ColorArg1)],
                                  ss[int(StageState::ColorArg2)]};
    // Coordinates are compared exactly: a picture that moves or scales by the smallest amount is a
    // new one. The generation keeps a copy made from earlier texels from being found after an
    // upload.
    auto same = [&](const ResampledPicture& p) {
        return !p.filteredOnly && p.source == handle && p.generation == t.generation && p.quad.x0 == q.x0 &&
               p.quad.y0 == q.y0 &&
               p.quad.x1 == q.x1 && p.quad.y1 == q.y1 && p.quad.u0 == q.u0 && p.quad.v0 == q.v0 &&
               p.quad.u1 == q.u1 && p.quad.v1 == q.v1 && p.quad.color == q.color &&
               std::memcmp(p.sampling, sampling, sizeof(sampling)) == 0 &&
               std::memcmp(p.colorOp, colorOps, sizeof(colorOps)) == 0;
    };
    auto found = std::find_if(mResampled.begin(), mResampled.end(), same);
    Flush();
    if (found != mResampled.end() && found->copy && FindTexture(found->copy)) {
        // The copy, texel for pixel, unfiltered and uncoloured: its rows
        // run bottom up as OpenGL read them.
        found->lastScene = mScene;
        // v runs from 1 at the top to 0 at the bottom to turn the copy upright. White leaves its
        // texels as they are under Modulate, since the vertex colour is already contained in them.
        ScreenQuad c = q;
        c.u0 = 0.0f;
        c.u1 = 1.0f;
        c.v0 = 1.0f;
        c.v1 = 0.0f;
        c.color = 0xFFFFFFFFu;
        const TextureHandle source = mState.textures[0];
        // The stage states are saved whole and the texture handle is swapped in mState itself, as
        // this is one internal draw. All of it is put back before returning, so the device's user
        // sees no change.
        uint32_t saved[kStageStateCount];
        std::memcpy(saved, ss, sizeof(saved));
        mState.textures[0] = found->copy;
        ss[int(StageState::MagFilter)] = ss[int(StageState::MinFilter)] = uint32_t(TextureFilter::Point);
        ss[int(StageState::MipFilter)] = uint32_t(TextureFilter::None);
        ss[int(StageState::MipMapLodBias)] = 0;
        // A copy opaque throughout, blended over the screen, would only
        // replace it, and the blend costs the software renderer a read of
        // every pixel for nothing.
        const uint32_t blending = rs[int(RenderState::AlphaBlendEnable)];
        if (found->opaqueCopy) mState.renderStates[int(RenderState::AlphaBlendEnable)] = 0;
        ScreenVertex strip[4];
        c.ToStrip(strip);
        DrawScreenVertices(Primitive::TriangleStrip, strip, 4);
        mState.renderStates[int(RenderState::AlphaBlendEnable)] = blending;
        std::memcpy(ss, saved, sizeof(saved));
        mState.textures[0] = source;
        return true;
    }

    // No copy can be used yet, so the quad is drawn with its own texture. What follows only
    // decides whether to record it or to keep the result; the quad counts as handled either way.
    ScreenVertex strip[4];
    q.ToStrip(strip);
    DrawScreenVertices(Primitive::TriangleStrip, strip, 4);
    if (found == mResampled.end()) {
        if (mResampled.size() < kMaxResampled) {
            ResampledPicture p;
            p.source = handle;
            p.generation = t.generation;
            p.quad = q;
            std::memcpy(p.sampling, sampling, sizeof(sampling));
            std::memcpy(p.colorOp, colorOps, sizeof(colorOps));
            p.lastScene = mScene;
            mResampled.push_back(p);
        }
        return true;
    }
    // A copy costs more than a plain draw and pays only for a picture that lasts over frames,
    // which a repeat within one scene does not show.
    if (found->lastScene == mScene) return true;  // twice in one frame: not yet
    // Drawn the same in an earlier frame too: keep what came out.
    found->lastScene = mScene;
    // Creating a texture may grow mTextures and move its elements, so the reference t must not be
    // used from here on, and the new texture is looked up by its handle.
    const TextureHandle copy = CreateTexture(uint32_t(width), uint32_t(height), 1, PixelFormat::A8R8G8B8);
    GlTexture* made = FindTexture(copy);
    // Without a texture the picture simply stays as drawn; the entry still has no copy, so a later
    // scene tries again.
    if (!made) return true;
    BindForEdit(made->name);
    DrainErrors();
    glReadBuffer(mDoubleBuffered ? GL_BACK : GL_FRONT);
    // This must follow the draw directly, before another picture covers the same rectangle.
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, left, mDrawableHeight - top - height, width, height);
    if (glGetError() != GL_NO_ERROR) {
        ReleaseTexture(copy);
        return true;
    }
    // Where the screen keeps an alpha channel, the copy holds whatever it had.
    std::vector<uint32_t> texels(size_t(width) * size_t(height));
    // Read back once, at the making of the copy, so that later frames know without looking whether
    // blending can be left out. If the read fails, blending stays as the caller set it.
    glGetTexImage(GL_TEXTURE_2D, 0, GL_BGRA, GL_UNSIGNED_BYTE, texels.data());
    found->opaqueCopy = glGetError() == GL_NO_ERROR &&
                        std::all_of(texels.begin(), texels.end(), [](uint32_t p) { return (p >> 24) == 0xFF; });
    found->copy = copy;
    return true;
}

// A stretched picture drawn translucent (or over a blend) cannot be copied
// from the screen, but its filtered texels can be kept: the second time it
// is drawn the same, the picture is filtered once into a texture of its
// drawn size (exactly as the screen would filter it, white), and from then
// on that texture is drawn texel for pixel with the colour and blending of
// each draw.
bool GlRenderDevice::DrawFilteredOnce(const ScreenQuad& q, TextureHandle handle, const GlTexture& t) {
    // Unlike DrawResampled, this returns false without drawing on the screen when it first meets a
    // picture and whenever a step fails, so DrawScreenQuad can go on to its next way. The vertex
    // colour is not compared, so a picture that fades in or out keeps using one copy.
    uint32_t* ss = mState.stageStates[0];
    uint32_t* rs = mState.renderStates;
    const bool linear = TextureFilter(ss[int(StageState::MagFilter)]) == TextureFilter::Linear ||
                        TextureFilter(ss[int(StageState::MinFilter)]) == TextureFilter::Linear;
    if (!linear || !OnWholePixels(q) || OneTexelPerPixel(q, t.width, t.height)) return false;
    if (TextureArg(ss[int(StageState::ColorArg1)]) != TextureArg::Texture ||
        TextureOp(ss[int(StageState::ColorOp)]) != TextureOp::Modulate ||
        TextureArg(ss[int(StageState::AlphaArg1)]) != TextureArg::Texture)
        return false;
    const TextureOp alphaOp = TextureOp(ss[int(StageState::AlphaOp)]);
    if (alphaOp != TextureOp::Modulate && alphaOp != TextureOp::SelectArg1) return false;
    const int width = int(std::lround(q.x1 - q.x0)), height = int(std::lround(q.y1 - q.y0));
    // The filtering pass stands the quad's rectangle for a viewport, which
    // starts on the screen.
    if (q.x0 < 0.0f || q.y0 < 0.0f) return false;
    // Under 4096 pixels a picture is filtered afresh each time, which is cheap enough not to need
    // a texture and a framebuffer of its own.
    if (width > mMaxTextureSize || height > mMaxTextureSize || width * height < int(kTrimMinimumPixels)) return false;
    if (!mFramebuffersLoaded) {
        mFramebuffersLoaded = true;
        mFramebuffers.Load();
    }
    if (!mFramebuffers.Ok()) return false;

    const uint32_t sampling[6] = {ss[int(StageState::MagFilter)], ss[int(StageState::MinFilter)],
                                  ss[int(StageState::MipFilter)], ss[int(StageState::AddressU)],
                                  ss[int(StageState::AddressV)], ss[int(StageState::MipMapLodBias)]};
    auto same = [&](const ResampledPicture& p) {
        return p.filteredOnly && p.source == handle && p.generation == t.generation && p.quad.x0 == q.x0 &&
               p.quad.y0 == q.y0 && p.quad.x1 == q.x1 && p.quad.y1 == q.y1 && p.quad.u0 == q.u0 &&
               p.quad.v0 == q.v0 && p.quad.u1 == q.u1 && p.quad.v1 == q.v1 &&
               std::memcmp(p.sampling, sampling, sizeof(sampling)) == 0;
    };
    auto found = std::find_if(mResampled.begin(), mResampled.end(), same);
    if (found == mResampled.end()) {
        if (mResampled.size() >= kMaxResampled) return false;
        ResampledPicture p;
        p.filteredOnly = true;
        p.source = handle;
        p.generation = t.generation;
        p.quad = q;
        std::memcpy(p.sampling, sampling, sizeof(sampling));
        p.lastScene = mScene;
        mResampled.push_back(p);
        return false;
    }
    Flush();
    if (!found->copy) {
        // Recorded in this same scene: as in DrawResampled, the copy waits until the picture comes
        // back in a later one.
        if (found->lastScene == mScene) return false;
        // Filter it once, white and unblended, into a framebuffer of its
        // size at the same place on the pixel grid.
        const TextureHandle copy = CreateTexture(uint32_t(width), uint32_t(height), 1, PixelFormat::A8R8G8B8);
        // As in DrawResampled, t may no longer be valid after a texture was created; the filtering
        // draw below reaches the source through the handle in mState.
        GlTexture* made = FindTexture(copy);
        if (!made) return false;
        GLuint framebuffer = 0;
        mFramebuffers.gen(1, &framebuffer);
        mFramebuffers.bind(GL_FRAMEBUFFER, framebuffer);
        mFramebuffers.attach(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, made->name, 0);
        // A driver may refuse to draw into this texture. What was made for it is then released and
        // the screen bound again; the entry stays without a copy, so the picture's next draw tries
        // once more.
        if (mFramebuffers.status(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            mFramebuffers.bind(GL_FRAMEBUFFER, 0);
            mFramebuffers.remove(1, &framebuffer);
            ReleaseTexture(copy);
            return false;
        }
        // The framebuffer should receive texels and their alpha just as filtered, with no blend,
        // test or mask in between. All render states are saved here, since PrepareDraw reads them
        // from mState.
        uint32_t savedStates[kRenderStateCount];
        std::memcpy(savedStates, rs, sizeof(savedStates));
        const Viewport savedViewport = mState.viewport;
        rs[int(RenderState::AlphaBlendEnable)] = 0;
        rs[int(RenderState::ZEnable)] = 0;
        rs[int(RenderState::StencilEnable)] = 0;
        rs[int(RenderState::AlphaTestEnable)] = 0;
        rs[int(RenderState::ColorWriteEnable)] = 0xF;
        // The framebuffer stands for the quad's own rectangle of the screen.
        const int left = int(std::lround(q.x0)), top = int(std::lround(q.y0));
        // The screen projection follows the device viewport, so placing that on the quad's
        // rectangle lets the quad keep its own coordinates: one at x 100 and 200 wide fills
        // columns 0 to 199 of the framebuffer.
        mState.viewport = Viewport{uint32_t(left), uint32_t(top), uint32_t(width), uint32_t(height), 0, 1};
        mViewportValid = false;
        // ApplyViewport, which would void the screen projection, will find nothing to do in the
        // draw below, so it is voided here by hand.
        mSpace = Space::Unknown;
        const int drawableHeight = mDrawableHeight;
        // ApplyViewport would place the rectangle by the height of the screen, which does not fit
        // a framebuffer of the quad's size. The OpenGL viewport is therefore set directly and
        // recorded as applied, so the draw below leaves it alone.
        glViewport(0, 0, width, height);
        glDepthRange(0, 1);
        mAppliedViewport = mState.viewport;
        mViewportValid = true;
        ScreenQuad white = q;
        white.color = 0xFFFFFFFFu;
        ScreenVertex strip[4];
        white.ToStrip(strip);
        DrawScreenVertices(Primitive::TriangleStrip, strip, 4);
        // Where the filtered picture shows at all, rows top first (the
        // framebuffer holds them bottom first).
        std::vector<uint32_t> texels(size_t(width) * size_t(height)), upright(texels.size());
        // The framebuffer is still bound, so this reads the filtered picture and not the screen.
        glReadPixels(0, 0, width, height, GL_BGRA, GL_UNSIGNED_BYTE, texels.data());
        if (glGetError() == GL_NO_ERROR) {
            for (int row = 0; row < height; ++row)
                std::memcpy(&upright[size_t(row) * size_t(width)], &texels[size_t(height - 1 - row) * size_t(width)],
                            size_t(width) * sizeof(uint32_t));
            made->alpha.Build(upright.data(), uint32_t(width), uint32_t(height));
        }
        mFramebuffers.bind(GL_FRAMEBUFFER, 0);
        std::memcpy(rs, savedStates, sizeof(savedStates));
        mState.viewport = savedViewport;
        mDrawableHeight = drawableHeight;
        // Viewport and projection were set for the framebuffer, so the next draw has to send those
        // of the screen again.
        mViewportValid = false;
        mSpace = Space::Unknown;
        found->copy = copy;
        found->framebuffer = framebuffer;
    }
    found->lastScene = mScene;
    // The filtered texels, one per pixel, coloured and blended as drawn.
    ScreenQuad c = q;
    // The copy is stored bottom row first, so v runs from 1 to 0. The quad's own colour stays in
    // place, unlike in DrawResampled, because it has not been worked into these texels.
    c.u0 = 0.0f;
    c.u1 = 1.0f;
    c.v0 = 1.0f;
    c.v1 = 0.0f;
    const TextureHandle source = mState.textures[0];
    uint32_t saved[kStageStateCount];
    std::memcpy(saved, ss, sizeof(saved));
    mState.textures[0] = found->copy;
    ss[int(StageState::MagFilter)] = ss[int(StageState::MinFilter)] = uint32_t(TextureFilter::Point);
    ss[int(StageState::MipFilter)] = uint32_t(TextureFilter::None);
    ss[int(StageState::MipMapLodBias)] = 0;
    // Its wholly transparent blocks are left out, as for a picture drawn at
    // its own size; the copy is upside down, so the parts are found on the
    // upright picture and turned back.
    const GlTexture* kept = FindTexture(found->copy);
    ScreenQuad upright = c;
    upright.v0 = 0.0f;
    upright.v1 = 1.0f;
    mTrimmed.clear();
    // The two false arguments say that no filter spreads texels and nothing repeats: the copy is
    // read point by point with coordinates between 0 and 1.
    const bool trimmed = kept && kept->alpha.Known() && !kept->alpha.Opaque() &&
                         TransparentTexelsLeaveTheScreen() &&
                         TrimToVisibleBlocks(upright, kept->alpha, false, false, mTrimmed);
    ScreenVertex strip[4];
    if (trimmed) {
        mParts.clear();
        for (ScreenQuad part : mTrimmed) {
            // A part covering the top quarter of the upright picture, v 0 to 0.25, reads v 1 to
            // 0.75 of the copy.
            part.v0 = 1.0f - part.v0;
            part.v1 = 1.0f - part.v1;
            part.ToStrip(strip);
            for (int k : kQuadListOrder) mParts.push_back(strip[k]);
        }
        DrawScreenVertices(Primitive::TriangleList, mParts.data(), uint32_t(mParts.size()));
    } else {
        c.ToStrip(strip);
        DrawScreenVertices(Primitive::TriangleStrip, strip, 4);
    }
    std::memcpy(ss, saved, sizeof(saved));
    mState.textures[0] = source;
    return true;
}

bool GlRenderDevice::DrawScreenQuad(const ScreenVertex v[4]) {
    ScreenQuad q;
    // The order of the tries matters. DrawResampled keeps opaque stretched pictures together with
    // their colour, DrawFilteredOnce takes those it turned down, and DrawTrimmedOrUnfiltered comes
    // last because a stretched picture's copy already has its savings. Each returns false only if
    // it has drawn nothing of the quad, so no picture appears twice.
    if (ReadScreenQuad(v, q)) {
        const TextureHandle handle = mState.textures[0];
        const GlTexture* t = FindTexture(handle);
        const bool texturing = t && TextureOp(mState.stageStates[0][int(StageState::ColorOp)]) != TextureOp::Disable;
        if (!texturing && FillAsClear(q)) return true;
        if (texturing && DrawResampled(q, handle, *t)) return true;
        if (texturing && DrawFilteredOnce(q, handle, *t)) return true;
        if (texturing && DrawTrimmedOrUnfiltered(q, *t)) return true;
    }
    // Anything else waits for the quads after it that share its state.
    for (int k : kQuadListOrder) mBatch.push_back(v[k]);
    // The vertices were copied into the batch, so the caller may reuse its own at once; they reach
    // the screen at the next Flush.
    return true;
}

// --- buffers: kept in memory and drawn as client arrays --------------------

GlBuffer* GlRenderDevice::FindBuffer(BufferHandle buffer) {
    // Handles count from 1 and 0 means none. A released slot gives null as well, so callers need a
    // single test. The pointer is good only until another buffer is created, because mBuffers may
    // then move its elements.
    if (buffer == 0 || buffer > mBuffers.size() || !mBuffers[buffer - 1].live) return nullptr;
    return &mBuffers[buffer - 1];
}

const GlBuffer* GlRenderDevice::FindBuffer(BufferHandle buffer) const {
    if (buffer == 0 || buffer > mBuffers.size() || !mBuffers[buffer - 1].live) return nullptr;
    return &mBuffers[buffer - 1];
}

BufferHandle GlRenderDevice::CreateVertexBuffer(uint32_t bytes, bool) {
    if (!mContext || bytes == 0) return 0;
    GlBuffer b;
    // Filled with zeros, so a draw before the first lock reads defined vertices.
    b.bytes.assign(bytes, 0);
    b.live = true;
    mBuffers.push_back(std::move(b));
    return BufferHandle(mBuffers.size());
}

BufferHandle GlRenderDevice::CreateIndexBuffer(uint32_t indexCount) {
    if (!mContext || indexCount == 0) return 0;
    GlBuffer b;
    b.bytes.assign(size_t(indexCount) * 2, 0);
    b.index = true;
    b.live = true;
    mBuffers.push_back(std::move(b));
    return BufferHandle(mBuffers.size());
}

void* GlRenderDevice::LockBuffer(BufferHandle buffer, uint32_t offset, uint32_t size) {
    GlBuffer* b = FindBuffer(buffer);
    if (!b || offset > b->bytes.size()) return nullptr;
    // A size of 0 names no end, so only the offset is checked then. The returned address stays
    // good even when mBuffers grows, because moving a byte vector keeps its storage; it ends with
    // ReleaseBuffer.
    if (size != 0 && size_t(offset) + size > b->bytes.size()) return nullptr;
    return b->bytes.data() + offset;
}

uint32_t GlRenderDevice::BufferSize(BufferHandle buffer) const {
    const GlBuffer* b = FindBuffer(buffer);
    return b ? uint32_t(b->bytes.size()) : 0;
}

void GlRenderDevice::ReleaseBuffer(BufferHandle buffer) {
    GlBuffer* b = FindBuffer(buffer);
    if (!b) return;
    b->live = false;
    // Swapping with an empty vector gives the memory back at once, where clear would keep it
    // reserved in the dead slot.
    std::vector<uint8_t>().swap(b->bytes);
    mState.UnbindBuffer(buffer);
}

// Neither this nor SetIndices flushes: waiting quads carry their own vertices and do not read
// these two bindings.
void GlRenderDevice::SetStreamSource(BufferHandle buffer, uint32_t stride) {
    mState.streamSource = buffer;
    mState.streamStride = stride;
}

void GlRenderDevice::SetIndices(BufferHandle buffer, uint32_t baseVertexIndex) {
    mState.indices = buffer;
    mState.baseVertexIndex = baseVertexIndex;
}

// --- textures --------------------------------------------------------------

GlTexture* GlRenderDevice::FindTexture(TextureHandle texture) {
    // The same rules as for buffers: the pointer lasts only until CreateTexture adds an element.
    if (texture == 0 || texture > mTextures.size() || !mTextures[texture - 1].live) return nullptr;
    return &mTextures[texture - 1];
}

const GlTexture* GlRenderDevice::FindTexture(TextureHandle texture) const {
    if (texture == 0 || texture > mTextures.size() || !mTextures[texture - 1].live) return nullptr;
    return &mTextures[texture - 1];
}

// Binds a texture for an upload or a copy and records it, so ApplyTexture can tell that the
// texture of the last draw is no longer the bound one.
void GlRenderDevice::BindForEdit(GLuint name) {
    glBindTexture(GL_TEXTURE_2D, name);
    mBoundName = name;
}

TextureHandle GlRenderDevice::CreateTexture(uint32_t width, uint32_t height, uint32_t levels,
                                            PixelFormat format) {
    Flush();
    if (!mContext || width == 0 || height == 0 || width > uint32_t(mMaxTextureSize) ||
        height > uint32_t(mMaxTextureSize))
        return 0;
    const uint32_t most = MaxTextureLevels(width, height);
    // 0 asks for as many levels as the size allows; a larger number than that is refused and not
    // cut down.
    if (levels == 0) levels = most;
    if (levels > most) return 0;
    GlTexture t;
    DrainErrors();
    glGenTextures(1, &t.name);
    BindForEdit(t.name);
    // Pixels arrive as 32-bit values for any format, so the format only decides whether OpenGL
    // keeps their alpha. Without it a sample's alpha reads as 1, and whatever the top byte held
    // has no effect.
    const GLint internal = FormatHasAlpha(format) || format == PixelFormat::A1R5G5B5 ? GL_RGBA8 : GL_RGB8;
    // Every level is defined from the start, so the texture is complete
    // even where a level is never filled.
    for (uint32_t level = 0; level < levels; ++level)
        glTexImage2D(GL_TEXTURE_2D, GLint(level), internal, GLsizei(LevelSize(width, level)),
                     GLsizei(LevelSize(height, level)), 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
    // OpenGL's own limit is 1000 levels; left at that, a mip filter would look for levels that do
    // not exist, find the texture incomplete and draw as if there were none.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, GLint(levels - 1));
    // Reached for example when memory runs out. Deleting the name also unbinds it, so mBoundName
    // is voided too.
    if (glGetError() != GL_NO_ERROR) {
        glDeleteTextures(1, &t.name);
        mBoundName = ~0u;
        return 0;
    }
    t.width = width;
    t.height = height;
    t.levels = levels;
    t.format = format;
    t.live = true;
    mTextures.push_back(t);
    return TextureHandle(mTextures.size());
}

bool GlRenderDevice::UploadTextureLevel(TextureHandle texture, uint32_t level,
                                        const uint32_t* pixels) {
    // Waiting quads were meant to show the old texels, so they are drawn before these are
    // replaced.
    Flush();
    GlTexture* t = FindTexture(texture);
    if (!t || !pixels || level >= t->levels) return false;
    // Raised for any level, since a stretched picture may have been filtered from any of them.
    // Entries with the former number no longer match and age out in BeginScene.
    ++t->generation;
    if (level == 0) {
        // In a format without alpha the top byte of a pixel means nothing, so no map of visible
        // blocks is built from it.
        if (FormatHasAlpha(t->format) || t->format == PixelFormat::A1R5G5B5)
            t->alpha.Build(pixels, t->width, t->height);
        else
            t->alpha.Clear();
    }
    BindForEdit(t->name);
    DrainErrors();
    glTexSubImage2D(GL_TEXTURE_2D, GLint(level), 0, 0, GLsizei(LevelSize(t->width, level)),
                    GLsizei(LevelSize(t->height, level)), GL_BGRA, GL_UNSIGNED_BYTE, pixels);
    return glGetError() == GL_NO_ERROR;
}

bool GlRenderDevice::GetTextureLevelSize(TextureHandle texture, uint32_t level, uint32_t& width,
                                         uint32_t& height) const {
    const GlTexture* t = FindTexture(texture);
    if (!t || level >= t->levels) return false;
    width = LevelSize(t->width, level);
    height = LevelSize(t->height, level);
    return true;
}

uint32_t GlRenderDevice::TextureLevelCount(TextureHandle texture) const {
    const GlTexture* t = FindTexture(texture);
    return t ? t->levels : 0;
}

PixelFormat GlRenderDevice::TextureFormat(TextureHandle texture) const {
    const GlTexture* t = FindTexture(texture);
    return t ? t->format : PixelFormat::Unknown;
}

void GlRenderDevice::ReleaseTexture(TextureHandle texture) {
    // Waiting quads may still use this texture, so they are drawn while it exists.
    Flush();
    ForgetResampled(texture);
    GlTexture* t = FindTexture(texture);
    if (!t) return;
    if (mContext) glDeleteTextures(1, &t->name);
    // OpenGL may hand the freed name out again; an old value here would then make ApplyTexture
    // skip a bind that is needed.
    if (mBoundName == t->name) mBoundName = ~0u;
    t->live = false;
    if (mState.UnbindTexture(texture)) mStageDirty = true;
}

}  // namespace

// Makes the object only; there is no OpenGL context, and nothing can be drawn, until CreateDevice
// has succeeded.
std::unique_ptr<RenderDevice> CreateGlRenderDevice() { return std::make_unique<GlRenderDevice>(); }

}  // namespace platform
