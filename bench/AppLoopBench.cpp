// The main loop's own cost: one step period (11 ms of virtual time at the
// game's 88 Hz: one update step, a frame and the idle passes between) with
// 20 idle gadgets and the headless graphics device. It must stay far below
// the 11 ms it stands for.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "BenchGame.h"
#include "framework/app/App.h"
#include "framework/app/Gadget.h"
#include "framework/app/GadgetManager.h"
#include "platform/Clock.h"
#include "BenchHome.h"
#include "platform/Paths.h"

namespace {

constexpr int kIdleGadgets = 20;
constexpr uint32_t kStepPeriodMs = 11;

void BM_AppLoopStepPeriodTwentyIdleGadgets(benchmark::State& state) {
    benchsupport::BenchGame::End();  // one application at a time
    benchsupport::UsePrivateHome(platform::PathResolver::Instance().ContentRoot());
    platform::virtualclock::Set(0);
    App app;
    app.mUpdateRate = 88;
    if (!app.Initialize(nullptr, nullptr)) {
        state.SkipWithError("the headless App did not start");
        return;
    }
    for (int k = 0; k < kIdleGadgets; ++k) {
        auto* gadget = new Gadget(&app);
        gadget->x = float(k * 10);
        gadget->w = 40.0f;
        gadget->h = 40.0f;
        app.mGadgetManager->Add(gadget);
    }
    app.SetRunLimit(kStepPeriodMs);
    uint32_t steps = 0;
    uint32_t passes = 0;
    for (auto _ : state) {
        app.mQuit = false;
        const LoopStats before = app.Stats();
        app.Run();
        steps += app.Stats().steps - before.steps;
        passes += app.Stats().passes - before.passes;
    }
    state.counters["steps/iter"] = benchmark::Counter(double(steps) / double(state.iterations()));
    state.counters["passes/iter"] = benchmark::Counter(double(passes) / double(state.iterations()));
}
BENCHMARK(BM_AppLoopStepPeriodTwentyIdleGadgets)->Unit(benchmark::kMicrosecond);

}  // namespace
