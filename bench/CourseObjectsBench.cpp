// One tick of the Up and Neon race machinery with ten balls on the board:
// a rising lift (which looks at every ball on each of its three steps), an
// idle vacuum tube (which looks for a ball over its intake), a sinking neon
// tile and a flickering floor.
#include <benchmark/benchmark.h>

#include <memory>

#include "game/core/Ball.h"
#include "game/core/Board.h"
#include "game/courses/DFloor.h"
#include "game/courses/NeonPlatform.h"
#include "game/courses/UpLifter.h"
#include "game/courses/VacTube.h"
#include "tests/framework/geometry/CollisionFixtures.h"

namespace {

constexpr int kBalls = 10;

struct Course {
    Course() : world(fixtures::VisualWorld(fixtures::NodeLayout{{fixtures::PartLayout{"deck", fixtures::Floor(50)}}, {}})) {
        for (int i = 0; i < kBalls; ++i) {
            auto* ball = new Ball(&board);
            ball->mPosition = Vec3(float(i) * 40.0f - 200.0f, 26.0f, float(i % 3) * 30.0f);
            board.mBalls.Add(ball);
        }
    }
    Board board{nullptr};
    std::unique_ptr<MeshWorld> world;
};

void BM_UpLifterRisingTick(benchmark::State& state) {
    Course course;
    UpLifter lift(&course.board, Vec3(), *course.world, 1 << 30);
    delete lift.TakeCollision();
    for (int i = 0; i < UpLifter::kWaitBelow; ++i) lift.Update();
    for (auto _ : state) benchmark::DoNotOptimize(lift.Update());
}
BENCHMARK(BM_UpLifterRisingTick);

void BM_VacTubeIdleTick(benchmark::State& state) {
    Course course;
    VacTube tube(&course.board, Vec3(5000, 0, 5000), Vec3(0, 500, 0), Vec3(0, 500, 10));
    for (auto _ : state) {
        tube.Update();
        benchmark::DoNotOptimize(tube.Captured());
    }
}
BENCHMARK(BM_VacTubeIdleTick);

void BM_NeonPlatformSinkingTick(benchmark::State& state) {
    Course course;
    NeonPlatform tile(&course.board, Vec3(), *course.world);
    delete tile.TakeCollision();
    for (auto _ : state) {
        if (!tile.Active()) tile.LightUp();
        benchmark::DoNotOptimize(tile.Update());
    }
}
BENCHMARK(BM_NeonPlatformSinkingTick);

void BM_DFloorTick(benchmark::State& state) {
    Course course;
    DFloor floor(&course.board, Vec3(), *course.world);
    delete floor.TakeCollision();
    for (auto _ : state) benchmark::DoNotOptimize(floor.Update());
}
BENCHMARK(BM_DFloorTick);

}  // namespace
