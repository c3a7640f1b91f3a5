// One frame of the game's 2D screens on OpenGL, timed until the frame is
// fully drawn (a glFinish): the title backdrop alone, the main menu over it,
// and the loading screen once everything has loaded. The game runs for real
// at 800x600 on whatever video driver is configured, with the built content
// set. On Mesa's software renderer the thread count is fixed when the
// process starts, so run it once as it comes and once with one thread:
//   LP_NUM_THREADS=1 SDL_VIDEODRIVER=offscreen build/trundlebowl_bench
//       --benchmark_filter=BM_Screen
// Frames are drawn into the back buffer and never presented, so the swap
// to the display is not part of the figure.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "bench/PrivateHome.h"
#include "framework/app/GadgetManager.h"
#include "framework/graphics/Graphics.h"
#include "game/core/GameApp.h"
#include "game/screens/Demo.h"
#include "game/screens/LoadingScreenGadget.h"
#include "platform/Backend.h"
#include "platform/Paths.h"
#include "platform/gl/ScreenQuad.h"

namespace {

bench::PrivateHome gHome;

// The one game of the benchmarks, started on first use and loaded to the
// point each screen needs; null when it cannot run here.
class BenchGame {
public:
    static BenchGame* Get() {
        static BenchGame* game = [] {
            auto* g = new BenchGame;
            if (!g->Start()) {
                delete g;
                return static_cast<BenchGame*>(nullptr);
            }
            return g;
        }();
        return game;
    }

    GameApp& App() { return *mApp; }

    // Runs the loop (on the real clock) until loading is done; the loading
    // screen then waits for the player.
    bool Loaded() {
        for (int i = 0; i < 600 && !(mApp->mLoadingScreen && mApp->mLoadingScreen->mLoaded); ++i) RunFor(20);
        return mApp->mLoadingScreen && mApp->mLoadingScreen->mLoaded;
    }

    // Past the loading screen: the title with the main menu over it.
    bool AtTitle() {
        if (mApp->mTitleBackdrop && mApp->mMenu) return true;
        if (!Loaded()) return false;
        if (mApp->mLoadingScreen) mApp->mLoadingScreen->Continue();
        for (int i = 0; i < 100 && !mApp->mTitleBackdrop; ++i) RunFor(20);
        RunFor(100);
        return mApp->mTitleBackdrop != nullptr && mApp->mMenu != nullptr;
    }

    // One frame as the loop draws it, with only the gadgets given (all of
    // them when none is), waited for to the end.
    void Frame(Gadget* only) {
        Graphics* g = mApp->mGraphics;
        mApp->BeginDraw();
        if (only)
            only->Draw(g);
        else
            mApp->Draw();
        mApp->EndDraw();
        g->Device()->Finish();
    }

private:
    // The window, the OpenGL device and the sound are made on the real
    // platform; the loop then runs on the benchmark program's virtual clock
    // (every sleep moves it), so loading takes no waiting.
    bool Start() {
        gHome.Use(bench::BuiltContent());
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        platform::SelectBackend(platform::Backend::Real);
        mApp = std::make_unique<GameApp>();
        const bool started = mApp->Initialize(nullptr, nullptr) && mApp->mGraphics && mApp->mGraphics->HasDevice();
        platform::SelectBackend(platform::Backend::Headless);
        return started;
    }
    void RunFor(uint32_t ms) {
        mApp->mQuit = false;
        mApp->SetRunLimit(ms);
        mApp->Run();
        mApp->mQuit = false;
    }

    std::unique_ptr<GameApp> mApp;
};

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

BENCHMARK(BM_ScreenLoading)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScreenLoadingPlain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScreenTitle)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScreenTitlePlain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScreenTitleWithMainMenu)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScreenTitleWithMainMenuPlain)->Unit(benchmark::kMillisecond);

}  // namespace
