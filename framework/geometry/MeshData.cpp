/*
 * Fills a mesh from its binary form and packs the strips of its parts into one vertex array.
 * ReadBinary fetches the bytes and ReadBinaryBytes parses them group by group, then loads the
 * textures and gathers. Optimize is the other route: it turns loose triangles into strips before
 * the same gathering. Whether a strip's own vertex vector is empty decides where its vertices are
 * looked up.
 */
#include "framework/geometry/MeshData.h"

#include <cstdio>

#include "framework/geometry/MeshFileReader.h"
#include "framework/geometry/Stripifier.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"

namespace {

// Bytes a group needs at least: name length, pivot, four colours and power,
// stencil, has-texture and strip count.
constexpr size_t kMinGroupBytes = 4 + 12 + 64 + 4 + 4 + 4 + 4;

}  // namespace

MeshData::~MeshData() {
    mDevice.reset();
    // A mesh that borrows its materials leaves their textures to the mesh that owns them.
    if (mReleasesTextures && !mMaterialSource) {
        if (MeshRenderer* renderer = MeshRenderer::Current()) {
            for (auto& m : mMaterials) {
                if (m.texture) renderer->ReleaseTexture(m.texture);
                m.texture = nullptr;
            }
        }
    }
}

MeshMaterial* MeshData::MaterialOf(const MeshPart& part) {
    auto& materials = Materials();
    if (part.mMaterialIndex < 0 || size_t(part.mMaterialIndex) >= materials.size()) return nullptr;
    return &materials[size_t(part.mMaterialIndex)];
}

void MeshData::StripTriangle(const MeshStrip& strip, int k, const MeshVertex*& a,
                             const MeshVertex*& b, const MeshVertex*& c) const {
    int ia, ib, ic;
    StripTriangleOffsets(k, ia, ib, ic);
    // An empty own copy means the strip was gathered, so offsets count from its first vertex: with
    // first vertex 10, offset 2 is vertex 12. The pointers hold only until that vector changes; k
    // is not checked here.
    const MeshVertex* base = strip.mVertices.empty() ? mVertices.data() + strip.mFirstVertex
                                                     : strip.mVertices.data();
    a = base + ia;
    b = base + ib;
    c = base + ic;
}

void MeshData::LoadMaterialTexture(MeshMaterial& material) {
    if (material.textureName.empty()) return;
    if (MeshRenderer* renderer = MeshRenderer::Current())
        material.texture = renderer->LoadTexture(material.textureName);
}

void MeshData::Clear() {
    mMaterials.clear();
    mParts.clear();
    mVertices.clear();
    mGathered = false;
    mBounds.Reset();
}

bool MeshData::ReadBinary(const std::string& realPath) {
    std::vector<uint8_t> bytes;
    if (realPath.empty() || !platform::ReadWholeFile(realPath, bytes)) return false;
    return ReadBinaryBytes(bytes);
}

bool MeshData::ReadGroup(MeshFileReader& in, int index) {
    auto part = std::make_unique<MeshPart>();
    bool named = false;
    std::string name = in.ReadText(kMaxGroupName, &named);
    if (named) part->SetName(std::move(name));
    in.ReadFloats(part->mNodePosition, 3);

    MeshMaterial& m = mMaterials[size_t(index)];
    m.ambient = in.ReadRgba();
    m.diffuse = in.ReadRgba();
    m.specular = in.ReadRgba();
    m.emissive = in.ReadRgba();
    m.power = in.ReadFloat();
    m.stencil = in.ReadInt32() == 1;
    m.UpdateTranslucent();
    if (in.ReadInt32() != 0) {
        bool hasName = false;
        m.textureName = in.ReadText(kMaxTextureName, &hasName);
    }

    // The smallest strip has no triangles but still a count and two vertices, 4 + 2 x 32 = 68
    // bytes, which bounds the resize below.
    const int32_t strips = in.ReadCount(4 + 2 * sizeof(MeshVertex));
    part->mStrips.resize(size_t(strips));
    for (MeshStrip& strip : part->mStrips) {
        const int32_t n = in.ReadInt32();
        // Widening n before adding 2 keeps the largest int32 from overflowing. A strip of 3
        // triangles needs 5 vertices, so 160 bytes must be left.
        if (in.Failed() || n < 0 || size_t(n) + 2 > in.Remaining() / sizeof(MeshVertex)) {
            in.Fail();
            return false;
        }
        strip.mTriangleCount = n;
        strip.mVertices.resize(size_t(n) + 2);
        for (MeshVertex& v : strip.mVertices) v = in.ReadVertex();
    }
    part->mMaterialIndex = index;
    part->mStripped = true;
    mParts.push_back(std::move(part));
    return !in.Failed();
}

bool MeshData::ReadBinaryBytes(const std::vector<uint8_t>& bytes) {
    Clear();
    MeshFileReader in(bytes);
    const int32_t groups = in.ReadCount(kMinGroupBytes);
    mMaterials.resize(size_t(groups));
    // The result of ReadGroup can be ignored because the reader's failed flag is sticky: it ends
    // this loop and is tested again after the bounds.
    for (int g = 0; g < groups && !in.Failed(); ++g) ReadGroup(in, g);
    float bounds[6];
    in.ReadFloats(bounds, 6);
    // Bytes left over after the bounds are refused just like missing ones. Textures load only
    // after this test, so a refused read has loaded none.
    if (in.Failed() || !in.AtEnd()) {
        Clear();
        return false;
    }
    mBounds = BoundingBox(Vec3(bounds[0], bounds[1], bounds[2]), Vec3(bounds[3], bounds[4], bounds[5]));
    for (auto& m : mMaterials) LoadMaterialTexture(m);
    GatherVertices();
    return true;
}

void MeshData::Optimize() {
    for (auto& part : mParts) {
        if (part->mStripped) continue;
        const int triangles = int(part->mTriangles.size());
        Stripifier stripifier(triangles);
        for (const MeshTriangle& t : part->mTriangles) {
            for (const MeshVertex& v : t.v) stripifier.AddVertex(v);
        }
        for (const MeshTriangle& t : part->mTriangles) stripifier.AddTriangle(t.v[0], t.v[1], t.v[2]);
        // The stripifier is fed all corners first, then the triangles, then built. A part that
        // fails keeps its loose triangles, which makes the gathering below leave the whole mesh
        // ungathered.
        if (stripifier.Build(true) < 0) {
            char text[96];
            std::snprintf(text, sizeof text, "Optimize requested, but failed!\n\n%d faces", triangles);
            platform::ShowMessageBox("Mesh", text);
            continue;
        }
        stripifier.TakeStrips(part->mStrips);
        part->mStripped = true;
    }
    GatherVertices();
}

void MeshData::GatherVertices() {
    for (const auto& part : mParts) {
        if (!part->mStripped) {
            mGathered = false;
            return;
        }
    }
    size_t total = 0;
    for (const auto& part : mParts) {
        for (const MeshStrip& s : part->mStrips) {
            total += s.mVertices.empty() ? 0 : size_t(s.mTriangleCount) + 2;
        }
    }
    // Gathering empties every strip's own copy, so a repeated call finds a total of 0; without
    // this return the clear below would wipe the gathered array.
    if (total == 0 && mGathered) return;  // already gathered
    mVertices.clear();
    mVertices.reserve(total);
    for (auto& part : mParts) {
        for (MeshStrip& s : part->mStrips) {
            // Must be taken before the insert. Strips of 3 and 1 triangles bring 5 and 3 vertices,
            // so they start at 0 and 5.
            s.mFirstVertex = int32_t(mVertices.size());
            mVertices.insert(mVertices.end(), s.mVertices.begin(), s.mVertices.end());
            // Swapping with a temporary frees the memory, and the empty vector sends StripTriangle
            // to the gathered array.
            std::vector<MeshVertex>().swap(s.mVertices);
        }
    }
    mGathered = true;
}
