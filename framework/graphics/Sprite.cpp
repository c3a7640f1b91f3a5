/*
 * Draws a textured rectangle, flat on the screen or as a quad in the 3D world. The constructors
 * fix its size, texture and texture corners. Most 2D draws then write positions and colour into
 * the four shared vertices and hand them to DrawVertices2D, while the stretched and 3D draws build
 * a quad of their own. All quads are strips of two triangles, so the order of the corners must
 * agree between positions and texture coordinates. Without an owner the public draws do nothing.
 */
#include "framework/graphics/Sprite.h"

#include "framework/geometry/Math.h"
#include "framework/graphics/Camera.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Texture.h"

namespace {

const Color kWhite(1.0f, 1.0f, 1.0f, 1.0f);
constexpr uint32_t kScreenStride = sizeof(platform::ScreenVertex);
constexpr uint32_t kMeshStride = sizeof(platform::MeshVertex);

// A texture that failed to load has no size; its sprites keep coordinates
// of 0 rather than dividing by it.
float TexelCoordinate(int pixel, int size) { return size > 0 ? float(pixel) / float(size) : 0.0f; }

platform::MeshVertex MeshCorner(const Vec3& p, const Vec3& n, float u, float v) {
    return platform::MeshVertex{p.x, p.y, p.z, n.x, n.y, n.z, u, v};
}

}  // namespace

// Loads the texture and keeps it until the destructor releases it. If loading fails the sprite
// owns nothing, and its size is not set here.
Sprite::Sprite(Graphics* owner, const char* fileName) : mOwner(owner) {
    Texture* texture = owner ? owner->LoadTexture(fileName, true) : nullptr;
    mOwnsTexture = texture != nullptr;
    if (texture) {
        mWidth = texture->mWidth;
        mHeight = texture->mHeight;
    }
    Init(texture, 0.0f, 0.0f, 1.0f, 1.0f);
}

// Shows a rectangle of a texture that someone else holds, so that texture must outlive the sprite.
Sprite::Sprite(Graphics* owner, Texture* texture, int x, int y, int w, int h) : mOwner(owner) {
    mWidth = w;
    mHeight = h;
    const int tw = texture ? texture->mWidth : 0;
    const int th = texture ? texture->mHeight : 0;
    // The far edges name the last pixel inside the rectangle, not the one after it. With x = 32, w
    // = 32 and a texture 128 wide, u runs from 32/128 = 0.25 to 63/128, about 0.492.
    Init(texture, TexelCoordinate(x, tw), TexelCoordinate(y, th), TexelCoordinate(x + w - 1, tw),
         TexelCoordinate(y + h - 1, th));
}

Sprite::~Sprite() {
    // The texture is released through the owner that loaded it, so an owning sprite must be
    // destroyed before its Graphics.
    if (mOwnsTexture && mOwner) mOwner->ReleaseTexture(mMaterial.mTexture);
}

void Sprite::Init(Texture* texture, float uL, float vT, float uR, float vB) {
    mMaterial.mDiffuse = kWhite;
    mMaterial.mTexture = texture;
    // This resets colour and texture coordinates too, so SetColor and SetUv have to come after it.
    for (platform::ScreenVertex& v : mVertices) v = platform::ScreenVertex{0, 0, 1, 1, 0, 0, 0};
    SetColor(kWhite.ToArgb());
    SetUv(uL, vT, uR, vB);
}

// Corner order is left top, right top, left bottom, right bottom. The strip makes triangles 0-1-2
// and 1-2-3 from it, and SetUv follows the same order.
void Sprite::SetCorners(float left, float top, float right, float bottom) {
    mVertices[0].x = left;
    mVertices[0].y = top;
    mVertices[1].x = right;
    mVertices[1].y = top;
    mVertices[2].x = left;
    mVertices[2].y = bottom;
    mVertices[3].x = right;
    mVertices[3].y = bottom;
}

void Sprite::SetUv(float uL, float vT, float uR, float vB) {
    mVertices[0].u = uL;
    mVertices[0].v = vT;
    mVertices[1].u = uR;
    mVertices[1].v = vT;
    mVertices[2].u = uL;
    mVertices[2].v = vB;
    mVertices[3].u = uR;
    mVertices[3].v = vB;
}

void Sprite::SetColor(uint32_t argb) {
    for (platform::ScreenVertex& v : mVertices) v.color = argb;
}

// Expects corners, colour and mTranslucent to be set already, and an owner that is not null.
void Sprite::DrawVertices2D() {
    mOwner->Begin2D(mDepthTest);
    mOwner->SetMaterial(mMaterial);
    mOwner->DrawPrimitiveUP(platform::Primitive::TriangleStrip, 2, mVertices, kScreenStride);
}

// --- 2D ----------------------------------------------------------------------

void Sprite::Draw(float x, float y, const Color& color) {
    if (!mOwner) return;
    // The far edges are mapped as points instead of scaling the size. A sprite at x = 10 and 20
    // wide ends at ScreenX(30), exactly where its neighbour at 30 begins.
    SetCorners(mOwner->ScreenX(x), mOwner->ScreenY(y), mOwner->ScreenX(x + float(mWidth)),
               mOwner->ScreenY(y + float(mHeight)));
    SetColor(color.ToArgb());
    // The material is kept between draws, so the flag is written both ways; otherwise one faded
    // draw would leave later opaque ones translucent.
    mMaterial.mTranslucent = color.a != 1.0f;
    DrawVertices2D();
}

void Sprite::Draw(int x, int y) { Draw(float(x), float(y), kWhite); }

void Sprite::DrawCentered(float x, float y, const Color& color) {
    // Whole-number halves: a sprite 33 wide moves left by 16, which keeps whole positions whole.
    Draw(x - float(mWidth / 2), y - float(mHeight / 2), color);
}

void Sprite::DrawCentered(int x, int y) { DrawCentered(float(x), float(y), kWhite); }

// The last two values are the right and bottom coordinates, not a width and height. DrawStretched
// reads its uv rectangle the same way, though its dest does hold a width and height.
Rect Sprite::GetUvRect() const {
    return Rect(mVertices[0].u, mVertices[0].v, mVertices[3].u, mVertices[3].v);
}

// The stretched quad has texture corners of its own; it draws from a copy
// so the sprite's own corners stay as they are for the plain draws.
void Sprite::DrawStretched(const Rect& dest, const Rect& uv, const Color& color) {
    if (!mOwner) return;
    const float left = mOwner->ScreenX(dest.x);
    const float top = mOwner->ScreenY(dest.y);
    const float right = mOwner->ScreenX(dest.x + dest.w);
    const float bottom = mOwner->ScreenY(dest.y + dest.h);
    const uint32_t argb = color.ToArgb();
    const platform::ScreenVertex quad[4] = {
        {left, top, 1.0f, 1.0f, argb, uv.x, uv.y},
        {right, top, 1.0f, 1.0f, argb, uv.w, uv.y},
        {left, bottom, 1.0f, 1.0f, argb, uv.x, uv.h},
        {right, bottom, 1.0f, 1.0f, argb, uv.w, uv.h},
    };
    mMaterial.mTranslucent = color.a != 1.0f;
    mOwner->Begin2D(mDepthTest);
    mOwner->SetMaterial(mMaterial);
    mOwner->DrawPrimitiveUP(platform::Primitive::TriangleStrip, 2, quad, kScreenStride);
}

void Sprite::DrawInRect(const Rect& dest, const Color& color) {
    DrawStretched(dest, GetUvRect(), color);
}

// Each corner is turned about the centre by its heading and distance. The
// corners start mirrored left for right because turning by the heading
// reflects them back: at angle 0 and scale 1 the sprite lands exactly where
// a centred draw puts it.
void Sprite::DrawRotated(float x, float y, float degrees, float scale, const Color& color) {
    if (!mOwner) return;
    const float cx = mOwner->ScreenX(x);
    const float cy = mOwner->ScreenY(y);
    const float halfW = float(mWidth / 2);
    const float halfH = float(mHeight / 2);
    // Corners are set afresh on each call, so turning does not add up from one draw to the next.
    SetCorners(mOwner->ScreenX(x + halfW), mOwner->ScreenY(y - halfH), mOwner->ScreenX(x - halfW),
               mOwner->ScreenY(y + halfH));
    for (platform::ScreenVertex& v : mVertices) {
        // Heading and distance must both be taken before v.x is overwritten, or the second would
        // be measured from a half-moved corner. They are measured after the mapping to the screen,
        // and scale stretches only the distance, so the centre stays put.
        const float heading = gMath.HeadingDegrees(v.x, v.y, cx, cy);
        const float distance = gMath.Distance2D(v.x, v.y, cx, cy) * scale;
        const float a = heading - degrees;
        v.x = cx + gMath.SinDeg(a) * distance;
        v.y = cy + gMath.CosDeg(a) * distance;
    }
    SetColor(color.ToArgb());
    // A faded rotated sprite blends like any other faded sprite.
    mMaterial.mTranslucent = color.a != 1.0f;
    DrawVertices2D();
}

void Sprite::DrawRotated(int x, int y, float degrees, float scale) {
    DrawRotated(float(x), float(y), degrees, scale, kWhite);
}

// --- 3D ----------------------------------------------------------------------

void Sprite::Draw3D(const platform::MeshVertex (&vertices)[4], const Material* material) {
    // Callers have checked the owner. The given material is copied so the caller's stays
    // unchanged, and the copy always shows the sprite's own texture.
    mOwner->Begin3D();
    if (material) {
        Material m = *material;
        m.mTexture = mMaterial.mTexture;
        mOwner->SetMaterial(m);
    } else {
        mOwner->SetMaterial(mMaterial);
    }
    // The corners are already world positions; a transform left from an earlier mesh would move
    // them.
    mOwner->SetWorld(nullptr);
    mOwner->DrawPrimitiveUP(platform::Primitive::TriangleStrip, 2, vertices, kMeshStride);
}

void Sprite::DrawBillboard(float x, float y, float z, float scale, const Material* material) {
    if (!mOwner) return;
    // Before any camera is set the billboard faces down the z axis.
    Vec3 right(1.0f, 0.0f, 0.0f);
    Vec3 up(0.0f, 1.0f, 0.0f);
    // Using the camera's own right and up axes keeps the quad parallel to the view however the
    // camera turns.
    if (const Camera* camera = mOwner->mCamera) {
        right = camera->mRight;
        up = camera->mUp;
    }
    // Half extents to either side of the centre: width 64 at scale 0.5 reaches 16 units each way.
    // The division is in floats, so odd sizes lose nothing.
    const Vec3 r = right * (float(mWidth) * scale / 2.0f);
    const Vec3 u = up * (float(mHeight) * scale / 2.0f);
    const Vec3 p(x, y, z);
    const Vec3 n(1.0f, 1.0f, -1.0f);
    // Corner order is right bottom, left bottom, right top, left top, with texture coordinates to
    // match.
    const platform::MeshVertex quad[4] = {
        MeshCorner(p + r - u, n, 1.0f, 1.0f),
        MeshCorner(p - r - u, n, 0.0f, 1.0f),
        MeshCorner(p + r + u, n, 1.0f, 0.0f),
        MeshCorner(p - r + u, n, 0.0f, 0.0f),
    };
    Draw3D(quad, material);
}

// The points must come in the sprite's corner order, left top, right top, left bottom, right
// bottom, because each takes the texture corner with the same number.
void Sprite::DrawQuad(const Vec3& p0, const Vec3& p1, const Vec3& p2, const Vec3& p3,
                      const Vec3& normal, const Material* material) {
    if (!mOwner) return;
    const platform::MeshVertex quad[4] = {
        MeshCorner(p0, normal, mVertices[0].u, mVertices[0].v),
        MeshCorner(p1, normal, mVertices[1].u, mVertices[1].v),
        MeshCorner(p2, normal, mVertices[2].u, mVertices[2].v),
        MeshCorner(p3, normal, mVertices[3].u, mVertices[3].v),
    };
    Draw3D(quad, material);
}
