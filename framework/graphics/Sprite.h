#pragma once
// A textured quad: a whole texture or a pixel rectangle of one. In 2D it is
// drawn on the virtual 800x600 screen at its pixel size (plain, centred,
// stretched into a rectangle, rotated and scaled), following the current
// viewport, so what one half of a split screen draws lands in that half.
// In 3D it is drawn as a camera-facing billboard or onto four free corners.
//
// The four pre-transformed vertices form a two-triangle strip in the order
// top-left, top-right, bottom-left, bottom-right.

#include "framework/app/Rect.h"
#include "framework/geometry/Vec3.h"
#include "framework/graphics/Color.h"
#include "framework/graphics/Material.h"
#include "platform/RenderDevice.h"

class Graphics;
class Texture;

class Sprite {
public:
    // The whole of the named texture, loaded shared; the sprite owns its
    // count of the texture.
    Sprite(Graphics* owner, const char* fileName);
    // A pixel rectangle of a texture someone else owns. Texture coordinates
    // run from the first pixel's left edge to the last pixel's left edge.
    Sprite(Graphics* owner, Texture* texture, int x, int y, int w, int h);
    Sprite(const Sprite&) = delete;
    Sprite& operator=(const Sprite&) = delete;
    virtual ~Sprite();

    // Top-left at virtual (x, y); translucent when the colour's alpha is
    // not 1.
    void Draw(float x, float y, const Color& color);
    void Draw(int x, int y);
    // Centred on (x, y), by whole halves of the size.
    void DrawCentered(float x, float y, const Color& color);
    void DrawCentered(int x, int y);
    // The texture corners (uL, vT, uR, vB) as x, y, w, h.
    Rect GetUvRect() const;
    // The quad from (dest.x, dest.y) to (dest.x + dest.w, dest.y + dest.h)
    // with the texture corners uv (uL, vT, uR, vB).
    void DrawStretched(const Rect& dest, const Rect& uv, const Color& color);
    void DrawInRect(const Rect& dest, const Color& color);
    // Centred on (x, y), turned clockwise on the screen by the angle in
    // degrees and scaled.
    void DrawRotated(float x, float y, float degrees, float scale, const Color& color);
    void DrawRotated(int x, int y, float degrees, float scale);
    // Facing the camera last set on the graphics, centred on (x, y, z),
    // scaled. With a material, it is drawn in that material with the
    // sprite's texture.
    void DrawBillboard(float x, float y, float z, float scale, const Material* material = nullptr);
    // Onto four corners in strip order (p0 top-left, p1 top-right, p2
    // bottom-left, p3 bottom-right), all with the one normal.
    void DrawQuad(const Vec3& p0, const Vec3& p1, const Vec3& p2, const Vec3& p3,
                  const Vec3& normal, const Material* material = nullptr);

    Texture* GetTexture() const { return mMaterial.mTexture; }

    Graphics* mOwner;
    Material mMaterial;
    platform::ScreenVertex mVertices[4];
    int mWidth = 0;
    int mHeight = 0;
    bool mOwnsTexture = false;
    // The 2D draws hand it to Graphics::Begin2D; owners that need the
    // depth test set it.
    bool mDepthTest = false;

private:
    void Init(Texture* texture, float uL, float vT, float uR, float vB);
    void SetCorners(float left, float top, float right, float bottom);
    void SetUv(float uL, float vT, float uR, float vB);
    void SetColor(uint32_t argb);
    void DrawVertices2D();
    void Draw3D(const platform::MeshVertex (&vertices)[4], const Material* material);
};
