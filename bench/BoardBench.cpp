// Every board's own costs, for the fifteen races in tournament order and
// the fifteen arenas in arena order:
// - one drawn frame at 800x600 on OpenGL, waited for to the end, at the
//   camera of the board's start and at its busiest place (the budget is the
//   13 ms of a 75 Hz frame);
// - one whole update step with every ball in play: a race's two racers (a
//   party race) and every enemy ball it spawns, an arena's four fighters
//   (the budget is 1% of the 11 ms step).
// Each frame also reports the processor time of all the program's threads
// (the game's and the renderer's), which holds steadier than the wall time
// on a busy machine. A race's frames are a tournament racer's (one player, full screen); see
// BoardScene.h for how each board is set up and BoardScene.cpp for how its
// busiest place is chosen.
//
// On Mesa's software renderer the thread count is fixed when the process
// starts, so run the frames with one thread:
//   LP_NUM_THREADS=1 SDL_VIDEODRIVER=offscreen build/trundlebowl_bench
//       --benchmark_filter=BM_Board/
// and one board's benchmarks alone by its name, e.g.
//       --benchmark_filter=BM_Board/race03_
//       --benchmark_filter=BM_Board/arena12_
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "BoardScene.h"
#include "game/core/Board.h"

namespace {

using benchsupport::BoardKind;
using benchsupport::BoardScene;
using benchsupport::SceneState;

// Frames are few and long, updates many and short: each gets enough
// iterations for a steady figure without making the whole program slow.
constexpr double kFrameSeconds = 0.2;
constexpr double kUpdateSeconds = 0.2;
// A race is updated as a party race, with the most racers it can have.
constexpr int kUpdateRacers = 2;

std::string ThreadsLabel() {
    const char* threads = std::getenv("LP_NUM_THREADS");
    return std::string("800x600, LP_NUM_THREADS=") + (threads ? threads : "default");
}

// The processor time of every thread of the program, in ms: the game's
// and the renderer's together, which the machine's other work moves far
// less than the wall time.
double ProcessCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) * 1e-6;
}

void RunFrames(benchmark::State& state, BoardScene& scene) {
    scene.Frame();  // the first frame prepares what later ones reuse
    scene.Frame();
    const double cpuBefore = ProcessCpuMs();
    for (auto _ : state) scene.Frame();
    state.counters["all_threads_cpu_ms"] =
        benchmark::Counter(ProcessCpuMs() - cpuBefore, benchmark::Counter::kAvgIterations);
    state.counters["in_view"] = double(scene.TrianglesInView());
    state.counters["triangles"] = double(scene.TriangleTotal());
    state.SetLabel(ThreadsLabel() + ", at " + scene.PlaceName());
}

// The board's scene in the state asked for; null, with the benchmark
// skipped and the reason given, when it cannot be had here.
BoardScene* SceneFor(benchmark::State& state, BoardKind kind, int number, int racers, SceneState need) {
    std::string error;
    BoardScene* scene = BoardScene::Get(kind, number, racers, need, error);
    if (!scene) state.SkipWithError(error.c_str());
    return scene;
}

void BM_BoardStartFrame(benchmark::State& state, BoardKind kind, int number) {
    if (BoardScene* scene = SceneFor(state, kind, number, 1, SceneState::AtStart)) RunFrames(state, *scene);
}

void BM_BoardBusiestFrame(benchmark::State& state, BoardKind kind, int number) {
    BoardScene* scene = SceneFor(state, kind, number, 1, SceneState::Placed);
    if (!scene) return;
    scene->MoveToBusiest();
    RunFrames(state, *scene);
}

void BM_BoardUpdate(benchmark::State& state, BoardKind kind, int number) {
    BoardScene* scene = SceneFor(state, kind, number, kUpdateRacers, SceneState::Any);
    if (!scene) return;
    for (auto _ : state) scene->Update();
    state.counters["balls"] = double(scene->GetBoard().mBalls.Count());
    state.SetLabel("per update step");
}

double Fastest(const std::vector<double>& runs) { return *std::min_element(runs.begin(), runs.end()); }

// Registered board by board, so that each board's scene is built once for
// its frames and once for its update.
const bool gRegistered = [] {
    for (BoardKind kind : {BoardKind::Race, BoardKind::Arena}) {
        for (int number = 1; number <= BoardScene::kBoardsOfAKind; ++number) {
            char name[96];
            std::snprintf(name, sizeof name, "BM_Board/%s%02d_%s/", kind == BoardKind::Race ? "race" : "arena",
                          number, BoardScene::ClassName(kind, number));
            const std::string prefix = name;
            benchmark::RegisterBenchmark((prefix + "start_frame").c_str(), BM_BoardStartFrame, kind, number)
                ->Unit(benchmark::kMillisecond)
                ->MinTime(kFrameSeconds)
                ->UseRealTime()
                ->ComputeStatistics("min", Fastest);
            benchmark::RegisterBenchmark((prefix + "busiest_frame").c_str(), BM_BoardBusiestFrame, kind, number)
                ->Unit(benchmark::kMillisecond)
                ->MinTime(kFrameSeconds)
                ->UseRealTime()
                ->ComputeStatistics("min", Fastest);
            benchmark::RegisterBenchmark((prefix + "update").c_str(), BM_BoardUpdate, kind, number)
                ->Unit(benchmark::kMicrosecond)
                ->MinTime(kUpdateSeconds);
        }
    }
    return true;
}();

}  // namespace
