// The drawing state of Graphics: the state cache, 2D and 3D modes, culling
// and the mirror, materials and the tint, transforms, viewports, fog,
// lights, projection to the screen and back, and the 2D fills.
#include <cmath>

#include "framework/app/App.h"
#include "framework/geometry/Projection.h"
#include "framework/graphics/Camera.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Light.h"

using platform::CullMode;
using platform::RenderState;
using platform::StageState;
using platform::TextureFilter;
using platform::TextureOp;

namespace {
// Device states travel as 32-bit words whatever their real type, so enum values pass through V and
// floats through Bits. Bits keeps the bit pattern and does not convert the number: 1.0f becomes
// 0x3F800000, not 1.
uint32_t V(auto e) { return uint32_t(e); }
uint32_t Bits(float f) { return std::bit_cast<uint32_t>(f); }
}  // namespace

// --- the cache -------------------------------------------------------------------

void Graphics::SetRenderState(RenderState state, uint32_t value) {
    // Without a device the request is dropped before the cache is touched. Recording it would make
    // the same call look redundant once a device exists, and the value would not be sent.
    const int i = int(state);
    if (i < 0 || i >= platform::kRenderStateCount || !HasDevice()) return;
    Cached& c = mRenderStates[i];
    // The known flag matters as much as the value: a fresh entry holds 0, so comparing values
    // alone would swallow a first request for 0.
    if (c.known && c.value == value) return;
    c.value = value;
    c.known = true;
    mDevice->SetRenderState(state, value);
    ++mStateChanges;
}

void Graphics::SetRenderStateFloat(RenderState state, float value) {
    SetRenderState(state, Bits(value));
}

// Same filter as SetRenderState, with one cache entry for each pair of stage and state. A stage or
// state outside the table is ignored, which keeps the array index in range.
void Graphics::SetTextureStageState(int stage, StageState state, uint32_t value) {
    const int i = int(state);
    if (stage < 0 || stage >= platform::kTextureStageCount || i < 0 ||
        i >= platform::kStageStateCount || !HasDevice())
        return;
    Cached& c = mStageStates[stage][i];
    if (c.known && c.value == value) return;
    c.value = value;
    c.known = true;
    mDevice->SetTextureStageState(stage, state, value);
    ++mStateChanges;
}

// Looks in three places, in order: the cache, then the device itself, then a default DeviceState
// when no device object exists. Getters such as Blending and DepthTest therefore give an answer
// before anything has been set. An index out of range reads as 0.
uint32_t Graphics::RenderStateValue(RenderState state) const {
    const int i = int(state);
    if (i < 0 || i >= platform::kRenderStateCount) return 0;
    if (mRenderStates[i].known) return mRenderStates[i].value;
    if (mDevice) return mDevice->GetRenderState(state);
    static const platform::DeviceState kStart;
    return kStart.renderStates[i];
}

uint32_t Graphics::TextureStageValue(int stage, StageState state) const {
    const int i = int(state);
    if (stage < 0 || stage >= platform::kTextureStageCount || i < 0 ||
        i >= platform::kStageStateCount)
        return 0;
    if (mStageStates[stage][i].known) return mStageStates[stage][i].value;
    if (mDevice) return mDevice->GetTextureStageState(stage, state);
    static const platform::DeviceState kStart;
    return kStart.stageStates[stage][i];
}

void Graphics::SetVertexFormat(platform::VertexFormat format) {
    // Format and texture have cache entries of their own because they are not render states, but
    // the rule is the same: unchanged values are skipped, and mStateChanges counts what is sent.
    if (!HasDevice() || (mVertexFormat.known && mVertexFormat.value == V(format))) return;
    mVertexFormat = {V(format), true};
    mDevice->SetVertexFormat(format);
    ++mStateChanges;
}

void Graphics::SetTexture(platform::TextureHandle texture) {
    // Handle 0 stands for no texture, as SetMaterial uses it, so the known flag is what lets a
    // first SetTexture(0) reach the device.
    if (!HasDevice() || (mBoundTexture.known && mBoundTexture.value == texture)) return;
    mBoundTexture = {texture, true};
    mDevice->SetTexture(0, texture);
    ++mStateChanges;
}

// --- named states ------------------------------------------------------------------

void Graphics::SetBlending(bool on) {
    // The blend switch and stage 0's alpha operation move as a pair. SetAlphaOp or a direct state
    // call can part them; calling SetBlending(Blending()), as the mode switches do, brings the
    // operation back in line.
    SetRenderState(RenderState::AlphaBlendEnable, on ? 1 : 0);
    SetTextureStageState(0, StageState::AlphaOp, V(on ? TextureOp::Modulate : TextureOp::SelectArg1));
}

bool Graphics::Blending() const { return RenderStateValue(RenderState::AlphaBlendEnable) != 0; }

// Magnification and minification change together, which is why PointFilter can read just one of
// them. The mip filter is left alone here; SetMaterial picks it from the texture.
void Graphics::SetPointFilter(bool on) {
    const uint32_t filter = V(on ? TextureFilter::Point : TextureFilter::Linear);
    SetTextureStageState(0, StageState::MagFilter, filter);
    SetTextureStageState(0, StageState::MinFilter, filter);
}

bool Graphics::PointFilter() const {
    return TextureStageValue(0, StageState::MagFilter) == V(TextureFilter::Point);
}

void Graphics::SetDepthTest(bool on) { SetRenderState(RenderState::ZEnable, on ? 1 : 0); }
bool Graphics::DepthTest() const { return RenderStateValue(RenderState::ZEnable) != 0; }
void Graphics::SetDepthWrite(bool on) { SetRenderState(RenderState::ZWriteEnable, on ? 1 : 0); }
bool Graphics::DepthWrite() const { return RenderStateValue(RenderState::ZWriteEnable) != 0; }
void Graphics::SetDepthFunc(platform::CompareFunc func) { SetRenderState(RenderState::ZFunc, V(func)); }
void Graphics::SetStencilEnable(bool on) { SetRenderState(RenderState::StencilEnable, on ? 1 : 0); }
void Graphics::SetStencilFunc(platform::CompareFunc func) {
    SetRenderState(RenderState::StencilFunc, V(func));
}
void Graphics::SetStencilRef(uint32_t ref) { SetRenderState(RenderState::StencilRef, ref); }
void Graphics::SetStencilPass(platform::StencilOp op) { SetRenderState(RenderState::StencilPass, V(op)); }
void Graphics::SetColorWrite(uint32_t mask) { SetRenderState(RenderState::ColorWriteEnable, mask); }

void Graphics::SetAlphaTest(bool on, platform::CompareFunc func, uint32_t ref) {
    SetRenderState(RenderState::AlphaTestEnable, on ? 1 : 0);
    // Switching the test off leaves the old function and reference in place, and they are ignored
    // until it is on again. Switching it on sets both, so a caller that omits them gets the
    // defaults and not the previous values.
    if (!on) return;
    SetRenderState(RenderState::AlphaFunc, V(func));
    SetRenderState(RenderState::AlphaRef, ref);
}

void Graphics::SetNormalize(bool on) { SetRenderState(RenderState::NormalizeNormals, on ? 1 : 0); }
void Graphics::SetSpecular(bool on) { SetRenderState(RenderState::SpecularEnable, on ? 1 : 0); }
void Graphics::SetLighting(bool on) { SetRenderState(RenderState::Lighting, on ? 1 : 0); }

void Graphics::SetVertexColorMaterial(bool on) {
    const uint32_t source = V(on ? platform::MaterialSource::Color1 : platform::MaterialSource::Material);
    SetRenderState(RenderState::ColorVertex, on ? 1 : 0);
    SetRenderState(RenderState::DiffuseMaterialSource, source);
    SetRenderState(RenderState::AmbientMaterialSource, source);
}

void Graphics::SetAlphaOp(TextureOp op) { SetTextureStageState(0, StageState::AlphaOp, V(op)); }

// --- modes -------------------------------------------------------------------------

void Graphics::Begin2D(bool depthTest) {
    // Depth testing is settled before the early return, because two callers that are both in 2D
    // may want different settings.
    if (depthTest != DepthTest()) SetDepthTest(depthTest);
    // A repeated call stops here, so states changed by hand since the mode was entered are not put
    // back. The same holds for Begin3D and BeginUnlit.
    if (mMode == Mode::Mode2D) return;
    mMode = Mode::Mode2D;
    SetVertexFormat(platform::VertexFormat::Screen);
    // Goes past SetCullMode so that mCullMode keeps the 3D choice, which RefreshCullMode brings
    // back on the way into Begin3D or BeginUnlit.
    SendCull(CullMode::None);
    SetSpecular(false);
    SetLighting(false);
    // Keeps the current blend switch but sends the alpha operation that belongs to it, in case
    // SetAlphaOp changed it separately.
    SetBlending(Blending());
    // Fog goes off on the device while mFogOn keeps the wanted setting, so the 3D modes can
    // restore it.
    SetRenderState(RenderState::FogEnable, 0);
    SetStencilEnable(mActiveStencil);
}

void Graphics::Begin3D() {
    SetDepthTest(true);
    if (mMode == Mode::Mode3D) return;
    mMode = Mode::Mode3D;
    SetVertexFormat(platform::VertexFormat::Mesh);
    RefreshCullMode();
    SetSpecular(true);
    SetLighting(true);
    SetBlending(Blending());
    SetRenderState(RenderState::FogEnable, mFogOn ? 1 : 0);
    SetStencilEnable(mActiveStencil);
    // Always with Replace means that a pixel passing the depth test writes the stencil reference.
    // SetMaterial sets that reference to 1 or 0, so drawing a mesh marks or clears the stencil
    // beneath it while stencil is enabled.
    SetStencilFunc(platform::CompareFunc::Always);
    SetStencilPass(platform::StencilOp::Replace);
}

// Follows Begin3D in depth, culling and fog, but with lighting and specular off and the coloured
// vertex format. The stencil states are not touched and stay as the previous mode or caller left
// them.
void Graphics::BeginUnlit() {
    SetDepthTest(true);
    if (mMode == Mode::Unlit) return;
    mMode = Mode::Unlit;
    SetVertexFormat(platform::VertexFormat::Colored);
    RefreshCullMode();
    SetSpecular(false);
    SetLighting(false);
    SetRenderState(RenderState::FogEnable, mFogOn ? 1 : 0);
    SetBlending(Blending());
}

// --- culling -----------------------------------------------------------------------

void Graphics::SendCull(CullMode deviceMode) { SetRenderState(RenderState::CullMode, V(deviceMode)); }

// The caller names the winding as if there were no mirror; the swap happens on the way to the
// device. With the mirror on, a request for Clockwise sends CounterClockwise, while None passes
// unchanged. When remember is set, mCullMode stores the mode as asked, so a later refresh does not
// swap it twice.
void Graphics::SetCullMode(CullMode mode, bool remember) {
    CullMode device = mode;
    // The mirrored picture turns every winding around.
    if (mMirror && mode == CullMode::Clockwise) device = CullMode::CounterClockwise;
    if (mMirror && mode == CullMode::CounterClockwise) device = CullMode::Clockwise;
    SendCull(device);
    if (remember) mCullMode = mode;
}

// Works out the device mode again from the remembered one and the present mMirror. It has to run
// after mMirror changes for the culling to follow.
void Graphics::RefreshCullMode() { SetCullMode(mCullMode, false); }

CullMode Graphics::DeviceCullMode() const { return CullMode(RenderStateValue(RenderState::CullMode)); }

// Sends the mode untouched because a value from DeviceCullMode already includes the mirror swap.
// Passing it through SetCullMode would swap it again: with the mirror on, a saved CounterClockwise
// would come back as Clockwise.
void Graphics::RestoreDeviceCullMode(CullMode mode) { SendCull(mode); }

// --- addressing --------------------------------------------------------------------

void Graphics::SetTextureAddressing(Addressing addressing) {
    platform::TextureAddress a = platform::TextureAddress::Wrap;
    switch (addressing) {
        case Addressing::Clamp: a = platform::TextureAddress::Clamp; break;
        case Addressing::Mirror: a = platform::TextureAddress::Mirror; break;
        case Addressing::Wrap:
        // Neither is an answer from TextureAddressing, not a mode of the device, so setting it
        // falls back to Wrap. Saving and restoring an unknown addressing thus ends in Wrap.
        case Addressing::Neither: break;
    }
    SetTextureStageState(0, StageState::AddressU, V(a));
    SetTextureStageState(0, StageState::AddressV, V(a));
}

void Graphics::SetTextureWrap() { SetTextureAddressing(Addressing::Wrap); }
void Graphics::SetTextureClamp() { SetTextureAddressing(Addressing::Clamp); }
void Graphics::SetTextureMirror() { SetTextureAddressing(Addressing::Mirror); }

Graphics::Addressing Graphics::TextureAddressing() const {
    // Reads the cache flag and not the device, so Neither is reported until an addressing has been
    // sent, even though the device has a starting value. U alone is read, since
    // SetTextureAddressing writes U and V alike.
    if (!mStageStates[0][int(StageState::AddressU)].known) return Addressing::Neither;
    switch (platform::TextureAddress(TextureStageValue(0, StageState::AddressU))) {
        case platform::TextureAddress::Wrap: return Addressing::Wrap;
        case platform::TextureAddress::Clamp: return Addressing::Clamp;
        case platform::TextureAddress::Mirror: return Addressing::Mirror;
    }
    return Addressing::Neither;
}

// --- tint and material ---------------------------------------------------------------

void Graphics::SetTint(const Color& tint) {
    mTint = true;
    mTintColor = tint;
}

// Replaces the whole tint, so an earlier coloured tint is lost: red, green and blue go back to 1.
void Graphics::SetTintAlpha(float alpha) { SetTint(Color(1.0f, 1.0f, 1.0f, alpha)); }

void Graphics::ClearTint() { mTint = false; }

void Graphics::SetMaterial(const Material* material) {
    // Null is accepted: the override material stands in when there is one, otherwise the call does
    // nothing and the previous material stays. A given material is still replaced by the override
    // in the overload below.
    if (material || mOverrideMaterial) SetMaterial(material ? *material : *mOverrideMaterial);
}

void Graphics::SetMaterial(const Material& given) {
    // The override is chosen first and the tint applied after it, so an override material is
    // tinted too. The caller's material is not modified.
    const Material* m = mOverrideMaterial ? mOverrideMaterial : &given;
    // Declared outside the if because m points to it for the rest of the method.
    Material tinted;
    if (mTint) {
        tinted = m->Tinted(mTintColor);
        m = &tinted;
    }
    if (const Texture* t = m->mTexture) {
        // Either source of transparency is enough: a texture with an alpha channel blends even
        // when the material is not marked translucent. This overwrites any blending chosen before
        // the call, so a special blend setting has to follow SetMaterial.
        SetBlending(t->mHasAlpha || m->mTranslucent);
        SetTexture(t->Handle());
        if (t->mPointFilter != PointFilter()) SetPointFilter(t->mPointFilter);
        // Linear mip filtering is used just for textures that have mip levels; the others switch
        // it off.
        SetTextureStageState(0, StageState::MipFilter,
                             V(t->mHasMips ? TextureFilter::Linear : TextureFilter::None));
    } else {
        SetTextureStageState(0, StageState::MipFilter, V(TextureFilter::None));
        SetBlending(m->mTranslucent);
        SetTexture(0);
    }
    const platform::DeviceMaterial record = m->DeviceRecord();
    // Compares the complete device record, after override and tint, with the last one sent. Two
    // different Material objects with equal records therefore cost one device call, while texture
    // and blending above are filtered by their own cache entries.
    if (HasDevice() && !(mSentMaterialKnown && record == mSentMaterial)) {
        mDevice->SetMaterial(record);
        mSentMaterial = record;
        mSentMaterialKnown = true;
        ++mStateChanges;
    }
    // Gives the value that the Replace operation from Begin3D writes for each pixel drawn with
    // this material.
    SetStencilRef(m->mStencil ? 1 : 0);
    // Keeps the material as used, override and tint included, so setting it again while a tint is
    // active would tint it twice.
    mCurrentMaterial = *m;
}

// --- transforms --------------------------------------------------------------------

namespace {
platform::DeviceMatrix ToDevice(const Matrix& m) {
    platform::DeviceMatrix d;
    for (int i = 0; i < 16; ++i) d.m[i] = m.m[i];
    return d;
}
}  // namespace

void Graphics::SetWorld(const Matrix* world) {
    // Null selects mDefaultWorld, whatever it holds at that moment.
    mWorld = world ? *world : mDefaultWorld;
    if (HasDevice()) mDevice->SetTransform(platform::TransformKind::World, ToDevice(mWorld));
    // The frustum is refreshed after each change of world, view or projection. It must exist by
    // now: unlike the device, it is not checked for null.
    mFrustum->Update();
}

void Graphics::SetView(const float* view16) {
    if (!view16) return;
    // The view as given is kept apart from the one sent, so the unmirrored view is still there
    // while the mirror is on. Null returns earlier and changes neither.
    mViewSource.Set(view16);
    mView = mViewSource;
    // These four elements produce the x of a transformed point, so a point at view x = 3 lands at
    // -3 with y and z unchanged. This also reverses triangle windings, which SetCullMode makes up
    // for; both must see the same mMirror.
    if (mMirror) {
        // Negating the first column mirrors the picture left to right.
        mView.m[0] = -mView.m[0];
        mView.m[4] = -mView.m[4];
        mView.m[8] = -mView.m[8];
        mView.m[12] = -mView.m[12];
    }
    if (HasDevice()) mDevice->SetTransform(platform::TransformKind::View, ToDevice(mView));
    mFrustum->Update();
}

void Graphics::SetCamera(Camera* camera) {
    // The camera's matrix is taken as it is at this call. A null camera clears mCamera but leaves
    // the last view in force.
    if (camera) SetView(camera->mView.m);
    mCamera = camera;
}

void Graphics::BuildProjection() {
    // A minimised window has no height; its picture keeps a square aspect.
    const float aspect =
        mViewportWidth > 0.0f && mViewportHeight > 0.0f ? mViewportWidth / mViewportHeight : 1.0f;
    // The angle is half the vertical field of view in radians, about 22.5 degrees, so the full
    // view is 45 degrees high and cot is about 2.414. At 800x600 the aspect is 1.333 and the
    // horizontal scale about 1.811.
    const float cot = 1.0f / std::tan(0.3926991f);
    Matrix p;
    p.Set(cot / aspect, 0, 0, 0, 0, cot, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0);
    // Maps the near plane to depth 0 and the far plane to 1 after the division by z. With 10 and
    // 5000 the terms are about 1.002 and -10.02: z = 10 gives 0 and z = 5000 gives 5000 / 5000 =
    // 1. Equal planes leave both terms 0 instead of dividing by zero.
    if (mFar != mNear) {
        p.Element(3, 3) = mFar / (mFar - mNear);
        p.Element(4, 3) = -mNear * mFar / (mFar - mNear);
    }
    mProjection = p;
}

void Graphics::ApplyProjection() {
    if (HasDevice())
        mDevice->SetTransform(platform::TransformKind::Projection, ToDevice(mProjection));
    mFrustum->Update();
}

void Graphics::SetDepthRange(float nearPlane, float farPlane) {
    mNear = nearPlane;
    mFar = farPlane;
    BuildProjection();
    ApplyProjection();
}

// Moving both planes out by kDepthBias gives the same point a slightly smaller depth: with planes
// 10 and 5000, z = 100 goes from about 0.9018 to 0.9008. What is drawn now wins against a surface
// at the same place drawn without the bias. The shift adds up, so each call needs its
// RemoveDepthBias.
void Graphics::AddDepthBias() { SetDepthRange(mNear + kDepthBias, mFar + kDepthBias); }
void Graphics::RemoveDepthBias() { SetDepthRange(mNear - kDepthBias, mFar - kDepthBias); }

// --- viewports -----------------------------------------------------------------------

void Graphics::SetViewport(int sx, int sy) {
    const App* app = Owner();
    // The App's size takes precedence; the size held here serves when there is no App.
    const int width = app ? app->mWidth : mWidth;
    const int height = app ? app->mHeight : mHeight;
    int x = 0, y = 0, w = width, h = height;
    if (sx) {
        // Each axis is halved on its own, so (1, 0) is the right half and (1, 1) the lower right
        // quarter. On 800x600, (1, 0) gives x = 400, y = 0, w = 400, h = 600.
        w = width / 2;
        x = sx > 0 ? width / 2 : 0;
    }
    if (sy) {
        h = height / 2;
        y = sy > 0 ? height / 2 : 0;
    }
    mViewportX = float(x);
    mViewportY = float(y);
    mViewportWidth = float(w);
    mViewportHeight = float(h);
    // Must follow the four fields above, because the aspect comes from them: the half-width view
    // just described needs 400 / 600 and not 800 / 600.
    BuildProjection();
    ApplyProjection();
    // The depth limits are carried over from the viewport in force, since this method changes the
    // rectangle alone.
    const platform::Viewport had = HasDevice() ? mDevice->GetViewport() : mViewport;
    mViewport = platform::Viewport{uint32_t(x), uint32_t(y), uint32_t(w), uint32_t(h), had.minZ,
                                   had.maxZ};
    if (HasDevice()) mDevice->SetViewport(mViewport);
    // Puts the default world back, so a caller must set its world matrix after the viewport, not
    // before.
    SetWorld(nullptr);
}

// Factor from the virtual 800 to real pixels, such as 1.28 for a width of 1024. It refers to the
// whole window, not the current viewport, and is 1 when the width is not known.
float Graphics::ScaleX() const {
    if (const App* app = Owner()) return app->mMouseScaleX;
    return mWidth > 0 ? float(mWidth) / kVirtualWidth : 1.0f;
}

float Graphics::ScaleY() const {
    if (const App* app = Owner()) return app->mMouseScaleY;
    return mHeight > 0 ? float(mHeight) / kVirtualHeight : 1.0f;
}

// Scales first and then adds the viewport's corner, which is already in real pixels. In the right
// half of a 1024-wide window, x = 100 becomes 128 + 512 = 640.
float Graphics::ScreenX(float x) const { return x * ScaleX() + mViewportX; }
float Graphics::ScreenY(float y) const { return y * ScaleY() + mViewportY; }

// --- fog, ambient, lights ---------------------------------------------------------------

void Graphics::SetFogEnable(bool on, bool remember) {
    SetRenderState(RenderState::FogEnable, on ? 1 : 0);
    // Without remember the switch is temporary: mFogOn keeps the old choice, and the next real
    // change into a 3D mode applies it again.
    if (remember) mFogOn = on;
}

void Graphics::SetFogRange(float start, float end) {
    mFogStart = start;
    mFogEnd = end;
    SetRenderState(RenderState::RangeFogEnable, 0);
    const uint32_t caps = mCaps.rasterCaps;
    const bool table = (caps & platform::kRasterFogTable) != 0;
    const bool wFog = (caps & platform::kRasterWFog) != 0;
    const bool zFog = (caps & platform::kRasterZFog) != 0;
    // Table fog is preferred, but it needs a depth measure the device supports and is not used in
    // safe mode. Otherwise vertex fog is tried. With neither, the range is kept in the fields and
    // no distances are sent.
    if (table && (wFog || zFog) && !mSafeMode) {
        SetRenderState(RenderState::FogTableMode, V(platform::FogMode::Linear));
        SetRenderState(RenderState::FogVertexMode, V(platform::FogMode::None));
        if (wFog) {
            SetRenderStateFloat(RenderState::FogStart, start);
            SetRenderStateFloat(RenderState::FogEnd, end);
        } else {
            // Here the distances are sent as fractions of the depth range in force at this call.
            // With planes 10 and 5000, a start of 1008 becomes 998 / 4990 = 0.2 and an end of 5000
            // becomes 1. An empty range falls back to 0 and 1.
            const float range = mFar - mNear;
            SetRenderStateFloat(RenderState::FogStart, range != 0 ? (start - mNear) / range : 0);
            SetRenderStateFloat(RenderState::FogEnd, range != 0 ? (end - mNear) / range : 1);
        }
    } else if (caps & platform::kRasterFogVertex) {
        SetRenderState(RenderState::FogTableMode, V(platform::FogMode::None));
        SetRenderState(RenderState::FogVertexMode, V(platform::FogMode::Linear));
        SetRenderStateFloat(RenderState::FogStart, start);
        SetRenderStateFloat(RenderState::FogEnd, end);
    }
}

void Graphics::SetFogColor(uint32_t color) {
    SetRenderState(RenderState::FogColor, color);
    // The field is set even without a device, when the state call above is dropped, so ClearColor
    // still gives the new colour.
    mFogColor = color;
}

void Graphics::SetAmbient(uint32_t color) {
    SetRenderState(RenderState::Ambient, color);
    mAmbient = color;
}

namespace {
uint32_t Pack(float v) {
    const float scaled = v * 255.0f;
    // Written as a negated test so that NaN, which fails every comparison, also gives 0. Together
    // with the cap at 255 this keeps a channel within its 8 bits; a larger value would spill into
    // its neighbour. Fractions are cut off: 0.5 gives 127.
    if (!(scaled > 0.0f)) return 0;
    return scaled >= 255.0f ? 255u : uint32_t(scaled);
}
}  // namespace

void Graphics::SetAmbient(float r, float g, float b) {
    // Alpha is fixed at full, so (1, 0.5, 0) becomes 0xFFFF7F00.
    SetAmbient(0xFF000000u | Pack(r) << 16 | Pack(g) << 8 | Pack(b));
}

void Graphics::SetLight(int slot, Light* light) {
    if (slot < 0 || slot >= kLightSlots) return;
    Light* old = mLights[slot];
    // Slot and light point at each other, and both sides must agree. The light being replaced is
    // told it has no slot; it is not deleted, as the slots do not own their lights.
    if (old && old != light) old->mSlot = -1;
    if (!light) {
        mLights[slot] = nullptr;
        if (HasDevice()) mDevice->LightEnable(slot, false);
        return;
    }
    // A light moving to another slot leaves its old one dark and empty.
    if (light->mSlot >= 0 && light->mSlot < kLightSlots && light->mSlot != slot &&
        mLights[light->mSlot] == light) {
        mLights[light->mSlot] = nullptr;
        if (HasDevice()) mDevice->LightEnable(light->mSlot, false);
    }
    // Both links are in place before Apply, so the light applies itself to its new slot.
    light->mSlot = slot;
    mLights[slot] = light;
    light->Apply();
}

void Graphics::EmptyLightSlot(int slot) {
    if (slot < 0 || slot >= kLightSlots) return;
    if (Light* light = mLights[slot]) {
        // Unlike SetLight with null, this also clears the light's own mEnabled, so the light stays
        // off if it is later given a slot. Apply has to run before mSlot is cleared, because
        // ApplyDeviceLight ignores slot -1.
        light->mEnabled = false;
        light->Apply();
        light->mSlot = -1;
    }
    mLights[slot] = nullptr;
}

void Graphics::ApplyDeviceLight(int slot, const platform::DeviceLight& light, bool enabled) {
    if (!HasDevice() || slot < 0 || slot >= kLightSlots) return;
    // Lights are not cached: the record and switch are sent on each call, and the pair counts as
    // one state change.
    mDevice->SetLight(slot, light);
    mDevice->LightEnable(slot, enabled);
    ++mStateChanges;
}

// --- points --------------------------------------------------------------------------

namespace {
ProjectionViewport ToProjection(const platform::Viewport& vp) {
    return ProjectionViewport{float(vp.x), float(vp.y), float(vp.width), float(vp.height),
                              vp.minZ, vp.maxZ};
}
}  // namespace

void Graphics::SetGroundPlane(Vec3 p0, Vec3 p1, Vec3 p2) {
    mGroundPlane = Plane::FromPoints(p0, p1, p2);
}

void Graphics::ProjectPoint(Vec3& out, const Vec3& point) const {
    // The current world matrix takes part, so the point is read in that matrix's space; for a
    // world position the world must be the identity. The view is the mirrored one when the mirror
    // is on, so the result matches the picture.
    out = ProjectToScreen(point, ToProjection(mViewport), mProjection, mView, mWorld);
}

Vec3 Graphics::Project(const Vec3& point) const {
    Vec3 out;
    ProjectPoint(out, point);
    return out;
}

Vec3 Graphics::Unproject(int x, int y) const {
    const ProjectionViewport vp = ToProjection(mViewport);
    Vec3 nearPoint, farPoint, hit;
    // Turns the window point into two points, one at the viewport's nearest depth and one at its
    // farthest, which span the line of sight. If either cannot be computed, for instance because
    // the matrices have no inverse, a default Vec3 comes back. The result is in the space of the
    // current world matrix, as in ProjectPoint.
    if (!UnprojectFromScreen(Vec3(float(x), float(y), vp.minZ), vp, mProjection, mView, mWorld,
                             nearPoint) ||
        !UnprojectFromScreen(Vec3(float(x), float(y), vp.maxZ), vp, mProjection, mView, mWorld,
                             farPoint))
        return Vec3();
    if (!mGroundPlane.IntersectLine(nearPoint, farPoint, hit)) return nearPoint;
    return hit;
}

// --- 2D fills --------------------------------------------------------------------------

void Graphics::DrawFill(const platform::ScreenVertex* vertices, int triangles, const Color& color) {
    Material m;
    m.mDiffuse = color;
    m.mAmbient = color;
    m.mTranslucent = color.a != 1.0f;
    // Fills take the normal material route, so an active tint or override affects them as well,
    // and the fill becomes mCurrentMaterial.
    SetMaterial(m);
    // One triangle goes out as a list, two as a strip of four vertices. The count passed is in
    // triangles, not vertices.
    DrawPrimitiveUP(triangles == 1 ? platform::Primitive::TriangleList
                                   : platform::Primitive::TriangleStrip,
                    uint32_t(triangles), vertices, sizeof(platform::ScreenVertex));
}

void Graphics::FillRect(int x, int y, int w, int h, const Color& color) {
    // A fully transparent fill returns before Begin2D, so a caller cannot rely on being in 2D mode
    // afterwards.
    if (color.a == 0.0f) return;
    Begin2D(false);
    const float sx = ScaleX(), sy = ScaleY();
    const uint32_t argb = color.ToArgb();
    // The far edges are scaled from x + w and y + h, not from a scaled width, so touching
    // rectangles share the same edge. At a scale of 1.28, x = 10 with w = 5 ends at 19.2, exactly
    // where one at x = 15 begins.
    const float left = float(x) * sx, right = float(x + w) * sx;
    const float top = float(y) * sy, bottom = float(y + h) * sy;
    // Corners in strip order: the first three make one triangle and the last three the other,
    // sharing the diagonal from top right to bottom left.
    const platform::ScreenVertex v[4] = {{left, top, 1, 1, argb, 0, 0},
                                         {right, top, 1, 1, argb, 0, 0},
                                         {left, bottom, 1, 1, argb, 0, 0},
                                         {right, bottom, 1, 1, argb, 0, 0}};
    DrawFill(v, 2, color);
}

void Graphics::FillTriangle(float x0, float y0, float x1, float y1, float x2, float y2,
                            const Color& color) {
    if (color.a == 0.0f) return;
    // Into 2D first: the cull mode saved and put back is then the 2D one,
    // never a 3D one carried into the sprites that follow.
    Begin2D(false);
    const CullMode saved = DeviceCullMode();
    // Callers may give the corners in either winding, so culling must be off here. SendCull leaves
    // mCullMode alone, and the saved device value can go straight back after the draw.
    SendCull(CullMode::None);
    const float sx = ScaleX(), sy = ScaleY();
    const uint32_t argb = color.ToArgb();
    const platform::ScreenVertex v[3] = {{x0 * sx, y0 * sy, 1, 1, argb, 0, 0},
                                         {x1 * sx, y1 * sy, 1, 1, argb, 0, 0},
                                         {x2 * sx, y2 * sy, 1, 1, argb, 0, 0}};
    DrawFill(v, 1, color);
    SendCull(saved);
}

// --- draws ----------------------------------------------------------------------------

void Graphics::DrawPrimitiveUP(platform::Primitive primitive, uint32_t count,
                               const void* vertices, uint32_t stride) {
    // A draw that is skipped, for lack of a device or of primitives, is not counted; mDrawCalls
    // holds just what was handed to the device. The other draw methods follow the same rule.
    if (!HasDevice() || count == 0) return;
    mDevice->DrawPrimitiveUP(primitive, count, vertices, stride);
    ++mDrawCalls;
}

void Graphics::DrawIndexedPrimitiveUP(platform::Primitive primitive, uint32_t minIndex,
                                      uint32_t vertexCount, uint32_t count,
                                      const uint16_t* indices, const void* vertices,
                                      uint32_t stride) {
    if (!HasDevice() || count == 0) return;
    mDevice->DrawIndexedPrimitiveUP(primitive, minIndex, vertexCount, count, indices, vertices,
                                    stride);
    ++mDrawCalls;
}

void Graphics::DrawPrimitive(platform::Primitive primitive, uint32_t startVertex, uint32_t count) {
    if (!HasDevice() || count == 0) return;
    mDevice->DrawPrimitive(primitive, startVertex, count);
    ++mDrawCalls;
}

void Graphics::DrawIndexedPrimitive(platform::Primitive primitive, uint32_t minIndex,
                                    uint32_t vertexCount, uint32_t startIndex, uint32_t count) {
    if (!HasDevice() || count == 0) return;
    mDevice->DrawIndexedPrimitive(primitive, minIndex, vertexCount, startIndex, count);
    ++mDrawCalls;
}

void Graphics::SetStreamSource(platform::BufferHandle buffer, uint32_t stride) {
    // Buffer bindings are passed on each time, without a cache entry and without counting as a
    // state change.
    if (HasDevice()) mDevice->SetStreamSource(buffer, stride);
}

void Graphics::SetIndices(platform::BufferHandle buffer, uint32_t baseVertex) {
    if (HasDevice()) mDevice->SetIndices(buffer, baseVertex);
}
