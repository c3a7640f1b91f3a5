// The main of the benchmark program: the headless backend, so benchmarks of
// the loop and the devices measure the game's own work. With
// --peak-memory it runs the peak-memory mode instead (PeakMemory.h).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "BenchGame.h"
#include "BenchHome.h"
#include "PeakMemory.h"
#include "platform/Backend.h"
#include "platform/Paths.h"

int main(int argc, char** argv) {
    // Benchmarks that make an App save its settings when they end; they go
    // to a private folder, never to the player's.
    const std::string& home = benchsupport::PrivateHome();
    if (!home.empty()) setenv("TRUNDLEBOWL_HOME", home.c_str(), 1);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    platform::SelectBackend(platform::Backend::Headless);
    platform::PathResolver::Instance().ConfigureFromEnvironment(argv[0]);
    if (argc >= 2 && std::string(argv[1]) == benchsupport::kPeakMemoryOption)
        return benchsupport::RunPeakMemory(argc - 2, argv + 2);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchsupport::BenchGame::End();
    benchmark::Shutdown();
    return 0;
}
