// One ball rolling over generated courses: the cost of a Mover step with the
// literal collision walk and with the per-leaf triangle index, for courses
// of about 2,000, 20,000 and 100,000 triangles, held in one leaf or in
// square tiles of their own.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "framework/geometry/MeshCollider.h"
#include "framework/geometry/MeshCollision.h"
#include "framework/geometry/MeshFileReader.h"
#include "framework/geometry/Mover.h"

namespace {

constexpr float kCourseSize = 4000.0f;
constexpr float kBallRadius = 25.0f;

// Gentle hills, so the ball keeps meeting new triangles at new angles.
float Height(float x, float z) { return 30.0f * std::sin(x * 0.004f) * std::cos(z * 0.003f); }

struct Triangle {
    float f[9];
};

// The floor of quads [x0, x1) x [z0, z1) of a grid with `cells` cells a side,
// two triangles each, facing up.
void AddFloor(std::vector<Triangle>& out, int cells, int x0, int x1, int z0, int z1) {
    const float step = kCourseSize / static_cast<float>(cells);
    const float origin = -kCourseSize * 0.5f;
    for (int i = x0; i < x1; ++i) {
        for (int k = z0; k < z1; ++k) {
            const float ax = origin + i * step, az = origin + k * step;
            const float bx = ax + step, bz = az + step;
            const float a[3] = {ax, Height(ax, az), az};
            const float b[3] = {ax, Height(ax, bz), bz};
            const float c[3] = {bx, Height(bx, az), az};
            const float d[3] = {bx, Height(bx, bz), bz};
            out.push_back(Triangle{{a[0], a[1], a[2], b[0], b[1], b[2], c[0], c[1], c[2]}});
            out.push_back(Triangle{{b[0], b[1], b[2], d[0], d[1], d[2], c[0], c[1], c[2]}});
        }
    }
}

void WriteLeaf(MeshFileWriter& out, const std::vector<Triangle>& tris) {
    float box[6] = {1e30f, 1e30f, 1e30f, -1e30f, -1e30f, -1e30f};
    for (const Triangle& t : tris) {
        for (int v = 0; v < 3; ++v) {
            for (int a = 0; a < 3; ++a) {
                box[a] = std::min(box[a], t.f[v * 3 + a]);
                box[3 + a] = std::max(box[3 + a], t.f[v * 3 + a]);
            }
        }
    }
    out.WriteFloats(box, 6);
    out.WriteInt32(0);
    out.WriteInt32(1);
    out.WriteText("FLOOR");
    out.WriteInt32(static_cast<int32_t>(tris.size()));
    for (const Triangle& t : tris) out.WriteFloats(t.f, 9);
}

// A course of about `triangles` triangles: one leaf, or tiles of 16 x 16
// grid cells, each a leaf with its own box.
std::unique_ptr<MeshCollision> MakeCourse(int triangles, bool tiled) {
    const int cells = static_cast<int>(std::sqrt(triangles / 2.0));
    MeshFileWriter out;
    if (!tiled) {
        std::vector<Triangle> tris;
        AddFloor(tris, cells, 0, cells, 0, cells);
        WriteLeaf(out, tris);
    } else {
        constexpr int kTile = 16;
        const int tiles = (cells + kTile - 1) / kTile;
        const float box[6] = {-kCourseSize, -100, -kCourseSize, kCourseSize, 100, kCourseSize};
        out.WriteFloats(box, 6);
        out.WriteInt32(tiles * tiles);
        for (int i = 0; i < tiles; ++i) {
            for (int k = 0; k < tiles; ++k) {
                std::vector<Triangle> tris;
                AddFloor(tris, cells, i * kTile, std::min(cells, (i + 1) * kTile), k * kTile,
                         std::min(cells, (k + 1) * kTile));
                WriteLeaf(out, tris);
            }
        }
    }
    auto world = std::make_unique<MeshCollision>(nullptr);
    if (!world->ReadCollisionBytes(out.Bytes())) return nullptr;
    return world;
}

void MoverStep(benchmark::State& state, bool tiled) {
    const auto world = MakeCourse(static_cast<int>(state.range(0)), tiled);
    if (!world) {
        state.SkipWithError("course not built");
        return;
    }
    const bool indexed = state.range(1) != 0;
    const std::vector<MeshCollision*> worlds{world.get()};
    MeshCollider collider(&worlds);
    collider.mUseIndex = indexed;
    Mover mover;
    mover.AddCollider(&collider);
    const Vec3 radii(kBallRadius, kBallRadius, kBallRadius);
    const Vec3 start(-1500.0f, Height(-1500.0f, -1200.0f) + 60.0f, -1200.0f);
    Vec3 position = start;
    mover.SetVelocity(Vec3(7, 0, 5));
    // Settle onto the floor first, so the timing is of rolling.
    for (int i = 0; i < 50; ++i) mover.Move(position, position, Vec3(), radii, 0.01f);
    for (auto _ : state) {
        mover.Move(position, position, Vec3(), radii, 0.01f);
        if (std::fabs(position.x) > 1800.0f || std::fabs(position.z) > 1800.0f || position.y < -200.0f) {
            position = start;
            mover.SetVelocity(Vec3(7, 0, 5));
        }
        benchmark::DoNotOptimize(position);
    }
    state.SetLabel(indexed ? "indexed" : "literal");
}

void BM_MoverStepOneLeaf(benchmark::State& state) { MoverStep(state, false); }
void BM_MoverStepTiled(benchmark::State& state) { MoverStep(state, true); }

void CourseSizes(benchmark::internal::Benchmark* b) {
    for (int triangles : {2000, 20000, 100000}) {
        for (int indexed : {0, 1}) b->Args({triangles, indexed});
    }
}

}  // namespace

BENCHMARK(BM_MoverStepOneLeaf)->Apply(CourseSizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MoverStepTiled)->Apply(CourseSizes)->Unit(benchmark::kMicrosecond);
