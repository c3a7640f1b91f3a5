// One frame of the game's 2D screens on OpenGL, timed until the frame is
// fully drawn (a glFinish): the title backdrop alone, the main menu over it,
// and the loading screen once everything has loaded. The benchmarks' one
// game runs for real at 800x600 on whatever video driver is configured,
// with the built content set. On Mesa's software renderer the thread count
// is fixed when the process starts, so run it once as it comes and once
// with one thread:
//   LP_NUM_THREADS=1 SDL_VIDEODRIVER=offscreen build/trundlebowl_bench
//       --benchmark_filter=BM_Screen
#include <benchmark/benchmark.h>

#include "BenchGame.h"
#include "game/core/GameApp.h"
#include "game/screens/Demo.h"
#include "game/screens/LoadingScreenGadget.h"
#include "platform/gl/ScreenQuad.h"

namespace {

using benchsupport::BenchGame;

void RunScreen(benchmark::State& state, bool loadingScreen, bool titleOnly, bool shortcuts = true) {
    BenchGame* game = BenchGame::Get();
    if (!game) {
        state.SkipWithError("no OpenGL window or no built content here");
        return;
    }
    const bool ready = loadingScreen ? game->Loaded() : game->AtTitle();
    if (!ready || (loadingScreen && !game->App().mLoadingScreen)) {
        state.SkipWithError(loadingScreen ? "the loading screen has gone (run it first)" : "the title was not reached");
        return;
    }
    Gadget* only = titleOnly ? game->App().mTitleBackdrop : nullptr;
    platform::SetScreenQuadShortcuts(shortcuts);
    game->Frame(only);  // the first frame prepares what later ones reuse
    game->Frame(only);
    for (auto _ : state) game->Frame(only);
    platform::SetScreenQuadShortcuts(true);
}

// The loading screen goes once the title is reached, so it runs first.
// The "Plain" ones draw every quad as it comes, without the device's cheap
// path for pictures: the figures to compare with.
void BM_ScreenLoading(benchmark::State& state) { RunScreen(state, true, false); }
void BM_ScreenLoadingPlain(benchmark::State& state) { RunScreen(state, true, false, false); }
void BM_ScreenTitle(benchmark::State& state) { RunScreen(state, false, true); }
void BM_ScreenTitlePlain(benchmark::State& state) { RunScreen(state, false, true, false); }
void BM_ScreenTitleWithMainMenu(benchmark::State& state) { RunScreen(state, false, false); }
void BM_ScreenTitleWithMainMenuPlain(benchmark::State& state) { RunScreen(state, false, false, false); }

// The frame is waited for to the end, so its wall time is the figure and
// sets the iteration count.
BENCHMARK(BM_ScreenLoading)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ScreenLoadingPlain)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ScreenTitle)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ScreenTitlePlain)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ScreenTitleWithMainMenu)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ScreenTitleWithMainMenuPlain)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
