// ".cached" vertex-cache files over hostile bytes. A file that passes its own
// checks writes back to the same bytes; fed the very vertices it welds it is
// believed and builds the mesh, and whatever it held, a mesh fed anything
// else is welded afresh, never taken from a file that does not match.
#include <cstring>
#include <string>
#include <vector>

#include "framework/geometry/VertexCache.h"
#include "platform/Paths.h"
#include "tests/fuzz/GeometryFuzz.h"

namespace {

constexpr const char* kCacheName = "Levels\\fuzz.cached";

float VersionIn(const uint8_t* data, size_t size) {
    float version = 1.0f;
    if (size >= 8) std::memcpy(&version, data + 4, 4);
    return version;
}

// The file in place, then a cache fed `fed` (one part per face number run).
std::unique_ptr<VertexCache> Build(const std::vector<MeshVertex>& fed, const std::vector<int32_t>& parts,
                                   float version) {
    auto cache = std::make_unique<VertexCache>(int(fed.size()), kCacheName, true, version);
    int32_t current = -1;
    for (size_t i = 0; i < fed.size(); ++i) {
        int32_t part = parts.empty() ? 0 : parts[(i / 3) % parts.size()];
        if (i % 3 == 0 && (i == 0 || part != current)) {
            cache->BeginPart(part);
            current = part;
        }
        cache->AddVertex(fed[i]);
    }
    return cache;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = platform::PathResolver::Instance().ResolveWrite(kCacheName);
    FUZZ_CHECK(!path.empty());
    std::vector<uint8_t> bytes(data, data + size);
    const float version = VersionIn(data, size);

    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<int32_t> faces;
    const bool parsed = VertexCache::Parse(bytes, version, vertices, indices, faces);
    if (parsed) {
        for (uint32_t index : indices) FUZZ_CHECK(index < vertices.size());
        FUZZ_CHECK(faces.size() == indices.size() / 3);
        FUZZ_CHECK(VertexCache::Serialize(version, vertices, indices, faces) == bytes);
    }

    // The mesh the file says it welds, fed back in.
    std::vector<MeshVertex> fed;
    if (parsed && indices.size() <= 3 * 4096) {
        for (uint32_t index : indices) fed.push_back(vertices[index]);
    } else {
        MeshVertex v;
        for (int i = 0; i < 6; ++i) {
            v.x = float(i % 4);
            fed.push_back(v);
        }
    }
    fuzz::WriteFile(path, data, size);
    std::unique_ptr<VertexCache> cache = Build(fed, faces, version);
    std::unique_ptr<IndexedMesh> mesh = cache->BuildMesh(false);
    if (cache->Loaded()) FUZZ_CHECK(parsed);
    if (mesh) fuzz::CheckIndexedMesh(*mesh);
    FUZZ_CHECK(cache->Indices().size() == fed.size());
    for (size_t j = 0; j < fed.size(); ++j)
        FUZZ_CHECK(VerticesMatch(fed[j], cache->Vertices()[cache->Indices()[j]]));
    return 0;
}
