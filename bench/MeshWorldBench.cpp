// Loading a generated course world of 20,000 triangles, welded afresh and
// from its vertex cache, and how well the built mesh feeds the GPU's vertex
// cache next to the order the strips give.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "framework/geometry/MeshFileReader.h"
#include "framework/geometry/MeshWorld.h"
#include "framework/geometry/VertexCache.h"
#include "platform/Paths.h"

namespace {

constexpr int kRows = 100;      // strips
constexpr int kColumns = 100;   // quads per strip: 200 triangles each
constexpr int kLeaves = 10;     // rows per leaf: kRows / kLeaves

void Box(MeshFileWriter& w, float x0, float y0, float z0, float x1, float y1, float z1) {
    const float b[6] = {x0, y0, z0, x1, y1, z1};
    w.WriteFloats(b, 6);
}

// A rolling floor of kRows strips in kLeaves leaves, one part per leaf.
std::vector<uint8_t> CourseWorld() {
    MeshFileWriter w;
    w.WriteInt32(0);
    w.WriteInt32(0);
    w.WriteInt32(0);
    const float size = 10.0f;
    Box(w, 0, -20, 0, kColumns * size, 20, kRows * size);
    const int perStrip = 2 * kColumns + 2;
    w.WriteInt32(kRows * perStrip);
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c <= kColumns; ++c) {
            for (int side = 0; side < 2; ++side) {
                MeshVertex v;
                v.x = float(c) * size;
                v.z = float(r + side) * size;
                v.y = 10.0f * std::sin(v.x * 0.01f) * std::cos(v.z * 0.01f);
                v.ny = 1.0f;
                v.u = float(c) / kColumns;
                v.v = float(r + side) / kRows;
                w.WriteVertex(v);
            }
        }
    }
    Box(w, 0, -20, 0, kColumns * size, 20, kRows * size);
    w.WriteInt32(kLeaves);
    const int rowsPerLeaf = kRows / kLeaves;
    for (int leaf = 0; leaf < kLeaves; ++leaf) {
        Box(w, 0, -20, float(leaf * rowsPerLeaf) * size, kColumns * size, 20,
            float((leaf + 1) * rowsPerLeaf) * size);
        w.WriteInt32(0);
        w.WriteInt32(1);
        // One floor part per leaf: its rows share their edge vertices, so
        // the order the triangles are drawn in decides the cache's reuse.
        w.WriteText("floor" + std::to_string(leaf));
        for (int i = 0; i < 16; ++i) w.WriteFloat(1.0f);
        w.WriteFloat(0.0f);
        w.WriteInt32(0);
        w.WriteInt32(0);
        w.WriteInt32(rowsPerLeaf);
        for (int r = 0; r < rowsPerLeaf; ++r) {
            w.WriteInt32(2 * kColumns);
            w.WriteInt32((leaf * rowsPerLeaf + r) * perStrip);
        }
    }
    return w.Bytes();
}

class CachingOn : public MeshRenderer {
public:
    bool CachingEnabled() const override { return true; }
};

// A private user root, so the cache file the benchmark writes is its own.
struct ScratchUserRoot {
    ScratchUserRoot() {
        auto& r = platform::PathResolver::Instance();
        old = r.UserRoot();
        dir = std::filesystem::temp_directory_path() /
              ("tb-meshbench-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(dir);
        r.SetUserRoot(dir.string());
        r.InvalidateCache();
    }
    ~ScratchUserRoot() {
        platform::PathResolver::Instance().SetUserRoot(old);
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::filesystem::path dir;
    std::string old;
};

void BuildWorld(MeshWorld& world, const std::vector<uint8_t>& bytes) {
    world.ReadBytes(bytes, "levels\\benchcourse");
    world.BuildBuffers(nullptr);
}

void LoadWorld(benchmark::State& state, bool caching) {
    const std::vector<uint8_t> bytes = CourseWorld();
    ScratchUserRoot root;
    CachingOn renderer;
    const std::filesystem::path cacheFile = root.dir / "levels" / "benchcourse.cached";
    std::filesystem::file_time_type written{};
    if (caching) {
        MeshRenderer::Install(&renderer);
        // Weld and write the cache before timing, so the figure is the
        // load from the cache alone.
        MeshWorld first(nullptr);
        BuildWorld(first, bytes);
        platform::PathResolver::Instance().InvalidateCache();
        std::error_code ec;
        written = std::filesystem::last_write_time(cacheFile, ec);
        if (ec) {
            MeshRenderer::Install(nullptr);
            state.SkipWithError("the cache file was not written");
            return;
        }
    }
    int triangles = 0;
    for (auto _ : state) {
        MeshWorld world(nullptr);
        BuildWorld(world, bytes);
        triangles = world.mWorldData->mBuiltMesh->TriangleCount();
        benchmark::DoNotOptimize(world.mWorldData->mBuiltMesh.get());
    }
    MeshRenderer::Install(nullptr);
    state.counters["triangles"] = triangles;
    if (caching) {
        // A cache that was not believed is welded and written again.
        std::error_code ec;
        if (std::filesystem::last_write_time(cacheFile, ec) != written || ec) {
            state.SkipWithError("the cache was rebuilt instead of loaded");
        }
    }
}

void BM_LoadWorldWelded(benchmark::State& state) { LoadWorld(state, false); }
void BM_LoadWorldFromCache(benchmark::State& state) { LoadWorld(state, true); }

// Average vertex-cache misses per triangle (a 16-entry cache) of the built
// world before and after the reordering: the same weld, part by part, built
// in the strips' own order and optimised.
void BM_VertexCacheOrder(benchmark::State& state) {
    const std::vector<uint8_t> bytes = CourseWorld();
    MeshWorld world(nullptr);
    BuildWorld(world, bytes);
    const IndexedMesh& built = *world.mWorldData->mBuiltMesh;
    float before = 0.0f;
    float after = 0.0f;
    for (auto _ : state) {
        VertexCache plain(0, "", false, 0.0f);
        VertexCache optimised(0, "", false, 0.0f);
        int part = 0;
        world.ForEachNode([&](MeshWorld& node) {
            if (!node.mData) return;
            for (auto& p : node.mData->mParts) {
                plain.BeginPart(part);
                optimised.BeginPart(part);
                ++part;
                node.ForEachTriangleOf(*p, [&](MeshPart&, const MeshVertex& a, const MeshVertex& b,
                                               const MeshVertex& c) {
                    for (const MeshVertex* v : {&a, &b, &c}) {
                        plain.AddVertex(*v);
                        optimised.AddVertex(*v);
                    }
                });
            }
        });
        before = plain.BuildMesh(false, false)->AverageCacheMissRatio();
        after = optimised.BuildMesh(false, true)->AverageCacheMissRatio();
    }
    state.counters["acmr_before"] = before;
    state.counters["acmr_after"] = after;
    state.counters["acmr_built"] = built.AverageCacheMissRatio();
    state.counters["triangles"] = built.TriangleCount();
}

BENCHMARK(BM_LoadWorldWelded)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadWorldFromCache)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VertexCacheOrder)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
