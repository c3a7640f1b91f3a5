#pragma once
// The benchmark program's peak-memory mode: run in a fresh process, it
// starts the game, loads everything, plays one board and prints the
// resident high-water mark of the process.
//   build/trundlebowl_bench --peak-memory race 13
//   build/trundlebowl_bench --peak-memory arena 4
// bench/peak_memory.sh runs it for every board, each in its own process.

namespace benchsupport {

// The mode's option, as the first argument.
constexpr const char* kPeakMemoryOption = "--peak-memory";

// Runs the mode with the arguments after the option; the exit code.
int RunPeakMemory(int argc, char** argv);

}  // namespace benchsupport
