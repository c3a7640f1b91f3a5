// The main of the benchmark program: the headless backend, so benchmarks of
// the loop and the devices measure the game's own work.
#include <benchmark/benchmark.h>

#include "platform/Backend.h"

int main(int argc, char** argv) {
    platform::SelectBackend(platform::Backend::Headless);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
