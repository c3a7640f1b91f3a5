/*
 * Turns geometry held in memory into device buffers and draw calls. A mesh's device copy is made
 * the first time it is uploaded or drawn and is then kept in the mesh's own mDevice, so Upload and
 * UploadWorld merely do early what DrawSubset and DrawStrips would do on demand. DrawMesh sets one
 * material per part and picks indexed subsets, strips or loose triangles. Whenever buffers cannot
 * be had, the same geometry is sent from memory instead.
 */
#include "framework/graphics/MeshWorldRenderer.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "framework/geometry/IndexedMesh.h"
#include "framework/geometry/Mesh.h"
#include "framework/geometry/MeshWorld.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MaterialList.h"
#include "framework/graphics/MeshWorldDevice.h"

using platform::BufferHandle;
using platform::Primitive;

namespace {

Color ToColor(const MeshRgba& c) { return Color(c.r, c.g, c.b, c.a); }

constexpr uint32_t kVertexStride = sizeof(MeshVertex);
// A subset's vertices must be reachable with 16-bit indices from its base.
constexpr uint32_t kMaxIndexedSpan = 65536;

}  // namespace

// --- device copies -----------------------------------------------------------

MeshBufferObjects::~MeshBufferObjects() {
    // The link is shared with Graphics and is asked for the device at this moment, because a mesh
    // can still hold its copy when the device is gone. With no device the handles are dropped
    // without a release call.
    platform::RenderDevice* device = link ? link->device : nullptr;
    if (!device) return;
    if (vertexBuffer) device->ReleaseBuffer(vertexBuffer);
    if (indexBuffer) device->ReleaseBuffer(indexBuffer);
}

MeshWorldRenderer::MeshWorldRenderer(Graphics* graphics) : mGraphics(graphics) {
    // DrawShadow fills this batch vertex by vertex; reserving its full size here keeps it from
    // reallocating while a shadow is gathered.
    mShadowBatch.reserve(kShadowBatchVertices);
    MeshRenderer::Install(this);
}

MeshWorldRenderer::~MeshWorldRenderer() {
    // If another renderer has been installed since, it stays installed.
    if (MeshRenderer::Current() == this) MeshRenderer::Install(nullptr);
}

bool MeshWorldRenderer::CachingEnabled() const { return mGraphics && mGraphics->mCaching; }

bool MeshWorldRenderer::DynamicMeshes() const { return mGraphics && mGraphics->mDynamicMeshes; }

Texture* MeshWorldRenderer::LoadTexture(const std::string& name) {
    return mGraphics ? mGraphics->LoadTexture(name.c_str(), true) : nullptr;
}

void MeshWorldRenderer::ReleaseTexture(Texture* texture) {
    if (mGraphics) mGraphics->ReleaseTexture(texture);
}

bool MeshWorldRenderer::SphereVisible(const Vec3& centre, float radius) {
    // Without a frustum nothing is culled.
    if (!mGraphics || !mGraphics->mFrustum) return true;
    return mGraphics->mFrustum->SphereVisible(centre.x, centre.y, centre.z, radius);
}

void MeshWorldRenderer::SetWorld(const Matrix* world) {
    if (mGraphics) mGraphics->SetWorld(world);
}

Material MeshWorldRenderer::ToMaterial(const MeshMaterial* m) {
    Material out;
    if (!m) return out;
    out.mAmbient = ToColor(m->ambient);
    out.mDiffuse = ToColor(m->diffuse);
    out.mSpecular = ToColor(m->specular);
    out.mEmissive = ToColor(m->emissive);
    out.mPower = m->power;
    out.mTexture = m->texture;
    out.mTranslucent = m->translucent;
    out.mStencil = m->stencil;
    return out;
}

void MeshWorldRenderer::FillMaterialList(const std::vector<MeshMaterial*>& materials,
                                         MaterialList& list, bool clear) {
    // Without clear the materials are appended, so one list can hold those of several meshes.
    // Their order matters: DrawMesh takes one entry per part, in sequence.
    if (clear) list.Clear();
    for (const MeshMaterial* m : materials) list.Add(ToMaterial(m));
}

// --- uploads -----------------------------------------------------------------

namespace {

platform::RenderDevice* LiveDevice(Graphics* g) { return g && g->HasDevice() ? g->Device() : nullptr; }

// Returns 0 for "no buffer", both for an empty mesh and for a device that refuses. Callers test
// the handle and draw from memory in that case.
BufferHandle MakeVertexBuffer(platform::RenderDevice& device, const std::vector<MeshVertex>& vertices,
                              bool dynamic) {
    if (vertices.empty()) return 0;
    const uint32_t bytes = uint32_t(vertices.size() * kVertexStride);
    BufferHandle vb = device.CreateVertexBuffer(bytes, dynamic);
    // A buffer the device will not make static may still be made dynamic.
    if (!vb && !dynamic) vb = device.CreateVertexBuffer(bytes, true);
    if (!vb) return 0;
    if (void* p = device.LockBuffer(vb, 0, 0)) {
        std::memcpy(p, vertices.data(), bytes);
        device.UnlockBuffer(vb);
    }
    return vb;
}

}  // namespace

// Returns the mesh's device copy, making it on first use. With no live device it returns null and
// stores nothing, so a later call tries again. Once a copy is stored it is returned as it is, even
// if one of its buffers could not be created.
MeshBufferObjects* MeshWorldRenderer::BuffersOf(IndexedMesh& mesh) {
    if (auto* b = dynamic_cast<MeshBufferObjects*>(mesh.mDevice.get())) return b;
    platform::RenderDevice* device = LiveDevice(mGraphics);
    if (!device) return nullptr;
    auto b = std::make_unique<MeshBufferObjects>();
    // The link must be kept with the handles: the destructor has no other way to reach the device
    // that owns them.
    b->link = mGraphics->Link();
    b->vertexBuffer = MakeVertexBuffer(*device, mesh.mVertices, mesh.mDynamic);
    // One 16-bit index buffer; each subset's indices count from its lowest
    // vertex, so worlds beyond 65,536 vertices still draw indexed.
    std::vector<uint16_t> indices(mesh.mIndices.size());
    // Runs parallel to mSubsets; DrawSubset looks a subset up here by its position, not by its id.
    b->subsetIndexed.resize(mesh.mSubsets.size());
    for (size_t i = 0; i < mesh.mSubsets.size(); ++i) {
        const MeshSubset& s = mesh.mSubsets[i];
        // The largest rebased index is maxVertex - minVertex and must fit in 16 bits. A subset
        // over vertices 70,000 to 135,535 has a difference of 65,535 and just fits: index 70,002
        // is stored as 2, and DrawSubset adds 70,000 back as the base vertex. One vertex more and
        // the subset is drawn from memory.
        const bool fits = s.maxVertex - s.minVertex < kMaxIndexedSpan;
        b->subsetIndexed[i] = fits;
        // The skipped range stays zero in the buffer. It still takes up its place, so that
        // firstIndex means the same in mIndices and in the device copy.
        if (!fits) continue;
        for (uint32_t k = s.firstIndex; k < s.firstIndex + s.indexCount; ++k)
            indices[k] = uint16_t(mesh.mIndices[k] - s.minVertex);
    }
    if (!indices.empty() && b->vertexBuffer) {
        b->indexBuffer = device->CreateIndexBuffer(uint32_t(indices.size()));
        if (b->indexBuffer) {
            if (void* p = device->LockBuffer(b->indexBuffer, 0, 0)) {
                std::memcpy(p, indices.data(), indices.size() * sizeof(uint16_t));
                device->UnlockBuffer(b->indexBuffer);
            }
        }
    }
    // Taken before the move empties b. The mesh owns the object, and callers only borrow the
    // pointer.
    MeshBufferObjects* raw = b.get();
    mesh.mDevice = std::move(b);
    return raw;
}

// The strip counterpart of BuffersOf: a vertex buffer alone, since strips draw without indices.
// Data whose strips were not gathered into mVertices gets null, which sends DrawStrips to memory.
MeshBufferObjects* MeshWorldRenderer::StripBuffersOf(MeshData& data) {
    if (auto* b = dynamic_cast<MeshBufferObjects*>(data.mDevice.get())) return b;
    platform::RenderDevice* device = LiveDevice(mGraphics);
    if (!device || !data.mGathered) return nullptr;
    auto b = std::make_unique<MeshBufferObjects>();
    b->link = mGraphics->Link();
    b->vertexBuffer = MakeVertexBuffer(*device, data.mVertices, false);
    MeshBufferObjects* raw = b.get();
    data.mDevice = std::move(b);
    return raw;
}

// The returned pointers are ignored because a failed upload is no error here; the draw calls ask
// for the same buffers again. Meshes that already have a copy are left alone.
void MeshWorldRenderer::Upload(MeshData& data) {
    if (data.mGathered) StripBuffersOf(data);
    if (data.mOptimisedMesh) BuffersOf(*data.mOptimisedMesh);
    for (auto& part : data.mParts) {
        if (part->mMesh) BuffersOf(*part->mMesh);
    }
}

void MeshWorldRenderer::UploadWorld(MeshWorld& root) {
    if (root.mWorldData->mBuiltMesh) BuffersOf(*root.mWorldData->mBuiltMesh);
    root.ForEachNode([&](MeshWorld& node) {
        if (node.mData) Upload(*node.mData);
    });
}

// Refreshes a copy that already exists. A mesh without one needs nothing, as BuffersOf will read
// the current vertices when it makes it. The buffer keeps its first size and the indices are not
// rewritten, so the vertex count and the triangles must be those of the first upload.
void MeshWorldRenderer::UpdateVertices(IndexedMesh& mesh) {
    auto* b = dynamic_cast<MeshBufferObjects*>(mesh.mDevice.get());
    platform::RenderDevice* device = LiveDevice(mGraphics);
    if (!b || !device || !b->vertexBuffer || mesh.mVertices.empty()) return;
    const uint32_t bytes = uint32_t(mesh.mVertices.size() * kVertexStride);
    if (void* p = device->LockBuffer(b->vertexBuffer, 0, bytes)) {
        std::memcpy(p, mesh.mVertices.data(), bytes);
        device->UnlockBuffer(b->vertexBuffer);
    }
}

// --- drawing a mesh ---------------------------------------------------------------

void MeshWorldRenderer::DrawSubset(IndexedMesh& mesh, int32_t subset) {
    const MeshSubset* s = mesh.FindSubset(subset);
    if (!s || s->indexCount == 0 || !mGraphics) return;
    MeshBufferObjects* b = BuffersOf(mesh);
    // FindSubset points into mSubsets, so the pointer difference is the subset's position.
    const size_t at = size_t(s - mesh.mSubsets.data());
    if (b && b->vertexBuffer && b->indexBuffer && b->subsetIndexed[at]) {
        mGraphics->SetStreamSource(b->vertexBuffer, kVertexStride);
        mGraphics->SetIndices(b->indexBuffer, s->minVertex);
        // Both ends count: vertices 100 to 163 make 64. The start is 0 because SetIndices has
        // already moved the base to minVertex.
        mGraphics->DrawIndexedPrimitive(Primitive::TriangleList, 0, s->maxVertex - s->minVertex + 1,
                                        s->firstIndex, s->indexCount / 3);
        return;
    }
    // No device copy (or a subset too spread out for 16-bit indices): the
    // triangles are sent from memory.
    std::vector<MeshVertex> list;
    // mIndices still holds the mesh's full-width indices, so no base is added here.
    list.reserve(s->indexCount);
    for (uint32_t k = s->firstIndex; k < s->firstIndex + s->indexCount; ++k)
        list.push_back(mesh.mVertices[mesh.mIndices[k]]);
    mGraphics->DrawPrimitiveUP(Primitive::TriangleList, s->indexCount / 3, list.data(), kVertexStride);
}

// Callers have checked mGraphics and set the material. A strip's mFirstVertex counts from the
// start of the data's shared vertices, which is also the layout of the buffer.
void MeshWorldRenderer::DrawStrips(MeshData& data, MeshPart& part) {
    MeshBufferObjects* b = StripBuffersOf(data);
    if (b && b->vertexBuffer) {
        mGraphics->SetStreamSource(b->vertexBuffer, kVertexStride);
        for (const MeshStrip& s : part.mStrips) {
            if (s.mTriangleCount > 0)
                mGraphics->DrawPrimitive(Primitive::TriangleStrip, uint32_t(s.mFirstVertex),
                                         uint32_t(s.mTriangleCount));
        }
        return;
    }
    for (const MeshStrip& s : part.mStrips) {
        if (s.mTriangleCount <= 0) continue;
        // A strip that carries its own vertices draws from them; a gathered one points into the
        // shared array.
        const MeshVertex* v = s.mVertices.empty() ? data.mVertices.data() + s.mFirstVertex
                                                  : s.mVertices.data();
        mGraphics->DrawPrimitiveUP(Primitive::TriangleStrip, uint32_t(s.mTriangleCount), v,
                                   kVertexStride);
    }
}

// SetMaterial works under the override and the tint in force, so both are put aside for that one
// call and restored afterwards for the draws that follow. The stencil reference is set after the
// material so that 0 is what stands. mGraphics must not be null.
void MeshWorldRenderer::SetOwnMaterial(const Material& material) {
    Material* override = mGraphics->mOverrideMaterial;
    const bool tint = mGraphics->mTint;
    mGraphics->mOverrideMaterial = nullptr;
    mGraphics->mTint = false;
    mGraphics->SetMaterial(material);
    mGraphics->SetStencilRef(0);
    mGraphics->mOverrideMaterial = override;
    mGraphics->mTint = tint;
}

void MeshWorldRenderer::DrawLoosePart(MeshData& data, MeshPart& part) {
    // Data that was never built draws with its own materials: no list
    // applies either, and the texture's alpha alone decides blending (an
    // untextured part never blends).
    const Material material = ToMaterial(data.MaterialOf(part));
    SetOwnMaterial(material);
    // Has to follow SetOwnMaterial, so that this choice replaces any blending set along with the
    // material.
    mGraphics->SetBlending(material.mTexture && material.mTexture->mHasAlpha);
    if (part.mStripped) {
        DrawStrips(data, part);
    } else if (!part.mTriangles.empty()) {
        // An element is a whole triangle of three vertices, so the size is already the primitive
        // count, while the stride is that of one vertex.
        mGraphics->DrawPrimitiveUP(Primitive::TriangleList, uint32_t(part.mTriangles.size()),
                                   part.mTriangles.data(), kVertexStride);
    }
}

// A given list replaces the parts' materials entry by entry. It is rewound first, so that drawing
// the same mesh twice starts from the first entry both times. The world transform is left as the
// caller set it.
void MeshWorldRenderer::DrawMesh(Mesh& mesh, MaterialList* list) {
    MeshData* data = mesh.mData;
    if (!data || !mGraphics) return;
    if (list) list->Rewind();
    mGraphics->Begin3D();
    // Built means an optimised mesh for the whole data or an indexed mesh on at least one part.
    // Data neither built nor gathered goes part by part through DrawLoosePart, and the list is not
    // used.
    const bool built = data->mOptimisedMesh || std::any_of(data->mParts.begin(), data->mParts.end(),
                                                           [](auto& p) { return bool(p->mMesh); });
    if (!data->mGathered && !built) {
        for (auto& part : data->mParts) DrawLoosePart(*data, *part);
        return;
    }
    for (auto& part : data->mParts) {
        // Next is called for every part, even one that ends up drawing nothing; skipping it would
        // shift the later parts onto the wrong materials. When it yields null, the part's own
        // material is used.
        Material* listed = list ? list->Next() : nullptr;
        if (listed) {
            mGraphics->SetMaterial(*listed);
        } else {
            mGraphics->SetMaterial(ToMaterial(data->MaterialOf(*part)));
        }
        // The shared optimised mesh is used only if this Mesh asks for it, with the part's subset
        // id. A part's own mesh is drawn as subset 0, and strips come last.
        if (data->mOptimisedMesh && mesh.mOptimised) {
            DrawSubset(*data->mOptimisedMesh, part->mSubset);
        } else if (part->mMesh) {
            DrawSubset(*part->mMesh, 0);
        } else if (data->mGathered) {
            DrawStrips(*data, *part);
        }
    }
}

// Draws one part from its strips or loose triangles, never from the indexed meshes, and takes no
// material list.
void MeshWorldRenderer::DrawMeshPart(Mesh& mesh, MeshPart& part) {
    MeshData* data = mesh.mData;
    if (!data || !mGraphics) return;
    mGraphics->Begin3D();
    if (!data->mGathered) {
        DrawLoosePart(*data, part);
        return;
    }
    mGraphics->SetMaterial(ToMaterial(data->MaterialOf(part)));
    DrawStrips(*data, part);
}

// --- debug views -------------------------------------------------------------

void MeshWorldRenderer::Begin3D() {
    if (mGraphics) mGraphics->Begin3D();
}

void MeshWorldRenderer::DrawColoredTriangles(const std::vector<MeshTriangle>& triangles,
                                             const MeshRgba& color) {
    if (!mGraphics || triangles.empty()) return;
    // A debug colour must read true whatever tint or override the frame is
    // drawn under.
    Material plain;
    plain.mDiffuse = ToColor(color);
    plain.mAmbient = ToColor(color);
    // Compared exactly: any alpha other than 1 makes the triangles translucent.
    plain.mTranslucent = color.a != 1.0f;
    // Neither Begin3D nor SetWorld is called here, so the caller sets the mode and the transform
    // beforehand.
    SetOwnMaterial(plain);
    for (const MeshTriangle& t : triangles)
        mGraphics->DrawPrimitiveUP(Primitive::TriangleStrip, 1, t.v, kVertexStride);
}
