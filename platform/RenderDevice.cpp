/*
 * Keeps the software copy of a 3D device's state and supplies the small lookups and size sums that
 * go with it. A DeviceState fills itself with defaults when constructed, and Start does so again
 * for given present parameters before adding the two settings that depend on them. The DeviceState
 * setters check their index, store the value and report whether they accepted it; they issue no
 * graphics calls. The RenderDevice getters answer from that same record, mState, so reading a
 * state back never queries the graphics system.
 */
#include "platform/RenderDevice.h"

#include "platform/Backend.h"

namespace platform {

// Only these three formats count. Others with alpha bits, such as A1R5G5B5 or A8L8, answer false.
bool FormatHasAlpha(PixelFormat format) {
    return format == PixelFormat::A8R8G8B8 || format == PixelFormat::A4R4G4B4 ||
           format == PixelFormat::A8R3G3B2;
}

const char* RenderStateName(RenderState state) {
    // Indexed by the enum's value, so the order must follow RenderState exactly. The array's size
    // comes from the enum: a state added there without a name here compiles, but leaves a null
    // pointer in the last slot.
    static const char* const kNames[kRenderStateCount] = {
        "ZEnable", "FillMode", "ShadeMode", "ZWriteEnable", "AlphaTestEnable", "SrcBlend",
        "DestBlend", "CullMode", "ZFunc", "AlphaRef", "AlphaFunc", "DitherEnable",
        "AlphaBlendEnable", "FogEnable", "SpecularEnable", "FogColor", "FogTableMode",
        "FogStart", "FogEnd", "FogDensity", "RangeFogEnable", "StencilEnable", "StencilFail",
        "StencilZFail", "StencilPass", "StencilFunc", "StencilRef", "StencilMask",
        "StencilWriteMask", "TextureFactor", "Clipping", "Lighting", "Ambient",
        "FogVertexMode", "ColorVertex", "LocalViewer", "NormalizeNormals",
        "DiffuseMaterialSource", "SpecularMaterialSource", "AmbientMaterialSource",
        "EmissiveMaterialSource", "ColorWriteEnable"};
    int i = int(state);
    // Count itself is outside the table and gives "(unknown)", as does a negative value cast to
    // the enum.
    return i >= 0 && i < kRenderStateCount ? kNames[i] : "(unknown)";
}

const char* StageStateName(StageState state) {
    // Same rule as the render state table: the order must match StageState.
    static const char* const kNames[kStageStateCount] = {
        "ColorOp", "ColorArg1", "ColorArg2", "AlphaOp", "AlphaArg1", "AlphaArg2",
        "AddressU", "AddressV", "MagFilter", "MinFilter", "MipFilter", "MipMapLodBias"};
    int i = int(state);
    return i >= 0 && i < kStageStateCount ? kNames[i] : "(unknown)";
}

uint32_t VertexStride(VertexFormat format) {
    switch (format) {
        case VertexFormat::Mesh: return sizeof(MeshVertex);
        case VertexFormat::Screen: return sizeof(ScreenVertex);
        case VertexFormat::Colored: return sizeof(ColoredVertex);
        // None, and a number that is no listed format, end at the 0 below.
        case VertexFormat::None: break;
    }
    return 0;
}

uint32_t PrimitiveVertexCount(Primitive primitive, uint32_t count) {
    // Must come before the switch: a strip or fan of no primitives would otherwise answer 1 or 2
    // vertices.
    if (count == 0) return 0;
    switch (primitive) {
        case Primitive::PointList: return count;
        case Primitive::LineList: return count * 2;
        case Primitive::LineStrip: return count + 1;
        // A list shares no corners, while a strip or fan reuses two for each triangle after the
        // first: 4 triangles take 12 vertices as a list but 6 as a strip.
        case Primitive::TriangleList: return count * 3;
        case Primitive::TriangleStrip:
        case Primitive::TriangleFan: return count + 2;
    }
    return 0;
}

uint32_t MaxTextureLevels(uint32_t width, uint32_t height) {
    // The longer side decides, since the shorter one stays at 1 once it gets there.
    uint32_t size = width > height ? width : height;
    uint32_t levels = 0;
    // Counts the halvings until nothing is left. For 256 x 64, 256 takes 9 shifts to reach 0, so 9
    // levels; for 100 the sizes run 100, 50, 25, 12, 6, 3, 1, so 7. A 0 x 0 size gives 0.
    while (size) {
        ++levels;
        size >>= 1;
    }
    return levels;
}

namespace {
// Keeps the float's bit pattern rather than converting its value: 1.0f is stored as 0x3F800000,
// not as 1. GetRenderStateFloat reverses it.
uint32_t Bits(float f) { return std::bit_cast<uint32_t>(f); }
uint32_t V(auto e) { return uint32_t(e); }
}  // namespace

// The constructor relies on this to give the state arrays their first values, so a new array
// member without an initialiser needs filling here too.
void DeviceState::SetDefaults() {
    uint32_t* rs = renderStates;
    // Gives a definite 0 to a state added to the enum but not listed below.
    for (int i = 0; i < kRenderStateCount; ++i) rs[i] = 0;
    auto set = [rs](RenderState s, uint32_t v) { rs[int(s)] = v; };
    set(RenderState::ZEnable, 1);
    set(RenderState::FillMode, V(FillMode::Solid));
    set(RenderState::ShadeMode, V(ShadeMode::Gouraud));
    set(RenderState::ZWriteEnable, 1);
    set(RenderState::AlphaTestEnable, 0);
    set(RenderState::SrcBlend, V(Blend::One));
    set(RenderState::DestBlend, V(Blend::Zero));
    set(RenderState::CullMode, V(CullMode::CounterClockwise));
    set(RenderState::ZFunc, V(CompareFunc::LessEqual));
    set(RenderState::AlphaRef, 0);
    set(RenderState::AlphaFunc, V(CompareFunc::Always));
    set(RenderState::DitherEnable, 0);
    set(RenderState::AlphaBlendEnable, 0);
    set(RenderState::FogEnable, 0);
    set(RenderState::SpecularEnable, 0);
    set(RenderState::FogColor, 0);
    set(RenderState::FogTableMode, V(FogMode::None));
    set(RenderState::FogStart, Bits(0.0f));
    set(RenderState::FogEnd, Bits(1.0f));
    set(RenderState::FogDensity, Bits(1.0f));
    set(RenderState::RangeFogEnable, 0);
    set(RenderState::StencilEnable, 0);
    set(RenderState::StencilFail, V(StencilOp::Keep));
    set(RenderState::StencilZFail, V(StencilOp::Keep));
    set(RenderState::StencilPass, V(StencilOp::Keep));
    set(RenderState::StencilFunc, V(CompareFunc::Always));
    set(RenderState::StencilRef, 0);
    set(RenderState::StencilMask, 0xFFFFFFFFu);
    set(RenderState::StencilWriteMask, 0xFFFFFFFFu);
    set(RenderState::TextureFactor, 0xFFFFFFFFu);
    set(RenderState::Clipping, 1);
    set(RenderState::Lighting, 1);
    set(RenderState::Ambient, 0);
    set(RenderState::FogVertexMode, V(FogMode::None));
    set(RenderState::ColorVertex, 1);
    set(RenderState::LocalViewer, 1);
    set(RenderState::NormalizeNormals, 0);
    set(RenderState::DiffuseMaterialSource, V(MaterialSource::Color1));
    set(RenderState::SpecularMaterialSource, V(MaterialSource::Color2));
    set(RenderState::AmbientMaterialSource, V(MaterialSource::Material));
    set(RenderState::EmissiveMaterialSource, V(MaterialSource::Material));
    set(RenderState::ColorWriteEnable, kColorWriteAll);

    for (int stage = 0; stage < kTextureStageCount; ++stage) {
        uint32_t* ss = stageStates[stage];
        auto put = [ss](StageState s, uint32_t v) { ss[int(s)] = v; };
        // Stage 0 multiplies the texture's colour with the current one, and stage 1 starts
        // disabled.
        put(StageState::ColorOp, V(stage == 0 ? TextureOp::Modulate : TextureOp::Disable));
        put(StageState::ColorArg1, V(TextureArg::Texture));
        put(StageState::ColorArg2, V(TextureArg::Current));
        // With AlphaArg1 set to Texture, stage 0 takes its alpha from the texture alone.
        put(StageState::AlphaOp, V(stage == 0 ? TextureOp::SelectArg1 : TextureOp::Disable));
        put(StageState::AlphaArg1, V(TextureArg::Texture));
        put(StageState::AlphaArg2, V(TextureArg::Current));
        put(StageState::AddressU, V(TextureAddress::Wrap));
        put(StageState::AddressV, V(TextureAddress::Wrap));
        put(StageState::MagFilter, V(TextureFilter::Point));
        put(StageState::MinFilter, V(TextureFilter::Point));
        put(StageState::MipFilter, V(TextureFilter::None));
        put(StageState::MipMapLodBias, Bits(0.0f));
        textures[stage] = 0;
    }
    // A default DeviceMatrix is the identity, not zeros.
    world = view = projection = DeviceMatrix{};
    for (int i = 0; i < kMaxLights; ++i) {
        lights[i] = DeviceLight{};
        // Marks the slot as never set, so GetLight answers false although a default light is
        // stored in it.
        lightSet[i] = false;
        lightEnabled[i] = false;
    }
    material = DeviceMaterial{};
    vertexFormat = VertexFormat::None;
    streamSource = 0;
    streamStride = 0;
    indices = 0;
    baseVertexIndex = 0;
    // The viewport is the render target's; the backends set its size.
}

void DeviceState::Start(const PresentParameters& params) {
    SetDefaults();
    // Has to follow SetDefaults, which turns depth testing on; without an automatic depth buffer
    // it is turned off again here.
    renderStates[int(RenderState::ZEnable)] = params.enableAutoDepthStencil ? 1 : 0;
    viewport = Viewport{0, 0, params.backBufferWidth, params.backBufferHeight, 0.0f, 1.0f};
}

bool DeviceState::SetRenderState(RenderState state, uint32_t value) {
    // Only the state's index is checked; the value is stored as given.
    if (int(state) < 0 || int(state) >= kRenderStateCount) return false;
    renderStates[int(state)] = value;
    return true;
}

bool DeviceState::SetStageState(int stage, StageState state, uint32_t value) {
    if (stage < 0 || stage >= kTextureStageCount || int(state) < 0 ||
        int(state) >= kStageStateCount)
        return false;
    stageStates[stage][int(state)] = value;
    return true;
}

void DeviceState::SetTransform(TransformKind kind, const DeviceMatrix& matrix) {
    switch (kind) {
        case TransformKind::World: world = matrix; break;
        case TransformKind::View: view = matrix; break;
        case TransformKind::Projection: projection = matrix; break;
    }
}

bool DeviceState::SetLight(int index, const DeviceLight& light) {
    if (index < 0 || index >= kMaxLights) return false;
    lights[index] = light;
    // Setting a light does not switch it on; lightEnabled changes only through EnableLight and the
    // defaults.
    lightSet[index] = true;
    return true;
}

bool DeviceState::EnableLight(int index, bool enable) {
    if (index < 0 || index >= kMaxLights) return false;
    lightEnabled[index] = enable;
    // Disabling a light never set also lands here. Either way the slot gets the default light,
    // white and directional along +z, and GetLight succeeds from then on.
    if (!lightSet[index]) {
        lights[index] = DeviceLight{};
        lightSet[index] = true;
    }
    return true;
}

bool DeviceState::SetTexture(int stage, TextureHandle texture) {
    if (stage < 0 || stage >= kTextureStageCount) return false;
    // Storing 0 leaves the stage without a texture.
    textures[stage] = texture;
    return true;
}

// One buffer may be bound in both places, so both are tested. The stride and base vertex index
// keep their values.
void DeviceState::UnbindBuffer(BufferHandle buffer) {
    if (streamSource == buffer) streamSource = 0;
    if (indices == buffer) indices = 0;
}

bool DeviceState::UnbindTexture(TextureHandle texture) {
    // Has to be read before the loop, which clears the very binding it compares.
    const bool wasStageZero = textures[0] == texture;
    // The same texture can be bound to several stages, so the loop goes through them all.
    for (TextureHandle& bound : textures)
        if (bound == texture) bound = 0;
    return wasStageZero;
}

uint32_t RenderDevice::GetTextureStageState(int stage, StageState state) const {
    // The 0 for a bad stage looks the same as a stored 0.
    if (stage < 0 || stage >= kTextureStageCount) return 0;
    return mState.stageStates[stage][int(state)];
}

// The reference points into mState, so a later SetTransform or reset shows through it; copy the
// matrix to keep an old value.
const DeviceMatrix& RenderDevice::GetTransform(TransformKind kind) const {
    switch (kind) {
        case TransformKind::World: return mState.world;
        case TransformKind::View: return mState.view;
        case TransformKind::Projection: break;
    }
    // Projection leaves the switch to return here, which gives every path a valid reference.
    return mState.projection;
}

bool RenderDevice::GetLight(int index, DeviceLight& light) const {
    // On false, the caller's light is left untouched.
    if (index < 0 || index >= kMaxLights || !mState.lightSet[index]) return false;
    light = mState.lights[index];
    return true;
}

bool RenderDevice::IsLightEnabled(int index) const {
    // The range tests come first so that a bad index never reaches the array.
    return index >= 0 && index < kMaxLights && mState.lightEnabled[index];
}

TextureHandle RenderDevice::GetTexture(int stage) const {
    // A stage out of range and a stage with nothing bound both answer 0.
    return stage >= 0 && stage < kTextureStageCount ? mState.textures[stage] : 0;
}

std::unique_ptr<RenderDevice> CreateRenderDevice() {
    // The backend is chosen anew at each call, and the caller owns the device returned.
    return IsHeadless() ? CreateHeadlessRenderDevice() : CreateGlRenderDevice();
}

}  // namespace platform
