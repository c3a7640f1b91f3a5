// The soft round shadow a ball casts on the world below it: the triangles
// under the ball are gathered into one batch of white vertices whose alpha
// fades with the height above them, textured with the shadow picture laid
// flat over the ball's square, and drawn in one call.
#include <algorithm>
#include <cmath>

#include "framework/geometry/MeshWorld.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MeshWorldRenderer.h"

namespace {

bool AllBelow(float a, float b, float c, float limit) { return a < limit && b < limit && c < limit; }
bool AllAbove(float a, float b, float c, float limit) { return a > limit && b > limit && c > limit; }

}  // namespace

void MeshWorldRenderer::DrawShadow(MeshWorld& world, const Vec3& centre, float radius,
                                   Texture* texture, float intensity, bool top) {
    if (!mGraphics || world.mWorldData->mNoShadow) return;
    // A ball too small for a shadow square would divide by zero.
    if (!(radius > 0.0f)) return;
    for (MeshWorld* attached : world.mWorldData->mAttached)
        attached->DrawShadow(centre.x, centre.y, centre.z, radius, texture, intensity, true);
    if (top) {
        mShadowBatch.clear();
        mShadowWorld = &world;
        mShadowTexture = texture;
    }
    GatherShadow(world, centre, radius, intensity);
    if (top) {
        if (!mShadowBatch.empty()) FlushShadow(world, texture);
        mShadowWorld = nullptr;
        mShadowTexture = nullptr;
    }
}

void MeshWorldRenderer::GatherShadow(MeshWorld& node, const Vec3& centre, float radius,
                                     float intensity) {
    mGraphics->SetWorld(node.mTransform);
    if (!node.InView()) return;
    Vec3 local = centre;
    if (node.mTransform) {
        Matrix inverse;
        if (!node.mTransform->Inverse(inverse)) return;
        local = inverse.TransformPoint(centre);
    }
    if (node.mHasChildren) {
        for (auto& child : node.mChildren) {
            const BoundingBox& b = child->mData->mBounds;
            const bool inside = local.x > b.mMin.x - radius && local.x < b.mMax.x + radius &&
                                local.z > b.mMin.z - radius && local.z < b.mMax.z + radius &&
                                local.y > b.mMin.y && local.y < b.mMax.y + kShadowReach;
            if (inside && child->InView() && !child->mWorldData->mNoShadow)
                GatherShadow(*child, centre, radius, intensity);
        }
        return;
    }
    // A world read from its own file marks the parts that take no shadow; a
    // scene import only leaves out its hidden parts.
    const bool imported = node.mImported || (node.mRoot && node.mRoot->mImported);
    node.ForEachTriangle([&](MeshPart& part, const MeshVertex& a, const MeshVertex& b,
                             const MeshVertex& c) {
        if (part.mHidden || (part.mNoShadow && !imported)) return;
        const MeshVertex* v[3] = {&a, &b, &c};
        TakeShadowTriangle(v, local, radius, intensity);
    });
}

void MeshWorldRenderer::TakeShadowTriangle(const MeshVertex* v[3], const Vec3& local, float radius,
                                           float intensity) {
    // Only surfaces that face up somewhere take a shadow.
    if (!(v[0]->ny > 0.0f || v[1]->ny > 0.0f || v[2]->ny > 0.0f)) return;
    const float cy = local.y;
    if (AllAbove(v[0]->y, v[1]->y, v[2]->y, cy)) return;
    if (AllBelow(v[0]->y, v[1]->y, v[2]->y, cy - kShadowReach)) return;
    const float x0 = local.x - radius, x1 = local.x + radius;
    const float z0 = local.z - radius, z1 = local.z + radius;
    if (AllBelow(v[0]->x, v[1]->x, v[2]->x, x0) || AllAbove(v[0]->x, v[1]->x, v[2]->x, x1)) return;
    if (AllBelow(v[0]->z, v[1]->z, v[2]->z, z0) || AllAbove(v[0]->z, v[1]->z, v[2]->z, z1)) return;

    ShadowPolygon polygon;
    polygon.count = 3;
    for (int i = 0; i < 3; ++i) {
        const MeshVertex& m = *v[i];
        float k = (std::fabs(cy - m.y) - kShadowFullHeight) * kShadowFade;
        k = std::clamp(k, 0.0f, 1.0f);
        float alpha = (1.0f - k) * intensity * 255.0f;
        if (mGraphics->mTint) alpha *= mGraphics->mTintColor.a;
        alpha = std::clamp(alpha, 0.0f, 255.0f);
        polygon.corners[i] = {m.x, m.y, m.z, m.nx, m.ny, m.nz, float(int(alpha))};
    }
    // The picture is wholly clear outside the ball's square, so a floor
    // triangle larger than the square is cut down to it: the same shadow
    // for a fraction of the pixels.
    ClipShadowPolygon(polygon, 0, x0, true);
    ClipShadowPolygon(polygon, 0, x1, false);
    ClipShadowPolygon(polygon, 2, z0, true);
    ClipShadowPolygon(polygon, 2, z1, false);
    if (polygon.count < 3) return;

    // A full batch is drawn and emptied, and the gathering goes on.
    const size_t needed = size_t(3 * (polygon.count - 2));
    if (mShadowBatch.size() + needed > size_t(kShadowBatchVertices) && mShadowWorld)
        FlushShadow(*mShadowWorld, mShadowTexture);
    const float size = 2.0f * radius;
    auto emit = [&](const ShadowCorner& c) {
        platform::ColoredVertex out;
        out.x = c.at[0];
        out.y = c.at[1];
        out.z = c.at[2];
        out.nx = c.at[3];
        out.ny = c.at[4];
        out.nz = c.at[5];
        out.color = uint32_t(int(c.at[6] + 0.5f)) << 24 | 0x00FFFFFFu;
        out.u = (out.x - x0) / size;
        out.v = (out.z - z0) / size;
        mShadowBatch.push_back(out);
    };
    // A fan from the first corner keeps the triangle's winding.
    for (int i = 1; i + 1 < polygon.count; ++i) {
        emit(polygon.corners[0]);
        emit(polygon.corners[i]);
        emit(polygon.corners[i + 1]);
    }
}

void MeshWorldRenderer::ClipShadowPolygon(ShadowPolygon& polygon, int axis, float plane, bool keepAbove) {
    auto inside = [&](const ShadowCorner& c) { return keepAbove ? c.at[axis] >= plane : c.at[axis] <= plane; };
    bool all = true;
    for (int i = 0; i < polygon.count; ++i) all = all && inside(polygon.corners[i]);
    if (all) return;
    ShadowPolygon out;
    out.count = 0;
    for (int i = 0; i < polygon.count; ++i) {
        const ShadowCorner& a = polygon.corners[i];
        const ShadowCorner& b = polygon.corners[(i + 1) % polygon.count];
        const bool aIn = inside(a), bIn = inside(b);
        if (aIn) out.corners[out.count++] = a;
        if (aIn == bIn) continue;
        // Neighbouring triangles share their edges: the crossing is worked
        // out from the same end either way round, so both get the very same
        // corner and no seam opens between them.
        const bool fromA = std::lexicographical_compare(a.at, a.at + 3, b.at, b.at + 3);
        const ShadowCorner& p = fromA ? a : b;
        const ShadowCorner& q = fromA ? b : a;
        const float t = (plane - p.at[axis]) / (q.at[axis] - p.at[axis]);
        ShadowCorner& c = out.corners[out.count++];
        for (int k = 0; k < ShadowCorner::kValues; ++k) c.at[k] = p.at[k] + t * (q.at[k] - p.at[k]);
        c.at[axis] = plane;
    }
    polygon = out;
}

void MeshWorldRenderer::FlushShadow(MeshWorld& world, Texture* texture) {
    if (mShadowBatch.empty()) return;
    const bool blending = mGraphics->Blending();
    const Graphics::Addressing addressing = mGraphics->TextureAddressing();
    if (addressing != Graphics::Addressing::Clamp) mGraphics->SetTextureClamp();
    mGraphics->BeginUnlit();

    // The shadow's own surface: nothing but its picture, set like any other
    // material (an override or the tint in force apply to it too).
    Material surface;
    surface.mTexture = texture;
    mGraphics->SetMaterial(surface);
    mGraphics->SetVertexColorMaterial(true);
    mGraphics->SetAlphaOp(platform::TextureOp::Modulate);

    mGraphics->SetDepthWrite(false);
    mGraphics->SetWorld(world.mTransform);
    mGraphics->DrawPrimitiveUP(platform::Primitive::TriangleList, uint32_t(mShadowBatch.size() / 3),
                               mShadowBatch.data(), sizeof(platform::ColoredVertex));
    ++mShadowBatchesDrawn;
    mShadowBatch.clear();

    mGraphics->SetDepthWrite(true);
    mGraphics->SetVertexColorMaterial(false);
    mGraphics->SetAlphaOp(platform::TextureOp::SelectArg1);
    mGraphics->SetBlending(blending);
    if (mGraphics->TextureAddressing() != addressing) mGraphics->SetTextureAddressing(addressing);
}
