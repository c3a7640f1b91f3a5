/*
 * Runs a world through the game's own reader and copies the result into the plain structures
 * declared for the checker. ReadWorldAsTheGame parses the bytes first, then copies the world-wide
 * lists (points, paths, lights, vertices), and last walks the node tree through Node. Everything
 * is copied by value into the output, since the game's world object is destroyed on return.
 */
#include "tools/content/GameReaders.h"

#include <memory>

#include "framework/geometry/MeshData.h"
#include "framework/geometry/MeshPart.h"
#include "framework/geometry/MeshWorld.h"
#include "framework/geometry/MeshWorldData.h"
#include "framework/geometry/SplinePath.h"

namespace content {

namespace {

Colour4 Colour(const MeshRgba& c) { return {c.r, c.g, c.b, c.a}; }

MaterialInfo MaterialOf(const MeshMaterial& m) {
    MaterialInfo out;
    out.ambient = Colour(m.ambient);
    out.diffuse = Colour(m.diffuse);
    out.specular = Colour(m.specular);
    out.emissive = Colour(m.emissive);
    out.power = m.power;
    out.stencil = m.stencil;
    out.texture = m.textureName;
    return out;
}

// Inside this namespace Vec3 means the content tools' type, so the game's own is written ::Vec3
// and carried over field by field.
Vec3 Point(const ::Vec3& v) { return {v.x, v.y, v.z}; }

// Copies one node and, by calling itself, the tree below it. A node without data still passes on
// its children, but its box and parts stay as NodeInfo starts them.
void Node(MeshWorld& node, NodeInfo& out) {
    if (node.mData != nullptr) {
        const ::Vec3& lo = node.mData->mBounds.mMin;
        const ::Vec3& hi = node.mData->mBounds.mMax;
        const float box[6] = {lo.x, lo.y, lo.z, hi.x, hi.y, hi.z};
        std::copy(box, box + 6, out.box);
    }
    // The new child is filled in place. The reference from back() stays good because the call adds
    // only to the child's own list, never to this one.
    for (auto& child : node.mChildren) {
        out.children.emplace_back();
        Node(*child, out.children.back());
    }
    if (node.mData == nullptr) return;
    const std::vector<MeshMaterial>& materials = node.mData->Materials();
    for (auto& part : node.mData->mParts) {
        PartInfo info;
        info.named = part->HasName();
        if (info.named) info.name = part->Name();
        // An index that is negative or past the end of the material list leaves the part with the
        // default material instead of reading outside the list.
        if (part->mMaterialIndex >= 0 && size_t(part->mMaterialIndex) < materials.size())
            info.material = MaterialOf(materials[size_t(part->mMaterialIndex)]);
        // A strip is kept as a starting vertex and a triangle count; the vertices themselves are
        // not copied here.
        for (const MeshStrip& strip : part->mStrips) {
            StripInfo s;
            s.triangles = strip.mTriangleCount;
            s.first = strip.mFirstVertex;
            info.strips.push_back(s);
        }
        out.parts.push_back(std::move(info));
    }
}

}  // namespace

bool ReadWorldAsTheGame(const std::vector<uint8_t>& bytes, const std::string& name, WorldInfo& out,
                        std::string& error) {
    auto world = std::make_unique<MeshWorld>(nullptr);
    if (!world->ReadBytes(bytes, name.c_str())) {
        error = "the game's reader refuses it";
        return false;
    }
    const MeshWorldData& data = *world->mWorldData;
    // Cleared only once the reader has accepted the bytes, so a refused world leaves the caller's
    // out as it was and sets only error.
    out = WorldInfo();
    for (const NamedPoint& p : data.mPoints) {
        PointInfo info;
        info.name = p.mName;
        info.position = Point(p.mPosition);
        info.rotation = Point(p.mRotation);
        info.hasMaterial = p.mHasMaterial != 0;
        if (info.hasMaterial) info.material = MaterialOf(p.mMaterial);
        out.points.push_back(std::move(info));
    }
    for (const auto& path : data.mPaths) {
        PathInfo info;
        info.name = path->Name();
        // X and Z are separate lists, so the shorter one sets the number of points: 5 x values and
        // 4 z values give 4. Height is not taken from the path and is set to 0.
        for (size_t i = 0; i < path->X().size() && i < path->Z().size(); ++i)
            info.points.push_back({path->X()[i], 0.0f, path->Z()[i]});
        out.paths.push_back(std::move(info));
    }
    for (const MeshLight& light : data.mLights) {
        LightInfo info;
        info.position = Point(light.mPosition);
        info.target = Point(light.mTarget);
        info.colour = Colour(light.mDiffuse);
        out.lights.push_back(info);
    }
    const float box[6] = {data.mBounds.mMin.x, data.mBounds.mMin.y, data.mBounds.mMin.z,
                          data.mBounds.mMax.x, data.mBounds.mMax.y, data.mBounds.mMax.z};
    std::copy(box, box + 6, out.box);
    // Copied one for one and in order, so a vertex number counted in the game's list means the
    // same vertex here.
    for (const MeshVertex& v : data.mVertices) out.vertices.push_back(Vertex{{v.x, v.y, v.z}, {v.nx, v.ny, v.nz}, v.u, v.v});
    Node(*world, out.root);
    return true;
}

}  // namespace content
