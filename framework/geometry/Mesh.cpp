/*
 * Loads a model, turns its parts into indexed meshes and hands them to the current MeshRenderer.
 * Load fills fresh MeshData from the packed file or the scene import, then welds all parts into
 * one mesh or builds one mesh per part, and uploads the result before marking it loaded. The draw
 * calls test the data's bounding sphere first and do nothing when no renderer is installed. A mesh
 * can also be filled by cutting triangles out of another one, and then borrows that one's
 * materials.
 */
#include "framework/geometry/Mesh.h"

#include <string>

#include "framework/geometry/AseImport.h"
#include "framework/geometry/Math.h"
#include "framework/geometry/VertexCache.h"
#include "platform/Paths.h"

namespace {

bool CachingOn() {
    MeshRenderer* r = MeshRenderer::Current();
    return r && r->CachingEnabled();
}

bool DynamicOn() {
    MeshRenderer* r = MeshRenderer::Current();
    return r && r->DynamicMeshes();
}

// Feeds a part's triangles to a cache: its strips, or its loose triangles
// when it was never stripped. Returns the triangle count.
int FeedPart(const MeshData& data, const MeshPart& part, VertexCache& cache) {
    int triangles = 0;
    if (!part.mStripped) {
        for (const MeshTriangle& t : part.mTriangles) {
            for (const MeshVertex& v : t.v) cache.AddVertex(v);
            ++triangles;
        }
        return triangles;
    }
    for (const MeshStrip& strip : part.mStrips) {
        for (int k = 0; k < strip.mTriangleCount; ++k) {
            const MeshVertex *a, *b, *c;
            data.StripTriangle(strip, k, a, b, c);
            cache.AddVertex(*a);
            cache.AddVertex(*b);
            cache.AddVertex(*c);
            ++triangles;
        }
    }
    return triangles;
}

}  // namespace

Mesh::Mesh(Graphics* owner, const char* name) : mOwner(owner) { Load(name, true); }

Mesh::Mesh(Graphics* owner) : mOwner(owner) {}

Mesh::~Mesh() = default;

// The methods work through mData, while mOwnedData only decides what is freed. Passing the data
// already owned with own false keeps it alive, since only a different pointer drops the old data.
void Mesh::SetData(MeshData* data, bool own) {
    if (own) {
        mOwnedData.reset(data);
    } else if (mOwnedData.get() != data) {
        mOwnedData.reset();
    }
    mData = data;
    mOwnsData = own;
}

bool Mesh::Load(const char* name, bool optimise) {
    // The old data goes before anything is read, so a failed load leaves mLoaded false and does
    // not bring the previous model back.
    SetData(new MeshData(mOwner), true);
    mLoaded = false;
    const std::string base = name ? name : "";
    const std::string meshPath = platform::PathResolver::Instance().ResolveRead(base + ".mesh");
    if (!meshPath.empty()) {
        mData->mCacheName = base + ".cached";
        if (!mData->ReadBinary(meshPath)) return false;
        BuildSingleMesh();
    } else {
        if (!ImportAse(*mData, this, base.c_str(), optimise)) return false;
        BuildMeshes();
        mImported = true;
    }
    if (MeshRenderer* r = MeshRenderer::Current()) r->Upload(*mData);
    mLoaded = true;
    return true;
}

void Mesh::BuildSingleMesh() {
    if (!mData) return;
    VertexCache cache(mData->VertexCount() * 4, mData->mCacheName, CachingOn(),
                      VertexCache::ApplicationVersion());
    int number = 0;
    for (auto& part : mData->mParts) {
        // Subset numbers follow part order from 0. The cache gets the same number before the
        // part's triangles arrive, so part and subset stay paired.
        part->mSubset = number;
        cache.BeginPart(number);
        part->mTriangleCount = FeedPart(*mData, *part, cache);
        ++number;
    }
    mData->mOptimisedMesh = cache.BuildMesh(DynamicOn());
    mOptimised = true;
}

void Mesh::BuildMeshes() {
    if (!mData) return;
    mOptimised = true;
    for (auto& part : mData->mParts) {
        // A fresh cache for each part makes its mesh stand alone, which is why the first index and
        // the subset are 0 in all of them.
        VertexCache cache(0, std::string(), false, 0.0f);
        part->mFirstIndex = 0;
        part->mSubset = 0;
        cache.BeginPart(0);
        part->mTriangleCount = FeedPart(*mData, *part, cache);
        part->mMesh = cache.BuildMesh(DynamicOn());
    }
}

void Mesh::DrawPart(MeshPart* part) {
    // The cull uses the sphere of the whole mesh, not of the part.
    if (!part || !InView()) return;
    if (MeshRenderer* r = MeshRenderer::Current()) r->DrawMeshPart(*this, *part);
}

void Mesh::DrawPartAt(const Matrix& world, MeshPart* part) {
    if (MeshRenderer* r = MeshRenderer::Current()) r->SetWorld(&world);
    DrawPart(part);
}

void Mesh::Draw(MaterialList* list) {
    if (!mData || !InView()) return;
    if (MeshRenderer* r = MeshRenderer::Current()) r->DrawMesh(*this, list);
}

void Mesh::DrawAt(const Matrix& world, MaterialList* list) {
    if (MeshRenderer* r = MeshRenderer::Current()) r->SetWorld(&world);
    Draw(list);
}

void Mesh::BoundingSphere(Vec3& centre, float& radius) {
    if (!mData) {
        centre = Vec3();
        radius = 0.0f;
        return;
    }
    if (!mData->mSphereKnown) {
        // The centre is the middle of the box and the radius reaches a corner: bounds (0,0,0) to
        // (2,4,4) give centre (1,2,2) and radius 3. Once mSphereKnown is set, a later change to
        // mBounds has no effect here until the flag is cleared.
        const BoundingBox& b = mData->mBounds;
        mData->mSphereCentre = (b.mMin + b.mMax) * 0.5f;
        mData->mSphereRadius = (b.mMin - mData->mSphereCentre).Length();
        mData->mSphereKnown = true;
    }
    centre = mData->mSphereCentre;
    radius = mData->mSphereRadius;
}

bool Mesh::InView() {
    Vec3 centre;
    float radius = 0.0f;
    BoundingSphere(centre, radius);
    MeshRenderer* r = MeshRenderer::Current();
    return !r || r->SphereVisible(centre, radius);
}

void Mesh::FillMaterialList(MaterialList& list) {
    MeshRenderer* r = MeshRenderer::Current();
    if (!r || !mData) return;
    std::vector<MeshMaterial*> materials;
    for (auto& part : mData->mParts) materials.push_back(mData->MaterialOf(*part));
    r->FillMaterialList(materials, list, true);
}

bool Mesh::CopyFacesInBox(Mesh& source, const BoundingBox& box, bool keep) {
    MeshData* from = source.mData;
    auto* data = new MeshData(mOwner);
    SetData(data, true);
    if (!from) return false;
    bool copied = false;
    BoundingBox bounds;
    for (auto& sourcePart : from->mParts) {
        if (sourcePart->mStripped) continue;
        MeshPart* target = nullptr;
        auto& triangles = sourcePart->mTriangles;
        std::vector<MeshTriangle> kept;
        for (const MeshTriangle& t : triangles) {
            // Triangles are taken whole, not clipped, so the new bounds can reach past the box.
            // With keep off, five triangles of which two touch leave two here and three in the
            // source.
            if (!TriangleBoxOverlap(t.v[0], t.v[1], t.v[2], box)) {
                if (!keep) kept.push_back(t);
                continue;
            }
            // The new part is made at the first hit, so a source part that misses the box leaves
            // no empty part behind.
            if (!target) {
                auto part = std::make_unique<MeshPart>();
                part->mMaterialIndex = sourcePart->mMaterialIndex;
                if (sourcePart->HasName()) part->SetName(sourcePart->Name());
                part->SetFlagsFromName();
                target = part.get();
                data->mParts.push_back(std::move(part));
            }
            target->mTriangles.push_back(t);
            for (const MeshVertex& v : t.v) bounds.Extend(v.x, v.y, v.z);
            copied = true;
        }
        if (!keep) triangles.swap(kept);
    }
    if (!copied) return false;
    data->mBounds = bounds;
    // The materials stay with the source, so its data must outlive their use through this mesh.
    data->mMaterialSource = &from->Materials();
    data->mReleasesTextures = false;
    return true;
}
