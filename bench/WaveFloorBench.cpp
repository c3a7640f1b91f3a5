// The wave floor's rebuild: every third update step, while it is in view,
// it moves every corner of its 28 slices in the drawn, shadowed and solid
// copies, sets its riders on the surface and rewrites its vertices. One
// benchmark iteration is one rebuild with two riders (the device upload
// is left out: no renderer is installed). The step budget is 11 ms.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "framework/geometry/MeshCollision.h"
#include "game/core/Ball.h"
#include "game/courses/BoardLevel7.h"
#include "game/courses/Wavy.h"
#include "platform/Paths.h"

namespace {

void BM_WaveFloorRebuild(benchmark::State& state) {
    platform::PathResolver::Instance().SetContentRoot(std::string(TB_BINARY_DIR) + "/content");
    Wavy floor(nullptr, Vec3(), BoardLevel7::kWaveWorld);
    std::unique_ptr<MeshCollision> collision(floor.TakeCollision());
    floor.Setup(BoardLevel7::kWaveSlices, BoardLevel7::kWaveAmplitude, BoardLevel7::kWaveCount,
                BoardLevel7::kWavePhaseStep);
    if (floor.mVertexCopy.empty()) {
        state.SkipWithError("the content set has no wave floor; build it first");
        return;
    }
    Ball a(nullptr), b(nullptr);
    a.mPosition = Vec3(-60, 30, -300);
    b.mPosition = Vec3(60, 30, -400);
    for (auto _ : state) {
        floor.AddRider(&a);
        floor.AddRider(&b);
        // Up to the tick that rebuilds, then that tick.
        while (floor.mFrameCounter < Wavy::kRestTicks) floor.Update();
        floor.Update();
        benchmark::DoNotOptimize(floor.mVertexCopy.data());
    }
    floor.ForgetBall(&a);
    floor.ForgetBall(&b);
}
BENCHMARK(BM_WaveFloorRebuild)->Unit(benchmark::kMicrosecond);

}  // namespace
