#pragma once
// What a mesh world shares with all its instances: the root vertex array and
// the built mesh, the lights, named points and paths, the attached objects,
// and the flags. Every node of a world tree has one; the arrays, lights,
// points and paths are filled on the root only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/geometry/BoundingBox.h"
#include "framework/geometry/IndexedMesh.h"
#include "framework/geometry/MeshRenderer.h"
#include "framework/geometry/MeshVertex.h"
#include "framework/geometry/SplinePath.h"
#include "framework/geometry/Vec3.h"

class MeshWorld;

// A named point of a world: start spots, safe spots, flags, signs and course
// objects are placed at them.
struct NamedPoint {
    std::string mName;
    Vec3 mPosition;
    Vec3 mRotation;  // degrees about x, y and z
    // Objects placed at the point keep their size; the files carry none.
    Vec3 mScale{1.0f, 1.0f, 1.0f};
    int32_t mHasMaterial = 0;
    MeshMaterial mMaterial;  // filled only when mHasMaterial is set
};

// A light of a world file: directional, from the position towards the
// target, in the stored colour; specular black, ambient grey 0.75.
struct MeshLight {
    Vec3 mPosition;
    Vec3 mTarget;
    MeshRgba mDiffuse{1.0f, 1.0f, 1.0f, 1.0f};
    MeshRgba mSpecular{0.0f, 0.0f, 0.0f, 0.0f};
    MeshRgba mAmbient{0.75f, 0.75f, 0.75f, 1.0f};
};

class MeshWorldData {
public:
    // The device has eight light slots.
    static constexpr int kMaxLights = 8;

    MeshWorldData() = default;
    virtual ~MeshWorldData();
    MeshWorldData(const MeshWorldData&) = delete;
    MeshWorldData& operator=(const MeshWorldData&) = delete;

    int VertexCount() const { return int(mVertices.size()); }
    // Releases the textures of the points' materials.
    void ReleaseTextures();

    std::string mCacheName;
    // Other worlds drawn, overlay-drawn and shadowed with this one (not
    // owned: the board that made them owns them).
    std::vector<MeshWorld*> mAttached;
    // The node's strips index the root's vertex array (every node read from
    // a ".meshworld" file).
    bool mRootVertices = false;
    std::vector<MeshVertex> mVertices;  // root only
    int32_t mTriangleTotal = 0;
    std::unique_ptr<IndexedMesh> mBuiltMesh;  // root only
    // What the drawing side keeps for the world (its device lights).
    std::unique_ptr<MeshDeviceObjects> mDevice;
    BoundingBox mBounds;  // of the whole world, as stored
    std::vector<MeshLight> mLights;
    std::vector<NamedPoint> mPoints;
    std::vector<std::unique_ptr<SplinePath>> mPaths;
    bool mBuilt = false;
    bool mNoShadow = false;
    // A course's fog and ambient light; the files carry neither.
    MeshRgba mFogColor{0.6f, 0.7f, 0.9f, 1.0f};
    MeshRgba mAmbientColor{0.4f, 0.4f, 0.4f, 1.0f};
};
