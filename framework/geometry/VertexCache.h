#pragma once
// Welds the vertices of a mesh's triangles into one indexed mesh, part by
// part, and keeps the weld in a ".cached" file so the next start skips it.
//
// Vertices weld only within the part they were fed in, when all eight floats
// are equal. The weld result (in the order the vertices were first met) is
// what the file holds; the built mesh is then reordered for the GPU.
//
// The file is read and written only while caching is on. A cache file is
// believed only after it has been checked: the whole file has the layout's
// size, every index names a stored vertex, and it welds exactly the vertices
// and parts fed this time (fed vertex j equals cached vertex index[j]). A
// stale, cut-short or damaged file is ignored, the weld is done again and the
// file written anew. Files are written whole (a temporary file renamed over
// the old one) under the user root.
//
// The ".cached" layout, little-endian: int32 0xBEEF; float32 version; int32
// V; V x 32-byte vertex; int32 I; I x uint16 index; I/3 x int32 part number.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/geometry/IndexedMesh.h"
#include "framework/geometry/MeshVertex.h"

class VertexCache {
public:
    static constexpr int32_t kMagic = 0xBEEF;
    // The file stores 16-bit indices: a bigger weld is not cached.
    static constexpr size_t kMaxCachedVertices = 65535;
    // Past this the weld gives up ("Too many vertices").
    static constexpr size_t kMaxVertices = 1u << 24;

    // cacheName is a game name ("Levels\Level1.cached") or empty for none.
    // caching is the graphics caching flag, version the application's.
    VertexCache(int capacity, std::string cacheName, bool caching, float version);
    ~VertexCache();
    VertexCache(const VertexCache&) = delete;
    VertexCache& operator=(const VertexCache&) = delete;

    // The version the running application stamps on its caches
    // (App::Instance's, 0 without an application).
    static float ApplicationVersion();

    void BeginPart(int part);
    void AddVertex(const MeshVertex& vertex);

    // Welds (or takes the checked file), builds the mesh and, when the weld
    // was done here and caching is on, writes the file. Call once.
    std::unique_ptr<IndexedMesh> BuildMesh(bool dynamic, bool optimise = true);

    // True once BuildMesh took its result from the file.
    bool Loaded() const { return mLoaded; }
    // True when the file was read and passed its own checks (before it is
    // compared with what was fed).
    bool FileRead() const { return mFileRead; }
    bool Written() const { return mWritten; }
    int FedVertexCount() const { return int(mFed.size()); }
    // The weld result after BuildMesh.
    const std::vector<MeshVertex>& Vertices() const { return mVertices; }
    const std::vector<uint32_t>& Indices() const { return mIndices; }
    const std::vector<int32_t>& Faces() const { return mFaces; }

    // The file bytes of a weld result; empty when it cannot be stored.
    static std::vector<uint8_t> Serialize(float version, const std::vector<MeshVertex>& vertices,
                                          const std::vector<uint32_t>& indices,
                                          const std::vector<int32_t>& faces);
    // Parses and checks file bytes (layout, size, version, indices below V).
    static bool Parse(const std::vector<uint8_t>& bytes, float version,
                      std::vector<MeshVertex>& vertices, std::vector<uint32_t>& indices,
                      std::vector<int32_t>& faces);

private:
    void ReadFile();
    bool CachedMatchesFed() const;
    void Weld();
    void WriteFile();

    std::string mCacheName;
    bool mCaching;
    float mVersion;
    int mCapacity;

    // What was fed: every vertex, and where each part began.
    std::vector<MeshVertex> mFed;
    struct PartStart {
        size_t firstFed;
        int part;
    };
    std::vector<PartStart> mPartStarts;

    // The file's weld, until checked.
    std::vector<MeshVertex> mCachedVertices;
    std::vector<uint32_t> mCachedIndices;
    std::vector<int32_t> mCachedFaces;
    bool mFileRead = false;

    // The weld in use.
    std::vector<MeshVertex> mVertices;
    std::vector<uint32_t> mIndices;
    std::vector<int32_t> mFaces;
    bool mLoaded = false;
    bool mWritten = false;
};
