#pragma once
// The geometry of a mesh: its materials, its parts (loose triangles or
// strips), the gathered vertex array of all strips, and the built indexed
// mesh. A ".mesh" file is read into it; a mesh world node keeps its own.
//
// The ".mesh" file, little-endian, no header:
//   int32 G; G x group; float32 bounds[6] (min xyz, max xyz)
//   group: int32 nameLength, name bytes (0: no name); float32 pivot[3];
//          float32 ambient[4], diffuse[4], specular[4], emissive[4], power;
//          int32 stencil (1 = on); int32 hasTexture, when non-zero int32
//          length and a zero-terminated name (at most 256 bytes with the
//          zero); int32 S; S x { int32 n; (n + 2) x 32-byte vertex }
// Group g becomes part g with material g.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/geometry/BoundingBox.h"
#include "framework/geometry/IndexedMesh.h"
#include "framework/geometry/MeshPart.h"
#include "framework/geometry/MeshRenderer.h"
#include "framework/geometry/MeshVertex.h"

class Graphics;
class MeshFileReader;

class MeshData {
public:
    // Texture names longer than this (with their zero) are refused.
    static constexpr int32_t kMaxTextureName = 256;
    static constexpr int32_t kMaxGroupName = 65536;

    explicit MeshData(Graphics* owner = nullptr) : mOwner(owner) {}
    virtual ~MeshData();
    MeshData(const MeshData&) = delete;
    MeshData& operator=(const MeshData&) = delete;

    // Reads a ".mesh" file (a real path) and gathers its vertices. False,
    // with the data left empty, when the file is missing, short or holds a
    // count that does not fit.
    virtual bool ReadBinary(const std::string& realPath);
    bool ReadBinaryBytes(const std::vector<uint8_t>& bytes);

    // Strips every loose part (a part that cannot be stripped stays loose,
    // with a message), then gathers.
    void Optimize();
    // Copies all strips' vertices into one array when every part is
    // stripped; otherwise leaves the data ungathered.
    void GatherVertices();

    // The materials in use: this data's own, or those of the mesh it was cut
    // from.
    std::vector<MeshMaterial>& Materials() { return mMaterialSource ? *mMaterialSource : mMaterials; }
    const std::vector<MeshMaterial>& Materials() const {
        return mMaterialSource ? *mMaterialSource : mMaterials;
    }
    int MaterialCount() const { return int(Materials().size()); }
    // The material of a part; null when its index names none.
    MeshMaterial* MaterialOf(const MeshPart& part);
    int VertexCount() const { return int(mVertices.size()); }
    // The vertices of strip triangle k, from the gathered array or the
    // strip's own copy.
    void StripTriangle(const MeshStrip& strip, int k, const MeshVertex*& a, const MeshVertex*& b,
                       const MeshVertex*& c) const;

    // Loads the named texture of a material through the renderer.
    static void LoadMaterialTexture(MeshMaterial& material);

    Graphics* mOwner = nullptr;
    std::string mCacheName;  // the ".cached" game name, empty for none
    std::vector<MeshMaterial> mMaterials;
    // Set on a mesh cut from another: that mesh's materials, not owned.
    std::vector<MeshMaterial>* mMaterialSource = nullptr;
    std::vector<std::unique_ptr<MeshPart>> mParts;
    std::vector<MeshVertex> mVertices;  // all strips, gathered
    std::unique_ptr<IndexedMesh> mOptimisedMesh;
    // The device's copy of the gathered strip vertices.
    std::unique_ptr<MeshDeviceObjects> mDevice;
    bool mReleasesTextures = true;
    bool mGathered = false;
    BoundingBox mBounds;
    Vec3 mSphereCentre;
    float mSphereRadius = 0.0f;
    bool mSphereKnown = false;

private:
    bool ReadGroup(MeshFileReader& in, int index);
    void Clear();
};
