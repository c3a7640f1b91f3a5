#pragma once
// A drawable part of a mesh or of a mesh world node: one material and its
// triangles, either loose or as strips, plus the flags a world reads from the
// part's name.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/geometry/IndexedMesh.h"
#include "framework/geometry/MeshVertex.h"

// A triangle strip: triangle count n over n + 2 vertices. Before the mesh
// gathers its vertices the strip holds its own copy; after, first vertex is
// its place in the mesh's vertex array (or in a world's root array).
struct MeshStrip {
    int32_t mTriangleCount = 0;
    int32_t mFirstVertex = 0;
    std::vector<MeshVertex> mVertices;
};

class MeshPart {
public:
    MeshPart() = default;
    virtual ~MeshPart() = default;
    MeshPart(const MeshPart&) = delete;
    MeshPart& operator=(const MeshPart&) = delete;

    bool HasName() const { return mHasName; }
    // Null for a part without a name.
    const char* Name() const { return mHasName ? mName.c_str() : nullptr; }
    void SetName(std::string name) {
        mName = std::move(name);
        mHasName = true;
    }
    // Reads the world flags from the name: prefixes ignore case, the
    // bracketed markers must match exactly.
    void SetFlagsFromName();
    // The part's strip triangles in drawing order.
    int StripTriangleTotal() const;

    int32_t mMaterialIndex = 0;
    std::vector<MeshTriangle> mTriangles;  // loose, before stripping
    std::vector<MeshStrip> mStrips;
    int32_t mTriangleCount = 0;  // counted while the built mesh is fed
    int32_t mFirstIndex = 0;
    int32_t mSubset = 0;
    bool mStripped = false;
    float mNodePosition[3] = {0.0f, 0.0f, 0.0f};
    // The part's own built mesh (meshes imported from a scene export are
    // built part by part).
    std::unique_ptr<IndexedMesh> mMesh;

    // World flags.
    bool mOverlay = false;      // "O:"
    bool mTransparent = false;  // "T:"
    bool mGlass = false;        // "N:GLASS"
    bool mHidden = false;       // "E:": never drawn, a trigger that does not block
    bool mEvent = false;        // "N:" or "E:": reports touches
    bool mNoShadow = false;     // "(NOSHADOW)"
    bool mWantZ = false;        // "(WANTZ)"
    bool mNoCollide = false;    // "(NOCOLLIDE)"
    // The graphics frame in which the part was last drawn; -1 before any.
    int32_t mFrameStamp = -1;

private:
    std::string mName;
    bool mHasName = false;
};

// True when text begins with prefix, letters compared without regard to case.
bool NameHasPrefix(const char* text, const char* prefix);
// Equal without regard to case.
bool NamesEqualIgnoringCase(const char* a, const char* b);
