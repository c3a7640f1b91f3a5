// The main of the benchmark program: the headless backend, so benchmarks of
// the loop and the devices measure the game's own work.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "BenchGame.h"
#include "platform/Backend.h"
#include "platform/Paths.h"

int main(int argc, char** argv) {
    // Benchmarks that make an App save its settings when they end; they go
    // to a private folder, never to the player's.
    char tmpl[] = "/tmp/trundlebowl-bench-XXXXXX";
    if (const char* home = mkdtemp(tmpl)) setenv("TRUNDLEBOWL_HOME", home, 1);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    platform::SelectBackend(platform::Backend::Headless);
    platform::PathResolver::Instance().ConfigureFromEnvironment(argv[0]);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchsupport::BenchGame::End();
    benchmark::Shutdown();
    return 0;
}
