// Start-up to the title: a fresh game made, its window and OpenGL device
// opened, every resource of the game loaded through the loading screen
// (each loading frame drawn on the way, as the player sees them), and the
// title with its menu reached once the player clicks on. The wait for that
// click is not part of it.
//
// The vertex caches are warm, as on every start but a player's first: the
// first start welds each mesh's vertices and keeps the weld in a ".cached"
// file in the user folder, and later starts read it back. So one start runs
// unmeasured first, and only the starts after it are timed.
//
// The loop runs on the virtual clock, so the figure is the work of the
// start (loading, and the frames drawn while loading), not the time the
// loading screen's animations would take on a real clock.
//   LP_NUM_THREADS=1 SDL_VIDEODRIVER=offscreen build/trundlebowl_bench
//       --benchmark_filter=BM_Startup
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchGame.h"
#include "BenchHome.h"
#include "framework/app/App.h"
#include "game/core/GameApp.h"
#include "game/screens/LoadingScreenGadget.h"
#include "platform/Clock.h"

namespace {

using benchsupport::BenchGame;

struct StartFigures {
    bool reached = false;
    const char* failure = "no OpenGL window or no built content here";
    int32_t resources = 0;
    uint32_t framesDrawn = 0;
    uint32_t virtualMs = 0;
    // Where the loading ended: frames drawn and loop time by then.
    uint32_t framesLoading = 0;
    uint32_t virtualMsLoading = 0;
};

// A new game run from its start to the title.
StartFigures StartToTitle() {
    StartFigures figures;
    const uint32_t clockAtStart = platform::virtualclock::Now();
    BenchGame* game = BenchGame::Get();
    if (!game) return figures;
    GameApp& app = game->App();
    for (int i = 0; i < 3000 && !(app.mLoadingScreen && app.mLoadingScreen->mLoaded); ++i) game->RunFor(10);
    figures.failure = "the loading did not finish";
    if (!app.mLoadingScreen || !app.mLoadingScreen->mLoaded) return figures;
    figures.resources = app.mLoadingScreen->ItemCount();
    figures.framesLoading = app.Stats().framesDrawn;
    figures.virtualMsLoading = platform::virtualclock::Now() - clockAtStart;
    app.mLoadingScreen->Continue();
    for (int i = 0; i < 3000 && !(app.mTitleBackdrop && app.mMenu); ++i) game->RunFor(10);
    figures.reached = app.mTitleBackdrop && app.mMenu;
    figures.failure = figures.reached ? "" : "the title did not come after the loading";
    figures.framesDrawn = app.Stats().framesDrawn;
    figures.virtualMs = platform::virtualclock::Now() - clockAtStart;
    return figures;
}

// The ".cached" vertex welds in the user folder.
int CachedWelds() {
    int count = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(benchsupport::PrivateHome(), error)) {
        if (entry.path().extension() == ".cached") ++count;
    }
    return count;
}

void BM_StartupToTitle(benchmark::State& state) {
    // This benchmark starts games of its own, so the shared one goes; the
    // program's first start warms the caches, unmeasured.
    BenchGame::End();
    static bool warmed = false;
    const int cachedBefore = CachedWelds();
    double firstMs = 0.0;
    if (!warmed) {
        const auto began = std::chrono::steady_clock::now();
        const StartFigures first = StartToTitle();
        firstMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
        if (!first.reached) {
            state.SkipWithError(first.failure);
            return;
        }
        warmed = true;
    }
    StartFigures last;
    for (auto _ : state) {
        state.PauseTiming();
        BenchGame::End();
        state.ResumeTiming();
        last = StartToTitle();
        if (!last.reached) {
            state.SkipWithError((std::string("a later start: ") + last.failure).c_str());
            return;
        }
    }
    state.counters["resources"] = double(last.resources);
    state.counters["frames"] = double(last.framesDrawn);
    state.counters["virtual_ms"] = double(last.virtualMs);
    state.counters["frames_loading"] = double(last.framesLoading);
    state.counters["virtual_ms_loading"] = double(last.virtualMsLoading);
    state.counters["cached_files"] = double(CachedWelds());
    // The welds the warming start wrote, and its own time: a cold start
    // when no benchmark before it loaded the game in this program.
    if (firstMs > 0.0) {
        state.counters["cached_by_first"] = double(CachedWelds() - cachedBefore);
        state.counters["first_start_ms"] = firstMs;
    }
    state.SetLabel("warm vertex caches");
}

// Each start is a run of its own; the fastest of them is the start with
// the least of the machine's other work in it.
BENCHMARK(BM_StartupToTitle)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(5)
    ->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });

}  // namespace
